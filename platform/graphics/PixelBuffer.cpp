// Pixel buffers and their conversions to and from images through libswscale.

#include "platform/graphics/PixelBuffer.h"

#include "platform/core/Assert.h"
#include "platform/core/Mutex.h"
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
    case PixelFormat::yuv422Packed:
        return AV_PIX_FMT_YUYV422;
    case PixelFormat::yuv420Planar:
        return AV_PIX_FMT_YUV420P;
    case PixelFormat::yuv422Planar:
        return AV_PIX_FMT_YUV422P;
    }
    return AV_PIX_FMT_NONE;
}

// The scaler told which side is YUV and in which range; BT.601 colours on both sides.
void setRanges(SwsContext* sws, const PixelBuffer& yuv, bool yuvIsSource)
{
    if (!isYuv(yuv.format()))
        return;
    int* inverse = nullptr;
    int* table = nullptr;
    int sourceRange = 0, destinationRange = 0, brightness = 0, contrast = 0, saturation = 0;
    if (sws_getColorspaceDetails(
            sws, &inverse, &sourceRange, &table, &destinationRange, &brightness, &contrast, &saturation)
        < 0)
        return;
    const int full = yuv.yuvRange() == YuvRange::full ? 1 : 0;
    const int* coefficients = sws_getCoefficients(SWS_CS_ITU601);
    sws_setColorspaceDetails(sws, coefficients, yuvIsSource ? full : 1, coefficients, yuvIsSource ? 1 : full,
        brightness, contrast, saturation);
}

int align(int n)
{
    return (n + 63) & ~63;
}

struct SwsDeleter {
    void operator()(SwsContext* c) const { sws_freeContext(c); }
};

}

PixelBuffer::PixelBuffer(int width, int height, PixelFormat format, YuvRange range)
    : m_width(width)
    , m_height(height)
    , m_format(format)
    , m_range(range)
{
}

PixelBuffer::~PixelBuffer() = default;

std::shared_ptr<PixelBuffer> PixelBuffer::create(int width, int height, PixelFormat format, YuvRange range)
{
    return make(width, height, format, range, true);
}

std::shared_ptr<PixelBuffer> PixelBuffer::createUnfilled(int width, int height, PixelFormat format, YuvRange range)
{
    return make(width, height, format, range, false);
}

std::shared_ptr<PixelBuffer> PixelBuffer::make(int width, int height, PixelFormat format, YuvRange range, bool zeroed)
{
    if (width < 1 || height < 1 || width > 16384 || height > 16384)
        return nullptr;
    std::shared_ptr<PixelBuffer> buffer(new PixelBuffer(width, height, format, range));
    for (int p = 0; p < buffer->planeCount(); ++p) {
        buffer->m_strides[p] = align(buffer->planeWidth(p) * buffer->bytesPerUnit(p));
        size_t bytes = size_t(buffer->m_strides[p]) * buffer->planeHeight(p);
        // Left unwritten, a new buffer's pages are first touched by the writer that fills it rather than twice.
        buffer->m_storage[p].reset(zeroed ? new std::uint8_t[bytes]() : new std::uint8_t[bytes]);
        buffer->m_planes[p] = buffer->m_storage[p].get();
    }
    return buffer;
}

std::shared_ptr<PixelBuffer> PixelBuffer::wrap(int width, int height, PixelFormat format, YuvRange range,
    const std::uint8_t* const* planes, const int* strides, std::shared_ptr<const void> keeper)
{
    if (width < 1 || height < 1 || width > 16384 || height > 16384)
        return nullptr;
    std::shared_ptr<PixelBuffer> buffer(new PixelBuffer(width, height, format, range));
    for (int p = 0; p < buffer->planeCount(); ++p) {
        if (!planes[p] || strides[p] < buffer->planeWidth(p) * buffer->bytesPerUnit(p))
            return nullptr;
        // Never written: frames are read-only once made, and this one was made elsewhere.
        buffer->m_planes[p] = const_cast<std::uint8_t*>(planes[p]);
        buffer->m_strides[p] = strides[p];
    }
    buffer->m_keeper = std::move(keeper);
    return buffer;
}

int PixelBuffer::planeCount() const
{
    switch (m_format) {
    case PixelFormat::yuv420BiPlanar:
        return 2;
    case PixelFormat::yuv420Planar:
    case PixelFormat::yuv422Planar:
        return 3;
    default:
        return 1;
    }
}

int PixelBuffer::planeWidth(int plane) const
{
    return plane == 0 && m_format != PixelFormat::yuv422Packed ? m_width : (m_width + 1) / 2;
}

int PixelBuffer::planeHeight(int plane) const
{
    bool halfHeight = m_format == PixelFormat::yuv420BiPlanar || m_format == PixelFormat::yuv420Planar;
    return plane == 0 || !halfHeight ? m_height : (m_height + 1) / 2;
}

int PixelBuffer::bytesPerUnit(int plane) const
{
    switch (m_format) {
    case PixelFormat::bgra32:
    case PixelFormat::argb32:
    case PixelFormat::yuv422Packed:
        return 4;
    case PixelFormat::yuv420BiPlanar:
        return plane == 0 ? 1 : 2;
    default:
        return 1;
    }
}

int PixelBuffer::bytesPerRow(int plane) const
{
    ORV_ASSERT(plane >= 0 && plane < planeCount(), "no such plane");
    return m_strides[plane];
}
std::uint8_t* PixelBuffer::planeData(int plane)
{
    ORV_ASSERT(plane >= 0 && plane < planeCount(), "no such plane");
    return m_planes[plane];
}
const std::uint8_t* PixelBuffer::planeData(int plane) const
{
    ORV_ASSERT(plane >= 0 && plane < planeCount(), "no such plane");
    return m_planes[plane];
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
    setRanges(sws.get(), *buffer, false);
    const std::uint8_t* src[] = { cairo_image_surface_get_data(s), nullptr, nullptr, nullptr };
    int srcStride[] = { cairo_image_surface_get_stride(s), 0, 0, 0 };
    std::uint8_t* dst[4] = { nullptr, nullptr, nullptr, nullptr };
    int dstStride[4] = { 0, 0, 0, 0 };
    for (int p = 0; p < buffer->planeCount(); ++p) {
        dst[p] = buffer->planeData(p);
        dstStride[p] = buffer->bytesPerRow(p);
    }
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
    setRanges(sws.get(), *this, true);
    cairo_surface_flush(surface.get());
    const std::uint8_t* src[] = { m_planes[0], m_planes[1], m_planes[2], nullptr };
    int srcStride[] = { m_strides[0], m_strides[1], m_strides[2], 0 };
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

PixelBufferPool::PixelBufferPool(int keep, WhenAllHeld whenAllHeld)
    : m_keep(std::max(1, keep))
    , m_whenAllHeld(whenAllHeld)
{
}

std::shared_ptr<PixelBuffer> PixelBufferPool::take(int width, int height, PixelFormat format)
{
    pf::MutexLocker lock(m_mutex);
    // A buffer only the pool holds can be held by no one else: nobody is left to copy the pointer from.
    std::erase_if(m_buffers, [&](const auto& b) {
        return b.use_count() == 1 && (b->width() != width || b->height() != height || b->format() != format);
    });
    for (const auto& buffer : m_buffers)
        if (buffer.use_count() == 1)
            return buffer;
    if (m_whenAllHeld == WhenAllHeld::refuse && int(m_buffers.size()) >= m_keep)
        return nullptr;
    // Its pixels are left as the memory held them, as a reused buffer's are from before.
    auto made = PixelBuffer::createUnfilled(width, height, format, YuvRange::video);
    if (made && int(m_buffers.size()) < m_keep)
        m_buffers.push_back(made);
    return made;
}

void PixelBufferPool::letGo()
{
    std::vector<std::shared_ptr<PixelBuffer>> kept;
    {
        pf::MutexLocker lock(m_mutex);
        kept.swap(m_buffers);
    }
    // Freed here, outside the lock.
}

}
