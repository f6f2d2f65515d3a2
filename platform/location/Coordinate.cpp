// Coordinate checks and distances.
#include "platform/location/Coordinate.h"

#include <cmath>
#include <numbers>

namespace loc {

bool Coordinate::isValid() const
{
    // Both bounds are inclusive: (90, -180) passes, (90.1, 0) does not.
    return std::isfinite(latitude) && std::isfinite(longitude) && std::fabs(latitude) <= 90
        && std::fabs(longitude) <= 180;
}

double distanceMeters(Coordinate from, Coordinate to)
{
    constexpr double earthRadiusMeters = 6371008.8;
    constexpr double toRadians = std::numbers::pi / 180.0;
    double lat1 = from.latitude * toRadians;
    double lat2 = to.latitude * toRadians;
    double dLat = lat2 - lat1;
    double dLon = (to.longitude - from.longitude) * toRadians;
    // Haversine form: the sines are squared, so going from longitude 179 to -179, a difference of
    // -358 degrees, counts as 2 and needs no wrapping.
    double a = std::sin(dLat / 2) * std::sin(dLat / 2)
        + std::cos(lat1) * std::cos(lat2) * std::sin(dLon / 2) * std::sin(dLon / 2);
    // For nearly opposite points rounding can lift the root above 1, where asin gives NaN.
    return 2 * earthRadiusMeters * std::asin(std::min(1.0, std::sqrt(a)));
}

std::ostream& operator<<(std::ostream& out, Coordinate c)
{
    return out << "(" << c.latitude << ", " << c.longitude << ")";
}

}
