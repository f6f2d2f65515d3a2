#pragma once
// Fixed instants and a pinned environment for the date tests.

#include "platform/core/Calendar.h"
#include "platform/core/Environment.h"

namespace test {

/// Wednesday 6 March 2024 12:00 UTC, which is also 12:00 in London.
inline constexpr double wednesdayNoon = 1709726400.0;

/// An instant given as wall-clock fields in a zone, read in the Gregorian calendar.
inline pf::Date at(const char* zone, int year, int month, int day, int hour = 12, int minute = 0, int second = 0)
{
    return pf::Calendar::gregorian(pf::TimeZone::named(zone).value()).date(year, month, day, hour, minute, second);
}

inline pf::Date london(int year, int month, int day, int hour = 12, int minute = 0, int second = 0)
{
    return at("Europe/London", year, month, day, hour, minute, second);
}

}
