/*
 * Turns compass bearings into scene positions and back, finds where rays meet level planes or pass
 * near feature points, and builds, reads and rescales transforms. Nothing is kept between calls,
 * and a ray that misses its plane gives an empty optional. The feature-point tests use the ray's
 * direction as given, so it must have unit length; the plane intersection normalises its own.
 * Matrices are indexed column first, m[column][row], with the translation in column 3.
 */
#include "app/foundation/SceneGeometry.h"

#include "app/foundation/NumberRounding.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace orv {

scene::Vector3 compassToSceneKitCoordinates(double azimuth, double elevation, double radius)
{
    // The quarter turn and the minus signs below put north on −z and east on +x: azimuth 90 gives
    // a = 180, whose cosine is −1, so x = +radius and z = 0.
    double a = degreesToRadians(azimuth + 90);
    double e = degreesToRadians(elevation);
    return { float(-radius * std::cos(a) * std::cos(e)), float(radius * std::sin(e)),
        float(-radius * std::sin(a) * std::cos(e)) };
}

CompassCoordinates sceneKitToCompassCoordinates(scene::Vector3 p)
{
    // atan2 plus the quarter turn runs from −90 to 270, so it has to be wrapped: (−1, 0, −1) gives
    // −135 + 90 = −45, the bearing 315.
    float azimuth = normaliseDegrees(radiansToDegrees(std::atan2(p.z, p.x)) + 90.0f);
    float elevation = radiansToDegrees(std::atan2(p.y, std::sqrt(p.x * p.x + p.z * p.z)));
    return { azimuth, elevation, p.length() };
}

std::optional<scene::Vector3> rayIntersectionWithHorizontalPlane(
    scene::Vector3 origin, scene::Vector3 direction, float planeY)
{
    direction = direction.normalized();
    // A level ray would divide by zero below. It meets the plane only by lying in it, and then its
    // origin is the answer.
    if (direction.y == 0) {
        if (origin.y == planeY)
            return origin;
        return std::nullopt;
    }
    // With a unit direction t is a distance: from y = 2 straight down to 0 it is −2 / −1 = 2.
    float t = (planeY - origin.y) / direction.y;
    if (t < 0)
        return std::nullopt;
    return origin + direction * t;
}

std::optional<scene::Vector3> hitTestWithInfiniteHorizontalPlane(
    const std::optional<HitTestRay>& ray, scene::Vector3 pointOnPlane)
{
    // The limit is about 1.7 degrees below the horizon. It also bounds the reach: from 1.5 above
    // the plane a hit lies at most 1.5 / 0.03 = 50 away.
    if (!ray || ray->direction.y > -0.03f)
        return std::nullopt;
    return rayIntersectionWithHorizontalPlane(ray->origin, ray->direction, pointOnPlane.y);
}

std::vector<FeatureHitTestResult> hitTestWithFeatures(const HitTestRay& ray,
    std::span<const scene::Vector3> featurePoints, float coneOpeningAngleInDegrees, float minDistance,
    float maxDistance, std::size_t maxResults)
{
    std::vector<FeatureHitTestResult> results;
    if (featurePoints.empty())
        return results;
    float halfAngle = degreesToRadians(std::min(coneOpeningAngleInDegrees, 360.0f) / 2);
    for (auto p : featurePoints) {
        scene::Vector3 v = p - ray.origin;
        // Projects the point onto the ray's line. With direction (0, 0, −1) and v = (3, 0, −4) the
        // hit lies 4 along, and the cross product below gives the sideways distance 3.
        scene::Vector3 hit = ray.origin + ray.direction * v.dot(ray.direction);
        float d = (hit - ray.origin).length();
        if (d < minDistance || d > maxDistance)
            continue;
        // Rounding can push the dot product of a point straight ahead just over 1; acos then gives
        // a not-a-number, the comparison is false and the point is kept.
        if (std::acos(ray.direction.dot(v.normalized())) > halfAngle)
            continue;
        results.push_back({ hit, d, p, v.cross(ray.direction).length() });
    }
    // Sorting has to come before the cut to maxResults, or nearer points could be lost. Being
    // stable, it keeps points at equal distance in input order.
    std::stable_sort(
        results.begin(), results.end(), [](auto& a, auto& b) { return a.distanceToRayOrigin < b.distanceToRayOrigin; });
    if (results.size() > maxResults)
        results.resize(maxResults);
    return results;
}

std::optional<FeatureHitTestResult> hitTestFromOrigin(
    scene::Vector3 origin, scene::Vector3 direction, const std::vector<scene::Vector3>* featurePoints)
{
    if (!featurePoints)
        return std::nullopt;
    // These starting values are also the result for an empty cloud: the origin, at distance 0,
    // with the largest float as the feature distance.
    scene::Vector3 closest = origin;
    float least = std::numeric_limits<float>::max();
    for (auto p : *featurePoints) {
        // Measures to the whole line, so a point behind the origin can win too.
        float d = (origin - p).cross(direction).length();
        if (d < least) {
            least = d;
            closest = p;
        }
    }
    scene::Vector3 hit = origin + direction * (closest - origin).dot(direction);
    return FeatureHitTestResult { hit, (hit - origin).length(), closest, least };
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

scene::Vector3 hardNormalized(scene::Vector3 v)
{
    float l = v.length();
    return l == 0 ? v : v / l;
}

std::string friendlyString(scene::Vector3 v)
{
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
}

// Expects columns of unit length at right angles; scale has to be taken out first, as normalize()
// does.
scene::Quaternion orientation(const scene::Matrix4& m)
{
    const auto& a = m.m;
    float trace = a[0][0] + a[1][1] + a[2][2];
    scene::Quaternion q;
    // Each branch divides by four times the component it takes from the diagonal, chosen to stay
    // well away from zero. A half turn about x has the diagonal (1, −1, −1), trace −1, so the next
    // branch runs with s = 4 and x = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1) * 2;
        q = { (a[1][2] - a[2][1]) / s, (a[2][0] - a[0][2]) / s, (a[0][1] - a[1][0]) / s, s / 4 };
    } else if (a[0][0] > a[1][1] && a[0][0] > a[2][2]) {
        float s = std::sqrt(1 + a[0][0] - a[1][1] - a[2][2]) * 2;
        q = { s / 4, (a[1][0] + a[0][1]) / s, (a[2][0] + a[0][2]) / s, (a[1][2] - a[2][1]) / s };
    } else if (a[1][1] > a[2][2]) {
        float s = std::sqrt(1 + a[1][1] - a[0][0] - a[2][2]) * 2;
        q = { (a[1][0] + a[0][1]) / s, s / 4, (a[2][1] + a[1][2]) / s, (a[2][0] - a[0][2]) / s };
    } else {
        float s = std::sqrt(1 + a[2][2] - a[0][0] - a[1][1]) * 2;
        q = { (a[2][0] + a[0][2]) / s, (a[2][1] + a[1][2]) / s, s / 4, (a[0][1] - a[1][0]) / s };
    }
    return q.normalized();
}

scene::Matrix4 uniformScaleMatrix(float s)
{
    return scene::Matrix4::scaling({ s, s, s });
}

scene::Matrix4 scaleMatrix(scene::Vector3 s)
{
    return scene::Matrix4::scaling(s);
}

scene::Matrix4 translationMatrix(scene::Vector3 t)
{
    return scene::Matrix4::translation(t);
}

scene::Vector3 translation(const scene::Matrix4& m)
{
    return { m.m[3][0], m.m[3][1], m.m[3][2] };
}

void setTranslation(scene::Matrix4& m, scene::Vector3 t)
{
    m.m[3] = { t.x, t.y, t.z, 1 };
}

// Lengths carry no sign, so a mirrored axis reads as a positive scale.
scene::Vector3 scale(const scene::Matrix4& m)
{
    auto length = [&](int c) {
        const auto& v = m.m[c];
        return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2] + v[3] * v[3]);
    };
    return { length(0), length(1), length(2) };
}

bool Vector4::hasNaN() const
{
    return std::isnan(x) || std::isnan(y) || std::isnan(z) || std::isnan(w);
}

bool Vector4::almostEqual(Vector4 o, float tolerance) const
{
    float dx = x - o.x, dy = y - o.y, dz = z - o.z, dw = w - o.w;
    return std::sqrt(dx * dx + dy * dy + dz * dz + dw * dw) <= tolerance;
}

bool hasNaN(scene::Vector3 v)
{
    return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z);
}

bool almostEqual(scene::Vector3 a, scene::Vector3 b, float tolerance)
{
    return (a - b).length() <= tolerance;
}

CATransform3D CATransform3D::from(const scene::Matrix4& matrix)
{
    // The source is indexed column first and the target filled row by row, so the translation's x,
    // c[3][0], lands in m14.
    const auto& c = matrix.m;
    return { c[0][0], c[1][0], c[2][0], c[3][0], c[0][1], c[1][1], c[2][1], c[3][1], c[0][2], c[1][2], c[2][2], c[3][2],
        c[0][3], c[1][3], c[2][3], c[3][3] };
}

scene::Matrix4 normalize(const scene::Matrix4& matrix)
{
    scene::Matrix4 result = matrix;
    for (int c = 0; c < 3; ++c) {
        auto& v = result.m[c];
        float s = (v[0] * v[0] + v[2] * v[2]) + (v[1] * v[1] + v[3] * v[3]);
        // A column must not be all zeros: the reciprocal would be infinite and the products
        // not-a-number.
        float r = 1 / std::sqrt(s);
        for (auto& component : v)
            component *= r;
    }
    return result;
}

float normalizedAngle(float value, float target, float increment)
{
    // Written as a negation so that a not-a-number increment is caught as well.
    if (!(increment > 0) || std::isnan(value) || std::isnan(target))
        return value;
    float n = value;
    // The direction is fixed once. For value 10, target 365 and increment 360 one step up gives
    // 370, which is within 180 of the target, so 370 is returned.
    bool down = target < value;
    // A step too small to move n would never end; so would one that overshoots back and forth.
    for (int guard = 0; std::abs(n - target) > increment / 2; ++guard) {
        float next = down ? n - increment : n + increment;
        if (next == n || guard > 1000000)
            return value;
        n = next;
    }
    return n;
}

}
