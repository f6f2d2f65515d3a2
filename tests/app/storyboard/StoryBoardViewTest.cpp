// Camera-move boards: the moves and their titles, the arrows' frames, rebuilding and drawing off screen.

#include "app/storyboard/StoryBoardView.h"

#include "tests/app/looks/LooksFixture.h"

#include <gtest/gtest.h>

namespace {

using Move = orv::StoryBoardView::StoryboardType;
using StoryBoardViewTest = test::LooksFixture;

// Checks the camera-move boards through their direct subviews and through a picture rendered
// without a window. A board is created from a frame, a move and a colour, and the frames of its
// arrows are collected in subview order, so one vector comparison covers their number, order and
// geometry. The last test then writes to the board's setters and watches the subviews being
// replaced.
std::vector<gfx::Rect> framesOf(const orv::StoryBoardView& board)
{
    std::vector<gfx::Rect> frames;
    for (auto& view : board.subviews())
        frames.push_back(view->frame());
    return frames;
}

}

TEST_F(StoryBoardViewTest, TheTenMovesAndTheirTitles)
{
    const auto& cases = orv::StoryBoardView::allCases();
    ASSERT_EQ(cases.size(), 10u);
    EXPECT_EQ(cases.front(), Move::dollyIn);
    EXPECT_EQ(cases.back(), Move::craneUp);
    EXPECT_EQ(orv::StoryBoardView::title(Move::craneUp), "CRANE  OR JIB UP");
    EXPECT_EQ(orv::StoryBoardView::title(Move::craneDown), "CRANE OR JIB DOWN");
}

TEST_F(StoryBoardViewTest, ArrowsOfABoardOfFourHundredByThreeHundred)
{
    // Expected frames are worked out for 400 by 300. The pan arrows start at 80, a fifth of the
    // width, and are 240 wide, so 80 is left on the right too. The dollyOut arrow is centred at
    // (400 - 37.5) / 2 = 181.25 and ends at the bottom edge, 225 + 75 = 300.
    struct Case {
        Move move;
        std::vector<gfx::Rect> frames;
        const char* why;
    } cases[] = {
        { Move::zoomIn, { { 0, 0, 50, 50 }, { 350, 0, 50, 50 }, { 350, 250, 50, 50 }, { 0, 250, 50, 50 } }, "corners" },
        { Move::panLeft, { { 80, 0, 240, 30 }, { 80, 270, 240, 30 } }, "top and bottom" },
        { Move::dollyOut, { { 181.25, 225, 37.5, 75 } }, "one holder at the bottom" },
        { Move::craneDown, { { 0, 75, 37.5, 150 }, { 362.5, 75, 37.5, 150 } }, "left and right" },
        { Move::tiltDown, { { 350, 125, 50, 50 }, { 0, 125, 50, 50 } }, "two holders" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        auto board = orv::StoryBoardView::create({ 0, 0, 400, 300 }, c.move, gfx::Color::white());
        EXPECT_EQ(framesOf(*board), c.frames);
        EXPECT_FALSE(board->isUserInteractionEnabled());
    }
}

TEST_F(StoryBoardViewTest, ABoardIsCompleteOffScreenAndRebuildsOnEveryWrite)
{
    auto board = orv::StoryBoardView::create({ 0, 0, 400, 300 }, Move::zoomOut, gfx::Color::pureRed());
    gfx::Image image = board->renderImage(1);
    // Counts the pixels of the top-left 50 by 50 corner that are both opaque enough and red. The
    // arrow covers only part of those 2500 pixels, so the limit is low.
    int red = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x)
            red += image.pixelColor(x, y).alpha() > 0.5 && image.pixelColor(x, y).red() > 0.9;
    EXPECT_GT(red, 100) << "the top-left arrow is drawn in red";

    // A foreign view is added to show that a rebuild clears all subviews, not just the arrows the
    // board made itself.
    auto stray = ui::View::create({ 0, 0, 5, 5 });
    board->addSubview(stray);
    board->setStoryboardType(Move::panRight);
    EXPECT_EQ(board->subviews().size(), 2u);
    EXPECT_FALSE(stray->superview()) << "a rebuild removes everything";
    // Holding the old arrow keeps it alive, so its address can't be reused by a new one and the
    // pointer comparison below is meaningful.
    auto first = board->subviews().front();
    board->setCurrentColor(gfx::Color::pureRed());
    EXPECT_NE(board->subviews().front(), first) << "the same colour still rebuilds";
    auto element = std::static_pointer_cast<orv::ArrowElement>(board->subviews().front());
    EXPECT_EQ(element->fillColor(), gfx::Color::pureRed());
}
