// The events of a place's own clock day, checked against the full algorithm run minute by minute and second by
// second, at places far from UTC and at high latitude, in the weeks when the times move most from day to day.
#include "app/location/SunDay.h"
#include "app/location/DaysData.h"
#include "app/location/SolarPositionAlgorithm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace orv {
namespace {

struct Place {
    const char* why;
    loc::Coordinate where;
    double offset;
    CivilTime day;
};

// Each sunrise, sunset or both fall on another UTC day than the clock's, so taking the events of the day that
// starts at 0 h UT would show a neighbouring day's. Around the equinoxes those differ by half a minute to several.
const Place places[] = {
    { "Los Angeles, daylight saving", { 34.0522, -118.2437 }, -7, { 2024, 3, 20 } },
    { "Honolulu", { 21.3069, -157.8583 }, -10, { 2024, 9, 22 } },
    { "Auckland, daylight saving", { -36.8485, 174.7633 }, 13, { 2024, 3, 20 } },
    { "Sydney", { -33.8688, 151.2093 }, 10, { 2024, 9, 22 } },
    { "Tokyo", { 35.6762, 139.6503 }, 9, { 2024, 3, 20 } },
    { "Anchorage, high latitude far west", { 61.2181, -149.9003 }, -8, { 2024, 3, 20 } },
    { "Tromsø, high latitude", { 69.6492, 18.9553 }, 1, { 2024, 3, 1 } },
};

// The full algorithm at a clock time of the place's day.
spa_data fullRun(const Place& p, int hour, int minute, double second = 0)
{
    spa_data s;
    s.year = p.day.year;
    s.month = p.day.month;
    s.day = p.day.day;
    s.hour = hour;
    s.minute = minute;
    s.second = second;
    s.timezone = p.offset;
    s.delta_t = 64.797;
    s.longitude = p.where.longitude;
    s.latitude = p.where.latitude;
    s.pressure = 835;
    s.temperature = 10;
    s.atmos_refract = 0.5667;
    s.function = SPA_ZA;
    EXPECT_EQ(spa_calculate(&s), 0);
    return s;
}

// The sun's height before refraction at a clock second.
double heightAt(const Place& p, double clockHours)
{
    double whole = std::floor(clockHours * 3600);
    return fullRun(
        p, static_cast<int>(whole / 3600), static_cast<int>(std::fmod(whole, 3600) / 60), std::fmod(whole, 60))
        .e0;
}

// The clock time within the hour around `near` where the sun's centre crosses the rise altitude, to the second.
std::optional<double> crossing(const Place& p, double near, bool rising)
{
    const double riseAltitude = -(0.26667 + 0.5667);
    double lo = std::max(0.0, near - 1), hi = std::min(24.0 - 1.0 / 3600, near + 1);
    auto above = [&](double t) { return heightAt(p, t) > riseAltitude; };
    if (above(lo) == above(hi))
        return std::nullopt;
    while (hi - lo > 0.5 / 3600) {
        double mid = (lo + hi) / 2;
        (above(mid) == rising ? hi : lo) = mid;
    }
    return (lo + hi) / 2;
}

TEST(SunDayTest, EventsAreThoseOfTheClockDay)
{
    constexpr double tenSeconds = 10.0 / 3600;
    for (const auto& p : places) {
        SCOPED_TRACE(p.why);
        SunDay day(p.day, p.where, p.offset);
        ASSERT_EQ(day.resultCode(), 0);
        const auto& events = day.events();
        ASSERT_EQ(events.dayKind, SunDayKind::normal);
        auto rise = crossing(p, events.sunrise, true);
        auto set = crossing(p, events.sunset, false);
        ASSERT_TRUE(rise && set);
        EXPECT_NEAR(events.sunrise, *rise, tenSeconds);
        EXPECT_NEAR(events.sunset, *set, tenSeconds);
        EXPECT_LT(events.sunrise, events.suntransit);
        EXPECT_LT(events.suntransit, events.sunset);
        EXPECT_NEAR(events.lengthOfDay, events.sunset - events.sunrise, 1e-9);
    }
}

TEST(SunDayTest, TheWorkedExamplesSunsetIsTheNextUtcDays)
{
    // At Golden, Colorado (seven hours behind UTC) the clock day's sunset falls on the next UTC day: the published
    // example, which reports the events of the UTC day, gives the evening before's (17:20:19).
    Place golden { "Golden", { 39.742476, -105.1786 }, -7, { 2003, 10, 17 } };
    SunDay day(golden.day, golden.where, golden.offset);
    auto set = crossing(golden, 17.3, false);
    ASSERT_TRUE(set);
    EXPECT_NEAR(day.events().sunset, *set, 10.0 / 3600);
    EXPECT_LT(day.events().sunset, 17 + 20.0 / 60) << "not the evening before's sunset";
    EXPECT_NEAR(day.events().sunrise, 6 + 12 / 60.0 + 43 / 3600.0, 60.0 / 3600) << "the example's own sunrise";
}

TEST(SunDayTest, PositionsAgreeWithTheFullAlgorithm)
{
    for (const auto& p : places) {
        SCOPED_TRACE(p.why);
        SunDay day(p.day, p.where, p.offset);
        for (int minute = 0; minute <= 24 * 60; minute += 37) {
            SunPlace place;
            ASSERT_EQ(day.positionAt(minute / 60, minute % 60, place), 0);
            spa_data s = fullRun(p, minute / 60, minute % 60);
            EXPECT_NEAR(place.elevation, s.e, 1e-4) << minute;
            EXPECT_NEAR(std::remainder(place.azimuth - s.azimuth, 360.0), 0, 1e-4) << minute;
        }
        SunPlace untouched;
        EXPECT_EQ(day.positionAt(24, 10, untouched), 5);
        EXPECT_EQ(day.positionAt(-1, 0, untouched), 4);
    }
}

TEST(SunDayTest, EveningLightTimesAreTheEveningsOwnCrossings)
{
    // In mid-April in Tromsø the days lengthen by seven minutes a day and the twilight is long: the evening is no
    // mirror of the morning.
    const Place p { "Tromsø in April", { 69.6492, 18.9553 }, 2, { 2024, 4, 15 } };
    DaysData data(p.day, p.where, p.offset, 60);
    ASSERT_TRUE(data.hasRiseAndSet());
    ASSERT_FALSE(data.somethingWrong());
    // The first clock minute past each threshold after noon, by the full algorithm with refraction.
    auto firstBelow = [&](double threshold, double from) {
        for (int minute = static_cast<int>(from * 60) + 1; minute < 24 * 60; minute++) {
            spa_data s = fullRun(p, minute / 60, minute % 60);
            if (s.e < threshold)
                return minute / 60.0;
        }
        return -1.0;
    };
    double sunset = data.sunsetPosition->decimalTime();
    EXPECT_NEAR(data.eveningGoldenHourStart, firstBelow(DaysData::goldenEnd, data.middayPosition->decimalTime()), 1e-9);
    EXPECT_NEAR(data.eveningGoldenHourEnd, firstBelow(DaysData::goldenStart, sunset), 1e-9);
    EXPECT_NEAR(data.eveningBlueHourEnd, firstBelow(DaysData::blueHour, sunset), 1e-9);
    double mirrored = sunset + (data.sunrisePosition->decimalTime() - data.morningBlueHourStart);
    EXPECT_GT(std::fabs(data.eveningBlueHourEnd - mirrored), 2.5 / 60.0) << "the mirror is minutes off here";
}

TEST(SunDayTest, SharedDaysAreMadeOncePerPlaceAndDay)
{
    auto a = SunDay::shared({ 2024, 6, 1 }, { 48.85, 2.35 }, 2);
    auto b = SunDay::shared({ 2024, 6, 1 }, { 48.85, 2.35 }, 2);
    auto c = SunDay::shared({ 2024, 6, 2 }, { 48.85, 2.35 }, 2);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(SunDay({ 2024, 6, 1 }, { 48.85, 2.35 }, 19).resultCode(), 8);
}

}
}
