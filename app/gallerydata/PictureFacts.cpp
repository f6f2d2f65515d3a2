// What the album writes into its pictures' EXIF and XMP; the writing is platform/graphics' (its Exiv2
// module).
#include "app/gallerydata/PictureFacts.h"

#include "app/cameradata/SetupLimits.h"
#include "app/location/PlaceTime.h"
#include "platform/core/TimeZone.h"
#include "platform/graphics/PictureMetadata.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace orv {
namespace {

/// Degrees, minutes and hundredths of seconds as EXIF rationals.
std::string exifAngle(double degrees)
{
    // EXIF rationals here are unsigned, so the sign is dropped and the N/S or E/W reference field
    // must carry it.
    degrees = std::abs(degrees);
    // Rounds once, to hundredths of a second, and then splits whole numbers, so the seconds cannot
    // come out as 60. For 40.4168 this is 14550048, giving "40/1 25/1 48/100".
    auto hundredths = static_cast<long long>(std::llround(degrees * 360000));
    long long whole = hundredths / 360000;
    long long minutes = hundredths % 360000 / 6000;
    long long seconds = hundredths % 6000;
    return fmt::format("{}/1 {}/1 {}/100", whole, minutes, seconds);
}

/// XMP's "DDD,MM.mmmmmmK" form of an angle.
std::string xmpAngle(double degrees, char positive, char negative)
{
    // The letter replaces the sign: -3.7038 with 'E' and 'W' gives "3,42.228000W". Zero takes the
    // positive letter.
    double size = std::abs(degrees);
    double whole = std::floor(size);
    return fmt::format("{},{:.6f}{}", static_cast<int>(whole), (size - whole) * 60, degrees < 0 ? negative : positive);
}

}

std::optional<double> focalLengthOfLensText(std::string_view text)
{
    // from_chars does not skip leading spaces itself. It also ignores the locale, so the decimal
    // sign is a point on every device.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    double length = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    // Text after the number is ignored, so "35mm*" gives 35; a text that does not start with a
    // number, or a number outside the limits, gives nothing.
    if (error != std::errc() || end == text.data() || !limits::focalLength(length))
        return std::nullopt;
    return length;
}

std::string lensModelWithMaker(const std::string& maker, const std::string& model)
{
    if (maker.empty())
        return model;
    if (model.empty())
        return maker;
    // The maker counts as leading only as a whole word, in any letter case: "cooke S4/i" has it,
    // "Cookes" does not. The size test must come first, as std::equal reads as many characters of
    // the model as the maker has.
    bool led = model.size() >= maker.size()
        && std::equal(maker.begin(), maker.end(), model.begin(),
            [](char a, char b) {
                // The casts are needed because tolower is undefined for negative char values,
                // which bytes outside ASCII can be.
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            })
        && (model.size() == maker.size() || model[maker.size()] == ' ');
    return led ? model : maker + " " + model;
}

// Width counts the sign and pads with zeros, which gives two whole digits for latitude and three
// for longitude: 5.5 becomes "+05.5000" as latitude and "+005.5000" as longitude.
std::string iso6709(loc::Coordinate place)
{
    return fmt::format("{:+08.4f}{:+09.4f}/", place.latitude, place.longitude);
}

pf::Result<std::vector<std::uint8_t>> withPictureFacts(
    const std::vector<std::uint8_t>& picture, const PictureFacts& facts)
{
    using Field = gfx::PictureMetadataField;
    // The fields are collected first and written in one call at the end. A fact that is empty or
    // absent adds no field.
    std::vector<Field> fields;
    auto exif = [&](const char* key, std::string text, Field::Type type = Field::Type::asTagHas) {
        fields.push_back({ Field::Block::exif, key, std::move(text), type });
    };
    auto xmp = [&](const char* key, std::string text) {
        fields.push_back({ Field::Block::xmp, key, std::move(text), Field::Type::asTagHas });
    };
    exif("Exif.Image.Software", "Orvane");
    xmp("Xmp.xmp.CreatorTool", "Orvane");
    if (!facts.cameraMake.empty()) {
        exif("Exif.Image.Make", facts.cameraMake);
        xmp("Xmp.tiff.Make", facts.cameraMake);
    }
    if (!facts.camera.empty()) {
        exif("Exif.Image.Model", facts.camera);
        xmp("Xmp.tiff.Model", facts.camera);
    }
    if (!facts.lensMake.empty()) {
        exif("Exif.Photo.LensMake", facts.lensMake);
        xmp("Xmp.exifEX.LensMake", facts.lensMake);
    }
    if (!facts.lens.empty()) {
        exif("Exif.Photo.LensModel", facts.lens);
        xmp("Xmp.exifEX.LensModel", facts.lens);
    }
    if (facts.focalLength && limits::focalLength(*facts.focalLength)) {
        // Tenths of a millimetre, as cameras write it.
        auto tenths = fmt::format("{}/10", std::llround(*facts.focalLength * 10));
        exif("Exif.Photo.FocalLength", tenths, Field::Type::unsignedRational);
        xmp("Xmp.exif.FocalLength", tenths);
    }
    if (facts.taken) {
        // An empty zone name means the device's current zone, so the same facts can give different
        // local times on different devices.
        auto zone = facts.timeZone.empty() ? pf::TimeZone::current().id() : facts.timeZone;
        auto local = civilTimeInZone(*facts.taken, zone);
        auto offset = zoneOffsetHours(*facts.taken, zone);
        // If the zone is unknown, time and offset change to UTC together; replacing only one would
        // make the pair name another moment.
        if (!local || !offset) {
            local = civilTimeInZone(*facts.taken, "UTC");
            offset = 0;
        }
        // Goes through whole minutes because zones are not all full hours: 5.75 gives 345 and
        // "+05:45". The sign is taken from the total, so half an hour west reads "-00:30".
        int minutes = static_cast<int>(std::lround(*offset * 60));
        auto offsetText
            = fmt::format("{}{:02}:{:02}", minutes < 0 ? '-' : '+', std::abs(minutes) / 60, std::abs(minutes) % 60);
        // Rounds down, since 59.7 rounded up would give a second of 60.
        int second = static_cast<int>(std::floor(local->second));
        // The EXIF date has no room for a zone, so the offset goes into tags of its own; the XMP
        // date carries it at its end.
        auto exifDate = fmt::format("{:04}:{:02}:{:02} {:02}:{:02}:{:02}", local->year, local->month, local->day,
            local->hour, local->minute, second);
        auto xmpDate = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}{}", local->year, local->month, local->day,
            local->hour, local->minute, second, offsetText);
        exif("Exif.Image.DateTime", exifDate);
        exif("Exif.Photo.DateTimeOriginal", exifDate);
        exif("Exif.Photo.DateTimeDigitized", exifDate);
        exif("Exif.Photo.OffsetTime", offsetText);
        exif("Exif.Photo.OffsetTimeOriginal", offsetText);
        exif("Exif.Photo.OffsetTimeDigitized", offsetText);
        xmp("Xmp.exif.DateTimeOriginal", xmpDate);
        xmp("Xmp.xmp.CreateDate", xmpDate);
        xmp("Xmp.photoshop.DateCreated", xmpDate);
    }
    if (facts.location && facts.location->isValid()) {
        auto place = *facts.location;
        // The same version in two notations: four byte values for EXIF, dotted text for XMP.
        exif("Exif.GPSInfo.GPSVersionID", "2 3 0 0", Field::Type::unsignedByte);
        exif("Exif.GPSInfo.GPSLatitudeRef", place.latitude < 0 ? "S" : "N");
        exif("Exif.GPSInfo.GPSLatitude", exifAngle(place.latitude), Field::Type::unsignedRational);
        exif("Exif.GPSInfo.GPSLongitudeRef", place.longitude < 0 ? "W" : "E");
        exif("Exif.GPSInfo.GPSLongitude", exifAngle(place.longitude), Field::Type::unsignedRational);
        exif("Exif.GPSInfo.GPSMapDatum", "WGS-84");
        xmp("Xmp.exif.GPSVersionID", "2.3.0.0");
        xmp("Xmp.exif.GPSLatitude", xmpAngle(place.latitude, 'N', 'S'));
        xmp("Xmp.exif.GPSLongitude", xmpAngle(place.longitude, 'E', 'W'));
        xmp("Xmp.exif.GPSMapDatum", "WGS-84");
        // Needs both a place and a date, as the stamp belongs to the GPS block. Its day can differ
        // from the local one: 23:30 at -03:00 is 02:30 UTC on the next day.
        if (facts.taken) {
            // The satellites' clock: UTC.
            auto utc = civilTimeInZone(*facts.taken, "UTC");
            exif("Exif.GPSInfo.GPSDateStamp", fmt::format("{:04}:{:02}:{:02}", utc->year, utc->month, utc->day));
            exif("Exif.GPSInfo.GPSTimeStamp",
                fmt::format("{}/1 {}/1 {}/1", utc->hour, utc->minute, static_cast<int>(std::floor(utc->second))),
                Field::Type::unsignedRational);
        }
    }
    // A failure of the writer goes to the caller unchanged; the picture passed in is not altered.
    return gfx::writePictureMetadata(picture, fields);
}

}
