#pragma once
// SceneGeometry: conversions between compass bearings and scene positions, rays against planes and feature points,
// matrix conveniences and small vector helpers of the 3D scenes.

#include "platform/scene/Matrix4.h"
#include "platform/scene/Quaternion.h"
#include "platform/scene/Vector3.h"

#include <cstddef>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orv {

/// Compass bearings against scene axes: north is −z, east +x, up +y.
struct CompassCoordinates {
    double azimuth { 0 }; // degrees clockwise from north, 0 up to 360
    double elevation { 0 }; // degrees above the horizon
    double radius { 0 };
};

/// Inputs are taken as they come: azimuths wrap, an elevation past 90 folds over the pole, radius 0 is the origin.
/// Worked in double precision, each component rounded to a float at the end.
scene::Vector3 compassToSceneKitCoordinates(double azimuth, double elevation, double radius);
/// The reverse, worked in single precision.
CompassCoordinates sceneKitToCompassCoordinates(scene::Vector3);

/// A ray from a camera: its origin and a unit direction.
struct HitTestRay {
    scene::Vector3 origin;
    scene::Vector3 direction;
};

/// A feature point near a ray: the nearest point of the ray to it, how far along the ray that lies, the feature
/// point itself and its distance from the ray's line.
struct FeatureHitTestResult {
    scene::Vector3 position;
    float distanceToRayOrigin { 0 };
    scene::Vector3 featureHit;
    float featureDistanceToHitResult { 0 };
};

/// Where a ray meets the plane y = planeY; none when it runs beside the plane or the plane lies behind it.
std::optional<scene::Vector3> rayIntersectionWithHorizontalPlane(
    scene::Vector3 origin, scene::Vector3 direction, float planeY);
/// The ray's meeting with the level plane through `pointOnPlane`; none unless the ray points down by more than
/// 0.03 of its length.
std::optional<scene::Vector3> hitTestWithInfiniteHorizontalPlane(
    const std::optional<HitTestRay>&, scene::Vector3 pointOnPlane);
/// The feature points inside a cone about the ray (its opening in degrees, at most 360) between the two
/// distances, nearest along the ray first, at most `maxResults`.
std::vector<FeatureHitTestResult> hitTestWithFeatures(const HitTestRay&, std::span<const scene::Vector3> featurePoints,
    float coneOpeningAngleInDegrees, float minDistance = 0, float maxDistance = std::numeric_limits<float>::max(),
    std::size_t maxResults = 1);
/// The feature point nearest the ray's line (the first of equals); none when there is no point cloud at all (null),
/// the origin itself for an empty one.
std::optional<FeatureHitTestResult> hitTestFromOrigin(
    scene::Vector3 origin, scene::Vector3 direction, const std::vector<scene::Vector3>* featurePoints);

/// The component-wise mean; none for no vectors.
std::optional<scene::Vector3> average(std::span<const scene::Vector3>);
/// Shortened to `maximum` when longer; otherwise as it is.
scene::Vector3 withMaximumLength(scene::Vector3, float maximum);
/// Divided by its length; the zero vector stays as it is.
scene::Vector3 hardNormalized(scene::Vector3);
/// "(1.00, -0.50, 2.25)".
std::string friendlyString(scene::Vector3);

/// Removes elements from the front until at most `n` are left.
template <class Container> void keepLast(Container& items, std::size_t n)
{
    if (items.size() > n)
        items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(items.size() - n));
}

// Matrices: the rotation, scale and translation of a 4 by 4 transform.
scene::Quaternion orientation(const scene::Matrix4&);
scene::Matrix4 uniformScaleMatrix(float);
scene::Matrix4 scaleMatrix(scene::Vector3);
scene::Matrix4 translationMatrix(scene::Vector3);
/// The x, y, z of the last column.
scene::Vector3 translation(const scene::Matrix4&);
/// Sets the last column to (x, y, z, 1).
void setTranslation(scene::Matrix4&, scene::Vector3);
/// The lengths of the first three columns, each over its four components.
scene::Vector3 scale(const scene::Matrix4&);

/// The four-component float vector of transforms.
struct Vector4 {
    float x { 0 };
    float y { 0 };
    float z { 0 };
    float w { 0 };

    static constexpr Vector4 zero() { return {}; }
    static constexpr Vector4 from(scene::Vector3 xyz, float w) { return { xyz.x, xyz.y, xyz.z, w }; }
    constexpr scene::Vector3 xyz() const { return { x, y, z }; }
    /// Replaces x, y and z; w stays.
    constexpr void setXyz(scene::Vector3 v)
    {
        x = v.x;
        y = v.y;
        z = v.z;
    }
    bool hasNaN() const;
    /// The length of the difference is at most `tolerance`; never with a not-a-number.
    bool almostEqual(Vector4 other, float tolerance) const;
    friend constexpr bool operator==(Vector4, Vector4) = default;
};

bool hasNaN(scene::Vector3);
bool almostEqual(scene::Vector3, scene::Vector3 other, float tolerance);

/// The 64-bit transform of the drawing layer, mRC being row R, column C.
struct CATransform3D {
    double m11 { 1 }, m12 { 0 }, m13 { 0 }, m14 { 0 };
    double m21 { 0 }, m22 { 1 }, m23 { 0 }, m24 { 0 };
    double m31 { 0 }, m32 { 0 }, m33 { 1 }, m34 { 0 };
    double m41 { 0 }, m42 { 0 }, m43 { 0 }, m44 { 1 };
    static CATransform3D from(const scene::Matrix4&);
    friend bool operator==(const CATransform3D&, const CATransform3D&) = default;
};

/// The first three columns scaled to unit length over their four components; the last as it is.
scene::Matrix4 normalize(const scene::Matrix4&);

/// `value` moved by whole increments until it lies within half an increment of `target`. A not-a-number, or an
/// increment that is not positive or too small to move the value, gives the value unchanged.
float normalizedAngle(float value, float target, float increment);

}
