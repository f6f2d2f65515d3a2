#pragma once
// Context: renders picture recipes into pixel buffers and bitmaps, splitting the work across threads.

#include "platform/core/Result.h"
#include "platform/graphics/PixelBuffer.h"

#include <memory>

namespace gfx {
class Image;
}

namespace img {

class Image;

/// The buffers the live pictures are rendered into.
using FramePool = gfx::PixelBufferPool;

/// A value holding only how many threads a render may use. Renders split into horizontal bands taken in turn by
/// the caller's thread and the shared background queue's; the caller always works too, so a render never waits on
/// a busy pool. Thread-safe.
class Context {
public:
    /// `threads` 0 uses one thread per processor.
    explicit Context(int threads = 0);

    /// A new premultiplied BGRA buffer of the picture's size; refuses a null or oversized picture.
    pf::Result<std::shared_ptr<gfx::PixelBuffer>> render(const Image&) const;
    /// Renders into an existing BGRA buffer, from its top-left corner, cut at its edges.
    pf::Result<void> render(const Image&, gfx::PixelBuffer& into) const;
    pf::Result<gfx::Image> renderToImage(const Image&) const;
    /// Into a buffer of the picture's size from the pool.
    pf::Result<std::shared_ptr<const gfx::PixelBuffer>> render(const Image&, FramePool&) const;

    int threads() const { return m_threads; }

private:
    int m_threads;
};

}
