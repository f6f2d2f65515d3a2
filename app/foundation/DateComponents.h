#pragma once
// Calendar components of a date, comparisons between dates and with now, and moves by calendar units.

#include "platform/core/Calendar.h"
#include "platform/core/Date.h"

#include <cstdint>
#include <optional>

// Every function reads the user's calendar, zone and first weekday (and the clock, for now) at the call, except
// julianDayNumber(), which is Gregorian. Thread-safe: nothing is shared between calls.
namespace orv {

std::optional<pf::DateComponents> components(pf::Date);

int year(pf::Date);
/// 1 to 12.
int month(pf::Date);
int day(pf::Date);
/// 0 to 23.
int hour(pf::Date);
int minute(pf::Date);
int seconds(pf::Date);
int week(pf::Date);
/// 1 (Sunday) to 7 (Saturday), whatever the first weekday.
int weekday(pf::Date);
/// Which occurrence of its weekday in the month the date is (the second Tuesday gives 2).
int nthWeekday(pf::Date);

int numberDaysInMonth(pf::Date);
int monthDays(pf::Date);
/// The day of the month of the Sunday opening the date's Sunday-first week, stepping back in 86,400-second days.
int firstDayOfWeek(pf::Date);
/// Seven 86,400-second days after firstDayOfWeek(): the day of the month of the next week's Sunday.
int lastDayOfWeek(pf::Date);
/// The hour of the date rounded to the nearest whole hour (10:30 gives 11, 10:29 gives 10).
int nearestHour(pf::Date);
/// Saturday or Sunday, whatever the first weekday or weekend rules of the user's region.
bool isWeekend(pf::Date);
bool isWeekday(pf::Date);
/// The Julian day number of the date's Gregorian day in the current zone; the time of day plays no part.
int julianDayNumber(pf::Date);
/// The astronomical Julian date of the instant (1 January 1970 00:00 UTC is 2440587.5).
double jdFromDate(pf::Date);

// Whole spans between two instants, truncated toward zero.
std::int64_t secondsAfterDate(pf::Date, pf::Date other);
std::int64_t secondsBeforeDate(pf::Date, pf::Date other);
std::int64_t minutesAfterDate(pf::Date, pf::Date other);
std::int64_t minutesBeforeDate(pf::Date, pf::Date other);
std::int64_t hoursAfterDate(pf::Date, pf::Date other);
std::int64_t hoursBeforeDate(pf::Date, pf::Date other);
std::int64_t daysAfterDate(pf::Date, pf::Date other);
std::int64_t daysBeforeDate(pf::Date, pf::Date other);

/// At or after the other instant.
bool isLaterThanDate(pf::Date, pf::Date other);
/// At or before the other instant.
bool isEarlierThanDate(pf::Date, pf::Date other);
bool isEqualToDateIgnoringTime(pf::Date, pf::Date other);
/// On the same calendar day (year, month and day agree).
bool isSameDayAsDate(pf::Date, pf::Date other);
/// The same week of year and less than seven days apart, so week 10 of two years never matches.
bool isSameWeekAsDate(pf::Date, pf::Date other);
bool isSameMonthAsDate(pf::Date, pf::Date other);
bool isSameYearAsDate(pf::Date, pf::Date other);

bool isInFuture(pf::Date);
bool isInPast(pf::Date);
bool isToday(pf::Date);
bool isTomorrow(pf::Date);
bool isYesterday(pf::Date);
bool isThisWeek(pf::Date);
bool isNextWeek(pf::Date);
bool isLastWeek(pf::Date);
bool isThisYear(pf::Date);
bool isNextYear(pf::Date);
bool isLastYear(pf::Date);

// Moves by calendar units; larger units carry and the day clamps to the end of a shorter month.
pf::Date dateByAddingDays(pf::Date, std::int64_t days);
pf::Date dateBySubtractingDays(pf::Date, std::int64_t days);
pf::Date dateByAddingWeeks(pf::Date, std::int64_t weeks);
pf::Date dateBySubtractingWeeks(pf::Date, std::int64_t weeks);
pf::Date dateByAddingMonths(pf::Date, std::int64_t months);
pf::Date dateBySubtractingMonths(pf::Date, std::int64_t months);
pf::Date dateByAddingHours(pf::Date, std::int64_t hours);
pf::Date dateBySubtractingHours(pf::Date, std::int64_t hours);
pf::Date dateByAddingMinutes(pf::Date, std::int64_t minutes);
pf::Date dateBySubtractingMinutes(pf::Date, std::int64_t minutes);
pf::Date dateByAddingSeconds(pf::Date, std::int64_t seconds);
pf::Date dateBySubtractingSeconds(pf::Date, std::int64_t seconds);

pf::Date dateAtStartOfDay(pf::Date);
/// 23:59:59 of the date's day.
pf::Date dateAtEndOfDay(pf::Date);
pf::Date setTimeOfDate(pf::Date, int hour, int minute, int second);
/// 00:00 of the first day of the date's week, by the calendar's first weekday.
pf::Date dateAtStartOfWeek(pf::Date);
/// 00:00 (not 23:59:59) of the last day of the date's week.
pf::Date dateAtEndOfWeek(pf::Date);
/// The first of the month at the date's time of day.
pf::Date dateAtTheStartOfMonth(pf::Date);
/// The last day of the month at the date's time of day.
pf::Date dateAtTheEndOfMonth(pf::Date);
/// 00:00 of the day after now.
pf::Date tomorrow();
/// 00:00 of the day before now.
pf::Date yesterday();

}
