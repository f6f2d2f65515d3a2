/*
 * Checks calendar arithmetic on known instants, with calendars built from a locale, a time zone
 * and an optional first weekday. Instants are split into components, rebuilt with date() and moved
 * by a unit with adding(), and the results are compared with tables of expected fields. Tests that
 * read the current calendar first set up a ScopedEnvironment, which has to live as long as the
 * reads that depend on it.
 */
#include "platform/core/Calendar.h"

#include "platform/core/Environment.h"

#include <gtest/gtest.h>

namespace {

pf::TimeZone zone(const char* id)
{
    return pf::TimeZone::named(id).value();
}

// Without a first weekday the locale decides it. value() is taken without a check, so a test that
// expects a failure calls create() itself.
pf::Calendar calendar(const char* locale, const char* zoneId, std::optional<int> firstWeekday = {})
{
    return pf::Calendar::create(locale, zone(zoneId), firstWeekday).value();
}

// Tuesday 5 March 2024 22:15:30 UTC.
constexpr pf::Date march5 { 1709676930.0 };

}

TEST(CalendarTest, ComponentsInZoneAndCalendar)
{
    struct Case {
        const char* locale;
        const char* zone;
        // In order: era, year, month, day, week of the year, hour, minute, second, weekday with
        // Sunday as 1, and which such weekday of its month it is. Tuesday 5 March 2024 ends in 3,
        // 1: the first Tuesday of March.
        pf::DateComponents expected;
        const char* why;
    };
    // 22:15 plus nine hours is 07:15 on the 6th in Tokyo, so the weekday moves to 4 as well. New
    // York is five hours behind, not four, because its daylight time starts on 10 March that year.
    // The Buddhist year is 2024 + 543 = 2567, and the era number depends on the calendar: 0, 1 or
    // 236 here.
    const Case cases[] = {
        { "en_GB", "UTC", { 1, 2024, 3, 5, 10, 22, 15, 30, 3, 1 }, "Gregorian in UTC; ISO week 10" },
        { "en_US", "UTC", { 1, 2024, 3, 5, 10, 22, 15, 30, 3, 1 }, "US weeks start on Sunday: still week 10" },
        { "en_GB", "Asia/Tokyo", { 1, 2024, 3, 6, 10, 7, 15, 30, 4, 1 }, "the next morning in Tokyo" },
        { "en_GB", "America/New_York", { 1, 2024, 3, 5, 10, 17, 15, 30, 3, 1 }, "five hours behind" },
        { "th_TH", "UTC", { 0, 2567, 3, 5, 10, 22, 15, 30, 3, 1 }, "the Thai locale reads Buddhist years" },
        { "ja_JP@calendar=japanese", "UTC", { 236, 6, 3, 5, 10, 22, 15, 30, 3, 1 },
            "the sixth year of the current era" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(calendar(c.locale, c.zone).components(march5), c.expected);
    }
}

TEST(CalendarTest, GregorianIgnoresTheUsersCalendar)
{
    pf::ScopedEnvironment env("th_TH", "Asia/Bangkok");
    EXPECT_EQ(pf::Calendar::current().type(), "buddhist");
    EXPECT_EQ(pf::Calendar::current().components(march5).year, 2567);
    // An explicit Gregorian calendar must not pick up the Buddhist one that th_TH brings, or the
    // year would read 2567.
    auto gregorian = pf::Calendar::gregorian(zone("Asia/Bangkok"));
    EXPECT_EQ(gregorian.type(), "gregorian");
    auto parts = gregorian.components(march5);
    EXPECT_EQ(parts.year, 2024);
    EXPECT_EQ(parts.day, 6); // 05:15 in Bangkok.
    // Without an argument the zone comes from the environment set above, while the calendar stays
    // Gregorian.
    EXPECT_EQ(pf::Calendar::gregorian().timeZone().id(), "Asia/Bangkok");
}

TEST(CalendarTest, AddingCarriesAndClamps)
{
    auto utc = calendar("en_GB", "UTC");
    auto jan31 = utc.date(2024, 1, 31, 10, 0, 0);
    struct Case {
        pf::CalendarUnit unit;
        std::int64_t amount;
        pf::DateComponents expected;
        const char* why;
    };
    // A month added to 31 January aims at 31 February and stops at the 29th; thirteen months reach
    // February 2025, where the last day is the 28th. Eleven hours back from 10:00 is 23:00 on the
    // 30th, the fifth Tuesday of January, hence the closing 3, 5.
    const Case cases[] = {
        { pf::CalendarUnit::month, 1, { 1, 2024, 2, 29, 9, 10, 0, 0, 5, 5 }, "the day clamps to a leap February" },
        { pf::CalendarUnit::month, 13, { 1, 2025, 2, 28, 9, 10, 0, 0, 6, 4 }, "months carry into the year" },
        { pf::CalendarUnit::day, 1, { 1, 2024, 2, 1, 5, 10, 0, 0, 5, 1 }, "days carry into the month" },
        { pf::CalendarUnit::hour, -11, { 1, 2024, 1, 30, 5, 23, 0, 0, 3, 5 }, "negative hours go back a day" },
        { pf::CalendarUnit::year, 1, { 1, 2025, 1, 31, 5, 10, 0, 0, 6, 5 }, "one year" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(utc.components(utc.adding(jan31, c.unit, c.amount)), c.expected);
    }
}

TEST(CalendarTest, AddingDaysKeepsTheWallClockAcrossDaylightSavingTime)
{
    auto london = calendar("en_GB", "Europe/London");
    auto saturday = london.date(2024, 3, 30, 12, 0, 0);
    auto sunday = london.adding(saturday, pf::CalendarUnit::day, 1);
    // London's clocks go forward in the night of 31 March 2024, so noon to noon is only 23 hours.
    // Adding a flat 86400 seconds would land on 13:00.
    EXPECT_EQ(sunday.timeIntervalSince(saturday), 23 * 3600);
    EXPECT_EQ(london.components(sunday).hour, 12);
}

TEST(CalendarTest, AddingKeepsFractionsOfASecond)
{
    auto utc = calendar("en_GB", "UTC");
    // A quarter of a second is exact in binary, so a difference here would come from the
    // calendar's arithmetic and not from the literal.
    pf::Date start { 1709676930.25 };
    EXPECT_DOUBLE_EQ(utc.adding(start, pf::CalendarUnit::day, 1).secondsSince1970, 1709676930.25 + 86400);
}

TEST(CalendarTest, LenientRebuild)
{
    auto utc = calendar("en_GB", "UTC");
    struct Case {
        int year, month, day, hour, minute, second;
        const char* expected; // year-month-day hour:minute:second
        const char* why;
    };
    // Out-of-range fields carry instead of failing. Month 13 of 2024 is January 2025, and its day
    // 0 is the day before the 1st: 31 December 2024.
    const Case cases[] = {
        { 2024, 13, 0, 9, 30, 0, "2024-12-31 09:30:00", "month 13 and day 0: the last day of December" },
        { 2024, 3, 0, 0, 0, 0, "2024-02-29 00:00:00", "day 0 of March is the last of February" },
        { 2023, 14, 1, 0, 0, 0, "2024-02-01 00:00:00", "month 14 is February of the next year" },
        { 2024, 3, 5, 23, 60, 0, "2024-03-06 00:00:00", "minute 60 carries into the next day" },
        { 2024, 3, 5, 23, 59, 59, "2024-03-05 23:59:59", "an ordinary end of day" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto parts = utc.components(utc.date(c.year, c.month, c.day, c.hour, c.minute, c.second));
        char text[32];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", parts.year, parts.month, parts.day,
            parts.hour, parts.minute, parts.second);
        EXPECT_STREQ(text, c.expected);
    }
}

TEST(CalendarTest, RebuildKeepsTheEraOfItsComponents)
{
    auto japanese = calendar("ja_JP@calendar=japanese", "Asia/Tokyo");
    auto gregorian = pf::Calendar::gregorian(zone("Asia/Tokyo"));
    auto in1990 = gregorian.date(1990, 6, 15, 12, 0, 0);
    auto parts = japanese.components(in1990);
    EXPECT_EQ(parts.year, 2); // Heisei 2.
    // The year alone is ambiguous: year 2 of Reiwa, which began in 2019, would be 2020. Getting
    // 1990 back shows that date() uses the era held in the components.
    EXPECT_EQ(japanese.date(parts), in1990);
}

TEST(CalendarTest, DaysInMonth)
{
    auto utc = calendar("en_GB", "UTC");
    struct Case {
        int year, month, days;
        const char* why;
    };
    const Case cases[] = {
        { 2024, 2, 29, "leap year" },
        { 2023, 2, 28, "common year" },
        { 1900, 2, 28, "century not divisible by 400" },
        { 2000, 2, 29, "century divisible by 400" },
        { 2024, 4, 30, "a thirty-day month" },
        { 2024, 12, 31, "December" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Noon on the 15th is far from either end of the month, so no zone offset or carry can
        // move the question to a neighbouring month.
        EXPECT_EQ(utc.daysInMonth(utc.date(c.year, c.month, 15, 12, 0, 0)), c.days);
    }
}

TEST(CalendarTest, FirstWeekdayFromLocaleOrOverride)
{
    EXPECT_EQ(calendar("en_US", "UTC").firstWeekday(), 1);
    EXPECT_EQ(calendar("en_GB", "UTC").firstWeekday(), 2);
    EXPECT_EQ(calendar("ar_EG", "UTC").firstWeekday(), 7);
    EXPECT_EQ(calendar("en_US", "UTC", 2).firstWeekday(), 2);
    // Weekdays run from 1 for Sunday to 7 for Saturday, so 8 is refused as an argument and not
    // wrapped round to 1.
    EXPECT_EQ(pf::Calendar::create("en_US", pf::TimeZone::utc(), 8).error().code, pf::ErrorCode::invalidArgument);
    {
        // The last argument overrides the first weekday of the environment; en_US by itself would
        // give 1. The braces end the override before the checks below.
        pf::ScopedEnvironment env("en_US", "UTC", {}, 2);
        EXPECT_EQ(pf::Calendar::current().firstWeekday(), 2);
    }
    auto us = calendar("en_US", "UTC");
    EXPECT_EQ(us.minimumWeekday(), 1);
    EXPECT_EQ(us.maximumWeekday(), 7);
}

TEST(CalendarTest, CopiesAreIndependent)
{
    auto original = calendar("en_GB", "Asia/Tokyo");
    auto copy = original;
    // Were the state shared between copies, giving the copy a new zone would move the original to
    // UTC too, and its day would read 5 instead of 6.
    copy = calendar("en_GB", "UTC");
    EXPECT_EQ(original.timeZone().id(), "Asia/Tokyo");
    EXPECT_EQ(original.components(march5).day, 6);
    EXPECT_EQ(copy.components(march5).day, 5);
}
