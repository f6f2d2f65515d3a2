#pragma once
// What a picture's EXIF metadata says of it: which way up it was held, where, when, and with which camera and lens.

#include "platform/graphics/ImageOrientation.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace gfx {

/// A GPS position in degrees: north and east positive.
struct ExifPlace {
    double latitude { 0 };
    double longitude { 0 };
};

struct ExifFacts {
    /// The turn of the first directory's Orientation tag; up without one.
    ImageOrientation orientation { ImageOrientation::up };
    /// The GPS latitude and longitude, negated for a "S" or "W" reference (exactly those letters). None unless the
    /// GPS part holds both with their references, as degrees, minutes and seconds within the globe.
    std::optional<ExifPlace> place;
    /// As the camera wrote them; empty without.
    std::string cameraMake;
    std::string cameraModel;
    std::string lensModel;
    /// When the picture was taken, as the camera wrote it ("2024:05:01 18:30:00"); empty without.
    std::string dateTaken;
};

/// The EXIF facts of a picture's data (JPEG, PNG, TIFF, WebP, HEIC and the other forms Exiv2 reads). Read by a
/// module that links Exiv2, loaded on the first picture that carries EXIF metadata, so start-up never loads it.
/// All left as they are by default when the picture has none, when it is damaged, and when the module cannot be
/// loaded (which is said once). Any thread.
ExifFacts readExifFacts(std::span<const std::uint8_t>);

}
