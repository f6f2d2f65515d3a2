/*
 * Turns a time fraction into progress. A bezier gives x (time) and y (progress) from one parameter
 * t, so progress() first finds the t for the time and then reads y there; a spring uses a closed
 * formula instead.
 */
#include "platform/ui/TimingFunction.h"

#include <algorithm>
#include <cmath>

namespace ui {

UnitBezier::UnitBezier(double p1x, double p1y, double p2x, double p2y)
{
    // Coefficients of ((a·t + b)·t + c)·t. For p1x 0.42 and p2x 1, cx is 1.26, bx 0.48 and ax
    // -0.74; they sum to 1, so the curve ends at 1.
    cx = 3 * p1x;
    bx = 3 * (p2x - p1x) - cx;
    ax = 1 - cx - bx;
    cy = 3 * p1y;
    by = 3 * (p2y - p1y) - cy;
    ay = 1 - cy - by;
}

double UnitBezier::solveCurveX(double x, double epsilon) const
{
    double t = x;
    for (int i = 0; i < 8; ++i) {
        double error = sampleCurveX(t) - x;
        if (std::fabs(error) < epsilon)
            return t;
        double slope = sampleCurveDerivativeX(t);
        // A nearly flat slope would throw t far off, so bisection takes over.
        if (std::fabs(slope) < 0.000001)
            break;
        t -= error / slope;
    }

    // Halving needs x to rise with t, which the clamping in cubicBezier() ensures.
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

TimingFunction TimingFunction::cubicBezier(double p1x, double p1y, double p2x, double p2y)
{
    // Only x is clamped; y may leave 0 to 1, which lets a curve overshoot.
    p1x = std::clamp(p1x, 0.0, 1.0);
    p2x = std::clamp(p2x, 0.0, 1.0);
    return TimingFunction(UnitBezier(p1x, p1y, p2x, p2y), p1x == p1y && p2x == p2y);
}

TimingFunction TimingFunction::spring(double dampingRatio, double initialVelocity)
{
    TimingFunction function = linear();
    function.m_spring = true;
    // linear() sets this flag, and progress() tests it before the spring.
    function.m_identity = false;
    function.m_damping = std::clamp(dampingRatio, 0.01, 1.0);
    function.m_velocity = initialVelocity;
    return function;
}

double TimingFunction::progress(double fraction) const
{
    if (fraction <= 0)
        return 0;
    if (fraction >= 1)
        return 1;
    if (m_identity)
        return fraction;
    if (!m_spring)
        return m_bezier.solve(fraction, 1e-7);
    // A unit spring released at 0 towards 1; its natural frequency is chosen so that the envelope has decayed to a
    // thousandth by the end of the duration (time is in durations).
    double zeta = m_damping;
    // For a damping of 0.5, omega is about 13.8, and the envelope at t = 1 is e^-6.9, or 0.001.
    double omega = std::log(1000.0) / zeta;
    double t = fraction;
    double v0 = m_velocity;
    if (zeta >= 1) {
        // Critically damped: x = 1 - e^{-ωt}(1 + (ω - v0)t).
        return 1 - std::exp(-omega * t) * (1 + (omega - v0) * t);
    }
    // Damping is below 1 here, so omegaD is not zero and can divide.
    double omegaD = omega * std::sqrt(1 - zeta * zeta);
    double envelope = std::exp(-zeta * omega * t);
    return 1 - envelope * (std::cos(omegaD * t) + (zeta * omega - v0) / omegaD * std::sin(omegaD * t));
}

}
