// Rendering recipes in horizontal bands, on the caller's thread and the background pool together.

#include "platform/imaging/Context.h"

#include "platform/core/DispatchQueue.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/imaging/BandBuffer.h"
#include "platform/imaging/Image.h"
#include "platform/imaging/ImageNode.h"
#include "platform/imaging/YuvKernels.h"

#include <algorithm>
#include <vector>

namespace img {

namespace {

constexpr int largestSide = 16384;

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
    return render(image, BgraTarget { into.planeData(0), into.bytesPerRow(0), into.width(), into.height() });
}

pf::Result<void> Context::render(const Image& image, const BgraTarget& into) const
{
    if (image.isNull())
        return pf::Error { pf::ErrorCode::invalidArgument, "nothing to render" };
    if (image.width() > largestSide || image.height() > largestSide)
        return pf::Error { pf::ErrorCode::invalidArgument, "the picture is too large to render" };
    if (!into.data || into.width < 1 || into.height < 1 || into.x < 0 || into.y < 0)
        return pf::Error { pf::ErrorCode::invalidArgument, "no pixels to render into" };
    const ImageNode& node = *image.node();
    std::uint8_t* data = into.data;
    int stride = into.bytesPerRow;
    const int left = into.x, first = into.y;
    int width = std::min(image.width() - left, into.width), height = std::min(image.height() - first, into.height);
    if (width < 1 || height < 1)
        return {};
    // Bands of fewer than 32 rows cost more in set-up than they save. Four times as many bands as threads even out a
    // thread that starts late on a busy machine.
    int bands = std::clamp(height / 32, 1, m_threads == 1 ? 1 : m_threads * 4);
    pf::DispatchQueue::concurrentPerform(bands, std::min(m_threads, bands) - 1, [&](int band) {
        int top = height * band / bands, bottom = height * (band + 1) / bands;
        if (bottom > top)
            node.render({ left, first + top, width, bottom - top }, { data + std::ptrdiff_t(top) * stride, stride });
    });
    return {};
}

pf::Result<void> Context::render(const Image& image, const Yuv420Target& into) const
{
    if (image.isNull())
        return pf::Error { pf::ErrorCode::invalidArgument, "nothing to render" };
    if (image.width() > largestSide || image.height() > largestSide)
        return pf::Error { pf::ErrorCode::invalidArgument, "the picture is too large to render" };
    if (!into.planes[0] || !into.planes[1] || !into.planes[2] || into.width < 1 || into.height < 1)
        return pf::Error { pf::ErrorCode::invalidArgument, "no planes to render into" };
    const ImageNode& node = *image.node();
    const int width = std::min(image.width(), into.width), height = std::min(image.height(), into.height);
    // Bands of whole row pairs, each rendered to BGRA rows of its own and converted while they are in cache.
    const int pairs = (height + 1) / 2;
    const int bands = std::clamp(pairs / 16, 1, m_threads == 1 ? 1 : m_threads * 4);
    pf::DispatchQueue::concurrentPerform(bands, std::min(m_threads, bands) - 1, [&](int band) {
        const int top = 2 * (pairs * band / bands), bottom = std::min(height, 2 * (pairs * (band + 1) / bands));
        if (bottom <= top)
            return;
        const int stride = width * 4;
        BandBuffer rows(std::size_t(stride) * (bottom - top));
        node.render({ 0, top, width, bottom - top }, { rows.data(), stride });
        for (int y = top; y < bottom; y += 2) {
            const std::uint8_t* upper = rows.data() + std::ptrdiff_t(y - top) * stride;
            const std::uint8_t* lower = y + 1 < bottom ? upper + stride : upper;
            std::uint8_t* luma = into.planes[0] + std::ptrdiff_t(y) * into.strides[0];
            std::uint8_t* lumaBelow = y + 1 < bottom ? luma + into.strides[0] : luma;
            kernels::yuv420FromBgra(upper, lower, width, luma, lumaBelow,
                into.planes[1] + std::ptrdiff_t(y / 2) * into.strides[1],
                into.planes[2] + std::ptrdiff_t(y / 2) * into.strides[2]);
        }
    });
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
