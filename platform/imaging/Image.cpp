// Picture recipes: sources, resizing and conversion to bitmaps.

#include "platform/imaging/Image.h"

#include "platform/graphics/Image.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/imaging/Context.h"
#include "platform/imaging/NodesInternal.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace img {

namespace {

// Straight RGBA pixels as premultiplied BGRA.
void premultipliedBgra(const std::uint8_t* from, std::uint8_t* to, int count)
{
    // Factories that turn bitmaps, pixel buffers or a single colour into recipe source nodes, and
    // steps that wrap an existing node in a new one. Bitmaps and non-YUV, non-BGRA buffers are
    // converted to premultiplied BGRA when the picture is made; sizing and flattening only add a
    // node, and toImage() hands the finished recipe to a Context. A missing source, a failed
    // conversion or a size below 1 gives a null Image, which the steps pass on as null, so calls
    // can be chained without checks between them.
    for (int x = 0; x < count; ++x, to += 4, from += 4) {
        int a = from[3];
        // Red and blue trade places here. Adding 127 before dividing by 255 rounds to nearest: 200
        // at alpha 128 gives (25600 + 127) / 255 = 100.
        to[0] = std::uint8_t((from[2] * a + 127) / 255);
        to[1] = std::uint8_t((from[1] * a + 127) / 255);
        to[2] = std::uint8_t((from[0] * a + 127) / 255);
        to[3] = std::uint8_t(a);
    }
}

// Returns null when the buffer cannot be created, which callers turn into a null picture. Source
// rows are taken as packed at w * 4 bytes, while the buffer's rows are found through
// bytesPerRow(), which need not be equal to that.
std::shared_ptr<const gfx::PixelBuffer> bgraFromImage(const gfx::Image& image)
{
    int w = image.pixelWidth(), h = image.pixelHeight();
    auto buffer = gfx::PixelBuffer::create(w, h, gfx::PixelFormat::bgra32);
    if (!buffer)
        return nullptr;
    auto rgba = image.rgbaBytes();
    for (int y = 0; y < h; ++y)
        premultipliedBgra(
            rgba.data() + std::size_t(y) * w * 4, buffer->planeData(0) + std::ptrdiff_t(y) * buffer->bytesPerRow(0), w);
    return buffer;
}

}

Image Image::fromPixelBuffer(std::shared_ptr<const gfx::PixelBuffer> buffer, Alpha alpha)
{
    if (!buffer)
        return {};
    bool opaque = alpha == Alpha::opaque;
    // BGRA buffers are shared rather than copied, so the recipe holds the caller's buffer for as
    // long as the node lives.
    if (buffer->format() == gfx::PixelFormat::bgra32)
        return Image(std::make_shared<SourceNode>(std::move(buffer), opaque));
    // The alpha argument plays no part from here on: the YUV node declares itself opaque, and so
    // does the converted frame below.
    if (gfx::isYuv(buffer->format()))
        return Image(std::make_shared<YuvSourceNode>(std::move(buffer)));
    auto image = buffer->toImage();
    if (image.isError())
        return {};
    auto converted = bgraFromImage(image.value());
    if (!converted)
        return {};
    // Only BGRA keeps an alpha channel; every other frame format is opaque.
    return Image(std::make_shared<SourceNode>(std::move(converted), true));
}

// Colours are premultiplied before alpha is considered, so with Alpha::opaque a partly clear pixel
// comes out as it would look laid over black.
Image Image::fromImage(const gfx::Image& image, Alpha alpha)
{
    if (image.isNull())
        return {};
    auto buffer = bgraFromImage(image);
    if (!buffer)
        return {};
    return Image(std::make_shared<SourceNode>(std::move(buffer), alpha == Alpha::opaque));
}

// Scans each row for runs of held pixels and packs their premultiplied bytes one after another in
// a single array. Row y owns the runs from rowStarts[y] up to, not including, rowStarts[y + 1],
// which is why rowStarts has h + 1 entries.
Image Image::fromOverlay(const gfx::Image& image)
{
    if (image.isNull())
        return {};
    const int w = image.pixelWidth(), h = image.pixelHeight();
    // Clear stretches shorter than this stay inside a run: a dashed line is one run, not one a dash.
    constexpr int shortestGap = 16;
    auto rgba = image.rgbaBytes();
    std::vector<std::size_t> rowStarts;
    rowStarts.reserve(std::size_t(h) + 1);
    std::vector<RunsNode::Run> runs;
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < h; ++y) {
        rowStarts.push_back(runs.size());
        const std::uint8_t* row = rgba.data() + std::size_t(y) * w * 4;
        auto held = [&](int x) { return row[std::size_t(x) * 4 + 3] != 0; };
        for (int x = 0; x < w;) {
            if (!held(x)) {
                ++x;
                continue;
            }
            // From here to the last pixel held before a gap of shortestGap clear ones (or the row's end).
            int end = x + 1;
            // With pixels held at 2 and 10 in a row of 40, the clear stretch 3 to 9 counts only 7,
            // so end moves to 11 and the gap restarts; pixels 11 to 26 then make 16 and stop the
            // scan. The run is x 2, width 9, and its inner clear pixels are stored with it.
            for (int gap = 0, at = end; at < w && gap < shortestGap; ++at) {
                if (held(at)) {
                    end = at + 1;
                    gap = 0;
                } else {
                    ++gap;
                }
            }
            // The run records an offset into the pixels, not a pointer, because the resize that
            // follows may move the array. The offset must be taken before that resize.
            runs.push_back({ x, end - x, pixels.size() });
            pixels.resize(pixels.size() + std::size_t(end - x) * 4);
            premultipliedBgra(row + std::size_t(x) * 4, pixels.data() + runs.back().at, end - x);
            x = end;
        }
    }
    // Closes the last row: readers look at the entry after their own row, even for row h - 1.
    rowStarts.push_back(runs.size());
    runs.shrink_to_fit();
    pixels.shrink_to_fit();
    return Image(std::make_shared<RunsNode>(w, h, std::move(rowStarts), std::move(runs), std::move(pixels)));
}

// The bytes go into the node as given, so the caller must premultiply them.
Image Image::solid(int width, int height, std::uint8_t blue, std::uint8_t green, std::uint8_t red, std::uint8_t alpha)
{
    if (width < 1 || height < 1)
        return {};
    return Image(std::make_shared<SolidNode>(width, height, std::array<std::uint8_t, 4> { blue, green, red, alpha }));
}

int Image::width() const
{
    return m_node ? m_node->width() : 0;
}

int Image::height() const
{
    return m_node ? m_node->height() : 0;
}

gfx::Size Image::size() const
{
    return { double(width()), double(height()) };
}

Image Image::resized(int width, int height) const
{
    if (!m_node || width < 1 || height < 1)
        return {};
    // Asking for the present size shares the same recipe, so no resampling step is added.
    if (width == this->width() && height == this->height())
        return *this;
    return Image(std::make_shared<ResizeNode>(m_node, width, height));
}

Image Image::stretched(int width, int height) const
{
    if (!m_node || width < 1 || height < 1)
        return {};
    if (width == this->width() && height == this->height())
        return *this;
    return Image(std::make_shared<StretchNode>(m_node, width, height));
}

Image Image::flattened(std::uint8_t blue, std::uint8_t green, std::uint8_t red) const
{
    if (!m_node)
        return {};
    // An opaque picture hides the colour entirely, so no step is needed.
    if (m_node->isOpaque())
        return *this;
    // Packed with blue in the lowest byte and alpha 255 in the highest: blue 0x10, green 0x20, red
    // 0x30 become 0xff302010.
    return Image(std::make_shared<FlattenNode>(
        m_node, std::uint32_t(blue) | std::uint32_t(green) << 8 | std::uint32_t(red) << 16 | 0xff000000u));
}

Image Image::resizedWithAspectFit(gfx::Size target) const
{
    if (!m_node)
        return {};
    auto fitted = aspectFitSize(size(), target);
    // The fitted size is already whole and at least 1, so the casts lose nothing and resized()
    // does not refuse it for being too small.
    return resized(int(fitted.width), int(fitted.height));
}

pf::Result<gfx::Image> Image::toImage() const
{
    return Context().renderToImage(*this);
}

// The smaller ratio wins so that both sides fit: 400 by 300 into 100 by 100 has ratios 0.25 and
// 0.33, giving 100 by 75. Very thin sources are held at one pixel: 4000 by 2 into the same target
// gives 100 by 1.
gfx::Size aspectFitSize(gfx::Size source, gfx::Size target)
{
    // An empty source has no proportions to keep, and would divide by zero below.
    if (source.width <= 0 || source.height <= 0)
        return { 1, 1 };
    double byWidth = target.width / source.width, byHeight = target.height / source.height;
    double s = byWidth <= byHeight ? byWidth : byHeight;
    return { std::max(1.0, std::round(source.width * s)), std::max(1.0, std::round(source.height * s)) };
}

}
