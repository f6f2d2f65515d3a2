/*
 * Pins the texts produced for dates and the choice of ISO 8601 patterns. Each text test sets
 * locale, zone and clock first, since the same instant can fall on another day, or be written
 * differently, under another setting. One test calls the formatters from several threads at once,
 * and the ISO tests need no environment because they work on pattern names and text length.
 */
#include "app/foundation/DateFormats.h"

#include "app/foundation/DateFormat.h"
#include "app/foundation/ISO8601Format.h"
#include "tests/app/foundation/DateTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

using test::at;
using test::london;

TEST(DateFormatsTest, FixedPatternsWriteTheCalendarYear)
{
    struct Case {
        pf::Date date;
        const char* zone;
        const char* locale;
        const char* dayAndMonth;
        const char* full;
        const char* why;
    };
    // The dates sit where the year a week belongs to differs from the calendar year. Sunday 29
    // December 2024 is already in week 1 of 2025 by American counting, and Friday 1 January 2027
    // is still in week 53 of 2026. A pattern using the week-based year would print the wrong two
    // digits. The last rows use late UTC hours, so the zone changes the day, month or year.
    const Case cases[] = {
        { at("UTC", 2024, 12, 29), "UTC", "en_US", "29 Dec", "29 Dec 24", "week 1 of 2025 in the US, still 2024" },
        { at("UTC", 2024, 12, 29), "UTC", "en_GB", "29 Dec", "29 Dec 24", "British weeks agree" },
        { at("UTC", 2024, 12, 30), "UTC", "en_US", "30 Dec", "30 Dec 24", "the week-numbering year would say 25" },
        { at("UTC", 2024, 12, 30), "UTC", "en_GB", "30 Dec", "30 Dec 24", "in every English locale" },
        { at("UTC", 2027, 1, 1), "UTC", "en_GB", "1 Jan", "1 Jan 27", "a New Year's Day in week 53 of 2026" },
        { at("UTC", 2024, 3, 5, 22), "Asia/Tokyo", "en_GB", "6 Mar", "6 Mar 24", "the zone moves the day" },
        { at("UTC", 2024, 12, 31, 20), "America/New_York", "en_US", "31 Dec", "31 Dec 24", "behind UTC" },
        { at("UTC", 2024, 12, 31, 20), "Asia/Tokyo", "en_US", "1 Jan", "1 Jan 25", "ahead of UTC into the new year" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        pf::ScopedEnvironment env(c.locale, c.zone, test::wednesdayNoon);
        EXPECT_EQ(orv::dayAndMonthString(c.date), c.dayAndMonth);
        EXPECT_EQ(orv::fullDateString(c.date), c.full);
    }
}

TEST(DateFormatsTest, NamesAndSmartDates)
{
    pf::ScopedEnvironment env("en_GB", "Europe/London", test::wednesdayNoon);
    auto sunday = london(2024, 3, 3);
    EXPECT_EQ(orv::monthString(sunday), "Mar");
    EXPECT_EQ(orv::dayOfWeek(sunday), "Sunday");
    // The year is left out when it matches that of the pinned clock, 2024. One hour apart, 31
    // December 2024 at 23:00 gets no year and 1 January 2025 at midnight does.
    EXPECT_EQ(orv::smartDateString(sunday), "3 Mar");
    EXPECT_EQ(orv::smartDateString(london(2024, 12, 31, 23)), "31 Dec");
    EXPECT_EQ(orv::smartDateString(london(2023, 3, 5)), "5 Mar 23");
    EXPECT_EQ(orv::smartDateString(london(2025, 1, 1, 0)), "1 Jan 25");

    EXPECT_EQ(orv::weekdayToString(sunday), "Sunday");
    EXPECT_EQ(orv::shortWeekdayToString(sunday), "Sun");
    // One-letter names aren't unique: Saturday also gives S, and March and May both give M. They
    // suit display, not lookup.
    EXPECT_EQ(orv::veryShortWeekdayToString(sunday), "S");
    EXPECT_EQ(orv::weekdayToString(london(2024, 3, 9)), "Saturday");
    EXPECT_EQ(orv::monthToString(sunday), "March");
    EXPECT_EQ(orv::shortMonthToString(sunday), "Mar");
    EXPECT_EQ(orv::veryShortMonthToString(london(2024, 3, 31)), "M");
    EXPECT_EQ(orv::monthToString(london(2024, 12, 1)), "December");
}

TEST(DateFormatsTest, StyleTextsFollowTheZoneAndLocaleOfEachCall)
{
    auto instant = at("UTC", 2024, 3, 5, 22, 15);
    {
        pf::ScopedEnvironment env("en_GB", "Europe/London", test::wednesdayNoon);
        EXPECT_EQ(orv::toString(instant), "05/03/2024, 22:15");
        EXPECT_EQ(orv::toString(instant, pf::DateFormatterStyle::none, pf::DateFormatterStyle::shortStyle,
                      pf::RelativeFormatting::off),
            "22:15");
        // A zone and locale passed in take precedence over the environment: 22:15 UTC is already 6
        // March in Tokyo, though London is still on the 5th.
        EXPECT_EQ(orv::toString(instant, pf::DateFormatterStyle::shortStyle, pf::DateFormatterStyle::none,
                      pf::RelativeFormatting::off, pf::TimeZone::named("Asia/Tokyo").value(), "en_GB"),
            "06/03/2024");
        // Relative wording is measured against the system's day, not the pinned clock, so a fixed
        // date in the past keeps this result stable.
        EXPECT_EQ(orv::toString(instant, pf::DateFormatterStyle::shortStyle, pf::DateFormatterStyle::shortStyle,
                      pf::RelativeFormatting::on),
            "05/03/2024, 22:15")
            << "a day far from the system's today is written as a date";
    }
    {
        pf::ScopedEnvironment env("en_GB", "Asia/Tokyo", test::wednesdayNoon);
        EXPECT_EQ(orv::toString(instant), "06/03/2024, 07:15");
    }
    {
        pf::ScopedEnvironment env("de_DE", "Europe/Berlin", test::wednesdayNoon);
        EXPECT_EQ(orv::toString(instant), "05.03.24, 23:15");
    }
}

TEST(DateFormatsTest, Icu72Punctuation)
{
    // Abbreviation dots and spaces come from the library's locale data and can change between
    // releases, so other versions skip instead of failing.
    if (pf::DateFormatter::libraryMajorVersion() != 72)
        GTEST_SKIP() << "pins the punctuation of ICU 72's locale data";
    auto instant = at("UTC", 2024, 12, 29);
    {
        pf::ScopedEnvironment env("de_DE", "UTC", test::wednesdayNoon);
        EXPECT_EQ(orv::fullDateString(instant), "29 Dez. 24");
        EXPECT_EQ(orv::dayAndMonthString(at("UTC", 2024, 3, 5)), "5 März");
    }
    {
        pf::ScopedEnvironment env("en_US", "UTC", test::wednesdayNoon);
        // The character before PM is a narrow no-break space, not an ordinary one.
        EXPECT_EQ(orv::toString(at("UTC", 2024, 3, 5, 22, 15)), "3/5/24, 10:15\u202FPM");
    }
}

TEST(DateFormatsTest, SeveralThreadsWriteTheSameTexts)
{
    pf::ScopedEnvironment env("en_GB", "Europe/London", test::wednesdayNoon);
    auto instant = at("UTC", 2024, 3, 5, 22, 15);
    // Computed on this thread before the others start, so the comparison is with a result made
    // without contention.
    auto expected = orv::fullDateString(instant) + orv::toString(instant) + orv::weekdayToString(instant);
    // Sized before the threads start and not resized after, so references to its elements stay
    // valid. Each thread writes its own element, which makes a lock unnecessary here.
    std::vector<std::string> results(4);
    std::vector<std::thread> threads;
    for (std::size_t index = 0; index < results.size(); ++index) {
        // The index is copied because the loop goes on changing its own variable while the thread
        // runs.
        threads.emplace_back([&results, index, instant] {
            for (int round = 0; round < 100; ++round)
                results[index] = orv::fullDateString(instant) + orv::toString(instant) + orv::weekdayToString(instant);
        });
    }
    // Joining comes before the results are read. It also keeps the pinned environment and the
    // vector alive until the last thread is done.
    for (auto& thread : threads)
        thread.join();
    for (const auto& result : results)
        EXPECT_EQ(result, expected);
}

TEST(ISO8601FormatTest, PatternsAndTheirRawValues)
{
    struct Case {
        orv::ISO8601Format format;
        const char* pattern;
    };
    const Case cases[] = {
        { orv::ISO8601Format::Year, "yyyy" },
        { orv::ISO8601Format::YearMonth, "yyyy-MM" },
        { orv::ISO8601Format::Date, "yyyy-MM-dd" },
        { orv::ISO8601Format::DateTime, "yyyy-MM-dd'T'HH:mmZ" },
        { orv::ISO8601Format::DateTimeSec, "yyyy-MM-dd'T'HH:mm:ssZ" },
        { orv::ISO8601Format::DateTimeMilliSec, "yyyy-MM-dd'T'HH:mm:ss.SSSZ" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        // Checked in both directions, so a pattern changed on one side of the mapping would be
        // noticed.
        EXPECT_EQ(orv::rawValue(c.format), c.pattern);
        EXPECT_EQ(orv::iso8601FormatFromRawValue(c.pattern), c.format);
    }
    // The lookup is exact and case matters: capitals mean other fields in these patterns, so this
    // near miss has no format.
    EXPECT_EQ(orv::iso8601FormatFromRawValue("YYYY-MM-DD"), std::nullopt);
    EXPECT_EQ(orv::iso8601FormatFromRawValue(""), std::nullopt);
}

TEST(ISO8601FormatTest, DateStringsChooseByLength)
{
    struct Case {
        const char* text;
        orv::ISO8601Format expected;
        const char* why;
    };
    // The lengths 4, 7, 10, 22 and 25 each pick a format, while the unmatched lengths 21 and 0
    // both end at DateTimeMilliSec. An offset without its colon is one character shorter, which is
    // enough to move 22 to 21 and change the choice. The last row has ten characters in eleven
    // bytes, so counting bytes would miss the date format.
    const Case cases[] = {
        { "2024", orv::ISO8601Format::Year, "four characters" },
        { "2024-03", orv::ISO8601Format::YearMonth, "seven" },
        { "2024-03-05", orv::ISO8601Format::Date, "ten" },
        { "2024-03-05T10:15+01:00", orv::ISO8601Format::DateTime, "an offset with a colon: 22" },
        { "2024-03-05T10:15+0100", orv::ISO8601Format::DateTimeMilliSec, "the pattern's own offset: 21" },
        { "2024-03-05T10:15:30+01:00", orv::ISO8601Format::DateTimeSec, "25" },
        { "", orv::ISO8601Format::DateTimeMilliSec, "empty" },
        { "abcd", orv::ISO8601Format::Year, "the content is not examined" },
        { "2024-03-0\u00e9", orv::ISO8601Format::Date, "characters, not bytes" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(orv::iso8601FormatFromDateString(c.text), c.expected);
    }
}
