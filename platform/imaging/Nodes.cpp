// The nodes of image recipes: sources, geometry, colour steps and compositing, all row-wise over BGRA bytes.

#include "platform/imaging/NodesInternal.h"

#include "platform/graphics/PixelBuffer.h"
#include "platform/imaging/LookupTable.h"
#include "platform/imaging/YuvKernels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace img {

namespace {

// Whether four premultiplied pixels are all clear (their alpha bytes 0).
bool clearQuad(const std::uint8_t* pixels)
{
    // Renders recipes by pulling: a node asked for a region obtains pixels from its buffer or its
    // input node and writes premultiplied BGRA rows into the caller's target. Most nodes first
    // call clearOutside(), which zeroes what lies beyond their extent and returns the part they
    // must still fill. Colour steps work in place on what their input wrote, while resizing and
    // warping render the whole input once and keep the result. Compositing renders its background,
    // then has each layer lay itself over it through layOver().
    std::uint64_t two[2];
    std::memcpy(two, pixels, sizeof two);
    // The mask keeps the alpha bytes of the two pixels in each word; OR-ing the words first lets a
    // single nonzero alpha among the four show up.
    return ((two[0] | two[1]) & 0xff000000ff000000ull) == 0;
}

inline std::uint8_t clampByte(int v)
{
    return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

// Whether four premultiplied pixels all cover what lies under them (their alpha bytes 255).
bool opaqueQuad(const std::uint8_t* pixels)
{
    std::uint64_t two[2];
    std::memcpy(two, pixels, sizeof two);
    // AND-ing keeps a bit only if it is set in both words, so one alpha below 255 is enough to
    // fail the test.
    return (two[0] & two[1] & 0xff000000ff000000ull) == 0xff000000ff000000ull;
}

// Lays `width` premultiplied pixels over as many of `to`, source over at `opacity` (0…256).
void layRowOver(const std::uint8_t* from, std::uint8_t* to, int width, int opacity)
{
    const bool whole = opacity >= 256;
    for (int x = 0; x < width; ++x, from += 4, to += 4) {
        // Clear pixels (most of an overlay of frame lines and stand-ins) are passed over four at a time, and pixels
        // laid whole that cover what is under them (the bars outside a frame) copied four at a time.
        while (x + 4 <= width) {
            const bool clear = clearQuad(from);
            if (!clear && !(whole && opaqueQuad(from)))
                break;
            if (!clear)
                std::memcpy(to, from, 16);
            x += 4, from += 16, to += 16;
        }
        // The skipping loop may have used up the row, and the code below would then read a pixel
        // past its end.
        if (x == width)
            break;
        // Scales alpha by opacity in 1/256ths: alpha 200 at opacity 128 becomes 100. At 256 it is
        // unchanged, so an opaque pixel takes the plain copy below.
        int alpha = (from[3] * opacity) >> 8;
        if (alpha == 0)
            continue;
        if (alpha == 255) {
            std::memcpy(to, from, 4);
            continue;
        }
        int keep = 255 - alpha;
        for (int c = 0; c < 4; ++c) {
            int src = c == 3 ? alpha : (from[c] * opacity) >> 8;
            // At full opacity, colour 100 with alpha 128 over an opaque 200 keeps 127/255 of what
            // is beneath: 100 + 100 = 200, and alpha 128 + 127 = 255. The clamp only matters for a
            // source colour larger than its own alpha.
            to[c] = clampByte(src + (to[c] * keep + 127) / 255);
        }
    }
}

}

ImageNode::~ImageNode() = default;

// The general way: the region is rendered into a temporary packed buffer, then blended row by row.
// The target cannot be rendered into directly, because render() overwrites every pixel and the
// picture beneath would be lost.
void ImageNode::layOver(const Region& region, PixelTarget target, int opacity) const
{
    if (region.isEmpty())
        return;
    std::vector<std::uint8_t> pixels(std::size_t(region.width) * region.height * 4);
    render(region, { pixels.data(), region.width * 4 });
    for (int row = 0; row < region.height; ++row)
        layRowOver(pixels.data() + std::ptrdiff_t(row) * region.width * 4,
            target.data + std::ptrdiff_t(row) * target.stride, region.width, opacity);
}

Region Region::intersection(const Region& other) const
{
    int left = std::max(x, other.x);
    int top = std::max(y, other.y);
    int right = std::min(x + width, other.x + other.width);
    int bottom = std::min(y + height, other.y + other.height);
    // Rectangles that do not meet give zero width and height, never negative ones, so loops over
    // the result simply do not run.
    if (right <= left || bottom <= top)
        return { left, top, 0, 0 };
    return { left, top, right - left, bottom - top };
}

// originX and originY are the picture position of the target's first pixel; x and y are the
// position wanted. From origin 10, 20 to pixel 13, 22 with a stride of 400, the data moves by 2 *
// 400 + 3 * 4 = 812 bytes. The caller must keep the position inside the target.
PixelTarget offsetTarget(PixelTarget target, int originX, int originY, int x, int y)
{
    return { target.data + std::ptrdiff_t(y - originY) * target.stride + std::ptrdiff_t(x - originX) * 4,
        target.stride };
}

// Zeroes only the pixels outside the extent; those inside keep whatever the target held, so the
// caller must write them all. For a region from x -2, 10 wide, over an extent 5 wide, it clears 2
// pixels on the left and 3 on the right of each row the two share.
Region clearOutside(const Region& region, const Region& extent, PixelTarget target)
{
    Region inside = region.intersection(extent);
    if (inside == region)
        return inside;
    for (int row = 0; row < region.height; ++row) {
        std::uint8_t* line = target.data + std::ptrdiff_t(row) * target.stride;
        int y = region.y + row;
        // Rows above or below the extent are cleared whole; this also keeps the side arithmetic
        // below away from an empty intersection.
        if (inside.isEmpty() || y < inside.y || y >= inside.y + inside.height) {
            std::memset(line, 0, std::size_t(region.width) * 4);
            continue;
        }
        std::memset(line, 0, std::size_t(inside.x - region.x) * 4);
        int after = region.x + region.width - (inside.x + inside.width);
        std::memset(line + std::ptrdiff_t(inside.x + inside.width - region.x) * 4, 0, std::size_t(after) * 4);
    }
    return inside;
}

namespace {

Region extentOf(const ImageNode& node)
{
    return { 0, 0, node.width(), node.height() };
}

// Reads alpha over the whole picture, stopping at the first value below 255. It runs once, when a
// source is made without forced opacity, so later steps can rely on isOpaque().
bool allOpaque(const gfx::PixelBuffer& buffer)
{
    for (int y = 0; y < buffer.height(); ++y) {
        const std::uint8_t* row = buffer.planeData(0) + std::ptrdiff_t(y) * buffer.bytesPerRow(0);
        for (int x = 0; x < buffer.width(); ++x)
            if (row[x * 4 + 3] != 255)
                return false;
    }
    return true;
}

}

// The base class is set up first, so it reads the buffer before the move into m_buffer empties the
// parameter. Forcing opacity skips the alpha scan.
SourceNode::SourceNode(std::shared_ptr<const gfx::PixelBuffer> bgra, bool forceOpaque)
    : ImageNode(bgra->width(), bgra->height(), forceOpaque || allOpaque(*bgra))
    , m_buffer(std::move(bgra))
    , m_forceOpaque(forceOpaque)
{
}

void SourceNode::render(const Region& region, PixelTarget target) const
{
    Region inside = clearOutside(region, extentOf(*this), target);
    if (inside.isEmpty())
        return;
    int stride = m_buffer->bytesPerRow(0);
    for (int y = inside.y; y < inside.y + inside.height; ++y) {
        const std::uint8_t* from = m_buffer->planeData(0) + std::ptrdiff_t(y) * stride + std::ptrdiff_t(inside.x) * 4;
        std::uint8_t* to = offsetTarget(target, region.x, region.y, inside.x, y).data;
        std::memcpy(to, from, std::size_t(inside.width) * 4);
        // isOpaque() has promised alpha 255, whatever the buffer's fourth byte holds, so the copy
        // is overwritten; the shared buffer itself is left alone.
        if (m_forceOpaque)
            for (int x = 0; x < inside.width; ++x)
                to[x * 4 + 3] = 255;
    }
}

// Declared not opaque without checking, even if the runs happen to cover everything. rowStarts
// must have height + 1 entries, since both walks below read the one after the current row.
RunsNode::RunsNode(
    int width, int height, std::vector<std::size_t> rowStarts, std::vector<Run> runs, std::vector<std::uint8_t> pixels)
    : ImageNode(width, height, false)
    , m_rowStarts(std::move(rowStarts))
    , m_runs(std::move(runs))
    , m_pixels(std::move(pixels))
{
}

void RunsNode::render(const Region& region, PixelTarget target) const
{
    Region inside = clearOutside(region, extentOf(*this), target);
    if (inside.isEmpty())
        return;
    const int left = inside.x, right = inside.x + inside.width;
    for (int y = inside.y; y < inside.y + inside.height; ++y) {
        std::uint8_t* to = offsetTarget(target, region.x, region.y, left, y).data;
        // Runs say nothing about the clear pixels between them, and clearOutside() has not touched
        // the inside, so the row must be zeroed before runs are copied in.
        std::memset(to, 0, std::size_t(inside.width) * 4);
        for (std::size_t i = m_rowStarts[std::size_t(y)]; i < m_rowStarts[std::size_t(y) + 1]; ++i) {
            const Run& run = m_runs[i];
            // Cuts the run to the wanted columns. A run at x 5, 10 wide, wanted from 8 to 12,
            // copies 4 pixels starting 3 pixels (12 bytes) into its data.
            const int from = std::max(left, run.x), until = std::min(right, run.x + run.width);
            if (until <= from)
                continue;
            std::memcpy(to + std::ptrdiff_t(from - left) * 4, m_pixels.data() + run.at + std::size_t(from - run.x) * 4,
                std::size_t(until - from) * 4);
        }
    }
}

// Goes straight from the stored runs to the target, with no temporary picture and no clearing:
// pixels between runs must keep what is already beneath them. Clear pixels held inside a run are
// skipped by layRowOver().
void RunsNode::layOver(const Region& region, PixelTarget target, int opacity) const
{
    const Region inside = region.intersection(extentOf(*this));
    if (inside.isEmpty())
        return;
    const int left = inside.x, right = inside.x + inside.width;
    for (int y = inside.y; y < inside.y + inside.height; ++y) {
        std::uint8_t* to = offsetTarget(target, region.x, region.y, left, y).data;
        for (std::size_t i = m_rowStarts[std::size_t(y)]; i < m_rowStarts[std::size_t(y) + 1]; ++i) {
            const Run& run = m_runs[i];
            const int from = std::max(left, run.x), until = std::min(right, run.x + run.width);
            if (until > from)
                layRowOver(m_pixels.data() + run.at + std::size_t(from - run.x) * 4,
                    to + std::ptrdiff_t(from - left) * 4, until - from, opacity);
        }
    }
}

YuvSourceNode::YuvSourceNode(std::shared_ptr<const gfx::PixelBuffer> yuv)
    : ImageNode(yuv->width(), yuv->height(), true)
    , m_buffer(std::move(yuv))
{
}

void YuvSourceNode::render(const Region& region, PixelTarget target) const
{
    renderRows(region, target, kernels::yuvRow);
}

// The same walk as render(), differing only in the row kernel.
void YuvSourceNode::renderUnconverted(const Region& region, PixelTarget target) const
{
    renderRows(region, target, kernels::yccRow);
}

// Shared by both renderings. The plane layout is worked out once per call, then rowOf writes
// `inside.width` pixels of row y from column inside.x. Taking the kernel as a parameter keeps the
// clipping the same for both.
void YuvSourceNode::renderRows(const Region& region, PixelTarget target,
    void (*rowOf)(const kernels::YuvPlanes&, int, int, int, std::uint8_t*)) const
{
    Region inside = clearOutside(region, extentOf(*this), target);
    if (inside.isEmpty())
        return;
    const auto planes = kernels::YuvPlanes::of(*m_buffer);
    for (int y = inside.y; y < inside.y + inside.height; ++y)
        rowOf(planes, y, inside.x, inside.width, offsetTarget(target, region.x, region.y, inside.x, y).data);
}

kernels::YuvCoefficients YuvSourceNode::coefficients() const
{
    return kernels::YuvPlanes::of(*m_buffer).coefficients;
}

kernels::YuvPlanes YuvSourceNode::planes() const
{
    return kernels::YuvPlanes::of(*m_buffer);
}

SolidNode::SolidNode(int width, int height, std::array<std::uint8_t, 4> bgra)
    : ImageNode(width, height, bgra[3] == 255)
    , m_bgra(bgra)
{
}

void SolidNode::render(const Region& region, PixelTarget target) const
{
    Region inside = clearOutside(region, extentOf(*this), target);
    // Needs no check for an empty result: its height is then 0 and nothing is written.
    for (int y = inside.y; y < inside.y + inside.height; ++y) {
        std::uint8_t* to = offsetTarget(target, region.x, region.y, inside.x, y).data;
        for (int x = 0; x < inside.width; ++x)
            std::memcpy(to + x * 4, m_bgra.data(), 4);
    }
}

// Settles each layer into whole-pixel frames up front, so render() only clips and blends. Layers
// that could not show are dropped: null content, opacity of 0 or less, or a size that rounds below
// 1. The others keep their order, later ones on top.
CompositeNode::CompositeNode(std::shared_ptr<const ImageNode> background, std::vector<CompositingLayer> layers)
    : ImageNode(background->width(), background->height(), false)
    , m_background(std::move(background))
{
    for (auto& layer : layers) {
        if (layer.content.isNull() || layer.opacity <= 0)
            continue;
        int w = int(std::lround(layer.size.width)), h = int(std::lround(layer.size.height));
        if (w < 1 || h < 1)
            continue;
        Image content = layer.content;
        // Content drawn at another size goes through the Lanczos step, which keeps its scaled
        // pixels for later renders.
        if (content.width() != w || content.height() != h)
            content = content.resized(w, h);
        // Uses the unrounded size to find the corner, then rounds: centre 50 with width 25 gives
        // 37.5, so the left edge is 38. Halves round away from zero.
        int left = int(std::lround(layer.position.x - layer.size.width / 2));
        int top = int(std::lround(layer.position.y - layer.size.height / 2));
        m_layers.push_back(
            { content.node(), { left, top, w, h }, int(std::lround(std::min(layer.opacity, 1.0) * 256)) });
    }
}

void CompositeNode::render(const Region& region, PixelTarget target) const
{
    // The background must come first: it writes every pixel of the region, including the clear
    // ones outside the extent, and layers blend over what it left.
    m_background->render(region, target);
    for (const auto& layer : m_layers) {
        Region area = region.intersection(layer.frame).intersection(extentOf(*this));
        if (area.isEmpty())
            continue;
        // The area is in background pixels, while the layer wants its own. For a frame at 100, 50
        // and a region starting at 120, 40, the area starts at 120, 50, which is 20, 0 in the
        // layer. The target moves to the same pixel.
        layer.content->layOver({ area.x - layer.frame.x, area.y - layer.frame.y, area.width, area.height },
            offsetTarget(target, region.x, region.y, area.x, area.y), layer.opacity);
    }
}

// The result is packed, width * 4 bytes a row with no padding, which the resize and warp steps
// count on when they index it.
std::vector<std::uint8_t> renderWhole(const ImageNode& node)
{
    std::vector<std::uint8_t> pixels(std::size_t(node.width()) * node.height() * 4);
    node.render(extentOf(node), { pixels.data(), node.width() * 4 });
    return pixels;
}

ResizeNode::ResizeNode(std::shared_ptr<const ImageNode> input, int width, int height)
    : ImageNode(width, height, input->isOpaque())
    , m_input(std::move(input))
{
}

void ResizeNode::render(const Region& region, PixelTarget target) const
{
    // The first render, however small its region, scales the whole picture; threads arriving
    // meanwhile wait, and later renders only copy rows. The pixels stay in memory for the node's
    // life.
    std::call_once(m_once, [this] {
        auto source = renderWhole(*m_input);
        m_pixels.assign(std::size_t(width()) * height() * 4, 0);
        if (!gfx::scaleBgraPixels(source.data(), m_input->width(), m_input->height(), m_input->width() * 4,
                m_pixels.data(), width(), height(), width() * 4, gfx::PixelScaling::lanczos))
            return; // Left transparent: the scaler refuses only sizes no picture of ours has.
        // Lanczos rings; premultiplied colour must stay within its alpha.
        for (std::size_t i = 0; i < m_pixels.size(); i += 4)
            for (int c = 0; c < 3; ++c)
                m_pixels[i + c] = std::min(m_pixels[i + c], m_pixels[i + 3]);
    });
    Region inside = clearOutside(region, extentOf(*this), target);
    for (int y = inside.y; y < inside.y + inside.height; ++y)
        std::memcpy(offsetTarget(target, region.x, region.y, inside.x, y).data,
            m_pixels.data() + (std::size_t(y) * width() + inside.x) * 4, std::size_t(inside.width) * 4);
}

// Alpha is never altered by the curves, so the input's opacity carries over. The tables are
// indexed in pixel byte order: blue, green, red.
CurveNode::CurveNode(std::shared_ptr<const ImageNode> input, std::array<std::array<std::uint8_t, 256>, 3> tables)
    : ImageNode(input->width(), input->height(), input->isOpaque())
    , m_input(std::move(input))
    , m_tables(tables)
{
}

void CurveNode::render(const Region& region, PixelTarget target) const
{
    // The input fills the whole region, clear outside its extent, and the extents are equal; no
    // clipping is needed because clear pixels are skipped below.
    m_input->render(region, target);
    for (int row = 0; row < region.height; ++row) {
        std::uint8_t* p = target.data + std::ptrdiff_t(row) * target.stride;
        for (int x = 0; x < region.width; ++x, p += 4) {
            int a = p[3];
            // Also protects the division by alpha below.
            if (a == 0)
                continue;
            for (int c = 0; c < 3; ++c) {
                if (a == 255) {
                    p[c] = m_tables[c][p[c]];
                } else {
                    // Curves apply to straight colour, so premultiplication is undone and redone.
                    // Byte 64 at alpha 128 is straight 128; if the table answers 200, the stored
                    // byte is (200 * 128 + 127) / 255 = 100. The limit of 255 keeps the index
                    // inside the table when a colour exceeds its alpha.
                    int straight = std::min(255, (p[c] * 255 + a / 2) / a);
                    p[c] = std::uint8_t((m_tables[c][straight] * a + 127) / 255);
                }
            }
        }
    }
}

// Marked as not opaque because the kernel receives the alpha bytes too and may change them.
ColorKernelNode::ColorKernelNode(std::shared_ptr<const ImageNode> input, ColorKernel kernel, KernelParameters p)
    : ImageNode(input->width(), input->height(), false)
    , m_input(std::move(input))
    , m_kernel(std::move(kernel))
    , m_parameters(std::move(p))
{
}

void ColorKernelNode::render(const Region& region, PixelTarget target) const
{
    Region inside = clearOutside(region, extentOf(*this), target);
    if (inside.isEmpty())
        return;
    PixelTarget at = offsetTarget(target, region.x, region.y, inside.x, inside.y);
    // Only the inside is rendered and passed on, so the kernel never sees positions outside the
    // picture. A row may be just a piece of the picture's row; the kernel must go by the x and y
    // it is given, not by where the buffer starts.
    m_input->render(inside, at);
    for (int row = 0; row < inside.height; ++row)
        m_kernel(at.data + std::ptrdiff_t(row) * at.stride, inside.width, inside.x, inside.y + row, width(), height(),
            m_parameters);
}

// Positions are in pixels with centres at halves: x 2.75 takes three quarters of pixel 2 and one
// quarter of pixel 3. Neighbours outside the picture add nothing, so colour and alpha fade
// together at the rim; x 0 keeps only half of pixel 0. Summing without dividing by alpha is right
// because the bytes are premultiplied.
void sampleBilinear(const std::uint8_t* pixels, int width, int height, double x, double y, std::uint8_t* out)
{
    double fx = x - 0.5, fy = y - 0.5;
    int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    double wx = fx - x0, wy = fy - y0;
    double sum[4] = { 0, 0, 0, 0 };
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
            int sx = x0 + dx, sy = y0 + dy;
            if (sx < 0 || sy < 0 || sx >= width || sy >= height)
                continue;
            double w = (dx ? wx : 1 - wx) * (dy ? wy : 1 - wy);
            const std::uint8_t* p = pixels + (std::size_t(sy) * width + sx) * 4;
            for (int c = 0; c < 4; ++c)
                sum[c] += p[c] * w;
        }
    for (int c = 0; c < 4; ++c)
        out[c] = clampByte(int(std::lround(sum[c])));
}

// Not opaque even over an opaque input, since the kernel may point at or beyond the rim, where
// samples turn clear.
WarpNode::WarpNode(std::shared_ptr<const ImageNode> input, WarpKernel kernel, KernelParameters p)
    : ImageNode(input->width(), input->height(), false)
    , m_input(std::move(input))
    , m_kernel(std::move(kernel))
    , m_parameters(std::move(p))
{
}

void WarpNode::render(const Region& region, PixelTarget target) const
{
    // The kernel may point anywhere, so no smaller part of the input would do. It is rendered once
    // and shared by all later regions and threads.
    std::call_once(m_once, [this] { m_pixels = renderWhole(*m_input); });
    Region inside = clearOutside(region, extentOf(*this), target);
    for (int y = inside.y; y < inside.y + inside.height; ++y) {
        std::uint8_t* to = offsetTarget(target, region.x, region.y, inside.x, y).data;
        for (int x = 0; x < inside.width; ++x) {
            // Takes the pixel's centre: column 50 of 200 gives u = 0.2525, and a kernel that
            // leaves it alone leads back to 50.5, exactly on that pixel. Both values are set
            // afresh for each pixel because the kernel overwrites them.
            double u = (inside.x + x + 0.5) / width(), v = (y + 0.5) / height();
            m_kernel(u, v, m_parameters);
            sampleBilinear(m_pixels.data(), width(), height(), u * width(), v * height(), to + x * 4);
        }
    }
}

}
