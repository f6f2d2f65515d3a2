// Pixel buffers and their conversions to and from images through libswscale.

#include "platform/graphics/PixelBuffer.h"

#include "platform/core/Assert.h"
#include "platform/graphics/GraphicsContextInternal.h"
#include "platform/graphics/Image.h"

extern "C" {
#include <libswscale/swscale.h>
}

#include <algorithm>

namespace gfx {

namespace {

AVPixelFormat avFormat(PixelFormat f)
{
    switch (f) {
    case PixelFormat::bgra32:
        return AV_PIX_FMT_BGRA;
    case PixelFormat::argb32:
        return AV_PIX_FMT_ARGB;
    case PixelFormat::oneComponent8:
        return AV_PIX_FMT_GRAY8;
    case PixelFormat::yuv420BiPlanar:
        return AV_PIX_FMT_NV12;
    }
    return AV_PIX_FMT_NONE;
}

int align(int n)
{
    return (n + 63) & ~63;
}

struct SwsDeleter {
    void operator()(SwsContext* c) const { sws_freeContext(c); }
};

}

PixelBuffer::PixelBuffer(int width, int height, PixelFormat format)
    : m_width(width)
    , m_height(height)
    , m_format(format)
{
    for (int p = 0; p < planeCount(); ++p) {
        int bytes = planeWidth(p)
            * (format == PixelFormat::bgra32 || format == PixelFormat::argb32 ? 4
                    : p == 1                                                  ? 2
                                                                              : 1);
        m_strides[p] = align(bytes);
        m_planes[p].assign(size_t(m_strides[p]) * planeHeight(p), 0);
    }
}

PixelBuffer::~PixelBuffer() = default;

std::shared_ptr<PixelBuffer> PixelBuffer::create(int width, int height, PixelFormat format)
{
    if (width < 1 || height < 1 || width > 16384 || height > 16384)
        return nullptr;
    return std::shared_ptr<PixelBuffer>(new PixelBuffer(width, height, format));
}

int PixelBuffer::planeWidth(int plane) const
{
    return plane == 0 ? m_width : (m_width + 1) / 2;
}
int PixelBuffer::planeHeight(int plane) const
{
    return plane == 0 ? m_height : (m_height + 1) / 2;
}
int PixelBuffer::bytesPerRow(int plane) const
{
    ORV_ASSERT(plane >= 0 && plane < planeCount(), "no such plane");
    return m_strides[plane];
}
std::uint8_t* PixelBuffer::planeData(int plane)
{
    ORV_ASSERT(plane >= 0 && plane < planeCount(), "no such plane");
    return m_planes[plane].data();
}
const std::uint8_t* PixelBuffer::planeData(int plane) const
{
    ORV_ASSERT(plane >= 0 && plane < planeCount(), "no such plane");
    return m_planes[plane].data();
}

pf::Result<std::shared_ptr<PixelBuffer>> PixelBuffer::fromImage(
    const Image& image, int width, int height, PixelFormat format)
{
    if (image.isNull())
        return pf::Error { pf::ErrorCode::invalidArgument, "an empty image has no pixels to convert" };
    auto buffer = create(width, height, format);
    if (!buffer)
        return pf::Error { pf::ErrorCode::invalidArgument, "the pixel buffer size is out of range" };
    cairo_surface_t* s = ImageAccess::surface(image);
    std::unique_ptr<SwsContext, SwsDeleter> sws(
        sws_getContext(image.pixelWidth(), image.pixelHeight(), AV_PIX_FMT_BGRA, width, height, avFormat(format),
            SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr, nullptr, nullptr));
    if (!sws)
        return pf::Error { pf::ErrorCode::unsupported, "the scaler cannot convert to this format" };
    const std::uint8_t* src[] = { cairo_image_surface_get_data(s), nullptr, nullptr, nullptr };
    int srcStride[] = { cairo_image_surface_get_stride(s), 0, 0, 0 };
    std::uint8_t* dst[]
        = { buffer->planeData(0), buffer->planeCount() > 1 ? buffer->planeData(1) : nullptr, nullptr, nullptr };
    int dstStride[] = { buffer->bytesPerRow(0), buffer->planeCount() > 1 ? buffer->bytesPerRow(1) : 0, 0, 0 };
    sws_scale(sws.get(), src, srcStride, 0, image.pixelHeight(), dst, dstStride);
    if (format == PixelFormat::argb32) {
        for (int y = 0; y < height; ++y) {
            auto* row = buffer->planeData(0) + y * buffer->bytesPerRow(0);
            for (int x = 0; x < width; ++x)
                row[4 * x] = 0xff;
        }
    }
    return buffer;
}

pf::Result<Image> PixelBuffer::toImage() const
{
    CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, m_width, m_height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return pf::Error { pf::ErrorCode::unavailable, "no memory for the image" };
    std::unique_ptr<SwsContext, SwsDeleter> sws(sws_getContext(m_width, m_height, avFormat(m_format), m_width, m_height,
        AV_PIX_FMT_BGRA, SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr, nullptr, nullptr));
    if (!sws)
        return pf::Error { pf::ErrorCode::unsupported, "the scaler cannot convert from this format" };
    cairo_surface_flush(surface.get());
    const std::uint8_t* src[]
        = { m_planes[0].data(), planeCount() > 1 ? m_planes[1].data() : nullptr, nullptr, nullptr };
    int srcStride[] = { m_strides[0], m_strides[1], 0, 0 };
    std::uint8_t* data = cairo_image_surface_get_data(surface.get());
    int stride = cairo_image_surface_get_stride(surface.get());
    std::uint8_t* dst[] = { data, nullptr, nullptr, nullptr };
    int dstStride[] = { stride, 0, 0, 0 };
    sws_scale(sws.get(), src, srcStride, 0, m_height, dst, dstStride);
    for (int y = 0; y < m_height; ++y) {
        auto* row = data + y * stride;
        for (int x = 0; x < m_width; ++x) {
            auto* px = row + 4 * x;
            if (m_format != PixelFormat::bgra32)
                px[3] = 0xff;
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return ImageAccess::wrap(std::move(surface), 1);
}

PixelBufferPool::PixelBufferPool(int keep)
    : m_keep(std::max(1, keep))
{
}

std::shared_ptr<PixelBuffer> PixelBufferPool::take(int width, int height)
{
    std::lock_guard lock(m_mutex);
    // A buffer only the pool holds can be held by no one else: nobody is left to copy the pointer from.
    std::erase_if(m_buffers, [&](const auto& b) {
        return b.use_count() == 1 && (b->width() != width || b->height() != height);
    });
    for (const auto& buffer : m_buffers)
        if (buffer.use_count() == 1)
            return buffer;
    auto made = PixelBuffer::create(width, height, PixelFormat::bgra32);
    if (made && int(m_buffers.size()) < m_keep)
        m_buffers.push_back(made);
    return made;
}

}
