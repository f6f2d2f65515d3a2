/*
 * Checks the inverse of a timing curve, from the share of the way covered to the share of time
 * used, and the solver's answer when it can't converge.
 */
#include "app/animation/TimingCurveSolver.h"

#include "app/animation/TimingCurves.h"
#include "tests/support/ConsoleCapture.h"

#include <gtest/gtest.h>

namespace {

using orv::MediaTimingFunction;

TEST(TimingCurveSolverTest, DurationSharesOfTheNamedCurves)
{
    struct Case {
        const MediaTimingFunction& function;
        double position;
        double duration;
        double share;
        double tolerance;
        const char* why;
    };
    // Ease in needs 0.6575 of 8 seconds, 5.26, for half the way; ease out mirrors it with 1 -
    // 0.6575 = 0.3425. The linear tolerance is 0.01 / 8 = 1/800.
    const Case cases[] = {
        { MediaTimingFunction::easeIn(), 0.5, 8, 0.6575, 5e-5, "ease in, found at the first guess" },
        { MediaTimingFunction::easeOut(), 0.5, 8, 0.3425, 5e-5, "ease out" },
        { MediaTimingFunction::linear(), 0.25, 8, 0.25, 1.0 / 800, "linear, within a hundredth of a second" },
        { MediaTimingFunction::easeInEaseOut(), 0.9, 32, 0.7793, 5e-4, "ease in and out" },
        { MediaTimingFunction::easeInEaseOut(), 0, 5, 0, 1e-12, "the start" },
        { MediaTimingFunction::easeInEaseOut(), 1, 5, 1, 1e-12, "the end" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_NEAR(
            orv::durationPercentageForPositionPercentage(c.function, c.position, c.duration), c.share, c.tolerance);
    }
}

TEST(TimingCurveSolverTest, AFlatSlopeSaysSoAndKeepsTheGuess)
{
    test::ConsoleCapture console;
    orv::CurveControlPoints cubed { gfx::Point { 0, 0 }, { 0.5, 0 }, { 0.5, 0 }, { 1, 1 } }; // y = t³
    // At 0.0001 the slope 3t² is only 3e-8, so the first argument comes back unchanged.
    EXPECT_DOUBLE_EQ(orv::solveTforY(0.0001, 1e-9, cubed), 0.0001);
    EXPECT_EQ(console.lines(), std::vector<std::string> { "MarqueeLabel: Failed to find t for Y input!" });
}

}
