#pragma once
// CameraDeviceType: which of the device's back cameras a camera kind of the settings names.

#include "app/shell/CameraType.h"
#include "platform/media/CaptureDeviceFormat.h"

namespace orv {

/// The telephoto, ultra-wide or (for every other kind) wide-angle camera.
media::DeviceType deviceTypeFor(shell::CameraType);

}
