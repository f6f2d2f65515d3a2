#pragma once
// PictureFacts: what a picture or movie given to the album tells about itself (place, date, camera and lens), and
// the writing of it into the picture's own metadata.

#include "platform/core/Date.h"
#include "platform/core/Result.h"
#include "platform/location/Coordinate.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

struct PictureFacts {
    /// Where it was taken; none for a shot without a place.
    std::optional<loc::Coordinate> location;
    std::optional<pf::Date> taken;
    /// The zone whose clocks tell the date; empty: the device's.
    std::string timeZone;
    /// The camera's maker ("ARRI") and its model ("ALEXA Mini LF"), as a camera writes them; without a known
    /// camera, the model is the shot's camera text and the maker empty.
    std::string cameraMake;
    std::string camera;
    /// The lens's maker ("Cooke") and its model as photo programs show it on its own ("Cooke S4/i").
    std::string lensMake;
    std::string lens;
    /// The lens's focal length in millimetres; none when the shot does not tell it.
    std::optional<double> focalLength;
};

/// The picture (PNG or JPEG data) with the facts written into it as EXIF and XMP: GPS position, date taken with
/// its offset, camera maker and model, lens maker, model and focal length. Fails for data that is no picture Exiv2
/// reads.
pf::Result<std::vector<std::uint8_t>> withPictureFacts(const std::vector<std::uint8_t>& picture, const PictureFacts&);

/// The focal length a lens text tells ("35mm", "35mm*" for a lens marked 35): its leading number, when that is a
/// focal length a lens can have.
std::optional<double> focalLengthOfLensText(std::string_view);

/// The lens model as photo programs show it without the maker's field: the maker leads, once ("Cooke" and "S4/i"
/// give "Cooke S4/i"; "Cooke" and "Cooke Panchro" give "Cooke Panchro").
std::string lensModelWithMaker(const std::string& maker, const std::string& model);

/// The ISO 6709 text of a place ("+40.4168-003.7038/"), as movies carry it.
std::string iso6709(loc::Coordinate);

}
