#pragma once
// Web map tiles and spherical Web Mercator metres of coordinates, and the longitude span of a zoom level.

#include "platform/location/Coordinate.h"

#include <cstdint>
#include <optional>
#include <string>

namespace orv {

struct TileId {
    int64_t x { 0 };
    int64_t y { 0 };
    int64_t z { 0 };

    /// "z/x/y".
    std::string id() const;
    bool operator==(const TileId&) const = default;
};

struct MercatorMeters {
    double x { 0 };
    double y { 0 };
};

/// Column and row of the tile that holds the coordinate (z is the zoom). Longitude 180 gives the column one past
/// the last. Empty for an invalid coordinate, a pole, or a zoom outside 0 to 62, where the numbers do not fit.
std::optional<TileId> location2TileID(loc::Coordinate, int64_t zoom);

/// The north-west corner of tile (x, y) at zoom z; fractional numbers give points inside the tile.
loc::Coordinate tileCoordinate(double x, double y, double z);

/// Spherical Web Mercator metres divided by scale.
MercatorMeters latLonToMeters(loc::Coordinate, double scale);

/// The longitude span in degrees that a map widthPoints wide shows at the zoom level, and back.
double longitudeSpanForZoom(double zoomLevel, double widthPoints);
double zoomForLongitudeSpan(double longitudeSpan, double widthPoints);

}
