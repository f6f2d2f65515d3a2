#pragma once
// The declarative screens' accent and highlight colours, fixed at their first use, and the pop-up screens' bar.

#include "platform/graphics/Color.h"

namespace orv {

/// The edition's accent colour (`appColor`) as it was at the first read; never changes afterwards. Main thread only.
const gfx::Color& galleryAppColor();
/// The palette's `hilightBlue` ("58CCCC"). Main thread only.
const gfx::Color& galleryHilightBlue();

/// The height of the pop-up screens' menu bar and of its band, in points.
inline constexpr double galleryTopMenuHeight = 40;
/// The menu-bar band: the darker grey background. Main thread only.
const gfx::Color& topBarColor();
/// The background below the bar and of cards and panels. Main thread only.
const gfx::Color& mainViewBack();

}
