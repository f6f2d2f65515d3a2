// The sun-app link, the day summary and clock texts.
#include "app/location/SunTimes.h"

#include "app/location/DaysData.h"
#include "app/location/LocationAndDirection.h"
#include "app/location/PlaceTime.h"
#include "app/location/SunClockText.h"
#include "platform/core/Environment.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(SunTimesTest, LinkCarriesFixedDecimalsAndThePlacesDay)
{
    pf::ScopedEnvironment environment("en_GB", "UTC");
    pf::Date march7 { 1709812800 }; // 2024-03-07 12:00 UTC
    pf::Date newYear { 1735732800 }; // 2025-01-01 12:00 UTC
    struct Case {
        std::optional<pf::Date> date;
        loc::Coordinate place;
        const char* zone;
        const char* expected;
        const char* why;
    };
    const Case cases[] = {
        { march7, { 51.5072, -0.1275 }, "Europe/London", "briselPro://?location=-0.1275,51.5072&date=7:3:2024",
            "London" },
        { std::nullopt, { 51.5072, -0.1275 }, "", "briselPro://?location=-0.1275,51.5072", "no date" },
        { newYear, { 0.00005, -0.00001 }, "", "briselPro://?location=-0.00001,0.00005&date=1:1:2025",
            "no exponent form near 0°" },
        { pf::Date { 1735732800 - 13 * 3600 }, { -13.8, -171.7 }, "Pacific/Apia",
            "briselPro://?location=-171.7,-13.8&date=1:1:2025", "the place's day, not the device's" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(returnBriselProStringForDate(c.date, c.place, c.zone), c.expected);
    }
}

TEST(SunTimesTest, CoordinateTextIsFixedDecimal)
{
    struct Case {
        double value;
        const char* expected;
    };
    const Case cases[]
        = { { 0.00005, "0.00005" }, { -0.0, "0" }, { 51.5, "51.5" }, { 1e-9, "0" }, { -179.12345678, "-179.1234568" } };
    for (const auto& c : cases)
        EXPECT_EQ(coordinateText(c.value), c.expected) << c.value;
}

// A day whose clocks change in the night keeps its sunrise and sunset by the clocks of its daylight, whatever hour
// of the day the date names: an hour just after midnight still has the old offset.
TEST(SunTimesTest, ADayWhoseClocksChangeInTheNightTellsItsSunByItsDaylightClock)
{
    pf::ScopedEnvironment environment("en_GB", "UTC");
    struct Case {
        const char* why;
        pf::Date earlyHour; ///< before the clocks change, on the day they do
        pf::Date afternoon; ///< the same day, after
        loc::Coordinate place;
        const char* zone;
    };
    const Case cases[] = {
        { "London, clocks forward", pf::Date { 1774744200 } /* 2026-03-29 00:30 GMT */,
            pf::Date { 1774792800 } /* 15:00 BST */, { 51.5072, -0.1275 }, "Europe/London" },
        { "London, clocks back", pf::Date { 1792884600 } /* 2026-10-25 00:30 BST */,
            pf::Date { 1792940400 } /* 15:00 GMT */, { 51.5072, -0.1275 }, "Europe/London" },
        { "New York, clocks forward", pf::Date { 1772947800 } /* 2026-03-08 00:30 EST */,
            pf::Date { 1772996400 } /* 15:00 EDT */, { 40.7128, -74.0060 }, "America/New_York" },
        { "Sydney, clocks back", pf::Date { 1775309400 } /* 2026-04-05 00:30 AEDT */,
            pf::Date { 1775365200 } /* 15:00 AEST */, { -33.8688, 151.2093 }, "Australia/Sydney" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_NE(zoneOffsetHours(c.earlyHour, c.zone), zoneOffsetHours(c.afternoon, c.zone)) << "the clocks change";
        EXPECT_EQ(dayOffsetHours(c.earlyHour, c.zone), zoneOffsetHours(c.afternoon, c.zone));
        EXPECT_EQ(
            retrieveSunInfoForDate(c.earlyHour, c.place, c.zone), retrieveSunInfoForDate(c.afternoon, c.place, c.zone));
        auto early = DaysData::forDate(c.earlyHour, c.place, c.zone, 60);
        auto later = DaysData::forDate(c.afternoon, c.place, c.zone, 60);
        ASSERT_TRUE(early && later);
        EXPECT_EQ(early.value().decimalSunrise(), later.value().decimalSunrise());
        EXPECT_EQ(early.value().decimalSunset(), later.value().decimalSunset());
    }
    // The summary's own figures on the London morning the clocks go forward: sunrise by summer time.
    EXPECT_EQ(retrieveSunInfoForDate(cases[0].earlyHour, cases[0].place, cases[0].zone),
        "DATE: 2026-03-29 \nSunrise 6:43 Sunset 19:29");
}

TEST(SunTimesTest, DaySummaryUsesThePlacesZone)
{
    pf::ScopedEnvironment environment("en_GB", "America/New_York");
    pf::Date instant { 1718971200 }; // 2024-06-21 12:00 UTC
    EXPECT_EQ(retrieveSunInfoForDate(instant, { 51.5072, -0.1275 }, "Europe/London"),
        "DATE: 2024-06-21 \nSunrise 4:43 Sunset 21:22");
    // Kolkata is five and a half hours ahead of UTC: a whole-hour offset would move its sunrise by thirty minutes.
    EXPECT_TRUE(retrieveSunInfoForDate(instant, { 22.5726, 88.3639 }, "Asia/Kolkata")
                    .starts_with("DATE: 2024-06-21 \nSunrise 4:5"));
    // Mexico City has kept standard time (-6) all year since 2022: its July sun rises just after six, not seven.
    EXPECT_EQ(retrieveSunInfoForDate(pf::Date { 1721044800 }, { 19.4326, -99.1332 }, "America/Mexico_City"),
        "DATE: 2024-07-15 \nSunrise 6:07 Sunset 19:18");
    EXPECT_EQ(retrieveSunInfoForDate(instant, { 0, 0 }, "Nowhere/Zone"), "");
    EXPECT_EQ(retrieveSunInfoForDate(instant, { 78.2, 15.6 }, "Arctic/Longyearbyen"),
        "DATE: 2024-06-21 \nSunrise — Sunset —");
}

TEST(SunTimesTest, ClockTextsCarryMinuteSixty)
{
    struct Case {
        double time;
        const char* ampm;
        const char* military;
        const char* why;
    };
    const Case cases[] = {
        { 6.5, "6:30 AM", "6:30", "half past six" },
        { 13.25, "1:15 PM", "13:15", "afternoon" },
        { 0.1, "12:06 AM", "0:06", "just after midnight" },
        { 12.0, "12:00 PM", "12:00", "noon" },
        { 9.05, "9:03 AM", "9:03", "minute rounded" },
        { 23.999, "12:00 AM", "0:00", "rounds past midnight" },
        { 7.9999, "8:00 AM", "8:00", "never 7:60" },
        { -99999, "—", "—", "no sunrise" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(LocationAndDirection::timeToString(static_cast<float>(c.time)), c.ampm);
        EXPECT_EQ(sunClockText24(c.time), c.military);
    }
    EXPECT_EQ(sunClockTextAmPm(7.0833), "7:04AM");
    EXPECT_EQ(sunDurationText(23.9999), "24:00");
}

}
}
