#pragma once
// MapView: a web map on the screen, with its camera, overlays, annotations and the gestures that move it.

#include "platform/map/MapAnnotation.h"
#include "platform/map/MapGeometry.h"
#include "platform/map/MapOverlay.h"
#include "platform/map/TileSource.h"
#include "platform/ui/View.h"

#include <map>
#include <memory>
#include <vector>

namespace ui {
class Label;
}

namespace map {

class MapView;

enum class MapType {
    standard,
    satellite,
};

/// Told of the map's changes; every call comes on the main thread.
class MapViewDelegate {
public:
    virtual ~MapViewDelegate() = default;
    virtual void regionWillChange(MapView&, bool /*animated*/) { }
    virtual void regionDidChange(MapView&, bool /*animated*/) { }
    virtual void didChangeVisibleRegion(MapView&) { }
    /// The renderer of an overlay; none gives the overlay kind's default.
    virtual std::shared_ptr<OverlayRenderer> rendererFor(MapView&, const std::shared_ptr<MapOverlay>&)
    {
        return nullptr;
    }
    /// The view of an annotation; none gives a marker.
    virtual std::shared_ptr<AnnotationView> viewFor(MapView&, const std::shared_ptr<MapAnnotation>&) { return nullptr; }
    virtual void didSelect(MapView&, const std::shared_ptr<MapAnnotation>&) { }
};

/// The camera is a centre and a scale (view points per map point); the map is never rotated or tilted. Tiles come
/// through the tile cache and repaint the map as they arrive; where a tile is missing its nearest loaded ancestor
/// stands in, else a plain ground. A drag moves the map, a pinch or a double tap zooms it. Main thread only.
class MapView : public ui::View {
public:
    static std::shared_ptr<MapView> create(gfx::Rect frame = {}, std::shared_ptr<TileCache> = nullptr);
    ~MapView() override;

    void setDelegate(std::weak_ptr<MapViewDelegate> delegate) { m_delegate = std::move(delegate); }

    MapType mapType() const { return m_mapType; }
    void setMapType(MapType);
    bool isZoomEnabled() const { return m_zoomEnabled; }
    void setZoomEnabled(bool enabled) { m_zoomEnabled = enabled; }
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled) { m_scrollEnabled = enabled; }
    /// Kept for callers; the map is always flat and north up.
    bool isPitchEnabled() const { return false; }
    void setPitchEnabled(bool) { }
    bool isRotateEnabled() const { return false; }
    void setRotateEnabled(bool) { }

    loc::Coordinate centerCoordinate() const;
    void setCenterCoordinate(loc::Coordinate, bool animated = false);
    /// The region the view shows; setting one fits it into the view (the larger of its two spans decides, a span
    /// of 0 leaves that side free). A view without a size yet shows the region once it has one.
    CoordinateRegion region() const;
    void setRegion(const CoordinateRegion&, bool animated = false);
    MapRect visibleMapRect() const;
    void setVisibleMapRect(const MapRect&, bool animated = false);
    /// View points per map point.
    double zoomScale() const { return m_scale; }
    /// The web-map zoom level of the tiles drawn now.
    int tileZoomLevel() const;

    gfx::Point convert(loc::Coordinate) const;
    loc::Coordinate convert(gfx::Point) const;

    void addOverlay(const std::shared_ptr<MapOverlay>&);
    void removeOverlay(const std::shared_ptr<MapOverlay>&);
    void removeOverlays();
    const std::vector<std::shared_ptr<MapOverlay>>& overlays() const { return m_overlays; }
    /// The renderer drawing an overlay, once the map has one.
    std::shared_ptr<OverlayRenderer> rendererFor(const std::shared_ptr<MapOverlay>&);

    void addAnnotation(const std::shared_ptr<MapAnnotation>&);
    void removeAnnotation(const std::shared_ptr<MapAnnotation>&);
    void removeAnnotations();
    const std::vector<std::shared_ptr<MapAnnotation>>& annotations() const { return m_annotations; }
    std::shared_ptr<AnnotationView> viewFor(const std::shared_ptr<MapAnnotation>&) const;
    /// The annotations whose points lie in the visible rectangle.
    std::vector<std::shared_ptr<MapAnnotation>> visibleAnnotations() const;

    const TileSource& tileSource() const;

protected:
    MapView(gfx::Rect frame, std::shared_ptr<TileCache>);
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;
    void layoutSubviews() override;
    void boundsSizeDidChange(gfx::Size) override;

private:
    void installGestures();
    MapProjection projection() const;
    void moveCamera(MapPoint center, double scale, bool animated);
    void clampCamera();
    double minimumScale() const;
    void drawTiles(gfx::GraphicsContext&, const TileSource&, const MapProjection&);
    void layoutAnnotationViews();
    std::shared_ptr<MapViewDelegate> delegate() const { return m_delegate.lock(); }

    std::shared_ptr<TileCache> m_tiles;
    std::weak_ptr<MapViewDelegate> m_delegate;
    MapType m_mapType { MapType::standard };
    TileSource m_standard;
    TileSource m_satellite;
    MapPoint m_center { worldSize / 2, worldSize / 2 };
    double m_scale { 1.0 / 4096 };
    std::optional<CoordinateRegion> m_pendingRegion;
    bool m_zoomEnabled { true };
    bool m_scrollEnabled { true };
    std::vector<std::shared_ptr<MapOverlay>> m_overlays;
    std::map<const MapOverlay*, std::shared_ptr<OverlayRenderer>> m_renderers;
    std::vector<std::shared_ptr<MapAnnotation>> m_annotations;
    std::map<const MapAnnotation*, std::shared_ptr<AnnotationView>> m_annotationViews;
    std::shared_ptr<ui::Label> m_attribution;
    // The camera when a drag or a pinch began.
    MapPoint m_gestureCenter;
    double m_gestureScale { 1 };
};

}
