#pragma once
// PrintedViews: a view tree drawn into a page as paths and text, not as a picture of it.

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Rect.h"

namespace ui {
class View;
}

namespace orv {

/// Draws the view and its subtree into the context with the view's bounds stretched onto `box` and cut to it, as a
/// snapshot of it shows them (`ui::View::renderIntoPage`): for each view back to front its background (rounded as
/// its corners are), its own content as it draws it (a label's text laid out as the label lays it out, a shape as
/// paths), its subviews and its border, each placed by its frame and transform, with its mask, shadow and alpha.
/// Hidden views are left out. Sharp at any print size, with nothing to compress. Main thread (views are read).
void drawViewIntoPage(ui::View&, gfx::GraphicsContext&, const gfx::Rect& box);

}
