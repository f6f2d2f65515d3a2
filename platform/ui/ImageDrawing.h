#pragma once
// Drawing images the way views show them: template images in a tint, resizable images stretched between caps.

#include "platform/graphics/Color.h"
#include "platform/graphics/Rect.h"

#include <optional>

namespace gfx {
class GraphicsContext;
class Image;
}

namespace ui {

/// Draws the image into the rectangle. A template image paints its alpha in the tint (black without one); a
/// resizable image keeps its caps at their size and stretches the parts between them.
void drawImage(gfx::GraphicsContext&, const gfx::Image&, const gfx::Rect&, std::optional<gfx::Color> tint = {});

}
