/*
 * Hands out gallery colours by reference: two are copied once into static storage, the third
 * forwards to topBarColor().
 */
#include "app/galleryviews/GalleryPalette.h"

#include "app/viewkit/Palette.h"

namespace orv {

const gfx::Color& galleryHelpPink()
{
    static const gfx::Color color = helpPink();
    return color;
}

const gfx::Color& galleryWarningRed()
{
    static const gfx::Color color = warningRed();
    return color;
}

const gfx::Color& galleryOffWhite()
{
    return topBarColor();
}

}
