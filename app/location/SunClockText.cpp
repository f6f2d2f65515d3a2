// Clock texts of sun times over the foundation's clock texts.
#include "app/location/SunClockText.h"

#include "app/foundation/NumberTexts.h"

#include <cmath>

namespace orv {

namespace {

bool isShowableTime(double hours)
{
    return std::isfinite(hours) && hours >= 0 && hours < 1e6;
}

}

std::string sunClockText24(double hours)
{
    if (!isShowableTime(hours))
        return sunNoTimeText;
    std::string text = timeToMilitaryTime(std::fmod(hours, 24.0));
    // A time within half a minute of midnight carries into hour 24, which the clock shows as 0.
    if (text.starts_with("24:"))
        text.replace(0, 2, "0");
    return text;
}

std::string sunClockTextAmPm(double hours)
{
    if (!isShowableTime(hours))
        return sunNoTimeText;
    return timeToAMPMString(hours);
}

std::string sunClockText(double hours, bool military)
{
    return military ? sunClockText24(hours) : sunClockTextAmPm(hours);
}

std::string sunDurationText(double hours)
{
    if (!isShowableTime(hours))
        return sunNoTimeText;
    return timeToMilitaryTime(hours);
}

}
