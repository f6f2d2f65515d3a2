// Web map tile numbers and Mercator metres.
#include "app/location/MapTiles.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>

namespace orv {

namespace {

// Converts coordinates to web map tile numbers and back, projects them to metres, and relates zoom
// levels to longitude spans for tiles 256 points wide. The functions share no state, and
// location2TileID alone checks its input.
constexpr double pi = std::numbers::pi;

}

std::string TileId::id() const
{
    return fmt::format("{}/{}/{}", z, x, y);
}

std::optional<TileId> location2TileID(loc::Coordinate coordinate, int64_t zoom)
{
    if (!coordinate.isValid() || zoom < 0 || zoom > 62)
        return std::nullopt;
    double n = std::ldexp(1.0, static_cast<int>(zoom));
    double latitude = coordinate.latitude * pi / 180;
    double x = std::floor((coordinate.longitude + 180) / 360 * n);
    // Rows count southward from the north edge. At zoom 1, latitude 0 makes the logarithm 0, so y
    // = (1 - 0) / 2 * 2 = 1, the first row south of the equator.
    double y = std::floor((1 - std::log(std::tan(latitude) + 1 / std::cos(latitude)) / pi) / 2 * n);
    // 2^63 does not fit; the poles give an infinite row.
    constexpr double limit = 9.2e18;
    // Must come before the casts, since converting an out-of-range double to int64_t is undefined.
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > limit || std::fabs(y) > limit)
        return std::nullopt;
    return TileId { static_cast<int64_t>(x), static_cast<int64_t>(y), zoom };
}

loc::Coordinate tileCoordinate(double x, double y, double z)
{
    double n = std::pow(2.0, z);
    double longitude = x / n * 360 - 180;
    double latitude = std::atan(std::sinh(pi * (1 - 2 * y / n))) * 180 / pi;
    return { latitude, longitude };
}

MercatorMeters latLonToMeters(loc::Coordinate coordinate, double scale)
{
    const double halfCircumference = 2 * pi * 6378137 / 2;
    double x = coordinate.longitude * halfCircumference / 180 / scale;
    // Dividing by pi / 180 turns the logarithm into degrees, so latitude scales exactly like
    // longitude.
    double y = std::log(std::tan((90 + coordinate.latitude) * pi / 360)) / (pi / 180) * halfCircumference / 180 / scale;
    return { x, y };
}

double longitudeSpanForZoom(double zoomLevel, double widthPoints)
{
    return 360 / std::pow(2.0, zoomLevel) * widthPoints / 256;
}

double zoomForLongitudeSpan(double longitudeSpan, double widthPoints)
{
    // Inverse of longitudeSpanForZoom: 512 points showing 360 degrees give log2(2) = 1. The span
    // must be positive.
    return std::log2(360 * (widthPoints / 256) / longitudeSpan);
}

}
