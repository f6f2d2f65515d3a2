/*
 * Converts between compass bearings and scene positions with plain trigonometry, and adds small
 * vector helpers. The functions share no state; the two conversions undo each other for ordinary
 * bearings, within float precision.
 */
#include "app/silhouettes/SceneGeometry.h"

#include "app/foundation/NumberRounding.h"

#include <fmt/format.h>

#include <cmath>

namespace orv {

scene::Vector3 compassToSceneKitCoordinates(double azimuth, double elevation, double radius)
{
    // The quarter turn and the minus signs below put north on −z. East, azimuth 90 at elevation 0
    // and radius 2, gives a = 180°, so x = −2 · −1 = 2 and z = 0.
    double a = degreesToRadians(azimuth + 90);
    double e = degreesToRadians(elevation);
    return { float(-radius * std::cos(a) * std::cos(e)), float(radius * std::sin(e)),
        float(-radius * std::sin(a) * std::cos(e)) };
}

CompassCoordinates sceneKitToCompassCoordinates(scene::Vector3 p)
{
    float azimuth = radiansToDegrees(std::atan2(p.z, p.x)) + 90;
    azimuth = std::fmod(azimuth, 360.0f);
    // fmod keeps the sign: (−1, 0, −1) gives −135 + 90 = −45, which becomes 315, north-west.
    if (azimuth < 0)
        azimuth += 360;
    float elevation = radiansToDegrees(std::atan2(p.y, std::sqrt(p.x * p.x + p.z * p.z)));
    return { azimuth, elevation, p.length() };
}

std::optional<scene::Vector3> rayIntersectionWithHorizontalPlane(
    scene::Vector3 origin, scene::Vector3 direction, float planeY)
{
    direction = direction.normalized();
    if (direction.y == 0) {
        if (origin.y == planeY)
            return origin;
        return std::nullopt;
    }
    // With a unit direction, t is the distance along the ray: from height 5 with direction.y =
    // −0.5, the plane at 0 is 10 away.
    float t = (planeY - origin.y) / direction.y;
    if (t < 0)
        return std::nullopt;
    return origin + direction * t;
}

std::optional<scene::Vector3> average(std::span<const scene::Vector3> vectors)
{
    if (vectors.empty())
        return std::nullopt;
    scene::Vector3 sum;
    for (auto& v : vectors)
        sum = sum + v;
    return sum / float(vectors.size());
}

scene::Vector3 withMaximumLength(scene::Vector3 v, float maximum)
{
    if (v.length() > maximum)
        return v.normalized() * maximum;
    return v;
}

std::string friendlyString(scene::Vector3 v)
{
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
}

}
