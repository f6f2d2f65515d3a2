/*
 * Splits an instant into calendar fields, compares two instants by those fields or by elapsed
 * seconds, and moves an instant by calendar units. Functions that need a calendar fetch it afresh,
 * so a change of the user's settings shows at the next call. The tests against now read the clock
 * and hand over to the same comparisons that callers use for two dates. No state is kept, so calls
 * may come in any order.
 */
#include "app/foundation/DateComponents.h"

#include <cmath>
#include <cstdlib>

namespace orv {

namespace {

// Lengths of elapsed time, not of calendar units: a local day lasts 23 or 25 hours when the clocks
// change. The dateByAdding and dateBySubtracting functions therefore go through the calendar
// instead.
constexpr double minuteInSeconds = 60;
constexpr double hourInSeconds = 3600;
constexpr double dayInSeconds = 86400;
constexpr double weekInSeconds = 604800;

pf::DateComponents parts(pf::Date date)
{
    return pf::Calendar::current().components(date);
}

// Drops the fraction on either side of zero, so spans of 90 and -90 seconds give 1 and -1 minutes,
// not 1 and -2.
std::int64_t truncated(double value)
{
    return static_cast<std::int64_t>(std::trunc(value));
}

pf::Date adding(pf::Date date, pf::CalendarUnit unit, std::int64_t amount)
{
    return pf::Calendar::current().adding(date, unit, amount);
}

pf::Date withTime(pf::Date date, int hour, int minute, int second)
{
    // Only the clock fields are replaced before the calendar rebuilds the instant, so the result
    // stays on the same local day even when that day is not 24 hours long.
    auto calendar = pf::Calendar::current();
    auto fields = calendar.components(date);
    fields.hour = hour;
    fields.minute = minute;
    fields.second = second;
    return calendar.date(fields);
}

// Coarse to fine: each level also demands agreement on the levels before it.
enum class Through {
    year,
    month,
    day,
};

// Whether two instants agree in era and year, and in month and day as far as asked.
bool sameUpTo(pf::Date date, pf::Date other, Through through)
{
    // One calendar splits both dates, so the same zone and rules apply to each. The era counts
    // because year numbers repeat: there is a year 5 on both sides of the start of the era.
    auto calendar = pf::Calendar::current();
    auto mine = calendar.components(date);
    auto theirs = calendar.components(other);
    if (mine.era != theirs.era || mine.year != theirs.year)
        return false;
    if (through != Through::year && mine.month != theirs.month)
        return false;
    return through != Through::day || mine.day == theirs.day;
}

// Negating the most negative count would overflow; no calendar reaches that far anyway.
std::int64_t negated(std::int64_t amount)
{
    return amount == INT64_MIN ? INT64_MAX : -amount;
}

}

// Always holds a value; no input leads to an empty result.
std::optional<pf::DateComponents> components(pf::Date date)
{
    return parts(date);
}

int year(pf::Date date)
{
    return parts(date).year;
}
int month(pf::Date date)
{
    return parts(date).month;
}
int day(pf::Date date)
{
    return parts(date).day;
}
int hour(pf::Date date)
{
    return parts(date).hour;
}
int minute(pf::Date date)
{
    return parts(date).minute;
}
int seconds(pf::Date date)
{
    return parts(date).second;
}
// Numbered by the calendar's week rules, so the last days of December can already belong to week
// 1.
int week(pf::Date date)
{
    return parts(date).weekOfYear;
}
int weekday(pf::Date date)
{
    return parts(date).weekday;
}
int nthWeekday(pf::Date date)
{
    return parts(date).weekdayOrdinal;
}

int numberDaysInMonth(pf::Date date)
{
    return pf::Calendar::current().daysInMonth(date);
}

int monthDays(pf::Date date)
{
    return pf::Calendar::current().daysInMonth(date);
}

// Weekday 1 steps back no days and weekday 7 steps back six. Wednesday 6 March 2024 has weekday 4,
// goes back three days and gives 3. dateAtStartOfWeek() differs in following the calendar's own
// first weekday.
int firstDayOfWeek(pf::Date date)
{
    return day(date.addingTimeInterval(-dayInSeconds * (weekday(date) - 1)));
}

int lastDayOfWeek(pf::Date date)
{
    return day(date.addingTimeInterval(-dayInSeconds * (weekday(date) - 1) + dayInSeconds * 7));
}

int nearestHour(pf::Date date)
{
    // From the half hour on, the next hour is nearer; before it, the hour the date is in.
    return minute(date) >= 30 ? hour(date.addingTimeInterval(1800)) : hour(date);
}

bool isWeekend(pf::Date date)
{
    // ICU's own weekend test follows regional weekend rules; the weekend here is always Saturday and Sunday.
    auto calendar = pf::Calendar::current();
    // With weekdays numbered 1 to 7, lower is 1 and upperExclusive is 8, so the test accepts 1
    // (Sunday) and 8 - 1 = 7 (Saturday).
    int lower = calendar.minimumWeekday();
    int upperExclusive = calendar.maximumWeekday() + 1;
    int value = calendar.components(date).weekday;
    return value == lower || value == upperExclusive - lower;
}

bool isWeekday(pf::Date date)
{
    return !isWeekend(date);
}

int julianDayNumber(pf::Date date)
{
    auto fields = pf::Calendar::gregorian().components(date);
    // Counts the year from March, so that a leap day falls at its end: January and February get a
    // = 1 and move to the year before. For 1 January 2000, a = 1, y = 6799 and m = 10, and the sum
    // is 2451545.
    int a = (14 - fields.month) / 12;
    int y = fields.year + 4800 - a;
    int m = fields.month + 12 * a - 3;
    return fields.day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

double jdFromDate(pf::Date date)
{
    return 2440587.5 + date.secondsSince1970 / dayInSeconds;
}

std::int64_t secondsAfterDate(pf::Date date, pf::Date other)
{
    return truncated(date.timeIntervalSince(other));
}
std::int64_t secondsBeforeDate(pf::Date date, pf::Date other)
{
    return truncated(other.timeIntervalSince(date));
}
std::int64_t minutesAfterDate(pf::Date date, pf::Date other)
{
    return truncated(date.timeIntervalSince(other) / minuteInSeconds);
}
std::int64_t minutesBeforeDate(pf::Date date, pf::Date other)
{
    return truncated(other.timeIntervalSince(date) / minuteInSeconds);
}
std::int64_t hoursAfterDate(pf::Date date, pf::Date other)
{
    return truncated(date.timeIntervalSince(other) / hourInSeconds);
}
std::int64_t hoursBeforeDate(pf::Date date, pf::Date other)
{
    return truncated(other.timeIntervalSince(date) / hourInSeconds);
}
// Counts full 86,400-second spans, not midnights passed: from 23:00 to 01:00 the next day gives 0.
std::int64_t daysAfterDate(pf::Date date, pf::Date other)
{
    return truncated(date.timeIntervalSince(other) / dayInSeconds);
}
std::int64_t daysBeforeDate(pf::Date date, pf::Date other)
{
    return truncated(other.timeIntervalSince(date) / dayInSeconds);
}

// Equal instants pass both this test and isEarlierThanDate(), so the two are not opposites.
bool isLaterThanDate(pf::Date date, pf::Date other)
{
    return date >= other;
}

bool isEarlierThanDate(pf::Date date, pf::Date other)
{
    return date <= other;
}

bool isEqualToDateIgnoringTime(pf::Date date, pf::Date other)
{
    return sameUpTo(date, other, Through::day);
}

bool isSameDayAsDate(pf::Date date, pf::Date other)
{
    return sameUpTo(date, other, Through::day);
}

bool isSameWeekAsDate(pf::Date date, pf::Date other)
{
    // The year is left out on purpose: 30 December 2024 and 2 January 2025 share week 1 and are
    // three days apart, so they match. The distance check is what rejects the same week number in
    // another year.
    if (week(date) != week(other))
        return false;
    return std::fabs(date.timeIntervalSince(other)) < weekInSeconds;
}

bool isSameMonthAsDate(pf::Date date, pf::Date other)
{
    return sameUpTo(date, other, Through::month);
}

bool isSameYearAsDate(pf::Date date, pf::Date other)
{
    return sameUpTo(date, other, Through::year);
}

bool isInFuture(pf::Date date)
{
    return isLaterThanDate(date, pf::Date::now());
}
bool isInPast(pf::Date date)
{
    return isEarlierThanDate(date, pf::Date::now());
}
bool isToday(pf::Date date)
{
    return isEqualToDateIgnoringTime(date, pf::Date::now());
}
bool isTomorrow(pf::Date date)
{
    // Moves now by a calendar day, not by 86,400 seconds, which could miss the next date when the
    // clocks change.
    return isEqualToDateIgnoringTime(date, dateByAddingDays(pf::Date::now(), 1));
}
bool isYesterday(pf::Date date)
{
    return isEqualToDateIgnoringTime(date, dateBySubtractingDays(pf::Date::now(), 1));
}
bool isThisWeek(pf::Date date)
{
    return isSameWeekAsDate(date, pf::Date::now());
}
bool isNextWeek(pf::Date date)
{
    return isSameWeekAsDate(date, pf::Date::now().addingTimeInterval(weekInSeconds));
}
bool isLastWeek(pf::Date date)
{
    return isSameWeekAsDate(date, pf::Date::now().addingTimeInterval(-weekInSeconds));
}
bool isThisYear(pf::Date date)
{
    return isSameYearAsDate(date, pf::Date::now());
}
bool isNextYear(pf::Date date)
{
    // Compares year numbers, not distance: on 31 December 2024 the following day already counts as
    // next year.
    return year(date) == year(pf::Date::now()) + 1;
}
bool isLastYear(pf::Date date)
{
    return year(date) == year(pf::Date::now()) - 1;
}

pf::Date dateByAddingDays(pf::Date date, std::int64_t days)
{
    return adding(date, pf::CalendarUnit::day, days);
}
pf::Date dateBySubtractingDays(pf::Date date, std::int64_t days)
{
    return adding(date, pf::CalendarUnit::day, negated(days));
}
pf::Date dateByAddingWeeks(pf::Date date, std::int64_t weeks)
{
    // Weeks become days, and a count whose product with 7 would not fit is held at the nearest end
    // of the 64-bit range, since signed overflow is undefined.
    return adding(date, pf::CalendarUnit::day,
        weeks > INT64_MAX / 7       ? INT64_MAX
            : weeks < INT64_MIN / 7 ? INT64_MIN
                                    : 7 * weeks);
}
pf::Date dateBySubtractingWeeks(pf::Date date, std::int64_t weeks)
{
    return dateByAddingWeeks(date, negated(weeks));
}
// Not always undone by dateBySubtractingMonths(): 31 January 2024 plus one month clamps to 29
// February, and one month back from there is 29 January.
pf::Date dateByAddingMonths(pf::Date date, std::int64_t months)
{
    return adding(date, pf::CalendarUnit::month, months);
}
pf::Date dateBySubtractingMonths(pf::Date date, std::int64_t months)
{
    return adding(date, pf::CalendarUnit::month, negated(months));
}
pf::Date dateByAddingHours(pf::Date date, std::int64_t hours)
{
    return adding(date, pf::CalendarUnit::hour, hours);
}
pf::Date dateBySubtractingHours(pf::Date date, std::int64_t hours)
{
    return adding(date, pf::CalendarUnit::hour, negated(hours));
}
pf::Date dateByAddingMinutes(pf::Date date, std::int64_t minutes)
{
    return adding(date, pf::CalendarUnit::minute, minutes);
}
pf::Date dateBySubtractingMinutes(pf::Date date, std::int64_t minutes)
{
    return adding(date, pf::CalendarUnit::minute, negated(minutes));
}
pf::Date dateByAddingSeconds(pf::Date date, std::int64_t seconds)
{
    return adding(date, pf::CalendarUnit::second, seconds);
}
pf::Date dateBySubtractingSeconds(pf::Date date, std::int64_t seconds)
{
    return adding(date, pf::CalendarUnit::second, negated(seconds));
}

pf::Date dateAtStartOfDay(pf::Date date)
{
    return withTime(date, 0, 0, 0);
}

pf::Date dateAtEndOfDay(pf::Date date)
{
    return withTime(date, 23, 59, 59);
}

pf::Date setTimeOfDate(pf::Date date, int hour, int minute, int second)
{
    return withTime(date, hour, minute, second);
}

pf::Date dateAtStartOfWeek(pf::Date date)
{
    auto calendar = pf::Calendar::current();
    // Days since the week began. On a Sunday (1) in a week that starts on Monday (2) this is (1 -
    // 2 + 7) % 7 = 6; without the + 7 the remainder would be -1 and the move would go forward.
    int back = (calendar.components(date).weekday - calendar.firstWeekday() + 7) % 7;
    auto startOfDay = withTime(date, 0, 0, 0);
    return calendar.adding(startOfDay, pf::CalendarUnit::day, -back);
}

pf::Date dateAtEndOfWeek(pf::Date date)
{
    return pf::Calendar::current().adding(dateAtStartOfWeek(date), pf::CalendarUnit::day, 6);
}

pf::Date dateAtTheStartOfMonth(pf::Date date)
{
    auto calendar = pf::Calendar::current();
    auto fields = calendar.components(date);
    fields.day = 1;
    return calendar.date(fields);
}

pf::Date dateAtTheEndOfMonth(pf::Date date)
{
    auto calendar = pf::Calendar::current();
    auto fields = calendar.components(date);
    // Day 0 of the next month stands for the last day of this one, so no month length is needed.
    // This relies on the calendar resolving fields outside their usual range, month 13 included
    // when the date is in December.
    fields.month += 1;
    fields.day = 0;
    return calendar.date(fields);
}

pf::Date tomorrow()
{
    // The day is moved first and the time cleared afterwards, so the result is the midnight of the
    // new day.
    return dateAtStartOfDay(dateByAddingDays(pf::Date::now(), 1));
}

pf::Date yesterday()
{
    return dateAtStartOfDay(dateBySubtractingDays(pf::Date::now(), 1));
}

}
