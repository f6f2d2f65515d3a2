// Cameras over decoded streams.

#include "platform/media/StreamCamera.h"

#include "platform/core/Console.h"
#include "platform/core/Mutex.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/media/CameraControls.h"
#include "platform/media/MovieDecoding.h"

#include <cmath>

namespace media {

struct StreamCamera::Impl {
    pf::Mutex mutex;
    std::unique_ptr<VideoDecoder> decoder ORV_GUARDED_BY(mutex);
    bool loops { false };
    std::shared_ptr<const gfx::PixelBuffer> last ORV_GUARDED_BY(mutex); // Shown again when a live device skips a beat.
};

namespace {

std::vector<DeviceFormat> formatsOf(const VideoDecoder& decoder)
{
    DeviceFormat format;
    format.videoDimensions = { decoder.width(), decoder.height() };
    format.videoFieldOfView = 0; // Unknown: a file or a plugged-in camera does not say.
    // A movie or a plugged-in camera runs at its own rate, the one it was made or set up at.
    double rate = decoder.frameRate() > 0 ? decoder.frameRate() : 30;
    format.videoSupportedFrameRateRanges = { { rate, rate } };
    format.supportedMaxPhotoDimensions = { format.videoDimensions };
    format.videoMaxZoomFactor = 1;
    return { format };
}

}

StreamCamera::StreamCamera(
    std::string id, std::string name, DeviceType type, std::vector<DeviceFormat> formats, std::unique_ptr<Impl> impl)
    : CaptureDevice(std::move(id), std::move(name), type, DevicePosition::back, std::move(formats))
    , m_impl(std::move(impl))
{
    // Its pictures are taken at its own rate until someone asks for another.
    const auto& ranges = activeFormat().videoSupportedFrameRateRanges;
    if (!ranges.empty() && ranges.back().maxFrameRate > 0 && !lockForConfiguration().isError()) {
        setActiveMinFrameDuration(1 / ranges.back().maxFrameRate);
        setActiveMaxFrameDuration(1 / ranges.back().maxFrameRate);
        unlockForConfiguration();
    }
}

StreamCamera::~StreamCamera() = default;

pf::Result<std::shared_ptr<StreamCamera>> StreamCamera::openFile(const std::filesystem::path& path)
{
    // A movie standing in as the camera is shown at its own rate: one larger than 1080p (4K) is decoded on two
    // threads, so that each frame is ready in time on a busy machine, for one frame more of delay and a little more
    // processor time; a smaller one keeps to one.
    // The user names this movie: a link to it is followed, once.
    auto file = MovieFile::open(path, true);
    if (file.isError())
        return file.error();
    auto decoder = VideoDecoder::openFile(file.value());
    if (!decoder.isError() && decoder.value()->width() * decoder.value()->height() > 1920 * 1080)
        decoder = VideoDecoder::openFile(file.value(), 2);
    if (decoder.isError())
        return decoder.error();
    auto impl = std::make_unique<Impl>();
    auto formats = formatsOf(*decoder.value());
    {
        pf::MutexLocker lock(impl->mutex);
        impl->decoder = std::move(decoder.value());
        impl->decoder->setLooping(true);
    }
    impl->loops = true;
    return std::shared_ptr<StreamCamera>(new StreamCamera("file:" + path.string(), path.filename().string(),
        DeviceType::builtInWideAngleCamera, std::move(formats), std::move(impl)));
}

pf::Result<std::shared_ptr<StreamCamera>> StreamCamera::openV4l2(const std::string& devicePath)
{
    std::shared_ptr<CameraControls> controls;
    if (auto driver = openV4l2Driver(devicePath); !driver.isError())
        controls = V4l2Controls::create(driver.value());
    return openV4l2(devicePath, std::move(controls));
}

pf::Result<std::shared_ptr<StreamCamera>> StreamCamera::openV4l2(
    const std::string& devicePath, std::shared_ptr<CameraControls> controls)
{
    auto decoder = VideoDecoder::openCamera(devicePath);
    if (decoder.isError())
        return decoder.error();
    auto impl = std::make_unique<Impl>();
    auto formats = formatsOf(*decoder.value());
    // Zoom goes as far as the camera's own does (its unit is commonly a hundredth of the factor), or four times
    // when it is done on the picture.
    double maxZoom = 4;
    if (controls)
        if (auto range = controls->range(CameraControl::zoom); range && range->maximum > range->minimum)
            maxZoom = range->minimum > 0 ? double(range->maximum) / range->minimum : 4;
    for (auto& format : formats)
        format.videoMaxZoomFactor = std::max(1.0, maxZoom);
    {
        pf::MutexLocker lock(impl->mutex);
        impl->decoder = std::move(decoder.value());
    }
    auto camera = std::shared_ptr<StreamCamera>(new StreamCamera(
        "v4l2:" + devicePath, devicePath, DeviceType::builtInWideAngleCamera, std::move(formats), std::move(impl)));
    if (controls) {
        camera->setHardwareControls(std::move(controls));
        auto simulated = camera->simulatedControls();
        if (!simulated.empty()) {
            std::string names;
            for (const auto& name : simulated)
                names += (names.empty() ? "" : ", ") + name;
            pf::console("The camera " + devicePath + " has no control of its own for " + names
                + ": done on the picture instead");
        }
    }
    return camera;
}

std::shared_ptr<const gfx::PixelBuffer> StreamCamera::renderFrame(double, int, int, const PictureState& state)
{
    pf::MutexLocker lock(m_impl->mutex);
    // A picture worked on here (zoom, focus, exposure and white balance a camera lacks) is converted to BGRA on
    // this thread; any other stays as the camera delivered it, for the frame chain to read in its bands.
    const bool zooms = !m_impl->loops && state.zoom > 1 + 1e-6;
    const bool blurs = !m_impl->loops && std::lround(state.defocus * m_impl->decoder->width() / 60) > 0;
    const auto wanted
        = zooms || blurs || !isNeutral(state) ? VideoDecoder::FrameFormat::bgra : VideoDecoder::FrameFormat::asDecoded;
    double seconds = 0;
    auto frame = m_impl->decoder->nextFrame(seconds, wanted);
    if (!frame.isError() && !frame.value() && m_impl->loops && !m_impl->decoder->rewind().isError())
        frame = m_impl->decoder->nextFrame(seconds, wanted);
    if (frame.isError() || !frame.value())
        return m_impl->loops ? m_impl->last : nullptr;
    if (!m_impl->loops)
        frame = zoomAndDefocus(std::move(frame.value()), state); // A file stands in as it is; a camera lacks these.
    if (!isNeutral(state) && frame.value()->format() == gfx::PixelFormat::bgra32) {
        // Exposure and white balance act on the decoded picture as a camera's would on its sensor.
        auto tone = toneTables(state);
        auto& buffer = *frame.value();
        for (int y = 0; y < buffer.height(); ++y) {
            std::uint8_t* row = buffer.planeData(0) + std::ptrdiff_t(y) * buffer.bytesPerRow(0);
            for (int x = 0; x < buffer.width(); ++x) {
                row[x * 4] = tone[2][row[x * 4]];
                row[x * 4 + 1] = tone[1][row[x * 4 + 1]];
                row[x * 4 + 2] = tone[0][row[x * 4 + 2]];
            }
        }
    }
    m_impl->last = frame.value();
    return m_impl->last;
}

}
