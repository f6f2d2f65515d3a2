/*
 * Checks the wording people read: short labels such as tomorrow or this month, date ranges, and
 * times relative to now. All three depend on the current moment, so the clock is pinned to
 * Wednesday 6 March 2024 at noon before any text is made. The tables also fix the precedence
 * between rules, because a date often fits more than one of them.
 */
#include "app/foundation/DateTexts.h"

#include "tests/app/foundation/DateTestSupport.h"

#include <gtest/gtest.h>

using test::london;

TEST(DateTextsTest, ShortHandLabelsFollowTheRegionsWeeks)
{
    struct Case {
        const char* locale;
        pf::Date date;
        std::optional<std::string> expected;
        const char* why;
    };
    // Today is decided by calendar day before past or future is considered, so 08:00 this morning
    // isn't past; yesterday is past although it lies in this month. Sunday 17 March shows the
    // effect of the region: the American week after this one ends on the 16th, giving the month
    // label, while the British one ends on the 17th, giving the weekday label.
    const Case cases[] = {
        { "en_US", london(2024, 3, 6, 18), "(Today)", "later today" },
        { "en_US", london(2024, 3, 6, 8), "(Today)", "earlier today is still today" },
        { "en_US", london(2024, 3, 5), "(In Past)", "yesterday" },
        { "en_US", london(2024, 3, 7), "(Tomorrow)", "tomorrow" },
        { "en_US", london(2024, 3, 9), "(This Saturday)", "later this week" },
        { "en_US", london(2024, 3, 10), "(This Sunday)", "next US week, within six days" },
        { "en_US", london(2024, 3, 11), "(This Monday)", "within six days" },
        { "en_US", london(2024, 3, 13), "(Next Wednesday)", "six days or more ahead" },
        { "en_US", london(2024, 3, 17), "(This Month)", "the US week after next" },
        { "en_US", london(2024, 3, 20), "(This Month)", "later this month" },
        { "en_US", london(2024, 4, 2), std::nullopt, "a later month" },
        { "en_GB", london(2024, 3, 10), "(This Sunday)", "Sunday closes the British week" },
        { "en_GB", london(2024, 3, 11), "(This Monday)", "next British week, within six days" },
        { "en_GB", london(2024, 3, 13), "(Next Wednesday)", "six days or more ahead" },
        { "en_GB", london(2024, 3, 17), "(Next Sunday)", "still the next British week" },
        { "en_GB", london(2024, 3, 20), "(This Month)", "later this month" },
        { "en_GB", london(2024, 4, 2), std::nullopt, "a later month" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        pf::ScopedEnvironment env(c.locale, "Europe/London", test::wednesdayNoon);
        EXPECT_EQ(orv::shortHandDate(c.date), c.expected) << c.locale;
    }
}

TEST(DateTextsTest, RangesNameASharedMonthOrYearOnce)
{
    pf::ScopedEnvironment env("en_GB", "Europe/London", test::wednesdayNoon);
    struct Case {
        pf::Date start, end;
        const char* expected;
        const char* why;
    };
    // The year is dropped when both ends lie in the pinned year 2024. It has four digits for a
    // range inside one month of another year and two digits elsewhere. Across New Year both ends
    // carry a year, even the current one. The doubled space after a first month without a year is
    // part of the expected text.
    const Case cases[] = {
        { london(2024, 3, 4, 10), london(2024, 3, 4, 18), "4 Mar", "one day" },
        { london(2024, 3, 4, 23), london(2024, 3, 5, 1), "4 - 5 Mar", "two hours across midnight are two days" },
        { london(2024, 3, 3), london(2024, 3, 5), "3 - 5 Mar", "same month this year" },
        { london(2023, 3, 3), london(2023, 3, 5), "3 - 5 Mar 2023", "same month of another year" },
        { london(2024, 2, 28), london(2024, 3, 3), "28 Feb  - 3 Mar", "same year, this year" },
        { london(2023, 2, 28), london(2023, 3, 3), "28 Feb  - 3 Mar 23", "same year, another year" },
        { london(2023, 12, 30), london(2024, 1, 2), "30 Dec 23 - 2 Jan 24", "across New Year" },
        { london(2024, 3, 5), london(2024, 3, 3), "5 - 3 Mar", "not reordered" },
        { london(2023, 6, 1, 9), london(2023, 6, 1, 17), "1 Jun 23", "one day of another year" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(orv::prettyDateRange(c.start, c.end), c.expected);
    }
}

TEST(DateTextsTest, RelativeTimeRoundsEachUnitFromTheOneBefore)
{
    pf::ScopedEnvironment env("en_GB", "Europe/London", test::wednesdayNoon);
    // Read once from the pinned clock, so the offsets in the table stay exact however long the
    // test takes.
    auto now = pf::Date::now();
    struct Case {
        double secondsAgo;
        const char* expected;
        const char* why;
    };
    // The unit is chosen before the seconds are rounded, so 59.6 stays below the minute and prints
    // as 60. Larger units build on rounded ones: 5370 seconds are 89.5 minutes, rounded to 90,
    // then 1.5 hours, rounded to 2. Going straight from seconds, 1.49 hours would give 1. Half
    // days go up, so 6.5 becomes 7, whereas 12.5 seconds went down to the even 12.
    const Case cases[] = {
        { 5, "just now", "a few seconds ago" },
        { -5, "just now", "a few seconds ahead" },
        { 12.5, "12 seconds ago", "ties go to even" },
        { 13.5, "14 seconds ago", "ties go to even, upwards" },
        { -30, "in 30 seconds", "future tense" },
        { 59.6, "60 seconds ago", "under a minute but printed as 60" },
        { 89, "1 minute ago", "rounds to one minute" },
        { 90, "2 minutes ago", "the half minute rounds up" },
        { 3569, "59 minutes ago", "just under the hour" },
        { 3570, "1 hour ago", "rounds to 60 minutes, then one hour" },
        { 5370, "2 hours ago", "89.5 minutes round to 90, then to two hours" },
        { -(23 * 3600 + 1800), "in 1 day", "23.5 hours ahead" },
        { 3 * 86400, "3 days ago", "days" },
        { 6.5 * 86400, "29/02/2024, 00:00", "rounds to seven days: the short date and time, no tense" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The sign is flipped because the table counts backwards: a positive entry lies in the
        // past and a negative one in the future.
        EXPECT_EQ(orv::relativeTimeToString(now.addingTimeInterval(-c.secondsAgo)), c.expected);
    }
}
