#pragma once
// SceneGeometry: conversions between compass bearings and scene positions, and small vector helpers.

#include "platform/scene/Vector3.h"

#include <optional>
#include <span>
#include <string>

namespace orv {

/// Compass bearings against scene axes: north is −z, east +x, up +y.
struct CompassCoordinates {
    double azimuth { 0 }; // degrees clockwise from north, 0 up to 360
    double elevation { 0 }; // degrees above the horizon
    double radius { 0 };
};

/// Inputs are taken as they come: azimuths wrap, an elevation past 90 folds over the pole, radius 0 is the origin.
scene::Vector3 compassToSceneKitCoordinates(double azimuth, double elevation, double radius);
CompassCoordinates sceneKitToCompassCoordinates(scene::Vector3);

/// Where a ray meets the plane y = planeY; none when it runs beside the plane or the plane lies behind it.
std::optional<scene::Vector3> rayIntersectionWithHorizontalPlane(
    scene::Vector3 origin, scene::Vector3 direction, float planeY);
/// The component-wise mean; none for no vectors.
std::optional<scene::Vector3> average(std::span<const scene::Vector3>);
/// Shortened to `maximum` when longer; otherwise as it is.
scene::Vector3 withMaximumLength(scene::Vector3, float maximum);
/// "(1.00, -0.50, 2.25)".
std::string friendlyString(scene::Vector3);

}
