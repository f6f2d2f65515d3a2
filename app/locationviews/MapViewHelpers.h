#pragma once
// The map view's zoom level, visible corners and sizes in metres, and coordinate distances and equality.

#include "platform/graphics/Size.h"
#include "platform/location/Coordinate.h"

#include <memory>
#include <vector>

namespace map {
class MapView;
class MapAnnotation;
}

namespace orv {

/// Two places, fixed when made.
struct MapBounds {
    loc::Coordinate firstBound;
    loc::Coordinate secondBound;
};

// The map operations run on the main thread, as the map view does.

/// Keeps the centre and shows a longitude span of 360 / 2^level × (width / 256) degrees, not animated.
void setZoomLevel(map::MapView&, double level);
/// The level back from the shown longitude span (the inverse of the setter).
double zoomLevel(const map::MapView&);
loc::Coordinate northWestCoordinate(const map::MapView&);
loc::Coordinate northEastCoordinate(const map::MapView&);
loc::Coordinate southEastCoordinate(const map::MapView&);
loc::Coordinate southWestCoordinate(const map::MapView&);
/// The top edge's and the left edge's length in metres.
gfx::Size widthHeightInMeters(const map::MapView&);
/// The places under the view's top-right and bottom-left corners.
MapBounds newBounds(const map::MapView&);
std::vector<std::shared_ptr<map::MapAnnotation>> visibleAnnotations(const map::MapView&);

/// Metres between two coordinates, either way round.
double getDistance(loc::Coordinate from, loc::Coordinate to);
double distance(loc::Coordinate from, loc::Coordinate to);
/// Both latitudes and both longitudes exactly equal.
bool isSameCoordinate(loc::Coordinate, loc::Coordinate);

}
