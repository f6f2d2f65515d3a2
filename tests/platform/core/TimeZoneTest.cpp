#include "platform/core/TimeZone.h"

#include "platform/core/Environment.h"

#include <gtest/gtest.h>

namespace {

// 15 July 2024 12:00 UTC and 15 January 2024 12:00 UTC.
constexpr double summer2024 = 1721044800.0;
constexpr double winter2024 = 1705320000.0;

}

TEST(TimeZoneTest, NamedAcceptsKnownZonesAndRejectsOthers)
{
    struct Case {
        const char* id;
        bool known;
        const char* why;
    };
    const Case cases[] = {
        { "UTC", true, "the zone of stored stamps" },
        { "Europe/London", true, "a region id" },
        { "Asia/Tokyo", true, "a zone without daylight-saving time" },
        { "", false, "an empty id" },
        { "Mars/Olympus", false, "a made-up region" },
        { "europe/london", false, "zone ids are case-sensitive" },
        { "Etc/Unknown", false, "ICU's own name for a zone it could not find" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto zone = pf::TimeZone::named(c.id);
        EXPECT_EQ(zone.isError(), !c.known) << c.id;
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto zone = pf::TimeZone::named(c.id).value();
        EXPECT_EQ(zone.secondsFromGmt(pf::Date { c.instant }), c.seconds);
        EXPECT_EQ(zone.isDaylightSavingTime(pf::Date { c.instant }), c.dst);
    }
}

TEST(TimeZoneTest, CurrentFollowsTheEnvironmentAndFallsBackToUtc)
{
    {
        pf::ScopedEnvironment env("en_GB", "Asia/Tokyo");
        EXPECT_EQ(pf::TimeZone::current().id(), "Asia/Tokyo");
    }
    {
        pf::ScopedEnvironment env("en_GB", "Nowhere/Atlantis");
        EXPECT_EQ(pf::TimeZone::current(), pf::TimeZone::utc());
    }
}

TEST(TimeZoneTest, AbbreviationInEnglish)
{
    pf::ScopedEnvironment env("en_GB", "UTC");
    auto london = pf::TimeZone::named("Europe/London").value();
    EXPECT_EQ(london.abbreviation(pf::Date { summer2024 }), "BST");
    EXPECT_EQ(london.abbreviation(pf::Date { winter2024 }), "GMT");
    EXPECT_EQ(pf::TimeZone::named("Asia/Tokyo").value().abbreviation(pf::Date { winter2024 }), "GMT+9");
}
