/*
 * Passes a picture and its fields to a function looked up once in the Exiv2 module, and turns its
 * three outcomes into a Result: the new bytes, or an error.
 */
#include "platform/graphics/PictureMetadata.h"

#include "platform/graphics/Exiv2ModuleInternal.h"

namespace gfx {

pf::Result<std::vector<std::uint8_t>> writePictureMetadata(
    const std::vector<std::uint8_t>& picture, const std::vector<PictureMetadataField>& fields)
{
    static auto* const write
        = reinterpret_cast<decltype(&orv_write_picture_metadata)>(exiv2ModuleSymbol("orv_write_picture_metadata"));
    if (!write)
        return pf::Error { pf::ErrorCode::unavailable,
            "the picture's metadata cannot be written: its module cannot be loaded" };
    std::vector<std::uint8_t> written;
    std::string failure;
    // Bytes that are no picture get a fixed message, while `failed` leaves the switch so that the
    // last return can add the module's own text.
    switch (write(picture, fields, written, failure)) {
    case PictureMetadataWritten::written:
        return written;
    case PictureMetadataWritten::notAPicture:
        return pf::Error { pf::ErrorCode::malformed, "not a picture" };
    case PictureMetadataWritten::failed:
        break;
    }
    return pf::Error { pf::ErrorCode::malformed, "the picture's metadata cannot be written: " + failure };
}

}
