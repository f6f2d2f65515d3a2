// Clock texts of sun times.
#include "app/location/SunClockText.h"

#include <fmt/format.h>

#include <cmath>

namespace orv {

namespace {

bool isShowableTime(double hours)
{
    return std::isfinite(hours) && hours >= 0 && hours < 1e6;
}

// Hour and rounded minute with the minute-60 carry.
ClockComponents roundedComponents(double hours)
{
    float value = static_cast<float>(hours);
    int hour = static_cast<int>(value);
    int minute = static_cast<int>(std::floor(60.0f * (value - static_cast<float>(hour)) + 0.5f));
    if (minute >= 60) {
        hour += 1;
        minute -= 60;
    }
    return { hour, minute };
}

}

ClockComponents decimalTimeToComponants(double hours)
{
    if (!std::isfinite(hours) || std::fabs(hours) > 1e9)
        return {};
    int hour = static_cast<int>(hours);
    return { hour, static_cast<int>(60.0 * (hours - hour)) };
}

std::string sunClockText24(double hours)
{
    if (!isShowableTime(hours))
        return sunNoTimeText;
    auto c = roundedComponents(hours);
    return fmt::format("{}:{:02}", c.hour % 24, c.minute);
}

std::string sunClockTextAmPm(double hours)
{
    if (!isShowableTime(hours))
        return sunNoTimeText;
    auto c = decimalTimeToComponants(hours);
    int hour = c.hour % 24;
    const char* suffix = hour < 12 ? "AM" : "PM";
    int shown = hour > 12 ? hour % 12 : (hour == 0 ? 12 : hour);
    return fmt::format("{}:{:02}{}", shown, c.minute, suffix);
}

std::string sunDurationText(double hours)
{
    if (!isShowableTime(hours))
        return sunNoTimeText;
    auto c = roundedComponents(hours);
    return fmt::format("{}:{:02}", c.hour, c.minute);
}

}
