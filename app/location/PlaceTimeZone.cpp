// The zone of a place: the zones' boundaries, or the nearest principal place of the tz database's zone table.
#include "app/location/PlaceTimeZone.h"

#include "app/location/ZoneGrid.h"

#include "platform/core/Console.h"
#include "platform/core/FileSystem.h"
#include "platform/core/TimeZone.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace orv {
namespace {

/// "+4024" or "+402400" (latitude) and "-00341" or "-0034100" (longitude) to degrees; none when malformed.
std::optional<double> angle(std::string_view text, size_t degreeDigits)
{
    // The length alone tells whether seconds are present: with two degree digits 5 or 7 characters
    // pass, with three 6 or 8. Refusing other lengths, the empty text included, keeps the read of
    // the sign and the digit loop within the text.
    if (text.size() != 1 + degreeDigits + 2 && text.size() != 1 + degreeDigits + 4)
        return std::nullopt;
    if (text[0] != '+' && text[0] != '-')
        return std::nullopt;
    double parts[3] = { 0, 0, 0 };
    size_t at = 1;
    // Degrees take the first degreeDigits characters and minutes and seconds two each, so
    // "-0034100" splits into 003, 41 and 00; the length check lets at most three parts through.
    for (size_t part = 0; at < text.size(); ++part) {
        size_t digits = part == 0 ? degreeDigits : 2;
        double value = 0;
        for (size_t i = 0; i < digits; ++i, ++at) {
            if (!std::isdigit(static_cast<unsigned char>(text[at])))
                return std::nullopt;
            value = value * 10 + (text[at] - '0');
        }
        parts[part] = value;
    }
    // Minutes or seconds of 60 and more are malformed; the range of the degrees is left to the
    // isValid test in placeOf.
    if (parts[1] >= 60 || parts[2] >= 60)
        return std::nullopt;
    double degrees = parts[0] + parts[1] / 60 + parts[2] / 3600;
    // The sign is applied to the finished sum, so minutes count away from zero and zero degrees
    // keep their sign: "-00341" gives about -3.683 and "-00030" gives -0.5.
    return text[0] == '-' ? -degrees : degrees;
}

// Splits a field such as "+4024-00341" before its second sign and gives nothing unless both halves
// read and form a valid coordinate.
std::optional<loc::Coordinate> placeOf(std::string_view text)
{
    // The longitude's sign is the second sign of the field.
    auto sign = text.find_first_of("+-", 1);
    if (sign == std::string_view::npos)
        return std::nullopt;
    auto latitude = angle(text.substr(0, sign), 2);
    auto longitude = angle(text.substr(sign), 3);
    if (!latitude || !longitude)
        return std::nullopt;
    loc::Coordinate place { *latitude, *longitude };
    if (!place.isValid())
        return std::nullopt;
    return place;
}

// The pieces are views into the given text and hold only as long as it does. Empty pieces are
// kept, so column numbers stay right, and an empty text still gives one empty piece.
std::vector<std::string_view> fields(std::string_view line, char separator)
{
    std::vector<std::string_view> parts;
    for (;;) {
        auto end = line.find(separator);
        parts.push_back(line.substr(0, end));
        if (end == std::string_view::npos)
            return parts;
        line.remove_prefix(end + 1);
    }
}

std::string upperCased(std::string_view text)
{
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    return upper;
}

}

std::vector<ZonePlace> readZoneTable(std::string_view text)
{
    std::vector<ZonePlace> table;
    for (auto line : fields(text, '\n')) {
        // Lines ending in CR LF would otherwise carry the CR into their last column, which may be
        // the zone id.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        auto columns = fields(line, '\t');
        // Countries, position and id are required; further columns are ignored.
        if (columns.size() < 3 || columns[0].empty() || columns[2].empty())
            continue;
        auto place = placeOf(columns[1]);
        if (!place || !pf::TimeZone::isKnownId(columns[2]))
            continue;
        ZonePlace zone { {}, *place, std::string(columns[2]) };
        // A code that is not two characters long is dropped without losing the line, so a zone may
        // end up with no country and then matches only a search over the whole table.
        for (auto country : fields(columns[0], ','))
            if (country.size() == 2)
                zone.countries.push_back(upperCased(country));
        table.push_back(std::move(zone));
    }
    return table;
}

const std::vector<ZonePlace>& systemZoneTable()
{
    // The static is filled on the first call, and a failed read is kept as an empty table; later
    // changes to the variable or the file are not seen.
    static const std::vector<ZonePlace> table = [] {
        const char* named = std::getenv("ORVANE_ZONE_TABLE");
        std::filesystem::path path = named && *named ? named : "/usr/share/zoneinfo/zone1970.tab";
        auto text = pf::readTextFile(path);
        if (text.isError())
            return std::vector<ZonePlace> {};
        return readZoneTable(text.value());
    }();
    return table;
}

std::optional<std::string> nearestZone(
    const std::vector<ZonePlace>& table, loc::Coordinate place, std::optional<std::string_view> country)
{
    std::string wanted = country ? upperCased(*country) : std::string();
    auto keeps = [&](const ZonePlace& zone) {
        return std::find(zone.countries.begin(), zone.countries.end(), wanted) != zone.countries.end();
    };
    // A country absent from the table widens the search to all zones instead of giving no answer.
    bool withinCountry = !wanted.empty() && std::any_of(table.begin(), table.end(), keeps);
    const ZonePlace* nearest = nullptr;
    double nearestMeters = std::numeric_limits<double>::infinity();
    for (const auto& zone : table) {
        if (withinCountry && !keeps(zone))
            continue;
        double meters = loc::distanceMeters(place, zone.place);
        // The strict comparison keeps the earlier line of the table when two places are equally
        // near.
        if (meters < nearestMeters) {
            nearestMeters = meters;
            nearest = &zone;
        }
    }
    if (!nearest)
        return std::nullopt;
    return nearest->zone;
}

std::string nauticalTimeZone(double longitude)
{
    // One hour spans 15 degrees centred on its meridian: 20 gives 1.33 and so 1, -100 gives -6.67
    // and so -7, which becomes "Etc/GMT+7".
    int hours = static_cast<int>(std::lround(std::clamp(longitude, -180.0, 180.0) / 15.0));
    hours = std::clamp(hours, -12, 12);
    if (hours == 0)
        return "Etc/GMT";
    // The Etc zones count hours west of Greenwich as positive.
    return hours > 0 ? "Etc/GMT-" + std::to_string(hours) : "Etc/GMT+" + std::to_string(-hours);
}

std::optional<std::string> timeZoneOfPlace(const ZoneGrid* grid, const std::vector<ZonePlace>& table,
    loc::Coordinate place, std::optional<std::string_view> country)
{
    // The boundaries decide wherever they draw a land zone the program's zone rules know; at sea the grid only
    // gives the nautical zone, and the nearest principal place is a better guess for a shore.
    if (grid) {
        auto zone = grid->zoneAt(place);
        if (zone && !zone->starts_with("Etc/") && pf::TimeZone::isKnownId(*zone))
            return zone;
    }
    return nearestZone(table, place, country);
}

std::string timeZoneOfPlace(loc::Coordinate place, std::optional<std::string_view> country)
{
    if (auto zone = timeZoneOfPlace(shippedZoneGrid(), systemZoneTable(), place, country))
        return *zone;
    // The initialiser of the static runs once, so repeated look-ups print the notice a single
    // time.
    static bool said = [] {
        pf::notice("no zone table (zone1970.tab of the tz database): places keep the zone of their longitude");
        return true;
    }();
    (void)said;
    return nauticalTimeZone(place.longitude);
}

}
