// The scene, folder and project cells, the project list's header and the folder grid's layout.

#include "app/galleryviews/FolderGalleryCollectionViewFlowLayout.h"
#include "app/galleryviews/GalleryFolderCollectionCell.h"
#include "app/galleryviews/ProjectsTableCell.h"
#include "app/galleryviews/ScenesGalleryCollectionCell.h"
#include "app/galleryviews/SectionHeader.h"

#include "app/controls/SimpleMenuButton.h"
#include "app/foundation/DeviceFacts.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/support/ManualRunLoop.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

// Keeps a manual run loop for the cells and resets the device facts afterwards, because the safe
// area insets set by a test are shared by the whole process.
class GalleryCellsTest : public ::testing::Test {
protected:
    ~GalleryCellsTest() override { resetDeviceFactsForTesting(); }
    test::ManualRunLoop loop;
};

/// The painted pixels (alpha above zero) and the sum of their alphas.
std::pair<int, double> painted(const gfx::Image& image)
{
    int count = 0;
    double alpha = 0;
    for (int y = 0; y < image.pixelHeight(); ++y)
        for (int x = 0; x < image.pixelWidth(); ++x) {
            // Counts and sums are kept apart because fading a drawing lowers the sum of its alphas
            // but leaves the count of painted pixels as it was.
            double a = image.pixelColor(x, y).alpha();
            count += a > 0;
            alpha += a;
        }
    return { count, alpha };
}

TEST_F(GalleryCellsTest, TheSceneCellFitsItsPictureAboveAStripAcrossItsBottom)
{
    auto cell = ScenesGalleryCollectionCell::create({ 0, 0, 100, 80 });
    EXPECT_EQ(cell->backgroundColor(), gfx::Color::black());
    EXPECT_EQ(cell->sceneLabel()->frame(), (gfx::Rect { 0, 70, 100, 10 }));
    EXPECT_EQ(cell->sceneLabel()->backgroundColor(), gfx::Color::black().withAlpha(0.5));
    EXPECT_TRUE(cell->sceneLabel()->adjustsFontSizeToFitWidth()) << "a long scene text shrinks to the width";
    EXPECT_FALSE(cell->numberLabel()->superview()) << "the badge is in no view";
    EXPECT_EQ(cell->numberLabel()->textColor(), goodGreen());

    cell->updateWithImage(gfx::Image::blank(400, 100));
    // The picture keeps its 4:1 shape within a width of 98, one point free on either side, so its
    // height is 98 * 100 / 400 = 24.5. It is centred in the whole cell, not in the space above the
    // strip.
    EXPECT_EQ(cell->thumb()->frame().size, (gfx::Size { 98, 24.5 }));
    EXPECT_EQ(cell->thumb()->center(), (gfx::Point { 50, 40 }));
    // Fitting the picture must leave the strip where it was.
    EXPECT_EQ(cell->sceneLabel()->frame(), (gfx::Rect { 0, 70, 100, 10 }));
}

TEST_F(GalleryCellsTest, ProjectCellsAndHeadersStartAtTheLeftInsetOrTwentyPoints)
{
    struct Case {
        std::optional<gfx::EdgeInsets> insets;
        double inset;
        const char* why;
    };
    // The insets run top, left, bottom, right. An inset of zero at the left falls back to 20,
    // while 47 is used as it is.
    const Case cases[] = {
        { gfx::EdgeInsets { 0, 0, 0, 0 }, 20, "no side inset: 20 points" },
        { gfx::EdgeInsets { 0, 47, 21, 47 }, 47, "a notched phone in landscape: its inset" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Drops the facts left by the previous case, before the cell and the header are made with
        // the new insets.
        resetDeviceFactsForTesting();
        setMySafeAreaInsets(c.insets);
        EXPECT_EQ(ProjectsTableCell::inset(), c.inset);
        auto cell = ProjectsTableCell::create({ 0, 0, 400, 50 });
        // The right edge does not move with the inset: 15 + 380 and 42 + 353 both give 395. The
        // label also ends at 395, while the section header below runs to the full 400.
        EXPECT_EQ(cell->buttonBack()->frame(), (gfx::Rect { c.inset - 5, 2.5, 400 - c.inset, 45 }));
        EXPECT_EQ(cell->headerLabel()->frame(), (gfx::Rect { c.inset + 5, 0, 400 - c.inset - 10, 50 }));
        auto header = SectionHeader::create({ 0, 0, 400, 30 });
        EXPECT_EQ(header->headerLabel()->frame(), (gfx::Rect { c.inset, 0, 400 - c.inset, 30 }));
    }
}

TEST_F(GalleryCellsTest, AProjectCellHidesItsAddButtonAndDimsWhenSelected)
{
    auto cell = ProjectsTableCell::create({ 0, 0, 400, 50 });
    EXPECT_TRUE(cell->addButton()->isHidden());
    // The button sits 10 points from the right edge, 400 - 20 - 10 = 370, and is centred
    // vertically, (50 - 20) / 2 = 15.
    EXPECT_EQ(cell->addButton()->frame(), (gfx::Rect { 370, 15, 20, 20 }));
    EXPECT_EQ(cell->headerLabel()->numberOfLines(), 3) << "a longer title is cut at the third line";
    EXPECT_EQ(cell->headerLabel()->textColor(), appColor());
    EXPECT_EQ(cell->highlightColor(), appColor());
    EXPECT_EQ(cell->buttonBack()->cornerRadius(), 5);
    cell->setSelected();
    EXPECT_EQ(cell->alpha(), 0.5);
    cell->unSelect();
    EXPECT_EQ(cell->alpha(), 1);

    auto header = SectionHeader::create({ 0, 0, 400, 30 });
    EXPECT_EQ(header->headerLabel()->text(), "PRJECTS");
    EXPECT_EQ(header->headerLabel()->textColor(), gfx::Color::white());
    EXPECT_EQ(header->headerLabel()->font().pointSize(), 12);
}

TEST_F(GalleryCellsTest, TheFolderCellDrawsAYellowFolderThatFadesWhenHiddenAndGainsAPlus)
{
    auto cell = GalleryFolderCollectionCell::create({ 0, 0, 120, 100 });
    EXPECT_EQ(cell->currentColor(), folderYellow());
    EXPECT_EQ(cell->addToFolder(), false);
    EXPECT_EQ(cell->title(), "");
    EXPECT_EQ(cell->titleLabel()->frame(), (gfx::Rect { 2, 20, 116, 65 }));
    EXPECT_EQ(cell->titleLabel()->numberOfLines(), 0) << "a long title wraps as far as the label's height";
    EXPECT_EQ(cell->numberLabel()->frame(), (gfx::Rect { 0, 10, 20, 15 }));
    EXPECT_EQ(cell->backgroundColor(), gfx::Color::clear());

    // The visible folder is the baseline for the drawings that follow, so it is measured before
    // the cell's state is changed.
    auto shown = painted(cell->renderImage(1));
    ASSERT_GT(shown.first, 1000) << "the folder fills much of the cell";
    cell->setHide(true);
    EXPECT_TRUE(cell->needsDisplay());
    auto hidden = painted(cell->renderImage(1));
    EXPECT_EQ(hidden.first, shown.first) << "the same folder";
    // Half opacity halves the sum of the alphas. The 2 percent allows for rounding each pixel's
    // alpha.
    EXPECT_NEAR(hidden.second, shown.second / 2, shown.second * 0.02) << "at half opacity";
    // Full opacity is restored first, so the plus mark is the one difference from the baseline.
    cell->setHide(false);
    cell->setAddToFolder(true);
    EXPECT_NE(painted(cell->renderImage(1)).first, shown.first) << "the plus mark changes the drawing";

    cell->setTitle("Location scout, north beach");
    EXPECT_EQ(cell->titleLabel()->text(), "Location scout, north beach");
    cell->setTitle(std::nullopt);
    EXPECT_EQ(cell->titleLabel()->text(), "");
    // The plus mark is still switched on here, so this shows that it is not painted without a
    // colour either.
    cell->setCurrentColor(std::nullopt);
    EXPECT_EQ(painted(cell->renderImage(1)).first, 0) << "nothing without a colour";
}

TEST_F(GalleryCellsTest, TheFolderLayoutSpacesByTenAndShrinksRemovedItemsToAPoint)
{
    auto layout = FolderGalleryCollectionViewFlowLayout::create();
    EXPECT_EQ(layout->minimumInteritemSpacing, 10);
    EXPECT_EQ(layout->minimumLineSpacing, 10);
    EXPECT_EQ(layout->scrollDirection, ui::ScrollDirection::vertical);
    EXPECT_EQ(layout->targetX, 100);

    // Three items of 100 with two gaps of 10 fill the 320 points of width exactly, so the fourth
    // begins a second row at y = 80 + 10 = 90.
    layout->itemSize = { 100, 80 };
    struct Folders : ui::CollectionViewDataSource {
        int numberOfItems(ui::CollectionView&, int) override { return 4; }
        std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView&, const ui::IndexPath&) override
        {
            return GalleryFolderCollectionCell::create({ 0, 0, 100, 80 });
        }
    };
    auto folders = std::make_shared<Folders>();
    auto view = ui::CollectionView::create({ 0, 0, 320, 400 }, layout);
    view->dataSource = folders;
    // The layout needs a pass over the data source before it can give attributes for an item.
    view->layoutIfNeeded();
    auto gone = layout->finalLayoutAttributesForDisappearingItem({ 0, 3 });
    ASSERT_TRUE(gone);
    // The frame stays at the item's normal place in the grid; the shrinking is carried by the
    // transform alone.
    EXPECT_EQ(gone->attributes.frame, (gfx::Rect { 0, 90, 100, 80 }));
    EXPECT_EQ(gone->transform, gfx::AffineTransform::scaling(0, 0));
    // The data source has four items, so index 9 has no place and gives no attributes.
    EXPECT_FALSE(layout->finalLayoutAttributesForDisappearingItem({ 0, 9 }));
}

}
}
