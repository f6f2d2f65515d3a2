#pragma once
// Clock texts of sun times given as fractional hours (7.5 is 07:30): the 24-hour and AM/PM forms and durations.

#include <string>

namespace orv {

/// Shown in place of a time the sun does not have (no sunrise, no sunset, an absent light period).
inline constexpr const char* sunNoTimeText = "—";

/// "7:05", "18:30". Minutes are rounded; a minute that rounds to 60 carries into the hour and 24 wraps to 0. A
/// negative or non-finite time (the no-rise sentinel, an absent period) gives sunNoTimeText.
std::string sunClockText24(double hours);

/// "7:15AM", "12:30AM", "1:15PM" with the minutes truncated. Negative or non-finite gives sunNoTimeText.
std::string sunClockTextAmPm(double hours);

/// A span in hours and minutes ("12:34", "24:00"), rounded to the minute and never wrapped.
std::string sunDurationText(double hours);

/// Splits a clock time into hour and minute, both truncated toward zero.
struct ClockComponents {
    int hour { 0 };
    int minute { 0 };
};
ClockComponents decimalTimeToComponants(double hours);

}
