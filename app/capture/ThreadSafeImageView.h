#pragma once
// ThreadSafeImageView: the preview: a video layer showing the latest picture, which may be set from any thread.

#include "app/capture/GpuImageView.h"
#include "platform/imaging/Context.h"
#include "platform/ui/VideoLayerView.h"

namespace orv {

/// Shows the picture stretched to its bounds as the window's video layer: a frame rendered at pixelSize() goes to
/// the screen as it is, without a second scale; a recipe is rendered at that size (on the thread that set it, into
/// reused buffers) and shown the same way. Pictures are set from any thread; layout and drawing are main thread only.
/// The picture laid over the view's backing colour when it has one (its clear rim then shows that colour, and the
/// video layer copies the picture rather than blending it), else the picture itself.
img::Image layOverBacking(const img::Image&, std::optional<gfx::Color> backing);
/// The picture as the preview shows it: stretched to `width` by `height` pixels, laid over the backing colour.
img::Image shownAt(const img::Image&, int width, int height, std::optional<gfx::Color> backing);

class ThreadSafeImageView final : public ui::VideoLayerView, public GpuImageView {
public:
    static std::shared_ptr<ThreadSafeImageView> create(gfx::Rect frame);

    bool wantsPicture() const override { return !m_feed->holdsFirstPicture(); }

protected:
    explicit ThreadSafeImageView(gfx::Rect frame)
        : ui::VideoLayerView(frame)
    {
    }
    void imageDidChange() override;
    void didMoveToWindow() override;
    void boundsSizeDidChange(gfx::Size) override;
    /// Also after a change of the window's scale, which lays the window out again.
    void layoutSubviews() override;

private:
    /// The pixel size and the backing colour, as the producer threads read them.
    void updatePixelSize();
    std::shared_ptr<ui::VideoLayerView::Feed> m_feed; // Taken on the main thread at creation; any thread pushes.
    img::FramePool m_pool { 3 };
};

}
