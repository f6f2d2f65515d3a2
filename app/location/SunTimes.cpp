// The sun-app link and the day summary.
#include "app/location/SunTimes.h"

#include "app/location/PlaceTime.h"
#include "app/location/SunPosition.h"

#include <fmt/format.h>

#include <cmath>

namespace orv {

// Turns a place and a date into text. The link takes its coordinates from coordinateText,
// longitude first, and its day from the zone's calendar; the summary gets its sunrise and sunset
// from a SunPosition.
std::string coordinateText(double degrees)
{
    if (!std::isfinite(degrees))
        return "0";
    std::string text = fmt::format("{:.7f}", degrees);
    // Seven decimals are printed for every value, so the stripping stops at the point: 50 goes
    // from "50.0000000" to "50." and then "50".
    while (text.ends_with('0'))
        text.pop_back();
    if (text.ends_with('.'))
        text.pop_back();
    // A tiny negative such as −0.00000001 rounds to "-0.0000000" and is stripped to "-0".
    if (text == "-0")
        text = "0";
    return text;
}

std::string returnBriselProStringForDate(
    std::optional<pf::Date> date, loc::Coordinate location, const std::string& zoneId)
{
    std::string link = fmt::format(
        "briselPro://?location={},{}", coordinateText(location.longitude), coordinateText(location.latitude));
    if (date) {
        auto day = civilTimeInZone(*date, zoneId);
        if (!day)
            day = civilTimeInZone(*date, {});
        if (day)
            link += fmt::format("&date={}:{}:{}", day->day, day->month, day->year);
    }
    return link;
}

std::string retrieveSunInfoForDate(pf::Date date, loc::Coordinate location, const std::string& zoneId)
{
    auto day = civilTimeInZone(date, zoneId);
    auto offset = dayOffsetHours(date, zoneId);
    if (!day || !offset)
        return {};
    // The events belong to the whole day, so noon is just a valid time to ask with.
    SunPosition noon(*day, 12, 0, location, static_cast<float>(*offset));
    return fmt::format("DATE: {:04}-{:02}-{:02} \nSunrise {} Sunset {}", day->year, day->month, day->day,
        noon.prettySunrise(), noon.prettySunset());
}

}
