#pragma once
// The fixed date texts the user reads, the locale's style-based date texts and its weekday and month names.

#include "platform/core/Date.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Environment.h"
#include "platform/core/TimeZone.h"

#include <optional>
#include <string>

// Texts follow the user's locale and the current zone, read at each call. Thread-safe: formatters are kept per
// thread and reused while the locale and zone stay the same.
namespace orv {

/// "5 Mar".
std::string dayAndMonthString(pf::Date);
/// "5 Mar 24": the last two digits of the calendar year (30 December 2024 is "30 Dec 24").
std::string fullDateString(pf::Date);
/// "Mar".
std::string monthString(pf::Date);
/// "Tuesday"; always present.
std::optional<std::string> dayOfWeek(pf::Date);
/// dayAndMonthString() within the current year, else fullDateString().
std::string smartDateString(pf::Date);

/// The locale's text for the styles. With relative formatting on, near days read as words ("today, 10:15"), judged
/// against the system clock.
std::string toString(pf::Date, pf::DateFormatterStyle dateStyle, pf::DateFormatterStyle timeStyle,
    pf::RelativeFormatting, const pf::TimeZone& zone = pf::TimeZone::current(),
    const std::string& localeId = pf::currentLocaleId());
/// Short date and short time in the current zone and locale ("05/03/2024, 22:15" in en_GB).
std::string toString(pf::Date);

std::string weekdayToString(pf::Date);
std::string shortWeekdayToString(pf::Date);
std::string veryShortWeekdayToString(pf::Date);
std::string monthToString(pf::Date);
std::string shortMonthToString(pf::Date);
std::string veryShortMonthToString(pf::Date);

}
