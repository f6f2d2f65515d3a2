/*
 * Builds annotations and their views, and draws the default pin. The factories call new themselves
 * because the constructors are protected, out of reach of std::make_shared. A marker gets its size
 * and centre offset together, and a new tint shows through a redraw.
 */
#include "platform/map/MapAnnotation.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"

namespace map {

std::shared_ptr<MapAnnotation> MapAnnotation::create(
    loc::Coordinate coordinate, std::string title, std::string subtitle)
{
    return std::shared_ptr<MapAnnotation>(new MapAnnotation(coordinate, std::move(title), std::move(subtitle)));
}

std::shared_ptr<AnnotationView> AnnotationView::create(gfx::Rect frame)
{
    return std::shared_ptr<AnnotationView>(new AnnotationView(frame));
}

std::shared_ptr<MarkerAnnotationView> MarkerAnnotationView::create()
{
    return std::shared_ptr<MarkerAnnotationView>(new MarkerAnnotationView());
}

MarkerAnnotationView::MarkerAnnotationView()
    : AnnotationView({ 0, 0, 28, 40 })
{
    // The pin's point is its bottom middle: lift the view by half its height.
    setCenterOffset({ 0, -20 });
}

void MarkerAnnotationView::setMarkerTintColor(gfx::Color color)
{
    m_tint = color;
    setNeedsDisplay();
}

void MarkerAnnotationView::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    auto box = bounds();
    double radius = box.size.width / 2 - 1;
    gfx::Point head { box.size.width / 2, radius + 1 };
    gfx::BezierPath pin;
    // The arc leaves a gap of 1.24 radians facing the tip, closed by the two straight sides. In
    // the 28 by 40 box the head has radius 13 around (14, 14) and the tip is at (14, 39).
    pin.addArc(head, radius, 1.5708 + 0.62, 1.5708 - 0.62, true);
    pin.lineTo({ box.size.width / 2, box.size.height - 1 });
    pin.close();
    context.saveState();
    context.setShadow({ 0, 1 }, 2);
    context.setFillColor(m_tint);
    context.fillPath(pin);
    context.restoreState();
    // The shadow went with the restored state, so the dot is drawn without one.
    context.setFillColor(gfx::Color::white());
    context.fillPath(
        gfx::BezierPath::oval({ head.x - radius * 0.38, head.y - radius * 0.38, radius * 0.76, radius * 0.76 }));
}

}
