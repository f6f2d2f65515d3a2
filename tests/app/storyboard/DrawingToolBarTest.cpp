// The drawing tool bar: its places, its reports to the painting screen, undo and redo, and the style button's looks.

#include "app/storyboard/DrawingToolBar.h"

#include "app/foundation/DeviceFacts.h"
#include "app/viewkit/Palette.h"

#include "tests/app/looks/LooksFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Type = orv::DrawingToolBar::DrawingButtonType;
using Style = orv::Canvas::DrawingStyle;

// Keeps the option reports in a list and counts the text tool apart, because that button must call
// addTypeTool and not showOptions.
struct Screen : orv::DrawingToolBarDelegate {
    std::vector<Type> shown;
    int typeTools = 0;
    void showOptions(Type type) override { shown.push_back(type); }
    void addTypeTool() override { ++typeTools; }
};

struct DrawingToolBarTest : test::LooksFixture {
    std::shared_ptr<orv::Canvas> canvas;
    std::shared_ptr<orv::DrawingToolBar> bar;
    std::shared_ptr<Screen> screen = std::make_shared<Screen>();

    // The base set-up runs first and the canvas comes before the bar, which is created with it.
    // The canvas ends at y = 300 and the bar starts at 310, so a tap on one never lands on the
    // other.
    void SetUp() override
    {
        LooksFixture::SetUp();
        orv::setIsIphone6OrSmaller(false);
        window = ui::Window::create({ 812, 375 }, 1);
        window->tick(now());
        canvas = orv::Canvas::create({ 0, 0, 812, 300 }, std::nullopt);
        bar = orv::DrawingToolBar::create({ 0, 310, 812, 50 }, canvas);
        bar->setDelegate(screen);
        window->addSubview(canvas);
        window->addSubview(bar);
        advance(1 / 60.0);
    }
    // Undoes the small-phone fact set in SetUp, which would otherwise carry over into other tests.
    void TearDown() override { orv::resetDeviceFactsForTesting(); }
    // Use this for any button that may be followed by another tap; without the wait the next tap
    // could fall into the lock and be lost.
    void tapButton(const ui::View& view)
    {
        tapView(view);
        advance(1.0); // past the buttons' brief touch lock
    }
};

}

TEST_F(DrawingToolBarTest, ButtonsSitAtTheirPlacesOnALargePhone)
{
    // The left group starts at 20 and steps right by 50. The right group starts at 812 - 50 = 762
    // and steps left by 50 down to 562. The preview is 80 wide, so it is centred at (812 - 80) / 2
    // = 366. The pointers are borrowed from the bar, which outlives the table.
    struct Case {
        const ui::View* view;
        double x;
        const char* why;
    } cases[] = {
        { bar->colorButton().get(), 20, "colour" },
        { bar->lineThicknessButton().get(), 70, "line thickness" },
        { bar->opacityButton().get(), 120, "opacity" },
        { bar->brushButton().get(), 170, "style" },
        { bar->redoButton().get(), 762, "redo" },
        { bar->undoButton().get(), 712, "undo" },
        { bar->typeButton().get(), 662, "text" },
        { bar->arrowsButton().get(), 612, "arrows" },
        { bar->standinButton().get(), 562, "silhouette" },
        { bar->linePreview().get(), 366, "pen preview, centred" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_DOUBLE_EQ(c.view->frame().minX(), c.x);
        // Half of the bar's height of 50, in the bar's own coordinates.
        EXPECT_DOUBLE_EQ(c.view->frame().midY(), 25);
    }
    EXPECT_DOUBLE_EQ(bar->linePreview()->frame().width(), 80);
}

TEST_F(DrawingToolBarTest, EachButtonReportsItsOwnKindAndTextAddsATypeTool)
{
    struct Case {
        const ui::View* view;
        Type type;
    } cases[] = {
        { bar->colorButton().get(), Type::color },
        { bar->lineThicknessButton().get(), Type::lineThickness },
        { bar->opacityButton().get(), Type::opacity },
        { bar->brushButton().get(), Type::brushType },
        { bar->arrowsButton().get(), Type::arrows },
        { bar->standinButton().get(), Type::standin },
    };
    for (const Case& c : cases) {
        // Cleared for each button, so the size check below shows one report per tap rather than a
        // running total.
        screen->shown.clear();
        tapButton(*c.view);
        ASSERT_EQ(screen->shown.size(), 1u);
        EXPECT_EQ(screen->shown.front(), c.type);
    }
    screen->shown.clear();
    tapButton(*bar->typeButton());
    EXPECT_EQ(screen->typeTools, 1);
    EXPECT_TRUE(screen->shown.empty());

    // An empty pointer takes the delegate away, and the button is then tapped with nobody to
    // report to.
    bar->setDelegate({});
    tapButton(*bar->colorButton());
    EXPECT_EQ(screen->typeTools, 1) << "without a delegate nothing is reported";
    // Turns a plain number into a kind of button and gives an empty result when no kind has that
    // number: 6 is the last valid one and 7 is already past the end.
    EXPECT_FALSE(orv::DrawingToolBar::drawingButtonType(7));
    EXPECT_EQ(orv::DrawingToolBar::drawingButtonType(6), Type::standin);
}

TEST_F(DrawingToolBarTest, UndoAndRedoFollowTheCanvasHistory)
{
    // A fresh canvas has no history, so the undo button is dimmed and takes no touches.
    EXPECT_DOUBLE_EQ(bar->undoButton()->alpha(), 0.5);
    EXPECT_FALSE(bar->undoButton()->isUserInteractionEnabled());
    EXPECT_FALSE(bar->redoButton()->isUserInteractionEnabled());

    // This tap goes to the canvas and records one state. The test then calls updateFromBrush
    // itself before looking at the buttons, and does so again after the undo.
    tap({ 100, 100 });
    bar->updateFromBrush();
    EXPECT_DOUBLE_EQ(bar->undoButton()->alpha(), 1);
    EXPECT_TRUE(bar->undoButton()->isUserInteractionEnabled());
    EXPECT_FALSE(bar->redoButton()->isUserInteractionEnabled());

    tapButton(*bar->undoButton());
    EXPECT_FALSE(canvas->canUndo()) << "the undo button undoes even without a delegate's help";
    // The refresh is also what turns the redo button on; the tap on it below depends on that.
    bar->updateFromBrush();
    EXPECT_FALSE(bar->undoButton()->isUserInteractionEnabled());
    EXPECT_TRUE(bar->redoButton()->isUserInteractionEnabled());
    tapButton(*bar->redoButton());
    EXPECT_TRUE(canvas->canUndo());
}

TEST_F(DrawingToolBarTest, TheStyleButtonTakesTheLookOfTheCanvasStyle)
{
    // Rectangles are 39 wide, 1.3 times the usual 30. A round button has a corner radius of 15,
    // half of 30. The last case returns to the plain look, so width, border and fill must all be
    // taken back.
    struct Case {
        Style style;
        double width;
        bool filled, ringed, round;
        const char* why;
    } cases[] = {
        { Style::filledRectangle, 39, true, false, false, "wide, filled, square" },
        { Style::outlineCircle, 30, false, true, true, "a round ring" },
        { Style::outlineRectangle, 39, false, true, false, "a wide ring" },
        { Style::pencil, 30, false, false, false, "the palette icon on clear" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        canvas->setDrawingStyle(c.style);
        bar->updateFromBrush();
        auto& button = *bar->brushButton();
        EXPECT_DOUBLE_EQ(button.frame().width(), c.width);
        EXPECT_DOUBLE_EQ(button.frame().minX(), 170) << "grows to the right from a fixed left edge";
        // Compares two truth values, so a fill that should be absent is checked as strictly as one
        // that should be there.
        EXPECT_EQ(button.backgroundColor() == orv::appColor(), c.filled);
        EXPECT_DOUBLE_EQ(button.borderWidth(), c.ringed ? 1 : 0);
        EXPECT_DOUBLE_EQ(button.cornerRadius(), c.round ? 15 : 0);
    }
    // The pencil was the last case of the loop, so the button still carries its icon here.
    EXPECT_EQ(bar->brushButton()->simpleButtonType(), orv::SimpleButtonType::palletteButton);
    canvas->setDrawingStyle(Style::eraser);
    bar->updateFromBrush();
    EXPECT_EQ(bar->brushButton()->simpleButtonType(), orv::SimpleButtonType::eraser);
}

TEST_F(DrawingToolBarTest, TheCheckerboardLeavesTheTopLeftSquareWhite)
{
    // Squares are 5 points wide, six across and twelve down. A square is grey when its column and
    // row add up to an odd number: (22, 57) is column 4, row 11, sum 15, so grey.
    auto board = orv::CheckeredBackGroundView::create({ 0, 0, 30, 60 }, 5);
    gfx::Image image = board->renderImage(1);
    EXPECT_EQ(image.pixelColor(2, 2), gfx::Color::white());
    EXPECT_NEAR(image.pixelColor(7, 2).red(), 2.0 / 3, 0.01);
    EXPECT_NEAR(image.pixelColor(2, 7).red(), 2.0 / 3, 0.01);
    EXPECT_EQ(image.pixelColor(7, 7), gfx::Color::white());
    EXPECT_NEAR(image.pixelColor(22, 57).red(), 2.0 / 3, 0.01) << "squares reach the bottom of a tall view";
    int grey = 0;
    // Samples near the centre of each square in the top six rows, away from the edges. Half of the
    // 36 squares must be grey.
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 6; ++column)
            grey += image.pixelColor(column * 5 + 2, row * 5 + 2) != gfx::Color::white();
    EXPECT_EQ(grey, 18);
}
