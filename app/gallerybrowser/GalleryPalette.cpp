/*
 * Hands out the gallery's colours by reference to function-local statics, so each palette function
 * is asked once, on first use, and the references stay valid while the program runs.
 */
#include "app/gallerybrowser/GalleryPalette.h"

#include "app/ui/Palette.h"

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

const gfx::Color& mainViewBack()
{
    static const gfx::Color color = universalGreyBack();
    return color;
}

const gfx::Color& topBarColor()
{
    static const gfx::Color color = darkerGrayBack();
    return color;
}

const gfx::Color& galleryOffWhite()
{
    return topBarColor();
}

}
