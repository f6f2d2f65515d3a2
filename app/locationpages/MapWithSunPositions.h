#pragma once
// MapWithSunPositions: a shot's three-word map with the lens wedge and the hourly sun overlay over it.

#include "platform/ui/View.h"

#include <memory>

namespace map {
class TileCache;
}

namespace orv {

class DirectionView;
class GalleryHandler;
class GallerySettings;
class MapSunPositionView;
class PhotoMetadata;
class ThreeWordsService;
class W3WMapUIView;

/// From bottom to top: the map filling the view, the wedge 20 points inside its edges and the sun overlay 10 points
/// inside; the upper two take no touches, so taps reach the map. Main thread only.
class MapWithSunPositions : public ui::View {
public:
    static std::shared_ptr<MapWithSunPositions> create(gfx::Rect frame, std::shared_ptr<PhotoMetadata> meta,
        std::shared_ptr<ThreeWordsService>, std::shared_ptr<map::TileCache> tiles = nullptr);

    const std::shared_ptr<W3WMapUIView>& map() const { return m_map; }
    const std::shared_ptr<MapSunPositionView>& suns() const { return m_suns; }
    const std::shared_ptr<DirectionView>& fovView() const { return m_fovView; }

protected:
    explicit MapWithSunPositions(gfx::Rect frame);
    void layoutSubviews() override;

private:
    std::shared_ptr<W3WMapUIView> m_map;
    std::shared_ptr<MapSunPositionView> m_suns;
    std::shared_ptr<DirectionView> m_fovView;
};

/// The map view that last showed a shot on its location page, held until another takes its place; the gallery's
/// map picture is rendered from it.
std::shared_ptr<ui::View> currentMapView(const PhotoMetadata&);
void setCurrentMapView(const std::shared_ptr<PhotoMetadata>&, std::shared_ptr<ui::View>);
/// Renders the shot's current map view at the screen's scale and has the gallery store write it as the shot's map
/// image; nothing without a map view or while it has no size. True when an image went to the store. `now`: the
/// file is written before the call returns, for a reader right after.
bool saveMapImage(const std::shared_ptr<PhotoMetadata>&, GalleryHandler&, bool now = false);
/// Saves the map image of the gallery's current shot again, so what the shot plan shows is the map as it stands
/// now (a square picked since the page appeared included), written before the call returns; false when nothing
/// was saved.
bool saveCurrentMapImage(const GallerySettings&);

}
