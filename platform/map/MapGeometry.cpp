/*
 * Converts between coordinates and the square Mercator plane, for single points and for whole
 * regions. The region and list functions go through the two point conversions, so they share the
 * latitude clamp. No function here wraps longitude: a rectangle may run past the east or west
 * edge, and callers bring it back.
 */
#include "platform/map/MapGeometry.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace map {

namespace {

constexpr double maximumLatitude = 85.05112877980659;

double toRadians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

double toDegrees(double radians)
{
    return radians * 180 / std::numbers::pi;
}

}

MapRect MapRect::united(const MapRect& other) const
{
    double left = std::min(minX(), other.minX());
    double top = std::min(minY(), other.minY());
    double right = std::max(maxX(), other.maxX());
    double bottom = std::max(maxY(), other.maxY());
    return { { left, top }, { right - left, bottom - top } };
}

MapPoint mapPointForCoordinate(loc::Coordinate coordinate)
{
    // Without the clamp, latitude 90 would give a sine of 1 and a division by zero below. At the
    // limit y comes out as about 0, and at the equator as half of worldSize.
    double latitude = std::clamp(coordinate.latitude, -maximumLatitude, maximumLatitude);
    double x = (coordinate.longitude + 180) / 360 * worldSize;
    double sine = std::sin(toRadians(latitude));
    double y = (0.5 - std::log((1 + sine) / (1 - sine)) / (4 * std::numbers::pi)) * worldSize;
    return { x, y };
}

loc::Coordinate coordinateForMapPoint(MapPoint point)
{
    double longitude = point.x / worldSize * 360 - 180;
    double latitude = toDegrees(std::atan(std::sinh(std::numbers::pi * (1 - 2 * point.y / worldSize))));
    return { latitude, longitude };
}

MapRect mapRectForRegion(const CoordinateRegion& region)
{
    // A region centred on longitude 179 and 4 degrees wide runs from 177 to 181, so its maxX lies
    // beyond worldSize.
    auto northWest = mapPointForCoordinate({ region.center.latitude + region.span.latitudeDelta / 2,
        region.center.longitude - region.span.longitudeDelta / 2 });
    auto southEast = mapPointForCoordinate({ region.center.latitude - region.span.latitudeDelta / 2,
        region.center.longitude + region.span.longitudeDelta / 2 });
    return { northWest, { southEast.x - northWest.x, southEast.y - northWest.y } };
}

CoordinateRegion regionForMapRect(const MapRect& rect)
{
    auto northWest = coordinateForMapPoint(rect.origin);
    auto southEast = coordinateForMapPoint({ rect.maxX(), rect.maxY() });
    // The centre is the middle on the plane, not the mean of the two latitudes: between the north
    // edge and the equator it is about 66.5, not 42.5.
    auto center = coordinateForMapPoint(rect.center());
    return { center, { northWest.latitude - southEast.latitude, southEast.longitude - northWest.longitude } };
}

MapRect mapRectHolding(const std::vector<loc::Coordinate>& coordinates)
{
    if (coordinates.empty())
        return {};
    auto first = mapPointForCoordinate(coordinates.front());
    // Starts at the first point because united() has no special case for an empty rectangle: a
    // default one would pull in the plane's corner.
    MapRect rect { first, {} };
    for (const auto& coordinate : coordinates)
        rect = rect.united({ mapPointForCoordinate(coordinate), {} });
    return rect;
}

double metersPerMapPoint(double latitude)
{
    constexpr double equator = 2 * std::numbers::pi * 6378137;
    // About 0.149 metres at the equator and half that at latitude 60. The clamp keeps the cosine
    // above zero, so callers can divide by the result.
    return equator / worldSize * std::cos(toRadians(std::clamp(latitude, -maximumLatitude, maximumLatitude)));
}

}
