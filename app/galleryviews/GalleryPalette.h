#pragma once
// The gallery's colours as the declarative screens use them, and the height of the gallery's menu bars.

#include "app/viewkit/GalleryColors.h"

#include "platform/graphics/Color.h"

namespace orv {

// Each colour is made on its first read from the palette's colour of the same role and never changes afterwards.
// galleryAppColor(), galleryHilightBlue(), mainViewBack(), topBarColor() and galleryTopMenuHeight live beside the
// control kit (app/viewkit/GalleryColors.h). Main thread only.

/// The palette's `helpPink` ("f488ac").
const gfx::Color& galleryHelpPink();
/// The palette's `warningRed` ("b01414").
const gfx::Color& galleryWarningRed();
/// The thumbnail grid's backdrop; despite its name the same dark grey as topBarColor().
const gfx::Color& galleryOffWhite();

}
