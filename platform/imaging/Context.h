#pragma once
// Context: renders picture recipes into pixel buffers and bitmaps, splitting the work across threads.

#include "platform/core/Result.h"

#include <memory>

namespace gfx {
class Image;
class PixelBuffer;
}

namespace img {

class Image;

/// A value holding only how many bands a render may split into. Renders run on the caller's thread and on the
/// shared background queue; the caller always works too, so a render never waits on a busy pool. Thread-safe.
class Context {
public:
    /// `bands` 0 picks one band per processor, at most 8.
    explicit Context(int bands = 0);

    /// A new premultiplied BGRA buffer of the picture's size; refuses a null or oversized picture.
    pf::Result<std::shared_ptr<gfx::PixelBuffer>> render(const Image&) const;
    /// Renders into an existing BGRA buffer, from its top-left corner, cut at its edges.
    pf::Result<void> render(const Image&, gfx::PixelBuffer& into) const;
    pf::Result<gfx::Image> renderToImage(const Image&) const;

private:
    int m_bands;
};

}
