#pragma once
// CaptureDeviceDiscovery: the cameras and microphone of this machine, or the stand-ins chosen for them.

#include "platform/media/CaptureDevice.h"
#include "platform/media/VideoDevices.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace media {

/// Where the cameras come from.
struct CameraSource {
    /// The running device's back cameras from its profile, and the movie named by ORVANE_VIDEO_CAMERA standing in
    /// when that is set: the source used until setCameraSource() replaces it.
    static CameraSource standard();

    /// A movie that stands in as the back wide camera; empty for none.
    std::filesystem::path videoFile;
    /// Use the synthetic cameras even where a V4L2 device exists.
    bool syntheticOnly { false };
    /// The synthetic back cameras to offer beside the wide one.
    bool telephoto { false };
    bool ultraWide { false };
    /// Use the built-in tone in place of the system's microphone.
    bool toneMicrophone { false };
    /// No microphone at all, as on a machine without one.
    bool noMicrophone { false };

    /// The V4L2 device to use as the back wide camera, by path or name (ORVANE_VIDEO_DEVICE, else what
    /// chooseVideoDevice() was told); empty for the first that opens.
    std::string chosenDevice;
    /// Where the device nodes are, watched for devices plugged in or out.
    std::filesystem::path deviceFolder { "/dev" };
    /// How a node is opened for its ioctls and as a camera; empty for the real device. Tests give fakes.
    V4l2Opener openNode;
    std::function<pf::Result<std::shared_ptr<CaptureDevice>>(const VideoNode&)> openCamera;
};

/// The devices are made once per source and kept, so every caller sees the same objects. Without a video file or
/// a V4L2 device, synthetic cameras stand in: a back wide camera (and telephoto and ultra-wide ones when asked) and a
/// front one, each drawn at the angle the running device profile gives its camera's picture (the front one at the
/// wide one's). The V4L2 device chosen (else the first listed that opens) is the back wide camera; when a device
/// is plugged in or out the cameras are found again (keeping those still there) and `devicesChangedNotification`
/// is posted on the main queue. Thread-safe.
class CaptureDeviceDiscovery {
public:
    static constexpr const char* devicesChangedNotification = "CaptureDeviceDiscoveryDevicesChanged";

    /// Replaces the source; devices made for the previous one stay usable by whoever holds them.
    static void setCameraSource(CameraSource);
    static std::vector<std::shared_ptr<CaptureDevice>> devices(
        const std::vector<DeviceType>&, MediaType, DevicePosition);
    static std::shared_ptr<CaptureDevice> defaultDevice(DeviceType, MediaType, DevicePosition);
    /// The microphone; null when this machine has none.
    static std::shared_ptr<CaptureDevice> defaultAudioDevice();

    /// The machine's V4L2 capture devices, as last found; empty where the source uses none.
    static std::vector<VideoNode> videoNodes();
    /// The node the back wide camera comes from; empty when it is a stand-in.
    static std::string videoNodeInUse();
    /// Uses the device (a path or name) from now on, and posts the change.
    static void chooseVideoDevice(std::string choice);
};

}
