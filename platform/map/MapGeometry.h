#pragma once
// The map plane: spherical Web Mercator points, sizes and rectangles, coordinate regions and their conversions.

#include "platform/location/Coordinate.h"

#include <algorithm>
#include <vector>

namespace map {

/// The map plane is a square of this many map points; x grows eastwards from longitude −180, y southwards from the
/// north edge (latitude ±85.0511). A 256-point tile at zoom level z covers worldSize / 2^z map points.
inline constexpr double worldSize = 268435456.0;

struct MapPoint {
    double x { 0 };
    double y { 0 };
    bool operator==(const MapPoint&) const = default;
};

struct MapSize {
    double width { 0 };
    double height { 0 };
    bool operator==(const MapSize&) const = default;
};

struct MapRect {
    MapPoint origin;
    MapSize size;

    double minX() const { return origin.x; }
    double minY() const { return origin.y; }
    double maxX() const { return origin.x + size.width; }
    double maxY() const { return origin.y + size.height; }
    MapPoint center() const { return { origin.x + size.width / 2, origin.y + size.height / 2 }; }
    bool contains(MapPoint point) const
    {
        return point.x >= minX() && point.x <= maxX() && point.y >= minY() && point.y <= maxY();
    }
    bool intersects(const MapRect& other) const
    {
        return minX() <= other.maxX() && other.minX() <= maxX() && minY() <= other.maxY() && other.minY() <= maxY();
    }
    /// The smallest rectangle holding both.
    MapRect united(const MapRect& other) const;
    bool operator==(const MapRect&) const = default;
};

struct CoordinateSpan {
    double latitudeDelta { 0 };
    double longitudeDelta { 0 };
    bool operator==(const CoordinateSpan&) const = default;
};

struct CoordinateRegion {
    loc::Coordinate center;
    CoordinateSpan span;
    bool operator==(const CoordinateRegion&) const = default;
};

/// Latitudes beyond the plane's edge are clamped to it; longitudes are taken as given (180 lies on the east edge).
MapPoint mapPointForCoordinate(loc::Coordinate);
loc::Coordinate coordinateForMapPoint(MapPoint);
/// The rectangle that holds the region's corners.
MapRect mapRectForRegion(const CoordinateRegion&);
CoordinateRegion regionForMapRect(const MapRect&);
/// The rectangle of a list of coordinates; an empty list gives a zero rectangle at the origin.
MapRect mapRectHolding(const std::vector<loc::Coordinate>&);
/// Metres one map point covers at a latitude.
double metersPerMapPoint(double latitude);

}
