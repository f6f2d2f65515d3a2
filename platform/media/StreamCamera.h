#pragma once
// StreamCamera: a camera whose pictures come from a decoded stream: a video file standing in, or a V4L2 device.

#include "platform/media/CaptureDevice.h"

#include <filesystem>

namespace media {

/// One format, at the stream's own size. Exposure and white balance act on the decoded pictures; focus and zoom
/// are kept but do not change them. A file plays in a loop. Thread-safe.
class StreamCamera final : public CaptureDevice {
public:
    static pf::Result<std::shared_ptr<StreamCamera>> openFile(const std::filesystem::path&);
    /// A V4L2 video device such as /dev/video0.
    static pf::Result<std::shared_ptr<StreamCamera>> openV4l2(const std::string& devicePath);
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
