/*
 * Reduces the EXIF facts read from a picture's bytes to a bare coordinate, or to no value.
 */
#include "app/gallerydata/ImageLocation.h"

#include "platform/graphics/ExifFacts.h"

namespace orv {

std::optional<loc::Coordinate> gpsLocationOfImageFile(std::span<const std::uint8_t> bytes)
{
    auto place = gfx::readExifFacts(bytes).place;
    if (!place)
        return std::nullopt;
    return loc::Coordinate { place->latitude, place->longitude };
}

}
