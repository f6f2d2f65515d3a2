#pragma once
// The writing of EXIF and XMP fields into a picture's data, by the module that links Exiv2
// (PictureMetadataWriting.cpp), which the album loads on the first picture it gives facts to: Exiv2 and its
// libraries stay out of start-up.

#include <cstdint>
#include <string>
#include <vector>

namespace orv {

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

/// What the module's writing came to.
enum class PictureMetadataWritten { written, notAPicture, failed };

}

/// Sets the fields in order on the picture's own metadata and gives its data with them in `written`; on a failure,
/// what failed in `failure`.
extern "C" orv::PictureMetadataWritten orv_write_picture_metadata(const std::vector<std::uint8_t>& picture,
    const std::vector<orv::PictureMetadataField>& fields, std::vector<std::uint8_t>& written, std::string& failure);
