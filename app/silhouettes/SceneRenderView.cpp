/*
 * Each draw renders the scene afresh at the window's scale and paints the picture over the bounds.
 * A display link, held while the view is in a window, advances the scene and asks for the next
 * draw.
 */
#include "app/silhouettes/SceneRenderView.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/Window.h"

namespace orv {

std::shared_ptr<SceneRenderView> SceneRenderView::create(gfx::Rect frame)
{
    return std::shared_ptr<SceneRenderView>(new SceneRenderView(frame));
}

SceneRenderView::SceneRenderView(gfx::Rect frame)
    : ui::View(frame)
{
}

void SceneRenderView::setScene(std::shared_ptr<scene::Scene> scene)
{
    m_scene = std::move(scene);
    setNeedsDisplay();
}

gfx::Image SceneRenderView::snapshot(double scale) const
{
    if (!m_scene)
        return gfx::Image::blank(int(bounds().size.width * scale), int(bounds().size.height * scale), scale);
    return scene::Renderer::render(*m_scene, bounds().size, scale);
}

std::vector<scene::HitResult> SceneRenderView::hitTest3D(gfx::Point point) const
{
    if (!m_scene)
        return {};
    return scene::Renderer::hitTest(*m_scene, bounds().size, point);
}

void SceneRenderView::didMoveToWindow()
{
    if (!window()) {
        if (m_clock)
            m_clock->invalidate();
        m_clock.reset();
        return;
    }
    // Moving straight from one window to another keeps the running clock, so a second one never
    // advances the scene twice per frame.
    if (m_clock)
        return;
    // The view owns the link, so a strong pointer in the callback would keep both alive in a
    // cycle.
    std::weak_ptr<SceneRenderView> weak = std::static_pointer_cast<SceneRenderView>(shared_from_this());
    m_clock = ui::DisplayLink::create([weak](ui::DisplayLink& link) {
        auto self = weak.lock();
        // A still scene is neither advanced nor redrawn, but the link stays, so movement that
        // starts later is picked up on the next frame.
        if (!self || !self->m_scene || !self->m_scene->isMoving())
            return;
        self->m_scene->advance(link.duration());
        self->setNeedsDisplay();
    });
}

void SceneRenderView::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    if (!m_scene)
        return;
    double scale = window() ? window()->scale() : 1;
    auto image = snapshot(scale);
    if (!image.isNull())
        context.drawImage(image, bounds());
}

}
