#pragma once
// SceneRenderView: a view that shows a 3D scene as its camera sees it, over a clear background.

#include "platform/scene/Renderer.h"
#include "platform/ui/DisplayLink.h"
#include "platform/ui/View.h"

#include <memory>

namespace orv {

/// Shows nothing until given a scene. The picture is drawn at the window's scale; call setNeedsDisplay() after
/// changing the scene. While the view is in a window, the scene's clock follows the window's frames whenever
/// something in it moves. Main thread only.
class SceneRenderView : public ui::View {
public:
    static std::shared_ptr<SceneRenderView> create(gfx::Rect frame);

    const std::shared_ptr<scene::Scene>& scene() const { return m_scene; }
    void setScene(std::shared_ptr<scene::Scene>);
    /// The scene as the view shows it now, at `scale` pixels per point; null without a scene.
    gfx::Image snapshot(double scale) const;
    /// The meshes under a point of the view, nearest first.
    std::vector<scene::HitResult> hitTest3D(gfx::Point) const;

    void draw(gfx::GraphicsContext&, gfx::Rect dirty) override;
    bool drawsContent() const override { return true; }
    void didMoveToWindow() override;

protected:
    explicit SceneRenderView(gfx::Rect frame);

private:
    std::shared_ptr<scene::Scene> m_scene;
    std::shared_ptr<ui::DisplayLink> m_clock;
};

}
