#pragma once
// UnitBezier: a cubic-bezier timing curve from (0, 0) to (1, 1), solved for progress at a time fraction.

namespace orv {

/// A value type; solving allocates nothing and takes at most eight Newton steps before bisecting.
struct UnitBezier {
    double ax { 0 }, ay { 0 }, bx { 0 }, by { 0 }, cx { 0 }, cy { 0 };

    UnitBezier(double p1x, double p1y, double p2x, double p2y);

    double sampleCurveX(double t) const { return ((ax * t + bx) * t + cx) * t; }
    double sampleCurveY(double t) const { return ((ay * t + by) * t + cy) * t; }
    double sampleCurveDerivativeX(double t) const { return (3 * ax * t + 2 * bx) * t + cx; }
    /// The curve parameter whose x matches `x` within 0.001 of the time fraction.
    double solveCurveX(double x) const;
    /// The eased progress at time fraction `x`.
    double solve(double x) const { return sampleCurveY(solveCurveX(x)); }
};

}
