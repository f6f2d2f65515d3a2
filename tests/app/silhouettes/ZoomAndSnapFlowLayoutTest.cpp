// The carousel layout: its insets, the scale and order of items by their distance from the middle, the zoomed
// cells, the snap and what a change of bounds invalidates.

#include "app/silhouettes/ZoomAndSnapFlowLayout.h"

#include "app/silhouettes/ChooseModelView.h"
#include "platform/ui/CollectionView.h"

#include <gtest/gtest.h>

namespace {

using orv::ZoomAndSnapFlowLayout;

/// Ten cells in one row.
struct Cells : ui::CollectionViewDataSource {
    int numberOfItems(ui::CollectionView&, int) override { return 10; }
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView& view, const ui::IndexPath& path) override
    {
        return view.dequeueReusableCell("Cell", path);
    }
};

// A carousel that is already laid out, with items of 150 by 200 in a view of 600 by 300. The
// numbers expected in the tests follow from these sizes.
struct Carousel {
    std::shared_ptr<Cells> cells = std::make_shared<Cells>();
    std::shared_ptr<ZoomAndSnapFlowLayout> layout = ZoomAndSnapFlowLayout::create();
    std::shared_ptr<ui::CollectionView> view;

    Carousel()
    {
        layout->itemSize = { 150, 200 };
        view = ui::CollectionView::create({ 0, 0, 600, 300 }, layout);
        view->dataSource = cells;
        view->registerCell("Cell", [] { return orv::CollectionViewCell::create(); });
        // Forces the first layout, since the tests ask for item positions straight away.
        view->layoutIfNeeded();
    }
    /// The centre x of item i in content space.
    double centreOf(int item) const { return layout->attributesForItem({ 0, item })->frame.midX(); }
};

TEST(ZoomAndSnapFlowLayoutTest, StartsAsAHorizontalRowWithInsetsToTheMiddle)
{
    Carousel c;
    EXPECT_EQ(c.layout->scrollDirection, ui::ScrollDirection::horizontal);
    EXPECT_EQ(c.layout->minimumLineSpacing, 40);
    EXPECT_EQ(c.layout->currentlySelected, 0);
    EXPECT_EQ(ZoomAndSnapFlowLayout::activeDistance, 200);
    EXPECT_EQ(ZoomAndSnapFlowLayout::zoomFactor, 0.4);
    EXPECT_FALSE(orv::CollectionViewCell::create()->zoomed) << "a new cell is not zoomed";
    // Half the free space on each side: (600 - 150) / 2 = 225 across and (300 - 200) / 2 = 50
    // down.
    EXPECT_EQ(c.layout->sectionInset, (gfx::EdgeInsets { 50, 225, 50, 225 }));
    EXPECT_DOUBLE_EQ(c.centreOf(0), 300) << "the first item can stand in the middle";
    // Centres are one item width and one gap apart, 150 + 40 = 190, so item i has its centre at
    // 300 + 190 * i.
    EXPECT_DOUBLE_EQ(c.centreOf(1) - c.centreOf(0), 190) << "one row, 40 apart";
}

TEST(ZoomAndSnapFlowLayoutTest, ItemsNearTheMiddleGrowAndCountAsZoomed)
{
    // The scale falls evenly from 1.4 in the middle to 1 at 200 points: 1 + 0.4 * (1 - distance /
    // 200), so 99 points give 1 + 0.4 * 0.505 = 1.202. An item counts as zoomed only when it is
    // closer than 100 points, so at exactly 100 it is still enlarged but not zoomed.
    struct Case {
        double offsetFromMiddle;
        double scale;
        bool zoomed;
        const char* why;
    };
    const Case cases[] = {
        { 0, 1.4, true, "at the middle" },
        { 99, 1.202, true, "99 points away" },
        { 100, 1.2, false, "100 points away is not zoomed" },
        { 200, 1, false, "200 points away is untouched" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Carousel carousel;
        // Item 2's centre lies `offsetFromMiddle` left of the middle of the visible area.
        double x = carousel.centreOf(2) + c.offsetFromMiddle - 300;
        // Item 2 has its centre at 680, so for a distance of 99 the offset is 479 and the middle
        // of the visible area lies at 779.
        carousel.view->setContentOffset({ x, 0 }, false);
        carousel.view->layoutIfNeeded();
        auto attributes = carousel.layout->layoutAttributesForElements({ x, 0, 600, 300 });
        ASSERT_TRUE(attributes);
        auto item
            = std::find_if(attributes->begin(), attributes->end(), [](auto& a) { return a.base.indexPath.item == 2; });
        ASSERT_NE(item, attributes->end());
        EXPECT_NEAR(item->scale, c.scale, 1e-9);
        // An enlarged item is raised above its neighbours, which it may overlap; one at its normal
        // size stays at 0.
        EXPECT_EQ(item->zIndex, c.scale > 1 ? 1 : 0);
        auto cell = std::dynamic_pointer_cast<orv::CollectionViewCell>(carousel.view->cellForItem({ 0, 2 }));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->zoomed, c.zoomed);
    }
}

TEST(ZoomAndSnapFlowLayoutTest, AScrollComesToRestWithTheNearestItemCentred)
{
    Carousel c;
    // Items 3 and 4 have their centres at 870 and 1060, so the middle lies at 965, 95 points from
    // both. The tie goes to item 3, which means an offset of 570.
    double halfway = (c.centreOf(3) + c.centreOf(4)) / 2 - 300;
    for (gfx::Point velocity : { gfx::Point { 0, 0 }, gfx::Point { 5, 0 }, gfx::Point { -5, 0 } }) {
        auto rest = c.layout->targetContentOffset({ halfway, 0 }, velocity);
        EXPECT_DOUBLE_EQ(rest.x + 300, c.centreOf(3)) << "the earlier of two equally near, whatever the velocity";
    }
    // The proposed middle is 1280, 30 points past item 5 and 160 short of item 6, so the row goes
    // back to item 5.
    EXPECT_DOUBLE_EQ(c.layout->targetContentOffset({ c.centreOf(5) - 300 + 30, 0 }, {}).x + 300, c.centreOf(5));
    // With no view there is no width to centre in, and the result is the zero point, not the
    // proposed offset.
    EXPECT_EQ(ZoomAndSnapFlowLayout::create()->targetContentOffset({ 100, 0 }, {}), (gfx::Point { 0, 0 }))
        << "without a view";
}

TEST(ZoomAndSnapFlowLayoutTest, OnlyASizeChangeAsksForItemSizesAgain)
{
    Carousel c;
    // Scrolling alone must renew the layout, because the scales depend on the distance from the
    // middle. The item sizes stay valid then, and only the change of width to 700 asks for them
    // again.
    EXPECT_TRUE(c.layout->shouldInvalidateLayout({ 50, 0, 600, 300 }));
    EXPECT_FALSE(c.layout->invalidationContext({ 50, 0, 600, 300 }).invalidateFlowLayoutDelegateMetrics);
    EXPECT_TRUE(c.layout->invalidationContext({ 0, 0, 700, 300 }).invalidateFlowLayoutDelegateMetrics);
}

}
