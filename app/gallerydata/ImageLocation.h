#pragma once
// The place an image file records: the GPS position in a JPEG's EXIF metadata.

#include "platform/location/Coordinate.h"

#include <cstdint>
#include <optional>
#include <span>

namespace orv {

/// Latitude and longitude of the first image's GPS metadata, negated for a "S" or "W" reference (exactly those
/// letters). None when the file holds no EXIF block, or its GPS part lacks any of latitude, longitude and their
/// two references. Every offset is checked against the bytes, so damaged or hostile files give none. Any thread.
std::optional<loc::Coordinate> gpsLocationOfImageFile(std::span<const std::uint8_t> bytes);

}
