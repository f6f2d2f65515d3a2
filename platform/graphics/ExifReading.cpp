// The module that reads pictures' EXIF metadata: one of the two modules that link Exiv2 (the other writes the
// album's metadata in app/gallerydata).

#include "platform/graphics/ExifReadingInternal.h"

#include <exiv2/exiv2.hpp>

#include <cmath>
#include <limits>
#include <mutex>
#include <optional>
#include <string>

namespace {

void prepareExiv2()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // The XMP toolkit is set up once before any thread reads XMP; Exiv2's warnings stay quiet.
        Exiv2::XmpParser::initialize();
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    });
}

const Exiv2::Exifdatum* find(const Exiv2::ExifData& exif, const char* key)
{
    auto found = exif.findKey(Exiv2::ExifKey(key));
    return found == exif.end() ? nullptr : &*found;
}

/// The text of an ASCII field up to its first NUL, without the blanks cameras pad it with.
std::string textOf(const Exiv2::ExifData& exif, const char* key)
{
    const auto* datum = find(exif, key);
    if (!datum || datum->typeId() != Exiv2::asciiString)
        return {};
    std::string value = datum->toString();
    value = value.substr(0, value.find('\0'));
    while (!value.empty() && value.back() == ' ')
        value.pop_back();
    return value;
}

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

}

extern "C" bool orv_read_exif_facts(const std::uint8_t* data, std::size_t size, gfx::ExifFacts& facts)
{
    if (!data || size == 0 || size > std::size_t(std::numeric_limits<long>::max()))
        return false;
    prepareExiv2();
    try {
        auto image = Exiv2::ImageFactory::open(data, static_cast<long>(size));
        if (!image.get())
            return false;
        image->readMetadata();
        const auto& exif = image->exifData();
        facts.orientation = turnOf(exif);
        facts.place = placeOf(exif);
        facts.cameraMake = textOf(exif, "Exif.Image.Make");
        facts.cameraModel = textOf(exif, "Exif.Image.Model");
        facts.lensModel = textOf(exif, "Exif.Photo.LensModel");
        facts.dateTaken = textOf(exif, "Exif.Photo.DateTimeOriginal");
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
