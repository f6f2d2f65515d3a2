// Rendering recipes in horizontal bands, on the caller's thread and the background pool together.

#include "platform/imaging/Context.h"

#include "platform/core/DispatchQueue.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/imaging/BandBuffer.h"
#include "platform/imaging/Image.h"
#include "platform/imaging/ImageNode.h"
#include "platform/imaging/NodesInternal.h"
#include "platform/imaging/YuvKernels.h"

#include <algorithm>
#include <atomic>
#include <cmath>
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

namespace {

bool usable(const Yuv420Target& into)
{
    return into.planes[0] && into.planes[1] && into.planes[2] && into.width >= 1 && into.height >= 1;
}

// Rows [top, bottom) of 4:2:0 planes (top even), each pair rendered to BGRA rows of its band and converted while
// they are in cache.
void renderYuvRows(const ImageNode& node, const Yuv420Target& into, int width, int top, int bottom)
{
    if (bottom <= top)
        return;
    if (const auto* stretch = dynamic_cast<const StretchNode*>(&node); stretch && stretch->plan().rendersYuv420()) {
        stretch->plan().renderYuv420(node, width, top, bottom, into);
        return;
    }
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
}

// The part of a picture a copy takes, stretched to the copy's planes.
Image copyOf(const Image& image, const Yuv420Copy& copy)
{
    Image part = image;
    if (Region { copy.x, copy.y, copy.width, copy.height } != Region { 0, 0, image.width(), image.height() })
        part = Image(std::make_shared<CropNode>(image.node(), Region { copy.x, copy.y, copy.width, copy.height }));
    return part.stretched(copy.planes.width, copy.planes.height);
}

bool fits(const Yuv420Copy& copy, int width, int height)
{
    return usable(copy.planes) && copy.width >= 1 && copy.height >= 1 && copy.x >= 0 && copy.y >= 0
        && copy.x + copy.width <= width && copy.y + copy.height <= height;
}

}

Yuv420Target Yuv420Target::of(gfx::PixelBuffer& buffer)
{
    Yuv420Target target;
    if (buffer.format() != gfx::PixelFormat::yuv420Planar)
        return target;
    for (int p = 0; p < 3; ++p) {
        target.planes[p] = buffer.planeData(p);
        target.strides[p] = buffer.bytesPerRow(p);
    }
    target.width = buffer.width();
    target.height = buffer.height();
    return target;
}

Yuv420Copy Yuv420Copy::filling(const Yuv420Target& planes, int width, int height)
{
    Yuv420Copy copy { planes, 0, 0, width, height };
    if (width < 1 || height < 1 || planes.width < 1 || planes.height < 1)
        return copy;
    const double target = double(planes.width) / planes.height;
    if (double(width) / height > target + 1e-3) {
        copy.width = std::clamp(int(std::lround(height * target)) & ~1, std::min(2, width), width);
        copy.x = ((width - copy.width) / 2) & ~1;
    } else if (double(width) / height < target - 1e-3) {
        copy.height = std::clamp(int(std::lround(width / target)) & ~1, std::min(2, height), height);
        copy.y = ((height - copy.height) / 2) & ~1;
    }
    return copy;
}

pf::Result<void> Context::render(const Image& image, const Yuv420Target& into) const
{
    if (image.isNull())
        return pf::Error { pf::ErrorCode::invalidArgument, "nothing to render" };
    if (image.width() > largestSide || image.height() > largestSide)
        return pf::Error { pf::ErrorCode::invalidArgument, "the picture is too large to render" };
    if (!usable(into))
        return pf::Error { pf::ErrorCode::invalidArgument, "no planes to render into" };
    const ImageNode& node = *image.node();
    const int width = std::min(image.width(), into.width), height = std::min(image.height(), into.height);
    // Bands of whole row pairs, at least 16 pairs (fewer cost more in set-up than they save) and at most 32 whatever
    // the threads: the BGRA rows a band is drawn into stay in cache until converted, and the scratch each thread
    // keeps stays a band's, not a whole frame's. Four times as many bands as threads even out a thread that starts
    // late on a busy machine.
    const int pairs = (height + 1) / 2;
    const int bands
        = std::clamp(std::max(m_threads == 1 ? 1 : m_threads * 4, (pairs + maxBandPairs - 1) / maxBandPairs), 1,
            std::max(1, pairs / 16));
    pf::DispatchQueue::concurrentPerform(bands, std::min(m_threads, bands) - 1, [&](int band) {
        const int top = 2 * (pairs * band / bands), bottom = std::min(height, 2 * (pairs * (band + 1) / bands));
        renderYuvRows(node, into, width, top, bottom);
    });
    return {};
}

pf::Result<void> Context::render(const Image& image, const Yuv420Copy& into) const
{
    if (image.isNull())
        return pf::Error { pf::ErrorCode::invalidArgument, "nothing to render" };
    if (!fits(into, image.width(), image.height()))
        return pf::Error { pf::ErrorCode::invalidArgument, "the copy's part lies outside the picture" };
    return render(copyOf(image, into), into.planes);
}

pf::Result<std::shared_ptr<const gfx::PixelBuffer>> Context::render(
    const Image& image, FramePool& pool, const Yuv420Copy& copy) const
{
    if (image.isNull())
        return pf::Error { pf::ErrorCode::invalidArgument, "nothing to render" };
    if (image.width() > largestSide || image.height() > largestSide)
        return pf::Error { pf::ErrorCode::invalidArgument, "the picture is too large to render" };
    if (!fits(copy, image.width(), image.height()))
        return pf::Error { pf::ErrorCode::invalidArgument, "the copy's part lies outside the picture" };
    auto buffer = pool.take(image.width(), image.height());
    if (!buffer)
        return pf::Error { pf::ErrorCode::invalidArgument, "the picture is too large to render" };
    const ImageNode& node = *image.node();
    const Image shrunk = copyOf(Image::fromPixelBuffer(buffer, Alpha::opaque), copy);
    const ImageNode& copyNode = *shrunk.node();
    const int width = image.width(), height = image.height();
    const int copyWidth = copy.planes.width, copyHeight = copy.planes.height, pairs = (copyHeight + 1) / 2;
    // The frame's rows a pair of the copy's rows may read: the rows around where each samples, with a row to spare
    // either side.
    auto firstRead = [&](int pair) {
        const double at = copy.y + (2 * pair + 0.5) * copy.height / copyHeight - 0.5;
        return std::clamp(int(std::floor(at)) - 1, 0, height - 1);
    };
    auto lastRead = [&](int pair) {
        const int row = std::min(2 * pair + 1, copyHeight - 1);
        const double at = copy.y + (row + 0.5) * copy.height / copyHeight - 0.5;
        return std::clamp(int(std::floor(at)) + 2, 0, height - 1);
    };
    // Bands small enough to stay in a core's cache until their part of the copy is made, whatever the threads.
    const int bands = std::max(1, height / 32);
    std::vector<int> tops(std::size_t(bands) + 1);
    for (int band = 0; band <= bands; ++band)
        tops[std::size_t(band)] = height * band / bands;
    auto bandOf
        = [&](int row) { return int(std::upper_bound(tops.begin() + 1, tops.end() - 1, row) - tops.begin()) - 1; };
    // The copy's pairs in runs that read the same bands. A run is made by the thread that finishes the last of its
    // bands, at once: most runs lie inside one band and are made by it; those across a band's edge, by whichever of
    // the two bands ends second. Nothing waits, and no pair reads a row before it is written.
    struct Run {
        int firstPair, endPair, firstBand, lastBand;
    };
    std::vector<Run> runs;
    for (int pair = 0; pair < pairs; ++pair) {
        const int first = bandOf(firstRead(pair)), last = bandOf(lastRead(pair));
        if (!runs.empty() && runs.back().firstBand == first && runs.back().lastBand == last)
            runs.back().endPair = pair + 1;
        else
            runs.push_back({ pair, pair + 1, first, last });
    }
    std::vector<std::atomic<int>> bandsLeft(runs.size());
    std::vector<std::vector<std::size_t>> runsOfBand(static_cast<std::size_t>(bands));
    for (std::size_t run = 0; run < runs.size(); ++run) {
        bandsLeft[run].store(runs[run].lastBand - runs[run].firstBand + 1, std::memory_order_relaxed);
        for (int band = runs[run].firstBand; band <= runs[run].lastBand; ++band)
            runsOfBand[std::size_t(band)].push_back(run);
    }
    std::uint8_t* data = buffer->planeData(0);
    const int stride = buffer->bytesPerRow(0);
    pf::DispatchQueue::concurrentPerform(bands, std::min(m_threads, bands) - 1, [&](int band) {
        const int from = tops[std::size_t(band)], to = tops[std::size_t(band) + 1];
        if (to > from)
            node.render({ 0, from, width, to - from }, { data + std::ptrdiff_t(from) * stride, stride });
        // The last band of a run to finish sees every other band's rows: each band's count down follows its rows.
        // Runs it finishes one after another (over its top edge, its own, over its bottom edge) go as one: each
        // render of a part of the copy sets up its columns anew.
        int first = -1, end = -1;
        for (std::size_t run : runsOfBand[std::size_t(band)]) {
            if (bandsLeft[run].fetch_sub(1, std::memory_order_acq_rel) != 1)
                continue;
            if (runs[run].firstPair != end) {
                if (first >= 0)
                    renderYuvRows(copyNode, copy.planes, copyWidth, 2 * first, std::min(copyHeight, 2 * end));
                first = runs[run].firstPair;
            }
            end = runs[run].endPair;
        }
        if (first >= 0)
            renderYuvRows(copyNode, copy.planes, copyWidth, 2 * first, std::min(copyHeight, 2 * end));
    });
    return std::shared_ptr<const gfx::PixelBuffer>(std::move(buffer));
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
