#pragma once
// A video frame buffer: one plane of 32-bit or 8-bit pixels, or the planes of a YUV frame as cameras deliver it.

#include "platform/core/Mutex.h"
#include "platform/core/Result.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace gfx {

class Image;

enum class PixelFormat {
    bgra32, // Bytes B, G, R, A, premultiplied as our images are.
    argb32, // Bytes A, R, G, B; the alpha byte is ignored, the picture is opaque.
    oneComponent8, // One grey byte a pixel.
    yuv420BiPlanar, // A luma plane, then a plane of interleaved Cb Cr at half width and half height (NV12).
    yuv422Packed, // One plane of Y0 Cb Y1 Cr bytes for each two pixels (YUYV).
    yuv420Planar, // Planes of luma, Cb and Cr, the chroma at half width and half height (I420).
    yuv422Planar, // Planes of luma, Cb and Cr, the chroma at half width (as JPEG pictures decode).
};

/// Whether frames of the format carry luma and chroma rather than colours.
inline bool isYuv(PixelFormat format)
{
    return format == PixelFormat::yuv420BiPlanar || format == PixelFormat::yuv422Packed
        || format == PixelFormat::yuv420Planar || format == PixelFormat::yuv422Planar;
}

/// How a YUV frame's bytes span their values: luma 16…235 and chroma 16…240 (video), or all of 0…255 (full, as in
/// JPEG pictures). The colours are those of ITU-R BT.601 either way.
enum class YuvRange {
    video,
    full,
};

/// The frame type of the capture and streaming code. Made by create(); written only before it is published, then
/// passed as shared_ptr<const PixelBuffer> across threads.
class PixelBuffer {
public:
    /// A zeroed buffer; null for a size below 1 or above 16384 on a side.
    static std::shared_ptr<PixelBuffer> create(int width, int height, PixelFormat, YuvRange = YuvRange::video);
    /// A frame over pixels held elsewhere (a decoder's), kept alive by `keeper` as long as the frame lives and never
    /// written through it: `planes` and `strides` give each of the format's planes. Null for an impossible size.
    static std::shared_ptr<PixelBuffer> wrap(int width, int height, PixelFormat, YuvRange,
        const std::uint8_t* const* planes, const int* strides, std::shared_ptr<const void> keeper);
    /// The image stretched to fill a new buffer of the given size and format.
    static pf::Result<std::shared_ptr<PixelBuffer>> fromImage(const Image&, int width, int height, PixelFormat);
    ~PixelBuffer();
    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    PixelFormat format() const { return m_format; }
    YuvRange yuvRange() const { return m_range; }
    int planeCount() const;
    /// Units of a plane's row: pixels, chroma samples, or for YUYV pairs of pixels.
    int planeWidth(int plane) const;
    int planeHeight(int plane) const;
    int bytesPerRow(int plane) const;
    std::uint8_t* planeData(int plane);
    const std::uint8_t* planeData(int plane) const;

    /// Bytes of plane `plane` a pixel (or, for YUYV, a pair of pixels) takes.
    int bytesPerUnit(int plane) const;

    /// An opaque (or, for bgra32, alpha-keeping) image of the same pixel size at scale 1.
    pf::Result<Image> toImage() const;

protected:
    PixelBuffer(int width, int height, PixelFormat, YuvRange);

private:
    friend class PixelBufferPool;
    /// A buffer whose pixels are whatever the memory held, for a writer that fills every plane whole.
    static std::shared_ptr<PixelBuffer> createUnfilled(int width, int height, PixelFormat, YuvRange);
    static std::shared_ptr<PixelBuffer> make(int width, int height, PixelFormat, YuvRange, bool zeroed);

private:
    int m_width;
    int m_height;
    PixelFormat m_format;
    YuvRange m_range;
    std::unique_ptr<std::uint8_t[]> m_storage[3];
    std::uint8_t* m_planes[3] { nullptr, nullptr, nullptr };
    int m_strides[3] { 0, 0, 0 };
    std::shared_ptr<const void> m_keeper; // What owns the pixels of a wrapped frame.
};

/// Frame buffers reused once every holder has let go, so each new frame is drawn into a buffer nobody holds any more
/// rather than a new zeroed one. Thread-safe.
class PixelBufferPool {
public:
    /// Keeps up to `keep` buffers; more in use at once are made and dropped.
    explicit PixelBufferPool(int keep = 4);
    /// What a pool does once all the buffers it keeps are held.
    enum class WhenAllHeld {
        makeMore, // Makes another, dropped when let go.
        refuse, // Gives none: the buffers in use are bounded by `keep`.
    };
    PixelBufferPool(int keep, WhenAllHeld);
    /// A buffer of the size and format (video range for YUV) held by no one else, its pixels left from before; null
    /// for an impossible size, and for a refusing pool whose buffers are all held.
    std::shared_ptr<PixelBuffer> take(int width, int height, PixelFormat = PixelFormat::bgra32);
    /// Keeps none of its buffers any more (those held stay with their holders), for a pool that will be idle a
    /// while; the next take() makes buffers again.
    void letGo();

private:
    int m_keep;
    WhenAllHeld m_whenAllHeld { WhenAllHeld::makeMore };
    pf::Mutex m_mutex;
    std::vector<std::shared_ptr<PixelBuffer>> m_buffers ORV_GUARDED_BY(m_mutex);
};

/// The filter pixels are scaled with.
enum class PixelScaling { bicubic, lanczos };

/// Scales premultiplied B, G, R, A pixels of one size into another with the filter (libswscale, loaded on the first
/// call); false when the scaler refuses the sizes.
bool scaleBgraPixels(const std::uint8_t* from, int fromWidth, int fromHeight, int fromBytesPerRow, std::uint8_t* to,
    int toWidth, int toHeight, int toBytesPerRow, PixelScaling);

}
