#pragma once
// Context: renders picture recipes into pixel buffers and bitmaps, splitting the work across threads.

#include "platform/core/Result.h"

#include <memory>
#include <mutex>
#include <vector>

namespace gfx {
class Image;
class PixelBuffer;
}

namespace img {

class Image;

/// Frame buffers reused once every holder has let go, so each new picture is rendered into a buffer nobody holds
/// any more rather than a new zeroed one. Thread-safe.
class FramePool {
public:
    /// Keeps up to `keep` buffers; more in use at once are made and dropped.
    explicit FramePool(int keep = 4);
    /// A BGRA buffer of the size held by no one else, its pixels left from before; null for an impossible size.
    std::shared_ptr<gfx::PixelBuffer> take(int width, int height);

private:
    int m_keep;
    std::mutex m_mutex;
    std::vector<std::shared_ptr<gfx::PixelBuffer>> m_buffers; // Guarded by m_mutex.
};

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
