#pragma once
// GpuImageView: where processed frames are shown: a picture set from any thread, drawn on the main thread.

#include "platform/core/Mutex.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Size.h"
#include "platform/imaging/Image.h"

#include <memory>
#include <optional>

namespace gfx {
class PixelBuffer;
}

namespace orv {

/// Keeps the latest picture: a frame already rendered at the size the view shows (the camera's path), or a recipe
/// the view renders when it draws. Thread-safe.
class GpuImageView {
public:
    virtual ~GpuImageView();
    /// A recipe, rendered at the view's pixel size when it draws.
    void setImage(img::Image);
    img::Image image() const;
    /// A rendered frame, shown as it is: at pixelSize() it needs no second scale. The frame is not written again
    /// while the view holds it.
    void setRenderedFrame(std::shared_ptr<const gfx::PixelBuffer>);
    /// The picture as the view shows it: the frame set, or the recipe rendered now at pixelSize() laid over the
    /// view's colour; null before the first.
    std::shared_ptr<const gfx::PixelBuffer> renderedFrame() const;
    /// Pictures set so far.
    int imageCount() const;
    /// The size in pixels the view shows pictures at, so frames can be rendered straight at it; empty until the
    /// view knows it.
    gfx::Size pixelSize() const;
    /// The opaque colour the view shows under a frame's clear rim, so frames can be rendered laid over it; none
    /// while the view's colour is not opaque.
    std::optional<gfx::Color> backingColor() const;
    /// Whether a new picture would be shown: false while the first one still waits for the screen, which a newer
    /// one would only replace.
    virtual bool wantsPicture() const { return true; }

protected:
    /// Called after every new picture, on the thread that set it.
    virtual void imageDidChange() { }
    /// The rendered frame set last, if the latest picture is one.
    std::shared_ptr<const gfx::PixelBuffer> frameSet() const;
    void setPixelSize(gfx::Size);
    void setBackingColor(std::optional<gfx::Color>);

private:
    mutable pf::Mutex m_mutex;
    img::Image m_image ORV_GUARDED_BY(m_mutex);
    std::shared_ptr<const gfx::PixelBuffer> m_frame ORV_GUARDED_BY(m_mutex);
    int m_count ORV_GUARDED_BY(m_mutex) { 0 };
    gfx::Size m_pixelSize ORV_GUARDED_BY(m_mutex);
    std::optional<gfx::Color> m_backing ORV_GUARDED_BY(m_mutex);
};

}
