/*
 * Builds easing functions that map progress, start and change to a value. The sine, polynomial,
 * expo, circ and back curves are cubic-bezier curves made by cubicBezier, while linear, elastic
 * and bounce are computed directly. Each named accessor keeps its function in a local static and
 * returns a reference to it, so callers can hold that reference and no solver is rebuilt per call.
 */
#include "app/animation/Easings.h"

#include "app/animation/UnitBezier.h"

#include <cmath>
#include <numbers>

namespace orv {

namespace {

constexpr double twoPi = 2 * std::numbers::pi;

// Four arcs of one parabola. As 7.5625 is 2.75 squared, the first arc reaches exactly 1 at t = 1 /
// 2.75; the later arcs dip to 0.75, 0.9375 and 0.984375 and come back to 1, so the pieces join
// without a jump.
double outBounce(double t, double b, double c)
{
    if (t < 1 / 2.75)
        return c * (7.5625 * t * t) + b;
    if (t < 2 / 2.75) {
        double u = t - 1.5 / 2.75;
        return c * (7.5625 * u * u + 0.75) + b;
    }
    if (t < 2.5 / 2.75) {
        double u = t - 2.25 / 2.75;
        return c * (7.5625 * u * u + 0.9375) + b;
    }
    double u = t - 2.625 / 2.75;
    return c * (7.5625 * u * u + 0.984375) + b;
}

double inBounce(double t, double b, double c)
{
    return c - outBounce(1 - t, 0, c) + b;
}

}

EasingFunction Easings::cubicBezier(double x1, double y1, double x2, double y2)
{
    UnitBezier bezier(x1, y1, x2, y2);
    // The solver is captured by value, so the returned function does not depend on this call's
    // locals.
    return [bezier](double t, double b, double c) { return c * bezier.solve(t) + b; };
}

// Each expansion defines one accessor with its own static, which a shared helper function could
// not give. The macro is undefined again after the list.
#define ORV_BEZIER_EASING(name, x1, y1, x2, y2)                                                                        \
    const EasingFunction& Easings::name()                                                                              \
    {                                                                                                                  \
        static const EasingFunction s_function = cubicBezier(x1, y1, x2, y2);                                          \
        return s_function;                                                                                             \
    }

// The arguments are x1, y1, x2, y2. The x values stay within 0 to 1, so time never runs backwards;
// a y outside that range, as in the back curves, carries the value past b or b + c.
ORV_BEZIER_EASING(easeInSine, 0.47, 0, 0.745, 0.715)
ORV_BEZIER_EASING(easeOutSine, 0.39, 0.575, 0.565, 1)
// The in-out sine curve shares the in-out quad's control points.
ORV_BEZIER_EASING(easeInOutSine, 0.455, 0.03, 0.515, 0.955)
ORV_BEZIER_EASING(easeInQuad, 0.55, 0.085, 0.68, 0.53)
ORV_BEZIER_EASING(easeOutQuad, 0.25, 0.46, 0.45, 0.94)
ORV_BEZIER_EASING(easeInOutQuad, 0.455, 0.03, 0.515, 0.955)
ORV_BEZIER_EASING(easeInCubic, 0.55, 0.055, 0.675, 0.19)
ORV_BEZIER_EASING(easeOutCubic, 0.215, 0.61, 0.355, 1)
ORV_BEZIER_EASING(easeInOutCubic, 0.645, 0.045, 0.355, 1)
ORV_BEZIER_EASING(easeInQuart, 0.895, 0.03, 0.685, 0.22)
ORV_BEZIER_EASING(easeOutQuart, 0.165, 0.84, 0.44, 1)
ORV_BEZIER_EASING(easeInOutQuart, 0.77, 0, 0.175, 1)
ORV_BEZIER_EASING(easeInQuint, 0.755, 0.05, 0.855, 0.06)
ORV_BEZIER_EASING(easeOutQuint, 0.23, 1, 0.32, 1)
ORV_BEZIER_EASING(easeInOutQuint, 0.86, 0, 0.07, 1)
ORV_BEZIER_EASING(easeInExpo, 0.95, 0.05, 0.795, 0.035)
ORV_BEZIER_EASING(easeOutExpo, 0.19, 1, 0.22, 1)
ORV_BEZIER_EASING(easeInOutExpo, 1, 0, 0, 1)
ORV_BEZIER_EASING(easeInCirc, 0.6, 0.04, 0.98, 0.335)
ORV_BEZIER_EASING(easeOutCirc, 0.075, 0.82, 0.165, 1)
ORV_BEZIER_EASING(easeInOutCirc, 0.785, 0.135, 0.15, 0.86)
ORV_BEZIER_EASING(easeInBack, 0.6, -0.28, 0.735, 0.045)
ORV_BEZIER_EASING(easeOutBack, 0.175, 0.885, 0.32, 1.275)
ORV_BEZIER_EASING(easeInOutBack, 0.68, -0.55, 0.265, 1.55)

#undef ORV_BEZIER_EASING

const EasingFunction& Easings::linear()
{
    static const EasingFunction s_function = [](double t, double b, double c) { return c * t + b; };
    return s_function;
}

const EasingFunction& Easings::easeInElastic()
{
    static const EasingFunction s_function = [](double t, double b, double c) {
        // At t = 0 the formula would be about 0.0005 of c off b, so the end points are returned
        // directly.
        if (t == 0)
            return b;
        if (t == 1)
            return b + c;
        constexpr double p = 0.3;
        // A quarter of the period p. It puts the sine at -1 when u is 0, so the swings, growing
        // with the power of two, arrive at b + c.
        constexpr double s = 0.075;
        double u = t - 1;
        return -(c * std::pow(2.0, 10 * u) * std::sin((u - s) * twoPi / p)) + b;
    };
    return s_function;
}

const EasingFunction& Easings::easeOutElastic()
{
    static const EasingFunction s_function = [](double t, double b, double c) {
        if (t == 0)
            return b;
        if (t == 1)
            return b + c;
        // The decaying swings start at -c, which the added c cancels, so the curve leaves from b
        // and settles around b + c.
        return c * std::pow(2.0, -10 * t) * std::sin((t - 0.075) * twoPi / 0.3) + c + b;
    };
    return s_function;
}

const EasingFunction& Easings::easeInOutElastic()
{
    static const EasingFunction s_function = [](double t, double b, double c) {
        if (t == 0)
            return b;
        if (t == 1)
            return b + c;
        // u runs from 0 to 2, with the halves meeting at u = 1. There the sine is -1 and the power
        // is 1, so both branches give b + c / 2.
        double u = 2 * t;
        double p = 0.3 * 1.5;
        double s = p / 4;
        if (u < 1)
            return -0.5 * (c * std::pow(2.0, 10 * (u - 1)) * std::sin((u - 1 - s) * twoPi / p)) + b;
        return c * std::pow(2.0, -10 * (u - 1)) * std::sin((u - 1 - s) * twoPi / p) * 0.5 + c + b;
    };
    return s_function;
}

const EasingFunction& Easings::easeInBounce()
{
    static const EasingFunction s_function = inBounce;
    return s_function;
}

const EasingFunction& Easings::easeOutBounce()
{
    static const EasingFunction s_function = outBounce;
    return s_function;
}

const EasingFunction& Easings::easeInOutBounce()
{
    static const EasingFunction s_function = [](double t, double b, double c) {
        // Each half gets a start of 0, and b is added after the halving. At t = 0.5 the second
        // branch yields c / 2 + b, where the first one ends.
        if (t < 0.5)
            return inBounce(2 * t, 0, c) * 0.5 + b;
        return outBounce(2 * t - 1, 0, c) * 0.5 + c * 0.5 + b;
    };
    return s_function;
}

}
