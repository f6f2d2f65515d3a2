/*
 * Pins down the arithmetic of the number helpers: rounding to whole numbers, steps and multiples,
 * clamping, tolerances, parity, angles, compass names and hours. Most tests walk a table of inputs
 * and expected results, with the reason for each row put into the failure message. Special
 * attention goes to ties, negative values and borders, where helpers with similar names give
 * different answers. NaN, infinities and values beyond the 64-bit range must give defined results.
 */
#include "app/foundation/NumberRounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr std::int64_t intMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t intMin = std::numeric_limits<std::int64_t>::min();

TEST(NumberRoundingTest, RoundToIntAddsAHalfAndTruncates)
{
    struct Case {
        double value;
        std::int64_t expected;
        const char* why;
    };
    // A half is added, then the fraction is cut off: 2.5 + 0.5 = 3, −2.5 + 0.5 = −2, −2.7 + 0.5 =
    // −2.2 and so −2.
    const Case cases[] = {
        { 2.5, 3, "a half rounds up" },
        { -2.5, -2, "a negative half truncates toward zero" },
        { -2.7, -2, "negative values truncate toward zero, not down" },
        { -1.7, -1, "so -1.7 gives -1" },
        { nan, 0, "NaN gives 0 rather than an undefined conversion" },
        { infinity, intMax, "infinity saturates" },
        { -infinity, intMin, "minus infinity saturates" },
        { 1e30, intMax, "values beyond the range saturate" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(orv::roundToInt(c.value), c.expected);
        // The finite rows of ordinary size also go through the float overload; NaN as a float is
        // checked after the loop.
        if (std::isfinite(c.value) && std::fabs(c.value) < 1e20) {
            EXPECT_EQ(orv::roundToInt(static_cast<float>(c.value)), c.expected);
        }
    }
    EXPECT_EQ(orv::roundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(NumberRoundingTest, RoundToNearestStep)
{
    struct Case {
        double value;
        std::int64_t step;
        std::int64_t expected;
        const char* why;
    };
    // The value is divided by the step, rounded and multiplied back: 12.5 / 5 = 2.5, rounded to 3,
    // gives 15. For 9.3e18 the quotient 2.325e18 still fits into 64 bits, and just the
    // multiplication by 4 passes the limit.
    const Case cases[] = {
        { 12.5, 5, 15, "halves away from zero" },
        { -12.5, 5, -15, "negative halves away from zero" },
        { 12.4, 5, 10, "below the half" },
        { 12.5, 0, 0, "a step of 0 gives 0 instead of dividing by zero" },
        { nan, 5, 0, "NaN gives 0" },
        { 1e300, 10, intMax, "a product beyond the range saturates" },
        { -1e300, 10, intMin, "and so does a negative one" },
        { 9.3e18, 4, intMax, "the multiplication itself overflowing saturates" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(orv::roundToNearest(c.value, c.step), c.expected);
    }
}

TEST(NumberRoundingTest, RoundingToPlacesAndMultiples)
{
    EXPECT_FLOAT_EQ(orv::roundedToPlaces(2.345f, 2), 2.35f);
    // A negative tie moves away from zero here, where roundToInt gives −2 for the same value.
    EXPECT_FLOAT_EQ(orv::roundedToPlaces(-2.5f, 0), -3.0f);
    // 1080 / 16 = 67.5, raised to 68 × 16 = 1088; a value that is already a multiple must not move
    // on to the next.
    EXPECT_DOUBLE_EQ(orv::roundUpTo(1080, 16), 1088);
    EXPECT_DOUBLE_EQ(orv::roundUpTo(1088, 16), 1088);
    EXPECT_DOUBLE_EQ(orv::roundUpTo(1281, 16), 1296);

    using orv::RoundingRule;
    struct Case {
        double value;
        RoundingRule rule;
        double expected;
        const char* why;
    };
    // The rule is applied to value / 5, then the result is multiplied back. Thus 7.5 becomes 1.5
    // and 12.5 becomes 2.5, and the even rule takes both to 2, which is 10.
    const Case cases[] = {
        { 7.5, RoundingRule::toNearestOrAwayFromZero, 10, "half away from zero" },
        { -7.5, RoundingRule::toNearestOrAwayFromZero, -10, "negative half away from zero" },
        { 7.4, RoundingRule::toNearestOrAwayFromZero, 5, "below the half" },
        { 7.5, RoundingRule::toNearestOrEven, 10, "half to the even multiple above" },
        { 12.5, RoundingRule::toNearestOrEven, 10, "half to the even multiple below" },
        { 7, RoundingRule::towardZero, 5, "toward zero" },
        { -7, RoundingRule::towardZero, -5, "toward zero from below" },
        { 7, RoundingRule::awayFromZero, 10, "away from zero" },
        { -7, RoundingRule::awayFromZero, -10, "away from zero from below" },
        { 10, RoundingRule::awayFromZero, 10, "a multiple stays" },
        { -7, RoundingRule::up, -5, "up from below is toward zero" },
        { 7, RoundingRule::up, 10, "up from above is away from zero" },
        { -7, RoundingRule::down, -10, "down from below is away from zero" },
        { 7, RoundingRule::down, 5, "down from above is toward zero" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_DOUBLE_EQ(orv::roundedToMultiple(c.value, c.rule, 5.0), c.expected);
    }
}

TEST(NumberRoundingTest, ClampsApplyTheirBoundsInOrder)
{
    // maxMin takes the value, the upper bound and then the lower: min(15, 10) = 10, then max(10,
    // 20) = 20.
    EXPECT_FLOAT_EQ(orv::maxMin(15.0f, 10.0f, 20.0f), 20.0f) << "maxMin: the lower bound wins when above the upper";
    // clamp takes the lower bound first and applies the upper one last: max(15, 20) = 20, then
    // min(20, 10) = 10.
    EXPECT_EQ(orv::clamp(15, 20, 10), 10) << "clamp: the upper bound wins";
    EXPECT_FLOAT_EQ(orv::minMax(1.5f, 0.0f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(orv::minMax(-2.0f, 0.0f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(orv::minMax(0.4f, 0.0f, 1.0f), 0.4f);
    // minMax has the argument order of clamp but lets the lower bound win, like maxMin. With
    // bounds in their proper order the three agree.
    EXPECT_FLOAT_EQ(orv::minMax(0.4f, 5.0f, 1.0f), 5.0f);
    EXPECT_EQ(orv::maxMin(std::int16_t { 7 }, std::int16_t { 5 }, std::int16_t { 1 }), 5);
    EXPECT_EQ(orv::maxMin(std::int64_t { -3 }, std::int64_t { 5 }, std::int64_t { 1 }), 1);
}

TEST(NumberRoundingTest, TolerancesParityAndSign)
{
    // The tolerance lies between 0.05 and 0.2, and a difference counts in both directions.
    EXPECT_FALSE(orv::moreThanGnatsCock(1.0, 1.05));
    EXPECT_TRUE(orv::moreThanGnatsCock(1.0, 1.2));
    EXPECT_TRUE(orv::moreThanGnatsCock(1.0, 0.8));
    EXPECT_TRUE(orv::isWithin(10.0, 1.0, 10.5));
    EXPECT_FALSE(orv::isWithin(10.0, 1.0, 11.0)) << "both ends are strict";
    EXPECT_EQ(orv::absDifference(std::int64_t { 3 }, std::int64_t { -4 }), 7);
    // The true distance is 2^63 + 1, which a signed 64-bit number can't hold.
    EXPECT_EQ(orv::absDifference(intMin, std::int64_t { 1 }), intMax) << "saturates instead of overflowing";

    // The argument's type picks the overload, so 0 and 0.0 get different answers.
    EXPECT_TRUE(orv::isPositive(0)) << "zero is a positive whole number";
    EXPECT_FALSE(orv::isPositive(0.0)) << "but not a positive floating-point number";
    // In C++ the remainder of −3 by 2 is −1, so a test for a remainder of 1 would miss negative
    // odd numbers.
    EXPECT_TRUE(orv::isOdd(-3));
    EXPECT_TRUE(orv::isEven(-4));
    EXPECT_TRUE(orv::isOdd(2.5)) << "a fraction is not even";
    EXPECT_TRUE(orv::isEven(4.0));
    EXPECT_TRUE(orv::isNegative(-1));
    EXPECT_TRUE(orv::isNegative(-0.5));
}

TEST(NumberRoundingTest, AnglesNormaliseAndStandardise)
{
    EXPECT_DOUBLE_EQ(orv::degreesToRadians(180.0), M_PI);
    EXPECT_DOUBLE_EQ(orv::radiansToDegrees(M_PI / 2), 90.0);
    // A whole number of degrees still gives a fractional result in radians.
    EXPECT_DOUBLE_EQ(orv::degreesToRadians(90), M_PI / 2);
    EXPECT_FLOAT_EQ(orv::degreesToRadians(90.0f), static_cast<float>(M_PI / 2));

    struct Case {
        double degrees;
        double normalised;
        double standardised;
        const char* why;
    };
    // Normalising wraps as often as needed and ends below 360; standardising adds or takes away
    // one turn at most. So 800 gives 80 against 800 − 360 = 440, and −400 gives 320 against −400 +
    // 360 = −40.
    const Case cases[] = {
        { -90, 270, 270, "a negative angle" },
        { 720, 0, 360, "two turns normalise to 0 but standardise by one turn only" },
        { 359.5, 359.5, 359.5, "inside the circle" },
        { 360, 0, 0, "one turn" },
        { 800, 80, 440, "several turns" },
        { -400, 320, -40, "below a turn" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_DOUBLE_EQ(orv::normaliseDegrees(c.degrees), c.normalised);
        EXPECT_DOUBLE_EQ(orv::standardiseDegrees(c.degrees), c.standardised);
    }
    // The double overload turns 360 into 0, while the float and integer ones subtract a turn just
    // above 360. Changing one overload to match another would alter results at this border.
    EXPECT_FLOAT_EQ(orv::standardiseDegrees(360.0f), 360.0f) << "the float form keeps 360";
    EXPECT_EQ(orv::standardiseDegrees(std::int64_t { 360 }), 360);
    EXPECT_EQ(orv::standardiseDegrees(std::int64_t { 800 }), 440);
    EXPECT_EQ(orv::normaliseDegrees(std::int64_t { -90 }), 270);
    // The lowest integer has no positive counterpart, so the test asks for a result within the
    // circle, both ends allowed, instead of an exact angle.
    auto extreme = orv::normaliseDegrees(intMin);
    EXPECT_TRUE(extreme >= 0 && extreme <= 360) << extreme;

    struct TiltCase {
        float degrees;
        float expected;
    };
    // A half turn is added or taken away to bring the tilt back: 100 − 180 = −80 and −100 + 180 =
    // 80. The border −90 itself moves to 90.
    for (auto c : { TiltCase { -90, 90 }, TiltCase { 100, -80 }, TiltCase { -100, 80 }, TiltCase { 45, 45 },
             TiltCase { -45, -45 } }) {
        SCOPED_TRACE(c.degrees);
        EXPECT_FLOAT_EQ(orv::normaliseTilt(c.degrees), c.expected);
    }
}

TEST(NumberRoundingTest, CompassPointsAtTheirBorders)
{
    struct Case {
        double heading;
        const char* expected;
        const char* why;
    };
    // Each name covers 45 degrees centred on its direction, so the borders lie 22.5 to either
    // side. North spans the wrap, from 337.5 up to 22.5, and the index has to return to the first
    // name there.
    const Case cases[] = {
        { 0, "N", "north" },
        { 22.4, "N", "just before the first border" },
        { 22.5, "NE", "a border takes the next name clockwise" },
        { 67.5, "E", "the next border" },
        { 180, "S", "south" },
        { 292.5, "NW", "the last border" },
        { 337.5, "N", "the border back to north" },
        { 359.9, "N", "just short of a turn" },
        { -45, "NW", "negative headings" },
        { 405, "NE", "more than a turn" },
        { nan, "N", "NaN takes the first point instead of an undefined index" },
        { infinity, "N", "so does infinity" },
        { 1e300, "N", "a huge heading still gives a name" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(orv::compassDirection(c.heading), c.expected);
    }
    EXPECT_EQ(orv::compassDirection(90.0f), "E");
}

TEST(NumberRoundingTest, HoursOnTheDial)
{
    // A full turn is 24 hours, so one hour is 15 degrees.
    EXPECT_DOUBLE_EQ(orv::degreesToHours(90), 6);
    EXPECT_DOUBLE_EQ(orv::hoursToDegrees(6), 90);
    struct Case {
        double hours;
        double dial;
        double capped;
    };
    // capHours moves by one day at most and keeps 24 as it is; normalizeHour then takes 12 off
    // whatever is above 12. So −1 gives 23 and 11, 24 stays and gives 12, and 50 gives 26 and then
    // 14.
    for (auto c : { Case { 13.5, 1.5, 13.5 }, Case { 12, 12, 12 }, Case { 24, 12, 24 }, Case { 0, 0, 0 },
             Case { -1, 11, 23 }, Case { 25, 1, 1 }, Case { -3, 9, 21 }, Case { 30, 6, 6 }, Case { 50, 14, 26 } }) {
        SCOPED_TRACE(c.hours);
        EXPECT_DOUBLE_EQ(orv::normalizeHour(c.hours), c.dial);
        EXPECT_DOUBLE_EQ(orv::capHours(c.hours), c.capped);
    }
    EXPECT_FLOAT_EQ(orv::normalizeHour(13.5f), 1.5f);
}

}
