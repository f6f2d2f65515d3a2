/*
 * Formats fixed instants through patterns and through date and time styles, and compares the text
 * exactly. The format() helper builds a formatter for one pattern, locale and zone and uses it
 * once; tests of styles and symbol lists create theirs directly. Exact text depends on the locale
 * data, so the punctuation tied to one ICU version is checked only under that version. The last
 * tests cover use from several threads and the zone rules behind local times.
 */
#include "platform/core/DateFormatter.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Creates a new formatter for every call, so no state passes from one case to the next. A failed
// creation is recorded by EXPECT, which does not stop the function before value() is taken.
std::string format(const char* pattern, const char* locale, const char* zone, double instant)
{
    auto formatter = pf::DateFormatter::create(pattern, locale, pf::TimeZone::named(zone).value());
    EXPECT_FALSE(formatter.isError());
    return formatter.value()->string(pf::Date { instant });
}

// Tuesday 5 March 2024 22:15:30 UTC.
constexpr double march5 = 1709676930.0;

}

TEST(DateFormatterTest, Patterns)
{
    struct Case {
        const char* pattern;
        const char* locale;
        const char* zone;
        const char* expected;
        const char* why;
    };
    // Text between single quotes is copied as it stands, so the T is a separator and not a pattern
    // letter. The same instant is 22:15 on the 5th in UTC and 07:15 on the 6th in Tokyo.
    const Case cases[] = {
        { "yyyy-MM-dd'T'HH:mm:ssZ", "en_GB", "UTC", "2024-03-05T22:15:30+0000", "an ISO stamp in UTC" },
        { "yyyy-MM-dd'T'HH:mm:ssZ", "en_GB", "Asia/Tokyo", "2024-03-06T07:15:30+0900", "the zone moves the day" },
        { "d MMM yy", "en_GB", "UTC", "5 Mar 24", "day, abbreviated month, two-digit year" },
        { "EEEE", "en_US", "America/New_York", "Tuesday", "full weekday name" },
        { "yyyy", "th_TH", "UTC", "2567", "the Thai locale writes Buddhist years" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(format(c.pattern, c.locale, c.zone, march5), c.expected);
    }
}

TEST(DateFormatterTest, StylesInBritishAndGermanLocales)
{
    // London keeps GMT in early March, so the time is the same 22:15 as in UTC.
    auto london = pf::TimeZone::named("Europe/London").value();
    auto british = pf::DateFormatter::createWithStyles(pf::DateFormatterStyle::shortStyle,
        pf::DateFormatterStyle::shortStyle, pf::RelativeFormatting::off, "en_GB", london);
    EXPECT_EQ(british.value()->string(pf::Date { march5 }), "05/03/2024, 22:15");
    auto dateOnly = pf::DateFormatter::createWithStyles(
        pf::DateFormatterStyle::shortStyle, pf::DateFormatterStyle::none, pf::RelativeFormatting::off, "en_GB", london);
    EXPECT_EQ(dateOnly.value()->string(pf::Date { march5 }), "05/03/2024");
    // With neither a date nor a time style the result is empty, even with relative formatting on.
    auto nothing = pf::DateFormatter::createWithStyles(
        pf::DateFormatterStyle::none, pf::DateFormatterStyle::none, pf::RelativeFormatting::on, "en_GB", london);
    EXPECT_EQ(nothing.value()->string(pf::Date { march5 }), "");
}

TEST(DateFormatterTest, Icu72Punctuation)
{
    // Checked at run time against the library in use, since locale data changes between ICU
    // releases. One example is the narrow no-break space, U+202F, that stands before PM below.
    if (pf::DateFormatter::libraryMajorVersion() != 72)
        GTEST_SKIP() << "pins the punctuation of ICU 72's locale data";
    auto utc = pf::TimeZone::utc();
    auto german = pf::DateFormatter::createWithStyles(pf::DateFormatterStyle::shortStyle,
        pf::DateFormatterStyle::shortStyle, pf::RelativeFormatting::off, "de_DE", utc);
    EXPECT_EQ(german.value()->string(pf::Date { march5 }), "05.03.24, 22:15");
    auto american = pf::DateFormatter::createWithStyles(pf::DateFormatterStyle::shortStyle,
        pf::DateFormatterStyle::shortStyle, pf::RelativeFormatting::off, "en_US", utc);
    EXPECT_EQ(american.value()->string(pf::Date { march5 }), "3/5/24, 10:15\u202FPM");
    EXPECT_EQ(format("d MMM yy", "de_DE", "UTC", march5), "5 März 24");
}

TEST(DateFormatterTest, SymbolListsStartOnSundayAndJanuary)
{
    auto formatter = pf::DateFormatter::create("d", "en_US", pf::TimeZone::utc()).value();
    auto weekdays = formatter->weekdaySymbols(pf::SymbolWidth::wide);
    // ASSERT stops here on a wrong size: front() and back() of an empty list would be undefined.
    ASSERT_EQ(weekdays.size(), 7u);
    EXPECT_EQ(weekdays.front(), "Sunday");
    EXPECT_EQ(weekdays.back(), "Saturday");
    // Index 1 is Monday and index 3 Wednesday because the list starts on Sunday, whatever the
    // locale's first weekday. A list starting on Monday would give Tue and T.
    EXPECT_EQ(formatter->weekdaySymbols(pf::SymbolWidth::abbreviated)[1], "Mon");
    EXPECT_EQ(formatter->weekdaySymbols(pf::SymbolWidth::narrow)[3], "W");
    auto months = formatter->monthSymbols(pf::SymbolWidth::wide);
    ASSERT_EQ(months.size(), 12u);
    EXPECT_EQ(months.front(), "January");
    EXPECT_EQ(formatter->monthSymbols(pf::SymbolWidth::abbreviated)[2], "Mar");
    EXPECT_EQ(formatter->monthSymbols(pf::SymbolWidth::narrow)[2], "M");
}

TEST(DateFormatterTest, FormattersOnSeveralThreadsAgree)
{
    auto expected = format("EEEE d MMMM yyyy HH:mm:ss", "en_GB", "Europe/London", march5);
    // Sized before the threads start, so the elements never move and each thread writes only its
    // own.
    std::vector<std::string> results(4);
    std::vector<std::thread> threads;
    for (std::size_t index = 0; index < results.size(); ++index) {
        // The index is captured by value because the loop goes on changing it while the thread
        // runs.
        threads.emplace_back([&results, index] {
            auto formatter = pf::DateFormatter::create(
                "EEEE d MMMM yyyy HH:mm:ss", "en_GB", pf::TimeZone::named("Europe/London").value())
                                 .value();
            for (int round = 0; round < 200; ++round)
                results[index] = formatter->string(pf::Date { march5 });
        });
    }
    // Joining comes before the results are read, which makes the threads' writes visible here. A
    // thread destroyed while still joinable would end the program.
    for (auto& thread : threads)
        thread.join();
    for (const auto& result : results)
        EXPECT_EQ(result, expected);
}

// Formatters take their zones' rules from the system's tz database, as every other part of the program does: Mexico
// City has kept standard time all year since October 2022.
TEST(DateFormatterTest, LocalTimesFollowTheSystemsZoneRules)
{
    struct Case {
        const char* pattern;
        const char* zone;
        double instant;
        const char* expected;
    };
    // 17:00 UTC is 11:00 in Mexico City at six hours behind; the summer time kept there until 2022
    // would give 12:00 and -0500. Ciudad Juárez shows both halves of the year: -0600 in July and
    // -0700 in January, when the same UTC hour reads 10:00.
    const Case cases[] = {
        // 15 July 2024 17:00 UTC.
        { "yyyy-MM-dd HH:mm Z", "America/Mexico_City", 1721062800, "2024-07-15 11:00 -0600" },
        { "HH:mm zzz", "America/Mexico_City", 1721062800, "11:00 CST" },
        { "HH:mm Z", "America/Ciudad_Juarez", 1721062800, "11:00 -0600" },
        // 15 January 2025 17:00 UTC: Ciudad Juárez keeps the United States' mountain time.
        { "HH:mm Z", "America/Ciudad_Juarez", 1736960400, "10:00 -0700" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        EXPECT_EQ(format(c.pattern, "en_US", c.zone, c.instant), c.expected);
    }
}
