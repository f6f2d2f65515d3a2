/*
 * Steps a spring towards 1 and checks its numbers, how it settles and how it treats unusual time
 * steps.
 */
#include "app/animation/Spring.h"

#include <gtest/gtest.h>

#include <limits>

TEST(SpringTest, OneStepFromRest)
{
    auto spring = orv::Spring::create();
    spring->proceed(0.016);
    EXPECT_NEAR(spring->current(), 0.0570368, 1e-7);
    EXPECT_NEAR(spring->velocity(), 6.70225066, 1e-7);
    EXPECT_FALSE(spring->ended());
}

TEST(SpringTest, OvershootsThenSettlesOnceAndForAll)
{
    auto spring = orv::Spring::create(500, 20);
    int endedAt = 0;
    double tenth = 0;
    // Stops at the first step that reports the end; the cap of 200 keeps a spring that never
    // settles from hanging the test.
    for (int step = 1; step <= 200 && !endedAt; ++step) {
        spring->proceed(0.016);
        if (step == 10)
            tenth = spring->current();
        if (spring->ended())
            endedAt = step;
    }
    EXPECT_NEAR(tenth, 1.20757, 1e-5);
    EXPECT_EQ(endedAt, 87);
    // 87 · 0.016 = 1.392. The clock runs on after the end, so the step of 0.5 below makes it
    // 1.892.
    EXPECT_NEAR(spring->elapsed(), 1.392, 1e-9);
    EXPECT_EQ(spring->current(), 1.0);
    EXPECT_EQ(spring->velocity(), 0.0);

    spring->proceed(0.5);
    EXPECT_EQ(spring->current(), 1.0);
    EXPECT_NEAR(spring->elapsed(), 1.892, 1e-9);
}

TEST(SpringTest, SlicesLongStepsAndIgnoresEmptyOnes)
{
    struct Case {
        double dt, elapsed;
        const char* why;
    };
    // 0.05 is 3 · 0.016 + 0.002, and the remainder counts too. NaN fails ordered comparisons, so
    // testing for dt <= 0 alone would let it through.
    const Case cases[] = {
        { 0.05, 0.05, "three full slices and a remainder" },
        { 0, 0, "zero does nothing" },
        { -1, 0, "negative does nothing" },
        { std::numeric_limits<double>::infinity(), 0, "infinite would never end" },
        { std::numeric_limits<double>::quiet_NaN(), 0, "not a number" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto spring = orv::Spring::create();
        spring->proceed(c.dt);
        EXPECT_NEAR(spring->elapsed(), c.elapsed, 1e-12);
    }
}
