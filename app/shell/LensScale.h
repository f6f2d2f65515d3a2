#pragma once
// The arithmetic that makes the device camera's picture frame what a chosen camera and lens would frame: widths of
// view at 1000 mm, the scale between them and the shortest focal length a device camera can still show whole.

#include "platform/graphics/Rect.h"

#include <optional>

namespace shell {

// Angles are horizontal angles of view in degrees, lengths millimetres; all functions are pure and thread-safe.

/// The angle when it can take part in the maths: known, finite and strictly between 0 and 180 degrees.
std::optional<double> usableAngle(std::optional<double> degrees);

/// 2 × 1000 × tan(θ / 2): the width of view at 1000 mm for an angle.
double widthAtFixedDistance(double horizontalAngleDegrees);
/// 2 × atan(hSize / (2 × f / squeeze)) in degrees: a camera format's angle with a lens.
double horizontalFieldOfView(double cameraHSize, double focalLength, double squeezeRatio);
/// The width of view at 1000 mm of a camera format with a lens (1000 × hSize × squeeze / f).
double cameraWidthAtFixedDistance(double cameraHSize, double focalLength, double squeezeRatio);

/// The device's width over the camera's, both at 1000 mm. An angle that is not usable, or a camera width that is
/// not a positive finite number, never reaches the quotient: the scale is then 1 and the picture is shown as the
/// device camera sees it.
double rawScale(std::optional<double> deviceAngleDegrees, double cameraWidth);

/// (hSize × squeeze / 2) / tan(φ / 2): the focal length at which the camera's angle, squeeze included, equals the
/// device angle φ. The squeeze widens the format (as in horizontalFieldOfView), so it multiplies the width before
/// the tangent rather than dividing φ, which would overstate the length. Empty when φ is not usable or the result
/// is no positive finite length.
std::optional<double> widestFocalLength(double cameraHSize, double squeezeRatio, std::optional<double> deviceAngle);

/// The device camera's picture as the frame chain receives it: 4032 by 3024 pixels, its ratio compared as 1.33.
inline constexpr double cameraPictureAspectRatio = 1.33;
inline constexpr double cameraPictureWidth = 4032;
inline constexpr double cameraPictureHeight = 3024;

/// The crop that cuts a camera picture to a recording format's aspect ratio, in fractions of the picture, centred.
/// `formatAspect` is the format's width over height; the picture's ratio, width and height are given as the camera
/// states them. Within 0.03 of the camera's ratio the whole picture.
gfx::Rect cropRegion(double formatAspect, double cameraAspect = cameraPictureAspectRatio,
    double pictureWidth = cameraPictureWidth, double pictureHeight = cameraPictureHeight);

/// The scale the camera's picture is drawn at so that its crop to the format spans the format's own width and
/// height: the lens scale (the format's width matched to the camera's) times the crop's share of the picture's
/// width. For a format narrower than the picture that is below the lens scale: the crop keeps the picture's whole
/// height, which must reach as far as the format's height reaches. Below 1 the picture leaves a rim where the
/// camera cannot see as far as the format.
double pictureScale(double lensScale, const gfx::Rect& crop);

}
