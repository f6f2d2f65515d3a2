// The map view over tiles served from 127.0.0.1: tiles drawn where they belong, stand-ins while they load, the
// camera, conversions, gestures, overlays and annotations.
#include "platform/map/MapView.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Window.h"
#include "tests/support/ManualRunLoop.h"
#include "tests/support/TempHome.h"
#include "tests/support/Wait.h"
#include "tests/support/http/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace map;

// The colour every tile of a level is painted in, so a pixel tells which level was drawn.
gfx::Color levelColor(int z)
{
    // Red and green change with the level and blue stays: level 10 gives 370 % 256 = 114 and 910 %
    // 256 = 142, level 11 gives 151 and 233. The gap is far wider than the tolerance in shows.
    return gfx::Color::rgba((z * 37 % 256) / 255.0, (z * 91 % 256) / 255.0, 0.5, 1);
}

// Serves plain tiles of their level's colour; counts the requests; refuses levels from `refuseFrom` on.
class TileServer : public test::LocalHttpServer {
public:
    // Handlers run on the server's threads while the test reads and changes these two, so they are
    // atomic. Refusal starts at level 100, far above the levels asked for here; 0 refuses every
    // level.
    std::atomic<int> requests { 0 };
    std::atomic<int> refuseFrom { 100 };

    TileServer()
    {
        server().Get(
            R"(/tiles/(\d+)/(\d+)/(\d+)\.png)", [this](const httplib::Request& request, httplib::Response& response) {
                ++requests;
                int z = std::stoi(request.matches[1]);
                if (z >= refuseFrom) {
                    response.status = 404;
                    return;
                }
                gfx::ImageRenderer renderer({ 256, 256 }, 1, gfx::ImageOpacity::opaque);
                auto tile = renderer.image([z](gfx::GraphicsContext& context) {
                    context.setFillColor(levelColor(z));
                    context.fillRect({ 0, 0, 256, 256 });
                    // A faint edge, so a picture of the map shows where the tiles meet.
                    context.setFillColor(gfx::Color::rgba(1, 1, 1, 0.5));
                    context.fillRect({ 0, 0, 256, 1 });
                    context.fillRect({ 0, 0, 1, 256 });
                });
                auto png = tile.pngData().value();
                response.set_content(std::string(png.begin(), png.end()), "image/png");
            });
        start();
    }
};

// Puts a 400 × 300 map view into a headless host and feeds it from the tile server through
// environment settings. The server and the run loop are declared before the host and the view, so
// they are destroyed after them.
class MapViewTest : public ::testing::Test {
protected:
    test::TempHome home;
    test::ManualRunLoop loop;
    TileServer tiles;
    host::HeadlessHost host { host::HostScreen { "test", { 400, 300 }, 1, {} } };
    std::shared_ptr<MapView> mapView;

    void SetUp() override
    {
        // Both settings are in place before the view is created, so it starts out with the local
        // server's address. The parts in braces stay in the text as placeholders for a tile's
        // level, column and row.
        setenv("ORVANE_MAP_TILES", (tiles.url("/tiles") + "/{z}/{x}/{y}.png").c_str(), 1);
        setenv("ORVANE_MAP_ATTRIBUTION", "Test tiles", 1);
        mapView = MapView::create({ 0, 0, 400, 300 }, TileCache::create(home.path() / "tiles"));
        host.setRootView(mapView);
    }
    void TearDown() override
    {
        // Removed again so that later tests do not ask for tiles from a server that has stopped.
        unsetenv("ORVANE_MAP_TILES");
        unsetenv("ORVANE_MAP_ATTRIBUTION");
    }

    // Draws frames and runs the main queue until the condition holds, while tiles arrive on their own threads.
    bool pumpUntil(const std::function<bool()>& condition)
    {
        // Each step runs queued main-thread work, moves the host's clock on by a sixtieth of a
        // second and draws a frame, so arrived tiles can be taken in and painted before the
        // condition is asked again.
        return test::waitUntil(condition, [&] {
            loop.runUntilIdle();
            host.advance(1.0 / 60);
            host.frame();
        });
    }
    bool shows(gfx::Point point, gfx::Color expected)
    {
        // Draws a fresh frame, then reads one pixel, with the point cut to whole numbers. Blue is
        // left out because levelColor gives all levels the same one; 0.02 allows for about five
        // steps of 255.
        auto color = host.frame().pixelColor(int(point.x), int(point.y));
        return std::abs(color.red() - expected.red()) < 0.02 && std::abs(color.green() - expected.green()) < 0.02;
    }
};

TEST_F(MapViewTest, DrawsTheTilesOfItsZoomLevel)
{
    mapView->setCenterCoordinate({ 48.85, 2.35 });
    // Two points a map point at level 12: each tile drawn at its own size.
    mapView->setRegion({ { 48.85, 2.35 }, { 0, 360.0 / 4096 * 400 / 256 } });
    // A tile at level 12 spans 360 / 4096 degrees of longitude, and 400 points hold 400 / 256 =
    // 1.5625 tiles of 256 points, which gives the span above, about 0.137 degrees. Its zero
    // latitude span leaves the width to decide.
    EXPECT_EQ(mapView->tileZoomLevel(), 12);
    auto everywhere = [&] {
        for (auto point :
            { gfx::Point { 200, 150 }, gfx::Point { 10, 10 }, gfx::Point { 390, 10 }, gfx::Point { 10, 290 } })
            if (!shows(point, levelColor(12)))
                return false;
        return true;
    };
    ASSERT_TRUE(pumpUntil(everywhere)) << "every corner gets its tile";
    auto fetched = tiles.requests.load();
    // A 400-point width touches two or three columns of 256 points and a 300-point height two or
    // three rows, so nine is the most that one level needs.
    EXPECT_GE(fetched, 2);
    EXPECT_LE(fetched, 9) << "only the tiles the view shows";

    // A new map view with the same cache folder draws from the disk, with the server refusing every tile.
    tiles.refuseFrom = 0;
    auto again = MapView::create({ 0, 0, 400, 300 }, TileCache::create(home.path() / "tiles"));
    again->setRegion(mapView->region());
    host.setRootView(again);
    EXPECT_TRUE(pumpUntil(everywhere));
}

TEST_F(MapViewTest, ALoadedAncestorStandsInForAMissingTile)
{
    mapView->setRegion({ { 48.85, 2.35 }, { 0, 360.0 / 1024 * 400 / 256 } }); // Level 10.
    // The level 10 tile must be in before the server starts to refuse, or nothing could stand in
    // for the missing one.
    ASSERT_TRUE(pumpUntil([&] { return shows({ 200, 150 }, levelColor(10)); }));
    tiles.refuseFrom = 11;
    mapView->setRegion({ { 48.85, 2.35 }, { 0, 360.0 / 2048 * 400 / 256 } }); // Level 11, refused.
    for (int i = 0; i < 20; ++i)
        pumpUntil([] { return true; });
    EXPECT_EQ(mapView->tileZoomLevel(), 11);
    EXPECT_TRUE(shows({ 200, 150 }, levelColor(10))) << "the level 10 tile, enlarged";
}

TEST_F(MapViewTest, ConvertsBetweenPointsAndCoordinates)
{
    mapView->setRegion({ { 51.5, -0.12 }, { 0.05, 0.05 } });
    auto region = mapView->region();
    EXPECT_NEAR(region.center.latitude, 51.5, 1e-9);
    EXPECT_NEAR(region.center.longitude, -0.12, 1e-9);
    // At latitude 51.5 Mercator stretches a degree of latitude by 1 / cos 51.5°, about 1.61. The
    // 0.05 degrees of latitude fill the 300 points of height, and the 400 points of width then
    // show about 0.107 degrees of longitude.
    EXPECT_GE(region.span.latitudeDelta, 0.05 - 1e-6) << "the region fits in the view";
    EXPECT_NEAR(region.span.latitudeDelta, 0.05, 1e-6) << "the higher span decides in a wide view";
    struct Case {
        gfx::Point point;
        const char* why;
    };
    for (auto point :
        { gfx::Point { 200, 150 }, gfx::Point { 0, 0 }, gfx::Point { 400, 300 }, gfx::Point { 37, 251 } }) {
        SCOPED_TRACE(testing::PrintToString(point.x) + "," + testing::PrintToString(point.y));
        // The inner call turns the point into a coordinate and the outer one, chosen by its
        // argument type, turns it back.
        auto back = mapView->convert(mapView->convert(point));
        EXPECT_NEAR(back.x, point.x, 1e-6);
        EXPECT_NEAR(back.y, point.y, 1e-6);
    }
    auto middle = mapView->convert(gfx::Point { 200, 150 });
    EXPECT_NEAR(middle.latitude, 51.5, 1e-9);
    EXPECT_NEAR(middle.longitude, -0.12, 1e-9);
}

TEST_F(MapViewTest, RegionsWaitForASizeAndDragsMoveTheMap)
{
    auto unsized = MapView::create({}, TileCache::create(home.path() / "tiles"));
    unsized->setRegion({ { 40, -74 }, { 0.1, 0.1 } });
    unsized->setFrame({ 0, 0, 400, 300 });
    EXPECT_NEAR(unsized->region().center.latitude, 40, 1e-9);
    EXPECT_NEAR(unsized->region().span.latitudeDelta, 0.1, 1e-6) << "the region is shown once the view has a size";

    mapView->setRegion({ { 40, -74 }, { 0.1, 0.1 } });
    auto before = mapView->convert(gfx::Point { 300, 150 });
    // Moves the map 200 points to the left, so the place from x = 300 ends at x = 100 and the
    // middle shows what was at x = 400.
    host.drag({ 300, 150 }, { 100, 150 });
    auto middle = mapView->convert(gfx::Point { 200, 150 });
    EXPECT_GT(middle.longitude, -74) << "dragging left brings the east into view";
    EXPECT_NEAR(mapView->convert(gfx::Point { 100, 150 }).longitude, before.longitude, 1e-3)
        << "the place under the finger stays under it";
}

TEST_F(MapViewTest, AnnotationsSitOnTheirPlacesAndOverlaysAreDrawn)
{
    // The height decides: one degree fills 300 points, so 0.2 degrees lies 60 points from the
    // middle while 30 degrees is far outside the view.
    mapView->setRegion({ { 0, 0 }, { 1, 1 } });
    auto place = MapAnnotation::create({ 0.2, 0.2 }, "Set");
    auto far = MapAnnotation::create({ 30, 30 });
    mapView->addAnnotation(place);
    mapView->addAnnotation(far);
    host.frame();
    auto marker = mapView->viewFor(place);
    ASSERT_TRUE(marker);
    auto at = mapView->convert(place->coordinate());
    EXPECT_NEAR(marker->frame().size.height + marker->frame().origin.y, at.y, 1e-6) << "the pin's point on the place";
    EXPECT_NEAR(marker->center().x, at.x, 1e-6);
    auto visible = mapView->visibleAnnotations();
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_EQ(visible[0], place);

    auto line = MapPolyline::create({ { -0.4, -0.4 }, { -0.4, 0.4 } });
    mapView->addOverlay(line);
    auto renderer = std::dynamic_pointer_cast<ShapeRenderer>(mapView->rendererFor(line));
    ASSERT_TRUE(renderer);
    renderer->strokeColor = gfx::Color::rgba(1, 0, 0, 1);
    renderer->lineWidth = 6;
    // Longitude 0 is halfway along the line, and -0.4 degrees lies 120 points below the middle, at
    // about y = 270. With a line width of 6, cutting the point to a whole pixel still lands on the
    // line.
    auto onLine = mapView->convert(loc::Coordinate { -0.4, 0 });
    EXPECT_TRUE(shows(onLine, gfx::Color::rgba(1, 0, 0, 1)));
    mapView->addOverlay(MapCircle::create({ 0.1, -0.25 }, 8000));
    // Waits for the tile in the corner, away from the line, so that the screenshot has the map in
    // it.
    pumpUntil([&] { return shows({ 20, 20 }, levelColor(mapView->tileZoomLevel())); });
    std::filesystem::create_directories(ORV_BINARY_DIR "/screenshots");
    ASSERT_FALSE(host.writePng(ORV_BINARY_DIR "/screenshots/map-view.png").isError());
    mapView->removeOverlay(line);
    EXPECT_FALSE(shows(onLine, gfx::Color::rgba(1, 0, 0, 1)));

    mapView->removeAnnotation(place);
    EXPECT_FALSE(mapView->viewFor(place));
    EXPECT_EQ(mapView->annotations().size(), 1u);
}

}
