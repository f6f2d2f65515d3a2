/*
 * Translates between the map view's own terms (a centre with a span, a visible map rectangle,
 * points of the view) and the zoom levels, corner coordinates and metre sizes that callers work
 * with. Nothing is kept between calls: each map function reads the view as it stands, and
 * setZoomLevel() is the one that changes it.
 */
#include "app/locationviews/MapViewHelpers.h"

#include "app/location/MapTiles.h"
#include "platform/map/MapView.h"

namespace orv {

void setZoomLevel(map::MapView& mapView, double level)
{
    // The span grows with the view's width, so a level means the same scale in narrow and wide
    // views: at level 2 a view 256 points wide spans 90 degrees and one of 512 points spans 180.
    // The view needs its width before this is called.
    double span = longitudeSpanForZoom(level, mapView.frame().size.width);
    mapView.setRegion({ mapView.centerCoordinate(), { 0, span } }, false);
}

double zoomLevel(const map::MapView& mapView)
{
    return zoomForLongitudeSpan(mapView.region().span.longitudeDelta, mapView.frame().size.width);
}

loc::Coordinate northWestCoordinate(const map::MapView& mapView)
{
    auto rect = mapView.visibleMapRect();
    // Map points grow eastwards in x and southwards in y, so the smallest y is the northern edge.
    return map::coordinateForMapPoint({ rect.minX(), rect.minY() });
}

loc::Coordinate northEastCoordinate(const map::MapView& mapView)
{
    auto rect = mapView.visibleMapRect();
    return map::coordinateForMapPoint({ rect.maxX(), rect.minY() });
}

loc::Coordinate southEastCoordinate(const map::MapView& mapView)
{
    auto rect = mapView.visibleMapRect();
    return map::coordinateForMapPoint({ rect.maxX(), rect.maxY() });
}

loc::Coordinate southWestCoordinate(const map::MapView& mapView)
{
    auto rect = mapView.visibleMapRect();
    return map::coordinateForMapPoint({ rect.minX(), rect.maxY() });
}

gfx::Size widthHeightInMeters(const map::MapView& mapView)
{
    auto northWest = northWestCoordinate(mapView);
    return { getDistance(northEastCoordinate(mapView), northWest),
        getDistance(southWestCoordinate(mapView), northWest) };
}

MapBounds newBounds(const map::MapView& mapView)
{
    auto box = mapView.bounds();
    // The corners start as points of the view, not as corners of the visible map rectangle. The
    // top-right place becomes firstBound.
    return { mapView.convert(gfx::Point { box.origin.x + box.size.width, box.origin.y }),
        mapView.convert(gfx::Point { box.origin.x, box.origin.y + box.size.height }) };
}

std::vector<std::shared_ptr<map::MapAnnotation>> visibleAnnotations(const map::MapView& mapView)
{
    return mapView.visibleAnnotations();
}

double getDistance(loc::Coordinate from, loc::Coordinate to)
{
    return loc::distanceMeters(from, to);
}

double distance(loc::Coordinate from, loc::Coordinate to)
{
    return loc::distanceMeters(from, to);
}

bool isSameCoordinate(loc::Coordinate a, loc::Coordinate b)
{
    // No tolerance and no wrapping: longitudes 180 and -180 count as different, and a coordinate
    // holding NaN does not even equal itself.
    return a.latitude == b.latitude && a.longitude == b.longitude;
}

}
