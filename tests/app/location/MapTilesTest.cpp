// Tile numbers, tile corners, Mercator metres and zoom spans.
#include "app/location/MapTiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orv {
namespace {

TEST(MapTilesTest, TileNumbers)
{
    struct Case {
        loc::Coordinate coordinate;
        int64_t zoom;
        const char* id;
        const char* why;
    };
    // The column is (longitude + 180) / 360 * 2^zoom, rounded down: for London 179.8725 / 360 *
    // 65536 is 32744.79, so 32744. Zoom 3 has columns 0 to 7, and longitude 180 gives 8 because it
    // is not wrapped.
    const Case cases[] = {
        { { 0, 0 }, 0, "0/0/0", "the whole world" },
        { { 0, 0 }, 1, "1/1/1", "the centre at zoom 1" },
        { { 0, 0 }, 2, "2/2/2", "the centre at zoom 2" },
        { { 0, 180 }, 3, "3/8/4", "longitude 180 is one column past the last" },
        { { 0, -180 }, 3, "3/0/4", "longitude -180 is column 0" },
        { { 51.5072, -0.1275 }, 16, "16/32744/21792", "London" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto tile = location2TileID(c.coordinate, c.zoom);
        ASSERT_TRUE(tile);
        EXPECT_EQ(tile->id(), c.id);
    }
    EXPECT_FALSE(location2TileID({ -90, 0 }, 4)) << "the pole has no row";
    // 2^63 is one more than the largest int64_t, so the count of columns at this zoom does not
    // fit.
    EXPECT_FALSE(location2TileID({ 10, 10 }, 63)) << "numbers beyond 64 bits";
    EXPECT_FALSE(location2TileID({ 95, 10 }, 4));
}

TEST(MapTilesTest, CornersMetresAndSpans)
{
    // The top edge lies at atan(sinh(pi)), the latitude that makes the Mercator map square.
    auto corner = tileCoordinate(0, 0, 0);
    EXPECT_NEAR(corner.latitude, 85.0511287798066, 1e-12);
    EXPECT_EQ(corner.longitude, -180);

    EXPECT_NEAR(latLonToMeters({ 0, 10 }, 1).y, 0, 1e-9);
    EXPECT_NEAR(latLonToMeters({ 0, 180 }, 1).x, std::numbers::pi * 6378137, 1e-6);
    // Doubling the second argument halves the metres.
    EXPECT_NEAR(latLonToMeters({ 0, 180 }, 2).x, std::numbers::pi * 6378137 / 2, 1e-6);

    // At width 256 the span is 360 / 65536, a single tile's. The next check takes another width
    // and shows that the two functions undo each other.
    EXPECT_DOUBLE_EQ(longitudeSpanForZoom(16, 256), 0.0054931640625);
    EXPECT_DOUBLE_EQ(zoomForLongitudeSpan(longitudeSpanForZoom(16, 390), 390), 16);
}

TEST(MapTilesTest, CoordinateEqualityIsExact)
{
    loc::Coordinate a { 51.5, -0.12 };
    // One floating-point step, about 7e-15 degrees here, is enough to make the coordinates differ.
    loc::Coordinate b { std::nextafter(51.5, 90.0), -0.12 };
    EXPECT_FALSE(a == b);
    EXPECT_EQ(loc::distanceMeters(a, a), 0);
    EXPECT_EQ(loc::distanceMeters(a, { 40, 3 }), loc::distanceMeters({ 40, 3 }, a));
}

}
}
