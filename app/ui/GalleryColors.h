#pragma once
// The declarative screens' accent and highlight colours, fixed at their first use.

#include "platform/graphics/Color.h"

namespace orv {

/// The edition's accent colour (`appColor`) as it was at the first read; never changes afterwards. Main thread only.
const gfx::Color& galleryAppColor();
/// The palette's `hilightBlue` ("58CCCC"). Main thread only.
const gfx::Color& galleryHilightBlue();

}
