// The tip carousel: the silhouette pages with their dots and close button, the top tip's timer, tap and Stop
// Showing button, the tip list, and the dots following the page the pages come to rest on.

#include "app/controls/PageControl.h"
#include "app/controls/StandardButton.h"
#include "app/help/HelpPage.h"
#include "app/help/ScrollingHelp.h"
#include "app/shell/GlobalSettings.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/ui/ScrollView.h"
#include "tests/app/ui/ScreensFixture.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace orv;
using HelpType = ScrollingHelp::HelpType;

namespace {

struct TipCarouselTest : test::ScreensFixture {
    test::TempHome home;

    // Returns the pages in the order of the scroll view's children, which the tests treat as left
    // to right, and skips children of other types.
    std::vector<std::shared_ptr<HelpPage>> pages(const ScrollingHelp& help)
    {
        std::vector<std::shared_ptr<HelpPage>> found;
        for (auto& child : help.scrollView()->subviews()) {
            if (auto page = std::dynamic_pointer_cast<HelpPage>(child))
                found.push_back(page);
        }
        return found;
    }
};

TEST_F(TipCarouselTest, TheSilhouettePagesHaveDotsAndACloseButton)
{
    auto help = show(ScrollingHelp::create(root->bounds(), HelpType::silhouette));
    auto shown = pages(*help);
    ASSERT_EQ(shown.size(), 6u);
    // The window is 667 by 375 points and each page is as wide as it: six make 4002, and the
    // fourth, index 3, starts at 2001.
    EXPECT_EQ(help->scrollView()->contentSize(), (gfx::Size { 667 * 6, 375 }));
    EXPECT_DOUBLE_EQ(x(*shown[3]), 667 * 3);
    EXPECT_EQ(shown[0]->label()->text(), ScrollingHelp::titles(HelpType::silhouette)[0]);
    ASSERT_TRUE(help->pageControl());
    EXPECT_EQ(help->pageControl()->numberOfPages(), 6);
    EXPECT_DOUBLE_EQ(bottomY(*help->pageControl()), 375 - 10);
    EXPECT_DOUBLE_EQ(rightX(*help->button()), 667 - 10) << "10 points clear of the (empty) right inset";
    EXPECT_FALSE(help->timer()) << "the silhouette pages stay until closed";
    saveScreenshot("tip-carousel");

    // Places the pages between two stops and reports the end of the movement by hand. 2.6 pages
    // round to page 3, and the offset has to move from 1734.2 to 2001 to match the dot.
    help->scrollView()->setContentOffset({ 667 * 2.6, 0 });
    help->scrollViewDidEndDecelerating(*help->scrollView());
    EXPECT_EQ(help->pageControl()->currentPage(), 3);
    EXPECT_DOUBLE_EQ(help->scrollView()->contentOffset().x, 667 * 3) << "the pages rest on a whole page";

    // The closing is given a second to finish before the view is expected to be out of its parent.
    tapView(*help->button());
    advance(1);
    EXPECT_EQ(help->superview(), nullptr);
}

TEST_F(TipCarouselTest, TheDotsFollowThePagesAsTheyAreSwiped)
{
    auto help = show(ScrollingHelp::create(root->bounds(), HelpType::silhouette));
    ASSERT_TRUE(help->pageControl());
    // A swipe to the left by most of a page, at a user's pace, one frame at a time.
    auto swipe = [&](double from, double to) {
        press({ from, 200 });
        for (int step = 1; step <= 20; ++step) {
            advance(1.0 / 60);
            move({ from + (to - from) * step / 20, 200 });
        }
        lift({ to, 200 });
        advance(1.5);
    };
    swipe(600, 150);
    // The expected dot is worked out from where the pages really stopped, since how far a swipe
    // carries them depends on the scroll view's slowing down. The checks after it only ask for
    // progress, not for a certain page.
    EXPECT_EQ(help->pageControl()->currentPage(), int(std::lround(help->scrollView()->contentOffset().x / 667)));
    EXPECT_GE(help->pageControl()->currentPage(), 1) << "the pages moved on, and the dots with them";
    int reached = help->pageControl()->currentPage();
    swipe(600, 150);
    EXPECT_GT(help->pageControl()->currentPage(), reached);
    swipe(150, 600);
    EXPECT_EQ(help->pageControl()->currentPage(), int(std::lround(help->scrollView()->contentOffset().x / 667)))
        << "and back";
}

TEST_F(TipCarouselTest, TheTopTipLeavesAfterSixSecondsOrOnATap)
{
    // The last argument is the time that passes while the view is shown, so one of the six seconds
    // is already gone when the waiting below begins.
    auto help = show(ScrollingHelp::create(root->bounds(), HelpType::randomIntro), 1);
    auto shown = pages(*help);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(help->scrollView()->contentSize().width, 667) << "exactly one page wide";
    EXPECT_FALSE(help->pageControl()) << "no dots for one page";
    // The tip is asked for a second time here, so the comparison holds only as long as
    // randomQuote() gives the same tip on both calls.
    EXPECT_EQ(shown[0]->label()->text(), "Orvane Top Tip\n\n" + ScrollingHelp::randomQuote());
    EXPECT_EQ(help->button()->text(), "Stop Showing");
    EXPECT_DOUBLE_EQ(bottomY(*help->button()), 375 - 20);
    saveScreenshot("top-tip");
    // The times add up from the making of the view: 1 + 4.9 = 5.9 seconds, still opaque; 6.1,
    // fading; 6.6, removed.
    advance(4.9);
    EXPECT_NEAR(help->alpha(), 1, 1e-9) << "still there just before six seconds from its making";
    advance(0.2);
    EXPECT_LT(help->alpha(), 1) << "fading from six seconds";
    advance(0.5);
    EXPECT_EQ(help->superview(), nullptr);

    auto tapped = show(ScrollingHelp::create(root->bounds(), HelpType::randomIntro), 1);
    // The point lies away from the button at the bottom, so this is a tap on the tip itself: it
    // closes early and, unlike the button, leaves the setting on.
    tap({ 100, 100 });
    advance(0.5);
    EXPECT_EQ(tapped->superview(), nullptr);
    EXPECT_TRUE(shell::GlobalSettings::showTips().get()) << "a tap keeps the tips on";
}

TEST_F(TipCarouselTest, StopShowingTurnsTheDevicesTipsOff)
{
    auto help = show(ScrollingHelp::create(root->bounds(), HelpType::randomIntro), 1);
    tapView(*help->button());
    advance(0.5);
    EXPECT_EQ(help->superview(), nullptr);
    EXPECT_FALSE(shell::GlobalSettings::showTips().get());
    EXPECT_TRUE(shell::GlobalSettingsiCloud::showTips().get()) << "the synced setting of the same name is untouched";
    // Long enough to pass the six seconds at which the timer would have fired, had the button left
    // it running.
    advance(7);
    EXPECT_EQ(root->subviews().size(), 0u) << "the timer was stopped, nothing comes back";
}

TEST(TipListTest, TheListStartsWithTheEditionsTips)
{
    // This test has no fixture, so it makes its own home, which keeps it apart from settings saved
    // elsewhere.
    test::TempHome home;
    auto tips = ScrollingHelp::tips();
    ASSERT_EQ(tips.size(), 22u);
    EXPECT_EQ(tips.front(), "You can stream Orvane to other devices with Orvane Stream.");
    // In a new home the chosen tip is the first in the list.
    EXPECT_EQ(ScrollingHelp::randomQuote(), tips.front());
    EXPECT_EQ(tips[5], "You can prevent these helpful tips showing, and customize Orvane, in the settings area");
    EXPECT_EQ(ScrollingHelp::titles(HelpType::silhouette).size(), 6u);
    // The list of pictures has to be as long as the list of titles, since each page takes one of
    // both; a picture that cannot be found still keeps its place.
    EXPECT_EQ(ScrollingHelp::images(HelpType::silhouette).size(), 6u) << "missing pictures still make pages";
}

}
