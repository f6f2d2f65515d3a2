/*
 * Turns floating-point numbers into whole numbers, clamped values, folded angles and compass
 * names, with no state between calls. Every conversion to a 64-bit integer goes through
 * truncatingToInt, whose range checks keep the cast defined. Several float overloads widen to
 * double, call the double form and narrow the result, so both widths share one calculation. The
 * standardise functions and capHours correct by one turn or one day, while normaliseDegrees
 * reduces any number of turns.
 */
#include "app/foundation/NumberRounding.h"

#include <array>
#include <limits>
#include <numbers>

namespace orv {

namespace {

// Clockwise from north in steps of 45 degrees, so the sector number computed in compassDirection
// is the index.
constexpr std::array<const char*, 8> compassPoints { "N", "NE", "E", "SE", "S", "SW", "W", "NW" };

// 2^63, the first double above the 64-bit range.
constexpr double twoToThe63 = 9223372036854775808.0;

}

std::int64_t truncatingToInt(double value)
{
    // NaN compares false with both bounds below, so without this test it would reach the cast,
    // which is undefined for it.
    if (std::isnan(value))
        return 0;
    // The largest 64-bit integer, 2^63 - 1, has no exact double, so the test is against 2^63
    // itself and includes it.
    if (value >= twoToThe63)
        return std::numeric_limits<std::int64_t>::max();
    if (value <= -twoToThe63)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

float roundedToPlaces(float value, int places)
{
    float factor = std::pow(10.0f, static_cast<float>(places));
    // With 2 places the factor is 100: 1.256 becomes 125.6, then 126, then 1.26.
    return std::round(value * factor) / factor;
}

std::int64_t roundToInt(float value)
{
    return truncatingToInt(value + 0.5f);
}

std::int64_t roundToInt(double value)
{
    return truncatingToInt(value + 0.5);
}

std::int64_t roundToNearest(double value, std::int64_t step)
{
    if (step == 0)
        return 0;
    // 1085 in steps of 16 is 67.8125, which rounds to 68 and gives 1088.
    std::int64_t quotient = truncatingToInt(std::round(value / static_cast<double>(step)));
    std::int64_t product = 0;
    // On overflow, differing signs of quotient and step mean the true product is negative, so the
    // result saturates at the low end.
    if (__builtin_mul_overflow(quotient, step, &product))
        return (quotient < 0) != (step < 0) ? std::numeric_limits<std::int64_t>::min()
                                            : std::numeric_limits<std::int64_t>::max();
    return product;
}

double roundUpTo(double value, double multiplier)
{
    // The ceiling goes toward positive infinity, so -1081 with 16 gives -1072.
    return std::ceil(value / multiplier) * multiplier;
}

// Takes the upper bound before the lower one, the reverse of minMax, so changing a call from one
// to the other means swapping the bounds.
float maxMin(float value, float upper, float lower)
{
    return std::max(std::min(value, upper), lower);
}

double maxMin(double value, double upper, double lower)
{
    return std::max(std::min(value, upper), lower);
}

float minMax(float value, float lower, float upper)
{
    return std::max(std::min(value, upper), lower);
}

double minMax(double value, double lower, double upper)
{
    return std::max(std::min(value, upper), lower);
}

float absDifference(float value, float other)
{
    return std::fabs(other - value);
}

double absDifference(double value, double other)
{
    return std::fabs(other - value);
}

std::int64_t absDifference(std::int64_t value, std::int64_t other)
{
    std::int64_t difference = 0;
    // The smallest 64-bit integer has no positive counterpart, so negating it below would
    // overflow; it saturates like a failed subtraction.
    if (__builtin_sub_overflow(other, value, &difference) || difference == std::numeric_limits<std::int64_t>::min())
        return std::numeric_limits<std::int64_t>::max();
    return difference < 0 ? -difference : difference;
}

bool moreThanGnatsCock(float value, float other)
{
    return std::fabs(other - value) > 0.1f;
}

bool moreThanGnatsCock(double value, double other)
{
    return std::fabs(other - value) > 0.1;
}

bool isWithin(double value, double tolerance, double target)
{
    // Both comparisons are strict, so a tolerance of 0 matches nothing, not even an equal target.
    return value - tolerance < target && target < value + tolerance;
}

bool isEven(double value)
{
    // A negative even number leaves -0.0, which equals 0.0. An infinity or NaN leaves NaN, so it
    // is not even and isOdd is true.
    return std::fmod(value, 2.0) == 0.0;
}

bool isOdd(double value)
{
    return !isEven(value);
}

bool isPositive(double value)
{
    return value > 0;
}

bool isNegative(double value)
{
    return value < 0;
}

double degreesToRadians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

double radiansToDegrees(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}

float degreesToRadians(float degrees)
{
    // The cast selects the double overload; without it this function would call itself endlessly.
    return static_cast<float>(degreesToRadians(static_cast<double>(degrees)));
}

float radiansToDegrees(float radians)
{
    return static_cast<float>(radiansToDegrees(static_cast<double>(radians)));
}

double normaliseDegrees(double degrees)
{
    // fmod keeps the sign of its input, hence the added turn: 750 gives 30, while -30 stays -30
    // and becomes 330.
    double reduced = std::fmod(degrees, 360.0);
    if (reduced < 0)
        reduced += 360.0;
    return reduced;
}

float normaliseDegrees(float degrees)
{
    return static_cast<float>(normaliseDegrees(static_cast<double>(degrees)));
}

std::int64_t normaliseDegrees(std::int64_t degrees)
{
    return truncatingToInt(normaliseDegrees(static_cast<double>(degrees)));
}

double standardiseDegrees(double degrees)
{
    if (degrees >= 360)
        degrees -= 360;
    if (degrees < 0)
        degrees += 360;
    return degrees;
}

float standardiseDegrees(float degrees)
{
    if (degrees > 360)
        degrees -= 360;
    if (degrees < 0)
        degrees += 360;
    return degrees;
}

std::int64_t standardiseDegrees(std::int64_t degrees)
{
    if (degrees > 360)
        degrees -= 360;
    if (degrees < 0)
        degrees += 360;
    return degrees;
}

float normaliseTilt(float degrees)
{
    // Inputs below 90 go up half a turn, and whatever is then above 90 comes back down: 45 goes to
    // 225 and back to 45, 135 goes to -45, and -135 goes to 45.
    float tilt = degrees < 90 ? degrees + 180 : degrees;
    return tilt > 90 ? tilt - 180 : tilt;
}

std::string compassDirection(double heading)
{
    // Adding half a sector centres each name on its direction: 30 gives 52.5 / 45, sector 1, "NE".
    // 350 gives sector 8, which the remainder below brings back to 0, "N".
    double sector = std::floor((normaliseDegrees(heading) + 22.5) / 45.0);
    // A heading that is not finite reduces to NaN and takes the first point.
    std::int64_t index = std::isfinite(sector) ? truncatingToInt(sector) % 8 : 0;
    return compassPoints[static_cast<std::size_t>(index)];
}

std::string compassDirection(float heading)
{
    return compassDirection(static_cast<double>(heading));
}

double degreesToHours(double degrees)
{
    return degrees / 15.0;
}

double hoursToDegrees(double hours)
{
    return hours * 15.0;
}

double normalizeHour(double hours)
{
    double hour = hours < 0 ? hours + 12 : hours;
    // The strict tests keep 12 on the dial: 24 skips this subtraction and the next one makes it
    // 12.
    if (hour > 24)
        hour -= 24;
    if (hour > 12)
        hour -= 12;
    return hour;
}

float normalizeHour(float hours)
{
    return static_cast<float>(normalizeHour(static_cast<double>(hours)));
}

double capHours(double hours)
{
    if (hours < 0)
        hours += 24;
    // 24 itself stays 24, because the test is strict.
    if (hours > 24)
        hours -= 24;
    return hours;
}

}
