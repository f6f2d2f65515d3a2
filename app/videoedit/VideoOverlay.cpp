// Compositing a poster movie as an inset over a background movie, frame by frame.

#include "app/videoedit/VideoOverlay.h"

#include "app/foundation/Dispatch.h"
#include "platform/core/Console.h"
#include "platform/core/DispatchQueue.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/media/MovieEditing.h"
#include "platform/media/MovieReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace orv {

namespace fs = std::filesystem;

// The constructor only stores its arguments, and a null queue is replaced by a new serial one. No
// work can start here, because shared_from_this needs a shared_ptr that already owns the object.
VideoOverlay::VideoOverlay(fs::path background, fs::path poster, fs::path output, Completion completion,
    ErrorBlock error, double scale, std::shared_ptr<pf::DispatchQueue> queue)
    : m_backGrouundURL(std::move(background))
    , m_posterURL(std::move(poster))
    , m_outputURL(std::move(output))
    , m_completionBlock(std::move(completion))
    , m_errorBlock(std::move(error))
    , m_scale(scale)
    , m_queue(queue ? std::move(queue) : pf::DispatchQueue::createSerial("videoQueue"))
{
}

std::shared_ptr<VideoOverlay> VideoOverlay::create(fs::path backGround, fs::path poster, fs::path output,
    Completion completion, ErrorBlock errorBlock, double scale, std::shared_ptr<pf::DispatchQueue> queue)
{
    // The constructor is private, so make_shared could not reach it and the object is made with
    // new.
    std::shared_ptr<VideoOverlay> overlay(new VideoOverlay(std::move(backGround), std::move(poster), std::move(output),
        std::move(completion), std::move(errorBlock), scale, std::move(queue)));
    // Runs once the shared_ptr owns the object, as combineVideos calls shared_from_this. The
    // object is returned even when set-up failed, so the error block is the only sign of that.
    overlay->combineVideos();
    return overlay;
}

// Works on four bytes per pixel in plane 0 and leaves both inputs untouched. Gives null when the
// output buffer cannot be made, which the frame filter turns into an error.
std::shared_ptr<gfx::PixelBuffer> VideoOverlay::composite(
    const gfx::PixelBuffer& background, const gfx::PixelBuffer* poster, double scale)
{
    int width = background.width();
    int height = background.height();
    auto out = gfx::PixelBuffer::create(width, height, gfx::PixelFormat::bgra32);
    if (!out)
        return nullptr;
    // Copied row by row, because each buffer has its own bytesPerRow, which may be larger than
    // width * 4.
    for (int y = 0; y < height; ++y)
        std::memcpy(out->planeData(0) + std::ptrdiff_t(y) * out->bytesPerRow(0),
            background.planeData(0) + std::ptrdiff_t(y) * background.bytesPerRow(0), std::size_t(width) * 4);
    if (!poster)
        return out;
    // A 1920 x 1080 picture at scale 0.3 gives an inset of 576 x 324. The minimum of 1 keeps the
    // divisions by the inset size below from dividing by zero.
    int insetWidth = std::max(1, int(std::lround(width * scale)));
    int insetHeight = std::max(1, int(std::lround(height * scale)));
    // The white frame, then the poster stretched into the inset.
    int frameWidth = std::min(width, insetWidth + 2 * offset);
    // The inset plus a border on both sides, cut to the picture: 324 + 4 = 328 rows in the
    // example, but 1080 rather than 1084 at scale 1.
    int frameHeight = std::min(height, insetHeight + 2 * offset);
    for (int y = 0; y < frameHeight; ++y) {
        std::uint8_t* row = out->planeData(0) + std::ptrdiff_t(y) * out->bytesPerRow(0);
        // Every byte at 255 is opaque white whatever the channel order.
        std::memset(row, 255, std::size_t(frameWidth) * 4);
    }
    // Stops at the picture's edge as well as the inset's: at scale 1 the last two rows and columns
    // of the inset are dropped instead of being written past the buffer.
    for (int y = 0; y < insetHeight && y + offset < height; ++y) {
        // Nearest row, rounded down: with a poster 720 high and an inset of 324, row 162 reads
        // poster row 360.
        int fromY = std::min(poster->height() - 1, y * poster->height() / insetHeight);
        const std::uint8_t* from = poster->planeData(0) + std::ptrdiff_t(fromY) * poster->bytesPerRow(0);
        std::uint8_t* to = out->planeData(0) + std::ptrdiff_t(y + offset) * out->bytesPerRow(0);
        for (int x = 0; x < insetWidth && x + offset < width; ++x) {
            int fromX = std::min(poster->width() - 1, x * poster->width() / insetWidth);
            // Only the colour bytes are taken and alpha is set to 255, so the poster covers the
            // frame opaquely whatever its own alpha.
            std::memcpy(to + (x + offset) * 4, from + fromX * 4, 3);
            to[(x + offset) * 4 + 3] = 255;
        }
    }
    return out;
}

void VideoOverlay::combineVideos()
{
    auto fail = [this](const std::string& message) {
        if (m_errorBlock)
            m_errorBlock(message);
    };
    // Opened only to find out early that it can be read; the composition passes the path to
    // filterMovie instead.
    auto background = media::MovieReader::open(m_backGrouundURL);
    if (background.isError()) {
        fail("Oooh, mysterious. Looks like the background video is not there.");
        return;
    }
    auto poster = media::MovieReader::open(m_posterURL);
    if (poster.isError()) {
        fail("Oooh, mysterious. Looks like the poster video is not there.");
        return;
    }
    // NaN would slip through both comparisons, hence the isfinite test.
    if (!std::isfinite(m_scale) || m_scale <= 0 || m_scale > 1) {
        fail("The inset must be a part of the picture.");
        return;
    }
    background.value().reset();
    auto self = shared_from_this();
    // Shared ownership lets the queued closure hold the reader and still be copyable.
    auto posterReader = std::shared_ptr<media::MovieReader>(std::move(poster.value()));
    m_queue->async([self, posterReader] {
        std::shared_ptr<const gfx::PixelBuffer> lastPoster;
        bool posterEnded = false;
        // The filter borrows the locals above by reference, so it must not be kept beyond this
        // block.
        media::FrameFilter filter = [&](const std::shared_ptr<const gfx::PixelBuffer>& frame,
                                        double) -> pf::Result<std::shared_ptr<const gfx::PixelBuffer>> {
            // Frames are paired by count and the time argument is ignored: a 60 fps poster over a
            // 30 fps background plays at half speed. A read error counts as the end, so the
            // composition goes on with the last poster frame.
            if (!posterEnded) {
                auto next = posterReader->nextVideoSample();
                if (next.isError() || !next.value().isValid())
                    posterEnded = true;
                else
                    lastPoster = next.value().imageBuffer();
            }
            auto out = composite(*frame, lastPoster.get(), self->m_scale);
            if (!out)
                return pf::Error { pf::ErrorCode::unknown, "out of memory" };
            return std::shared_ptr<const gfx::PixelBuffer>(std::move(out));
        };
        auto written = media::filterMovie(self->m_backGrouundURL, self->m_outputURL, filter, bitrate);
        // Exactly one outcome is handled here, success or failure; the captured self keeps the
        // blocks alive until it has run.
        mainThread([self, written] {
            if (written.isError()) {
                pf::console(written.error().message);
                if (self->m_errorBlock)
                    self->m_errorBlock("The movie could not be written: " + written.error().message);
                return;
            }
            if (self->m_completionBlock)
                self->m_completionBlock();
        });
    });
}

}
