// SunPosition: one run of the solar position algorithm with the program's fixed atmosphere and time scale.
#include "app/location/SunPosition.h"

#include "app/foundation/NumberTexts.h"
#include "app/location/SolarPositionAlgorithm.h"
#include "app/location/SunClockText.h"

#include <fmt/format.h>

#include <cmath>

namespace orv {

namespace {

constexpr double fixedDeltaT = 64.797;
constexpr double fixedPressure = 835;
constexpr double fixedTemperature = 10;
constexpr double fixedRefraction = 0.5667;
constexpr double sunRadius = 0.26667;

}

SunPosition::SunPosition(const CivilTime& day, int hourValue, int minuteValue, loc::Coordinate place, double offset)
    : sunDate(day)
    , timeZoneOffset(offset)
    , location(place)
{
    spa_data record;
    record.year = day.year;
    record.month = day.month;
    record.day = day.day;
    record.hour = hourValue;
    record.minute = minuteValue;
    record.second = 0;
    record.timezone = offset;
    record.delta_ut1 = 0;
    record.delta_t = fixedDeltaT;
    record.longitude = place.longitude;
    record.latitude = place.latitude;
    record.elevation = 0;
    record.pressure = fixedPressure;
    record.temperature = fixedTemperature;
    record.slope = 0;
    record.azm_rotation = 0;
    record.atmos_refract = fixedRefraction;
    record.function = SPA_ALL;
    // NaN fails no range check, so it is refused here.
    bool finite = std::isfinite(offset) && std::isfinite(place.latitude) && std::isfinite(place.longitude);
    resultCode = finite ? spa_calculate(&record) : 10;

    hour = hourValue;
    minute = minuteValue;
    if (resultCode != 0) {
        elevation = 0;
        return;
    }
    midday = record.suntransit;
    elevation = record.e;
    azimuth = record.azimuth;
    sunrise = record.sunrise;
    sunset = record.sunset;
    sf = 1.0 / std::tan(deg2rad(elevation));

    if (sunrise == spaNoRiseOrSet || sunset == spaNoRiseOrSet) {
        // Which side of the rise altitude the sun stays on follows from the day's declination.
        double h0 = deg2rad(-(sunRadius + fixedRefraction));
        double phi = deg2rad(place.latitude);
        double delta = deg2rad(record.delta);
        double argument = (std::sin(h0) - std::sin(phi) * std::sin(delta)) / (std::cos(phi) * std::cos(delta));
        dayKind = argument < 0 ? SunDayKind::polarDay : SunDayKind::polarNight;
        lengthOfDay = dayKind == SunDayKind::polarDay ? 24 : 0;
        return;
    }
    lengthOfDay = sunset >= sunrise ? sunset - sunrise : sunset + 24 - sunrise;
}

SunPosition SunPosition::atInstant(pf::Date date, loc::Coordinate place, const std::string& zoneId)
{
    auto clock = civilTimeInZone(date, zoneId);
    auto offset = zoneOffsetHours(date, zoneId);
    if (!clock || !offset) {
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
    return hasRiseAndSet() ? sunClockText(sunrise, useMilitaryTime) : sunNoTimeText;
}

std::string SunPosition::prettySunset() const
{
    return hasRiseAndSet() ? sunClockText(sunset, useMilitaryTime) : sunNoTimeText;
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
    auto shown = c.hour > 12 ? c.hour % 12 : c.hour;
    return fmt::format("{} {}", shown, c.hour <= 11 ? "AM" : "PM");
}

std::string SunPosition::dataSnapShot() const
{
    return fmt::format("{} ({}), az:{}", prettyTime(), roundTo(timeZoneOffset, 1), roundTo(azimuth, 1));
}

}
