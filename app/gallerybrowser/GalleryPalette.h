#pragma once
// The gallery's colours as the declarative screens use them, and the height of the gallery's menu bars.

#include "app/ui/GalleryColors.h"

#include "platform/graphics/Color.h"

namespace orv {

// Each colour is made on its first read from the palette's colour of the same role and never changes afterwards.
// galleryAppColor() and galleryHilightBlue() live beside the control kit (app/ui/GalleryColors.h). Main thread only.

/// The palette's `helpPink` ("f488ac").
const gfx::Color& galleryHelpPink();
/// The palette's `warningRed` ("b01414").
const gfx::Color& galleryWarningRed();
/// The backdrop of the gallery and of its sheets: the palette's `universalGreyBack` ("212121").
const gfx::Color& mainViewBack();
/// The title bars' colour: the palette's `darkerGrayBack`, "212121" at 80 % of its brightness.
const gfx::Color& topBarColor();
/// The thumbnail grid's backdrop; despite its name the same dark grey as topBarColor().
const gfx::Color& galleryOffWhite();

/// The height of the gallery's top and bottom menus and the side of the rotating close button, in points.
inline constexpr double galleryTopMenuHeight = 40;

}
