// The gallery thumbnail cell: its first look, the fitting of pictures, the selection rules and the archived cross.

#include "app/galleryviews/GalleryCollectionCell.h"

#include "app/viewkit/Palette.h"
#include "app/viewkit/PlainIcon.h"
#include "app/viewkit/StandardLabel.h"
#include "platform/ui/ImageView.h"
#include "tests/support/ManualRunLoop.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

// The picture can stay blank because the fitting depends on its width and height alone.
gfx::Image solid(int width, int height)
{
    auto image = gfx::Image::blank(width, height);
    return image;
}

class GalleryCollectionCellTest : public ::testing::Test {
protected:
    test::ManualRunLoop loop;
    // Declared after the run loop, so the cell is built once the loop exists and is destroyed
    // before it.
    std::shared_ptr<GalleryCollectionCell> cell = GalleryCollectionCell::create({ 0, 0, 100, 80 });
};

TEST_F(GalleryCollectionCellTest, ANewCellIsBlackWithThePencilAndAnEmptyLensLabel)
{
    EXPECT_EQ(cell->backgroundColor(), gfx::Color::black());
    EXPECT_EQ(cell->borderColor(), gfx::Color::black());
    EXPECT_EQ(cell->borderWidth(), 1);
    EXPECT_FALSE(cell->isSelected());
    EXPECT_FALSE(cell->notesIcon()->isHidden());
    // The overlays hang on the edges of the 100 by 80 cell: the pencil starts at 100 - 20 = 80,
    // the lens label at 100 - 50 = 50 across and 80 - 20 = 60 down.
    EXPECT_EQ(cell->notesIcon()->frame(), (gfx::Rect { 80, 0, 20, 20 }));
    EXPECT_EQ(cell->lensLabel()->frame(), (gfx::Rect { 50, 60, 50, 20 }));
    EXPECT_EQ(cell->lensLabel()->text(), "");
    EXPECT_EQ(cell->durationLabel()->frame(), (gfx::Rect { 0, 60, 45, 20 }));
    EXPECT_TRUE(cell->numberLabel()->isHidden());
    EXPECT_TRUE(cell->durationLabel()->isHidden());
    EXPECT_TRUE(cell->cross()->isHidden());
    EXPECT_EQ(cell->fullWidth(), 50);
    EXPECT_EQ(cell->cross()->superview().get(), cell.get()) << "the cross lies above the content view";
}

TEST_F(GalleryCollectionCellTest, PicturesFitInsideAOnePointMarginKeepingTheirAspect)
{
    struct Case {
        int width, height;
        gfx::Size thumb;
        const char* why;
    };
    // One point on each side leaves a box of 98 by 78. The first picture becomes 98 * 100 / 400 =
    // 24.5 high, the second 78 * 100 / 400 = 19.5 wide. The third becomes 78 * 500 / 400 = 97.5
    // wide; fitted by width it would be 98 * 400 / 500 = 78.4 high and break the margin.
    const Case cases[] = {
        { 400, 100, { 98, 24.5 }, "wider than the cell: the width rule" },
        { 100, 400, { 19.5, 78 }, "taller than the cell: the height rule" },
        { 500, 400, { 97.5, 78 }, "the cell's own aspect takes the height rule" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        cell->updateWithImage(solid(c.width, c.height));
        EXPECT_EQ(cell->thumb()->frame().size, c.thumb);
        EXPECT_EQ(cell->thumb()->center(), (gfx::Point { 50, 40 }));
    }
}

TEST_F(GalleryCollectionCellTest, OverlaysStayUntilAPictureIsShownAgain)
{
    cell->setFrame({ 0, 0, 200, 100 });
    EXPECT_EQ(cell->lensLabel()->frame().origin, (gfx::Point { 50, 60 })) << "a new size moves nothing";
    // Showing a picture lays the overlays out again from the size of that moment: 200 - 50 = 150,
    // 100 - 20 = 80 and 200 - 20 = 180.
    cell->updateWithImage(solid(400, 300));
    EXPECT_EQ(cell->lensLabel()->frame(), (gfx::Rect { 150, 80, 50, 20 }));
    EXPECT_EQ(cell->durationLabel()->frame(), (gfx::Rect { 0, 80, 45, 20 }));
    EXPECT_EQ(cell->notesIcon()->frame(), (gfx::Rect { 180, 0, 20, 20 }));
}

TEST_F(GalleryCollectionCellTest, SelectionFollowsTheMultipleSelectionFlag)
{
    cell->setSelected(true);
    EXPECT_FALSE(cell->isSelected()) << "refused while multiple selection is off";
    EXPECT_EQ(cell->borderColor(), gfx::Color::black());

    // Forcing gets past the flag, which is still off, and colours the border with appColor(),
    // while the permitted selection further down gets hilightBlue(). Deselecting needs no
    // permission.
    cell->forceSelection();
    EXPECT_TRUE(cell->isSelected());
    EXPECT_EQ(cell->borderColor(), appColor());
    cell->setSelected(false);
    EXPECT_FALSE(cell->isSelected());
    EXPECT_EQ(cell->borderColor(), gfx::Color::black());

    cell->setAllowsMultipleSlections(true);
    cell->setSelected(true);
    EXPECT_TRUE(cell->isSelected());
    EXPECT_EQ(cell->borderColor(), hilightBlue());
    cell->setSelected(false);
    EXPECT_EQ(cell->borderColor(), gfx::Color::black());
}

TEST_F(GalleryCollectionCellTest, TheArchivedCrossIsASquareOfTheCellsHeightInItsMiddle)
{
    cell->setFrame({ 0, 0, 160, 120 });
    cell->setArchived(true);
    EXPECT_FALSE(cell->cross()->isHidden());
    // The side is the cell's height, 120, so the cross starts at (160 - 120) / 2 = 20. Its icon
    // rectangle is in the cross's own coordinates and starts at 0.
    EXPECT_EQ(cell->cross()->frame(), (gfx::Rect { 20, 0, 120, 120 }));
    EXPECT_EQ(cell->cross()->iconRect(), (gfx::Rect { 0, 0, 120, 120 }));
    cell->setArchived(false);
    EXPECT_TRUE(cell->cross()->isHidden());
}

}
}
