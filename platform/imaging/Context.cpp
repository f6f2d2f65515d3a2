// Rendering recipes in horizontal bands, on the caller's thread and the background pool together.

#include "platform/imaging/Context.h"

#include "platform/core/DispatchQueue.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/imaging/Image.h"
#include "platform/imaging/ImageNode.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace img {

namespace {

constexpr int largestSide = 16384;

struct BandWork {
    std::shared_ptr<const ImageNode> node;
    std::uint8_t* data { nullptr };
    int stride { 0 };
    int width { 0 };
    int height { 0 };
    int bands { 1 };
    int helpers { 0 }; // Background tasks taking bands besides the caller.
    std::atomic<int> next { 0 };
    std::mutex mutex;
    std::condition_variable done;
    int finished { 0 }; // Guarded by mutex.

    // Takes bands until none is left; returns how many this caller rendered.
    void run()
    {
        int mine = 0;
        for (int band = next.fetch_add(1); band < bands; band = next.fetch_add(1)) {
            int top = height * band / bands, bottom = height * (band + 1) / bands;
            if (bottom > top)
                node->render({ 0, top, width, bottom - top }, { data + std::ptrdiff_t(top) * stride, stride });
            ++mine;
        }
        if (mine) {
            std::lock_guard lock(mutex);
            finished += mine;
            if (finished == bands)
                done.notify_all();
        }
    }
};

}

Context::Context(int threads)
    : m_threads(threads > 0 ? threads : pf::DispatchQueue::processorCount())
{
}

pf::Result<std::shared_ptr<gfx::PixelBuffer>> Context::render(const Image& image) const
{
    if (image.isNull())
        return pf::Error { pf::ErrorCode::invalidArgument, "nothing to render" };
    auto buffer = gfx::PixelBuffer::create(image.width(), image.height(), gfx::PixelFormat::bgra32);
    if (!buffer)
        return pf::Error { pf::ErrorCode::invalidArgument, "the picture is too large to render" };
    auto done = render(image, *buffer);
    if (done.isError())
        return done.error();
    return buffer;
}

pf::Result<void> Context::render(const Image& image, gfx::PixelBuffer& into) const
{
    if (image.isNull())
        return pf::Error { pf::ErrorCode::invalidArgument, "nothing to render" };
    if (into.format() != gfx::PixelFormat::bgra32)
        return pf::Error { pf::ErrorCode::unsupported, "pictures render into BGRA buffers only" };
    if (image.width() > largestSide || image.height() > largestSide)
        return pf::Error { pf::ErrorCode::invalidArgument, "the picture is too large to render" };
    auto work = std::make_shared<BandWork>();
    work->node = image.node();
    work->data = into.planeData(0);
    work->stride = into.bytesPerRow(0);
    work->width = std::min(image.width(), into.width());
    work->height = std::min(image.height(), into.height());
    // Bands of fewer than 32 rows cost more in set-up than they save. Four times as many bands as threads even out a
    // thread that starts late on a busy machine.
    work->bands = std::clamp(work->height / 32, 1, m_threads == 1 ? 1 : m_threads * 4);
    work->helpers = std::min(m_threads, work->bands) - 1;
    for (int i = 0; i < work->helpers; ++i)
        pf::DispatchQueue::global().async([work] { work->run(); });
    work->run();
    std::unique_lock lock(work->mutex);
    work->done.wait(lock, [&] { return work->finished == work->bands; });
    return {};
}

pf::Result<std::shared_ptr<const gfx::PixelBuffer>> Context::render(const Image& image, FramePool& pool) const
{
    if (image.isNull())
        return pf::Error { pf::ErrorCode::invalidArgument, "nothing to render" };
    auto buffer = pool.take(image.width(), image.height());
    if (!buffer)
        return pf::Error { pf::ErrorCode::invalidArgument, "the picture is too large to render" };
    auto done = render(image, *buffer);
    if (done.isError())
        return done.error();
    return std::shared_ptr<const gfx::PixelBuffer>(std::move(buffer));
}

pf::Result<gfx::Image> Context::renderToImage(const Image& image) const
{
    auto buffer = render(image);
    if (buffer.isError())
        return buffer.error();
    return buffer.value()->toImage();
}

}
