// The camera-move picker: its grid's frame and item size, the boards in the picker's colour, choosing and closing.

#include "app/storyboard/ChooseArrowsView.h"
#include "app/silhouettes/ZoomAndSnapFlowLayout.h"
#include "app/storyboard/ArrowCollectionViewCell.h"

#include "app/controls/AnimatingCloseButtonFromNothing.h"
#include "app/foundation/DeviceFacts.h"

#include "tests/app/looks/LooksFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Move = orv::StoryBoardView::StoryboardType;

// Keeps every reported move in order, so a test sees a repeated report as well as a wrong one.
struct Screen : orv::ChooseArrowDelegate {
    std::vector<Move> chosen;
    void addArrows(Move move) override { chosen.push_back(move); }
};

struct ChooseArrowsViewTest : test::LooksFixture {
    std::shared_ptr<orv::ChooseArrowsView> picker;
    std::shared_ptr<Screen> screen = std::make_shared<Screen>();
    std::optional<pf::ScopedDeviceProfile> phone;

    // Builds a new window and picker for each case. The device profile and the small-phone fact
    // are set before the picker is created, because the expected grid depends on them.
    void open(gfx::Size size, bool smallPhone)
    {
        // A phone for the small cases, the tablet-like desktop profile for the others.
        phone.reset();
        // With no small phone the optional stays empty, so no phone profile from an earlier case
        // is left in force.
        if (smallPhone)
            phone.emplace("iPhone8,1");
        orv::setIsIphone6OrSmaller(smallPhone);
        window = ui::Window::create(size, 1);
        window->tick(now());
        picker = orv::ChooseArrowsView::create({ 0, 0, size.width, size.height }, gfx::Color::pureRed());
        picker->setDelegate(screen);
        window->addSubview(picker);
        advance(0.5);
    }
    // The small-phone fact is set through a free function and outlives the fixture, so it is reset
    // here or later tests would inherit it.
    void TearDown() override { orv::resetDeviceFactsForTesting(); }
    // Gives null when the grid has no cell for the item, so callers assert on it before use. The
    // cast is unchecked and relies on the grid holding only this kind of cell.
    std::shared_ptr<orv::ArrowCollectionViewCell> cell(int item)
    {
        return std::static_pointer_cast<orv::ArrowCollectionViewCell>(
            picker->collectionView()->cellForItem({ 0, item }));
    }
};

}

TEST_F(ChooseArrowsViewTest, TheGridFitsFourOrSixBoardsARow)
{
    // The expected widths leave 20 points before, between and after the boards. Four a row: (647 -
    // 5 * 20) / 4 = 136.75. Six a row: (1160 - 7 * 20) / 6 = 170. The height is the width over
    // 1.333 plus 20, so 170 gives about 147.5.
    struct Case {
        gfx::Size size;
        bool smallPhone;
        gfx::Rect grid;
        gfx::Size item;
        const char* why;
    } cases[] = {
        { { 667, 375 }, true, { 10, 50, 647, 325 }, { 136.75, 136.75 / 1.333 + 20 }, "small phone, four a row" },
        { { 1180, 820 }, false, { 10, 80, 1160, 740 }, { (1160 - 140) / 6.0, (1160 - 140) / 6.0 / 1.333 + 20 },
            "a tablet: six a row, lower under the title" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        open(c.size, c.smallPhone);
        EXPECT_EQ(picker->collectionView()->frame(), c.grid);
        ASSERT_TRUE(picker->flowLayout()) << "the zooming layout is made with the picker";
        EXPECT_NE(std::static_pointer_cast<ui::CollectionViewFlowLayout>(picker->flowLayout()),
            picker->collectionView()->layout())
            << "but the grid keeps the standard one";
        EXPECT_NEAR(picker->itemSize().width, c.item.width, 1e-9);
        EXPECT_NEAR(picker->itemSize().height, c.item.height, 1e-9);
    }
}

TEST_F(ChooseArrowsViewTest, EachCellShowsItsMoveInThePickersColour)
{
    open({ 667, 375 }, true);
    ASSERT_EQ(picker->collectionView()->numberOfItems(0), 10);
    auto first = cell(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->type(), Move::dollyIn);
    EXPECT_EQ(first->label()->text(), "DOLLY IN");
    EXPECT_EQ(first->colour(), gfx::Color::pureRed());
    // The arrow element is reached by its place, as the first child of the board's first child,
    // and cast without a check. Another view put in front of either would break this line.
    auto element = std::static_pointer_cast<orv::ArrowElement>(first->board()->subviews().front()->subviews().front());
    EXPECT_EQ(element->fillColor(), gfx::Color::pureRed());
    EXPECT_EQ(first->board()->backgroundColor(), gfx::Color::black());
    EXPECT_DOUBLE_EQ(first->label()->frame().maxY(), first->bounds().height());

    // Setting a second type on a live cell does what reuse does while scrolling, without having to
    // scroll.
    first->setType(Move::panLeft);
    EXPECT_EQ(first->label()->text(), "PAN LEFT") << "a reused cell shows its new move";
}

TEST_F(ChooseArrowsViewTest, ChoosingReportsOnceAndTheCloseControlReportsNothing)
{
    open({ 667, 375 }, true);
    auto third = cell(2);
    ASSERT_TRUE(third);
    tapView(*third);
    // No time passes between the two taps, so the second one reaches the picker while it is still
    // fading out.
    tapView(*third);
    ASSERT_EQ(screen->chosen.size(), 1u) << "a fading picker takes no second choice";
    EXPECT_EQ(screen->chosen[0], Move::zoomIn);
    advance(0.5);
    EXPECT_FALSE(picker->superview()) << "gone 0.4 s after the choice";

    // The same screen object serves both pickers, so the earlier choice must be forgotten before
    // checking that closing reports none.
    screen->chosen.clear();
    open({ 667, 375 }, true);
    // The button keeps 10 points from the right edge: 667 - 10 - 40 = 617.
    EXPECT_EQ(picker->closeButton()->frame(), (gfx::Rect { 617, 5, 40, 40 }));
    tapView(*picker->closeButton());
    advance(0.5);
    EXPECT_TRUE(screen->chosen.empty());
    EXPECT_FALSE(picker->superview());
}
