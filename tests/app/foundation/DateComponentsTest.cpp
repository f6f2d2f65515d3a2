/*
 * Covers reading calendar fields from dates, comparing dates, and moving them by units or to the
 * edges of a period. The results depend on the current locale, zone and clock, so a fixture pins
 * all three to a British Wednesday noon. Tests that need another region open a nested environment,
 * which gives way to the fixture's again when its scope ends. Expected instants are built with a
 * Gregorian calendar in a named zone, so they don't shift with the locale under test. The cases
 * lean on leap February, New Year and the start of summer time, where fixed-length days and
 * calendar days part ways.
 */
#include "app/foundation/DateComponents.h"

#include "tests/app/foundation/DateTestSupport.h"

#include <gtest/gtest.h>

using test::london;

namespace {

// A fresh object is made for each test, so no test sees an environment left by another.
class DateComponentsTest : public ::testing::Test {
protected:
    // As a member it is in force before the test body starts and until after it ends, so tables
    // built in the body are computed under it too.
    pf::ScopedEnvironment m_env { "en_GB", "Europe/London", test::wednesdayNoon };
};

}

TEST_F(DateComponentsTest, GettersReadTheUsersCalendarInTheCurrentZone)
{
    auto date = london(2024, 3, 12, 22, 15, 30); // The second Tuesday of March.
    EXPECT_EQ(orv::year(date), 2024);
    EXPECT_EQ(orv::month(date), 3);
    EXPECT_EQ(orv::day(date), 12);
    EXPECT_EQ(orv::hour(date), 22);
    EXPECT_EQ(orv::minute(date), 15);
    EXPECT_EQ(orv::seconds(date), 30);
    // 1 January 2024 was a Monday, so Monday-first week 11 starts seventy days later, on 11 March.
    EXPECT_EQ(orv::week(date), 11);
    // Days count from Sunday as 1, which makes Tuesday 3.
    EXPECT_EQ(orv::weekday(date), 3);
    EXPECT_EQ(orv::nthWeekday(date), 2);
    EXPECT_EQ(orv::numberDaysInMonth(date), 31);
    EXPECT_EQ(orv::monthDays(london(2024, 2, 10)), 29);
    {
        // The same instant is read nine hours later on the clock: 22:15 on the 12th becomes 07:15
        // on the 13th.
        pf::ScopedEnvironment tokyo("en_GB", "Asia/Tokyo", test::wednesdayNoon);
        EXPECT_EQ(orv::day(date), 13);
        EXPECT_EQ(orv::hour(date), 7);
    }
}

TEST_F(DateComponentsTest, ComparisonsBetweenDates)
{
    auto lateEvening = london(2024, 3, 4, 23);
    auto earlyMorning = london(2024, 3, 5, 1);
    // Both comparisons include equality, so a date counts as later and as earlier than itself.
    EXPECT_TRUE(orv::isLaterThanDate(lateEvening, lateEvening));
    EXPECT_TRUE(orv::isEarlierThanDate(lateEvening, lateEvening));
    EXPECT_FALSE(orv::isLaterThanDate(lateEvening, earlyMorning));
    EXPECT_TRUE(orv::isEarlierThanDate(lateEvening, earlyMorning));

    struct Case {
        pf::Date first, second;
        bool sameDay;
        const char* why;
    };
    const Case cases[] = {
        { lateEvening, earlyMorning, false, "two hours apart across midnight are two calendar days" },
        { london(2024, 3, 4, 10), london(2024, 3, 5, 11), false, "a day and an hour apart" },
        { london(2024, 3, 4, 0), london(2024, 3, 4, 23, 59, 59), true, "both ends of one day" },
        { london(2023, 3, 4), london(2024, 3, 4), false, "the same day of another year" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(orv::isSameDayAsDate(c.first, c.second), c.sameDay);
        EXPECT_EQ(orv::isEqualToDateIgnoringTime(c.first, c.second), c.sameDay);
    }

    // Both dates fall in week 10 of their years. An equal week number therefore isn't enough for
    // the same week; the year has to agree as well.
    EXPECT_EQ(orv::week(london(2023, 3, 8)), orv::week(london(2024, 3, 6)));
    EXPECT_FALSE(orv::isSameWeekAsDate(london(2023, 3, 8), london(2024, 3, 6)));
    EXPECT_TRUE(orv::isSameWeekAsDate(london(2024, 3, 4), london(2024, 3, 10)));
    EXPECT_TRUE(orv::isSameMonthAsDate(london(2024, 3, 1), london(2024, 3, 31, 23)));
    EXPECT_FALSE(orv::isSameMonthAsDate(london(2023, 3, 1), london(2024, 3, 1)));
    EXPECT_TRUE(orv::isSameYearAsDate(london(2024, 1, 1, 0), london(2024, 12, 31, 23)));
}

TEST_F(DateComponentsTest, ComparisonsWithNow)
{
    auto now = pf::Date::now();
    // Now passes as future and as past at once because the comparisons include equality and the
    // pinned clock doesn't advance between the calls.
    EXPECT_TRUE(orv::isInFuture(now));
    EXPECT_TRUE(orv::isInPast(now));
    EXPECT_FALSE(orv::isInFuture(now.addingTimeInterval(-1)));
    EXPECT_TRUE(orv::isToday(london(2024, 3, 6, 0)));
    EXPECT_TRUE(orv::isTomorrow(london(2024, 3, 7, 23)));
    EXPECT_TRUE(orv::isYesterday(london(2024, 3, 5, 0)));
    EXPECT_TRUE(orv::isThisWeek(london(2024, 3, 10, 20))); // Sunday closes a Monday-first week.
    EXPECT_TRUE(orv::isNextWeek(london(2024, 3, 11)));
    EXPECT_TRUE(orv::isLastWeek(london(2024, 2, 26)));
    EXPECT_TRUE(orv::isThisYear(london(2024, 12, 31)));
    EXPECT_TRUE(orv::isNextYear(london(2025, 1, 1)));
    EXPECT_TRUE(orv::isLastYear(london(2023, 6, 1)));
    // Both helpers drop the time of day: from Wednesday noon they give midnight, not noon, of the
    // neighbouring day.
    EXPECT_EQ(orv::tomorrow(), london(2024, 3, 7, 0));
    EXPECT_EQ(orv::yesterday(), london(2024, 3, 5, 0));
}

TEST_F(DateComponentsTest, WeekDayNumbersStepInFixedDays)
{
    struct Case {
        pf::Date date;
        int first, last;
        const char* why;
    };
    // The results are day-of-month numbers counted from Sunday, even in this Monday-first locale.
    // For Wednesday 6 March the first is three days back, the 3rd, and the last is seven days
    // after that, the 10th. The start of the week as a date, tested further down, follows the
    // locale instead.
    const Case cases[] = {
        { london(2024, 3, 3, 9), 3, 10, "a Sunday opens its own week" },
        { london(2024, 3, 6), 3, 10, "a Wednesday" },
        { london(2024, 2, 29), 25, 3, "the week runs into March" },
        { london(2024, 4, 3, 0, 30), 30, 7,
            "summer time began on 31 March: three fixed days back is 30 March 23:30, "
            "seven on is 7 April 00:30" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(orv::firstDayOfWeek(c.date), c.first);
        EXPECT_EQ(orv::lastDayOfWeek(c.date), c.last);
    }
}

TEST_F(DateComponentsTest, NearestHourRoundsOnTheMinutes)
{
    struct Case {
        int hour, minute, second, expected;
        const char* why;
    };
    // Minutes alone decide: 30 and above goes up, and 10:29:59 stays at 10. Only the hour is
    // returned, so 23:45 gives 0 with no sign that the day changed.
    const Case cases[] = {
        { 10, 50, 45, 11, "late in the hour" },
        { 10, 40, 10, 11, "past the half hour" },
        { 10, 5, 5, 10, "early in the hour, whatever the seconds" },
        { 10, 10, 45, 10, "seconds past 30 do not round up" },
        { 10, 30, 0, 11, "the half hour rounds up" },
        { 10, 29, 59, 10, "just before the half hour" },
        { 23, 45, 0, 0, "rounds into the next day" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(orv::nearestHour(london(2024, 3, 6, c.hour, c.minute, c.second)), c.expected);
    }
}

TEST_F(DateComponentsTest, WeekendIsSaturdayAndSundayInEveryRegion)
{
    // Egypt is in the list because its regional weekend is Friday and Saturday. Friday 8 March
    // must still come out as a working day there, and Sunday as weekend.
    for (const char* locale : { "en_US", "en_GB", "ar_EG" }) {
        SCOPED_TRACE(locale);
        pf::ScopedEnvironment env(locale, "Europe/London", test::wednesdayNoon);
        EXPECT_TRUE(orv::isWeekend(london(2024, 3, 9)));
        EXPECT_TRUE(orv::isWeekend(london(2024, 3, 10)));
        EXPECT_FALSE(orv::isWeekend(london(2024, 3, 8)));
        EXPECT_TRUE(orv::isWeekday(london(2024, 3, 11)));
    }
}

TEST_F(DateComponentsTest, JulianDaysAreGregorian)
{
    // Thai and Japanese settings count years from other eras. Feeding such a year into the day
    // formula would move the result by centuries, so the number must be the same in all three.
    for (const char* locale : { "en_GB", "th_TH", "ja_JP@calendar=japanese" }) {
        SCOPED_TRACE(locale);
        pf::ScopedEnvironment env(locale, "Europe/London", test::wednesdayNoon);
        EXPECT_EQ(orv::julianDayNumber(london(2000, 1, 1, 0)), 2451545);
        // The integer form numbers the civil day, so one minute before midnight still has the
        // number of the morning.
        EXPECT_EQ(orv::julianDayNumber(london(2000, 1, 1, 23, 59)), 2451545);
        EXPECT_EQ(orv::julianDayNumber(test::at("UTC", 1970, 1, 1, 0)), 2440588);
    }
    // The fractional form changes day at noon: the 1970 epoch, a midnight, ends in .5, and 43200
    // seconds later, half a day, it reaches the whole number.
    EXPECT_DOUBLE_EQ(orv::jdFromDate(pf::Date { 0 }), 2440587.5);
    EXPECT_DOUBLE_EQ(orv::jdFromDate(pf::Date { 43200 }), 2440588.0);
}

TEST_F(DateComponentsTest, IntervalCountsTruncateTowardZero)
{
    auto start = london(2024, 3, 4, 0);
    // The gap is one and a half days plus 59.9 seconds. Days come out as 1 and, with the dates
    // swapped, as -1; rounding down would give -2. The minute count loses the 59.9 seconds, and
    // the second count loses the .9.
    auto later = start.addingTimeInterval(36 * 3600 + 59.9);
    EXPECT_EQ(orv::daysAfterDate(later, start), 1);
    EXPECT_EQ(orv::daysBeforeDate(later, start), -1);
    EXPECT_EQ(orv::hoursAfterDate(later, start), 36);
    EXPECT_EQ(orv::hoursBeforeDate(later, start), -36);
    EXPECT_EQ(orv::minutesAfterDate(later, start), 36 * 60);
    EXPECT_EQ(orv::minutesBeforeDate(start, later), 36 * 60);
    EXPECT_EQ(orv::secondsAfterDate(later, start), 36 * 3600 + 59);
    EXPECT_EQ(orv::secondsBeforeDate(later, start), -(36 * 3600 + 59));
}

TEST_F(DateComponentsTest, AdjustmentsCarryAndClamp)
{
    struct Case {
        pf::Date result, expected;
        const char* why;
    };
    auto jan31 = london(2024, 1, 31, 10, 20, 30);
    // Day, week and month steps follow the calendar. Nine weeks from 31 January is 63 days, ending
    // on 3 April at the same 10:20:30 although summer time has taken an hour out of the elapsed
    // time. A month step to a day that doesn't exist stops at the month's last day, as 31 November
    // becomes 30 November.
    const Case cases[] = {
        { orv::dateByAddingMonths(jan31, 1), london(2024, 2, 29, 10, 20, 30), "clamped to the end of February" },
        { orv::dateBySubtractingMonths(jan31, 2), london(2023, 11, 30, 10, 20, 30), "back into the year before" },
        { orv::dateByAddingDays(jan31, 1), london(2024, 2, 1, 10, 20, 30), "the day carries into the month" },
        { orv::dateBySubtractingDays(jan31, 31), london(2023, 12, 31, 10, 20, 30), "and into the year" },
        { orv::dateByAddingWeeks(jan31, 9), london(2024, 4, 3, 10, 20, 30),
            "weeks keep the wall clock across summer time" },
        { orv::dateBySubtractingWeeks(jan31, 1), london(2024, 1, 24, 10, 20, 30), "one week back" },
        { orv::dateByAddingHours(jan31, 14), london(2024, 2, 1, 0, 20, 30), "hours carry into the day" },
        { orv::dateBySubtractingHours(jan31, 11), london(2024, 1, 30, 23, 20, 30), "hours back into the day before" },
        { orv::dateByAddingMinutes(jan31, 40), london(2024, 1, 31, 11, 0, 30), "minutes carry into the hour" },
        { orv::dateBySubtractingMinutes(jan31, 21), london(2024, 1, 31, 9, 59, 30), "minutes back" },
        { orv::dateByAddingSeconds(jan31, 30), london(2024, 1, 31, 10, 21, 0), "seconds carry into the minute" },
        { orv::dateBySubtractingSeconds(jan31, 31), london(2024, 1, 31, 10, 19, 59), "seconds back" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(c.result, c.expected);
    }
}

TEST_F(DateComponentsTest, PeriodBoundaries)
{
    auto date = london(2024, 12, 11, 15, 45, 10); // A Wednesday.
    struct Case {
        pf::Date result, expected;
        const char* why;
    };
    // The boundaries treat the time of day differently. A day ends at 23:59:59, the month edges
    // keep the original 15:45:10, and both week edges are midnights, so the end of a week is the
    // start of its last day. Code that compares against these ends has to allow for that.
    const Case cases[] = {
        { orv::dateAtStartOfDay(date), london(2024, 12, 11, 0), "midnight" },
        { orv::dateAtEndOfDay(date), london(2024, 12, 11, 23, 59, 59), "the last second" },
        { orv::setTimeOfDate(date, 6, 30, 0), london(2024, 12, 11, 6, 30), "a set time on the same day" },
        { orv::dateAtTheStartOfMonth(date), london(2024, 12, 1, 15, 45, 10), "the first, at the same time" },
        { orv::dateAtTheEndOfMonth(date), london(2024, 12, 31, 15, 45, 10),
            "December ends on the 31st of the same year" },
        { orv::dateAtTheEndOfMonth(london(2024, 2, 3, 8)), london(2024, 2, 29, 8), "a leap February" },
        { orv::dateAtStartOfWeek(date), london(2024, 12, 9, 0), "Monday opens a British week" },
        { orv::dateAtEndOfWeek(date), london(2024, 12, 15, 0), "00:00 of the Sunday that closes it" },
        { orv::dateAtStartOfWeek(london(2024, 3, 31, 18)), london(2024, 3, 25, 0), "across the change to summer time" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(c.result, c.expected);
    }
}

TEST_F(DateComponentsTest, WeekBoundariesFollowTheFirstWeekdayAcrossNewYear)
{
    struct Case {
        const char* locale;
        // Counts from Sunday as 1, so 2 stands for Monday. Left empty, the region's own first day
        // applies.
        std::optional<int> firstWeekday;
        pf::Date start, end;
        const char* why;
    };
    const Case cases[] = {
        { "en_US", {}, london(2024, 12, 29, 0), london(2025, 1, 4, 0), "a Sunday-first week across New Year" },
        { "en_GB", {}, london(2024, 12, 30, 0), london(2025, 1, 5, 0), "a Monday-first week" },
        { "en_US", 2, london(2024, 12, 30, 0), london(2025, 1, 5, 0), "the user's first weekday overrides the region" },
        { "ar_EG", {}, london(2024, 12, 28, 0), london(2025, 1, 3, 0), "a Saturday-first week" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        pf::ScopedEnvironment env(c.locale, "Europe/London", test::wednesdayNoon, c.firstWeekday);
        // The same Monday is used in every row. It opens the British week, is the second day of
        // the American one and the third day of the Egyptian one, which moves both edges while the
        // instant stays put.
        auto monday = london(2024, 12, 30, 9);
        EXPECT_EQ(orv::dateAtStartOfWeek(monday), c.start);
        EXPECT_EQ(orv::dateAtEndOfWeek(monday), c.end);
    }
}

TEST_F(DateComponentsTest, ComponentsOfOtherCalendars)
{
    pf::ScopedEnvironment env("th_TH", "Asia/Bangkok", test::wednesdayNoon);
    auto date = test::at("Asia/Bangkok", 2024, 3, 6);
    auto parts = orv::components(date);
    ASSERT_TRUE(parts.has_value());
    // The Buddhist calendar runs 543 years ahead: 2024 + 543 = 2567. The month end and the
    // comparison with the current year below must still work on such fields.
    EXPECT_EQ(parts->year, 2567);
    EXPECT_EQ(orv::dateAtTheEndOfMonth(date), test::at("Asia/Bangkok", 2024, 3, 31));
    EXPECT_TRUE(orv::isThisYear(date));
}
