/*
 * Hands out the gallery colours by reference: accent and highlight from copies made at the first
 * call, the two backgrounds straight from the palette.
 */
#include "app/viewkit/GalleryColors.h"

#include "app/viewkit/Palette.h"

namespace orv {

const gfx::Color& galleryAppColor()
{
    static const gfx::Color color = appColor();
    return color;
}

const gfx::Color& galleryHilightBlue()
{
    static const gfx::Color color = hilightBlue();
    return color;
}

const gfx::Color& topBarColor()
{
    return darkerGrayBack();
}

const gfx::Color& mainViewBack()
{
    return universalGreyBack();
}

}
