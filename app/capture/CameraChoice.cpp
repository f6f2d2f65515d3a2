// The user's choice of the machine's camera.

#include "app/capture/CameraChoice.h"

#include "app/shell/GlobalSettings.h"
#include "platform/media/CaptureDeviceDiscovery.h"

#include <cstdlib>

namespace orv {

std::vector<media::VideoNode> machineCameras()
{
    return media::CaptureDeviceDiscovery::videoNodes();
}

const media::VideoNode* machineCameraInUse(const std::vector<media::VideoNode>& cameras)
{
    return media::findVideoNode(cameras, media::CaptureDeviceDiscovery::videoNodeInUse());
}

void chooseMachineCamera(const media::VideoNode& camera)
{
    // By name, which stays when the device is plugged into another port and its node number changes.
    shell::GlobalSettings::videoDevice().set(camera.name);
    media::CaptureDeviceDiscovery::chooseVideoDevice(camera.name);
}

void useRememberedMachineCamera()
{
    if (const char* named = std::getenv("ORVANE_VIDEO_DEVICE"); named && *named)
        return;
    if (auto remembered = shell::GlobalSettings::videoDevice().get(); remembered && !remembered->empty())
        media::CaptureDeviceDiscovery::chooseVideoDevice(*remembered);
}

}
