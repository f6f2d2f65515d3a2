// SunPosition: one run of the solar position algorithm with the program's fixed atmosphere and time scale.
#include "app/location/SunPosition.h"

#include "app/foundation/NumberTexts.h"
#include "app/location/SolarPositionAlgorithm.h"
#include "app/location/SunClockText.h"

#include <fmt/format.h>

#include <cmath>

namespace orv {

// Fills a position from a SunDay: the first constructor fetches the shared day and delegates to
// the second, which asks that day for the given minute and copies its events beside the result.
// atInstant turns an instant into a zone's clock fields and offset, then takes the same path. The
// text methods work from the stored fields, and those for sunrise and sunset check isValid first.
SunPosition::SunPosition(const CivilTime& day, int hourValue, int minuteValue, loc::Coordinate place, double offset)
    : SunPosition(*SunDay::shared(day, place, offset), hourValue, minuteValue)
{
    // The shared day is matched on year, month and day alone, so its own CivilTime may hold
    // another caller's hour and minute; this puts the caller's back.
    sunDate = day;
}

SunPosition::SunPosition(const SunDay& day, int hourValue, int minuteValue)
    : hour(hourValue)
    , minute(minuteValue)
    , sunDate(day.day())
    , timeZoneOffset(day.timeZoneOffset())
    , location(day.location())
{
    SunPlace place;
    resultCode = day.resultCode();
    if (resultCode == 0)
        resultCode = day.positionAt(hourValue, minuteValue, place);
    if (resultCode != 0) {
        // Elevation starts at 1000, unlike the other results, so a rejected input has to zero it
        // here.
        elevation = 0;
        return;
    }
    const auto& events = day.events();
    elevation = place.elevation;
    azimuth = place.azimuth;
    sunrise = events.sunrise;
    sunset = events.sunset;
    midday = events.suntransit;
    lengthOfDay = events.lengthOfDay;
    dayKind = events.dayKind;
    // The factor is 1 at 45°, about 1.73 at 30°, and negative below the horizon.
    sf = 1.0 / std::tan(deg2rad(elevation));
}

SunPosition SunPosition::atInstant(pf::Date date, loc::Coordinate place, const std::string& zoneId)
{
    auto clock = civilTimeInZone(date, zoneId);
    auto offset = zoneOffsetHours(date, zoneId);
    if (!clock || !offset) {
        // positionAt rejects an hour of −1, which gives the result a non-zero resultCode.
        SunPosition refused(CivilTime {}, -1, 0, place, 0);
        return refused;
    }
    return SunPosition(*clock, clock->hour, clock->minute, place, *offset);
}

std::string SunPosition::time() const
{
    return fmt::format("{}:{}", hour, minute);
}

double SunPosition::currentTimeAsPropOfLOD() const
{
    // With sunrise at 6, a day of 12 hours and the clock at 9:00 this gives 0.25; before sunrise
    // it is negative.
    return (decimalTime() - sunrise) / lengthOfDay;
}

std::string SunPosition::prettyCompensatedAzimuth() const
{
    return roundToDegrees(compensatedAzimuth(), 0);
}

std::string SunPosition::prettyElevation() const
{
    return roundToDegrees(elevation, 0);
}

std::string SunPosition::prettySunrise() const
{
    return isValid() ? sunClockText(sunrise, useMilitaryTime) : sunNoTimeText;
}

std::string SunPosition::prettySunset() const
{
    return isValid() ? sunClockText(sunset, useMilitaryTime) : sunNoTimeText;
}

std::string SunPosition::prettyTime() const
{
    return sunClockText(decimalTime(), useMilitaryTime);
}

std::string SunPosition::truncatedTime() const
{
    if (useMilitaryTime)
        return sunClockText24(decimalTime());
    auto c = decimalTimeToComponants(decimalTime());
    if (c.minutes > 0)
        return sunClockTextAmPm(decimalTime());
    // 15 becomes 3, while 12 is kept, so noon reads "12 PM".
    auto shown = c.hour > 12 ? c.hour % 12 : c.hour;
    return fmt::format("{} {}", shown, c.hour <= 11 ? "AM" : "PM");
}

std::string SunPosition::dataSnapShot() const
{
    return fmt::format("{} ({}), az:{}", prettyTime(), roundTo(timeZoneOffset, 1), roundTo(azimuth, 1));
}

}
