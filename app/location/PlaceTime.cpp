// Time-zone look-ups through ICU, always on the Gregorian calendar so that era-based calendars never reach the
// astronomy.
#include "app/location/PlaceTime.h"

#include "platform/core/Environment.h"

#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include <memory>

namespace orv {

namespace {

std::unique_ptr<icu::TimeZone> zoneNamed(const std::string& zoneId)
{
    std::string id = zoneId.empty() ? pf::currentTimeZoneId() : zoneId;
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id)));
    if (!zone || *zone == icu::TimeZone::getUnknown())
        return nullptr;
    return zone;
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
    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar calendar(zone.release(), icu::Locale::getRoot(), status);
    if (U_FAILURE(status))
        return std::nullopt;
    // Proleptic Gregorian throughout: astronomy never wants the Julian calendar's days.
    calendar.setGregorianChange(-1e300, status);
    calendar.setTime(date.secondsSince1970 * 1000.0, status);
    CivilTime t;
    int era = calendar.get(UCAL_ERA, status);
    int yearOfEra = calendar.get(UCAL_YEAR, status);
    t.year = era == icu::GregorianCalendar::BC ? 1 - yearOfEra : yearOfEra;
    t.month = calendar.get(UCAL_MONTH, status) + 1;
    t.day = calendar.get(UCAL_DATE, status);
    t.hour = calendar.get(UCAL_HOUR_OF_DAY, status);
    t.minute = calendar.get(UCAL_MINUTE, status);
    t.second = calendar.get(UCAL_SECOND, status) + calendar.get(UCAL_MILLISECOND, status) / 1000.0;
    if (U_FAILURE(status))
        return std::nullopt;
    return t;
}

std::optional<double> zoneOffsetHours(pf::Date date, const std::string& zoneId)
{
    auto zone = zoneNamed(zoneId);
    if (!zone)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    int32_t rawOffset = 0, dstOffset = 0;
    zone->getOffset(date.secondsSince1970 * 1000.0, false, rawOffset, dstOffset, status);
    if (U_FAILURE(status))
        return std::nullopt;
    return (rawOffset + dstOffset) / 3600000.0;
}

}
