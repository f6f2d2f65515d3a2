// The usage globe: where the bars stand, how drags and pinches turn and move it, the spin stopping and starting,
// the hint going at the first touch, and a picture of the screen.

#include "app/help/SpinningGlobe.h"
#include "app/help/SpinningGlobeViewController.h"
#include "app/ui/BlurredLabel.h"
#include "app/ui/TopMenuBar.h"
#include "app/ui/ViewGeometry.h"
#include "platform/ui/NavigationController.h"
#include "tests/app/ui/ScreensFixture.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace orv;
using ui::GestureState;

namespace {

double degreesOf(float radians) { return double(radians) * 180 / std::numbers::pi; }

double distance(const std::array<float, 3>& p) { return std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]); }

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
        const auto& bar = globe->bars().back();
        EXPECT_EQ(bar.name, c.name);
        EXPECT_NEAR(bar.height, c.count / 3000, 1e-12);
        EXPECT_NEAR(distance(bar.position), c.centre, 1e-6);
        EXPECT_NEAR(bar.position[1], c.centre * std::sin(c.latitude * std::numbers::pi / 180), 1e-6);
        EXPECT_NEAR(degreesOf(bar.eulerAngles[0]), 90 - c.latitude, 1e-4);
        EXPECT_NEAR(degreesOf(bar.eulerAngles[1]), c.longitude, 1e-4);
    }
    auto east = compassToSceneKitCoordinates(90, 0, 1);
    EXPECT_NEAR(east[0], 1, 1e-6);
    EXPECT_NEAR(east[2], 0, 1e-6);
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
        EXPECT_NEAR(degreesOf(globe->longitude().eulerAngles[1]), c.longitude, 1e-4);
        EXPECT_NEAR(degreesOf(globe->tilt().eulerAngles[0]), c.tilt, 1e-4);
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
    float start = globe->camera().position[2];
    globe->pinched(GestureState::began, 1);
    globe->pinched(GestureState::changed, 2);
    EXPECT_NEAR(globe->camera().position[2], start - 0.25, 1e-6) << "spreading brings the viewer closer";
    globe->pinched(GestureState::ended, 0.5);
    EXPECT_NEAR(globe->camera().position[2], start + 0.125, 1e-6);

    globe = SpinningGlobe::create({ 0, 37, 667, 338 });
    root->addSubview(globe);
    float before = globe->globeWithDot().eulerAngles[1];
    advance(2);
    EXPECT_NEAR(globe->globeWithDot().eulerAngles[1] - before, 0.4, 0.02) << "0.2 radians a second";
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
