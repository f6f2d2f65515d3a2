#pragma once
// CameraChoice: which of the machine's cameras is the back camera, chosen by the user and remembered.

#include "platform/media/VideoDevices.h"

#include <vector>

namespace orv {

/// The machine's cameras the back camera can come from; empty where only stand-ins are used.
std::vector<media::VideoNode> machineCameras();
/// The one in use; none when a stand-in is.
const media::VideoNode* machineCameraInUse(const std::vector<media::VideoNode>&);
/// Uses the camera from now on (the session follows) and remembers it for the next launches.
void chooseMachineCamera(const media::VideoNode&);
/// At launch: the camera chosen before, unless ORVANE_VIDEO_DEVICE names one for this run.
void useRememberedMachineCamera();

}
