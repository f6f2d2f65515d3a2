/*
 * Tests the paged help view: its layout in wide and tall frames, the ways to turn a page, closing,
 * and how it is drawn. The current page ties the parts together, since the scroll offset, the page
 * dots and the explanation text must agree whichever way it was changed. Page turns made directly
 * are checked at once, while wheel turns and swipes need window ticks and a drained run loop
 * first. The last test renders the view to a picture and measures colours in it.
 */
#include "app/ui/OrvaneStreamHelp.h"
#include "app/controls/AnimatingCloseButtonFromNothing.h"
#include "app/controls/PageControl.h"
#include "app/ui/LoopedPlayer.h"
#include "app/viewkit/StandardLabel.h"
#include "platform/ui/AnimationEngine.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "tests/support/ManualRunLoop.h"
#include "tests/support/graphics/PictureChecks.h"

#include <gtest/gtest.h>

namespace {

class OrvaneStreamHelpTest : public ::testing::Test {
protected:
    // The animation engine is shared between tests, so its clock goes back to 0 on both sides of a
    // test.
    void SetUp() override { ui::AnimationEngine::shared().reset(0); }
    void TearDown() override { ui::AnimationEngine::shared().reset(0); }
    test::ManualRunLoop loop;
};

}

TEST_F(OrvaneStreamHelpTest, ClipAreaKeepsItsProportionAndTheControlsSitInsideIt)
{
    struct Case {
        gfx::Rect frame;
        gfx::Rect area;
        const char* why;
    };
    // The clip area keeps a ratio of 1.78. In 1000 by 500 the height decides: 500 * 1.78 = 890
    // wide, with (1000 - 890) / 2 = 55 left on each side. In 800 by 600 the width decides: 800 /
    // 1.78 is about 449 high.
    const Case cases[] = {
        { { 0, 0, 1000, 500 }, { 55, 0, 890, 500 }, "a wide view: full height, centred" },
        { { 0, 0, 800, 600 }, { 0, 0, 800, 800 / 1.78 }, "a tall view: full width, at the top" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto help = orv::OrvaneStreamHelp::create(c.frame);
        gfx::Rect area = help->scrollView()->frame();
        EXPECT_NEAR(area.minX(), c.area.minX(), 1e-6);
        EXPECT_NEAR(area.width(), c.area.width(), 1e-6);
        EXPECT_NEAR(area.height(), c.area.height(), 1e-6);
        // Four pages side by side, each as wide as the area: 3560 for the wide case.
        EXPECT_EQ(help->scrollView()->contentSize().width, area.width() * 4);
        EXPECT_EQ(help->headerLabel()->frame().minX(), area.minX() + 20);
        EXPECT_EQ(help->headerLabel()->frame().minY(), 20);
        EXPECT_EQ(help->close()->frame().maxX(), area.maxX() - 20);
        EXPECT_EQ(help->close()->frame().minY(), 20);
        // The dots hang from the bottom of the whole view, not of the clip area. In the tall case
        // they end at 590, well below the clips, though they stay centred on them.
        EXPECT_EQ(help->pageControl()->frame().maxY(), c.frame.height() - 10);
        EXPECT_EQ(help->pageControl()->center().x, help->scrollView()->center().x);
        EXPECT_EQ(help->scrollView()->subviews().size(), 4u + 2u) << "four clips besides the scroll indicators";
    }
}

TEST_F(OrvaneStreamHelpTest, TurningPagesChangesTheTextAndBackToTheFirstSitsLower)
{
    auto help = orv::OrvaneStreamHelp::create({ 0, 0, 1000, 500 });
    double headerBottom = help->headerLabel()->frame().maxY();
    EXPECT_EQ(help->explanationLabel()->text(), orv::OrvaneStreamHelp::explanations()[0]);
    // Before any page turn the text touches the header; coming back to page 0 places it 10 lower,
    // as checked further down. The starting layout and the one after a turn therefore differ for
    // the same page.
    EXPECT_EQ(help->explanationLabel()->frame().minY(), headerBottom);

    help->showPage(2, false);
    EXPECT_EQ(help->pageControl()->currentPage(), 2);
    EXPECT_EQ(help->explanationLabel()->text(), orv::OrvaneStreamHelp::explanations()[2]);
    // Without animation the offset is already at its final value, two page widths of 890, when
    // showPage returns.
    EXPECT_EQ(help->scrollView()->contentOffset().x, 2 * 890);

    help->showPage(9, false);
    EXPECT_EQ(help->pageControl()->currentPage(), 3) << "clamped to the last page";
    help->showPage(0, false);
    EXPECT_EQ(help->explanationLabel()->text(), orv::OrvaneStreamHelp::explanations()[0]);
    EXPECT_EQ(help->explanationLabel()->frame().minY(), headerBottom + 10);
    EXPECT_LE(help->explanationLabel()->frame().width(), help->headerLabel()->frame().width());
}

TEST_F(OrvaneStreamHelpTest, TheWheelTurnsOnePageATurnAndASwipeStillDoes)
{
    auto window = ui::Window::create({ 1000, 500 }, 1);
    auto help = orv::OrvaneStreamHelp::create({ 0, 0, 1000, 500 });
    window->setRootView(help);
    // One clock runs through the whole test and just grows; each tick gives the window the time
    // for the input that follows.
    double time = 0;
    window->tick(time);
    gfx::Point over { 500, 250 };
    // Each line: a run of turns 0.05 s apart (one notch of a wheel, or a touchpad's run of small ones), then the
    // page settles.
    struct Turns {
        const char* what;
        int count;
        gfx::Point by;
        int page;
    };
    // The runs build on each other, as each starts on the page the one before left: 0, 1, 2, 1, 2,
    // 3 and 3 again. Moving or dropping one changes what the later ones should expect.
    const Turns runs[] = {
        { "down: the next page", 1, { 0, -20 }, 1 },
        { "a touchpad's run of small turns moves one page", 6, { 0, -20 }, 2 },
        { "up: the page before", 1, { 0, 20 }, 1 },
        { "sideways, leftwards: the next page", 1, { -20, 0 }, 2 },
        { "down to the last page", 1, { 0, -20 }, 3 },
        { "and past it stays there", 1, { 0, -20 }, 3 },
    };
    for (const auto& run : runs) {
        for (int i = 0; i < run.count; ++i) {
            // Six turns at this spacing span 0.25 s from first to last and count as one gesture.
            // Without that grouping a touchpad would race through to the last page.
            time += 0.05;
            window->tick(time);
            // The turn is reported as taken even on the last page, where nothing moves.
            EXPECT_TRUE(window->scrollWheel(over, run.by)) << run.what;
        }
        // Half a second lets the page settle and separates this run from the next, so that the
        // next turn counts as a new one.
        time += 0.5;
        window->tick(time);
        loop.runUntilIdle();
        EXPECT_EQ(help->pageControl()->currentPage(), run.page) << run.what;
    }
    // A swipe still turns pages.
    time += 1;
    window->tick(time);
    window->touchDown(1, { 300, 250 });
    // The finger covers 100 points in 0.1 s, well short of half of an 890 wide page, yet this
    // quick swipe has to turn from page 3 back to 2.
    for (int step = 1; step <= 5; ++step) {
        time += 0.02;
        window->tick(time);
        window->touchMove(1, { 300.0 + step * 20, 250 });
    }
    window->touchUp(1, { 400, 250 });
    time += 0.5;
    window->tick(time);
    loop.runUntilIdle();
    EXPECT_EQ(help->pageControl()->currentPage(), 2) << "a rightwards swipe turns back a page";
}

TEST_F(OrvaneStreamHelpTest, CloseButtonFadesTheHelpOutAndRemovesIt)
{
    auto screen = ui::View::create({ 0, 0, 1000, 500 });
    auto help = orv::OrvaneStreamHelp::create(screen->bounds());
    screen->addSubview(help);
    // Fetches the button's handler and calls it directly, so no hit-testing or touch is involved.
    // Just the run loop is advanced afterwards, which is enough to see the help removed.
    help->close()->didTouchUpInside()();
    loop.advance(0.5);
    EXPECT_EQ(help->superview(), nullptr);
}

TEST(PageControlTest, CurrentPageStaysInRange)
{
    auto dots = orv::PageControl::create({ 0, 0, 200, 30 });
    // The page count comes first because the current page is clamped against it: with 4 pages, 7
    // becomes 3 and -2 becomes 0.
    dots->setNumberOfPages(4);
    dots->setCurrentPage(7);
    EXPECT_EQ(dots->currentPage(), 3);
    dots->setCurrentPage(-2);
    EXPECT_EQ(dots->currentPage(), 0);
    // In a row centred in a width of 200, the left margin equals the right one, so the first dot's
    // left edge and the last dot's right edge add up to 200.
    EXPECT_NEAR(dots->dotRect(0).minX() + dots->dotRect(3).maxX(), 200, 1e-9) << "the row is centred";
}

TEST_F(OrvaneStreamHelpTest, StreamHelpScreenshot)
{
    auto help = orv::OrvaneStreamHelp::create({ 0, 0, 1000, 500 });
    // Moves the clock on by a second before layout and drawing, so the picture is not taken at the
    // very start of an animation.
    ui::AnimationEngine::shared().advance(1);
    help->layoutIfNeeded();
    auto image = help->renderImage(1);
    std::filesystem::create_directories(std::filesystem::path(ORV_BINARY_DIR) / "screenshots");
    ASSERT_FALSE(image.writePng(std::filesystem::path(ORV_BINARY_DIR) / "screenshots" / "stream-help.png").isError());
    const auto& header = *help->headerLabel();
    // The label's bounds are converted to the help view's coordinates, which match the picture's
    // pixels because it is rendered at scale 1.
    gfx::Rect title = header.convertRectTo(header.bounds(), help.get());
    // The share is bounded on both sides: under 2 percent would mean missing text, and over 70
    // percent a filled block instead of letters.
    double letters = test::colorShare(image, title, header.textColor(), 0.2);
    EXPECT_GT(letters, 0.02) << "the header's text is drawn in its colour";
    EXPECT_LT(letters, 0.7) << "as letters";
    gfx::Rect close = help->close()->convertRectTo(help->close()->bounds(), help.get());
    // The pixel at the corner of the button's frame serves as the background colour. The button
    // counts as drawn when more than 2 percent of the pixels in its frame differ from it.
    auto ground = image.pixelColor(int(close.minX()), int(close.minY()));
    EXPECT_GT(
        test::pixelShare(image, close, [&](const gfx::Color& c) { return !test::closeColors(c, ground, 0.1); }), 0.02)
        << "the close button is drawn over the ground";
}
