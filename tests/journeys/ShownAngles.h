#pragma once
// The angles of view a shown picture of the stand-in camera's scene spans, found from the scene's own marks in its
// pixels: what the viewer sees, whatever the program believes it shows.

#include "platform/graphics/PixelBuffer.h"

#include <optional>
#include <string>

namespace test {

struct ShownAngles {
    double horizontal { 0 };
    double vertical { 0 };
};

/// Where a picture's pixels look in the stand-in camera's scene (SyntheticCamera::Scene's plane): x = x0 + dx × the
/// distance in pixels from the picture's left edge, y likewise from its top.
struct SceneMapping {
    double x0 { 0 }, dx { 0 }, y0 { 0 }, dy { 0 };
    int width { 0 }, height { 0 };

    double sceneX(double pixels) const { return x0 + dx * pixels; }
    double sceneY(double pixels) const { return y0 + dy * pixels; }
    /// The angles between the picture's outer pixel edges, in degrees.
    ShownAngles angles() const;
};

/// Finds the colour bars' edges along a row through them and the bands' and the ground rows' edges down two
/// columns, and fits where each pixel looks in the scene. A rim the camera cannot fill counts as part of the
/// picture. Empty, with the reason in `why`, when too few marks show to tell.
std::optional<SceneMapping> mapShownScene(const gfx::PixelBuffer& picture, std::string* why = nullptr);
/// The angles of mapShownScene().
std::optional<ShownAngles> measureShownAngles(const gfx::PixelBuffer& picture, std::string* why = nullptr);
/// The tangent from the camera's axis of a scene position (either axis).
double sceneTangent(double scenePosition);

/// 2 × atan(size / 2f) in degrees: what a pinhole of focal length `focal` over a format `size` wide sees across it.
double pinholeAngle(double size, double focal);

}
