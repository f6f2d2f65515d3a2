/*
 * Holds the overlay shapes and turns them into paths on the view. Shapes keep coordinates and
 * metres; ShapeRenderer converts them on each draw with the MapProjection it is handed, so a
 * camera move needs no change to the shape. Bounding rectangles are in map points, for comparison
 * with the visible rectangle.
 */
#include "platform/map/MapOverlay.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"

#include <cmath>

namespace map {

gfx::Point MapProjection::point(MapPoint mapPoint) const
{
    // The visible corner is subtracted before scaling: with a corner at x 1000 and scale 0.5, map
    // x 1200 falls at view x 100.
    return { (mapPoint.x - visible.minX()) * scale, (mapPoint.y - visible.minY()) * scale };
}

gfx::Point MapProjection::point(loc::Coordinate coordinate) const
{
    return point(mapPointForCoordinate(coordinate));
}

std::shared_ptr<MapPolyline> MapPolyline::create(std::vector<loc::Coordinate> coordinates)
{
    return std::shared_ptr<MapPolyline>(new MapPolyline(std::move(coordinates)));
}

MapRect MapPolyline::boundingMapRect() const
{
    return mapRectHolding(m_coordinates);
}

std::shared_ptr<MapPolygon> MapPolygon::create(std::vector<loc::Coordinate> coordinates)
{
    return std::shared_ptr<MapPolygon>(new MapPolygon(std::move(coordinates)));
}

std::shared_ptr<MapCircle> MapCircle::create(loc::Coordinate center, double radiusMeters)
{
    // A negative radius becomes 0, which keeps the bounding rectangle from having a negative size.
    return std::shared_ptr<MapCircle>(new MapCircle(center, std::max(radiusMeters, 0.0)));
}

MapRect MapCircle::boundingMapRect() const
{
    auto middle = mapPointForCoordinate(m_center);
    // Uses the scale at the centre's latitude for the whole circle, as the renderer does, so the
    // bounds match what is drawn. On the equator 1000 metres reach about 6698 map points.
    double reach = m_radius / metersPerMapPoint(m_center.latitude);
    return { { middle.x - reach, middle.y - reach }, { 2 * reach, 2 * reach } };
}

std::shared_ptr<MapTileOverlay> MapTileOverlay::create(TileSource source)
{
    return std::shared_ptr<MapTileOverlay>(new MapTileOverlay(std::move(source)));
}

// Builds one path for the overlay's kind, then fills and strokes it. An empty line or an unknown
// kind returns before the state is saved, so saves and restores stay paired.
void ShapeRenderer::draw(gfx::GraphicsContext& context, const MapProjection& projection)
{
    gfx::BezierPath path;
    bool closed = false;
    if (auto circle = std::dynamic_pointer_cast<MapCircle>(overlay())) {
        auto middle = projection.point(circle->center());
        double radius = circle->radiusMeters() / metersPerMapPoint(circle->center().latitude) * projection.scale;
        path = gfx::BezierPath::oval({ middle.x - radius, middle.y - radius, 2 * radius, 2 * radius });
        closed = true;
    } else if (auto line = std::dynamic_pointer_cast<MapPolyline>(overlay())) {
        const auto& points = line->coordinates();
        if (points.empty())
            return;
        path.moveTo(projection.point(points.front()));
        for (size_t i = 1; i < points.size(); ++i)
            path.lineTo(projection.point(points[i]));
        // A polygon is also a MapPolyline and comes through this branch; only this second cast
        // tells them apart.
        closed = std::dynamic_pointer_cast<MapPolygon>(overlay()) != nullptr;
        if (closed)
            path.close();
    } else {
        return;
    }
    context.saveState();
    // Multiplies with the alpha already set on the context, so a half-transparent renderer in a
    // half-transparent context draws at 0.25.
    context.setAlpha(context.alpha() * alpha);
    // An open line is not filled, even when fillColor is set.
    if (closed && fillColor) {
        context.setFillColor(*fillColor);
        context.fillPath(path);
    }
    if (strokeColor && lineWidth > 0) {
        path.setLineWidth(lineWidth);
        path.setLineJoin(gfx::LineJoin::round);
        path.setLineCap(gfx::LineCap::round);
        if (!lineDashPattern.empty())
            path.setLineDash(lineDashPattern, 0);
        context.setStrokeColor(*strokeColor);
        context.strokePath(path);
    }
    context.restoreState();
}

std::shared_ptr<OverlayRenderer> defaultRenderer(const std::shared_ptr<MapOverlay>& overlay)
{
    // Null tells the caller that there is nothing for a shape renderer to draw. Polygons and
    // circles get a translucent fill below; lines keep just the stroke.
    if (!overlay || std::dynamic_pointer_cast<MapTileOverlay>(overlay))
        return nullptr;
    auto renderer = std::make_shared<ShapeRenderer>(overlay);
    if (std::dynamic_pointer_cast<MapPolygon>(overlay) || std::dynamic_pointer_cast<MapCircle>(overlay))
        renderer->fillColor = gfx::Color::rgba(0, 0.48, 1, 0.25);
    return renderer;
}

}
