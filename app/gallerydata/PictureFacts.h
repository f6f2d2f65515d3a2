#pragma once
// PictureFacts: what a picture or movie given to the album tells about itself (place, date, camera and lens), and
// the writing of it into the picture's own metadata.

#include "platform/core/Date.h"
#include "platform/core/Result.h"
#include "platform/location/Coordinate.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orv {

struct PictureFacts {
    /// Where it was taken; none for a shot without a place.
    std::optional<loc::Coordinate> location;
    std::optional<pf::Date> taken;
    /// The zone whose clocks tell the date; empty: the device's.
    std::string timeZone;
    std::string camera;
    std::string lens;
};

/// The picture (PNG or JPEG data) with the facts written into it as EXIF and XMP: GPS position, date taken with
/// its offset, camera model and lens model. Fails for data that is no picture Exiv2 reads.
pf::Result<std::vector<std::uint8_t>> withPictureFacts(const std::vector<std::uint8_t>& picture, const PictureFacts&);

/// The ISO 6709 text of a place ("+40.4168-003.7038/"), as movies carry it.
std::string iso6709(loc::Coordinate);

}
