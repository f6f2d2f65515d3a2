#include "app/foundation/SceneGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using scene::Vector3;

TEST(SceneGeometry, CompassBearingsMapOntoTheSceneAxesAndBack)
{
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
        if (c.elevation < 90) {
            auto back = orv::sceneKitToCompassCoordinates(p);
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
    auto hit = orv::rayIntersectionWithHorizontalPlane({ 0, 2, 0 }, { 0, -2, -2 }, 0);
    ASSERT_TRUE(hit);
    EXPECT_NEAR((*hit - Vector3 { 0, 0, -2 }).length(), 0, 1e-5);
    EXPECT_FALSE(orv::rayIntersectionWithHorizontalPlane({ 0, 2, 0 }, { 1, 0, 0 }, 0)) << "level beside the plane";
    EXPECT_TRUE(orv::rayIntersectionWithHorizontalPlane({ 0, 0, 0 }, { 1, 0, 0 }, 0)) << "level in the plane";
    EXPECT_FALSE(orv::rayIntersectionWithHorizontalPlane({ 0, 2, 0 }, { 0, 1, 0 }, 0)) << "the plane is behind";

    EXPECT_FALSE(orv::average({}));
    std::vector<Vector3> points { { 0, 0, 0 }, { 2, 4, 6 } };
    EXPECT_EQ(*orv::average(points), (Vector3 { 1, 2, 3 }));
    EXPECT_NEAR(orv::withMaximumLength({ 3, 4, 0 }, 1).length(), 1, 1e-6);
    EXPECT_EQ(orv::withMaximumLength({ 0.1f, 0, 0 }, 1), (Vector3 { 0.1f, 0, 0 }));
    EXPECT_EQ(Vector3 {}.normalized(), Vector3 {});
    EXPECT_EQ(orv::friendlyString({ 1, -0.5f, 2.25f }), "(1.00, -0.50, 2.25)");
    EXPECT_EQ(orv::friendlyString({}), "(0.00, 0.00, 0.00)");
}

}
