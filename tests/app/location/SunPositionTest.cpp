// One sun position: rejected inputs, texts and the shadow factor.
#include "app/location/SunPosition.h"

#include "platform/core/Environment.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orv {
namespace {

constexpr CivilTime equinox { 2024, 3, 20 };

TEST(SunPositionTest, RejectedInputsAreMarkedInvalid)
{
    struct Case {
        int hour, minute;
        loc::Coordinate place;
        double offset;
        const char* why;
    };
    const Case cases[] = {
        { -1, 40, { 10, 10 }, 0, "hour before the day" },
        { 24, 10, { 10, 10 }, 0, "minute after the day" },
        { 12, 0, { 10, 10 }, 19, "offset beyond 18 hours" },
        { 12, 0, { 91, 10 }, 0, "latitude beyond the pole" },
        { 12, 0, { NAN, 10 }, 0, "not a number" },
    };
    // Each case spoils one input and keeps the others acceptable, so a failure points to the check
    // that let it through.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        SunPosition p(equinox, c.hour, c.minute, c.place, c.offset);
        EXPECT_FALSE(p.isValid());
        EXPECT_FALSE(p.hasRiseAndSet());
        EXPECT_EQ(p.prettySunrise(), "—");
    }
    // Hour 24 is accepted with minute 0, as the day's end, though 24:10 above is rejected.
    EXPECT_TRUE(SunPosition(equinox, 24, 0, { 10, 10 }, 0).isValid());
}

TEST(SunPositionTest, OffsetFarFromSolarTimeWrapsTheDay)
{
    // At longitude 0 this clock runs twelve hours ahead of the sun: sunrise near 6 reads 18, and
    // sunset near 18 becomes 30, which wraps to 6.
    SunPosition p(equinox, 12, 0, { 0, 0 }, 12);
    ASSERT_TRUE(p.isValid());
    EXPECT_NEAR(p.sunrise, 18, 0.3);
    EXPECT_NEAR(p.sunset, 6, 0.3);
    // Sunset minus sunrise would be about -12 here, so the length has to allow for the wrap.
    EXPECT_NEAR(p.lengthOfDay, 12.1, 0.1);
}

TEST(SunPositionTest, TextsAndShadowFactor)
{
    pf::ScopedEnvironment environment("en_GB", "UTC");
    SunPosition p(equinox, 9, 0, { 51.5, 0 }, 0);
    EXPECT_EQ(p.time(), "9:0");
    EXPECT_EQ(p.truncatedTime(), "9:00");
    // The texts read the fields when called, so changing them needs no new position.
    p.useMilitaryTime = false;
    EXPECT_EQ(p.truncatedTime(), "9 AM");
    // Hour 0 stays 0 in this form, not 12.
    p.hour = 0;
    EXPECT_EQ(p.truncatedTime(), "0 AM");
    p.hour = 12;
    EXPECT_EQ(p.truncatedTime(), "12 PM");
    p.hour = 9;
    p.minute = 30;
    EXPECT_EQ(p.truncatedTime(), "9:30AM");
    EXPECT_LT(SunPosition(equinox, 2, 0, { 51.5, 0 }, 0).sf, 0) << "below the horizon";

    SunPosition afternoon(equinox, 14, 30, { 51.5, 0 }, 1);
    // Setting the azimuth by hand makes the expected rounding independent of the calculation.
    afternoon.azimuth = 212.43;
    EXPECT_EQ(afternoon.dataSnapShot(), "14:30 (1), az:212.4");
    afternoon.azimuth = 212.4;
    EXPECT_EQ(afternoon.prettyCompensatedAzimuth(), "212°");
}

}
}
