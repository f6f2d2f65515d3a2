#pragma once
// The writing of EXIF and XMP fields into a picture's data, by the module that links Exiv2 (loaded on the first
// picture written, so start-up never loads it).

#include "platform/core/Result.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gfx {

struct PictureMetadataField {
    enum class Block { exif, xmp };
    /// The EXIF type the text is read as; `asTagHas`, the type the tag is known by.
    enum class Type { asTagHas, unsignedByte, unsignedRational };
    Block block { Block::exif };
    /// Exiv2's key of the field ("Exif.Image.Model", "Xmp.tiff.Model").
    std::string key;
    std::string text;
    Type type { Type::asTagHas };
};

/// The picture's data with the fields set in order on its own metadata: `malformed` when the data is no picture
/// Exiv2 writes or a field cannot be set (saying what failed), `unavailable` when the module cannot be loaded
/// (which is said once). Any thread.
pf::Result<std::vector<std::uint8_t>> writePictureMetadata(
    const std::vector<std::uint8_t>& picture, const std::vector<PictureMetadataField>& fields);

}
