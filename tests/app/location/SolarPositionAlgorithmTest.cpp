// The solar position algorithm against the published worked example and its input checks.
#include "app/location/SolarPositionAlgorithm.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orv {
namespace {

// Fills in the inputs of one complete, valid record. The other tests start from it and change a
// few fields, so whatever they observe comes from those fields.
spa_data workedExample()
{
    spa_data spa;
    spa.year = 2003;
    spa.month = 10;
    spa.day = 17;
    // The time is local: 12:30:30 at UTC-7 is 19:30:30 UTC, 7.50833 hours after noon. Julian days
    // begin at noon, which gives the fraction .312847 expected below.
    spa.hour = 12;
    spa.minute = 30;
    spa.second = 30;
    spa.timezone = -7.0;
    spa.delta_ut1 = 0;
    spa.delta_t = 67;
    spa.longitude = -105.1786;
    spa.latitude = 39.742476;
    spa.elevation = 1830.14;
    spa.pressure = 820;
    spa.temperature = 11;
    spa.slope = 30;
    spa.azm_rotation = -10;
    spa.atmos_refract = 0.5667;
    spa.function = SPA_ALL;
    return spa;
}

// Local clock time as the example prints it, hh:mm:ss with the seconds truncated.
std::string clock(double hours)
{
    // The casts cut toward zero, so the hours must not be negative. For 6.212067 the remainder is
    // 12.724 minutes, and its .724 is 43.4 seconds, giving 06:12:43.
    int h = static_cast<int>(hours);
    double minutes = 60.0 * (hours - h);
    int m = static_cast<int>(minutes);
    int s = static_cast<int>(60.0 * (minutes - m));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", h, m, s);
    return text;
}

TEST(SolarPositionAlgorithmTest, ReproducesTheWorkedExample)
{
    spa_data spa = workedExample();
    // The outputs mean something only after a return of 0, so any other result ends the test.
    ASSERT_EQ(spa_calculate(&spa), 0);

    struct Case {
        double actual;
        double expected;
        double tolerance;
        const char* why;
    };
    // Each tolerance is half a unit in the last digit given for the expected value: six decimals
    // allow 5e-7, ten allow 5e-11. A new row should follow the same rule.
    const Case cases[] = {
        { spa.jd, 2452930.312847, 5e-7, "Julian day" },
        { spa.l, 24.0182616917, 5e-11, "heliocentric longitude" },
        { spa.b, -0.0001011219, 5e-11, "heliocentric latitude" },
        { spa.r, 0.9965422974, 5e-11, "radius vector" },
        { spa.h, 11.105902, 5e-7, "observer hour angle" },
        { spa.del_psi, -0.003998404, 5e-10, "nutation in longitude" },
        { spa.del_epsilon, 0.001666568, 5e-10, "nutation in obliquity" },
        { spa.epsilon, 23.440465, 5e-7, "true obliquity" },
        { spa.zenith, 50.111622, 5e-7, "topocentric zenith" },
        { spa.azimuth, 194.340241, 5e-7, "topocentric azimuth" },
        { spa.incidence, 25.187000, 5e-7, "surface incidence" },
        { spa.eot, 14.6415, 5e-5, "equation of time, minutes" },
        { spa.sunrise, 6.212067, 5e-7, "sunrise, hours" },
        { spa.suntransit, 11.768045, 5e-7, "transit, hours" },
        { spa.sunset, 17.338667, 5e-7, "sunset, hours" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_NEAR(c.actual, c.expected, c.tolerance);
    }
    EXPECT_EQ(clock(spa.sunrise), "06:12:43");
    EXPECT_EQ(clock(spa.sunset), "17:20:19");
}

TEST(SolarPositionAlgorithmTest, RejectsInputsInTheStatedOrder)
{
    // The changes are lambdas without captures, which is what lets them be stored as plain
    // function pointers. The expected value is the return code, where 0 means accepted.
    struct Case {
        void (*change)(spa_data&);
        int expected;
        const char* why;
    };
    const Case cases[] = {
        { [](spa_data& s) {
             s.hour = 24;
             s.minute = 0;
             s.second = 0;
         },
            0, "24:00:00 is the end of the day" },
        { [](spa_data& s) {
             // Hour 24 is allowed in itself, so the code names the minute, 5, and not the hour, 4.
             s.hour = 24;
             s.minute = 1;
             s.second = 0;
         },
            5, "24:01 is past the day" },
        { [](spa_data& s) {
             s.hour = 24;
             s.minute = 0;
             s.second = 0.5;
         },
            6, "24:00:00.5 is past the day" },
        { [](spa_data& s) { s.hour = -1; }, 4, "negative hour" },
        { [](spa_data& s) {
             // Both fields are out of range, and the code returned shows which one was looked at
             // first.
             s.month = 0;
             s.year = 7000;
         },
            1, "the year is checked first" },
        { [](spa_data& s) { s.timezone = 18.5; }, 8, "offset beyond 18 hours" },
        { [](spa_data& s) { s.latitude = 90.5; }, 10, "latitude beyond the pole" },
        { [](spa_data& s) { s.delta_ut1 = 1; }, 17, "UT1 correction must stay inside ±1 s" },
        { [](spa_data& s) { s.slope = 400; }, 14, "slope checked for the incidence" },
        { [](spa_data& s) {
             // The same slope gave 14 in the case before; it passes here because this function
             // does not compute the incidence.
             s.slope = 400;
             s.function = SPA_ZA_RTS;
         },
            0, "slope ignored without incidence" },
        { [](spa_data& s) {
             s.pressure = -1;
             s.delta_t = 9000;
         },
            12, "pressure before delta t" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A fresh record for each case keeps one change from leaking into the next.
        spa_data spa = workedExample();
        c.change(spa);
        // A marker that the calculation would overwrite. It is still there after a rejection only
        // if the inputs are checked before any output is written.
        spa.zenith = 123;
        EXPECT_EQ(spa_calculate(&spa), c.expected);
        if (c.expected != 0) {
            EXPECT_EQ(spa.zenith, 123) << "a rejected record keeps its outputs";
        }
    }
}

TEST(SolarPositionAlgorithmTest, StaysFiniteAcrossTheValidYears)
{
    // The years take in both sides of year 0 and the calendar reform: 17 October 1582 is two days
    // after the Gregorian calendar began.
    for (int year : { -2000, -1, 0, 1, 1582, 1583, 2024, 6000 }) {
        SCOPED_TRACE(year);
        spa_data spa = workedExample();
        spa.year = year;
        ASSERT_EQ(spa_calculate(&spa), 0);
        EXPECT_TRUE(std::isfinite(spa.zenith));
        EXPECT_GE(spa.azimuth, 0);
        EXPECT_LT(spa.azimuth, 360);
        EXPECT_GE(spa.sunrise, 0);
        EXPECT_LT(spa.sunrise, 24);
        // Holds because the zone, UTC-7, fits the longitude of about -105 degrees, so sunrise and
        // sunset fall on the same local day.
        EXPECT_LT(spa.sunrise, spa.sunset);
    }
}

TEST(SolarPositionAlgorithmTest, FarBelowTheHorizonHasNoRefraction)
{
    spa_data spa = workedExample();
    spa.hour = 0;
    spa.minute = 30;
    spa.second = 0;
    ASSERT_EQ(spa_calculate(&spa), 0);
    // Makes sure that the sun really is far down; otherwise the comparison that follows would not
    // test what it should.
    EXPECT_LT(spa.e0, -20);
    // Exact equality is intended: e0 is the elevation before refraction and e the one after, and
    // here nothing at all may be added.
    EXPECT_EQ(spa.e, spa.e0);
}

TEST(SolarPositionAlgorithmTest, PolarNightKeepsPositionButHasNoRiseOrSet)
{
    spa_data spa = workedExample();
    // At 80 degrees north in late December the noon sun stands near 90 - 80 - 23.4 = -13.4
    // degrees, so it stays below the horizon all day.
    spa.latitude = 80;
    spa.month = 12;
    spa.day = 21;
    // A day without sunrise is not an input error: the call still returns 0, and callers must
    // compare the three times with spaNoRiseOrSet before using them.
    ASSERT_EQ(spa_calculate(&spa), 0);
    EXPECT_EQ(spa.sunrise, spaNoRiseOrSet);
    EXPECT_EQ(spa.sunset, spaNoRiseOrSet);
    EXPECT_EQ(spa.suntransit, spaNoRiseOrSet);
    EXPECT_GT(spa.zenith, 90);
    EXPECT_GE(spa.azimuth, 0);
    EXPECT_LT(spa.azimuth, 360);
}

TEST(SolarPositionAlgorithmTest, LimitMinutesFoldsOnlyFarValues)
{
    // The equation of time can come out a whole day off, so a far value is moved by 1440 minutes:
    // -1430 + 1440 = 10 and 1435 - 1440 = -5. Values of ordinary size pass through unchanged, as
    // the last two checks show.
    EXPECT_DOUBLE_EQ(limit_minutes(-1430), 10);
    EXPECT_DOUBLE_EQ(limit_minutes(1435), -5);
    EXPECT_DOUBLE_EQ(limit_minutes(19.5), 19.5);
    EXPECT_DOUBLE_EQ(limit_minutes(-19.5), -19.5);
}

}
}
