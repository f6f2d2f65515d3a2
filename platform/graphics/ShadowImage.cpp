/*
 * Draws the caster's alpha into a padded 8-bit mask, blurs it there, then paints the colour
 * through it into a new picture. Both surfaces have the same size, so the mask goes on at (0, 0).
 * Each early return gives the default shadow, with padding 0.
 */
#include "platform/graphics/ShadowImage.h"

#include "platform/graphics/GraphicsContextInternal.h"

#include <cmath>

namespace gfx {

ShadowImage ShadowImage::cast(const Image& caster, double blur, const Color& color)
{
    ShadowImage shadow;
    if (caster.isNull())
        return shadow;
    // The same reach and deviation as a shadow drawn through a graphics context.
    double sigma = std::max(0.0, blur) * caster.scale() / 2;
    // Three deviations and two spare pixels: blur 4 at scale 2 gives sigma 4 and a pad of 14.
    int pad = int(std::ceil(3 * sigma)) + 2;
    int w = caster.pixelWidth() + 2 * pad, h = caster.pixelHeight() + 2 * pad;
    CairoSurfacePtr mask(cairo_image_surface_create(CAIRO_FORMAT_A8, w, h));
    if (cairo_surface_status(mask.get()) != CAIRO_STATUS_SUCCESS)
        return shadow;
    {
        cairo_t* cr = cairo_create(mask.get());
        cairo_set_source_surface(cr, ImageAccess::surface(caster), pad, pad);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    // Cairo must finish its drawing before the pixels are touched directly, and be told afterwards
    // that they changed.
    cairo_surface_flush(mask.get());
    auto ink = inkBounds(mask.get());
    if (!ink)
        return shadow;
    if (sigma > 0)
        blurAlphaSurface(mask.get(), sigma, *ink);
    cairo_surface_mark_dirty(mask.get());

    CairoSurfacePtr painted(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    if (cairo_surface_status(painted.get()) != CAIRO_STATUS_SUCCESS)
        return shadow;
    {
        cairo_t* cr = cairo_create(painted.get());
        cairo_set_source_rgba(cr, color.red(), color.green(), color.blue(), color.alpha());
        cairo_mask_surface(cr, mask.get(), 0, 0);
        cairo_destroy(cr);
    }
    shadow.image = ImageAccess::wrap(std::move(painted), caster.scale());
    shadow.padding = pad;
    return shadow;
}

}
