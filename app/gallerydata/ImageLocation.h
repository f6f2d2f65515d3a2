#pragma once
// The place an image file records: the GPS position in its EXIF metadata.

#include "platform/location/Coordinate.h"

#include <cstdint>
#include <optional>
#include <span>

namespace orv {

/// Latitude and longitude of the picture's GPS metadata, as `gfx::ExifFacts::place` reads them: none when the file
/// holds no EXIF metadata, its GPS part lacks any of latitude, longitude and their two references, or it is damaged.
/// Any thread.
std::optional<loc::Coordinate> gpsLocationOfImageFile(std::span<const std::uint8_t> bytes);

}
