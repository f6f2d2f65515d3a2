#pragma once
// W3WMapUIView: the map with the three-word grid that turns a tap into a coordinate and its three-word address.

#include "platform/location/Coordinate.h"
#include "platform/map/MapGeometry.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <string>

namespace map {
class MapView;
class MapPolygon;
class TileCache;
}

namespace orv {

class ThreeWordsService;
class W3WGridOverlay;
struct W3WBounds;

/// Told of each picked square, on the main thread: the coordinate that was looked up, then its square's words.
class W3WMapProtocol {
public:
    virtual ~W3WMapProtocol() = default;
    virtual void locationUpdated(loc::Coordinate location) = 0;
    virtual void w3wUpdated(const std::string& words) = 0;
};

/// A north-up map filling the view, the grid of three-word squares drawn over it once the squares are large enough
/// to see: through the corners of the square the service last named (before any, three-metre cells of the map). A tap
/// looks up the square under the finger: when the service answers with words the delegate hears the tapped coordinate
/// and the words, and the square is marked in red with the map zoomed to it; a failed look-up changes nothing. Setting
/// `targetLocation` jumps there and looks it up the same way. Main thread only.
class W3WMapUIView : public ui::View {
public:
    static std::shared_ptr<W3WMapUIView> create(gfx::Rect frame, std::optional<loc::Coordinate> startLocation,
        std::shared_ptr<ThreeWordsService>, std::shared_ptr<map::TileCache> tiles = nullptr);
    ~W3WMapUIView() override;

    const std::shared_ptr<map::MapView>& mapView() const { return m_mapView; }
    /// Held strongly.
    const std::shared_ptr<W3WMapProtocol>& delegate() const { return m_delegate; }
    void setDelegate(std::shared_ptr<W3WMapProtocol> delegate) { m_delegate = std::move(delegate); }

    bool satellite() const { return m_satellite; }
    /// Applies the map type, zooms to level 20 around the centre and recolours the grid, on every assignment.
    void setSatellite(bool);
    const std::optional<loc::Coordinate>& targetLocation() const { return m_targetLocation; }
    void setTargetLocation(std::optional<loc::Coordinate>);
    bool jumping() const { return m_jumping; }

    /// Looks the coordinate up and reports and marks its square.
    void updateForNewLocation(loc::Coordinate);
    void updateGridColors();
    gfx::Color gridColor() const;
    /// The marked square's corners (the service's square when it sent them); none before a square is marked.
    std::optional<map::MapRect> markedSquare() const;
    /// Moves the camera without animation; kept for when the view first gets a size.
    void centre(loc::Coordinate);
    void zoom(double level);
    /// The coordinate the last report carried.
    const std::optional<loc::Coordinate>& lastReported() const { return m_lastReported; }

    /// The grid's side in metres.
    static constexpr double squareMeters = 3;

protected:
    W3WMapUIView(gfx::Rect frame, std::shared_ptr<ThreeWordsService>, std::shared_ptr<map::TileCache>);
    void layoutSubviews() override;

private:
    void mark(loc::Coordinate, const std::optional<W3WBounds>& named, bool zoomIn);
    void tapped(gfx::Point inMap);

    std::shared_ptr<ThreeWordsService> m_api;
    std::shared_ptr<map::MapView> m_mapView;
    std::shared_ptr<W3WGridOverlay> m_grid;
    std::shared_ptr<map::MapPolygon> m_marker;
    std::shared_ptr<W3WMapProtocol> m_delegate;
    bool m_jumping { false };
    std::optional<loc::Coordinate> m_targetLocation;
    std::optional<loc::Coordinate> m_lastReported;
    bool m_satellite { false };
    std::optional<loc::Coordinate> m_wantedCenter;
    double m_wantedZoom { 16 };
};

}
