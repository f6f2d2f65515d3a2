#pragma once
// FilterManagerDelegate: the receiver of every processed viewfinder frame while the picture is streamed.

#include "platform/graphics/Size.h"

#include <memory>
#include <optional>

namespace gfx {
class PixelBuffer;
}

namespace orv {

class FilterManager;

/// Called on the video callback queue, once per frame, before the preview is updated.
class FilterManagerDelegate {
public:
    virtual ~FilterManagerDelegate();
    /// The chain's output as the preview shows it: scaled, looked and cropped, without the overlay, rendered at the
    /// preview's pixel size, and the copy of it asked for by copySize() made in the same pass (null when none was
    /// asked for). Neither is written again while the receiver holds it.
    virtual void filterManager(FilterManager&, const std::shared_ptr<const gfx::PixelBuffer>& didOutputFrame,
        const std::shared_ptr<const gfx::PixelBuffer>& copy)
        = 0;
    /// The size of a 4:2:0 copy (video range) the receiver wants of each frame of `frame`'s size, filled from the
    /// frame's middle: a stream's own picture, made while the frame's pixels are fresh. None by default. Any thread.
    virtual std::optional<gfx::Size> copySize(gfx::Size) const { return std::nullopt; }
    /// Whether frames are taken now (a stream is being watched); while none are, none are rendered for the
    /// receiver, and the preview paints its picture itself when it is drawn. Any thread.
    virtual bool wantsFrames() const { return true; }
};

}
