#pragma once
// Coordinate: a latitude and longitude in degrees on the WGS 84 ellipsoid, and the distance between two of them.

#include <ostream>

namespace loc {

struct Coordinate {
    double latitude { 0 }; ///< degrees, negative south
    double longitude { 0 }; ///< degrees, negative west

    /// Latitude within ±90 and longitude within ±180, both finite.
    bool isValid() const;

    bool operator==(const Coordinate&) const = default;
};

/// Great-circle distance in metres on a sphere of the Earth's mean radius.
double distanceMeters(Coordinate from, Coordinate to);

std::ostream& operator<<(std::ostream&, Coordinate);

}
