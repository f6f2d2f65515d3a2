#pragma once
// The call into the module that reads EXIF metadata with Exiv2 (ExifReading.cpp), for ExifFacts.cpp alone.

#include "platform/graphics/ExifFacts.h"

#include <cstddef>
#include <cstdint>

/// Fills the facts from the picture's EXIF metadata; false when the data is no picture Exiv2 reads, or damaged.
extern "C" bool orv_read_exif_facts(const std::uint8_t* data, std::size_t size, gfx::ExifFacts& facts);
