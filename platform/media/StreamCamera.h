#pragma once
// StreamCamera: a camera whose pictures come from a decoded stream: a video file standing in, or a V4L2 device.

#include "platform/media/CaptureDevice.h"

#include <filesystem>

namespace media {

/// One format, at the stream's own size. A V4L2 camera's own exposure, white-balance, focus and zoom controls
/// take those settings where it has them (see simulatedControls()); the rest act on the decoded pictures, as do
/// all of them on a file, which plays in a loop. A V4L2 camera takes a focus point where its automatic focus takes a
/// region; a file takes none. Thread-safe.
class StreamCamera final : public CaptureDevice {
public:
    static pf::Result<std::shared_ptr<StreamCamera>> openFile(const std::filesystem::path&);
    /// A V4L2 video device such as /dev/video0.
    static pf::Result<std::shared_ptr<StreamCamera>> openV4l2(const std::string& devicePath);
    /// The same with the camera's controls reached through `controls` (tests give a fake device node's).
    static pf::Result<std::shared_ptr<StreamCamera>> openV4l2(
        const std::string& devicePath, std::shared_ptr<CameraControls> controls);
    bool isFocusPointOfInterestSupported() const override { return hardwareHasFocusRegion(); }
    ~StreamCamera() override;

protected:
    std::shared_ptr<const gfx::PixelBuffer> renderFrame(
        double seconds, int width, int height, const PictureState&) override;

private:
    struct Impl;
    StreamCamera(std::string id, std::string name, DeviceType, std::vector<DeviceFormat>, std::unique_ptr<Impl>);
    std::unique_ptr<Impl> m_impl;
};

}
