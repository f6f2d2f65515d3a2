#pragma once
// The calls into the module that links Exiv2 (Exiv2Module.cpp), and the loading of it, for ExifFacts.cpp and
// PictureMetadata.cpp alone.

#include "platform/graphics/ExifFacts.h"
#include "platform/graphics/PictureMetadata.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gfx {

/// What the module's writing came to.
enum class PictureMetadataWritten { written, notAPicture, failed };

/// The module's function `name`, the module loaded from beside this library on the first call; null when it cannot
/// be loaded (said once).
void* exiv2ModuleSymbol(const char* name);

}

/// Fills the facts from the picture's EXIF metadata; false when the data is no picture Exiv2 reads, or damaged.
extern "C" bool orv_read_exif_facts(const std::uint8_t* data, std::size_t size, gfx::ExifFacts& facts);

/// Sets the fields in order on the picture's own metadata and gives its data with them in `written`; on a failure,
/// what failed in `failure`.
extern "C" gfx::PictureMetadataWritten orv_write_picture_metadata(const std::vector<std::uint8_t>& picture,
    const std::vector<gfx::PictureMetadataField>& fields, std::vector<std::uint8_t>& written, std::string& failure);
