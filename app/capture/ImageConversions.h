#pragma once
// Conversions between bitmaps and picture recipes, and resizing of recipes, for stills, thumbnails and look previews.

#include "platform/graphics/Image.h"
#include "platform/imaging/Image.h"

#include <optional>

namespace orv {

/// The bitmap as an opaque picture.
img::Image gpuImage(const gfx::Image&);
/// The picture rendered into a bitmap; none (and a console line) when it cannot be rendered. Any thread.
std::optional<gfx::Image> uiImage(const img::Image&);
/// Exactly the target size, stretched.
img::Image resize(const img::Image&, gfx::Size targetSize);
/// The largest size of the picture's proportions inside the target.
img::Image resizeImageWithAspectFit(const img::Image&, gfx::Size targetSize);

}
