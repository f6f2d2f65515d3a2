#pragma once
// Rounding, clamping, tolerance and parity tests, angle and hour conversions and compass names of the number types.

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <string>

namespace orv {

// The value first, as the readouts and the lens maths call them. All functions here are pure: any thread.

/// Truncates toward zero, saturating at the ends of the 64-bit range; NaN gives 0.
std::int64_t truncatingToInt(double value);

// Rounding to numbers.

/// Rounds to `places` decimal places in single precision, halves away from zero.
float roundedToPlaces(float value, int places);
/// value + 0.5 truncated toward zero (so -2.7 gives -2), saturating; NaN gives 0.
std::int64_t roundToInt(float value);
std::int64_t roundToInt(double value);
/// value / step rounded to the nearest whole number (halves away from zero), times step, saturating. A step of 0 or a
/// NaN value gives 0.
std::int64_t roundToNearest(double value, std::int64_t step);
/// The smallest multiple of `multiplier` at or above the value (1081 up to 16 gives 1088).
double roundUpTo(double value, double multiplier);

/// The floating-point rounding rules of roundedToMultiple().
enum class RoundingRule {
    toNearestOrAwayFromZero,
    toNearestOrEven,
    towardZero,
    awayFromZero,
    up,
    down,
};

/// The value rounded to a multiple of `multiple` by the rule.
template <std::floating_point T> T roundedToMultiple(T value, RoundingRule rule, T multiple)
{
    auto towardZero = [&] { return value - std::fmod(value, multiple); };
    auto awayFromZero = [&] {
        T truncated = towardZero();
        if (truncated == value)
            return value;
        return value >= 0 ? truncated + multiple : truncated - multiple;
    };
    switch (rule) {
    case RoundingRule::toNearestOrAwayFromZero: {
        T shifted = value >= 0 ? value + multiple / 2 : value - multiple / 2;
        return shifted - std::fmod(shifted, multiple);
    }
    case RoundingRule::towardZero:
        return towardZero();
    case RoundingRule::awayFromZero:
        return awayFromZero();
    case RoundingRule::up:
        return value >= 0 ? awayFromZero() : towardZero();
    case RoundingRule::down:
        return value < 0 ? awayFromZero() : towardZero();
    case RoundingRule::toNearestOrEven:
        break;
    }
    return value - std::remainder(value, multiple);
}

// Clamps. maxMin and minMax apply the upper bound first, so a lower bound above the upper one wins; clamp applies the
// lower bound first, so there the upper bound wins.

float maxMin(float value, float upper, float lower);
double maxMin(double value, double upper, double lower);
template <std::integral T> T maxMin(T value, T upper, T lower)
{
    return std::max(std::min(value, upper), lower);
}
float minMax(float value, float lower, float upper);
double minMax(double value, double lower, double upper);
template <class T> T clamp(T value, T lower, T upper)
{
    return std::min(std::max(value, lower), upper);
}

// Tolerances, parity and sign.

float absDifference(float value, float other);
double absDifference(double value, double other);
/// Saturates instead of overflowing.
std::int64_t absDifference(std::int64_t value, std::int64_t other);
/// True when the two differ by more than 0.1.
bool moreThanGnatsCock(float value, float other);
bool moreThanGnatsCock(double value, double other);
/// True when value - tolerance < target < value + tolerance.
bool isWithin(double value, double tolerance, double target);

template <std::integral T> bool isOdd(T value)
{
    return value % 2 != 0;
}
template <std::integral T> bool isEven(T value)
{
    return !isOdd(value);
}
/// Zero counts as positive for whole numbers.
template <std::integral T> bool isPositive(T value)
{
    return value >= 0;
}
template <std::integral T> bool isNegative(T value)
{
    return value < 0;
}
/// A value with a fractional part is not even, and so counts as odd.
bool isEven(double value);
bool isOdd(double value);
/// Zero is not positive for floating-point numbers.
bool isPositive(double value);
bool isNegative(double value);

// Angles, in degrees unless the name says radians.

double degreesToRadians(double degrees);
double radiansToDegrees(double radians);
/// Computed in 64 bits, then narrowed.
float degreesToRadians(float degrees);
float radiansToDegrees(float radians);
template <std::integral T> double degreesToRadians(T degrees)
{
    return degreesToRadians(static_cast<double>(degrees));
}
template <std::integral T> double radiansToDegrees(T radians)
{
    return radiansToDegrees(static_cast<double>(radians));
}

/// Reduces to 0 ... 360 (360 only when a tiny negative remainder rounds up on the addition).
double normaliseDegrees(double degrees);
float normaliseDegrees(float degrees);
std::int64_t normaliseDegrees(std::int64_t degrees);

/// One correction by a full turn, not a reduction of several: 800 gives 440, -400 gives -40. The double form turns
/// 360 into 0; the float and whole-number forms keep 360.
double standardiseDegrees(double degrees);
float standardiseDegrees(float degrees);
std::int64_t standardiseDegrees(std::int64_t degrees);

/// Folds a tilt into -90 ... 90 for inputs between -270 and 270.
float normaliseTilt(float degrees);

/// The eight-point compass name ("N", "NE" … "NW") of the 45-degree sector centred on each direction; a heading on a
/// border takes the next name clockwise. A heading that is not finite gives "N".
std::string compassDirection(double heading);
std::string compassDirection(float heading);

// Hours, as decimal hours.

double degreesToHours(double degrees);
double hoursToDegrees(double hours);
/// A 12-hour dial value: 13.5 gives 1.5, 12 and 24 stay 12, 0 stays 0, -1 gives 11.
double normalizeHour(double hours);
float normalizeHour(float hours);
/// One correction by 24 hours: -3 gives 21, 30 gives 6, 50 gives 26.
double capHours(double hours);

}
