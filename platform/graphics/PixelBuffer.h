#pragma once
// A video frame buffer: one plane of 32-bit or 8-bit pixels, or the two planes of bi-planar 4:2:0.

#include "platform/core/Result.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace gfx {

class Image;

enum class PixelFormat {
    bgra32, // Bytes B, G, R, A, premultiplied as our images are.
    argb32, // Bytes A, R, G, B; the alpha byte is ignored, the picture is opaque.
    oneComponent8, // One grey byte a pixel.
    yuv420BiPlanar, // Video-range luma plane, then a plane of interleaved Cb Cr at half size.
};

/// The frame type of the capture and streaming code. Made by create(); written only before it is published, then
/// passed as shared_ptr<const PixelBuffer> across threads.
class PixelBuffer {
public:
    /// A zeroed buffer; null for a size below 1 or above 16384 on a side.
    static std::shared_ptr<PixelBuffer> create(int width, int height, PixelFormat);
    /// The image stretched to fill a new buffer of the given size and format.
    static pf::Result<std::shared_ptr<PixelBuffer>> fromImage(const Image&, int width, int height, PixelFormat);
    ~PixelBuffer();
    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    PixelFormat format() const { return m_format; }
    int planeCount() const { return m_format == PixelFormat::yuv420BiPlanar ? 2 : 1; }
    int planeWidth(int plane) const;
    int planeHeight(int plane) const;
    int bytesPerRow(int plane) const;
    std::uint8_t* planeData(int plane);
    const std::uint8_t* planeData(int plane) const;

    /// An opaque (or, for bgra32, alpha-keeping) image of the same pixel size at scale 1.
    pf::Result<Image> toImage() const;

protected:
    PixelBuffer(int width, int height, PixelFormat);

private:
    int m_width;
    int m_height;
    PixelFormat m_format;
    std::vector<std::uint8_t> m_planes[2];
    int m_strides[2] { 0, 0 };
};

/// BGRA frame buffers reused once every holder has let go, so each new frame is drawn into a buffer nobody holds any
/// more rather than a new zeroed one. Thread-safe.
class PixelBufferPool {
public:
    /// Keeps up to `keep` buffers; more in use at once are made and dropped.
    explicit PixelBufferPool(int keep = 4);
    /// A BGRA buffer of the size held by no one else, its pixels left from before; null for an impossible size.
    std::shared_ptr<PixelBuffer> take(int width, int height);

private:
    int m_keep;
    std::mutex m_mutex;
    std::vector<std::shared_ptr<PixelBuffer>> m_buffers; // Guarded by m_mutex.
};

}
