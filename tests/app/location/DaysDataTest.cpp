// A day of sun data at places from the equator to inside the Arctic circle, with each place's zone pinned.
#include "app/location/DaysData.h"

#include "app/location/SunClockText.h"
#include "platform/core/Environment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

namespace orv {
namespace {

struct Place {
    const char* why;
    double latitude;
    double longitude;
    const char* zone;
};

constexpr Place london { "London", 51.5072, -0.1275, "Europe/London" };
constexpr Place singapore { "Singapore", 1.3521, 103.8198, "Asia/Singapore" };
constexpr Place sydney { "Sydney", -33.8688, 151.2093, "Australia/Sydney" };
constexpr Place tromso { "Tromsø", 69.6492, 18.9553, "Europe/Oslo" };
constexpr Place trondheim { "Trondheim", 63.4305, 10.3951, "Europe/Oslo" };
constexpr Place apia { "Apia", -13.8333, -171.75, "Pacific/Apia" };
constexpr Place mexicoCity { "Mexico City", 19.4326, -99.1332, "America/Mexico_City" };
constexpr Place reykjavik { "Reykjavik", 64.1466, -21.9426, "Atlantic/Reykjavik" };

// Noon UTC of a day: every zone here is within 14 hours of it, so its own calendar shows the same day.
pf::Date noonUtc(int year, int month, int day)
{
    // Days from 1970-01-01 by the civil-from-days inverse.
    year -= month <= 2;
    int era = (year >= 0 ? year : year - 399) / 400;
    int yoe = year - era * 400;
    int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    double days = era * 146097.0 + doe - 719468;
    return pf::Date { days * 86400 + 12 * 3600 };
}

DaysData dayAt(const Place& place, int year, int month, int day, int granularity = 60)
{
    auto data
        = DaysData::forDate(noonUtc(year, month, day), { place.latitude, place.longitude }, place.zone, granularity);
    EXPECT_FALSE(data.isError());
    return std::move(data).value();
}

TEST(DaysDataTest, SunriseSunsetAndLightTimesAtPlacesAndSeasons)
{
    pf::ScopedEnvironment environment("en_GB", "UTC");
    struct Case {
        Place place;
        int year, month, day;
        const char* sunrise;
        const char* sunset;
        const char* lengthOfDay;
        const char* morningBlueHourStart;
        const char* eveningBlueHourEnd;
        const char* why;
    };
    const Case cases[] = {
        { london, 2024, 6, 21, "4:43", "21:22", "16:38", "3:55", "22:10", "mid-latitude summer, daylight saving" },
        { london, 2024, 12, 21, "8:04", "15:54", "7:50", "7:23", "16:34", "mid-latitude winter" },
        { singapore, 2024, 3, 20, "7:09", "19:15", "12:07", "6:48", "19:37", "equator at the equinox" },
        { sydney, 2024, 12, 21, "5:41", "20:06", "14:25", "5:11", "20:35", "southern summer" },
        { sydney, 2024, 6, 21, "7:00", "16:54", "9:54", "6:32", "17:22", "southern winter" },
        { apia, 2024, 6, 21, "6:50", "18:08", "11:19", "6:26", "18:32", "thirteen hours ahead of UTC" },
        { mexicoCity, 2024, 7, 15, "6:07", "19:18", "13:11", "5:42", "19:43", "standard time all year since 2022" },
        { tromso, 2024, 6, 21, "—", "—", "24:00", "—", "—", "midnight sun" },
        { tromso, 2024, 12, 21, "—", "—", "0:00", "9:31", "13:54", "polar night, whose noon is a blue hour" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        DaysData data = dayAt(c.place, c.year, c.month, c.day);
        EXPECT_EQ(data.prettySunrise(), c.sunrise);
        EXPECT_EQ(data.prettySunset(), c.sunset);
        EXPECT_EQ(data.prettyLengthOfDay(), c.lengthOfDay);
        EXPECT_EQ(sunClockText24(data.morningBlueHourStart), c.morningBlueHourStart);
        EXPECT_EQ(sunClockText24(data.eveningBlueHourEnd), c.eveningBlueHourEnd);
        if (data.hasRiseAndSet()) {
            // The periods follow each other through the day.
            const double order[]
                = { data.morningBlueHourStart, data.morningGoldenHourStart, data.sunrisePosition->decimalTime(),
                      data.morningGoldenHourEnd, data.middayPosition->decimalTime(), data.eveningGoldenHourStart,
                      data.sunsetPosition->decimalTime(), data.eveningGoldenHourEnd, data.eveningBlueHourEnd };
            for (size_t i = 1; i < std::size(order); i++)
                EXPECT_LT(order[i - 1], order[i]) << "period " << i;
            EXPECT_EQ(data.isSouth, c.place.latitude < 0);
        }
    }
}

TEST(DaysDataTest, PolarDaysAreFlaggedAndNeverCrash)
{
    pf::ScopedEnvironment environment("en_GB", "UTC");
    DaysData summer = dayAt(tromso, 2024, 6, 21);
    EXPECT_TRUE(summer.permanentDay);
    EXPECT_FALSE(summer.permanantNight);
    EXPECT_FALSE(summer.sunrisePosition);
    ASSERT_TRUE(summer.middayPosition);
    EXPECT_GT(summer.middayPosition->elevation, 40);
    EXPECT_EQ(summer.skyColorForTimeOfDay(13).hexString().size(), 6u);

    // Far inside the Arctic circle in December no sample climbs above −13°.
    DaysData winter = DaysData(CivilTime { 2024, 12, 21 }, { 82.5, -62.3 }, -5, 60);
    EXPECT_TRUE(winter.permanantNight);
    EXPECT_FALSE(winter.haveData());
    EXPECT_FALSE(winter.firstPosition());
    EXPECT_FALSE(winter.middayPosition);
    EXPECT_EQ(winter.timeLineDayLength(), 0);
    EXPECT_FALSE(winter.findClosest(180));
    EXPECT_EQ(winter.prettyMidday(), "—");
    EXPECT_EQ(winter.skyColorForTimeOfDay(12).hexString(), "192231");
}

TEST(DaysDataTest, ADayTheAlgorithmRefusesHasNothingToShowAskedOnceOrAgain)
{
    pf::ScopedEnvironment environment("en_GB", "UTC");
    const struct {
        const char* why;
        loc::Coordinate place;
        double offset;
    } cases[] = {
        { "an offset beyond 18 hours", { 51.5072, -0.1275 }, 19 },
        { "a latitude past the pole", { 95, -0.1275 }, 0 },
        { "an offset that is no number", { 51.5072, -0.1275 }, std::nan("") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        for (const char* asked : { "first", "again" }) {
            SCOPED_TRACE(asked);
            DaysData day(CivilTime { 2024, 3, 10, 9 }, c.place, c.offset, 60);
            EXPECT_FALSE(day.isValid());
            EXPECT_TRUE(day.permanantNight);
            EXPECT_FALSE(day.haveData());
            EXPECT_FALSE(day.middayPosition);
            EXPECT_EQ(day.decimalSunrise(), 0);
            EXPECT_EQ(day.decimalSunset(), 0);
            EXPECT_EQ(day.decimalLOD(), 0);
            EXPECT_EQ(day.prettySunrise(), "—");
            EXPECT_EQ(day.skyColorForTimeOfDay(12).hexString(), "192231");
        }
    }
}

TEST(DaysDataTest, LightNightWithoutDeepTwilightHasNoBlueHour)
{
    pf::ScopedEnvironment environment("en_GB", "UTC");
    // The sun stays above −4° all night: no blue hour, and no evening end past midnight.
    DaysData data = dayAt(trondheim, 2024, 6, 21);
    ASSERT_TRUE(data.hasRiseAndSet());
    EXPECT_EQ(data.morningBlueHourStart, -1);
    EXPECT_EQ(data.eveningBlueHourEnd, -1);
    EXPECT_EQ(data.morningGoldenHourStart, -1);
    EXPECT_EQ(data.eveningGoldenHourEnd, -1);
    EXPECT_EQ(data.skyColorForTimeOfDay(0.5).hexString(), "9e6b4c") << "golden, not night, at half past midnight";
}

TEST(DaysDataTest, SunsetAfterMidnightKeepsTheCrossingsAndTheSky)
{
    pf::ScopedEnvironment environment("en_GB", "UTC");
    // Reykjavik keeps UTC all year, so its midsummer sun sets just after the clock's midnight.
    DaysData data = dayAt(reykjavik, 2024, 6, 21);
    ASSERT_TRUE(data.somethingWrong());
    EXPECT_LT(data.morningGoldenHourEnd, data.middayPosition->decimalTime());
    EXPECT_GT(data.morningGoldenHourEnd, data.sunrisePosition->decimalTime());
    EXPECT_GT(data.eveningGoldenHourStart, data.middayPosition->decimalTime());
    EXPECT_NE(data.skyColorForTimeOfDay(13.5).hexString(), "192231") << "not night at midday";
    EXPECT_EQ(data.skyColorForTimeOfDay(13.5).hexString(), "c1cddb");
    EXPECT_EQ(data.skyColorForTimeOfDay(1.5).hexString(), "9e6b4c") << "the sun just below the horizon";
}

// Near the poles the sun may not reach a period's height on a day, or may not sink to it: that light time is
// absent (and shows as the dash), and the times of the heights it does pass are the minutes it passes them.
TEST(DaysDataTest, DaysNearThePolesHaveOnlyTheCrossingsTheSunMakes)
{
    pf::ScopedEnvironment environment("en_GB", "UTC");
    struct Case {
        Place place;
        int year, month, day;
        // Which of the six times the day has, in the order blue start, golden start, golden end (morning),
        // golden start, golden end, blue end (evening).
        bool has[6];
        const char* why;
    };
    const Case cases[] = {
        { reykjavik, 2024, 12, 21, { true, true, false, false, true, true }, "the sun stays below 6°" },
        { reykjavik, 2025, 1, 15, { true, true, false, false, true, true }, "still below 6° in mid-January" },
        { reykjavik, 2024, 6, 20, { false, false, true, true, false, false }, "never below −4°, sets after 0:00" },
        { tromso, 2024, 12, 21, { true, true, false, false, true, true }, "polar night with a blue noon" },
        { tromso, 2024, 6, 20, { false, false, true, true, false, false }, "midnight sun dipping below 6°" },
        { london, 2024, 12, 21, { true, true, true, true, true, true }, "every period" },
    };
    const double heights[6] = { DaysData::blueHour, DaysData::goldenStart, DaysData::goldenEnd, DaysData::goldenEnd,
        DaysData::goldenStart, DaysData::blueHour };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        DaysData data = dayAt(c.place, c.year, c.month, c.day);
        const double times[6] = { data.morningBlueHourStart, data.morningGoldenHourStart, data.morningGoldenHourEnd,
            data.eveningGoldenHourStart, data.eveningGoldenHourEnd, data.eveningBlueHourEnd };
        CivilTime day { c.year, c.month, c.day };
        double offset = data.timeZoneOffset;
        loc::Coordinate place { c.place.latitude, c.place.longitude };
        auto elevationAt = [&](double hours) {
            int minute = static_cast<int>(std::lround(hours * 60));
            return SunPosition(day, minute / 60, minute % 60, place, offset).elevation;
        };
        for (int i = 0; i < 6; i++) {
            SCOPED_TRACE(i);
            EXPECT_EQ(times[i] >= 0, c.has[i]) << sunClockText24(times[i]);
            if (times[i] < 0) {
                EXPECT_EQ(sunClockText24(times[i]), "—");
                continue;
            }
            // Below the height at the time itself; above it a minute later in the morning, before in the evening.
            bool morningTime = i < 3;
            EXPECT_LT(elevationAt(times[i]), heights[i]);
            EXPECT_GE(elevationAt(times[i] + (morningTime ? 1.0 : -1.0) / 60), heights[i]);
        }
        EXPECT_EQ(data.hasEveryLightTime(), c.has[0] && c.has[1] && c.has[2] && c.has[3] && c.has[4] && c.has[5]);
    }

    // The evening golden hour of the December day is not given a start the sun never makes (it was 13:27).
    DaysData december = dayAt(reykjavik, 2024, 12, 21);
    EXPECT_EQ(december.eveningGoldenHourStart, -1);
    EXPECT_EQ(december.skyColorForTimeOfDay(december.middayPosition->decimalTime()).hexString(), "9e6b4c")
        << "a day that never leaves the golden hour is golden at noon";
}

TEST(DaysDataTest, SkyColoursFollowThePeriods)
{
    pf::ScopedEnvironment environment("en_GB", "UTC");
    DaysData data = dayAt(london, 2024, 12, 21);
    double m = data.middayPosition->decimalTime();
    struct Case {
        double time;
        const char* hex;
        const char* why;
    };
    const Case cases[] = {
        { 3, "192231", "night" },
        { data.morningBlueHourStart + 0.05, "30343d", "blue hour" },
        { data.morningGoldenHourStart + 0.05, "9e6b4c", "golden hour" },
        { data.morningGoldenHourEnd, "6f7994", "the day starts at the edge colour" },
        { m, "c1cddb", "midday" },
        { 23, "192231", "night again" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(data.skyColorForTimeOfDay(c.time).hexString(), c.hex);
    }
}

TEST(DaysDataTest, FindClosestWrapsAtNorth)
{
    pf::ScopedEnvironment environment("en_GB", "UTC");
    // In the southern winter the midday sun stands due north, its azimuth near 0° and 360°.
    DaysData data = dayAt(sydney, 2024, 6, 21);
    auto best = data.findClosest(2);
    ASSERT_TRUE(best);
    double distance = std::fabs(best->azimuth - 2);
    EXPECT_LT(std::min(distance, 360 - distance), 0.5);
    EXPECT_NEAR(best->decimalTime(), data.middayPosition->decimalTime(), 0.3);

    auto south = dayAt(london, 2024, 6, 21).findClosest(180);
    ASSERT_TRUE(south);
    EXPECT_NEAR(south->azimuth, 180, 0.5);
    EXPECT_TRUE(south->isValid());
}

TEST(DaysDataTest, FindClosestNeverPicksMinutesOutsideTheDay)
{
    pf::ScopedEnvironment environment("en_GB", "UTC");
    // Midnight sun: the samples at 0:00 and 23:00 stand near north; shifting them leaves the day.
    DaysData data = dayAt(tromso, 2024, 6, 21);
    auto best = data.findClosest(0);
    ASSERT_TRUE(best);
    EXPECT_TRUE(best->isValid());
    EXPECT_GE(best->hour, 0);
    EXPECT_LE(best->hour, 23);
}

TEST(DaysDataTest, DayIsTakenInThePlacesZone)
{
    // 2024-06-20 12:30 UTC is already the 21st in Apia; the device's own zone must not decide the day.
    pf::ScopedEnvironment environment("th_TH@calendar=buddhist", "America/Los_Angeles");
    pf::Date instant { 1718886600 };
    auto data = DaysData::forDate(instant, { apia.latitude, apia.longitude }, apia.zone, 60);
    ASSERT_FALSE(data.isError());
    EXPECT_EQ(data.value().sunDate.year, 2024) << "a Gregorian year, never the Buddhist era's";
    EXPECT_EQ(data.value().sunDate.month, 6);
    EXPECT_EQ(data.value().sunDate.day, 21);
    EXPECT_DOUBLE_EQ(data.value().timeZoneOffset, 13);

    EXPECT_TRUE(DaysData::forDate(instant, { 0, 0 }, "Not/AZone", 60).isError());
}

TEST(DaysDataTest, MiddayPastMidnightStaysOnTheClock)
{
    // An offset twelve hours from the meridian's: sunrise near 18:00, so rise + half a day passes 24:00.
    DaysData data(CivilTime { 2024, 3, 20 }, { 0, 0 }, 12, 60);
    ASSERT_TRUE(data.middayPosition);
    EXPECT_TRUE(data.middayPosition->isValid());
    EXPECT_GT(data.middayPosition->elevation, 60) << "the midday position is near the top of the sky";
    EXPECT_FALSE(data.equatorFlipped && data.middayPosition->elevation == 0);
}

TEST(DaysDataTest, ShiftedTimeCarriesOneHourEitherWay)
{
    struct Case {
        int hour, minute, shift, expectedHour, expectedMinute;
        const char* why;
    };
    const Case cases[] = {
        { 0, 10, -30, -1, 40, "before midnight" },
        { 23, 50, 20, 24, 10, "after midnight" },
        { 12, 0, 59, 12, 59, "inside the hour" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto t = DaysData::shiftedTime(c.hour, c.minute, c.shift);
        EXPECT_EQ(t.hour, c.expectedHour);
        EXPECT_EQ(t.minute, c.expectedMinute);
    }
}

TEST(DaysDataTest, SamplesAreOnTheGridAboveThirteenDegreesBelow)
{
    DaysData data(CivilTime { 2024, 6, 21 }, { london.latitude, london.longitude }, 1, 30);
    ASSERT_TRUE(data.haveData());
    for (const auto& p : data.sunPositions) {
        EXPECT_GT(p.elevation, -13);
        EXPECT_EQ(p.minute % 30, 0);
    }
    EXPECT_EQ(data.timeLineDayLength(), data.lastHour() + 1 - data.firstHour());
    EXPECT_TRUE(data.showBlueHour()) << "the first kept sample is deeper than the blue hour";
}

/// Everything a day says, to the last bit of each figure, with the clock time it was asked at left out.
std::string everything(const DaysData& day)
{
    std::ostringstream out;
    out.precision(17);
    auto position = [&](const SunPosition& p) {
        out << p.hour << ":" << p.minute << " " << p.elevation << " " << p.azimuth << " " << p.sunrise << " "
            << p.sunset << " " << p.midday << " " << p.lengthOfDay << " " << p.sunDate.year << "-" << p.sunDate.month
            << "-" << p.sunDate.day << " " << p.resultCode << ";";
    };
    for (const auto& p : day.sunPositions)
        position(p);
    for (const auto& p : { day.sunrisePosition, day.middayPosition, day.sunsetPosition })
        p ? position(*p) : void(out << "none;");
    out << day.granularity << day.permanantNight << day.permanentDay << day.isSouth << day.equatorFlipped << " "
        << day.morningBlueHourStart << " " << day.morningGoldenHourStart << " " << day.morningGoldenHourEnd << " "
        << day.eveningGoldenHourStart << " " << day.eveningGoldenHourEnd << " " << day.eveningBlueHourEnd << " "
        << day.decimalSunrise() << " " << day.decimalSunset() << " " << day.decimalLOD() << " " << day.prettySunrise()
        << day.prettyMidday() << day.prettySunset() << day.prettyLengthOfDay();
    return out.str();
}

TEST(DaysDataTest, ADayAskedAgainAtAnotherHourIsTheDayWorkedOutThen)
{
    // A scene's shots share their place and day: the day is worked out once, and each shot still gets the clock
    // time it was asked at. A place of its own, so no other test has asked for this day.
    const loc::Coordinate place { 48.8566123, 2.3522456 };
    const struct {
        const char* why;
        CivilTime day;
    } cases[] = {
        { "a summer's day", { 2024, 6, 21, 9, 15, 30 } },
        { "a polar night", { 2024, 12, 21, 8 } },
        { "a polar day", { 2024, 6, 21, 23, 59, 59.5 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        loc::Coordinate at = c.day.month == 12 || c.day.hour == 23 ? loc::Coordinate { 78.2232123, 15.6267456 } : place;
        DaysData first(c.day, at, 1, 60);
        CivilTime later = c.day;
        later.hour = (later.hour + 7) % 24;
        later.minute = 3;
        DaysData again(later, at, 1, 60);
        EXPECT_EQ(everything(again), everything(first));
        EXPECT_EQ(again.sunDate, later);
        for (const auto& p : again.sunPositions)
            EXPECT_EQ(p.sunDate, later);
        for (const auto& p : { again.sunrisePosition, again.middayPosition, again.sunsetPosition })
            if (p) {
                EXPECT_EQ(p->sunDate, later);
            }
        EXPECT_EQ(first.sunDate, c.day) << "the first keeps its own";

        // Another day, place, offset or sampling is worked out for itself.
        CivilTime nextDay = c.day;
        nextDay.day += 1;
        EXPECT_NE(everything(DaysData(nextDay, at, 1, 60)), everything(first));
        EXPECT_NE(everything(DaysData(c.day, { at.latitude - 1, at.longitude }, 1, 60)), everything(first));
        EXPECT_NE(everything(DaysData(c.day, at, 1, 30)), everything(first));
        if (c.day.month == 6 && c.day.hour != 23) {
            EXPECT_NE(everything(DaysData(c.day, at, 2, 60)), everything(first));
        }
    }
}

}
}
