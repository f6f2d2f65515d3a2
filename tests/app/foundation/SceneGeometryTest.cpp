/*
 * Exercises the geometry behind the scene: compass bearings, ray hits on planes and feature
 * points, matrix parts and small vector and list helpers. Tables carry the cases that share one
 * formula, and the remaining checks use points and matrices simple enough to work out by hand.
 * Results that pass through trigonometry or square roots are compared within a tolerance, exact
 * ones with plain equality. Much of the attention goes to degenerate input: zero vectors,
 * not-a-number values, empty lists and a null point cloud.
 */
#include "app/foundation/SceneGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using scene::Vector3;

TEST(SceneGeometry, CompassBearingsMapOntoTheSceneAxesAndBack)
{
    // Height is radius × sin(elevation), and what is left, radius × cos(elevation), is spread over
    // x and z by the azimuth. For elevation 30 and radius 2 that gives y = 1 and z = −√3.
    struct Case {
        double azimuth, elevation, radius;
        Vector3 expected;
        const char* why;
    } cases[] = {
        { 0, 0, 1, { 0, 0, -1 }, "north is −z" },
        { 90, 0, 1, { 1, 0, 0 }, "east is +x" },
        { 180, 0, 1, { 0, 0, 1 }, "south" },
        { 270, 0, 1, { -1, 0, 0 }, "west" },
        { 450, 0, 1, { 1, 0, 0 }, "azimuths wrap" },
        { 0, 30, 2, { 0, 1, -float(std::sqrt(3.0)) }, "elevation lifts" },
        { 123, 90, 3, { 0, 3, 0 }, "straight up whatever the azimuth" },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto p = orv::compassToSceneKitCoordinates(c.azimuth, c.elevation, c.radius);
        EXPECT_NEAR((p - c.expected).length(), 0, 1e-5);
        // Straight up, x and z vanish and the azimuth cannot be recovered, so the way back is
        // checked only below 90 degrees.
        if (c.elevation < 90) {
            auto back = orv::sceneKitToCompassCoordinates(p);
            // The returned azimuth lies in [0, 360), so the input of 450 is expected back as 90.
            // For north, a result a hair below 360 would fail here even though it is the same
            // direction.
            EXPECT_NEAR(back.azimuth, std::fmod(c.azimuth, 360), 1e-3);
            EXPECT_NEAR(back.elevation, c.elevation, 1e-3);
            EXPECT_NEAR(back.radius, c.radius, 1e-5);
            EXPECT_GE(back.azimuth, 0);
            EXPECT_LT(back.azimuth, 360);
        }
    }
}

TEST(SceneGeometry, RaysPlanesAndSmallHelpers)
{
    // Starting at height 2 and falling 2 per unit of direction, the ray meets height 0 after
    // exactly one direction length, at z = −2.
    auto hit = orv::rayIntersectionWithHorizontalPlane({ 0, 2, 0 }, { 0, -2, -2 }, 0);
    ASSERT_TRUE(hit);
    EXPECT_NEAR((*hit - Vector3 { 0, 0, -2 }).length(), 0, 1e-5);
    EXPECT_FALSE(orv::rayIntersectionWithHorizontalPlane({ 0, 2, 0 }, { 1, 0, 0 }, 0)) << "level beside the plane";
    // A level ray has no single crossing point. Lying in the plane counts as a hit, and only the
    // presence of a result is checked, not where it is.
    EXPECT_TRUE(orv::rayIntersectionWithHorizontalPlane({ 0, 0, 0 }, { 1, 0, 0 }, 0)) << "level in the plane";
    EXPECT_FALSE(orv::rayIntersectionWithHorizontalPlane({ 0, 2, 0 }, { 0, 1, 0 }, 0)) << "the plane is behind";

    EXPECT_FALSE(orv::average({}));
    std::vector<Vector3> points { { 0, 0, 0 }, { 2, 4, 6 } };
    EXPECT_EQ(*orv::average(points), (Vector3 { 1, 2, 3 }));
    // The vector of length 5 is scaled down to 1, while the one in the next check is already
    // shorter than the maximum and must come back unchanged.
    EXPECT_NEAR(orv::withMaximumLength({ 3, 4, 0 }, 1).length(), 1, 1e-6);
    EXPECT_EQ(orv::withMaximumLength({ 0.1f, 0, 0 }, 1), (Vector3 { 0.1f, 0, 0 }));
    // A zero vector normalises to zero instead of dividing by its length, which would give
    // not-a-number components.
    EXPECT_EQ(Vector3 {}.normalized(), Vector3 {});
    EXPECT_EQ(orv::friendlyString({ 1, -0.5f, 2.25f }), "(1.00, -0.50, 2.25)");
    EXPECT_EQ(orv::friendlyString({}), "(0.00, 0.00, 0.00)");
}

TEST(SceneGeometry, FeaturePointsNearARay)
{
    orv::HitTestRay ray { { 0, 0, 0 }, { 0, 0, -1 } };
    // Seen from the origin along −z, these points are about 1.1, 1.4 and 71.6 degrees off the ray.
    // The farther of the two near ones is listed first, so the order of the hits shows that they
    // are sorted by distance and not left in input order.
    std::vector<Vector3> points { { 0.1f, 0, -5 }, { 0, 0.05f, -2 }, { 3, 0, -1 } };
    auto hits = orv::hitTestWithFeatures(ray, points, 10, 0, 100, 5);
    ASSERT_EQ(hits.size(), 2u) << "the point 70 degrees off the ray is outside the cone";
    EXPECT_NEAR(hits[0].distanceToRayOrigin, 2, 1e-5) << "nearest along the ray first";
    EXPECT_NEAR(hits[0].featureDistanceToHitResult, 0.05, 1e-5);
    EXPECT_TRUE(orv::hitTestWithFeatures(ray, points, 10, 0, 100, 0).empty()) << "no results asked for";
    EXPECT_EQ(orv::hitTestWithFeatures(ray, points, 720, 0, 100, 5).size(), 3u) << "a cone past 360 acts as 360";
    EXPECT_FALSE(orv::hitTestFromOrigin({}, { 0, 0, -1 }, nullptr)) << "no point cloud";
    // An empty cloud differs from a null one: it yields a result, at distance 0 from the origin
    // and with the largest float as its feature distance. Callers must not take that number for a
    // measurement.
    std::vector<Vector3> none;
    auto empty = orv::hitTestFromOrigin({}, { 0, 0, -1 }, &none);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->distanceToRayOrigin, 0);
    EXPECT_EQ(empty->featureDistanceToHitResult, std::numeric_limits<float>::max());
    // The sideways distances to the ray are 0.1, 0.05 and 3, so the second point wins.
    auto closest = orv::hitTestFromOrigin({}, { 0, 0, -1 }, &points);
    EXPECT_EQ(closest->featureHit, points[1]);

    EXPECT_FALSE(orv::hitTestWithInfiniteHorizontalPlane(orv::HitTestRay { { 0, 1, 0 }, { 0, -0.01f, -1 } }, {}))
        << "a ray that hardly falls finds no floor";
    // Falling as fast as it moves forward from height 1, the ray lands one unit ahead, at z = −1.
    auto floor = orv::hitTestWithInfiniteHorizontalPlane(
        orv::HitTestRay { { 0, 1, 0 }, Vector3 { 0, -1, -1 }.normalized() }, {});
    ASSERT_TRUE(floor);
    EXPECT_NEAR(floor->z, -1, 1e-5);
}

TEST(SceneGeometry, MatrixAndAngleHelpers)
{
    // The value moves towards the target by whole steps and stops once it is within half a step.
    // From 0 towards 7 by 2 it passes 2 and 4 and rests at 6, which is 1 away; from 10 towards 1
    // by 4 it passes 6 and rests at 2.
    struct Case {
        float value, target, step, expected;
        const char* why;
    } cases[] = {
        { 0, 7, 2, 6, "stops within half a step" },
        { 10, 1, 4, 2, "walks down" },
        { 3, 3.5f, 1, 3, "already within half a step" },
        { 3, 100, 0, 3, "a zero step leaves it" },
        { NAN, 1, 1, NAN, "not a number stays" },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.why);
        float got = orv::normalizedAngle(c.value, c.target, c.step);
        // Not-a-number is unequal even to itself, so that case needs its own check.
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(got));
        else
            EXPECT_FLOAT_EQ(got, c.expected);
    }
    orv::Vector4 v { 1, 2, 3, 4 };
    v.setXyz({ 7, 8, 9 });
    EXPECT_EQ(v, (orv::Vector4 { 7, 8, 9, 4 }));
    // A tolerance of 0 still accepts equal vectors, so the bound is inclusive. A not-a-number
    // component fails whatever the tolerance, as the next check shows with 1000.
    EXPECT_TRUE(v.almostEqual(v, 0));
    EXPECT_FALSE((orv::Vector4 { NAN, 0, 0, 0 }).almostEqual(v, 1000));
    EXPECT_TRUE((orv::Vector4 { 0, NAN, 0, 0 }).hasNaN());

    auto moved = orv::translationMatrix({ 5, 6, 7 });
    auto t = orv::CATransform3D::from(moved);
    // The offsets land in the fourth place of the first three rows, and m41 stays 0. Code that
    // reads the translation from m41 to m43 would find none.
    EXPECT_EQ(t.m14, 5);
    EXPECT_EQ(t.m24, 6);
    EXPECT_EQ(t.m34, 7);
    EXPECT_EQ(t.m41, 0);
    EXPECT_EQ(orv::CATransform3D::from(scene::Matrix4::identity()), orv::CATransform3D {});
    EXPECT_EQ(orv::translation(moved), (Vector3 { 5, 6, 7 }));
    auto scaled = orv::scaleMatrix({ 2, 3, 4 });
    EXPECT_EQ(orv::scale(scaled), (Vector3 { 2, 3, 4 }));
    // Each axis is divided by its own length, so the 3 on the second diagonal place becomes 1.
    auto unit = orv::normalize(scaled);
    EXPECT_FLOAT_EQ(unit.m[1][1], 1);
    scene::Matrix4 zero = scene::Matrix4::identity();
    zero.m[0] = { 0, 0, 0, 0 };
    EXPECT_TRUE(std::isnan(orv::normalize(zero).m[0][0])) << "a column of zeros has no direction";
    // One radian about +y turns the x axis to (cos 1, 0, −sin 1). The sign of z fixes the
    // direction of rotation.
    auto q = orv::orientation(scene::Matrix4::rotation(scene::Quaternion::fromAxisAngle({ 0, 1, 0 }, 1)));
    EXPECT_NEAR(q.rotate({ 1, 0, 0 }).z, -std::sin(1.0f), 1e-5);

    std::vector<int> items { 1, 2, 3, 4 };
    // Entries are dropped from the front. A count above the size leaves the list alone, and 0
    // empties it.
    orv::keepLast(items, 2);
    EXPECT_EQ(items, (std::vector<int> { 3, 4 }));
    orv::keepLast(items, 5);
    EXPECT_EQ(items.size(), 2u);
    orv::keepLast(items, 0);
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(orv::hardNormalized({}), Vector3 {});
    EXPECT_EQ(orv::friendlyString({ -0.0f, 0, 0 }), "(-0.00, 0.00, 0.00)");
}

}
