#pragma once
// CaptureDeviceDiscovery: the cameras and microphone of this machine, or the stand-ins chosen for them.

#include "platform/media/CaptureDevice.h"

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
};

/// The devices are made once per source and kept, so every caller sees the same objects. Without a video file or
/// a V4L2 device, synthetic cameras stand in: a back wide camera (and telephoto and ultra-wide ones when asked) and a
/// front one, each drawn at the angle the running device profile gives its camera's picture (the front one at the
/// wide one's). Thread-safe.
class CaptureDeviceDiscovery {
public:
    /// Replaces the source; devices made for the previous one stay usable by whoever holds them.
    static void setCameraSource(CameraSource);
    static std::vector<std::shared_ptr<CaptureDevice>> devices(
        const std::vector<DeviceType>&, MediaType, DevicePosition);
    static std::shared_ptr<CaptureDevice> defaultDevice(DeviceType, MediaType, DevicePosition);
    /// The microphone; null when this machine has none.
    static std::shared_ptr<CaptureDevice> defaultAudioDevice();
};

}
