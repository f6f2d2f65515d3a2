/*
 * Asks which pointer shape belongs to a point of a window and compares it with what a click or
 * typing would do there. The first test probes a point in each of several controls, then takes one
 * field through editing and disabling. The second probes a collection, whose answer also depends
 * on its delegate and on where its items lie. No pointer is moved: each check is a fresh question
 * about the views as they stand.
 */
#include "platform/ui/PointerShape.h"

#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

TEST(PointerShapeTest, ShowsWhereAClickActsAndWhereTextIsTyped)
{
    auto window = ui::Window::create({ 600, 200 }, 1);
    auto field = ui::TextField::create({ 10, 10, 100, 30 });
    auto notes = ui::TextView::create({ 120, 10, 100, 80 });
    notes->setEditable(true);
    auto shown = ui::TextView::create({ 230, 10, 100, 80 });
    shown->setEditable(false);
    auto button = ui::Button::create({ 340, 10, 80, 30 });
    auto caption = ui::Label::create({ 0, 0, 80, 30 });
    caption->setText("OK");
    // The caption covers the whole button, so the point probed at 350, 25 lies over the label too,
    // and the hand has to come from the button that holds it.
    button->addSubview(caption);
    auto off = ui::Button::create({ 340, 50, 80, 30 });
    off->setEnabled(false);
    auto slider = ui::Slider::create({ 430, 10, 150, 30 });
    // The element type is spelled out because the pointers are of different classes, from which a
    // bare braced list cannot deduce one.
    for (const auto& view :
        std::initializer_list<std::shared_ptr<ui::View>> { field, notes, shown, button, off, slider })
        window->addSubview(view);
    struct Case {
        gfx::Point point;
        ui::PointerShape expected;
        const char* what;
    };
    const Case cases[] = {
        { { 50, 25 }, ui::PointerShape::text, "a field" },
        { { 150, 50 }, ui::PointerShape::text, "a text view that edits" },
        { { 260, 50 }, ui::PointerShape::arrow, "a text view that only shows" },
        { { 350, 25 }, ui::PointerShape::hand, "a button, over its caption" },
        { { 350, 65 }, ui::PointerShape::arrow, "a button that is not enabled" },
        { { 500, 25 }, ui::PointerShape::hand, "a slider" },
        { { 300, 150 }, ui::PointerShape::arrow, "the bare window" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::pointerShapeAt(*window, c.point), c.expected) << c.what;
    // Editing starts and ends: a field stays a place to type.
    field->becomeFirstResponder();
    EXPECT_EQ(ui::pointerShapeAt(*window, { 50, 25 }), ui::PointerShape::text);
    // The field is disabled while it is still being edited and resigns after that, so the arrow
    // shows that no text shape is left over from editing.
    field->setEnabled(false);
    field->resignFirstResponder();
    EXPECT_EQ(ui::pointerShapeAt(*window, { 50, 25 }), ui::PointerShape::arrow) << "a field that is not enabled";
}

namespace {

// One object plays both roles, so the test can attach it as data source first and as delegate
// later. It overrides no delegate method: being set is enough for the hand.
struct Items : ui::CollectionViewDataSource, ui::CollectionViewDelegate {
    int numberOfItems(ui::CollectionView&, int) override { return 3; }
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView& view, const ui::IndexPath& path) override
    {
        return view.dequeueReusableCell("item", path);
    }
};

}

TEST(PointerShapeTest, AnItemOfACollectionAClickChoosesShowsTheHand)
{
    auto window = ui::Window::create({ 400, 300 }, 1);
    auto items = std::make_shared<Items>();
    auto collection = ui::CollectionView::create({ 0, 0, 400, 300 });
    collection->layout()->itemSize = { 50, 50 };
    collection->dataSource = items;
    collection->registerCell("item", [] { return ui::CollectionViewCell::create({}); });
    window->addSubview(collection);
    window->layoutPass();
    ASSERT_EQ(collection->indexPathsForVisibleItems().size(), 3u);
    auto first = collection->cellForItem({ 0, 0 });
    ASSERT_TRUE(first);
    // The cell's frame is in the collection's content coordinates; converting to nullptr gives the
    // window coordinates that the query takes.
    gfx::Point onItem = collection->convertPointTo(first->frame().center(), nullptr);
    EXPECT_EQ(ui::pointerShapeAt(*window, onItem), ui::PointerShape::arrow) << "no one hears of a choice";
    collection->delegate = items;
    EXPECT_EQ(ui::pointerShapeAt(*window, onItem), ui::PointerShape::hand) << "an item a click chooses";
    EXPECT_EQ(ui::pointerShapeAt(*window, { 300, 250 }), ui::PointerShape::arrow) << "the collection beyond its items";
    // Scrolled, the item under the pointer is another, still a hand; where none lies, the arrow.
    collection->setContentOffset({ 0, 20 });
    window->layoutPass();
    // Window y 5 plus the offset of 20 is content y 25, within an item 50 points high.
    EXPECT_EQ(ui::pointerShapeAt(*window, { onItem.x, 5 }), ui::PointerShape::hand);
}
