#pragma once
// Location and Heading: one position fix and one compass reading as a source delivers them.

#include "platform/core/Date.h"
#include "platform/location/Coordinate.h"

namespace loc {

struct Location {
    Coordinate coordinate;
    /// Radius of uncertainty in metres; negative when the position is not valid.
    double horizontalAccuracy { -1 };
    double altitude { 0 }; ///< metres above sea level
    double verticalAccuracy { -1 }; ///< metres; negative when the altitude is not valid
    pf::Date timestamp;

    bool operator==(const Location&) const = default;
};

struct Heading {
    double magneticHeading { 0 }; ///< degrees from magnetic north, 0 up to 360
    /// Degrees from true north; negative when true north is not known.
    double trueHeading { -1 };
    /// Maximum error in degrees; 0 or negative when the reading is not valid.
    double headingAccuracy { -1 };
    pf::Date timestamp;
    /// The heading is where the back camera looks, already turned with the device's roll (a fused compass); a
    /// compass that reports its top edge's heading leaves the roll to the reader.
    bool followsCamera { false };

    bool operator==(const Heading&) const = default;
};

}
