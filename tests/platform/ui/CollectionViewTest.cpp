/*
 * Lays collection views out with known sizes and checks item frames, content size, cell reuse and
 * selection. Numbers answers as data source and, in the reuse test, also as delegate; it dequeues
 * under the name "number", for which each test registers NumberCell::create. Frames and visible
 * cells are read after a layout pass, so a test that changes the layout or the count reloads and
 * lays out again first. NumberCell::made is shared by the whole process and counts from zero only
 * where a test resets it.
 */
#include "platform/ui/CollectionView.h"
#include "platform/ui/AnimationEngine.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

namespace {

class NumberCell : public ui::CollectionViewCell {
public:
    static std::shared_ptr<NumberCell> create()
    {
        auto cell = std::shared_ptr<NumberCell>(new NumberCell());
        cell->label = ui::Label::create({ 0, 0, 50, 50 });
        cell->contentView()->addSubview(cell->label);
        cell->badge = ui::View::create({ 0, 0, 10, 10 });
        // Goes on the cell itself, beside the content view, so that the flow test can check which
        // of the two lies lower.
        cell->addSubview(cell->badge);
        ++made;
        return cell;
    }
    std::shared_ptr<ui::Label> label;
    std::shared_ptr<ui::View> badge;
    // Raised each time the data source hands this cell out and never reset, so 2 means one object
    // served two items.
    int uses = 0;
    static inline int made = 0;

protected:
    NumberCell()
        : CollectionViewCell({})
    {
    }
};

struct Numbers : ui::CollectionViewDataSource, ui::CollectionViewDelegate {
    int count = 100;
    std::vector<ui::IndexPath> selected;
    int numberOfItems(ui::CollectionView&, int) override { return count; }
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView& view, const ui::IndexPath& path) override
    {
        // The cast is unchecked: it holds only while "number" is registered with
        // NumberCell::create.
        auto cell = std::static_pointer_cast<NumberCell>(view.dequeueReusableCell("number", path));
        cell->label->setText(std::to_string(path.item));
        ++cell->uses;
        return cell;
    }
    void didSelectItem(ui::CollectionView&, const ui::IndexPath& path) override { selected.push_back(path); }
};

}

TEST(CollectionViewTest, FlowLayoutWrapsRowsInsideTheInsets)
{
    auto layout = ui::CollectionViewFlowLayout::create();
    layout->itemSize = { 100, 50 };
    layout->minimumLineSpacing = 5;
    layout->minimumInteritemSpacing = 10;
    layout->sectionInset = { 20, 15, 20, 15 };
    layout->headerReferenceSize = { 0, 30 };
    auto view = ui::CollectionView::create({ 0, 0, 360, 400 }, layout);
    auto numbers = std::make_shared<Numbers>();
    numbers->count = 7;
    view->dataSource = numbers;
    view->registerCell("number", [] { return NumberCell::create(); });
    view->layoutIfNeeded();
    // 360 wide less 30 of insets: three items of 100 with 10 between fit a row.
    EXPECT_EQ(layout->attributesForItem({ 0, 0 })->frame, (gfx::Rect { 15, 50, 100, 50 }));
    // 15 of inset and two steps of 100 + 10 give 235. The item ends at 335, and a fourth would
    // pass the inset's edge at 345.
    EXPECT_EQ(layout->attributesForItem({ 0, 2 })->frame, (gfx::Rect { 235, 50, 100, 50 }));
    // The second row starts at 50 + 50 + 5 = 105; the first lies at 50, below 30 of header and 20
    // of inset.
    EXPECT_EQ(layout->attributesForItem({ 0, 3 })->frame, (gfx::Rect { 15, 105, 100, 50 }));
    // Seven items at three a row make three rows, the last with a single item: 230 in all.
    EXPECT_EQ(layout->contentSize().height, 30 + 20 + 3 * 50 + 2 * 5 + 20);
    auto cell = std::static_pointer_cast<NumberCell>(view->cellForItem({ 0, 0 }));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->subviews().front(), cell->contentView()) << "the cell's own subviews lie above its content view";
}

TEST(CollectionViewTest, HorizontalFlowFillsColumnsAndScrollsSideways)
{
    auto layout = ui::CollectionViewFlowLayout::create();
    layout->scrollDirection = ui::ScrollDirection::horizontal;
    layout->itemSize = { 120, 80 };
    layout->minimumLineSpacing = 1;
    layout->minimumInteritemSpacing = 1;
    auto view = ui::CollectionView::create({ 0, 0, 300, 80 }, layout);
    auto numbers = std::make_shared<Numbers>();
    numbers->count = 10;
    view->dataSource = numbers;
    view->registerCell("number", [] { return NumberCell::create(); });
    view->layoutIfNeeded();
    // One item fits the height, so every item starts a column of its own, 1 point after the one before.
    EXPECT_EQ(layout->attributesForItem({ 0, 0 })->frame, (gfx::Rect { 0, 0, 120, 80 }));
    EXPECT_EQ(layout->attributesForItem({ 0, 1 })->frame, (gfx::Rect { 121, 0, 120, 80 }));
    // Nine columns of 120 + 1 come before it: 9 * 121 = 1089, and the content ends 120 later at
    // 1209.
    EXPECT_EQ(layout->attributesForItem({ 0, 9 })->frame, (gfx::Rect { 1089, 0, 120, 80 }));
    EXPECT_EQ(view->contentSize(), (gfx::Size { 1209, 80 }));
    // Columns start at 0, 121 and 242 within the 300 of width; the next, at 363, is out of view.
    EXPECT_EQ(view->indexPathsForVisibleItems().size(), 3u) << "only the cells in view exist";

    // Two items of 30 fit a column of 80 with a gap of 10; a header spans the height left of the section.
    layout->itemSize = { 50, 30 };
    layout->minimumInteritemSpacing = 10;
    layout->minimumLineSpacing = 5;
    layout->headerReferenceSize = { 20, 0 };
    numbers->count = 3;
    view->reloadData();
    view->layoutIfNeeded();
    // The header takes the first 20 across, and the second item lies under the first at 30 + 10 =
    // 40. A third would need 110 of the 80 there are, so it opens a column at 20 + 50 + 5 = 75.
    EXPECT_EQ(layout->attributesForItem({ 0, 1 })->frame, (gfx::Rect { 20, 40, 50, 30 }));
    EXPECT_EQ(layout->attributesForItem({ 0, 2 })->frame, (gfx::Rect { 75, 0, 50, 30 }));
    EXPECT_EQ(layout->contentSize(), (gfx::Size { 125, 80 }));
}

TEST(CollectionViewTest, ScrolledOutCellsAreReusedWithTheirState)
{
    ui::AnimationEngine::shared().reset();
    auto window = ui::Window::create({ 400, 400 }, 1);
    auto view = ui::CollectionView::create({ 0, 0, 400, 300 });
    view->layout()->itemSize = { 50, 50 };
    auto numbers = std::make_shared<Numbers>();
    view->dataSource = numbers;
    view->delegate = numbers;
    view->registerCell("number", [] { return NumberCell::create(); });
    window->addSubview(view);
    // Reset before the first layout pass, so that the count covers just the cells the first screen
    // needs.
    NumberCell::made = 0;
    window->layoutPass();
    int firstScreen = NumberCell::made;
    EXPECT_EQ(int(view->indexPathsForVisibleItems().size()), firstScreen);
    // Twice the view's height of 300, so no cell of the first screen stays in view and all of them
    // can serve again.
    view->setContentOffset({ 0, 600 });
    window->layoutPass();
    EXPECT_EQ(NumberCell::made, firstScreen) << "a screen away, every cell comes from the pool";
    auto cell = std::static_pointer_cast<NumberCell>(view->cellForItem(view->indexPathsForVisibleItems().front()));
    EXPECT_EQ(cell->uses, 2) << "reused, keeping its count";

    // The cell's frame is in the view's scrolled content, while a tap takes window coordinates;
    // converting to nullptr gives those.
    gfx::Point onItem = view->convertPointTo(cell->frame().center(), nullptr);
    window->tap(onItem);
    ASSERT_EQ(numbers->selected.size(), 1u);
    EXPECT_EQ(numbers->selected[0], view->indexPathsForVisibleItems().front());
    EXPECT_TRUE(cell->isSelected());

    // Three items fill far less than the 600 scrolled, so the old offset would show nothing.
    numbers->count = 3;
    view->reloadData();
    window->layoutPass();
    EXPECT_EQ(view->contentOffset(), (gfx::Point { 0, 0 })) << "the offset follows the smaller content";
    EXPECT_EQ(view->indexPathsForVisibleItems().size(), 3u);
}
