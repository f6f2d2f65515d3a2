// The module that links Exiv2: it reads pictures' EXIF facts and writes EXIF and XMP fields into pictures, with
// Exiv2 set up once for both.

#include "platform/graphics/Exiv2ModuleInternal.h"

#include <exiv2/exiv2.hpp>

#include <cmath>
#include <limits>
#include <mutex>
#include <optional>
#include <string>

namespace {

// Both entry points call this before they touch Exiv2. A second thread arriving during the set-up
// waits in call_once until it is finished, so neither can start reading metadata half prepared.
void prepareExiv2()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // The XMP toolkit is set up once before any thread reads or writes XMP; Exiv2's warnings stay quiet.
        Exiv2::XmpParser::initialize();
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    });
}

// The pointer leads into `exif` itself and holds only while that container lives unchanged. Null
// means the tag is absent. A key that Exiv2 cannot parse throws, which the try block in
// orv_read_exif_facts catches.
const Exiv2::Exifdatum* find(const Exiv2::ExifData& exif, const char* key)
{
    auto found = exif.findKey(Exiv2::ExifKey(key));
    return found == exif.end() ? nullptr : &*found;
}

/// The text of an ASCII field up to its first NUL, without the blanks cameras pad it with.
std::string textOf(const Exiv2::ExifData& exif, const char* key)
{
    const auto* datum = find(exif, key);
    // Other types are turned away because toString would render their numbers as text. A missing
    // tag and a wrongly typed one both come out as an empty string.
    if (!datum || datum->typeId() != Exiv2::asciiString)
        return {};
    std::string value = datum->toString();
    // Without a NUL, find gives npos and substr keeps the whole text. The cut comes first so that
    // blanks standing before the NUL are at the end when the loop trims them; leading blanks stay.
    value = value.substr(0, value.find('\0'));
    while (!value.empty() && value.back() == ' ')
        value.pop_back();
    return value;
}

// Only an unsigned short with at least one component is trusted as a turn, and the count is
// checked before component 0 is read. A value of 6 gives `right`; 1 and anything outside 2 to 8
// give `up`.
gfx::ImageOrientation turnOf(const Exiv2::ExifData& exif)
{
    using gfx::ImageOrientation;
    const auto* datum = find(exif, "Exif.Image.Orientation");
    if (!datum || datum->typeId() != Exiv2::unsignedShort || datum->count() < 1)
        return ImageOrientation::up;
    switch (datum->toLong(0)) {
    case 2:
        return ImageOrientation::upMirrored;
    case 3:
        return ImageOrientation::down;
    case 4:
        return ImageOrientation::downMirrored;
    case 5:
        return ImageOrientation::leftMirrored;
    case 6:
        return ImageOrientation::right;
    case 7:
        return ImageOrientation::rightMirrored;
    case 8:
        return ImageOrientation::left;
    default:
        return ImageOrientation::up;
    }
}

/// Degrees, minutes and seconds as up to three unsigned rationals, in degrees; none with a zero denominator.
std::optional<double> degrees(const Exiv2::ExifData& exif, const char* key)
{
    const auto* datum = find(exif, key);
    if (!datum || datum->typeId() != Exiv2::unsignedRational || datum->count() < 1)
        return std::nullopt;
    const auto* value = dynamic_cast<const Exiv2::URationalValue*>(&datum->value());
    if (!value)
        return std::nullopt;
    // `scale` grows 1, 60, 3600 along the components: 48/1, 30/1, 36/1 gives 48 + 30/60 + 36/3600
    // = 48.51. Fewer than three components simply add less, and those past the third are ignored.
    double total = 0, scale = 1;
    for (std::size_t i = 0; i < std::min<std::size_t>(value->value_.size(), 3); ++i) {
        auto [numerator, denominator] = value->value_[i];
        if (denominator == 0)
            return std::nullopt;
        total += double(numerator) / double(denominator) / scale;
        scale *= 60;
    }
    return total;
}

// All four tags must be usable or there is no place at all. The rationals are unsigned, so the
// magnitudes are checked against upper limits only, with exactly 90 and 180 still accepted, and
// the sign is applied last from the reference letter. A latitude of 48.51 with "S" becomes -48.51;
// a letter other than "S" or "W" leaves the value positive.
std::optional<gfx::ExifPlace> placeOf(const Exiv2::ExifData& exif)
{
    auto north = find(exif, "Exif.GPSInfo.GPSLatitudeRef");
    auto east = find(exif, "Exif.GPSInfo.GPSLongitudeRef");
    auto latitude = degrees(exif, "Exif.GPSInfo.GPSLatitude");
    auto longitude = degrees(exif, "Exif.GPSInfo.GPSLongitude");
    if (!north || !east || !latitude || !longitude || north->typeId() != Exiv2::asciiString
        || east->typeId() != Exiv2::asciiString)
        return std::nullopt;
    // A position off the globe is no place.
    if (*latitude > 90 || *longitude > 180)
        return std::nullopt;
    return gfx::ExifPlace { textOf(exif, "Exif.GPSInfo.GPSLatitudeRef") == "S" ? -*latitude : *latitude,
        textOf(exif, "Exif.GPSInfo.GPSLongitudeRef") == "W" ? -*longitude : *longitude };
}

// Everything but unsignedByte maps to unsignedRational, so orv_write_picture_metadata must handle
// asTagHas before calling this. A further type would need its own case here.
Exiv2::TypeId exiv2Type(gfx::PictureMetadataField::Type type)
{
    return type == gfx::PictureMetadataField::Type::unsignedByte ? Exiv2::unsignedByte : Exiv2::unsignedRational;
}

}

extern "C" bool orv_read_exif_facts(const std::uint8_t* data, std::size_t size, gfx::ExifFacts& facts)
{
    // ImageFactory::open takes its length as a long, so a size that would not fit is refused
    // before the cast.
    if (!data || size == 0 || size > std::size_t(std::numeric_limits<long>::max()))
        return false;
    prepareExiv2();
    try {
        auto image = Exiv2::ImageFactory::open(data, static_cast<long>(size));
        if (!image.get())
            return false;
        // The EXIF container is filled by this call; asked for earlier, it would be empty and
        // every fact would keep its default.
        image->readMetadata();
        const auto& exif = image->exifData();
        // The facts are set one after another, so an exception part-way leaves the earlier ones
        // filled in. The caller, readExifFacts, resets the whole struct when this returns false.
        facts.orientation = turnOf(exif);
        facts.place = placeOf(exif);
        facts.cameraMake = textOf(exif, "Exif.Image.Make");
        facts.cameraModel = textOf(exif, "Exif.Image.Model");
        facts.lensModel = textOf(exif, "Exif.Photo.LensModel");
        facts.dateTaken = textOf(exif, "Exif.Photo.DateTimeOriginal");
        return true;
    } catch (const std::exception&) {
        // Exceptions end here as a plain false, since the function is called through a looked-up C
        // symbol.
        return false;
    }
}

extern "C" gfx::PictureMetadataWritten orv_write_picture_metadata(const std::vector<std::uint8_t>& picture,
    const std::vector<gfx::PictureMetadataField>& fields, std::vector<std::uint8_t>& written, std::string& failure)
{
    using Field = gfx::PictureMetadataField;
    prepareExiv2();
    try {
        auto image = Exiv2::ImageFactory::open(picture.data(), static_cast<long>(picture.size()));
        if (!image.get())
            return gfx::PictureMetadataWritten::notAPicture;
        // The present metadata is read first so that the fields are laid over it; writeMetadata
        // writes out what the image object holds, and tags not read would be lost.
        image->readMetadata();
        auto& exif = image->exifData();
        auto& xmp = image->xmpData();
        // Fields are applied in their given order, and operator[] adds an entry when the key is
        // new. For an EXIF key given twice, the later text stands. With asTagHas, Exiv2 parses the
        // text in the type the entry already has, or in the tag's default type for a new entry.
        for (const auto& field : fields) {
            if (field.block == Field::Block::xmp)
                xmp[field.key] = field.text;
            else if (field.type == Field::Type::asTagHas)
                exif[field.key] = field.text;
            else {
                // The type is fixed before the text is parsed, so that the tag's default does not
                // decide it. A rational is read from text such as "50/1". setValue stores a clone,
                // and `value` still frees its own object.
                auto value = Exiv2::Value::create(exiv2Type(field.type));
                value->read(field.text);
                exif[field.key].setValue(value.get());
            }
        }
        image->writeMetadata();
        auto& io = image->io();
        // Reading goes on from the current position, so it must go back to the start for `written`
        // to receive the whole picture. `written` is assigned only after everything before it has
        // succeeded, and is left alone on the other outcomes.
        io.seek(0, Exiv2::BasicIo::beg);
        auto data = io.read(static_cast<long>(io.size()));
        written.assign(data.pData_, data.pData_ + data.size_);
        return gfx::PictureMetadataWritten::written;
    } catch (const std::exception& error) {
        // Only this path sets `failure`; notAPicture comes without a text.
        failure = error.what();
        return gfx::PictureMetadataWritten::failed;
    }
}
