#pragma once
// ThreadSafeImageView: a view that shows the latest picture recipe, which may be set from any thread.

#include "app/capture/GpuImageView.h"
#include "platform/ui/View.h"

namespace orv {

/// The picture is rendered when the view draws, stretched to its bounds. Drawing is main thread only; setImage()
/// from any thread asks for a redraw on the main queue.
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
};

}
