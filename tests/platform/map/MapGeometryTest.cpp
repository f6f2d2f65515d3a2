/*
 * Checks the projection between coordinates and a square map plane whose y grows southwards. Known
 * coordinates are taken to the plane and back first; regions, rectangles and the scale in metres
 * follow, with the same projection giving the expected edges of a rectangle. Comparisons allow for
 * rounding, except that an empty list must give exactly an empty rectangle.
 */
#include "platform/map/MapGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace map;

TEST(MapGeometryTest, CoordinatesAndMapPoints)
{
    struct Case {
        loc::Coordinate coordinate;
        MapPoint point;
        const char* why;
    };
    // At latitude 85.05112877980659 the Mercator plane is as high as it is wide, so this latitude
    // marks the top and bottom edges.
    const Case cases[] = {
        { { 0, 0 }, { worldSize / 2, worldSize / 2 }, "the origin is the plane's middle" },
        { { 85.05112877980659, -180 }, { 0, 0 }, "the north-west corner" },
        { { -85.05112877980659, 180 }, { worldSize, worldSize }, "the south-east corner" },
        { { 0, 90 }, { worldSize * 0.75, worldSize / 2 }, "a quarter turn east" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto point = mapPointForCoordinate(c.coordinate);
        EXPECT_NEAR(point.x, c.point.x, 1e-3);
        EXPECT_NEAR(point.y, c.point.y, 1e-3);
        auto back = coordinateForMapPoint(point);
        EXPECT_NEAR(back.latitude, c.coordinate.latitude, 1e-9);
        EXPECT_NEAR(back.longitude, c.coordinate.longitude, 1e-9);
    }
    EXPECT_NEAR(mapPointForCoordinate({ 89.9, 0 }).y, 0, 1e-3) << "beyond the edge is clamped to it";
    EXPECT_NEAR(mapPointForCoordinate({ -90, 0 }).y, worldSize, 1e-3);
}

TEST(MapGeometryTest, RegionsAndRectangles)
{
    CoordinateRegion london { { 51.5, -0.12 }, { 0.02, 0.05 } };
    auto rect = mapRectForRegion(london);
    EXPECT_GT(rect.size.width, 0);
    EXPECT_GT(rect.size.height, 0);
    auto back = regionForMapRect(rect);
    EXPECT_NEAR(back.span.longitudeDelta, 0.05, 1e-9);
    EXPECT_NEAR(back.span.latitudeDelta, 0.02, 1e-6);
    EXPECT_NEAR(back.center.longitude, -0.12, 1e-9);
    EXPECT_NEAR(back.center.latitude, 51.5, 1e-4) << "the Mercator middle lies a little off the latitude middle";

    auto holding = mapRectHolding({ { 10, 10 }, { -10, 20 }, { 0, 15 } });
    EXPECT_NEAR(holding.minX(), mapPointForCoordinate({ 0, 10 }).x, 1e-6);
    EXPECT_NEAR(holding.maxX(), mapPointForCoordinate({ 0, 20 }).x, 1e-6);
    // The smallest y comes from the largest latitude, 10, as y grows towards the south.
    EXPECT_NEAR(holding.minY(), mapPointForCoordinate({ 10, 0 }).y, 1e-6);
    EXPECT_EQ(mapRectHolding({}), MapRect {});

    // One trip round the equator with a radius of 6378137 m is about 40075017 m.
    EXPECT_NEAR(metersPerMapPoint(0) * worldSize, 2 * M_PI * 6378137, 1e-3);
    // The scale shrinks with the cosine of the latitude, and cos 60° is 0.5.
    EXPECT_NEAR(metersPerMapPoint(60), metersPerMapPoint(0) / 2, 1e-9);
}

}
