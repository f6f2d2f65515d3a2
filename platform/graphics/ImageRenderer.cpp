// Image renderers on Cairo image surfaces.

#include "platform/graphics/ImageRenderer.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/GraphicsContextInternal.h"

#include <cmath>
#include <cstring>

namespace gfx {

namespace {

// Draws on a bitmap whose pixels are all clear, as a new one is.
void drawOnClear(cairo_surface_t* surface, Size size, double scale, ImageOpacity opacity,
    const std::function<void(GraphicsContext&)>& draw)
{
    // The fill comes before draw is called, so the caller's picture lies over the black. The
    // rectangle is in points, as is m_size; only the context knows the scale.
    auto context = GraphicsContextAccess::create(surface, scale);
    if (opacity == ImageOpacity::opaque) {
        context->setFillColor(Color::black());
        context->fillRect({ 0, 0, size.width, size.height });
    }
    // Declared after the context and so destroyed before it: the context stops being current while
    // it still exists, even if draw throws.
    CurrentContextScope scope(*context);
    draw(*context);
}

}

// A size of -20 by 10 becomes 20 by 10. A scale of zero, below zero or NaN fails the test and
// becomes 1.
ImageRenderer::ImageRenderer(Size points, double scale, ImageOpacity opacity)
    : m_size { std::fabs(points.width), std::fabs(points.height) }
    , m_scale(scale > 0 ? scale : 1)
    , m_opacity(opacity)
{
}

Image ImageRenderer::image(const std::function<void(GraphicsContext&)>& draw) const
{
    // Part pixels round up, but the small subtraction absorbs floating-point noise: 100 points at
    // scale 1.1 multiply to just over 110 and give 110 pixels, not 111. redraw() and
    // redrawAfresh() must compute this alike, or they would never match an earlier image.
    int w = static_cast<int>(std::ceil(m_size.width * m_scale - 1e-9));
    int h = static_cast<int>(std::ceil(m_size.height * m_scale - 1e-9));
    if (w < 1 || h < 1 || w > 32768 || h > 32768)
        return {};
    CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return {};
    drawOnClear(surface.get(), m_size, m_scale, m_opacity, draw);
    return ImageAccess::wrap(std::move(surface), m_scale);
}

void ImageRenderer::redrawAfresh(Image& previous, const std::function<void(GraphicsContext&)>& draw) const
{
    int w = static_cast<int>(std::ceil(m_size.width * m_scale - 1e-9));
    int h = static_cast<int>(std::ceil(m_size.height * m_scale - 1e-9));
    // The null test comes first, before anything is asked of the image. Sharing needs no copy
    // here, as none of the old pixels are kept.
    if (previous.isNull() || previous.pixelWidth() != w || previous.pixelHeight() != h || previous.scale() != m_scale
        || previous.orientation() != ImageOrientation::up || ImageAccess::isShared(previous)) {
        previous = image(draw);
        return;
    }
    // Cleared whole by Cairo, which then knows it is as clear as a new bitmap and draws on it the same way, pixel
    // for pixel (a first drawing on a clear bitmap takes its own path, which rounds a little differently).
    cairo_surface_t* target = ImageAccess::surface(previous);
    // A context of its own, with no scale or clip, so that the paint reaches every pixel.
    cairo_t* cr = cairo_create(target);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_destroy(cr);
    drawOnClear(target, m_size, m_scale, m_opacity, draw);
    cairo_surface_flush(target);
}

void ImageRenderer::redraw(Image& previous, const std::function<void(GraphicsContext&)>& draw) const
{
    int w = static_cast<int>(std::ceil(m_size.width * m_scale - 1e-9));
    int h = static_cast<int>(std::ceil(m_size.height * m_scale - 1e-9));
    if (previous.isNull() || previous.pixelWidth() != w || previous.pixelHeight() != h || previous.scale() != m_scale
        || previous.orientation() != ImageOrientation::up) {
        previous = image(draw);
        return;
    }
    if (ImageAccess::isShared(previous)) {
        cairo_surface_t* source = ImageAccess::surface(previous);
        CairoSurfacePtr copy(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
        if (cairo_surface_status(copy.get()) != CAIRO_STATUS_SUCCESS) {
            // Without memory for the copy the caller's image becomes null and draw is not run; the
            // images that shared the old pixels keep them.
            previous = {};
            return;
        }
        // Cairo needs a flush before its pixels are touched directly, and mark_dirty after they
        // are written.
        cairo_surface_flush(source);
        cairo_surface_flush(copy.get());
        int stride = cairo_image_surface_get_stride(copy.get());
        int sourceStride = cairo_image_surface_get_stride(source);
        const unsigned char* from = cairo_image_surface_get_data(source);
        unsigned char* to = cairo_image_surface_get_data(copy.get());
        // Row by row, as the two strides may differ; a row of 3 pixels copies 12 bytes and leaves
        // any padding.
        for (int y = 0; y < h; ++y)
            std::memcpy(to + size_t(y) * size_t(stride), from + size_t(y) * size_t(sourceStride), size_t(w) * 4);
        cairo_surface_mark_dirty(copy.get());
        previous = ImageAccess::wrap(std::move(copy), m_scale);
    }
    // Fetched only now, since previous may have just been given the copy. drawOnClear() is not
    // used: its black fill would cover the picture being drawn over.
    cairo_surface_t* target = ImageAccess::surface(previous);
    {
        auto context = GraphicsContextAccess::create(target, m_scale);
        CurrentContextScope scope(*context);
        draw(*context);
    }
    cairo_surface_flush(target);
}

}
