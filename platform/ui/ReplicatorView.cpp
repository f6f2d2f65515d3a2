/*
 * Draws all subviews once per instance, moving the drawing context between passes instead of
 * copying any view.
 */
#include "platform/ui/ReplicatorView.h"

#include "platform/graphics/GraphicsContext.h"

#include <algorithm>

namespace ui {

std::shared_ptr<ReplicatorView> ReplicatorView::create(gfx::Rect frame)
{
    return std::shared_ptr<ReplicatorView>(new ReplicatorView(frame));
}

ReplicatorView::ReplicatorView(gfx::Rect frame)
    : View(frame)
{
}

void ReplicatorView::setInstanceCount(int count)
{
    m_count = std::max(0, count);
    setNeedsDisplay();
}

void ReplicatorView::setInstanceTransform(gfx::AffineTransform transform)
{
    m_step = transform;
    setNeedsDisplay();
}

void ReplicatorView::renderSubviews(gfx::GraphicsContext& context, double scale, RenderTarget target)
{
    gfx::AffineTransform placement;
    for (int i = 0; i < m_count; ++i) {
        // Saved and restored around each copy, because placement already holds all the steps so
        // far and must not add to the previous copy's transform.
        context.saveState();
        context.concatenate(placement);
        View::renderSubviews(context, scale, target);
        context.restoreState();
        // With a step of 10 points to the right, copies 0, 1 and 2 land at 0, 10 and 20.
        placement = m_step.concatenated(placement);
    }
}

}
