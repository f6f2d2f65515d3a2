// The list rows, the section header, the check-mark rows, the full-width row layout and the options screen base.

#include "tests/app/ui/ScreensFixture.h"

#include "app/animation/CheetahManager.h"
#include "app/controls/AIFlatSwitch.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/controls/StandardButton.h"
#include "app/ui/DefaultOptionsViewController.h"
#include "app/ui/EditAndSelectFrameCell.h"
#include "app/ui/EditDeleteAndSelectFrameCell.h"
#include "app/ui/LensPickerCell.h"
#include "app/ui/OptionsHeader.h"
#include "app/ui/PinEditTableCell.h"
#include "app/ui/RecentCameraCell.h"
#include "app/ui/SpringyCollectionViewFlowLayout.h"
#include "app/ui/TopMenuBar.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Rows are built at a fixed 600 by 46, while the screen's size and notch come from the device
// model given to the base fixture. The model has a default because googletest constructs fixtures
// without arguments.
struct ListCellsTest : test::ScreensFixture {
    explicit ListCellsTest(const char* model = "iPhone8,1")
        : test::ScreensFixture(model)
    {
    }
    void SetUp() override
    {
        test::ScreensFixture::SetUp();
        // The animation manager is shared by the whole process, so it is emptied before and after
        // a test to keep one test's running animations out of the next.
        CheetahManager::sharedInstance().reset();
    }
    void TearDown() override { CheetahManager::sharedInstance().reset(); }
    gfx::Rect row() const { return gfx::Rect(0, 0, 600, 46); }
};

// Runs the same helpers on a notched model whose screen is 844 wide, against 667 for the default
// one.
struct NotchedListCellsTest : ListCellsTest {
    NotchedListCellsTest()
        : ListCellsTest("iPhone14,7")
    {
    }
};

// The title spans 10 to 540 and the arrow 545 to 575, which leaves 25 free at the right of a 600
// wide row. The arrow's colour is shared with the title, and selection shows as half opacity on
// the whole cell.
TEST_F(ListCellsTest, TheBaseRow)
{
    auto cell = OptionsTableCell::create(row());
    EXPECT_EQ(cell->headerLabel()->frame(), gfx::Rect(10, 13, 530, 20)) << "no inset: the title starts at 10";
    EXPECT_EQ(cell->headerLabel()->textColor(), appColor());
    EXPECT_EQ(cell->backgroundColor(), universalGreyBack());
    EXPECT_EQ(cell->arrowRect(), gfx::Rect(545, 7, 30, 30));
    cell->setArrowColor(gfx::Color::pureRed());
    EXPECT_EQ(cell->headerLabel()->textColor(), gfx::Color::pureRed());
    cell->setSelected();
    EXPECT_EQ(cell->alpha(), 0.5);
    cell->unSelect();
    EXPECT_EQ(cell->alpha(), 1);
}

// The row keeps its width of 600 here, so the shifts come from the notch alone: the arrow moves 15
// to the left, from 545 to 530. The header ignores the width of 100 it is given and takes the
// screen's; its button sits 40 from the right edge instead of 20.
TEST_F(NotchedListCellsTest, ANotchMovesTheTitleAndTheArrow)
{
    auto cell = OptionsTableCell::create(row());
    EXPECT_EQ(cell->headerLabel()->frame().minX(), 47);
    EXPECT_EQ(cell->arrowRect(), gfx::Rect(530, 7, 30, 30));
    auto header = OptionsHeader::create(gfx::Rect(0, 0, 100, 40));
    EXPECT_EQ(width(*header), 844);
    EXPECT_EQ(rightX(*header->addButton()), 844 - 40);
    EXPECT_EQ(header->headerLabel()->frame().minX(), 50);
}

// Buttons are chained from the right edge with gaps of 20: the first ends at 600 - 20 = 580, and
// the next ends 20 before the first one's left side. The expectations use the neighbours'
// positions rather than fixed numbers, so a change in a button's width does not break them.
TEST_F(ListCellsTest, SetUpRowsPlaceTheirButtonsFromTheRight)
{
    auto recent = RecentCameraCell::create(row());
    EXPECT_EQ(rightX(*recent->pinButton()), 580);
    EXPECT_EQ(recent->pinButton()->text(), "SAVE");
    EXPECT_EQ(rightX(*recent->shareButton()), x(*recent->pinButton()) - 20);
    // The title's width, not its right edge, is the share button's x less 20.
    EXPECT_EQ(width(*recent->headerLabel()), x(*recent->shareButton()) - 20);
    recent->setColor(gfx::Color::pureGreen());
    EXPECT_EQ(recent->pinButton()->customColor(), gfx::Color::pureGreen());
    EXPECT_EQ(recent->headerLabel()->textColor(), gfx::Color::pureGreen());

    auto pinned = PinEditTableCell::create(row());
    EXPECT_EQ(rightX(*pinned->deleteButton()), 580);
    EXPECT_EQ(pinned->deleteButton()->colorToUse(), warningRed());
    EXPECT_EQ(rightX(*pinned->pinButton()), x(*pinned->deleteButton()) - 20);
    EXPECT_EQ(rightX(*pinned->shareButton()), x(*pinned->pinButton()) - 20);
    EXPECT_EQ(pinned->pinButton()->text(), "EDIT");
    // Kept from the pinned state, to show below that unpinning widens the title: its width is then
    // measured from the delete button instead of the leftmost one.
    double setUpWidth = width(*pinned->headerLabel());
    pinned->setPinned(false);
    EXPECT_EQ(pinned->pinButton()->text(), "SAVE");
    EXPECT_EQ(width(*pinned->headerLabel()), x(*pinned->deleteButton()) - 20);
    EXPECT_GT(width(*pinned->headerLabel()), setUpWidth);

    auto header = OptionsHeader::create(gfx::Rect(0, 0, 100, 40));
    EXPECT_EQ(width(*header), 667);
    EXPECT_EQ(rightX(*header->addButton()), 647);
}

// Two ways of setting the state are covered. setSwitch takes effect at once, with no time stepped
// before its checks; after setCellSelected the mark's opacity is read once time has passed. They
// also leave different title opacities when off: 0.8 after setSwitch and 0.5 after
// setCellSelected.
TEST_F(ListCellsTest, CheckMarkRowsShowTheirState)
{
    auto cell = LensPickerCell::create(row());
    root->addSubview(cell);
    EXPECT_FALSE(cell->cellSelected());
    EXPECT_EQ(cell->headerLabel()->alpha(), 1) << "untouched until the first state";
    EXPECT_EQ(rightX(*cell->flatSwitch()), 580);
    EXPECT_TRUE(cell->deleteButton()->isHidden());
    // The mark takes no touches itself, so a tap on it has to be handled by something else in the
    // row.
    EXPECT_FALSE(cell->flatSwitch()->isUserInteractionEnabled());

    cell->setSwitch(false);
    EXPECT_EQ(cell->headerLabel()->alpha(), 0.8);
    EXPECT_EQ(cell->flatSwitch()->alpha(), 0.2);
    cell->setSwitch(true);
    EXPECT_TRUE(cell->flatSwitch()->isSelected());
    EXPECT_EQ(cell->flatSwitch()->alpha(), 1);

    cell->setCellSelected(false);
    EXPECT_EQ(cell->headerLabel()->alpha(), 0.5);
    advance(0.05);
    // The opposite state is set 0.05 s into the first change. After another 0.3 s the mark must be
    // fully opaque, so nothing left of the earlier change may pull it back to 0.2.
    cell->setCellSelected(true);
    advance(0.3);
    EXPECT_TRUE(cell->cellSelected());
    EXPECT_NEAR(cell->flatSwitch()->alpha(), 1, 1e-6) << "the second write wins";
    cell->setCellSelected(false);
    advance(0.3);
    EXPECT_NEAR(cell->flatSwitch()->alpha(), 0.2, 1e-6);
}

// These rows space their controls by 30 rather than 20, and run from the right as mark, delete,
// edit. Where delete is hidden, edit moves up beside the mark instead of leaving a hole.
TEST_F(ListCellsTest, FrameLineRowsTakeTheSwitchTapThroughTheirButton)
{
    auto withDelete = EditDeleteAndSelectFrameCell::create(row());
    EXPECT_FALSE(withDelete->deleteButton()->isHidden());
    EXPECT_EQ(rightX(*withDelete->deleteButton()), x(*withDelete->flatSwitch()) - 30);
    EXPECT_EQ(rightX(*withDelete->editButton()), x(*withDelete->deleteButton()) - 30);
    EXPECT_EQ(width(*withDelete->editButton()), 60);
    EXPECT_EQ(withDelete->headerLabel()->frame().minX(), 40);

    auto cell = EditAndSelectFrameCell::create(row());
    root->addSubview(cell);
    EXPECT_TRUE(cell->deleteButton()->isHidden());
    EXPECT_EQ(rightX(*cell->editButton()), x(*cell->flatSwitch()) - 30);
    // An equal frame puts the button's touch area exactly over the mark, which is why the tap
    // aimed at the mark below reaches the button's handler.
    EXPECT_EQ(cell->switchButton()->frame(), cell->flatSwitch()->frame());
    int flips = 0;
    // The handler does the toggling. Had the row toggled itself as well, one tap would flip the
    // state twice and leave it unselected.
    cell->switchButton()->setDidTouchUpInside([&] {
        ++flips;
        cell->setCellSelected(!cell->cellSelected());
    });
    cell->setSwitch(false);
    tapView(*cell->flatSwitch());
    EXPECT_EQ(flips, 1);
    EXPECT_TRUE(cell->cellSelected());
    // setSwitch(false) put the title at 0.8; selecting through setCellSelected leaves it there.
    EXPECT_EQ(cell->headerLabel()->alpha(), 0.8) << "this row leaves the title alone";
}

// Serves the same number of rows for whichever section is asked about. The reuse name must match
// the one the test registers with the list.
struct Rows : ui::CollectionViewDataSource {
    int count = 4;
    int numberOfItems(ui::CollectionView&, int) override { return count; }
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView& view, const ui::IndexPath& path) override
    {
        return view.dequeueReusableCell("Cell", path);
    }
};

// Rows are 46 high with a gap of 1, a pitch of 47: row 1 starts at 47 and row 3 at 3 * 47 = 141.
TEST_F(ListCellsTest, TheRowLayoutGivesFullWidthRows)
{
    auto layout = SpringyCollectionViewFlowLayout::create();
    auto list = ui::CollectionView::create(gfx::Rect(0, 0, 600, 300), layout);
    auto rows = std::make_shared<Rows>();
    list->registerCell("Cell", [] { return OptionsTableCell::create(gfx::Rect(0, 0, 600, 46)); });
    // The local pointer keeps the data source alive until the test ends, whatever kind of
    // reference the list holds.
    list->dataSource = rows;
    root->addSubview(list);
    list->reloadData();
    // The attributes are read after a layout pass, both here and after the list's width changes to
    // 700.
    window->layoutPass();
    auto second = layout->attributesForItem({ 0, 1 });
    ASSERT_TRUE(second);
    EXPECT_EQ(second->frame, gfx::Rect(0, 47, 600, 46));
    EXPECT_EQ(layout->attributesForItem({ 0, 3 })->frame.minY(), 141);
    list->setFrame(gfx::Rect(0, 0, 700, 300));
    window->layoutPass();
    EXPECT_EQ(layout->attributesForItem({ 0, 0 })->frame.width(), 700);
}

// The smallest options screen: it counts how often the base calls setUp, and adds one background
// segment there so that the test can see what the base keeps of it.
class Settings : public DefaultOptionsViewController {
public:
    static std::shared_ptr<Settings> create() { return std::shared_ptr<Settings>(new Settings()); }
    int setUps = 0;

protected:
    void setUp() override
    {
        ++setUps;
        backSegment(gfx::Rect(0, 0, 600, 80));
    }
};

TEST_F(ListCellsTest, TheOptionsScreenBase)
{
    auto screen = Settings::create();
    window->setRootViewController(ui::NavigationController::create(screen));
    advance(0.1);
    // Putting the screen in a navigation controller is enough to have setUp called, and it must
    // run exactly once or a screen would build its contents twice.
    EXPECT_EQ(screen->setUps, 1);
    ASSERT_TRUE(screen->topMenu());
    EXPECT_EQ(screen->topMenu()->headerLabel()->text(), "CAMERA SETTINGS");
    EXPECT_EQ(screen->topMenu()->superview(), screen->view());
    // The scroller starts under the 37 high top bar and takes the rest of the 375 high screen.
    EXPECT_EQ(screen->scroller()->frame(), gfx::Rect(0, 37, 667, 375 - 37));
    EXPECT_FALSE(screen->scroller()->showsVerticalScrollIndicator());
    EXPECT_TRUE(screen->backs.empty()) << "backSegment does not record";

    // The two edge lines are placed from the segment's bottom, at height - 2 and height - 1: 78
    // and 79 for 80, then 118 and 119 for 120. They are 667 wide, as the screen is, though the
    // segment is 600.
    auto segment = DefaultOptionsViewController::BackSegment::create(gfx::Rect(0, 0, 600, 80));
    EXPECT_EQ(y(*segment->darkOverlay()), 78);
    EXPECT_EQ(y(*segment->lightOverlay()), 79);
    EXPECT_EQ(width(*segment->darkOverlay()), 667);
    // The segment has to be in the window's tree for the layout pass below to reach it.
    screen->view()->addSubview(segment);
    segment->setFrame(gfx::Rect(0, 0, 600, 120));
    window->layoutPass();
    EXPECT_EQ(y(*segment->darkOverlay()), 118);
    EXPECT_EQ(y(*segment->lightOverlay()), 119);

    auto caption = screen->addLabel(gfx::Rect(0, 0, 200, 40), "Frame lines");
    EXPECT_EQ(caption->text(), "FRAME LINES");
    EXPECT_EQ(caption->textColor(), gfx::Color::white());
    EXPECT_EQ(caption->font().pointSize(), 15);
    EXPECT_EQ(caption->numberOfLines(), 2);
    // addLabel builds and styles the label but does not place it, so the caller has to add it to a
    // view.
    EXPECT_FALSE(caption->superview());
}

}
