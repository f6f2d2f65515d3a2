// The edition splash leaving after a second, and the streaming icon sliding its devices across.

#include "app/help/OrvaneProLogo.h"
#include "app/help/Splash.h"
#include "app/help/StreamingIcon.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/PlainIcon.h"
#include "app/viewkit/ViewGeometry.h"
#include "tests/app/ui/ScreensFixture.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Shows two animated views of the help screens and moves the fixture's clock by hand, checking
// each at chosen moments. The home folder lasts as long as the test.
struct EditionSplashTest : test::ScreensFixture {
    test::TempHome home;
};

TEST_F(EditionSplashTest, TheSplashShowsTheWordmarkForASecond)
{
    // show() lets 0.5 s pass and the later advance adds 1 s, so the two checks fall on either side
    // of the splash's one second.
    auto splash = show(Splash::create(root->bounds()), 0.5);
    EXPECT_EQ(splash->backgroundColor(), appColor());
    ASSERT_EQ(splash->subviews().size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<OrvaneProLogo>(splash->subviews()[0]));
    EXPECT_EQ(splash->subviews()[0]->center(), splash->bounds().center());
    EXPECT_EQ(splash->superview(), root);
    advance(1);
    EXPECT_EQ(splash->superview(), nullptr);
}

TEST_F(EditionSplashTest, TheStreamingIconSlidesOneDeviceInAndTheOtherOut)
{
    auto icon = show(StreamingIcon::create({ 0, 0, 60, 60 }), 0.1);
    // The frame already holds the end value while the animation runs; only presentedFrame() tells
    // where the icon is drawn.
    EXPECT_DOUBLE_EQ(x(*icon->leftIcon()), 0) << "the slide's end values";
    EXPECT_DOUBLE_EQ(x(*icon->rightIcon()), 60);
    EXPECT_LT(icon->leftIcon()->presentedFrame().origin.x, -50) << "the left one starts outside";
    EXPECT_TRUE(icon->clipsToBounds());
    advance(3);
    EXPECT_LT(icon->leftIcon()->presentedFrame().origin.x, -50) << "and slides in again";
    icon->removeFromSuperview();
    // Slightly more than one round passes, so a slide that restarted itself would be noticed.
    advance(3.1);
    EXPECT_FALSE(icon->leftIcon()->hasAnimations()) << "off screen the slide stops";
}

}
