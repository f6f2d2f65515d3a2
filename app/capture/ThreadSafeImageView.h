#pragma once
// ThreadSafeImageView: a view that shows the latest picture, which may be set from any thread.

#include "app/capture/GpuImageView.h"
#include "platform/imaging/Context.h"
#include "platform/ui/View.h"

namespace orv {

/// Shows the picture stretched to its bounds: a rendered frame as it is, a recipe rendered at the view's pixel size
/// into reused buffers. Drawing is main thread only; a new picture from any thread asks for a redraw on the main
/// queue.
class ThreadSafeImageView final : public ui::View, public GpuImageView {
public:
    static std::shared_ptr<ThreadSafeImageView> create(gfx::Rect frame);

protected:
    explicit ThreadSafeImageView(gfx::Rect frame)
        : ui::View(frame)
    {
    }
    void imageDidChange() override;
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect dirty) override;
    void didMoveToWindow() override;
    void boundsSizeDidChange(gfx::Size) override;

private:
    void updatePixelSize();
    img::FramePool m_pool { 2 };
};

}
