#pragma once
// Overlays laid over a map (lines, areas, circles, tiles) and the renderers that draw them.

#include "platform/graphics/Color.h"
#include "platform/graphics/Point.h"
#include "platform/map/MapGeometry.h"
#include "platform/map/TileSource.h"

#include <memory>
#include <optional>
#include <vector>

namespace gfx {
class GraphicsContext;
class BezierPath;
}

namespace map {

/// How map points fall on the view while it draws: the visible rectangle and the points a map point covers.
struct MapProjection {
    MapRect visible;
    double scale { 1 };

    gfx::Point point(MapPoint) const;
    gfx::Point point(loc::Coordinate) const;
};

/// Something laid over the map, drawn by a renderer. Main thread only, like the map.
class MapOverlay {
public:
    virtual ~MapOverlay() = default;
    virtual MapRect boundingMapRect() const = 0;
};

class MapPolyline : public MapOverlay {
public:
    static std::shared_ptr<MapPolyline> create(std::vector<loc::Coordinate>);
    const std::vector<loc::Coordinate>& coordinates() const { return m_coordinates; }
    MapRect boundingMapRect() const override;

protected:
    explicit MapPolyline(std::vector<loc::Coordinate> coordinates)
        : m_coordinates(std::move(coordinates))
    {
    }
    std::vector<loc::Coordinate> m_coordinates;
};

/// A closed area; the same points as a polyline, joined back to the first.
class MapPolygon : public MapPolyline {
public:
    static std::shared_ptr<MapPolygon> create(std::vector<loc::Coordinate>);

private:
    using MapPolyline::MapPolyline;
};

class MapCircle : public MapOverlay {
public:
    static std::shared_ptr<MapCircle> create(loc::Coordinate center, double radiusMeters);
    loc::Coordinate center() const { return m_center; }
    double radiusMeters() const { return m_radius; }
    MapRect boundingMapRect() const override;

private:
    MapCircle(loc::Coordinate center, double radius)
        : m_center(center)
        , m_radius(radius)
    {
    }
    loc::Coordinate m_center;
    double m_radius;
};

/// Tiles of their own over the whole map, drawn above the base map (a grid, a weather layer).
class MapTileOverlay : public MapOverlay {
public:
    static std::shared_ptr<MapTileOverlay> create(TileSource);
    const TileSource& source() const { return m_source; }
    MapRect boundingMapRect() const override { return { {}, { worldSize, worldSize } }; }

private:
    explicit MapTileOverlay(TileSource source)
        : m_source(std::move(source))
    {
    }
    TileSource m_source;
};

/// Draws one overlay. The map asks its delegate for one per overlay, else makes the default for the overlay's kind.
class OverlayRenderer {
public:
    explicit OverlayRenderer(std::shared_ptr<MapOverlay> overlay)
        : m_overlay(std::move(overlay))
    {
    }
    virtual ~OverlayRenderer() = default;
    const std::shared_ptr<MapOverlay>& overlay() const { return m_overlay; }
    double alpha { 1 };
    /// Draws into the map's drawing, in view points.
    virtual void draw(gfx::GraphicsContext&, const MapProjection&) = 0;

private:
    std::shared_ptr<MapOverlay> m_overlay;
};

/// Lines, areas and circles: filled and stroked in view points, whatever the zoom.
class ShapeRenderer : public OverlayRenderer {
public:
    using OverlayRenderer::OverlayRenderer;
    std::optional<gfx::Color> fillColor;
    std::optional<gfx::Color> strokeColor { gfx::Color::rgba(0, 0.48, 1, 1) };
    double lineWidth { 3 };
    std::vector<double> lineDashPattern;
    void draw(gfx::GraphicsContext&, const MapProjection&) override;
};

/// The default renderer of an overlay kind; a tile overlay gets none (the map draws those itself).
std::shared_ptr<OverlayRenderer> defaultRenderer(const std::shared_ptr<MapOverlay>&);

}
