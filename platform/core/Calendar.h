#pragma once
// Calendar: the fields of an instant in a calendar and a time zone, calendar arithmetic and lenient rebuilding.

#include "platform/core/Date.h"
#include "platform/core/Result.h"
#include "platform/core/TimeZone.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pf {

/// The fields of one instant as a calendar reads them. Months run 1 to 12, weekdays 1 (Sunday) to 7 (Saturday)
/// whatever the first weekday; the year is that of the calendar's current era (2567 in the Buddhist calendar).
struct DateComponents {
    int era { 0 };
    int year { 0 };
    int month { 0 };
    int day { 0 };
    int weekOfYear { 0 };
    int hour { 0 };
    int minute { 0 };
    int second { 0 };
    int weekday { 0 };
    int weekdayOrdinal { 0 };

    bool operator==(const DateComponents&) const = default;
};

std::ostream& operator<<(std::ostream&, const DateComponents&);

enum class CalendarUnit {
    year,
    month,
    day,
    hour,
    minute,
    second,
};

/// A calendar of a locale (Gregorian, Buddhist, Japanese, …) in one time zone, with a first weekday. Copies are
/// independent; one object is confined to one thread at a time.
class Calendar {
public:
    /// The user's calendar: the environment's locale, zone and first weekday, read at the call.
    static Calendar current();
    /// A Gregorian calendar for machine-facing work (astronomy, Julian days, stored stamps): its years are never
    /// Buddhist or era years, whatever the user's locale.
    static Calendar gregorian(const TimeZone& zone = TimeZone::current());
    /// `firstWeekday` 1 (Sunday) to 7 overrides the locale's rule; an unusable locale id falls back to ICU's root.
    static Result<Calendar> create(
        std::string_view localeId, const TimeZone& zone, std::optional<int> firstWeekday = {});

    Calendar(const Calendar&);
    Calendar& operator=(const Calendar&);
    Calendar(Calendar&&) noexcept;
    Calendar& operator=(Calendar&&) noexcept;
    ~Calendar();

    const TimeZone& timeZone() const { return m_zone; }
    /// The ICU calendar type, such as "gregorian", "buddhist" or "japanese".
    std::string type() const;
    int firstWeekday() const;
    /// The smallest and largest weekday values (1 and 7 in every calendar ICU has).
    int minimumWeekday() const;
    int maximumWeekday() const;

    DateComponents components(Date) const;
    /// Moves the instant by whole calendar units; larger units carry and the day clamps to the month's end
    /// (31 January plus one month is the last day of February). Amounts beyond ±2^31 are clamped.
    Date adding(Date, CalendarUnit, std::int64_t amount) const;
    /// The instant of the given fields in this calendar's current era, resolved leniently: day 0 is the last day of
    /// the month before, month 13 is January of the year after, minute 60 is the next hour.
    Date date(int year, int month, int day, int hour, int minute, int second) const;
    /// As `date()`, in the era of `components` (which matters only in calendars with several eras).
    Date date(const DateComponents& components) const;
    /// The number of days of the month holding the instant (28 to 31 in the Gregorian calendar).
    int daysInMonth(Date) const;
    /// The year of the instant counted on across eras, as a wheel of years shows it: the Gregorian year in the
    /// Japanese calendar, the era's year in a calendar of one era.
    int extendedYear(Date) const;
    /// The instant at the time of day of `date` on the given day of `extendedYear` and `month` (1 to 12); a day past
    /// the month's end settles on its last day. `date` itself where the calendar cannot place it.
    Date settingDay(Date date, int extendedYear, int month, int day) const;

private:
    struct Impl;
    Calendar(std::unique_ptr<Impl>, TimeZone);

    std::unique_ptr<Impl> m_impl;
    TimeZone m_zone;
};

}
