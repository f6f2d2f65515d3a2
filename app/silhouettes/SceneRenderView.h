#pragma once
// SceneRenderView: a view that shows a 3D scene as its camera sees it, over a clear background.

#include "platform/scene/Renderer.h"
#include "platform/ui/View.h"

#include <memory>

namespace orv {

/// Shows nothing until given a scene. The picture is drawn at the window's scale; call setNeedsDisplay() after
/// changing the scene. Main thread only.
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

protected:
    explicit SceneRenderView(gfx::Rect frame);

private:
    std::shared_ptr<scene::Scene> m_scene;
};

}
