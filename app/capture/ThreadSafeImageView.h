#pragma once
// ThreadSafeImageView: a view that shows the latest picture recipe, which may be set from any thread.

#include "app/capture/GpuImageView.h"
#include "platform/ui/VideoLayerView.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace pf {
class DispatchQueue;
}

namespace orv {

/// A video layer: each new recipe is rendered off the main thread at the view's pixel size (the latest one wins
/// while a render runs) and handed to the layer, so the main thread only composites the picture. setImage() from
/// any thread.
class ThreadSafeImageView final : public ui::VideoLayerView, public GpuImageView {
public:
    static std::shared_ptr<ThreadSafeImageView> create(gfx::Rect frame);
    ~ThreadSafeImageView() override;

protected:
    explicit ThreadSafeImageView(gfx::Rect frame);
    void imageDidChange() override;
    void layoutSubviews() override;
    void didMoveToWindow() override;

private:
    void noteTargetSize();
    void renderLatest();

    std::shared_ptr<pf::DispatchQueue> m_renderQueue;
    std::shared_ptr<Feed> m_pictureFeed; // Taken on the main thread at creation, used by the render queue.
    std::atomic<int> m_targetWidth { 0 };
    std::atomic<int> m_targetHeight { 0 };
    std::mutex m_mutex;
    bool m_renderPending { false }; // Guarded by m_mutex.
};

}
