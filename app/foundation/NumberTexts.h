#pragma once
// The short texts numbers are shown in: locale decimals, degrees, percentages, signs, padding, clock times and units.

#include <concepts>
#include <cstdint>
#include <string>

namespace orv {

// Pure functions: any thread. The decimal texts read the user's locale on every call; digits stay ASCII and the
// minus sign is "-". A value that is not finite reads "NaN", "∞" or "-∞".

/// The value rounded to `places` decimal places (negative places round to tens, hundreds …), written with the
/// locale's decimal separator, without grouping, trailing zeros or "-0". The float form rounds its six-decimal text
/// with halves away from zero (2.675 gives 2.68); the double form rounds its shortest text with halves to even
/// (0.125 gives 0.12).
std::string roundTo(float value, std::int16_t places);
std::string roundTo(double value, std::int16_t places);
/// The value with every digit it has, not rounded: shortest round-trip digits, whole numbers with ".0" (9.5,
/// 9.87654321, 0.0). Not localised.
std::string plainNumber(double value);
/// roundTo() followed by the degree sign "°".
std::string roundToDegrees(float value, std::int16_t places);
std::string roundToDegrees(double value, std::int16_t places);
/// roundTo() followed by "%".
std::string roundToPercent(float value, std::int16_t places);
std::string roundToPercent(double value, std::int16_t places);
/// "+ " and roundTo() when the value is above 0 (so 0.4 at 0 places reads "+ 0"); the bare roundTo() otherwise.
std::string roundToPlus(float value, std::int16_t places);
std::string roundToPlus(double value, std::int16_t places);
/// value × 100 at 0 places followed by "%": 0.125 reads 13% from a float and 12% from a double.
std::string toPercentage(float value);
std::string toPercentage(double value);
/// The degrees of |value| with " L" for a positive and " R" for a negative angle of 1 or more: -12 reads "12° R".
std::string roundToDegreesLeftRight(float value, std::int16_t places);
/// The decimal text of metres in feet, and of feet in metres.
std::string metersToFeet(double meters, std::int16_t roundTo);
std::string feetToMeters(double feet, std::int16_t roundTo);
/// Degrees, minutes and seconds, computed in single precision: 51.5 reads 51° 30' 0". Only the whole degrees carry
/// the sign.
std::string convertDecimalToMinutesAndSeconds(float degrees);
std::string convertDecimalToMinutesAndSeconds(double degrees);

/// "0" in front of a number below 10: 7 reads 07. The floating forms pad roundToInt() of the value (9.6 reads 10).
std::string addZero(std::int64_t value);
template <std::integral T> std::string addZero(T value)
{
    return addZero(static_cast<std::int64_t>(value));
}
std::string addZero(float value);
std::string addZero(double value);

// Clock times from decimal hours (13.25 is a quarter past one in the afternoon).

struct HourAndMinutes {
    std::int64_t hour { 0 };
    std::int64_t minutes { 0 };

    bool operator==(const HourAndMinutes&) const = default;
};

/// Both parts truncated toward zero: 9.999 gives 9 and 59. NaN gives 0 and 0.
HourAndMinutes decimalTimeToComponants(double hours);

/// 24-hour text with the minutes rounded and carried: 6.5 reads 6:30, 5.9999 reads 6:00. The hour is not wrapped,
/// since day lengths are written this way too (23.999 reads 24:00). The double forms narrow to float first.
std::string timeToMilitaryTime(float hours);
std::string timeToMilitaryTime(double hours);
/// 12-hour text with the minutes truncated and no space: 0.25 reads 12:15AM, 13.0834 reads 1:05PM. Hours of a
/// following day wrap: 24.5 reads 12:30AM.
std::string timeToAMPMString(float hours);
std::string timeToAMPMString(double hours);
/// 12-hour text with a space and hour 0 kept as 0: 0.25 reads 0:15 AM, 13.5 reads 1:30 PM.
std::string timeToString(float hours);
std::string timeToString(double hours);

enum class ClockFormat {
    twelveHour,
    twentyFourHour,
};

/// timeToMilitaryTime() for the 24-hour clock, timeToAMPMString() for the 12-hour clock.
std::string timeToAppropriateString(double hours, ClockFormat);

/// Decimal hours of a clock time.
double decimalHours(double hour, double minutes, double seconds);

// Lengths. The float inch-millimetre conversions run in 64 bits; inchesToMeters(float) uses 39.37 inches to the
// metre, the double form goes through millimetres.

float inchesToMillimeters(float inches);
float millimetersToInches(float millimeters);
float inchesToMeters(float inches);
double inchesToMillimeters(double inches);
double millimetersToInches(double millimeters);
double inchesToMeters(double inches);
double feetToMeters(double feet);
double metersToMiles(double meters);

}
