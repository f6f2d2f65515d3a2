// Picture recipes: sources, resizing and conversion to bitmaps.

#include "platform/imaging/Image.h"

#include "platform/graphics/Image.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/imaging/Context.h"
#include "platform/imaging/NodesInternal.h"

#include <algorithm>
#include <cmath>

namespace img {

namespace {

std::shared_ptr<const gfx::PixelBuffer> bgraFromImage(const gfx::Image& image)
{
    int w = image.pixelWidth(), h = image.pixelHeight();
    auto buffer = gfx::PixelBuffer::create(w, h, gfx::PixelFormat::bgra32);
    if (!buffer)
        return nullptr;
    auto rgba = image.rgbaBytes();
    for (int y = 0; y < h; ++y) {
        std::uint8_t* to = buffer->planeData(0) + std::ptrdiff_t(y) * buffer->bytesPerRow(0);
        const std::uint8_t* from = rgba.data() + std::size_t(y) * w * 4;
        for (int x = 0; x < w; ++x, to += 4, from += 4) {
            int a = from[3];
            to[0] = std::uint8_t((from[2] * a + 127) / 255);
            to[1] = std::uint8_t((from[1] * a + 127) / 255);
            to[2] = std::uint8_t((from[0] * a + 127) / 255);
            to[3] = std::uint8_t(a);
        }
    }
    return buffer;
}

}

Image Image::fromPixelBuffer(std::shared_ptr<const gfx::PixelBuffer> buffer, Alpha alpha)
{
    if (!buffer)
        return {};
    bool opaque = alpha == Alpha::opaque;
    if (buffer->format() == gfx::PixelFormat::bgra32)
        return Image(std::make_shared<SourceNode>(std::move(buffer), opaque));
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

Image Image::fromImage(const gfx::Image& image, Alpha alpha)
{
    if (image.isNull())
        return {};
    auto buffer = bgraFromImage(image);
    if (!buffer)
        return {};
    return Image(std::make_shared<SourceNode>(std::move(buffer), alpha == Alpha::opaque));
}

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
    if (m_node->isOpaque())
        return *this;
    return Image(std::make_shared<FlattenNode>(
        m_node, std::uint32_t(blue) | std::uint32_t(green) << 8 | std::uint32_t(red) << 16 | 0xff000000u));
}

Image Image::resizedWithAspectFit(gfx::Size target) const
{
    if (!m_node)
        return {};
    auto fitted = aspectFitSize(size(), target);
    return resized(int(fitted.width), int(fitted.height));
}

pf::Result<gfx::Image> Image::toImage() const
{
    return Context().renderToImage(*this);
}

gfx::Size aspectFitSize(gfx::Size source, gfx::Size target)
{
    if (source.width <= 0 || source.height <= 0)
        return { 1, 1 };
    double byWidth = target.width / source.width, byHeight = target.height / source.height;
    double s = byWidth <= byHeight ? byWidth : byHeight;
    return { std::max(1.0, std::round(source.width * s)), std::max(1.0, std::round(source.height * s)) };
}

}
