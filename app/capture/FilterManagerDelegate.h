#pragma once
// FilterManagerDelegate: the receiver of every processed viewfinder frame while the picture is streamed.

#include <memory>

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
    /// preview's pixel size. The frame is not written again while the receiver holds it.
    virtual void filterManager(FilterManager&, const std::shared_ptr<const gfx::PixelBuffer>& didOutputFrame) = 0;
    /// Whether frames are taken now (a stream is being watched); while none are, none are rendered for the
    /// receiver, and the preview paints its picture itself when it is drawn. Any thread.
    virtual bool wantsFrames() const { return true; }
};

}
