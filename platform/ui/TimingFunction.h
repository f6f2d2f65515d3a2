#pragma once
// TimingFunction: how an animation's progress follows its time, as a cubic-bezier curve or a damped spring.

namespace ui {

/// A cubic-bezier timing curve from (0, 0) to (1, 1), solved for progress at a time fraction.
struct UnitBezier {
    double ax { 0 }, ay { 0 }, bx { 0 }, by { 0 }, cx { 0 }, cy { 0 };

    UnitBezier(double p1x, double p1y, double p2x, double p2y);

    double sampleCurveX(double t) const { return ((ax * t + bx) * t + cx) * t; }
    double sampleCurveY(double t) const { return ((ay * t + by) * t + cy) * t; }
    double sampleCurveDerivativeX(double t) const { return (3 * ax * t + 2 * bx) * t + cx; }
    /// The curve parameter whose x matches `x` within `epsilon`; at most eight Newton steps, then bisection.
    double solveCurveX(double x, double epsilon = 0.001) const;
    /// The eased progress at time fraction `x`.
    double solve(double x, double epsilon = 0.001) const { return sampleCurveY(solveCurveX(x, epsilon)); }
};

/// A value type. Progress is 0 at time fraction 0 and 1 at 1; springs may overshoot in between and settle by the
/// end of the duration.
class TimingFunction {
public:
    static TimingFunction linear() { return cubicBezier(0, 0, 1, 1); }
    static TimingFunction easeIn() { return cubicBezier(0.42, 0, 1, 1); }
    static TimingFunction easeOut() { return cubicBezier(0, 0, 0.58, 1); }
    static TimingFunction easeInEaseOut() { return cubicBezier(0.42, 0, 0.58, 1); }
    static TimingFunction cubicBezier(double p1x, double p1y, double p2x, double p2y);
    /// A spring of the given damping ratio (1: no overshoot) and initial velocity (in distances a duration),
    /// tuned to come to rest within the duration.
    static TimingFunction spring(double dampingRatio, double initialVelocity = 0);

    /// Progress at a time fraction, clamped to 0 before the start and 1 after the end.
    double progress(double fraction) const;
    bool isSpring() const { return m_spring; }

private:
    TimingFunction(UnitBezier bezier, bool identity)
        : m_bezier(bezier)
        , m_identity(identity)
    {
    }

    UnitBezier m_bezier;
    bool m_identity { false }; // Control points on the diagonal: progress equals time, exactly.
    bool m_spring { false };
    double m_damping { 1 };
    double m_velocity { 0 };
};

}
