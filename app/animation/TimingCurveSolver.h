#pragma once
// The share of an animation's duration at which a timing curve reaches a share of its travel.

#include "platform/graphics/Point.h"

#include <array>

namespace orv {

class MediaTimingFunction;

/// P0 (0, 0), the two inner points, P3 (1, 1), widened from the function's single-precision points.
using CurveControlPoints = std::array<gfx::Point, 4>;

CurveControlPoints controlPoints(const MediaTimingFunction&);
/// The share of a duration of `duration` seconds at which the curve has covered `position` of its travel, to a
/// hundredth of a second.
double durationPercentageForPositionPercentage(const MediaTimingFunction&, double position, double duration);
/// The curve parameter whose y is `y`, by at most 15 Newton steps from the first guess t = y; a flat slope or no
/// convergence says so on the console and gives the last parameter tried.
double solveTforY(double y, double epsilon, const CurveControlPoints&);
double XforCurveAt(double t, const CurveControlPoints&);
double YforCurveAt(double t, const CurveControlPoints&);
double derivativeCurveYValueAt(double t, const CurveControlPoints&);

}
