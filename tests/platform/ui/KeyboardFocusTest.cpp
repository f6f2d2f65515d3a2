/*
 * Checks two functions that act on a whole window: one moves the keyboard focus from field to
 * field, the other scrolls a list by a named key. Both are given only the window, so the outcome
 * depends on which views are in it, where they lie and what covers them. The tests therefore
 * change the view tree between calls and look at the first responder or the scroll offset
 * afterwards.
 */
#include "platform/ui/KeyboardFocus.h"

#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

TEST(KeyboardFocusTest, TabGoesThroughTheFieldsAClickCouldReachInReadingOrder)
{
    auto window = ui::Window::create({ 600, 400 }, 1);
    // Added out of reading order: the tree's order is not the order on screen.
    auto notes = ui::TextView::create({ 20, 200, 400, 100 });
    notes->setEditable(true);
    auto name = ui::TextField::create({ 20, 20, 200, 30 });
    auto take = ui::TextField::create({ 240, 20, 100, 30 });
    auto hidden = ui::TextField::create({ 20, 100, 200, 30 });
    hidden->setHidden(true);
    auto off = ui::TextField::create({ 240, 100, 200, 30 });
    off->setEnabled(false);
    auto covered = ui::TextField::create({ 20, 320, 200, 30 });
    // Added after the covered field and spanning y 310 to 400, so it lies over that field at 320
    // to 350 and takes its clicks.
    auto cover = ui::View::create({ 0, 310, 600, 90 });
    for (const auto& view :
        std::initializer_list<std::shared_ptr<ui::View>> { notes, name, take, hidden, off, covered, cover })
        window->addSubview(view);
    name->setText("Dusk");

    ASSERT_TRUE(ui::moveKeyboardFocus(*window, false));
    EXPECT_EQ(window->firstResponder(), name) << "with none editing, the first field";
    EXPECT_EQ(name->selectedRange(), (ui::TextRange { 0, 4 })) << "its text selected, so typing replaces it";
    // The name and take fields share y 20, so x decides between them. The notes at y 200 come
    // next, and after the last field the focus wraps round to the first.
    const std::shared_ptr<ui::View> forwards[] = { take, notes, name };
    for (const auto& expected : forwards) {
        ASSERT_TRUE(ui::moveKeyboardFocus(*window, false));
        EXPECT_EQ(window->firstResponder(), expected);
    }
    EXPECT_FALSE(take->isEditing()) << "the field left ends its editing";
    // Going backwards from the first field wraps to the last, so the notes come before the take.
    const std::shared_ptr<ui::View> backwards[] = { notes, take, name };
    for (const auto& expected : backwards) {
        ASSERT_TRUE(ui::moveKeyboardFocus(*window, true));
        EXPECT_EQ(window->firstResponder(), expected);
    }
    // A dialog over them all leaves only its own field.
    auto dialog = ui::View::create({ 0, 0, 600, 400 });
    auto answer = ui::TextField::create({ 100, 150, 200, 30 });
    dialog->addSubview(answer);
    window->addSubview(dialog);
    // The focus is still on the name field, which the dialog now covers, so the search has to
    // start afresh among the fields within reach.
    ASSERT_TRUE(ui::moveKeyboardFocus(*window, false));
    EXPECT_EQ(window->firstResponder(), answer);
    ASSERT_TRUE(ui::moveKeyboardFocus(*window, false));
    EXPECT_EQ(window->firstResponder(), answer) << "round to itself";
    dialog->removeFromSuperview();
    answer->setEnabled(false);
    // The hidden, disabled and covered fields stay in the window, so the false below also shows
    // that none of them counts.
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>> { notes, name, take })
        view->removeFromSuperview();
    EXPECT_FALSE(ui::moveKeyboardFocus(*window, false)) << "no field to go to";
}

TEST(KeyboardFocusTest, TheArrowAndPageKeysMoveTheLargestListOnScreen)
{
    auto window = ui::Window::create({ 600, 400 }, 1);
    auto small = ui::ScrollView::create({ 400, 0, 200, 100 });
    small->setContentSize({ 200, 1000 });
    // The list shows 400 by 300 points, more than the other two. Its content is 1000 high, so its
    // offset runs from 0 to 1000 - 300 = 700.
    auto list = ui::ScrollView::create({ 0, 0, 400, 300 });
    list->setContentSize({ 400, 1000 });
    auto wide = ui::ScrollView::create({ 0, 300, 600, 100 });
    wide->setContentSize({ 2000, 100 });
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>> { small, list, wide })
        window->addSubview(view);
    struct Step {
        const char* key;
        bool moved;
        double offset;
    };
    // An arrow moves 40 points and a page 260, the visible 300 less 40, so a strip of the old page
    // stays in view. Offsets are held to the range: 520 + 260 would be 780 and becomes 700. A key
    // that leaves the offset as it was returns false, as does Left on a list that only scrolls
    // vertically.
    const Step steps[] = {
        { "Down", true, 40 },
        { "PageDown", true, 300 },
        { "Up", true, 260 },
        { "PageUp", true, 0 },
        { "Up", false, 0 },
        { "Left", false, 0 },
        { "PageDown", true, 260 },
        { "PageDown", true, 520 },
        { "PageDown", true, 700 },
        { "Down", false, 700 },
        { "Home", true, 0 },
        { "Home", false, 0 },
        { "End", true, 700 },
        { "End", false, 700 },
    };
    for (const auto& step : steps) {
        EXPECT_EQ(ui::scrollByKey(*window, step.key), step.moved) << step.key;
        EXPECT_EQ(list->contentOffset().y, step.offset) << step.key;
    }
    EXPECT_EQ(small->contentOffset().y, 0) << "the smaller list stays";
    EXPECT_EQ(wide->contentOffset().x, 0) << "and one that scrolls only sideways";
    // A sheet over the list leaves it to the sheet: nothing under it moves.
    window->addSubview(ui::View::create({ 0, 0, 600, 400 }));
    // At offset 700 the list has room to go up, so a false here can only come from the sheet on
    // top.
    EXPECT_FALSE(ui::scrollByKey(*window, "Up"));
    EXPECT_EQ(list->contentOffset().y, 700);
}
