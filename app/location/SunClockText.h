#pragma once
// Clock texts of sun times given as fractional hours (7.5 is 07:30), with a dash for a time the day does not have.

#include <string>

namespace orv {

/// Shown in place of a time the sun does not have (no sunrise, no sunset, an absent light period).
inline constexpr const char* sunNoTimeText = "—";

/// "7:05", "18:30". Minutes are rounded; a minute that rounds to 60 carries into the hour and 24 wraps to 0. A
/// negative or non-finite time (the no-rise sentinel, an absent period) gives sunNoTimeText.
std::string sunClockText24(double hours);

/// "7:15AM", "12:30AM", "1:15PM" with the minutes truncated. Negative or non-finite gives sunNoTimeText.
std::string sunClockTextAmPm(double hours);

/// sunClockText24 when military is true, else sunClockTextAmPm.
std::string sunClockText(double hours, bool military);

/// A span in hours and minutes ("12:34", "24:00"), rounded to the minute and never wrapped.
std::string sunDurationText(double hours);

}
