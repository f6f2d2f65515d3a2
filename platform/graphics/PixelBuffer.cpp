// Pixel buffers and their conversions to and from images through the module that scales pixels with libswscale.

#include "platform/graphics/PixelBuffer.h"

#include "platform/core/Assert.h"
#include "platform/core/Mutex.h"
#include "platform/graphics/GraphicsContextInternal.h"
#include "platform/graphics/Image.h"

#include "platform/graphics/PixelScalingInternal.h"

#include "platform/core/LoadedLibrary.h"

#include <algorithm>

namespace gfx {

namespace {

// Scales with the module; false when it is not there (said once) or the scaler refuses.
bool scaled(const OrvScaledPixels& from, const OrvScaledPixels& to, PixelScaling filter)
{
    // The module lies beside this library, in the build as where it is installed.
    static const char inThisLibrary = 0;
    // Looked up once for the whole process; a null result is kept, and every later call then
    // returns false.
    static auto* const scale = reinterpret_cast<decltype(&orv_scale_pixels)>(
        pf::loadedSymbol(pf::moduleBeside(&inThisLibrary, ORV_PIXEL_SCALING_MODULE).c_str(), "orv_scale_pixels",
            "pictures cannot be converted to or from camera and movie frames, nor resized"));
    return scale && scale(from, to, filter);
}

// The buffer's planes for the scaler.
OrvScaledPixels pixelsOf(const PixelBuffer& buffer)
{
    // The range travels as a flag, true for full, so the scaler can read video and full-range luma
    // differently.
    OrvScaledPixels pixels { buffer.width(), buffer.height(), buffer.format(), buffer.yuvRange() == YuvRange::full };
    for (int p = 0; p < buffer.planeCount(); ++p) {
        // Only a target's planes are written.
        pixels.planes[p] = const_cast<std::uint8_t*>(buffer.planeData(p));
        pixels.bytesPerRow[p] = buffer.bytesPerRow(p);
    }
    return pixels;
}

int align(int n)
{
    // Rounds up to a multiple of 64: 64 stays 64, 65 becomes 128. A bgra32 row of 100 pixels, 400
    // bytes, thus takes 448.
    return (n + 63) & ~63;
}

}

// Records only what the frame is. Its planes stay null until make() or wrap() sets them, so those
// two are the ways to a usable buffer.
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
    // Private, and used by the pool, whose callers must fill every plane since the bytes start out
    // undefined.
    return make(width, height, format, range, false);
}

std::shared_ptr<PixelBuffer> PixelBuffer::make(int width, int height, PixelFormat format, YuvRange range, bool zeroed)
{
    // The bound also keeps the int arithmetic on rows small: the widest, 16384 pixels of four
    // bytes, is 65536 bytes.
    if (width < 1 || height < 1 || width > 16384 || height > 16384)
        return nullptr;
    // Built with plain `new` because std::make_shared cannot reach the protected constructor.
    std::shared_ptr<PixelBuffer> buffer(new PixelBuffer(width, height, format, range));
    for (int p = 0; p < buffer->planeCount(); ++p) {
        buffer->m_strides[p] = align(buffer->planeWidth(p) * buffer->bytesPerUnit(p));
        // The stride must be set first, as the size includes each row's padding. The largest
        // plane, 65536 bytes by 16384 rows, is 1 GiB.
        size_t bytes = size_t(buffer->m_strides[p]) * buffer->planeHeight(p);
        // Left unwritten, a new buffer's pages are first touched by the writer that fills it rather than twice.
        buffer->m_storage[p].reset(zeroed ? new std::uint8_t[bytes]() : new std::uint8_t[bytes]);
        buffer->m_planes[p] = buffer->m_storage[p].get();
    }
    return buffer;
}

// `m_storage` stays empty here, so destroying the frame frees no pixels itself and only gives up
// its share of the keeper.
std::shared_ptr<PixelBuffer> PixelBuffer::wrap(int width, int height, PixelFormat format, YuvRange range,
    const std::uint8_t* const* planes, const int* strides, std::shared_ptr<const void> keeper)
{
    if (width < 1 || height < 1 || width > 16384 || height > 16384)
        return nullptr;
    std::shared_ptr<PixelBuffer> buffer(new PixelBuffer(width, height, format, range));
    for (int p = 0; p < buffer->planeCount(); ++p) {
        // A row must fit its stride, which also rules out negative strides for rows stored bottom
        // up. Longer strides are taken as they are, with no need to be multiples of 64.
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
    // The default covers the formats held in one plane, packed YUV among them.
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
    // Halves round up so that an odd last column keeps its chroma: width 5 gives 3. Packed 4:2:2
    // counts pairs of pixels, so its only plane is halved too.
    return plane == 0 && m_format != PixelFormat::yuv422Packed ? m_width : (m_width + 1) / 2;
}

int PixelBuffer::planeHeight(int plane) const
{
    bool halfHeight = m_format == PixelFormat::yuv420BiPlanar || m_format == PixelFormat::yuv420Planar;
    // Only the 4:2:0 formats halve the chroma rows, rounding up; 4:2:2 keeps a chroma row for each
    // luma row.
    return plane == 0 || !halfHeight ? m_height : (m_height + 1) / 2;
}

// Multiplied by planeWidth() this gives a row's bytes without padding: for yuv420BiPlanar at width
// 5, 5 bytes of luma and 3×2 = 6 of chroma.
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
    // The stride includes padding, so code that walks rows must step by it and not by the row's
    // visible bytes.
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
    // No range is given, so a YUV buffer made from an image is in video range.
    auto buffer = create(width, height, format);
    if (!buffer)
        return pf::Error { pf::ErrorCode::invalidArgument, "the pixel buffer size is out of range" };
    cairo_surface_t* s = ImageAccess::surface(image);
    OrvScaledPixels from { image.pixelWidth(), image.pixelHeight(), PixelFormat::bgra32 };
    from.planes[0] = cairo_image_surface_get_data(s);
    from.bytesPerRow[0] = cairo_image_surface_get_stride(s);
    if (!scaled(from, pixelsOf(*buffer), PixelScaling::bicubic))
        return pf::Error { pf::ErrorCode::unsupported, "the scaler cannot convert to this format" };
    // The first byte of argb32 is its alpha. It is set after scaling, so that a translucent image
    // does not leave other values there; bgra32 keeps the alpha it was scaled with.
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
    // Cairo has to be done with the surface before the scaler writes to its memory.
    cairo_surface_flush(surface.get());
    std::uint8_t* data = cairo_image_surface_get_data(surface.get());
    int stride = cairo_image_surface_get_stride(surface.get());
    OrvScaledPixels to { m_width, m_height, PixelFormat::bgra32 };
    to.planes[0] = data;
    to.bytesPerRow[0] = stride;
    // Both sides have the same size, so this changes the format and not the dimensions.
    if (!scaled(pixelsOf(*this), to, PixelScaling::bicubic))
        return pf::Error { pf::ErrorCode::unsupported, "the scaler cannot convert from this format" };
    for (int y = 0; y < m_height; ++y) {
        auto* row = data + y * stride;
        for (int x = 0; x < m_width; ++x) {
            auto* px = row + 4 * x;
            // The fourth byte is alpha. Only bgra32 has one worth keeping; pixels from the other
            // formats are made opaque, which also keeps them valid as premultiplied colours.
            if (m_format != PixelFormat::bgra32)
                px[3] = 0xff;
        }
    }
    // Comes after the last direct write and before the surface is handed to the image, so cairo
    // draws from the new bytes.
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
    // Held until the returned copy exists: that copy raises the count to 2, so a second taker
    // cannot find the same buffer idle.
    pf::MutexLocker lock(m_mutex);
    // A buffer only the pool holds can be held by no one else: nobody is left to copy the pointer from.
    std::erase_if(m_buffers, [&](const auto& b) {
        // Idle buffers of another size or format go at once. Held ones stay listed and take up
        // room until a later take() finds them let go: with `keep` at 4 and two old ones held, two
        // new ones can be kept.
        return b.use_count() == 1 && (b->width() != width || b->height() != height || b->format() != format);
    });
    for (const auto& buffer : m_buffers)
        if (buffer.use_count() == 1)
            return buffer;
    // Reached only when no kept buffer is idle, so a full list here means all are in use.
    if (m_whenAllHeld == WhenAllHeld::refuse && int(m_buffers.size()) >= m_keep)
        return nullptr;
    // Its pixels are left as the memory held them, as a reused buffer's are from before.
    auto made = PixelBuffer::createUnfilled(width, height, format, YuvRange::video);
    // Beyond `keep` the caller is the sole owner and the buffer is freed with its last holder. An
    // impossible size gives null, which is returned and not kept.
    if (made && int(m_buffers.size()) < m_keep)
        m_buffers.push_back(made);
    return made;
}

void PixelBufferPool::letGo()
{
    // Declared outside the inner block so that it outlives the lock. Swapping is quick, so a
    // take() on another thread does not wait while large buffers are freed.
    std::vector<std::shared_ptr<PixelBuffer>> kept;
    {
        pf::MutexLocker lock(m_mutex);
        kept.swap(m_buffers);
    }
    // Freed here, outside the lock.
}

bool scaleBgraPixels(const std::uint8_t* from, int fromWidth, int fromHeight, int fromBytesPerRow, std::uint8_t* to,
    int toWidth, int toHeight, int toBytesPerRow, PixelScaling filter)
{
    // The sizes and strides go on unchecked, so both must describe memory that the pointers really
    // cover.
    OrvScaledPixels source { fromWidth, fromHeight, PixelFormat::bgra32 };
    // Only the target's pixels are written.
    source.planes[0] = const_cast<std::uint8_t*>(from);
    source.bytesPerRow[0] = fromBytesPerRow;
    OrvScaledPixels target { toWidth, toHeight, PixelFormat::bgra32 };
    target.planes[0] = to;
    target.bytesPerRow[0] = toBytesPerRow;
    // False also when the module did not load; callers cannot tell that from a refusal.
    return scaled(source, target, filter);
}

}
