#pragma once
// PlaceTimeZone: the time zone a place keeps, from the zones' boundaries, else from the machine's table of zones and
// their principal places.

#include "platform/location/Coordinate.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

/// One line of the zone table: the countries that keep the zone, its principal place and its id.
struct ZonePlace {
    std::vector<std::string> countries; ///< ISO 3166 alpha-2, upper case ("ES", "CN")
    loc::Coordinate place;
    std::string zone; ///< "Europe/Madrid"
};

/// The lines of a zone table in the tz database's zone1970.tab form ("AE,OM\t+2518+05518\tAsia/Dubai\t…"); lines
/// that do not read, and zones the program's zone rules do not know, are left out.
std::vector<ZonePlace> readZoneTable(std::string_view text);

/// The machine's zone table: $ORVANE_ZONE_TABLE, else /usr/share/zoneinfo/zone1970.tab. Read once; empty when
/// there is none.
const std::vector<ZonePlace>& systemZoneTable();

/// The zone whose principal place lies nearest, among those of `country` when the table has any for it, else among
/// all; none when the table is empty.
std::optional<std::string> nearestZone(
    const std::vector<ZonePlace>&, loc::Coordinate, std::optional<std::string_view> country = std::nullopt);

/// The nautical zone of a longitude ("Etc/GMT-1" for 15° east).
std::string nauticalTimeZone(double longitude);

class ZoneGrid;

/// The zone of a place: the grid's land zone there; elsewhere (at sea, or a zone the zone rules do not know) the
/// nearest principal place of the table, by `country` as nearestZone; none when neither has one.
std::optional<std::string> timeZoneOfPlace(const ZoneGrid*, const std::vector<ZonePlace>&, loc::Coordinate,
    std::optional<std::string_view> country = std::nullopt);

/// The zone of a place by the shipped boundaries and the machine's zone table (said once when there is neither:
/// the nautical zone then).
std::string timeZoneOfPlace(loc::Coordinate, std::optional<std::string_view> country = std::nullopt);

}
