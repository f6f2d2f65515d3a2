#include "app/export/PrintedViews.h"

#include "platform/graphics/BezierPath.h"
#include "platform/ui/View.h"

#include <algorithm>

namespace orv {

namespace {

gfx::BezierPath boundsPath(const gfx::Rect& bounds, double cornerRadius)
{
    return cornerRadius > 0 ? gfx::BezierPath::roundedRect(bounds, cornerRadius) : gfx::BezierPath::rect(bounds);
}

/// The view in its bounds space, the context's space being its bounds' already.
void drawBody(ui::View& view, gfx::GraphicsContext& context)
{
    gfx::Rect bounds = view.bounds();
    if (auto background = view.backgroundColor(); background && background->alpha() > 0) {
        context.setFillColor(*background);
        context.fillPath(boundsPath(bounds, view.cornerRadius()));
    }
    if (view.clipsToBounds()) {
        context.saveState();
        context.clipToPath(boundsPath(bounds, view.cornerRadius()));
    }
    view.drawContentInto(context);
    for (const auto& child : view.subviews()) {
        if (child->isHidden() || child->alpha() <= 0)
            continue;
        context.saveState();
        // Bounds space → centred on the bounds' middle → the view's transform → placed at its centre.
        gfx::Rect childBounds = child->bounds();
        context.translate(child->center().x, child->center().y);
        context.concatenate(child->transform());
        context.translate(-childBounds.midX(), -childBounds.midY());
        context.setAlpha(context.alpha() * child->alpha());
        drawBody(*child, context);
        context.restoreState();
    }
    if (view.clipsToBounds())
        context.restoreState();
    if (view.borderWidth() > 0) {
        gfx::Rect inset = bounds.insetBy(view.borderWidth() / 2, view.borderWidth() / 2);
        auto border = boundsPath(inset, std::max(0.0, view.cornerRadius() - view.borderWidth() / 2));
        border.setLineWidth(view.borderWidth());
        context.setStrokeColor(view.borderColor());
        context.strokePath(border);
    }
}

}

void drawViewIntoPage(ui::View& view, gfx::GraphicsContext& context, const gfx::Rect& box)
{
    gfx::Rect bounds = view.bounds();
    if (view.isHidden() || bounds.isEmpty() || box.isEmpty())
        return;
    view.layoutIfNeeded();
    context.saveState();
    context.clipToPath(gfx::BezierPath::rect(box));
    context.translate(box.minX(), box.minY());
    context.scale(box.width() / bounds.width(), box.height() / bounds.height());
    context.translate(-bounds.minX(), -bounds.minY());
    context.setAlpha(context.alpha() * view.alpha());
    drawBody(view, context);
    context.restoreState();
}

}
