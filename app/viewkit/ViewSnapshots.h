#pragma once
// Snapshots of views as images.

#include "platform/graphics/Image.h"

namespace ui {
class View;
}

namespace orv {

/// The view drawn at one pixel per point, its frame's size; a null image for a view of no width or height.
gfx::Image imageFromView(ui::View&);
/// The view drawn at the screen's scale and then read at one pixel per point, so the image measures the view's
/// size times the screen scale in points.
gfx::Image imageFromRetinaView(ui::View&);

}
