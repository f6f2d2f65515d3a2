// The format crop.

#include "app/capture/CropRegion.h"

#include <algorithm>
#include <cmath>

namespace orv {

// Compares the two ratios and trims either the sides or the top and bottom; an unusable format
// ratio keeps the whole picture.
gfx::Rect cropRegion(double a, double c, double w, double h)
{
    gfx::Rect region { 0, 0, 1, 1 };
    if (!std::isfinite(a) || a <= 0 || !(std::abs(a - c) > 0.03))
        return region;
    if (a < c) {
        // For a format of 1.5 in a 1920 by 1080 picture, w1 is 1620, so x is 0.078125 and the
        // width 0.84375.
        double w1 = h * a;
        return { std::abs(w - w1) / 2 / w, 0, std::clamp(w1 / w, 0.0, 1.0), 1 };
    }
    double h1 = w / a;
    return { 0, (h - h1) / 2 / h, 1, h1 / h };
}

}
