/*
 * Writes numbers as display texts and converts lengths between units. The decimal texts turn the
 * value into digits first and round that string with detail::roundDecimalText; the degree,
 * percent, signed and length texts add to what roundTo returns. The clock texts split decimal
 * hours into whole hours and minutes, then choose the hour's form and the suffix. Their double
 * forms narrow to float first, so both widths give the same text.
 */
#include "app/foundation/NumberTexts.h"

#include "app/foundation/DecimalTextInternal.h"
#include "app/foundation/NumberRounding.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace orv {

namespace {

constexpr const char* degreeSign = "\u00B0";

// Callers rule out finite values first, so whatever is not NaN here is an infinity and its sign is
// all that is left to read.
std::string nonFiniteText(double value)
{
    if (std::isnan(value))
        return "NaN";
    return value < 0 ? "-\u221E" : "\u221E";
}

std::string fixedSixDigits(double value)
{
    // The longest double has 309 digits before the point; with a sign, the point and six decimals
    // that is 317 characters, so the conversion cannot run out of room.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    return std::string(buffer, result.ptr);
}

std::string hourMinuteText(std::int64_t hour, std::int64_t minutes)
{
    return std::to_string(hour) + ":" + (minutes < 10 ? "0" : "") + std::to_string(minutes);
}

// A later day's hours in 12-hour form: 24.5 is half past midnight.
std::int64_t wrapDay(std::int64_t hour)
{
    // 24 becomes 0 and 49 becomes 1; hours below 24, negative ones included, pass unchanged.
    return hour >= 24 ? hour % 24 : hour;
}

}

std::string roundTo(float value, std::int16_t places)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    // Six decimals hide the error of single precision: 2.675 is stored slightly low but is written
    // 2.675000, so the half is seen as a half and rounds up.
    return detail::roundDecimalText(
        fixedSixDigits(static_cast<double>(value)), places, detail::HalfRule::awayFromZero, detail::decimalSeparator());
}

std::string plainNumber(double value)
{
    return detail::plainNumberText(value);
}

std::string roundTo(double value, std::int16_t places)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    // The tie is judged on the shortest digits, not on the stored binary value: 2.675 gives 2.68
    // and 2.665 gives 2.66, each going to the even digit.
    return detail::roundDecimalText(
        detail::shortestDigits(value), places, detail::HalfRule::toEven, detail::decimalSeparator());
}

std::string roundToDegrees(float value, std::int16_t places)
{
    return roundTo(value, places) + degreeSign;
}

std::string roundToDegrees(double value, std::int16_t places)
{
    return roundTo(value, places) + degreeSign;
}

std::string roundToPercent(float value, std::int16_t places)
{
    return roundTo(value, places) + "%";
}

std::string roundToPercent(double value, std::int16_t places)
{
    return roundTo(value, places) + "%";
}

std::string roundToPlus(float value, std::int16_t places)
{
    return (value > 0 ? "+ " : "") + roundTo(value, places);
}

std::string roundToPlus(double value, std::int16_t places)
{
    // The sign is chosen from the unrounded value; a negative number brings its own minus from
    // roundTo.
    return (value > 0 ? "+ " : "") + roundTo(value, places);
}

std::string toPercentage(float value)
{
    return roundTo(value * 100.0f, 0) + "%";
}

std::string toPercentage(double value)
{
    return roundTo(value * 100.0, 0) + "%";
}

std::string roundToDegreesLeftRight(float value, std::int16_t places)
{
    float magnitude = std::fabs(value);
    std::string text = roundToDegrees(magnitude, places);
    // The test uses the unrounded magnitude, so 0.6 at 0 places reads "1°" without a letter.
    if (magnitude < 1)
        return text;
    return text + (value < 0 ? " R" : " L");
}

std::string metersToFeet(double meters, std::int16_t roundTo)
{
    // The parameter hides the function of the same name, so the call has to be qualified.
    return orv::roundTo(meters * 3.28084, roundTo);
}

std::string feetToMeters(double feet, std::int16_t roundTo)
{
    return orv::roundTo(feet / 3.28084, roundTo);
}

std::string convertDecimalToMinutesAndSeconds(float degrees)
{
    float whole = std::trunc(degrees);
    // 12.28125 leaves 0.28125 of a degree, which is 16.875 minutes; the 0.875 left over is 52.5
    // seconds, giving 12° 16' 52.5". For a negative angle the fraction is negative too, so its
    // sign is dropped before the minutes are split.
    float minutes = 60.0f * (degrees - whole);
    if (minutes < 0)
        minutes = -minutes;
    float wholeMinutes = std::trunc(minutes);
    float seconds = 60.0f * (minutes - wholeMinutes);
    return std::to_string(truncatingToInt(whole)) + degreeSign + " " + std::to_string(truncatingToInt(wholeMinutes))
        + "' " + roundTo(seconds, 2) + "\"";
}

std::string convertDecimalToMinutesAndSeconds(double degrees)
{
    return convertDecimalToMinutesAndSeconds(static_cast<float>(degrees));
}

std::string addZero(std::int64_t value)
{
    return (value < 10 ? "0" : "") + std::to_string(value);
}

std::string addZero(float value)
{
    return addZero(roundToInt(value));
}

std::string addZero(double value)
{
    return addZero(roundToInt(value));
}

HourAndMinutes decimalTimeToComponants(double hours)
{
    std::int64_t hour = truncatingToInt(hours);
    // The fraction keeps the sign of the input: -1.5 gives -1 and -30.
    return { hour, truncatingToInt((hours - static_cast<double>(hour)) * 60.0) };
}

std::string timeToMilitaryTime(float hours)
{
    std::int64_t hour = truncatingToInt(hours);
    // 7.995 hours leave about 59.7 minutes, which round to 60 and are carried below to read 8:00.
    std::int64_t minutes = roundToInt(60.0f * (hours - static_cast<float>(hour)));
    // Rounded minutes reach 60 at most: carry them into the hour rather than write 7:60.
    if (minutes >= 60) {
        minutes = 0;
        // An infinite input saturates the hour at the largest integer, where an increment would
        // overflow.
        if (hour < std::numeric_limits<std::int64_t>::max())
            ++hour;
    }
    return std::to_string(hour) + ":" + addZero(minutes);
}

std::string timeToMilitaryTime(double hours)
{
    return timeToMilitaryTime(static_cast<float>(hours));
}

std::string timeToAMPMString(float hours)
{
    auto [hour, minutes] = decimalTimeToComponants(hours);
    // The wrap has to come before the suffix is chosen: 24.5 becomes hour 0 and reads AM, where 24
    // would read PM.
    hour = wrapDay(hour);
    const char* suffix = hour < 12 ? "AM" : "PM";
    std::int64_t dialHour = hour > 12 ? hour % 12 : hour;
    // Midnight is hour 0 and is shown as 12. Noon is not above 12, so it is already 12 and keeps
    // PM.
    if (dialHour == 0)
        dialHour = 12;
    return hourMinuteText(dialHour, minutes) + suffix;
}

std::string timeToAMPMString(double hours)
{
    return timeToAMPMString(static_cast<float>(hours));
}

std::string timeToString(float hours)
{
    auto [hour, minutes] = decimalTimeToComponants(hours);
    hour = wrapDay(hour);
    const char* suffix = hour < 12 ? " AM" : " PM";
    // Unlike timeToAMPMString, this leaves hour 0 alone, so 24.5 wraps and reads "0:30 AM".
    std::int64_t dialHour = hour > 12 ? hour - 12 : hour;
    return hourMinuteText(dialHour, minutes) + suffix;
}

std::string timeToString(double hours)
{
    return timeToString(static_cast<float>(hours));
}

std::string timeToAppropriateString(double hours, ClockFormat format)
{
    return format == ClockFormat::twentyFourHour ? timeToMilitaryTime(hours) : timeToAMPMString(hours);
}

double decimalHours(double hour, double minutes, double seconds)
{
    // 13 hours, 15 minutes and 36 seconds give 13 + 0.25 + 0.01 = 13.26. The parts are not
    // range-checked: 90 minutes simply add 1.5.
    return hour + minutes / 60.0 + seconds / 3600.0;
}

float inchesToMillimeters(float inches)
{
    return static_cast<float>(static_cast<double>(inches) * 25.4);
}

float millimetersToInches(float millimeters)
{
    return static_cast<float>(static_cast<double>(millimeters) / 25.4);
}

float inchesToMeters(float inches)
{
    return inches / 39.37f;
}

double inchesToMillimeters(double inches)
{
    return inches * 25.4;
}

double millimetersToInches(double millimeters)
{
    return millimeters / 25.4;
}

double inchesToMeters(double inches)
{
    return inchesToMillimeters(inches) / 1000.0;
}

// Returns the number, while the form with a places argument returns text; leaving that argument
// out of a call changes the result type.
double feetToMeters(double feet)
{
    return feet / 3.28084;
}

double metersToMiles(double meters)
{
    return meters * 0.000621371;
}

}
