#pragma once
// Texts that describe a date against now or a second date: short-hand labels, spans and elapsed time.

#include "platform/core/Date.h"

#include <optional>
#include <string>

// Each reads the clock, the user's calendar, zone and locale at the call. Thread-safe.
namespace orv {

/// "(Today)", "(In Past)", "(Tomorrow)", "(This Friday)", "(Next Monday)", "(This Month)", or no value for a date
/// in a later month.
std::optional<std::string> shortHandDate(pf::Date);
/// The span from the date to `end`, naming a shared month or year once ("3 - 5 Mar", "28 Feb  - 3 Mar"); not
/// reordered when the end comes first.
std::string prettyDateRange(pf::Date, pf::Date end);
/// "just now", "5 minutes ago", "in 2 hours", …; beyond a week the short date and time.
std::string relativeTimeToString(pf::Date);

}
