// Image renderers on Cairo image surfaces.

#include "platform/graphics/ImageRenderer.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/GraphicsContextInternal.h"

#include <cmath>

namespace gfx {

ImageRenderer::ImageRenderer(Size points, double scale, ImageOpacity opacity)
    : m_size { std::fabs(points.width), std::fabs(points.height) }
    , m_scale(scale > 0 ? scale : 1)
    , m_opacity(opacity)
{
}

Image ImageRenderer::image(const std::function<void(GraphicsContext&)>& draw) const
{
    int w = static_cast<int>(std::ceil(m_size.width * m_scale - 1e-9));
    int h = static_cast<int>(std::ceil(m_size.height * m_scale - 1e-9));
    if (w < 1 || h < 1 || w > 32768 || h > 32768)
        return {};
    CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return {};
    {
        auto context = GraphicsContextAccess::create(surface.get(), m_scale);
        if (m_opacity == ImageOpacity::opaque) {
            context->setFillColor(Color::black());
            context->fillRect({ 0, 0, m_size.width, m_size.height });
        }
        CurrentContextScope scope(*context);
        draw(*context);
    }
    return ImageAccess::wrap(std::move(surface), m_scale);
}

}
