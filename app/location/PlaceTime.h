#pragma once
// The clock and calendar of a place: a Gregorian date and time of day in a named time zone, and the zone's offset.

#include "platform/core/Date.h"

#include <optional>
#include <ostream>
#include <string>

namespace orv {

/// A day and time on the proleptic Gregorian calendar, whatever calendar the user reads dates in.
struct CivilTime {
    int year { 1970 };
    int month { 1 };
    int day { 1 };
    int hour { 0 };
    int minute { 0 };
    double second { 0 };

    bool operator==(const CivilTime&) const = default;
};

std::ostream& operator<<(std::ostream&, const CivilTime&);

/// The date as the clocks of the zone show it; an empty id means the device's zone. Empty for an unknown zone id.
std::optional<CivilTime> civilTimeInZone(pf::Date date, const std::string& zoneId);

/// The zone's offset from UTC at the date in hours (daylight saving included); empty id means the device's zone.
/// Empty for an unknown zone id.
std::optional<double> zoneOffsetHours(pf::Date date, const std::string& zoneId);

/// The offset the zone's clocks keep on the day the date falls on there, the one at that day's local noon: on a day
/// whose clocks change in the night, a sunrise, a sunset and the sun's path lie after the change, whatever hour of
/// the day the date names. Empty for an unknown zone id.
std::optional<double> dayOffsetHours(pf::Date date, const std::string& zoneId);

}
