/*
 * Checks that zones are found by id, that offsets and the daylight-saving flag are right at fixed
 * instants, that the current zone follows the environment, and that abbreviations suit the locale.
 * Most tests walk a table of cases and trace each one, so a failure names its row. Instants are
 * seconds since 1970, which keeps the machine's clock out of the results. The expected offsets
 * come from the tz database's rules, so the installed database has to be recent enough to hold
 * them. Where text is compared, a scoped environment sets the locale first.
 */
#include "platform/core/TimeZone.h"

#include "platform/core/Environment.h"

#include <gtest/gtest.h>

namespace {

// 15 July 2024 12:00 UTC and 15 January 2024 12:00 UTC.
constexpr double summer2024 = 1721044800.0;
// The two instants lie half a year apart, so a zone with daylight-saving time gives two different
// offsets for them.
constexpr double winter2024 = 1705320000.0;

}

TEST(TimeZoneTest, NamedAcceptsKnownZonesAndRejectsOthers)
{
    struct Case {
        const char* id;
        bool known;
        const char* why;
    };
    // The refused ids fail for different reasons. Simply opening a file below the database's
    // folder would accept "../zoneinfo/UTC", because that path leads out of the folder and back to
    // a real zone.
    const Case cases[] = {
        { "UTC", true, "the zone of stored stamps" },
        { "Europe/London", true, "a region id" },
        { "Asia/Tokyo", true, "a zone without daylight-saving time" },
        { "America/Ciudad_Juarez", true, "a zone newer than the formatting library's own rules (2022)" },
        { "America/Coyhaique", true, "and one of 2025" },
        { "posix/Europe/London", false, "a copy the tz database keeps in another folder" },
        { "../zoneinfo/UTC", false, "a path out of the database" },
        { "", false, "an empty id" },
        { "Mars/Olympus", false, "a made-up region" },
        { "europe/london", false, "zone ids are case-sensitive" },
        { "Etc/Unknown", false, "ICU's own name for a zone it could not find" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto zone = pf::TimeZone::named(c.id);
        // One comparison covers both directions: a known id must give no error, and an unknown one
        // must give an error.
        EXPECT_EQ(zone.isError(), !c.known) << c.id;
        // Only a refused id has an error to read, so the code is compared inside this branch.
        if (zone.isError()) {
            EXPECT_EQ(zone.error().code, pf::ErrorCode::notFound);
        }
    }
}

TEST(TimeZoneTest, OffsetFollowsDaylightSavingTime)
{
    struct Case {
        const char* id;
        double instant;
        // Seconds east of Greenwich, so zones to the west are negative: New York in summer is -4 *
        // 3600 = -14400.
        int seconds;
        bool dst;
        const char* why;
    };
    const Case cases[] = {
        { "Europe/London", summer2024, 3600, true, "British summer time" },
        { "Europe/London", winter2024, 0, false, "Greenwich time in winter" },
        { "America/New_York", summer2024, -4 * 3600, true, "Eastern daylight time" },
        { "America/New_York", winter2024, -5 * 3600, false, "Eastern standard time" },
        { "Asia/Tokyo", summer2024, 9 * 3600, false, "no daylight-saving time" },
        { "UTC", summer2024, 0, false, "UTC never moves" },
        // The tz database counts Ireland's winter as its daylight time, an hour behind its standard summer time;
        // the summer is the daylight time here, as everywhere else.
        { "Europe/Dublin", summer2024, 3600, true, "Irish summer time" },
        { "Europe/Dublin", winter2024, 0, false, "Greenwich time in the Irish winter" },
        { "Africa/Windhoek", summer2024, 7200, false, "Namibia's winter time ended in 2017" },
        { "Africa/Windhoek", winter2024, 7200, false, "and its summer time is standard time since" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The value is taken without a check, so an id added to this table must be one that the
        // lookup accepts.
        auto zone = pf::TimeZone::named(c.id).value();
        EXPECT_EQ(zone.secondsFromGmt(pf::Date { c.instant }), c.seconds);
        // The flag is checked apart from the offset because neither follows from the other:
        // Windhoek is at 7200 in both seasons and the flag must be false in both.
        EXPECT_EQ(zone.isDaylightSavingTime(pf::Date { c.instant }), c.dst);
    }
}

TEST(TimeZoneTest, CurrentFollowsTheEnvironmentAndFallsBackToUtc)
{
    {
        // Each environment has its own block, so the first is gone before the second is set up.
        pf::ScopedEnvironment env("en_GB", "Asia/Tokyo");
        EXPECT_EQ(pf::TimeZone::current().id(), "Asia/Tokyo");
    }
    {
        pf::ScopedEnvironment env("en_GB", "Nowhere/Atlantis");
        // An unknown zone name in the environment gives UTC and no error, unlike a lookup by id,
        // which reports notFound.
        EXPECT_EQ(pf::TimeZone::current(), pf::TimeZone::utc());
    }
}

TEST(TimeZoneTest, AbbreviationInEnglish)
{
    // Abbreviations depend on the locale, so it is fixed before any is asked for.
    pf::ScopedEnvironment env("en_GB", "UTC");
    auto london = pf::TimeZone::named("Europe/London").value();
    EXPECT_EQ(london.abbreviation(pf::Date { summer2024 }), "BST");
    EXPECT_EQ(london.abbreviation(pf::Date { winter2024 }), "GMT");
    // Not every zone has a short name in this locale; Tokyo's is written as its offset, 9 hours.
    EXPECT_EQ(pf::TimeZone::named("Asia/Tokyo").value().abbreviation(pf::Date { winter2024 }), "GMT+9");
}

// Zones whose rules changed after the formatting library's own rules were made, at noon UTC on days of 2023 to
// 2027, by the tz database's rules: Mexico without daylight-saving time since October 2022 (its northern border
// towns on the United States' rules), Egypt with it again from April 2023, Kazakhstan on one zone of +5 from March
// 2024, Greenland's new standard time, Paraguay on -3 all year from October 2024, Fiji without summer time, the
// West Bank's clocks round Ramadan, Antarctic stations, and Aysén's zone of 2025.
TEST(TimeZoneTest, OffsetsFollowTheRulesOfRecentYears)
{
    struct Case {
        const char* id;
        double instant;
        double hours;
        const char* when;
    };
    // Many zones appear on both sides of a change, so outdated rules cannot satisfy both rows.
    // Cairo's two days in April 2023 are 1682683200 - 1682596800 = 86400 seconds apart, one day,
    // and the offset must go from 2 to 3 between them.
    const Case cases[] = {
        { "America/Mexico_City", 1721044800, -6, "15 July 2024" },
        { "America/Mexico_City", 1673784000, -6, "15 January 2023" },
        { "America/Monterrey", 1752580800, -6, "15 July 2025" },
        { "America/Merida", 1689422400, -6, "15 July 2023" },
        { "America/Mazatlan", 1784116800, -7, "15 July 2026" },
        { "America/Bahia_Banderas", 1815652800, -6, "15 July 2027" },
        { "America/Chihuahua", 1721044800, -6, "15 July 2024" },
        { "America/Ojinaga", 1721044800, -5, "15 July 2024" },
        { "America/Ojinaga", 1705320000, -6, "15 January 2024" },
        { "America/Ciudad_Juarez", 1721044800, -6, "15 July 2024" },
        { "America/Ciudad_Juarez", 1736942400, -7, "15 January 2025" },
        { "Africa/Cairo", 1721044800, 3, "15 July 2024" },
        { "Africa/Cairo", 1705320000, 2, "15 January 2024" },
        { "Africa/Cairo", 1682596800, 2, "27 April 2023, the day before summer time" },
        { "Africa/Cairo", 1682683200, 3, "28 April 2023, the last Friday of April" },
        { "Asia/Almaty", 1689422400, 6, "15 July 2023" },
        { "Asia/Almaty", 1721044800, 5, "15 July 2024" },
        { "Asia/Qostanay", 1673784000, 6, "15 January 2023" },
        { "Asia/Qostanay", 1736942400, 5, "15 January 2025" },
        { "America/Nuuk", 1689422400, -2, "15 July 2023" },
        { "America/Nuuk", 1721044800, -1, "15 July 2024" },
        { "America/Nuuk", 1736942400, -2, "15 January 2025" },
        { "America/Scoresbysund", 1721044800, -1, "15 July 2024" },
        { "America/Scoresbysund", 1736942400, -2, "15 January 2025" },
        { "America/Asuncion", 1752580800, -3, "15 July 2025" },
        { "America/Asuncion", 1768478400, -3, "15 January 2026" },
        { "Pacific/Fiji", 1705320000, 12, "15 January 2024" },
        { "Pacific/Fiji", 1797336000, 12, "15 December 2026" },
        { "Asia/Gaza", 1752580800, 3, "15 July 2025" },
        { "Asia/Gaza", 1743508800, 2, "1 April 2025, summer time waits for Ramadan's end" },
        { "Asia/Hebron", 1815652800, 3, "15 July 2027" },
        { "Antarctica/Casey", 1721044800, 8, "15 July 2024" },
        { "Antarctica/Vostok", 1721044800, 5, "15 July 2024" },
        { "Antarctica/Vostok", 1673784000, 7, "15 January 2023" },
        { "America/Coyhaique", 1752580800, -3, "15 July 2025" },
        { "America/Coyhaique", 1768478400, -3, "15 January 2026" },
        { "America/Santiago", 1752580800, -4, "15 July 2025, while Aysén stays on -3" },
    };
    for (const auto& c : cases) {
        // The id is made a std::string first because two plain character pointers cannot be added.
        SCOPED_TRACE(std::string(c.id) + " on " + c.when);
        auto zone = pf::TimeZone::named(c.id);
        // A missing zone ends the whole test here, since the next line reads the value; the rows
        // after it are then not tried.
        ASSERT_FALSE(zone.isError()) << "the tz database is installed (tzdata)";
        // Hours become seconds before the comparison: -6 gives -21600.
        EXPECT_EQ(zone.value().secondsFromGmt(pf::Date { c.instant }), int(c.hours * 3600));
    }
}

TEST(TimeZoneTest, ZonesOnlyTheSystemsDatabaseHasAreNamedByItsAbbreviations)
{
    pf::ScopedEnvironment env("en_GB", "UTC");
    struct Case {
        const char* id;
        double instant;
        const char* abbreviation;
    };
    // The last instant is 366 days after 15 July 2024, which is noon UTC on 16 July 2025, a date
    // by which Aysén's zone exists.
    const Case cases[] = {
        { "America/Ciudad_Juarez", winter2024, "MST" },
        { "America/Ciudad_Juarez", summer2024, "MDT" },
        // A number is all the database has for Aysén; the locale's own way of writing an offset reads better.
        { "America/Coyhaique", summer2024 + 366 * 86400.0, "GMT-3" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(pf::TimeZone::named(c.id).value().abbreviation(pf::Date { c.instant }), c.abbreviation);
    }
    // This environment is set inside the first one and is destroyed before it. The American locale
    // has a name for Mexico's zone, and "CST" in July also shows that no daylight-saving time is
    // applied.
    pf::ScopedEnvironment american("en_US", "UTC");
    EXPECT_EQ(pf::TimeZone::named("America/Mexico_City").value().abbreviation(pf::Date { summer2024 }), "CST");
}
