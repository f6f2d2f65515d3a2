#pragma once
// The classic four-argument easing equations (start value, change, elapsed time, duration) and their defaults.

namespace orv {

/// Which variant of an easing family a curve is; `none` is the linear equation's.
enum class EaseCurve {
    none,
    in,
    out,
    inOut,
};

/// Animation defaults shared by every equation. Only `overshoot` is read by the equations (the back family).
/// Main thread only: change them while no animation is being computed.
class Defaults {
public:
    static double& frameRate();
    static int& ease(); // Raw value of `Ease`; kept as an integer so this header needs no Ease.
    static double& overshoot();
    static double& delay();
    static bool& reversed();
    static bool& autoStartTweens();
    static bool& autoKillCompletedTweens();
    static void reset();

private:
    Defaults() = delete;
};

/// The equations: b is the start value, c the change, t the elapsed time and d the duration (same unit as t).
/// Time is not clamped; a duration of 0 gives numbers that are not finite.
class EaseFunctions {
public:
    static double linear(double b, double c, double t, double d);
    static double sineIn(double b, double c, double t, double d);
    static double sineOut(double b, double c, double t, double d);
    static double sineInOut(double b, double c, double t, double d);
    static double quadIn(double b, double c, double t, double d);
    static double quadOut(double b, double c, double t, double d);
    static double quadInOut(double b, double c, double t, double d);
    static double cubicIn(double b, double c, double t, double d);
    static double cubicOut(double b, double c, double t, double d);
    static double cubicInOut(double b, double c, double t, double d);
    static double quartIn(double b, double c, double t, double d);
    static double quartOut(double b, double c, double t, double d);
    static double quartInOut(double b, double c, double t, double d);
    static double quintIn(double b, double c, double t, double d);
    static double quintOut(double b, double c, double t, double d);
    static double quintInOut(double b, double c, double t, double d);
    static double expoIn(double b, double c, double t, double d);
    static double expoOut(double b, double c, double t, double d);
    static double expoInOut(double b, double c, double t, double d);
    static double circIn(double b, double c, double t, double d);
    static double circOut(double b, double c, double t, double d);
    static double circInOut(double b, double c, double t, double d);
    static double backIn(double b, double c, double t, double d);
    static double backOut(double b, double c, double t, double d);
    static double backInOut(double b, double c, double t, double d);
    static double elasticIn(double b, double c, double t, double d);
    static double elasticOut(double b, double c, double t, double d);
    static double elasticInOut(double b, double c, double t, double d);
    static double bounceIn(double b, double c, double t, double d);
    static double bounceOut(double b, double c, double t, double d);
    static double bounceInOut(double b, double c, double t, double d);

private:
    EaseFunctions() = delete;
};

// Small number helpers the equations and the video editor share.
constexpr double half(double value)
{
    return value / 2;
}
constexpr double twice(double value)
{
    return value * 2;
}
inline constexpr double pi_half = 1.5707963267948966;
inline constexpr double pi_double = 6.283185307179586;
inline constexpr double zero = 0;

}
