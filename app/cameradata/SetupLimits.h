#pragma once
// The ranges a value taken over from a shared set-up file must lie in before the program uses it.

#include <cmath>

namespace orv::limits {

/// True for a finite value from `low` to `high`.
inline bool within(double value, double low, double high)
{
    return std::isfinite(value) && value >= low && value <= high;
}

inline bool sensorSize(double millimetres)
{
    return within(millimetres, 1, 100);
}
inline bool focalLength(double millimetres)
{
    return within(millimetres, 1, 5000);
}
inline bool frameAspectRatio(double ratio)
{
    return within(ratio, 0.2, 10);
}
inline bool frameScaling(double scale)
{
    return within(scale, 0.05, 2);
}
inline bool lineWidth(double points)
{
    return within(points, 1, 20);
}
inline bool framePosition(double fraction)
{
    return within(fraction, -1, 1);
}

/// The largest shared set-up file read, and the longest lists taken from one.
inline constexpr std::size_t maximumSetupFileBytes = 1 << 20;
inline constexpr std::size_t maximumListEntries = 256;

}
