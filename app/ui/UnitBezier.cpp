/*
 * Turns two control points into polynomial coefficients once, then searches for the parameter
 * whose x matches a time fraction.
 */
#include "app/ui/UnitBezier.h"

#include <cmath>

namespace orv {

namespace {

constexpr double epsilon = 0.001;

}

UnitBezier::UnitBezier(double p1x, double p1y, double p2x, double p2y)
{
    // With p1x 0.25 and p2x 0.75, cx is 0.75, bx 0.75 and ax -0.5; they add up to 1, so the curve
    // ends at 1.
    cx = 3 * p1x;
    bx = 3 * (p2x - p1x) - cx;
    ax = 1 - cx - bx;
    cy = 3 * p1y;
    by = 3 * (p2y - p1y) - cy;
    ay = 1 - cy - by;
}

double UnitBezier::solveCurveX(double x) const
{
    double t = x;
    for (int i = 0; i < 8; ++i) {
        double error = sampleCurveX(t) - x;
        if (std::fabs(error) < epsilon)
            return t;
        double slope = sampleCurveDerivativeX(t);
        // A nearly flat curve would throw the next step far off, so bisection takes over.
        if (std::fabs(slope) < 0.000001)
            break;
        t -= error / slope;
    }

    double lo = 0;
    double hi = 1;
    t = x;
    if (t < lo)
        return 0;
    if (t > hi)
        return 1;
    while (lo < hi) {
        double v = sampleCurveX(t);
        if (std::fabs(v - x) < epsilon)
            return t;
        if (x > v)
            lo = t;
        else
            hi = t;
        t = lo + (hi - lo) * 0.5;
    }
    return t;
}

}
