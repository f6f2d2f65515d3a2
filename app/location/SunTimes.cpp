// The sun-app link, the day summary and the AM/PM clock text.
#include "app/location/SunTimes.h"

#include "app/location/PlaceTime.h"
#include "app/location/SunClockText.h"
#include "app/location/SunPosition.h"

#include <fmt/format.h>

#include <cmath>

namespace orv {

std::string coordinateText(double degrees)
{
    if (!std::isfinite(degrees))
        return "0";
    std::string text = fmt::format("{:.7f}", degrees);
    while (text.ends_with('0'))
        text.pop_back();
    if (text.ends_with('.'))
        text.pop_back();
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
    auto offset = zoneOffsetHours(date, zoneId);
    if (!day || !offset)
        return {};
    SunPosition noon(*day, 12, 0, location, static_cast<float>(*offset));
    return fmt::format("DATE: {:04}-{:02}-{:02} \nSunrise {} Sunset {}", day->year, day->month, day->day,
        noon.prettySunrise(), noon.prettySunset());
}

std::string timeToString(float time)
{
    if (!std::isfinite(time) || time < 0 || time > 1e6f)
        return sunNoTimeText;
    int hour = static_cast<int>(time);
    int minute = static_cast<int>(60.0f * (time - static_cast<float>(hour)) + 0.5f);
    if (minute >= 60) {
        hour += 1;
        minute -= 60;
    }
    hour %= 24;
    const char* suffix = hour < 12 ? " AM" : " PM";
    int shown = hour > 12 ? hour % 12 : (hour == 0 ? 12 : hour);
    return fmt::format("{}:{:02}{}", shown, minute, suffix);
}

}
