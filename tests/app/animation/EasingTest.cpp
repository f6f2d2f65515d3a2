/*
 * Checks the easing code on three levels: plain equations, a cubic Bézier solver, and the named
 * curves and Ease kinds that view animations use. The table tests open a scoped trace for each
 * row, so a failure identifies it. Mind the argument orders: equations and named curves take a
 * start and a change, while orv::interpolate takes a start and an end, so one run from 10 to 30 is
 * passed as 10, 20 to the former and as 10, 30 to the latter. The overshoot default and the
 * animation engine are shared by the whole process, so the tests that use them reset them.
 */
#include "app/animation/Ease.h"
#include "app/animation/EaseFunctions.h"
#include "app/animation/Easings.h"
#include "app/animation/UnitBezier.h"

#include "platform/ui/Animation.h"
#include "platform/ui/AnimationEngine.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Equation = double (*)(double, double, double, double);

// The name goes into the trace, because the failing expression itself reads the same for each row.
struct NamedEquation {
    // Called with start, change, time and duration: linear(10, 5, 1, 2) is 10 + 5 · 1/2 = 12.5.
    Equation equation;
    const char* name;
};

// Built on the first call and kept until the program ends, so the reference stays valid. Linear
// and ten families of three make 31 entries, the number EaseMappings::eases() must also report.
const std::vector<NamedEquation>& allEquations()
{
    static const std::vector<NamedEquation> s_all = {
        { orv::EaseFunctions::linear, "linear" },
        { orv::EaseFunctions::sineIn, "sineIn" },
        { orv::EaseFunctions::sineOut, "sineOut" },
        { orv::EaseFunctions::sineInOut, "sineInOut" },
        { orv::EaseFunctions::quadIn, "quadIn" },
        { orv::EaseFunctions::quadOut, "quadOut" },
        { orv::EaseFunctions::quadInOut, "quadInOut" },
        { orv::EaseFunctions::cubicIn, "cubicIn" },
        { orv::EaseFunctions::cubicOut, "cubicOut" },
        { orv::EaseFunctions::cubicInOut, "cubicInOut" },
        { orv::EaseFunctions::quartIn, "quartIn" },
        { orv::EaseFunctions::quartOut, "quartOut" },
        { orv::EaseFunctions::quartInOut, "quartInOut" },
        { orv::EaseFunctions::quintIn, "quintIn" },
        { orv::EaseFunctions::quintOut, "quintOut" },
        { orv::EaseFunctions::quintInOut, "quintInOut" },
        { orv::EaseFunctions::expoIn, "expoIn" },
        { orv::EaseFunctions::expoOut, "expoOut" },
        { orv::EaseFunctions::expoInOut, "expoInOut" },
        { orv::EaseFunctions::circIn, "circIn" },
        { orv::EaseFunctions::circOut, "circOut" },
        { orv::EaseFunctions::circInOut, "circInOut" },
        { orv::EaseFunctions::backIn, "backIn" },
        { orv::EaseFunctions::backOut, "backOut" },
        { orv::EaseFunctions::backInOut, "backInOut" },
        { orv::EaseFunctions::elasticIn, "elasticIn" },
        { orv::EaseFunctions::elasticOut, "elasticOut" },
        { orv::EaseFunctions::elasticInOut, "elasticInOut" },
        { orv::EaseFunctions::bounceIn, "bounceIn" },
        { orv::EaseFunctions::bounceOut, "bounceOut" },
        { orv::EaseFunctions::bounceInOut, "bounceInOut" },
    };
    return s_all;
}

}

// A start of 3 and a change of 4 over 2 units of time must give 3 at time 0 and 7 at time 2. The
// falling check uses time 0.7, away from the ends and the middle, where a curve that doesn't scale
// with the change would show.
TEST(EaseFunctionsTest, EveryEquationStartsAtBAndEndsAtBPlusC)
{
    for (const auto& e : allEquations()) {
        SCOPED_TRACE(e.name);
        EXPECT_NEAR(e.equation(3, 4, 0, 2), 3, 1e-9);
        EXPECT_NEAR(e.equation(3, 4, 2, 2), 7, 1e-9);
        // A falling change mirrors the curve.
        EXPECT_NEAR(e.equation(3, -4, 0.7, 2) - 3, -(e.equation(3, 4, 0.7, 2) - 3), 1e-9);
    }
}

TEST(EaseFunctionsTest, KnownValuesAndOvershoot)
{
    struct Case {
        double actual, expected, tolerance;
        const char* why;
    };
    // At half time quadIn gives 10 + 5 · 0.5² = 11.25. backIn at 0.2 gives 0.04 · (2.70158 · 0.2 -
    // 1.70158), about -0.0465, which relies on the default overshoot. bounceInOut is read on both
    // sides of the middle because its halves must meet there. A tolerance of 0 demands exact
    // equality, so those curves must land on their end value without any rounding error.
    const Case cases[] = {
        { orv::EaseFunctions::linear(10, 5, 1, 2), 12.5, 1e-12, "linear halfway" },
        { orv::EaseFunctions::quadIn(10, 5, 1, 2), 11.25, 1e-12, "quadIn halfway" },
        { orv::EaseFunctions::quadOut(10, 5, 1, 2), 13.75, 1e-12, "quadOut halfway" },
        { orv::EaseFunctions::backIn(0, 1, 0.2, 1), -0.0465, 0.001, "backIn dips below the start" },
        { orv::EaseFunctions::bounceInOut(0, 10, 1, 2), 5, 1e-12, "bounceInOut at half from the right" },
        { orv::EaseFunctions::bounceInOut(0, 10, 1 - 1e-12, 2), 5, 1e-6, "bounceInOut at half from the left" },
        { orv::EaseFunctions::expoIn(2, 3, 0, 1), 2, 0, "expoIn exactly b at 0" },
        { orv::EaseFunctions::expoOut(2, 3, 1, 1), 5, 0, "expoOut exactly b + c at d" },
        { orv::EaseFunctions::elasticOut(2, 3, 1, 1), 5, 0, "elasticOut exactly b + c at d" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_NEAR(c.actual, c.expected, c.tolerance);
    }
    EXPECT_GT(orv::EaseFunctions::backOut(0, 1, 0.8, 1), 1.0);
}

// backIn must look the overshoot up on each call. At half time the default gives 0.25 · (1.35079 -
// 1.70158), about -0.088, and 3 gives 0.25 · (2 - 3) = -0.25, a deeper dip.
TEST(EaseFunctionsTest, BackReadsTheOvershootAtEveryCall)
{
    double before = orv::EaseFunctions::backIn(0, 1, 0.5, 1);
    orv::Defaults::overshoot() = 3;
    double after = orv::EaseFunctions::backIn(0, 1, 0.5, 1);
    // Comes after the second reading but before the checks, so that a later test in the same
    // process doesn't see the 3.
    orv::Defaults::reset();
    EXPECT_LT(after, before);
    EXPECT_EQ(orv::Defaults::overshoot(), 1.70158);
}

// A cubic Bézier from (0, 0) to (1, 1) can be written as a polynomial in t. For x the factors of
// t, t² and t³ are 3 · 0.25 = 0.75, 3 · (0.25 - 0.25) - 0.75 = -0.75 and 1 - 0.75 + 0.75 = 1; the
// same steps for y give 0.3, 2.4 and -1.7.
TEST(UnitBezierTest, CoefficientsAndSolvedProgress)
{
    orv::UnitBezier ease(0.25, 0.1, 0.25, 1.0);
    EXPECT_NEAR(ease.ax, 1.0, 1e-12);
    EXPECT_NEAR(ease.bx, -0.75, 1e-12);
    EXPECT_NEAR(ease.cx, 0.75, 1e-12);
    EXPECT_NEAR(ease.ay, -1.7, 1e-12);
    EXPECT_NEAR(ease.by, 2.4, 1e-12);
    EXPECT_NEAR(ease.cy, 0.3, 1e-12);

    struct Case {
        orv::UnitBezier curve;
        double x, expected;
        const char* why;
    };
    // An expected value is the curve's height at horizontal position x, not at parameter x. With
    // control points (1, 0) and (0, 1), x is 4t³ - 6t² + 3t, whose slope is 0 at t = 0.5, so a
    // Newton step there would divide by zero.
    const Case cases[] = {
        { ease, 0.25, 0.409, "ease at a quarter" },
        { ease, 0.5, 0.802, "ease at a half" },
        { ease, 0.75, 0.961, "ease at three quarters" },
        { { 0.42, 0, 0.58, 1 }, 0.5, 0.5, "symmetric in-out at a half" },
        { { 0.42, 0, 0.58, 1 }, 0.25, 0.129, "symmetric in-out at a quarter" },
        { { 0, 0, 1, 1 }, 0.3, 0.3, "a straight line" },
        { { 0.3, 0.7, 0.6, 0.1 }, 0, 0, "any curve starts at 0" },
        { { 0.3, 0.7, 0.6, 0.1 }, 1, 1, "and ends at 1" },
        { { 1, 0, 0, 1 }, 0.5, 0.5, "flat slope at the middle bisects" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_NEAR(c.curve.solve(c.x), c.expected, 0.005);
    }
}

TEST(EasingsTest, EndpointsAndSharedCurves)
{
    const orv::EasingFunction* all[] = {
        &orv::Easings::linear(),
        &orv::Easings::easeInSine(),
        &orv::Easings::easeOutSine(),
        &orv::Easings::easeInOutSine(),
        &orv::Easings::easeInQuad(),
        &orv::Easings::easeOutQuad(),
        &orv::Easings::easeInOutQuad(),
        &orv::Easings::easeInCubic(),
        &orv::Easings::easeOutCubic(),
        &orv::Easings::easeInOutCubic(),
        &orv::Easings::easeInQuart(),
        &orv::Easings::easeOutQuart(),
        &orv::Easings::easeInOutQuart(),
        &orv::Easings::easeInQuint(),
        &orv::Easings::easeOutQuint(),
        &orv::Easings::easeInOutQuint(),
        &orv::Easings::easeInExpo(),
        &orv::Easings::easeOutExpo(),
        &orv::Easings::easeInOutExpo(),
        &orv::Easings::easeInCirc(),
        &orv::Easings::easeOutCirc(),
        &orv::Easings::easeInOutCirc(),
        &orv::Easings::easeInBack(),
        &orv::Easings::easeOutBack(),
        &orv::Easings::easeInOutBack(),
        &orv::Easings::easeInElastic(),
        &orv::Easings::easeOutElastic(),
        &orv::Easings::easeInOutElastic(),
        &orv::Easings::easeInBounce(),
        &orv::Easings::easeOutBounce(),
        &orv::Easings::easeInOutBounce(),
    };
    // The rows carry no names, so the trace shows the position in the array: 0 is linear, 1 to 3
    // are the sine curves.
    int index = 0;
    for (const auto* f : all) {
        SCOPED_TRACE(index++);
        // Called with the share of time, the start and the change. The slack of 0.02 is a
        // thousandth of the change of 20.
        EXPECT_NEAR((*f)(0, 10, 20), 10, 0.02);
        EXPECT_NEAR((*f)(1, 10, 20), 30, 0.02);
    }
    EXPECT_EQ(orv::Easings::linear()(0.5, 10, 20), 20);
    EXPECT_EQ(orv::Easings::easeInElastic()(0, 10, 20), 10);
    EXPECT_EQ(orv::Easings::easeInOutElastic()(1, 10, 20), 30);
    EXPECT_EQ(orv::Easings::easeInOutBounce()(0.5, 10, 20), 20);
    // Exact equality holds only while both curves use the same control points; giving either one
    // its own breaks this loop.
    for (double t = 0; t <= 1; t += 0.05)
        EXPECT_EQ(orv::Easings::easeInOutSine()(t, 0, 1), orv::Easings::easeInOutQuad()(t, 0, 1));
    // Back curves must leave the range from 0 to 1, so clamping their progress would fail here.
    EXPECT_GT(orv::Easings::easeOutBack()(0.7, 0, 1), 1);
    EXPECT_LT(orv::Easings::easeInBack()(0.2, 0, 1), 0);
}

TEST(EaseTest, InterpolateAndMappings)
{
    // interpolate works out the change from start and end: 2 + (1 - 2) · 0.25 = 1.75.
    EXPECT_EQ(orv::interpolate(orv::Ease::linear, 2, 1, 0.25, 1), 1.75);
    // Linear has no separate in-out form, so it comes back as itself.
    EXPECT_EQ(orv::easeInOut(orv::EaseClassification::linear), orv::Ease::linear);
    EXPECT_EQ(orv::easeOut(orv::EaseClassification::bounce), orv::Ease::bounceOut);
    EXPECT_EQ(orv::classification(orv::Ease::quadIn), orv::EaseClassification::quad);
    EXPECT_EQ(orv::curve(orv::Ease::quadIn), orv::EaseCurve::in);
    EXPECT_EQ(orv::curve(orv::Ease::linear), orv::EaseCurve::none);
    EXPECT_EQ(orv::classification(orv::Ease::cubicInOut), orv::EaseClassification::cubic);
    EXPECT_EQ(orv::EaseMappings::eases().size(), 31u);
    EXPECT_EQ(
        orv::EaseMappings::classificationMappings().at(orv::EaseClassification::sine).count(orv::EaseCurve::none), 0u);
    // Each kind evaluates the equation of its own name.
    EXPECT_EQ(orv::interpolate(orv::Ease::elasticOut, 2, 1, 0.3, 1), orv::EaseFunctions::elasticOut(2, -1, 0.3, 1));
    // Starting from 0, the end and the change are both 4. The check above falls from 2 to 1, so
    // there the equation needs a change of -1.
    EXPECT_EQ(orv::interpolate(orv::Ease::quadOut, 0, 4, 0.5, 1), orv::EaseFunctions::quadOut(0, 4, 0.5, 1));
}

TEST(EaseTest, SampledKeyFramesOnAViewHoldTheirEnd)
{
    // The engine outlives each test, so it is reset before the new window gets its first tick.
    ui::AnimationEngine::shared().reset(0);
    auto window = ui::Window::create({ 100, 100 }, 1);
    window->tick(0);
    auto view = ui::View::create({ 0, 0, 10, 10 });
    window->addSubview(view);
    // The numbers are the duration 1, the start 2, the end 1 and 20 steps. Both ends are sampled,
    // so 20 steps make 21 values, and each key path gets its own animation.
    orv::createAnimation(orv::Ease::elasticOut, *view, { "transform.scale.x", "transform.scale.y" }, 1, 2, 1, 20);
    ASSERT_EQ(view->animationKeys().size(), 2u);
    auto animation = std::dynamic_pointer_cast<ui::KeyframeAnimation>(view->animation("transform.scale.x"));
    ASSERT_TRUE(animation);
    ASSERT_EQ(animation->values.size(), 21u);
    EXPECT_EQ(std::get<double>(animation->values.front()), 2);
    EXPECT_EQ(std::get<double>(animation->values.back()), 1);
    EXPECT_EQ(animation->keyTimes.back(), 1);
    window->tick(2);
    EXPECT_NEAR(view->presentedTransform().a, 1, 1e-9) << "held at its end value";

    auto still = ui::View::create({ 0, 0, 10, 10 });
    // This call has a duration of 0 and the next one has 0 steps.
    orv::createAnimation(orv::Ease::linear, *still, { "opacity" }, 0, 0, 1, 10);
    orv::createAnimation(orv::Ease::linear, *still, { "opacity" }, 1, 0, 1, 0);
    EXPECT_FALSE(still->hasAnimations()) << "no duration or no steps, no animation";
}

TEST(EasingsTest, CubicCurvesFollowTheEquationsTheyAreNamedAfter)
{
    struct Case {
        const orv::EasingFunction& curve;
        orv::Ease equation;
        double tolerance;
        const char* why;
    };
    // The wide tolerance is for curves that approximate their equation. Elastic and bounce change
    // direction more often than a single cubic can follow, so they must match almost exactly.
    const Case cases[] = {
        { orv::Easings::easeInSine(), orv::Ease::sineIn, 0.2, "sine in" },
        { orv::Easings::easeOutSine(), orv::Ease::sineOut, 0.2, "sine out" },
        { orv::Easings::easeInOutSine(), orv::Ease::sineInOut, 0.2, "sine in-out shares quad's points" },
        { orv::Easings::easeInQuad(), orv::Ease::quadIn, 0.2, "quad in" },
        { orv::Easings::easeOutQuad(), orv::Ease::quadOut, 0.2, "quad out" },
        { orv::Easings::easeInOutQuad(), orv::Ease::quadInOut, 0.2, "quad in-out" },
        { orv::Easings::easeInCubic(), orv::Ease::cubicIn, 0.2, "cubic in" },
        { orv::Easings::easeOutCubic(), orv::Ease::cubicOut, 0.2, "cubic out" },
        { orv::Easings::easeInOutCubic(), orv::Ease::cubicInOut, 0.2, "cubic in-out" },
        { orv::Easings::easeInQuart(), orv::Ease::quartIn, 0.2, "quart in" },
        { orv::Easings::easeOutQuart(), orv::Ease::quartOut, 0.2, "quart out" },
        { orv::Easings::easeInOutQuart(), orv::Ease::quartInOut, 0.2, "quart in-out" },
        { orv::Easings::easeInQuint(), orv::Ease::quintIn, 0.2, "quint in" },
        { orv::Easings::easeOutQuint(), orv::Ease::quintOut, 0.2, "quint out" },
        { orv::Easings::easeInOutQuint(), orv::Ease::quintInOut, 0.2, "quint in-out" },
        { orv::Easings::easeInExpo(), orv::Ease::expoIn, 0.2, "expo in" },
        { orv::Easings::easeOutExpo(), orv::Ease::expoOut, 0.2, "expo out" },
        { orv::Easings::easeInOutExpo(), orv::Ease::expoInOut, 0.2, "expo in-out" },
        { orv::Easings::easeInCirc(), orv::Ease::circIn, 0.2, "circ in" },
        { orv::Easings::easeOutCirc(), orv::Ease::circOut, 0.2, "circ out" },
        { orv::Easings::easeInOutCirc(), orv::Ease::circInOut, 0.2, "circ in-out" },
        { orv::Easings::easeInBack(), orv::Ease::backIn, 0.2, "back in" },
        { orv::Easings::easeOutBack(), orv::Ease::backOut, 0.2, "back out" },
        { orv::Easings::easeInOutBack(), orv::Ease::backInOut, 0.2, "back in-out" },
        { orv::Easings::easeInElastic(), orv::Ease::elasticIn, 1e-9, "elastic in, computed directly" },
        { orv::Easings::easeOutElastic(), orv::Ease::elasticOut, 1e-9, "elastic out, computed directly" },
        { orv::Easings::easeInBounce(), orv::Ease::bounceIn, 1e-9, "bounce in, computed directly" },
        { orv::Easings::easeOutBounce(), orv::Ease::bounceOut, 1e-9, "bounce out, computed directly" },
        { orv::Easings::easeInOutBounce(), orv::Ease::bounceInOut, 1e-9, "bounce in-out, computed directly" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        for (double t : { 0.25, 0.5, 0.75 }) {
            SCOPED_TRACE(t);
            // Both calls describe the run from 10 to 30. The tolerance is a share of the change,
            // so 0.2 allows a difference of 4.
            EXPECT_NEAR(c.curve(t, 10, 20), orv::interpolate(c.equation, 10, 30, t, 1), 20 * c.tolerance);
            // Whatever the approximation, an "in" curve lags the straight line and an "out" curve leads it.
            double straight = 10 + 20 * t;
            // In-out curves enter neither branch, because they cross the straight line: at 0.5
            // they sit on 20, where a strict comparison fails.
            if (orv::curve(c.equation) == orv::EaseCurve::in
                && orv::classification(c.equation) != orv::EaseClassification::back) {
                EXPECT_LT(c.curve(t, 10, 20), straight);
            }
            // Each branch leaves out one family, so elastic in and back out are still held to the
            // line.
            if (orv::curve(c.equation) == orv::EaseCurve::out
                && orv::classification(c.equation) != orv::EaseClassification::elastic) {
                EXPECT_GT(c.curve(t, 10, 20), straight);
            }
        }
    }
}
