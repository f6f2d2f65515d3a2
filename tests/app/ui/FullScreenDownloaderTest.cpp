/*
 * Checks the grid's geometry by itself, then the whole downloader in a window on stepped time:
 * lighting a square, fading in, cancelling and fading out.
 */
#include "app/ui/FullScreenDownloader.h"

#include "app/viewkit/Palette.h"
#include "platform/ui/Control.h"
#include "tests/app/ui/FrameSteppedFixture.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

namespace {

using orv::FullScreenDownloader;

struct FullScreenDownloaderTest : test::FrameSteppedFixture {
    test::TempHome home;
};

// Squares are 10 wide at a pitch of 13, and the frame grows to hold them but keeps a width of at
// least 50. Five columns need 5 * 10 + 4 * 3 = 62; four need 49, so the width stays 50, while
// three rows make 3 * 10 + 2 * 3 = 36.
TEST_F(FullScreenDownloaderTest, GridsOfSquares)
{
    struct Case {
        int items;
        gfx::Size size;
        const char* why;
    };
    const Case cases[] = {
        { 0, { 50, 50 }, "no squares: the clear starting square" },
        { 1, { 50, 10 }, "one square at the top left" },
        { 10, { 50, 36 }, "rows of 4, 4 and 2" },
        { 25, { 62, 62 }, "5 by 5" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto grid = FullScreenDownloader::GridView::create({ 0, 0, 50, 50 }, c.items);
        EXPECT_EQ(grid->frame().size, c.size);
        EXPECT_EQ(static_cast<int>(grid->gridViews().size()), c.items);
    }
    auto ten = FullScreenDownloader::GridView::create({ 0, 0, 50, 50 }, 10);
    // Index 9 in rows of four is column 1 of row 2, so its origin is (1 * 13, 2 * 13).
    EXPECT_EQ(ten->gridViews()[9]->frame().origin, (gfx::Point { 13, 26 }));
}

TEST_F(FullScreenDownloaderTest, ProgressLightsOneSquareAndCancelTellsAtOnce)
{
    int cancelled = 0;
    auto downloader = FullScreenDownloader::create({ 0, 0, 320, 480 }, 10, [&] { ++cancelled; });
    window->addSubview(downloader);
    // Progress is a zero-based square index: 3 lights the fourth square and leaves its neighbour
    // white.
    downloader->setProgress(3);
    advance(0.5);
    const auto& squares = downloader->loader()->gridViews();
    EXPECT_EQ(squares[3]->backgroundColor(), orv::appColor());
    EXPECT_EQ(squares[2]->backgroundColor(), gfx::Color::white());
    EXPECT_EQ(downloader->alpha(), 1) << "faded in";
    downloader->setProgress(99);
    advance(0.1); // An index outside the grid lights nothing.

    // Found by position, so the cancel control has to stay the last subview.
    auto cancel = downloader->subviews().back();
    auto button = std::dynamic_pointer_cast<ui::Control>(cancel);
    ASSERT_TRUE(button);
    button->sendActions(ui::touchUpInside);
    EXPECT_EQ(cancelled, 1) << "before the fade has ended";
    EXPECT_TRUE(downloader->superview());
    advance(0.5);
    EXPECT_FALSE(downloader->superview());
}

}
