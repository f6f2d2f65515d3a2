/*
 * Computes eased values by arithmetic on a start, a change, an elapsed time and a duration, beside
 * one process-wide set of animation defaults. The equations turn t into a fraction of d, or of
 * half(d) for many of the two-part curves, shape that fraction, scale it by c and add b. The back
 * family reads the shared overshoot on each call, so changing it alters the very next result. The
 * in and in-out bounces are built from bounceOut by mirroring and halving time.
 */
#include "app/animation/EaseFunctions.h"

#include <cmath>
#include <numbers>

namespace orv {

namespace {

struct DefaultValues {
    double frameRate = 30;
    int ease = 8; // Ease::quadOut
    double overshoot = 1.70158;
    double delay = 0;
    bool reversed = false;
    bool autoStartTweens = true;
    bool autoKillCompletedTweens = true;
};

// The single instance is built on the first call, so the accessors also work while other static
// objects are being initialised.
DefaultValues& defaults()
{
    static DefaultValues s_defaults;
    return s_defaults;
}

}

double& Defaults::frameRate()
{
    return defaults().frameRate;
}
int& Defaults::ease()
{
    return defaults().ease;
}
double& Defaults::overshoot()
{
    return defaults().overshoot;
}
double& Defaults::delay()
{
    return defaults().delay;
}
bool& Defaults::reversed()
{
    return defaults().reversed;
}
bool& Defaults::autoStartTweens()
{
    return defaults().autoStartTweens;
}
bool& Defaults::autoKillCompletedTweens()
{
    return defaults().autoKillCompletedTweens;
}
// Assigns over the shared instance in place, so references handed out earlier stay valid and read
// the initial values again.
void Defaults::reset()
{
    defaults() = DefaultValues {};
}

double EaseFunctions::linear(double b, double c, double t, double d)
{
    return c * t / d + b;
}

double EaseFunctions::sineIn(double b, double c, double t, double d)
{
    // The cosine falls from 1 to 0 over the duration, so the sum climbs from b to b + c.
    return -c * std::cos(t / d * pi_half) + c + b;
}

double EaseFunctions::sineOut(double b, double c, double t, double d)
{
    return c * std::sin(t / d * pi_half) + b;
}

double EaseFunctions::sineInOut(double b, double c, double t, double d)
{
    return -half(c) * (std::cos(std::numbers::pi * t / d) - 1) + b;
}

double EaseFunctions::quadIn(double b, double c, double t, double d)
{
    t /= d;
    return c * t * t + b;
}

double EaseFunctions::quadOut(double b, double c, double t, double d)
{
    t /= d;
    return -c * t * (t - 2) + b;
}

double EaseFunctions::quadInOut(double b, double c, double t, double d)
{
    double q = t / half(d);
    if (q < 1)
        return half(c) * q * q + b;
    // q now runs from 0 to 1, not from -1 to 0 as in the cubic version, which is why the formula
    // uses q - 2. At three quarters of the time q goes from 1.5 to 0.5 and the result is 0.875 of
    // c.
    q -= 1;
    return -half(c) * (q * (q - 2) - 1) + b;
}

double EaseFunctions::cubicIn(double b, double c, double t, double d)
{
    t /= d;
    return c * t * t * t + b;
}

double EaseFunctions::cubicOut(double b, double c, double t, double d)
{
    // Shifted to run from -1 to 0, so the cube plus 1 rises from 0 to 1 and flattens at the end.
    t = t / d - 1;
    return c * (t * t * t + 1) + b;
}

double EaseFunctions::cubicInOut(double b, double c, double t, double d)
{
    double q = t / half(d);
    if (q < 1)
        return half(c) * q * q * q + b;
    q -= 2;
    return half(c) * (q * q * q + 2) + b;
}

double EaseFunctions::quartIn(double b, double c, double t, double d)
{
    t /= d;
    return c * t * t * t * t + b;
}

double EaseFunctions::quartOut(double b, double c, double t, double d)
{
    t = t / d - 1;
    // An even power loses the sign of the shifted time, so the sign of c is flipped here, unlike
    // in the cubic and quintic versions.
    return -c * (t * t * t * t - 1) + b;
}

double EaseFunctions::quartInOut(double b, double c, double t, double d)
{
    double q = t / half(d);
    if (q < 1)
        return half(c) * q * q * q * q + b;
    q -= 2;
    return -half(c) * (q * q * q * q - 2) + b;
}

double EaseFunctions::quintIn(double b, double c, double t, double d)
{
    t /= d;
    return c * t * t * t * t * t + b;
}

double EaseFunctions::quintOut(double b, double c, double t, double d)
{
    t = t / d - 1;
    return c * (t * t * t * t * t + 1) + b;
}

double EaseFunctions::quintInOut(double b, double c, double t, double d)
{
    double q = t / half(d);
    if (q < 1)
        return half(c) * q * q * q * q * q + b;
    q -= 2;
    return half(c) * (q * q * q * q * q + 2) + b;
}

double EaseFunctions::expoIn(double b, double c, double t, double d)
{
    // 2 to the power -10 is about 0.001, not 0, so without this test the curve would start
    // slightly away from b.
    if (t == 0)
        return b;
    return c * std::pow(2.0, 10 * (t / d - 1)) + b;
}

double EaseFunctions::expoOut(double b, double c, double t, double d)
{
    // The formula alone would stop at about 0.999 of c; this makes the end exact.
    if (t == d)
        return b + c;
    return c * (1 - std::pow(2.0, -10 * t / d)) + b;
}

double EaseFunctions::expoInOut(double b, double c, double t, double d)
{
    if (t == 0)
        return b;
    if (t == d)
        return b + c;
    double q = t / half(d);
    if (q < 1)
        return half(c) * std::pow(2.0, 10 * (q - 1)) + b;
    return half(c) * (2 - std::pow(2.0, -10 * (q - 1))) + b;
}

double EaseFunctions::circIn(double b, double c, double t, double d)
{
    t /= d;
    // The root needs a fraction between -1 and 1, so a time past d gives NaN.
    return -c * (std::sqrt(1 - t * t) - 1) + b;
}

double EaseFunctions::circOut(double b, double c, double t, double d)
{
    t = t / d - 1;
    return c * std::sqrt(1 - t * t) + b;
}

double EaseFunctions::circInOut(double b, double c, double t, double d)
{
    double q = t / half(d);
    if (q < 1)
        return -half(c) * (std::sqrt(1 - q * q) - 1) + b;
    q -= 2;
    return half(c) * (std::sqrt(1 - q * q) + 1) + b;
}

double EaseFunctions::backIn(double b, double c, double t, double d)
{
    double s = Defaults::overshoot();
    t /= d;
    // The bracket is negative while the fraction is below s / (s + 1), about 0.63 with the initial
    // overshoot, so the value first backs away from b by up to a tenth of c.
    return c * t * t * ((s + 1) * t - s) + b;
}

double EaseFunctions::backOut(double b, double c, double t, double d)
{
    double s = Defaults::overshoot();
    t = t / d - 1;
    return c * (t * t * ((s + 1) * t + s) + 1) + b;
}

double EaseFunctions::backInOut(double b, double c, double t, double d)
{
    // Each half is scaled by only half of c, so s is enlarged, from 1.70158 to about 2.595, to
    // keep the swing near a tenth of the whole change.
    double s = Defaults::overshoot() * 1.525;
    double q = t / half(d);
    if (q < 1)
        return half(c) * (q * q * ((s + 1) * q - s)) + b;
    q -= 2;
    return half(c) * (q * q * ((s + 1) * q + s) + 2) + b;
}

double EaseFunctions::elasticIn(double b, double c, double t, double d)
{
    if (t == 0)
        return b;
    double fraction = t / d;
    if (fraction == 1)
        return b + c;
    // The sine's period is 0.3 of the duration, and the shift by p / 4 puts it at -1 when u is 0,
    // so the curve lands on b + c. Because p scales with d, the shape is the same for every
    // non-zero duration.
    double p = d * 0.3;
    double u = fraction - 1;
    return -(c * std::pow(2.0, 10 * u) * std::sin((u * d - p / 4) * pi_double / p)) + b;
}

double EaseFunctions::elasticOut(double b, double c, double t, double d)
{
    if (t == 0)
        return b;
    double u = t / d;
    if (u == 1)
        return b + c;
    double p = d * 0.3;
    return c * std::pow(2.0, -10 * u) * std::sin((u * d - p / 4) * pi_double / p) + c + b;
}

double EaseFunctions::elasticInOut(double b, double c, double t, double d)
{
    if (t == 0)
        return b;
    double q = t / half(d);
    if (q == 2)
        return b + c;
    double p = d * 0.45;
    // u is 0 at the midpoint, where both branches give half of c; the swings grow before it and
    // decay after it.
    double u = q - 1;
    if (q < 1)
        return -0.5 * (c * std::pow(2.0, 10 * u) * std::sin((u * d - p / 4) * pi_double / p)) + b;
    return c * std::pow(2.0, -10 * u) * std::sin((u * d - p / 4) * pi_double / p) * 0.5 + c + b;
}

double EaseFunctions::bounceOut(double b, double c, double t, double d)
{
    t /= d;
    if (t < 1 / 2.75)
        return c * (7.5625 * t * t) + b;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return c * (7.5625 * t * t + 0.75) + b;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return c * (7.5625 * t * t + 0.9375) + b;
    }
    t -= 2.625 / 2.75;
    return c * (7.5625 * t * t + 0.984375) + b;
}

double EaseFunctions::bounceIn(double b, double c, double t, double d)
{
    // Plays bounceOut backwards in time and upside down. It passes a start of 0 so that b is added
    // just once.
    return c - bounceOut(0, c, d - t, d) + b;
}

double EaseFunctions::bounceInOut(double b, double c, double t, double d)
{
    // Each half runs a full bounce at double speed and half height. b stays outside the halved
    // term, or it would be halved too.
    if (t < half(d))
        return bounceIn(0, c, t * 2, d) * 0.5 + b;
    return bounceOut(0, c, t * 2 - d, d) * 0.5 + c * 0.5 + b;
}

}
