#pragma once
// Cairo-side access to graphics contexts and images, for the sources of this library only.

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include <optional>

#include <cairo.h>

#include <functional>
#include <memory>

namespace gfx {

struct CairoSurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using CairoSurfacePtr = std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter>;

struct GraphicsContextAccess {
    /// A context over a Cairo target, holding a reference to it. `baseScale` is applied to the CTM first.
    static std::unique_ptr<GraphicsContext> create(cairo_surface_t* target, double baseScale);
    static cairo_t* cairo(GraphicsContext&);
    /// Paints with the context's alpha, blend mode and shadow: `paint` draws onto the given Cairo context with its
    /// source already set; it is called once for the shadow's mask (when there is one) and once for real.
    static void paintWithState(GraphicsContext&, const std::function<void(cairo_t*)>& paint);
    static void appendPath(cairo_t*, const BezierPath&);
    static bool pathContains(const BezierPath&, Point);
};

struct ImageAccess {
    /// The image's ARGB32 surface; never null for a non-null image.
    static cairo_surface_t* surface(const Image&);
    /// The surface a PDF page draws over what is there, which embeds the image's JPEG encoding as it is: for a
    /// picture read for print, one opaque pixel carrying the encoding, drawn over the whole picture, so its pixels
    /// are never decoded. Drawing places the surface by its own pixel size.
    static cairo_surface_t* embeddedSurface(const Image&);
    static Image wrap(CairoSurfacePtr, double scale, ImageOrientation = ImageOrientation::up);
    /// Whether another image holds the same pixels (copies, other scales or orientations of one bitmap).
    static bool isShared(const Image&);
};

/// Blurs an A8 surface in place with a separable Gaussian of the given standard deviation in pixels.
/// A rectangle of pixels of a surface.
struct PixelRegion {
    int x, y, width, height;
};
/// The smallest region holding every pixel that is not clear, of an A8 surface; none when all are clear.
std::optional<PixelRegion> inkBounds(cairo_surface_t*);
void blurAlphaSurface(cairo_surface_t*, double sigma);
/// The same, knowing that everything outside `ink` is clear: only the ink widened by the blur's reach is worked.
void blurAlphaSurface(cairo_surface_t*, double sigma, PixelRegion ink);

}
