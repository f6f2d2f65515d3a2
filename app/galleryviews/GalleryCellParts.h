#pragma once
// The pieces the code-built gallery cells share: fitting a picture, the archived cross and the movie length's red.

#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"

namespace ui {
class ImageView;
class View;
}

namespace orv {

class PlainIcon;

/// The platform's system red, in which the cells write a movie's length.
inline constexpr gfx::Color systemRed = gfx::Color::rgba(1, 59 / 255.0, 48 / 255.0);

/// Shows the picture in the image view, sized to the cell less a 1-point margin on its tighter sides (the full width
/// less 2 for a picture wider than the cell, else the full height less 2), keeping its aspect, centred in the cell.
/// A picture without pixels is shown and nothing is resized. Main thread only.
void fitThumbnail(ui::ImageView&, const gfx::Image&, gfx::Size cell);

/// Shows the cross while archived, else hides it; it becomes a square of the cell's current height in the cell's
/// middle. Main thread only.
void showArchivedCross(PlainIcon& cross, const ui::View& cell, bool archived);

}
