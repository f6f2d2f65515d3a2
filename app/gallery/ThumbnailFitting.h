#pragma once
// Fitting a picture into a gallery cell: the shared sizing rule of the code-built thumbnail cells.

#include "platform/graphics/Image.h"

namespace ui {
class ImageView;
}

namespace orv {

/// Shows the picture in the image view, sized to the cell less a 1-point margin on its tighter sides (the full width
/// less 2 for a picture wider than the cell, else the full height less 2), keeping its aspect, centred in the cell.
/// A picture without pixels is shown and nothing is resized. Main thread only.
void fitThumbnail(ui::ImageView&, const gfx::Image&, gfx::Size cell);

}
