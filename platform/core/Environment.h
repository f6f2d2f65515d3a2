#pragma once
// The user's place in the world as the program reads it: locale, time zone, first weekday and the wall clock.
// Production follows the process (LANG, TZ, the system clock) at every call; tests pin all four.

#include <functional>
#include <optional>
#include <string>

namespace pf {

/// An ICU locale id such as "en_GB" or "th_TH@calendar=buddhist".
std::string currentLocaleId();
/// An Olson time-zone id such as "Europe/London": the pinned one, else the host's ($TZ, /etc/localtime), a zone
/// of the system's tz database being taken even where ICU does not know it.
std::string currentTimeZoneId();
/// 1 is Sunday … 7 is Saturday; empty means the locale's own rule.
std::optional<int> currentFirstWeekday();
/// Seconds since 1970 on the wall clock.
double currentTimeSince1970();

/// Pins the environment while it lives; a pinned clock's change stamps (`nextChangeStamp`) follow it alone and end with
/// it. Thread-safe to read; construct and destroy on one thread.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::string localeId, std::string timeZoneId, std::optional<double> fixedNowSince1970 = {},
        std::optional<int> firstWeekday = {});
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    /// Moves the pinned clock; only meaningful when a fixed time was given.
    void setNow(double secondsSince1970);

private:
    struct Saved;
    Saved* m_saved;
};

}
