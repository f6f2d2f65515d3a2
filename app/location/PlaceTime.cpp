// A place's clock through the platform's zones and its Gregorian calendar, so that era-based calendars never reach
// the astronomy.
#include "app/location/PlaceTime.h"

#include "platform/core/Calendar.h"
#include "platform/core/TimeZone.h"

namespace orv {

namespace {

std::optional<pf::TimeZone> zoneNamed(const std::string& zoneId)
{
    if (zoneId.empty())
        return pf::TimeZone::current();
    auto zone = pf::TimeZone::named(zoneId);
    if (zone.isError())
        return std::nullopt;
    return zone.value();
}

}

std::ostream& operator<<(std::ostream& out, const CivilTime& t)
{
    return out << t.year << "-" << t.month << "-" << t.day << " " << t.hour << ":" << t.minute << ":" << t.second;
}

std::optional<CivilTime> civilTimeInZone(pf::Date date, const std::string& zoneId)
{
    auto zone = zoneNamed(zoneId);
    if (!zone)
        return std::nullopt;
    auto fields = pf::Calendar::gregorian(*zone).components(date);
    CivilTime t;
    // Years before the common era count back from 1 BC, which astronomy numbers 0.
    t.year = fields.era == 0 ? 1 - fields.year : fields.year;
    t.month = fields.month;
    t.day = fields.day;
    t.hour = fields.hour;
    t.minute = fields.minute;
    t.second = fields.second;
    return t;
}

std::optional<double> zoneOffsetHours(pf::Date date, const std::string& zoneId)
{
    auto zone = zoneNamed(zoneId);
    if (!zone)
        return std::nullopt;
    return zone->secondsFromGmt(date) / 3600.0;
}

std::optional<double> dayOffsetHours(pf::Date date, const std::string& zoneId)
{
    auto clock = civilTimeInZone(date, zoneId);
    if (!clock)
        return std::nullopt;
    // Noon by the date's own clock; an hour out where the clocks change between, which keeps it within the day.
    double sinceNoon = (clock->hour - 12) * 3600.0 + clock->minute * 60.0 + clock->second;
    return zoneOffsetHours(pf::Date { date.secondsSince1970 - sinceNoon }, zoneId);
}

}
