/*
 * Wraps an ICU calendar to split dates into components, build dates from components and move them
 * by calendar units. The queries about a date load it into the one ICU object the Calendar owns
 * and then read fields back, so even const methods change shared state: one Calendar must not be
 * used by two threads at once. Copies clone the ICU object and are independent. ICU calls pass an
 * error status along and do nothing once it holds a failure, which is why a method can make
 * several calls and check once at its end.
 */
#include "platform/core/Calendar.h"

#include "platform/core/Environment.h"
#include "platform/core/IcuInternal.h"

#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace pf {

using namespace icu_support;

struct Calendar::Impl {
    std::unique_ptr<icu::Calendar> calendar;
};

namespace {

UCalendarDateFields icuField(CalendarUnit unit)
{
    switch (unit) {
    case CalendarUnit::year:
        return UCAL_YEAR;
    case CalendarUnit::month:
        return UCAL_MONTH;
    case CalendarUnit::day:
        return UCAL_DATE;
    case CalendarUnit::hour:
        return UCAL_HOUR_OF_DAY;
    case CalendarUnit::minute:
        return UCAL_MINUTE;
    case CalendarUnit::second:
        return UCAL_SECOND;
    }
    ORV_UNREACHABLE("unknown calendar unit");
}

}

Calendar::Calendar(std::unique_ptr<Impl> impl, TimeZone zone)
    : m_impl(std::move(impl))
    , m_zone(std::move(zone))
{
}

// The clone gives the copy its own time and fields; sharing the ICU object would let a query on
// one disturb the other.
Calendar::Calendar(const Calendar& other)
    : m_impl(std::make_unique<Impl>(Impl { std::unique_ptr<icu::Calendar>(other.m_impl->calendar->clone()) }))
    , m_zone(other.m_zone)
{
}

Calendar& Calendar::operator=(const Calendar& other)
{
    // The temporary selects the move assignment, so this does not call itself, and a clone that
    // throws leaves the target as it was.
    if (this != &other)
        *this = Calendar(other);
    return *this;
}

Calendar::Calendar(Calendar&&) noexcept = default;
Calendar& Calendar::operator=(Calendar&&) noexcept = default;
Calendar::~Calendar() = default;

Result<Calendar> Calendar::create(std::string_view localeId, const TimeZone& zone, std::optional<int> firstWeekday)
{
    // ICU numbers weekdays from 1 for Sunday to 7 for Saturday, so the checked value can be cast
    // directly further down.
    if (firstWeekday && (*firstWeekday < 1 || *firstWeekday > 7))
        return Error { ErrorCode::invalidArgument, fmt::format("first weekday {} is not 1 to 7", *firstWeekday) };
    icu::Locale locale(std::string(localeId).c_str());
    UErrorCode status = U_ZERO_ERROR;
    // ICU takes ownership of the zone, hence the release().
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(makeZone(zone).release(), locale, status));
    if (U_FAILURE(status) || !calendar)
        return Error { ErrorCode::unavailable,
            fmt::format("no calendar for locale \"{}\": {}", localeId, u_errorName(status)) };
    // Lenient calendars roll fields that are out of range into the next unit instead of failing:
    // month 13 becomes January of the following year.
    calendar->setLenient(true);
    if (firstWeekday)
        calendar->setFirstDayOfWeek(static_cast<UCalendarDaysOfWeek>(*firstWeekday));
    return Calendar(std::make_unique<Impl>(Impl { std::move(calendar) }), zone);
}

Calendar Calendar::current()
{
    // Building a calendar reads the locale's week rules; a copy of the last one built on this thread is cheaper.
    struct Last {
        std::string localeId;
        std::string zoneId;
        std::optional<int> firstWeekday;
        std::optional<Calendar> calendar;
    };
    // One cache per thread needs no lock, and the caller gets a clone, so its queries leave the
    // cached calendar alone.
    thread_local Last s_last;
    auto localeId = currentLocaleId();
    auto zone = TimeZone::current();
    auto firstWeekday = currentFirstWeekday();
    if (!s_last.calendar || s_last.localeId != localeId || s_last.zoneId != zone.id()
        || s_last.firstWeekday != firstWeekday) {
        auto made = create(localeId, zone, firstWeekday);
        s_last = Last { localeId, zone.id(), firstWeekday, made ? std::move(made).value() : gregorian(zone) };
    }
    return *s_last.calendar;
}

Calendar Calendar::gregorian(const TimeZone& zone)
{
    UErrorCode status = U_ZERO_ERROR;
    // The root locale keeps the week rules independent of the user's settings.
    auto calendar = std::make_unique<icu::GregorianCalendar>(makeZone(zone).release(), icu::Locale::getRoot(), status);
    ORV_ASSERT(U_SUCCESS(status), "the Gregorian calendar is built into ICU");
    calendar->setLenient(true);
    return Calendar(std::make_unique<Impl>(Impl { std::move(calendar) }), zone);
}

std::string Calendar::type() const
{
    return m_impl->calendar->getType();
}

int Calendar::firstWeekday() const
{
    UErrorCode status = U_ZERO_ERROR;
    return m_impl->calendar->getFirstDayOfWeek(status);
}

int Calendar::minimumWeekday() const
{
    return m_impl->calendar->getMinimum(UCAL_DAY_OF_WEEK);
}

int Calendar::maximumWeekday() const
{
    return m_impl->calendar->getMaximum(UCAL_DAY_OF_WEEK);
}

DateComponents Calendar::components(Date date) const
{
    auto& calendar = *m_impl->calendar;
    UErrorCode status = U_ZERO_ERROR;
    calendar.setTime(toUDate(date), status);
    auto field = [&](UCalendarDateFields which) { return calendar.get(which, status); };
    DateComponents result;
    result.era = field(UCAL_ERA);
    result.year = field(UCAL_YEAR);
    // ICU counts months from 0, so January arrives as 0 and leaves as 1; rebuild() and
    // settingDay() subtract the 1 again.
    result.month = field(UCAL_MONTH) + 1;
    result.day = field(UCAL_DATE);
    result.weekOfYear = field(UCAL_WEEK_OF_YEAR);
    result.hour = field(UCAL_HOUR_OF_DAY);
    result.minute = field(UCAL_MINUTE);
    result.second = field(UCAL_SECOND);
    result.weekday = field(UCAL_DAY_OF_WEEK);
    // Counts which occurrence of its weekday the day is within the month: the 17th gives 3, as the
    // third of its kind.
    result.weekdayOrdinal = field(UCAL_DAY_OF_WEEK_IN_MONTH);
    if (U_FAILURE(status))
        return {};
    return result;
}

// Moves by calendar rules, not by fixed lengths: one month after 31 January is the last day of
// February. If ICU reports a failure the date comes back unchanged.
Date Calendar::adding(Date date, CalendarUnit unit, std::int64_t amount) const
{
    auto& calendar = *m_impl->calendar;
    UErrorCode status = U_ZERO_ERROR;
    // ICU's fields hold whole milliseconds; carry the fraction beyond them across the move.
    UDate millis = toUDate(date);
    // Rounding down keeps the carried fraction from 0 up to 1 on both sides of the epoch: 1000.25
    // splits into 1000 and 0.25, and -0.25 into -1 and 0.75.
    UDate whole = std::floor(millis);
    calendar.setTime(whole, status);
    constexpr std::int64_t lowest = std::numeric_limits<int32_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<int32_t>::max();
    // Clamped before the cast because ICU takes 32 bits; a plain cast would turn 2^32 + 1 into 1.
    calendar.add(icuField(unit), static_cast<int32_t>(std::clamp(amount, lowest, highest)), status);
    UDate moved = calendar.getTime(status);
    if (U_FAILURE(status))
        return date;
    return fromUDate(moved + (millis - whole));
}

namespace {

// Sets the fields and lets ICU resolve them when the time is asked for. The week and weekday parts
// are ignored, and a day past the month's end rolls over: 31 April gives 1 May. A failure gives a
// default Date.
Date rebuild(icu::Calendar& calendar, std::optional<int> era, const DateComponents& parts)
{
    UErrorCode status = U_ZERO_ERROR;
    // Fields left from an earlier query, milliseconds among them, would otherwise leak into the
    // new date.
    calendar.clear();
    // Without an era the calendar takes its default: AD, or the current era of the Japanese calendar.
    if (era)
        calendar.set(UCAL_ERA, *era);
    calendar.set(UCAL_YEAR, parts.year);
    calendar.set(UCAL_MONTH, parts.month - 1);
    calendar.set(UCAL_DATE, parts.day);
    calendar.set(UCAL_HOUR_OF_DAY, parts.hour);
    calendar.set(UCAL_MINUTE, parts.minute);
    calendar.set(UCAL_SECOND, parts.second);
    UDate millis = calendar.getTime(status);
    if (U_FAILURE(status))
        return Date {};
    return fromUDate(millis);
}

}

Date Calendar::date(int year, int month, int day, int hour, int minute, int second) const
{
    // The zeros fill parts that rebuild() does not read. The era goes in separately as empty,
    // since era 0 would mean BC in the Gregorian calendar.
    return rebuild(
        *m_impl->calendar, std::nullopt, DateComponents { 0, year, month, day, 0, hour, minute, second, 0, 0 });
}

Date Calendar::date(const DateComponents& parts) const
{
    return rebuild(*m_impl->calendar, parts.era, parts);
}

int Calendar::daysInMonth(Date date) const
{
    auto& calendar = *m_impl->calendar;
    UErrorCode status = U_ZERO_ERROR;
    calendar.setTime(toUDate(date), status);
    // The actual maximum depends on the month loaded above, 29 for February 2024, where the plain
    // maximum would be 31 for all months.
    int days = calendar.getActualMaximum(UCAL_DATE, status);
    return U_SUCCESS(status) ? days : 0;
}

int Calendar::extendedYear(Date date) const
{
    auto& calendar = *m_impl->calendar;
    UErrorCode status = U_ZERO_ERROR;
    calendar.setTime(toUDate(date), status);
    // The extended year runs in one sequence across eras: in the Gregorian calendar 1 BC is 0 and
    // 2 BC is -1.
    int year = calendar.get(UCAL_EXTENDED_YEAR, status);
    return U_SUCCESS(status) ? year : 0;
}

// Moves the date to another day and keeps its time of day. A day past the month's end is held to
// the last one: 31 January 2023 set to month 2, day 31 gives 28 February. A failure returns the
// date unchanged.
Date Calendar::settingDay(Date date, int extendedYear, int month, int day) const
{
    auto& calendar = *m_impl->calendar;
    UErrorCode status = U_ZERO_ERROR;
    calendar.setTime(toUDate(date), status);
    // Day 1 exists in each month, so setting it first keeps a 31st from rolling February over into
    // March before the month's length is read.
    calendar.set(UCAL_DATE, 1);
    calendar.set(UCAL_EXTENDED_YEAR, extendedYear);
    calendar.set(UCAL_MONTH, month - 1);
    int last = calendar.getActualMaximum(UCAL_DATE, status);
    // The inner maximum keeps the upper bound from falling below 1, which std::clamp does not
    // allow, should ICU have failed to give a length.
    calendar.set(UCAL_DATE, std::clamp(day, 1, std::max(last, 1)));
    UDate millis = calendar.getTime(status);
    return U_SUCCESS(status) ? fromUDate(millis) : date;
}

std::ostream& operator<<(std::ostream& out, const DateComponents& c)
{
    return out << fmt::format("DateComponents(era {} {}-{:02}-{:02} {:02}:{:02}:{:02} week {} weekday {} ordinal {})",
               c.era, c.year, c.month, c.day, c.hour, c.minute, c.second, c.weekOfYear, c.weekday, c.weekdayOrdinal);
}

}
