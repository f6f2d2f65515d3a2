/*
 * Finds at what fraction of an animation's time a timing curve reaches a given fraction of its
 * progress. The function's control points define a cubic bezier; solveTforY finds the parameter t
 * whose y is the wanted position, and the x at that t is the fraction of time.
 */
#include "app/animation/TimingCurveSolver.h"

#include "app/animation/TimingCurves.h"
#include "platform/core/Console.h"

#include <cmath>

namespace orv {

namespace {

double bernstein(double t, double p0, double p1, double p2, double p3)
{
    return std::pow(1 - t, 3) * p0 + 3 * std::pow(1 - t, 2) * t * p1 + 3 * (1 - t) * std::pow(t, 2) * p2
        + std::pow(t, 3) * p3;
}

}

CurveControlPoints controlPoints(const MediaTimingFunction& function)
{
    // The ends of the curve are fixed at (0, 0) and (1, 1); the function supplies just the two
    // points between them.
    return { gfx::Point { 0, 0 }, function.controlPoint(1), function.controlPoint(2), gfx::Point { 1, 1 } };
}

double XforCurveAt(double t, const CurveControlPoints& p)
{
    return bernstein(t, p[0].x, p[1].x, p[2].x, p[3].x);
}

double YforCurveAt(double t, const CurveControlPoints& p)
{
    return bernstein(t, p[0].y, p[1].y, p[2].y, p[3].y);
}

double derivativeCurveYValueAt(double t, const CurveControlPoints& p)
{
    return 3 * std::pow(1 - t, 2) * (p[1].y - p[0].y) + 6 * (1 - t) * t * (p[2].y - p[1].y)
        + 3 * std::pow(t, 2) * (p[3].y - p[2].y);
}

double solveTforY(double y, double epsilon, const CurveControlPoints& points)
{
    // Newton's method starts from y itself, a near guess because the curve runs from 0 to 1.
    double estimate = y;
    double tried = estimate;
    for (int iteration = 0; iteration < 15; ++iteration) {
        tried = estimate;
        double error = YforCurveAt(tried, points) - y;
        if (std::fabs(error) < epsilon)
            return tried;
        double slope = derivativeCurveYValueAt(tried, points);
        // A nearly flat curve would make the next step huge, so the search stops and the current t
        // is returned after the message.
        if (std::fabs(slope) < 1e-6)
            break;
        estimate = tried - error / slope;
    }
    pf::console("MarqueeLabel: Failed to find t for Y input!");
    return tried;
}

double durationPercentageForPositionPercentage(const MediaTimingFunction& function, double position, double duration)
{
    auto points = controlPoints(function);
    // The tolerance tightens as the animation gets longer: 0.005 for a duration of 2, 0.001 for
    // 10.
    double epsilon = 1 / (100 * duration);
    return XforCurveAt(solveTforY(position, epsilon, points), points);
}

}
