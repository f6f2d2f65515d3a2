// The streaming teaser: its halves, its rings and its tap.

#include "tests/app/ui/ScreensFixture.h"

#include "app/remote/PulsingRings.h"
#include "app/remote/StreamAnimation.h"
#include "app/remote/StreamHelp.h"
#include "app/remote/Unicorn.h"
#include "app/viewkit/StandardLabel.h"
#include "platform/ui/ImageView.h"

using namespace orv;

namespace {

struct StreamHelpTest : test::ScreensFixture {
    StreamHelpTest()
        : ScreensFixture("iPhone14,7")
    {
    }
};

TEST_F(StreamHelpTest, TheTeaserExplainsOnTheRightAndGoesOnATap)
{
    auto panel = show(StreamHelp::create(root->bounds()), 2);
    const double w = root->bounds().width();
    EXPECT_DOUBLE_EQ(panel->animation()->frame().width(), w / 2);
    EXPECT_NEAR(panel->label()->center().x, 0.75 * w, 0.5) << "the text sits in the middle of the right half";
    EXPECT_LE(panel->label()->frame().maxX(), w);
    auto rings = panel->animation()->rings();
    EXPECT_EQ(rings->pulses(), 8);
    // The animation is half as wide as the root and the radius is three quarters of that half, so
    // a root 800 points wide gives an animation of 400 and a radius of 300.
    EXPECT_DOUBLE_EQ(rings->radius(), 0.75 * w / 2);
    EXPECT_DOUBLE_EQ(rings->period(), 6) << "the rings run at half speed";
    EXPECT_EQ(rings->center(), panel->animation()->picture()->center());
    auto picture = panel->animation()->picture();
    ASSERT_FALSE(picture->imageView()->image().isNull()) << "the teaser's picture is among the program's pictures";
    EXPECT_NEAR(picture->frame().height(), picture->frame().width() * 600 / 800, 1) << "at the picture's own shape";
    // At a period of 6, time 1.5 puts pulse 0 a quarter of the way. The expected values fit 8
    // pulses spaced 6 / 8 = 0.75 apart: pulse 4 then starts at 3, still stands at 0 at time 1.5
    // and reaches (4.5 - 3) / 6 = 0.25 at time 4.5.
    EXPECT_DOUBLE_EQ(rings->progress(0, 1.5), 0.25);
    EXPECT_DOUBLE_EQ(rings->progress(4, 1.5), 0) << "a later pulse has not started yet";
    EXPECT_DOUBLE_EQ(rings->progress(4, 4.5), 0.25);
    saveScreenshot("streaming-teaser");

    tapView(*panel);
    advance(1);
    EXPECT_FALSE(panel->superview());
}

}
