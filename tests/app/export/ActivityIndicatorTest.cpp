/*
 * Checks a spinner made of dots at three levels: the plain calculations of scale, offset and
 * progress, a still picture of it at rest, and a live view that starts to animate in a window.
 */
#include "app/export/ActivityIndicator.h"

#include "platform/decl/ImageRenderer.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(ActivityIndicatorTest, DotsShrinkFromTheFirstAndTheMiddleOneKeepsItsSize)
{
    struct Case {
        int index;
        double resting;
        double turning;
    };
    // At rest the scale falls by 0.2 with each index; turning, it rises by the same step. The two
    // meet at index 2 with 0.6.
    const Case cases[] = { { 0, 1.0, 0.2 }, { 1, 0.8, 0.4 }, { 2, 0.6, 0.6 }, { 3, 0.4, 0.8 }, { 4, 0.2, 1.0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_NEAR(ActivityDots::calcScale(c.index, false), c.resting, 1e-12);
        EXPECT_NEAR(ActivityDots::calcScale(c.index, true), c.turning, 1e-12);
    }
    // In a 50-point square the middle is at 25, so the dot's centre lies 5 points from the top.
    EXPECT_DOUBLE_EQ(ActivityDots::calcYOffset({ 50, 50 }), -20) << "a dot's centre 20 points above the middle";
    EXPECT_DOUBLE_EQ(ActivityDots::progress(0, 0), 0);
    EXPECT_GT(ActivityDots::progress(4, 0.5), ActivityDots::progress(0, 0.5)) << "later dots run ahead";
    EXPECT_NEAR(ActivityDots::progress(2, 1.5), 0, 1e-9) << "each turn starts again from rest";
}

TEST(ActivityIndicatorTest, RestingDotsStandAtTheTopOfTheCentredSquareInTheForegroundColour)
{
    decl::ImageRenderer renderer(
        ActivityIndicator().frame(80, 50).foregroundColor(gfx::Color::white()).background(gfx::Color::black()));
    // The 50-point square is centred in the 80-point width and covers x from 15 to 65. So x = 40
    // is its middle and x = 10 lies outside.
    renderer.setProposedSize({ 80, 50 });
    auto image = renderer.image();
    ASSERT_EQ(image.pixelWidth(), 80);
    EXPECT_GT(image.pixelColor(40, 5).red(), 0.9) << "the first dot touches the top of the square";
    EXPECT_LT(image.pixelColor(40, 45).red(), 0.1) << "nothing at the bottom while at rest";
    EXPECT_LT(image.pixelColor(10, 5).red(), 0.1) << "nothing outside the centred square";
}

TEST(ActivityIndicatorTest, DotsTurnOnceTheyAreInAWindow)
{
    host::HeadlessHost host { host::HostScreen::phone(), 0 };
    auto root = ui::View::create({ { 0, 0 }, host.window()->bounds().size });
    host.setRootView(root);
    auto dots = ActivityDots::create({ 0, 0, 50, 50 });
    // Creating the view is not enough to start it.
    EXPECT_FALSE(dots->isAnimating());
    root->addSubview(dots);
    host.advance(0.1);
    EXPECT_TRUE(dots->isAnimating());
    dots->removeFromSuperview();
    EXPECT_FALSE(dots->window());
}

}
}
