/*
 * Turns angles and camera formats into widths at one shared distance, whose quotient is the lens
 * scale, and works out the crop that pictureScale combines with that scale. usableAngle guards the
 * device angle in both rawScale and widestFocalLength.
 */
#include "app/shell/LensScale.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace shell {

namespace {

// Any positive distance gives the same rawScale, since it cancels in the quotient, provided both
// widths use it.
constexpr double arbitraryDistanceMillimetres = 1000.0;

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

}

std::optional<double> usableAngle(std::optional<double> degrees)
{
    if (!degrees || !std::isfinite(*degrees) || *degrees <= 0 || *degrees >= 180)
        return std::nullopt;
    return degrees;
}

double widthAtFixedDistance(double horizontalAngleDegrees)
{
    return 2 * arbitraryDistanceMillimetres * std::tan(radians(horizontalAngleDegrees / 2));
}

double horizontalFieldOfView(double cameraHSize, double focalLength, double squeezeRatio)
{
    // A 36 mm format with an 18 mm lens and squeeze 1 gives 2 × atan(1), or 90 degrees.
    return 2 * std::atan(cameraHSize / (2 * focalLength / squeezeRatio)) * 180.0 / std::numbers::pi;
}

double cameraWidthAtFixedDistance(double cameraHSize, double focalLength, double squeezeRatio)
{
    return widthAtFixedDistance(horizontalFieldOfView(cameraHSize, focalLength, squeezeRatio));
}

double rawScale(std::optional<double> deviceAngleDegrees, double cameraWidth)
{
    auto angle = usableAngle(deviceAngleDegrees);
    if (!angle || !std::isfinite(cameraWidth) || cameraWidth <= 0)
        return 1.0;
    double scale = widthAtFixedDistance(*angle) / cameraWidth;
    return std::isfinite(scale) && scale > 0 ? scale : 1.0;
}

std::optional<double> widestFocalLength(double cameraHSize, double squeezeRatio, std::optional<double> deviceAngle)
{
    auto angle = usableAngle(deviceAngle);
    if (!angle)
        return std::nullopt;
    double focal = (cameraHSize * squeezeRatio / 2) / std::tan(radians(*angle) / 2);
    if (!std::isfinite(focal) || focal <= 0)
        return std::nullopt;
    return focal;
}

gfx::Rect cropRegion(double a, double c, double w, double h)
{
    gfx::Rect region { 0, 0, 1, 1 };
    // The negated comparison also sends a NaN difference to the whole picture.
    if (!std::isfinite(a) || a <= 0 || !(std::abs(a - c) > 0.03))
        return region;
    if (a < c) {
        // For a format of 1.0, w1 is 3024 of 4032, so the crop starts at 0.125 and is 0.75 wide.
        double w1 = h * a;
        return { std::abs(w - w1) / 2 / w, 0, std::clamp(w1 / w, 0.0, 1.0), 1 };
    }
    double h1 = w / a;
    return { 0, (h - h1) / 2 / h, 1, h1 / h };
}

double pictureScale(double lensScale, const gfx::Rect& crop)
{
    double share = crop.size.width;
    return std::isfinite(share) && share > 0 ? lensScale * share : lensScale;
}

}
