// Writing a list of images as a movie through the media layer's movie writer.

#include "app/videoedit/CXEImagesToVideo.h"

#include "app/shell/FileOperations.h"
#include "platform/core/Assert.h"
#include "platform/core/Console.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/FileSystem.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/media/MovieWriter.h"

#include <algorithm>
#include <cmath>

namespace orv {

// Turns indexed images into the frames of one movie file. Both createMovieFrom() overloads wrap
// their list in an extractor for createMovieFromSource(), which does the work as one job on the
// serial queue: extract, draw into a pixel buffer, append with a time, finish. The start flag
// belongs to the main thread, while the job reads frameTime on its own queue, so frameTime must
// not change after a start.
CXEImagesToVideo::VideoSettings CXEImagesToVideo::videoSettings(std::int64_t width, std::int64_t height)
{
    if (width % 16 != 0)
        pf::console("warning: video settings width must be divisible by 16");
    return { width, height };
}

std::filesystem::path CXEImagesToVideo::tmpPath()
{
    return shell::applicationDocumentsDirectory() / "tmpMov.mov";
}

CXEImagesToVideo::CXEImagesToVideo(VideoSettings settings)
    : m_settings(settings)
    , m_fileURL(tmpPath())
    , m_queue(pf::DispatchQueue::createSerial("mediaInputQueue"))
{
}

pf::Result<std::shared_ptr<CXEImagesToVideo>> CXEImagesToVideo::create(VideoSettings settings)
{
    // Checked as 64-bit values, so the later narrowing to int loses nothing: both sides lie
    // between 2 and 8192.
    if (settings.width < 2 || settings.height < 2 || settings.width > 8192 || settings.height > 8192)
        return pf::Error { pf::ErrorCode::invalidArgument,
            "a title-card clip needs a frame of at least 2 by 2 pixels" };
    std::shared_ptr<CXEImagesToVideo> writer(new CXEImagesToVideo(settings));
    // discard: the writer replaces what is left at its path, or fails and says so
    (void)shell::removeOldFileIfExist(writer->m_fileURL);
    return writer;
}

void CXEImagesToVideo::createMovieFrom(std::vector<gfx::Image> images, Completion completion)
{
    // Copying a std::function copies what it holds, so the list sits behind a shared pointer and
    // copies of the extractor share it.
    auto list = std::make_shared<std::vector<gfx::Image>>(std::move(images));
    std::size_t count = list->size();
    createMovieFromSource(
        count,
        [list](std::size_t i) -> std::optional<gfx::Image> {
            const gfx::Image& image = (*list)[i];
            if (image.isNull())
                return std::nullopt;
            return image;
        },
        std::move(completion));
}

void CXEImagesToVideo::createMovieFrom(std::vector<std::filesystem::path> files, Completion completion)
{
    auto list = std::make_shared<std::vector<std::filesystem::path>>(std::move(files));
    std::size_t count = list->size();
    createMovieFromSource(
        count,
        [list](std::size_t i) -> std::optional<gfx::Image> {
            // Runs on the writer's queue, one file per call, so the decoded images are never all
            // in memory together.
            auto bytes = pf::readFile((*list)[i]);
            if (bytes.isError())
                return std::nullopt;
            auto image = gfx::Image::decode(bytes.value());
            if (image.isError())
                return std::nullopt;
            return image.value();
        },
        std::move(completion));
}

void CXEImagesToVideo::createMovieFromSource(std::size_t count, Extractor extractor, Completion completion)
{
    ORV_ASSERT_MAIN_THREAD();
    if (m_started) {
        // One movie per writer: a second start would write over the first one's file while it is being made.
        pf::console("the movie writer is already in use");
        // The refusal is queued, not called here, so the completion does not run inside the
        // caller's own call. The path it gets is the one the first run writes.
        pf::DispatchQueue::main().async([completion, file = m_fileURL] {
            completion(file, pf::Error { pf::ErrorCode::invalidArgument, "the movie writer is already in use" });
        });
        return;
    }
    // Never set back, so a run that fails also uses up the writer.
    m_started = true;
    auto self = shared_from_this();
    m_queue->async([self, count, extractor = std::move(extractor), completion = std::move(completion)] {
        auto finish = [&](pf::Result<void> result) {
            pf::DispatchQueue::main().async(
                [completion, file = self->m_fileURL, result = std::move(result)] { completion(file, result); });
        };
        media::MovieSettings settings;
        settings.width = int(self->m_settings.width);
        settings.height = int(self->m_settings.height);
        // An invalid or non-positive frameTime falls back to a tenth of a second. A step of 1/30 s
        // declares 30 frames a second; one of 3 s rounds to 0 and is raised to 1.
        media::Time step
            = self->frameTime.isValid() && self->frameTime.value > 0 ? self->frameTime : media::Time { 1, 10 };
        // The movie declares the rate its frames come at.
        settings.frameRate = std::clamp(int(std::lround(1 / step.inSeconds())), 1, 240);
        auto writer = media::MovieWriter::create(self->m_fileURL, {}, settings);
        if (writer.isError()) {
            pf::console("add failed");
            finish(writer.error());
            return;
        }
        // Times come from the index, not from a count of appended frames: at 1/10 s, losing item 3
        // leaves item 4 at 0.4 s.
        for (std::size_t index = 0; index < count; ++index) {
            auto image = extractor(index);
            if (!image) {
                pf::console("Warning: counld not extract one of the frames");
                continue;
            }
            auto buffer = self->newPixelBufferFrom(*image);
            if (!buffer) {
                // A frame that cannot be drawn is skipped like one that cannot be extracted.
                pf::console("newPixelBuffer failed");
                continue;
            }
            // Frame 0 at zero; frame i at (i - 1) steps of the time scale plus one frame time.
            double seconds = index == 0 ? 0.0 : (double(index) - 1 + double(step.value)) / step.timescale;
            // The time scale is a hundred times finer than the step's: frame 35 at 1/30 s falls on
            // tick 3500, at 3000 a second.
            auto appended = writer.value()->appendVideo(*buffer, media::Time::seconds(seconds, step.timescale * 100));
            if (appended.isError()) {
                // A failed append ends the whole movie, unlike a frame that cannot be extracted or
                // drawn, which is only skipped.
                writer.value()->cancel();
                finish(appended.error());
                return;
            }
        }
        finish(writer.value()->finish());
    });
}

std::shared_ptr<gfx::PixelBuffer> CXEImagesToVideo::newPixelBufferFrom(const gfx::Image& image) const
{
    int width = int(m_settings.width);
    int height = int(m_settings.height);
    auto buffer = gfx::PixelBuffer::create(width, height, gfx::PixelFormat::bgra32);
    if (!buffer || image.isNull())
        return nullptr;
    // Black where the image does not reach.
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = buffer->planeData(0) + std::ptrdiff_t(y) * buffer->bytesPerRow(0);
        for (int x = 0; x < width; ++x)
            row[x * 4 + 3] = 255;
    }
    auto rgba = image.rgbaBytes();
    int imageWidth = image.pixelWidth();
    int imageHeight = image.pixelHeight();
    // What exceeds the frame is cut at the top and the right. In a frame 80 high, an image 100
    // high loses its first 20 rows, and one 60 high starts at row 20.
    int copyWidth = std::min(width, imageWidth);
    int copyHeight = std::min(height, imageHeight);
    for (int y = 0; y < copyHeight; ++y) {
        // The image's bottom row lies on the frame's bottom row.
        int fromRow = imageHeight - copyHeight + y;
        int toRow = height - copyHeight + y;
        const std::uint8_t* from = rgba.data() + std::size_t(fromRow) * imageWidth * 4;
        std::uint8_t* to = buffer->planeData(0) + std::ptrdiff_t(toRow) * buffer->bytesPerRow(0);
        for (int x = 0; x < copyWidth; ++x) {
            // Over black, as the opaque movie shows it.
            int a = from[x * 4 + 3];
            // Red and blue change places between the RGBA source and the BGRA frame, and each
            // colour is scaled by alpha: 200 at alpha 128 becomes 100.
            to[x * 4 + 0] = std::uint8_t(from[x * 4 + 2] * a / 255);
            to[x * 4 + 1] = std::uint8_t(from[x * 4 + 1] * a / 255);
            to[x * 4 + 2] = std::uint8_t(from[x * 4 + 0] * a / 255);
            to[x * 4 + 3] = 255;
        }
    }
    return buffer;
}

}
