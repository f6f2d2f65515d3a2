#pragma once
// Context: renders picture recipes into pixel buffers and bitmaps, splitting the work across threads.

#include "platform/core/Result.h"
#include "platform/graphics/PixelBuffer.h"

#include <cstdint>
#include <memory>

namespace gfx {
class Image;
}

namespace img {

class Image;

/// The buffers the live pictures are rendered into.
using FramePool = gfx::PixelBufferPool;

/// The planes of a 4:2:0 picture (luma, then Cb and Cr at half width and half height) a picture is rendered into.
struct Yuv420Target {
    std::uint8_t* planes[3] { nullptr, nullptr, nullptr };
    int strides[3] { 0, 0, 0 };
    int width { 0 }, height { 0 };

    /// A 4:2:0 planar buffer's planes; none for a buffer of another format.
    static Yuv420Target of(gfx::PixelBuffer&);
};

/// A part of a picture stretched to fill 4:2:0 planes: its pixels (x, y) to (x + width, y + height).
struct Yuv420Copy {
    Yuv420Target planes;
    int x { 0 }, y { 0 }, width { 0 }, height { 0 };

    /// The planes filled from the middle of a `width` by `height` picture, what overflows their shape cut off at even
    /// pixels on both sides.
    static Yuv420Copy filling(const Yuv420Target&, int width, int height);
};

/// Premultiplied BGRA rows held elsewhere (a window's pixels, say) a part of a picture is rendered into: the
/// picture's pixel (x, y) goes to `data`, and `width` by `height` of them from there.
struct BgraTarget {
    std::uint8_t* data { nullptr };
    int bytesPerRow { 0 };
    int width { 0 }, height { 0 };
    int x { 0 }, y { 0 };
};

/// A value holding only how many threads a render may use. Renders split into horizontal bands taken in turn by
/// the caller's thread and the shared background queue's; the caller always works too, so a render never waits on
/// a busy pool. Thread-safe.
class Context {
public:
    /// A render into 4:2:0 planes draws its picture this many row pairs at a time at most, whatever the threads.
    static constexpr int maxBandPairs = 32;

    /// `threads` 0 uses one thread per processor.
    explicit Context(int threads = 0);

    /// A new premultiplied BGRA buffer of the picture's size; refuses a null or oversized picture.
    pf::Result<std::shared_ptr<gfx::PixelBuffer>> render(const Image&) const;
    /// Renders into an existing BGRA buffer, from its top-left corner, cut at its edges.
    pf::Result<void> render(const Image&, gfx::PixelBuffer& into) const;
    /// A part of the picture into rows held elsewhere, cut at the picture's edges.
    pf::Result<void> render(const Image&, const BgraTarget& into) const;
    pf::Result<gfx::Image> renderToImage(const Image&) const;
    /// Renders into 4:2:0 planes as video-range BT.601 luma and chroma, each 2 by 2 block's chroma from its mean
    /// colour, from the top-left corner and cut at the target's edges; alpha is not read (a clear pixel is black).
    pf::Result<void> render(const Image&, const Yuv420Target& into) const;
    /// A part of the picture stretched into 4:2:0 planes, as render(Image, Yuv420Target) renders.
    pf::Result<void> render(const Image&, const Yuv420Copy& into) const;
    /// Into a buffer of the picture's size from the pool.
    pf::Result<std::shared_ptr<const gfx::PixelBuffer>> render(const Image&, FramePool&) const;
    /// Into a buffer from the pool, making `copy` of what it renders at the same time (a stream's smaller picture of
    /// the frame): each band's part of the copy is made as soon as the band is rendered, from pixels still in the
    /// cache of the thread that wrote them, never from rows not yet written. The copy's bytes are those of
    /// rendering the frame, then its copy.
    pf::Result<std::shared_ptr<const gfx::PixelBuffer>> render(const Image&, FramePool&, const Yuv420Copy& copy) const;

    int threads() const { return m_threads; }

private:
    int m_threads;
};

}
