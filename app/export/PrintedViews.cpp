/*
 * Maps a view's bounds onto a box of the page, clips to that box and lets the view render itself
 * there.
 */
#include "app/export/PrintedViews.h"

#include "platform/graphics/BezierPath.h"
#include "platform/ui/View.h"

namespace orv {

void drawViewIntoPage(ui::View& view, gfx::GraphicsContext& context, const gfx::Rect& box)
{
    gfx::Rect bounds = view.bounds();
    // An empty bounds rectangle must leave here, because the scale below divides by its width and
    // height.
    if (view.isHidden() || bounds.isEmpty() || box.isEmpty())
        return;
    view.layoutIfNeeded();
    context.saveState();
    context.clipToPath(gfx::BezierPath::rect(box));
    // A point p lands at box origin + scale * (p - bounds origin): bounds 200 wide in a box 100
    // wide halve every x distance.
    context.translate(box.minX(), box.minY());
    context.scale(box.width() / bounds.width(), box.height() / bounds.height());
    context.translate(-bounds.minX(), -bounds.minY());
    view.renderIntoPage(context);
    context.restoreState();
}

}
