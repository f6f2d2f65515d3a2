// The usage globe: where the bars stand, how drags and pinches turn and move it, the spin stopping and starting,
// the hint going at the first touch, and a picture of the screen.

#include "app/foundation/NumberRounding.h"
#include "app/foundation/SceneGeometry.h"
#include "app/help/SpinningGlobe.h"
#include "app/help/SpinningGlobeViewController.h"
#include "app/ui/SceneRenderView.h"
#include "app/ui/TopMenuBar.h"
#include "app/viewkit/BlurredLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/scene/Renderer.h"
#include "platform/ui/BlurView.h"
#include "platform/ui/NavigationController.h"
#include "tests/app/ui/ScreensFixture.h"
#include "tests/support/TempHome.h"
#include "tests/support/graphics/PictureChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

using namespace orv;
using ui::GestureState;

namespace {

double degreesOf(float radians)
{
    return double(radians) * 180 / std::numbers::pi;
}

double distance(scene::Vector3 p)
{
    return p.length();
}

/// The largest difference of a colour byte between two images of one size within a rectangle of pixels.
int largestDifference(const gfx::Image& a, const gfx::Image& b, int x0, int y0, int x1, int y1)
{
    int largest = 0;
    for (int y = std::max(0, y0); y < std::min(a.pixelHeight(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(a.pixelWidth(), x1); ++x)
            for (int k = 0; k < 3; ++k) {
                std::size_t at = std::size_t(y) * std::size_t(a.bytesPerRow()) + std::size_t(x) * 4 + std::size_t(k);
                std::size_t bt = std::size_t(y) * std::size_t(b.bytesPerRow()) + std::size_t(x) * 4 + std::size_t(k);
                largest = std::max(largest, std::abs(int(a.pixelBytes()[at]) - int(b.pixelBytes()[bt])));
            }
    return largest;
}

int largestDifference(const gfx::Image& a, const gfx::Image& b)
{
    return largestDifference(a, b, 0, 0, a.pixelWidth(), a.pixelHeight());
}

struct UsageGlobeTest : test::ScreensFixture {
    test::TempHome home;
    std::shared_ptr<SpinningGlobe> globe = SpinningGlobe::create({ 0, 37, 667, 338 });
};

TEST_F(UsageGlobeTest, BarsStandOnTheSphereAsLongAsTheirCount)
{
    struct Case {
        double latitude, longitude, count;
        const char* name;
        double centre;
        const char* why;
    };
    const Case cases[] = {
        { 51.5, -0.13, 0, "inner 0", 0.35, "no uses: a bar of no length on the surface" },
        { 40.7, -74, 3000, "inner 3000", 0.85, "3000 uses: a bar of length 1 centred at 0.85" },
        { -33.9, 151.2, 12.7, "inner 12", 0.35 + 12.7 / 6000, "the name drops the fraction" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        globe->addItem(c.latitude, c.longitude, c.count);
        auto bar = globe->bars().back();
        EXPECT_EQ(bar->name(), c.name);
        EXPECT_EQ(bar->parent(), globe->globeWithDot());
        scene::Vector3 lo, hi;
        ASSERT_TRUE(bar->geometry()->boundingBox(lo, hi));
        EXPECT_NEAR(hi.y - lo.y, c.count / 3000, 1e-6);
        EXPECT_NEAR(distance(bar->position()), c.centre, 1e-6);
        EXPECT_NEAR(bar->position().y, c.centre * std::sin(c.latitude * std::numbers::pi / 180), 1e-6);
        EXPECT_NEAR(degreesOf(bar->eulerAngles().x), 90 - c.latitude, 1e-4);
        EXPECT_NEAR(degreesOf(bar->eulerAngles().y), c.longitude, 1e-4);
        // The bar points straight out of the globe: its axis runs along its position.
        auto axis = bar->orientation().rotate({ 0, 1, 0 });
        EXPECT_NEAR(axis.dot(bar->position().normalized()), 1, 1e-4);
    }
}

TEST_F(UsageGlobeTest, DragsTurnInWholeDegreesAndStopTheSpin)
{
    struct Case {
        gfx::Point drag;
        double longitude;
        double tilt;
        const char* why;
    };
    const Case cases[] = {
        { { 400, 0 }, 40, 0, "400 points right from 0 is 40 degrees" },
        { { -30, 0 }, 330, 0, "30 points left wraps to 330" },
        { { 12.9, -0.5 }, 12, 359, "fractions are floored: 12.9 to 12, -0.5 to 359" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        globe = SpinningGlobe::create({ 0, 37, 667, 338 });
        EXPECT_TRUE(globe->isSpinning());
        globe->panned(GestureState::began, { 0, 0 });
        EXPECT_FALSE(globe->isSpinning());
        globe->panned(GestureState::changed, c.drag);
        EXPECT_NEAR(degreesOf(globe->longitude()->eulerAngles().y), c.longitude, 1e-4);
        EXPECT_NEAR(degreesOf(globe->tilt()->eulerAngles().x), c.tilt, 1e-4);
        globe->panned(GestureState::ended, c.drag);
        EXPECT_TRUE(globe->isSpinning());
    }

    globe->panned(GestureState::began, { 0, 0 });
    globe->panned(GestureState::cancelled, { 5, 5 });
    EXPECT_FALSE(globe->isSpinning()) << "a cancelled drag leaves the globe still";
    globe->pinched(GestureState::began, 1);
    globe->pinched(GestureState::ended, 1);
    EXPECT_TRUE(globe->isSpinning()) << "the next completed gesture starts it again";
}

TEST_F(UsageGlobeTest, PinchesMoveTheViewerAndTheSpinTurnsTheGlobe)
{
    float start = globe->camera()->position().z;
    globe->pinched(GestureState::began, 1);
    globe->pinched(GestureState::changed, 2);
    EXPECT_NEAR(globe->camera()->position().z, start - 0.25, 1e-6) << "spreading brings the viewer closer";
    globe->pinched(GestureState::ended, 0.5);
    EXPECT_NEAR(globe->camera()->position().z, start + 0.125, 1e-6);

    globe = SpinningGlobe::create({ 0, 37, 667, 338 });
    root->addSubview(globe);
    float before = globe->globeWithDot()->eulerAngles().y;
    advance(2);
    EXPECT_NEAR(globe->globeWithDot()->eulerAngles().y - before, 0.4, 0.02) << "0.2 radians a second";
}

TEST_F(UsageGlobeTest, EachFrameOfTheSpinRepaintsWhereTheGlobeChangedAndLooksAsAWholeRedrawDoes)
{
    auto screen = SpinningGlobeViewController::create();
    window->setRootViewController(ui::NavigationController::create(screen));
    advance(1);
    window->layoutPass();
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        // A frame after the last whole redraw, then the one measured.
        advance(1.0 / 60);
        window->render();
        advance(1.0 / 60);
        auto shown = window->render();
        auto repainted = window->lastRepaintedArea();
        auto whole = window->bounds();
        EXPECT_FALSE(repainted.isNull()) << "the globe turned";
        EXPECT_LT(repainted.width() * repainted.height(), 0.75 * whole.width() * whole.height()) << repainted;
        // The same frame drawn whole, the globe's picture as it is.
        window->setTracksDamage(false);
        auto redrawn = window->render();
        window->setTracksDamage(true);
        ASSERT_EQ(shown.pixelWidth(), redrawn.pixelWidth());
        ASSERT_EQ(shown.pixelHeight(), redrawn.pixelHeight());
        EXPECT_EQ(test::differentRows(shown, redrawn), 0) << "rows that differ";
    }
}

/// The globe's screen in the desktop window, at two pixels a point.
struct UsageGlobeOnTheDesktopTest : test::ScreensFixture {
    UsageGlobeOnTheDesktopTest()
        : ScreensFixture("desktop")
    {
        window->setScale(2);
    }

    test::TempHome home;
};

TEST_F(UsageGlobeOnTheDesktopTest, TheHintIsRepaintedOnlyWhenTheGlobeComesNearAndLooksAsItsBlurAlwaysDoes)
{
    auto screen = SpinningGlobeViewController::create();
    window->setRootViewController(ui::NavigationController::create(screen));
    advance(1.5);
    window->render();
    auto hint = screen->label();
    ASSERT_TRUE(hint);
    auto hintArea = hint->convertRectTo(hint->bounds(), nullptr);
    // The same hint over a blur of the platform's own, laid over the screen's in its place: what the hint shows
    // must be what that blur shows.
    auto standard = BlurredLabel::create(hint->frame(), true);
    standard->setText(hint->text());
    standard->setHidden(true);
    screen->view()->addSubview(standard);
    auto drawnByTheStandardBlur = [&] {
        hint->setHidden(true);
        standard->setHidden(false);
        window->setTracksDamage(false);
        auto image = window->render();
        window->setTracksDamage(true);
        hint->setHidden(false);
        standard->setHidden(true);
        // The next frame repaints what the swap changed.
        window->render();
        return image;
    };
    auto camera = screen->globe()->camera();
    const auto start = camera->position();
    struct Case {
        float distance;
        bool near;
        const char* why;
    };
    const Case cases[] = {
        { start.z, false, "the globe at its start keeps clear of the hint" },
        { 0.8f, true, "a nearer globe reaches behind the hint" },
        { start.z, false, "and back again" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto p = camera->position();
        p.z = c.distance;
        camera->setPosition(p);
        screen->globe()->sceneKitView()->setNeedsDisplay();
        // The frame that moves the globe, then a frame of the spin.
        advance(1.0 / 60);
        auto moved = window->render();
        EXPECT_LE(largestDifference(moved, drawnByTheStandardBlur()), 1) << "the frame the globe moved in";
        advance(1.0 / 60);
        auto shown = window->render();
        auto repainted = window->lastRepaintedArea();
        EXPECT_FALSE(repainted.isNull());
        EXPECT_EQ(repainted.intersects(hintArea), c.near) << repainted;
        EXPECT_LE(largestDifference(shown, drawnByTheStandardBlur()), 1);
    }
}

TEST_F(UsageGlobeOnTheDesktopTest, TheGlobesPictureCopiedOpaqueOverItsBlackLooksAsLaidOverIt)
{
    // The scene's picture is drawn opaque over the globe's black, and the globe fills only the rest: the screen
    // looks as it does with the picture clear around the globe laid over black filled everywhere.
    auto screen = SpinningGlobeViewController::create();
    window->setRootViewController(ui::NavigationController::create(screen));
    advance(1.5);
    auto scene = screen->globe()->sceneKitView();
    ASSERT_EQ(scene->backdropColor(), gfx::Color::black());
    window->setTracksDamage(false);
    // At one pixel a point the picture is drawn finer and averaged down, its rim blended with what lies under it.
    for (double scale : { 2.0, 1.0 }) {
        SCOPED_TRACE(scale);
        window->setScale(scale);
        advance(0.25);
        auto copied = window->render();
        scene->setBackdropColor(std::nullopt);
        auto laid = window->render();
        scene->setBackdropColor(gfx::Color::black());
        EXPECT_EQ(largestDifference(copied, laid), 0);
    }
}

TEST(UsageGlobeHint, WhatLiesBeyondTheClearanceMovesTheBlurByALevelAtMost)
{
    // A white band beside a blurred capsule over black, at the hint's clearance from it and nearer: beyond the
    // clearance the blur's pixels move by a level at most, nearer by more.
    const double radius = ui::BlurView::create()->radius();
    const double clearance = SpinningGlobeViewController::hintClearance * radius;
    const gfx::Rect label { 100, 120, 300, 50 };
    struct Case {
        double scale;
        const char* side;
        double distance;
        bool beyond;
    };
    const Case cases[] = {
        { 2, "above", clearance, true },
        { 2, "left", clearance, true },
        { 2, "below", clearance, true },
        { 1, "above", clearance, true },
        { 1.5, "right", clearance, true },
        { 2, "above", clearance - 8, false },
        { 1, "left", clearance - 8, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.side << " at " << c.distance << ", scale " << c.scale);
        auto window = ui::Window::create({ 500, 300 }, c.scale);
        auto black = ui::View::create(window->bounds());
        black->setBackgroundColor(gfx::Color::black());
        window->setRootView(black);
        std::string side = c.side;
        gfx::Rect band = side == "above" ? gfx::Rect { 60, label.minY() - c.distance - 40, 380, 40 }
            : side == "below"            ? gfx::Rect { 60, label.maxY() + c.distance, 380, 40 }
            : side == "left"             ? gfx::Rect { label.minX() - c.distance - 40, 100, 40, 90 }
                                         : gfx::Rect { label.maxX() + c.distance, 100, 40, 90 };
        auto white = ui::View::create(band);
        white->setBackgroundColor(gfx::Color::white());
        black->addSubview(white);
        black->addSubview(BlurredLabel::create(label, true));
        window->setTracksDamage(false);
        auto with = window->render();
        white->setHidden(true);
        auto without = window->render();
        int moved = largestDifference(with, without, int(label.minX() * c.scale), int(label.minY() * c.scale),
            int(label.maxX() * c.scale), int(label.maxY() * c.scale));
        if (c.beyond)
            EXPECT_LE(moved, 1);
        else
            EXPECT_GT(moved, 1) << "the band shows through the blur";
    }
}

TEST_F(UsageGlobeTest, TheHintGoesAtTheFirstDrag)
{
    auto screen = SpinningGlobeViewController::create();
    window->setRootViewController(ui::NavigationController::create(screen));
    advance(0.5);
    ASSERT_TRUE(screen->label());
    EXPECT_DOUBLE_EQ(bottomY(*screen->label()), screen->height() - 20);
    EXPECT_DOUBLE_EQ(y(*screen->globe()), 37);
    for (auto [latitude, longitude, count] : { std::tuple { 51.5, -0.13, 900.0 }, { 48.9, 2.35, 600.0 },
             { 40.7, -74.0, 1200.0 }, { 34.05, -118.24, 1500.0 }, { 35.7, 139.7, 800.0 }, { -33.9, 151.2, 400.0 } })
        screen->globe()->addItem(latitude, longitude, count);
    screen->globe()->panned(GestureState::began, { 0, 0 });
    screen->globe()->panned(GestureState::changed, { 60, 25 });
    screen->globe()->panned(GestureState::ended, { 60, 25 });
    advance(1);
    EXPECT_EQ(screen->label()->superview(), nullptr);
    saveScreenshot("usage-globe");
}

}

namespace {

TEST(UsageGlobePicture, LandIsLitOnTheSunSideAndBarsStandWhereThePlacesLie)
{
    test::TempHome home;
    auto globeScene = makeGlobeScene();
    auto spinning = globeScene->rootNode()->childNode("globeWithDot");
    auto camera = globeScene->rootNode()->childNode("currentLocation");
    // Turn the Americas towards the viewer.
    spinning->setEulerAngles({ 0, float(100 * std::numbers::pi / 180), 0 });
    gfx::Size size { 300, 300 };
    auto image = scene::Renderer::render(*globeScene, size, 1, camera);
    ASSERT_FALSE(image.isNull());
    auto place = [&](double latitude, double longitude, double above) {
        auto local
            = compassToSceneKitCoordinates(normaliseDegrees(180 - longitude), latitude, SpinningGlobe::radius + above);
        auto world = spinning->worldTransform().transformPoint(local);
        EXPECT_GT(world.z, 0.1) << "the place faces the viewer";
        auto p = scene::Renderer::projectPoint(*globeScene, size, world, camera);
        return image.pixelColor(int(p.x), int(p.y));
    };
    ASSERT_TRUE(isLandOnGlobe(40, -100)) << "the middle of North America";
    ASSERT_FALSE(isLandOnGlobe(25, -50)) << "the Atlantic";
    auto land = place(40, -100, 0);
    auto sea = place(25, -50, 0);
    EXPECT_GT(land.green(), land.blue()) << "land is green";
    EXPECT_GT(sea.blue(), sea.green()) << "sea is blue";
    // The sun shines from the upper left: the sea on the left is brighter than the same sea on the right.
    auto sunSide = place(25, -135, 0);
    auto farSide = place(25, -65, 0);
    ASSERT_FALSE(isLandOnGlobe(25, -135));
    ASSERT_FALSE(isLandOnGlobe(25, -65));
    EXPECT_GT(sunSide.blue(), farSide.blue() + 0.1);

    // A bar of 600 uses at the place stands 0.2 out of the globe: its middle is in the accent colour.
    auto node = SpiningGlobeNode::create();
    EXPECT_TRUE(node->globeWithDot() && node->globeWithDot()->hasActions()) << "the node form spins too";
    auto globe = SpinningGlobe::create({ 0, 0, 300, 300 });
    globe->addItem(40, -100, 600);
    globe->globeWithDot()->removeAllActions();
    globe->globeWithDot()->setEulerAngles({ 0, float(100 * std::numbers::pi / 180), 0 });
    auto barImage = scene::Renderer::render(*globe->scene(), size, 2, globe->camera());
    auto local = compassToSceneKitCoordinates(normaliseDegrees(280.0), 40, SpinningGlobe::radius + 0.1);
    auto world = globe->globeWithDot()->worldTransform().transformPoint(local);
    auto p = scene::Renderer::projectPoint(*globe->scene(), size, world, globe->camera());
    bool accent = false;
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy) {
            auto c = barImage.pixelColor(int(p.x * 2) + dx, int(p.y * 2) + dy);
            accent = accent || (c.red() > c.blue() + 0.3 && c.red() > 0.5);
        }
    EXPECT_TRUE(accent) << "the bar is drawn at its place";
}

TEST(UsageGlobePicture, EachCellOfTheCoastIsDrawnAsTheMapHasIt)
{
    // A square of the globe's grid (2.5 degrees a side) that the coast runs through, its corners and middle not
    // all of one kind, is drawn in cells a quarter of its side: wherever such a cell faces the viewer, the pixel at
    // its middle is green on land and blue on sea, as the land map has the cell's middle, however the runs of
    // cells along a row are joined into strips.
    test::TempHome home;
    auto globeScene = makeGlobeScene();
    auto spinning = globeScene->rootNode()->childNode("globeWithDot");
    auto tilt = globeScene->rootNode()->childNode("tilt");
    auto camera = globeScene->rootNode()->childNode("currentLocation");
    gfx::Size size { 592, 592 };
    constexpr double scale = 2, grid = 2.5, step = grid / 4;
    auto onTheCoast = [&](double latitude, double longitude) {
        double north = 90 - grid * std::floor((90 - latitude) / grid),
               west = -180 + grid * std::floor((longitude + 180) / grid);
        if (north == 90 || north == -90 + grid)
            return false; // the caps at the poles are never split
        bool middle = isLandOnGlobe(north - grid / 2, west + grid / 2);
        for (auto [dy, dx] : { std::pair { 0.0, 0.0 }, { grid, 0.0 }, { 0.0, grid }, { grid, grid } })
            if (isLandOnGlobe(north - dy, west + dx) != middle)
                return true;
        return false;
    };
    scene::Renderer::Options options;
    options.supersampling = 1;
    for (auto [turn, lean] : { std::pair { 100.0, 0.0 }, { 80.0, 20.0 }, { 125.0, -35.0 } }) {
        SCOPED_TRACE(testing::Message() << "turn " << turn << ", tilt " << lean);
        spinning->setEulerAngles({ 0, float(turn * std::numbers::pi / 180), 0 });
        tilt->setEulerAngles({ float(lean * std::numbers::pi / 180), 0, 0 });
        auto image = scene::Renderer::render(*globeScene, size, scale, camera, options);
        ASSERT_FALSE(image.isNull());
        int land = 0, sea = 0, wrong = 0;
        // Towards the poles a cell is too narrow to hold its middle's pixel for certain.
        for (double latitude = -55 + step / 2; latitude < 55; latitude += step)
            for (double longitude = -180 + step / 2; longitude < 180; longitude += step) {
                auto local
                    = compassToSceneKitCoordinates(normaliseDegrees(180 - longitude), latitude, SpinningGlobe::radius);
                auto world = spinning->worldTransform().transformPoint(local);
                // Facing the viewer enough that the cell is some pixels across.
                if (world.z < 0.6 * SpinningGlobe::radius || !onTheCoast(latitude, longitude))
                    continue;
                auto p = scene::Renderer::projectPoint(*globeScene, size, world, camera);
                auto c = image.pixelColor(int(p.x * scale), int(p.y * scale));
                bool isLand = isLandOnGlobe(latitude, longitude);
                (isLand ? land : sea) += 1;
                bool drawnAsLand = c.green() > c.blue();
                if (drawnAsLand != isLand && ++wrong <= 5)
                    ADD_FAILURE() << latitude << ", " << longitude << (isLand ? " is land" : " is sea");
            }
        EXPECT_GT(land, 50);
        EXPECT_GT(sea, 50);
        EXPECT_EQ(wrong, 0) << "cells drawn as the other kind";
    }
}

TEST(UsageGlobePicture, EveryPixelInsideTheDiscIsDrawn)
{
    // The window draws the globe at two pixels a point without supersampling: a gap between two triangles of the
    // mesh shows as a black speck on the sea. Every pixel whose centre lies well inside the outline is drawn.
    test::TempHome home;
    auto globeScene = makeGlobeScene();
    auto spinning = globeScene->rootNode()->childNode("globeWithDot");
    auto camera = globeScene->rootNode()->childNode("currentLocation");
    gfx::Size size { 338, 338 };
    constexpr double scale = 2;
    scene::Renderer::Options options;
    options.supersampling = 1;
    // The outline: the sphere's rim seen from the camera lies where the tangent from the eye meets it.
    double eye = camera->position().z, rim = eye * std::tan(std::asin(SpinningGlobe::radius / eye));
    auto centre = scene::Renderer::projectPoint(*globeScene, size, { 0, 0, 0 }, camera);
    auto edge = scene::Renderer::projectPoint(*globeScene, size, { float(rim), 0, 0 }, camera);
    double radius = (edge.x - centre.x) * scale;
    ASSERT_GT(radius, 100);
    auto tilt = globeScene->rootNode()->childNode("tilt");
    // Turned, and leant so that a pole faces the viewer: the caps there are drawn through the points of the
    // coast's quads beside them.
    for (auto [turn, lean] : { std::pair { 0.0, 0.0 }, { 37.0, 0.0 }, { 100.0, 0.0 }, { 181.0, 0.0 }, { 263.0, 0.0 },
             { 100.0, 75.0 }, { 250.0, -75.0 } }) {
        SCOPED_TRACE(testing::Message() << "turn " << turn << ", tilt " << lean);
        spinning->setEulerAngles({ 0, float(turn * std::numbers::pi / 180), 0 });
        tilt->setEulerAngles({ float(lean * std::numbers::pi / 180), 0, 0 });
        auto image = scene::Renderer::render(*globeScene, size, scale, camera, options);
        ASSERT_FALSE(image.isNull());
        int undrawn = 0, inside = 0;
        for (int y = 0; y < image.pixelHeight(); ++y) {
            const auto* row = image.pixelBytes() + std::size_t(y) * image.bytesPerRow();
            for (int x = 0; x < image.pixelWidth(); ++x) {
                double dx = x + 0.5 - centre.x * scale, dy = y + 0.5 - centre.y * scale;
                if (std::hypot(dx, dy) > radius - 2)
                    continue;
                ++inside;
                undrawn += row[std::size_t(x) * 4 + 3] != 255;
            }
        }
        EXPECT_GT(inside, 3 * radius * radius);
        EXPECT_EQ(undrawn, 0) << "pixels inside the disc left undrawn";
    }
}

}
