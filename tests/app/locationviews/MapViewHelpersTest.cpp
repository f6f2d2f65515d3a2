/*
 * Checks the map helpers for zoom levels, visible corners, sizes and distances against values
 * worked out by hand. A region is set on a small map first and the helpers then read that map, so
 * expected numbers depend on its 256 by 200 shape.
 */
#include "app/locationviews/MapViewHelpers.h"

#include "platform/map/MapView.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class MapViewHelpersTest : public ::testing::Test {
protected:
    // Declared before the map view because the tile cache's path is taken from it; members are
    // built in this order and destroyed in reverse.
    test::TempHome home;
    std::shared_ptr<map::MapView> mapView
        = map::MapView::create({ 0, 0, 256, 200 }, map::TileCache::create(home.path() / "tiles"));
};

TEST_F(MapViewHelpersTest, ZoomLevelsKeepTheCentre)
{
    mapView->setRegion({ { 51.5, -0.12 }, { 0.1, 0.1 } });
    orv::setZoomLevel(*mapView, 16);
    // 360 / 2^16 degrees: at zoom 16 the world is 65536 tiles wide, and this map is one 256 point
    // tile across.
    EXPECT_NEAR(mapView->region().span.longitudeDelta, 0.0054931640625, 1e-12);
    EXPECT_NEAR(mapView->centerCoordinate().latitude, 51.5, 1e-9);
    EXPECT_NEAR(mapView->centerCoordinate().longitude, -0.12, 1e-9);
    EXPECT_NEAR(orv::zoomLevel(*mapView), 16, 1e-9);
    orv::setZoomLevel(*mapView, 20);
    EXPECT_NEAR(orv::zoomLevel(*mapView), 20, 1e-9);
}

TEST_F(MapViewHelpersTest, CornersAndSizes)
{
    // The latitude span is given as 0, so the longitude span and the map's shape settle the
    // height: 200 / 256 of the width.
    mapView->setRegion({ { 0, 0 }, { 0, 1 } });
    auto northWest = orv::northWestCoordinate(*mapView);
    auto southEast = orv::southEastCoordinate(*mapView);
    EXPECT_NEAR(northWest.longitude, -0.5, 1e-9);
    EXPECT_NEAR(southEast.longitude, 0.5, 1e-9);
    EXPECT_NEAR(northWest.latitude, -southEast.latitude, 1e-9);
    EXPECT_NEAR(orv::northEastCoordinate(*mapView).latitude, northWest.latitude, 1e-12);
    EXPECT_NEAR(orv::southWestCoordinate(*mapView).longitude, northWest.longitude, 1e-12);

    auto size = orv::widthHeightInMeters(*mapView);
    // One degree on a sphere of radius 6371 km: π · 6371000 / 180 ≈ 111195 metres.
    EXPECT_NEAR(size.width, 111195, 200) << "a degree of longitude at the equator";
    EXPECT_NEAR(size.height / size.width, 200.0 / 256, 1e-3);

    auto bounds = orv::newBounds(*mapView);
    EXPECT_NEAR(bounds.firstBound.longitude, 0.5, 1e-9) << "top right";
    EXPECT_NEAR(bounds.secondBound.longitude, -0.5, 1e-9) << "bottom left";
    EXPECT_NEAR(bounds.firstBound.latitude, northWest.latitude, 1e-9);
}

TEST(MapCoordinateTest, DistanceAndEquality)
{
    loc::Coordinate london { 51.5, -0.12 };
    loc::Coordinate paris { 48.85, 2.35 };
    EXPECT_EQ(orv::getDistance(london, london), 0);
    EXPECT_EQ(orv::distance(london, paris), orv::distance(paris, london));
    EXPECT_NEAR(orv::getDistance(london, paris), 343000, 3000);
    EXPECT_TRUE(orv::isSameCoordinate(london, london));
    // Moves the longitude by the smallest step a double allows, so equality has no tolerance.
    EXPECT_FALSE(orv::isSameCoordinate(london, { 51.5, std::nextafter(-0.12, 0.0) })) << "the last bit counts";
}

}
