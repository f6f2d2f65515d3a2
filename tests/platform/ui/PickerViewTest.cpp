/*
 * Takes a picker in a window through selection by code, by a drag and by a tap, and checks the
 * selected row after each. A recording delegate supplies the rows and keeps the choices reported
 * to it, which tells a user's choice from a call. Each step starts from the row the last one left.
 */
#include "platform/ui/PickerView.h"
#include "platform/ui/AnimationEngine.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

namespace {

struct Lenses : ui::PickerViewDelegate {
    std::vector<int> rows { 10, 0 };
    std::vector<std::pair<int, int>> chosen;
    int numberOfComponents(ui::PickerView&) override { return int(rows.size()); }
    int numberOfRows(ui::PickerView&, int component) override { return rows[size_t(component)]; }
    std::string titleForRow(ui::PickerView&, int row, int) override { return std::to_string(row * 5) + " mm"; }
    void didSelectRow(ui::PickerView&, int row, int component) override { chosen.push_back({ row, component }); }
};

}

TEST(PickerViewTest, SelectionByCodeDragAndTap)
{
    ui::AnimationEngine::shared().reset();
    auto window = ui::Window::create({ 400, 300 }, 1);
    auto picker = ui::PickerView::create({ 0, 0, 400, 216 });
    auto lenses = std::make_shared<Lenses>();
    picker->delegate = lenses;
    window->addSubview(picker);
    picker->reloadAllComponents();
    EXPECT_EQ(picker->selectedRow(0), 0);
    EXPECT_EQ(picker->selectedRow(1), -1) << "a wheel without rows";
    picker->selectRow(4, 0);
    picker->selectRow(40, 0);
    EXPECT_EQ(picker->selectedRow(0), 9) << "clamped to the rows";
    EXPECT_TRUE(lenses->chosen.empty()) << "code tells nobody";

    // Up by three and a bit rows of 32 points settles three rows on.
    window->tick(1);
    window->touchDown(1, { 100, 150 });
    window->tick(1.02);
    window->touchMove(1, { 100, 160 });
    window->tick(1.04);
    // The finger ends 3.3 * 32 = 105.6 points lower and the row falls from 9 by 3 to 6, the part
    // row of 0.3 being dropped.
    window->touchMove(1, { 100, 150 + 3.3 * 32 });
    window->tick(1.06);
    window->touchUp(1, { 100, 150 + 3.3 * 32 });
    EXPECT_EQ(picker->selectedRow(0), 6);
    ASSERT_EQ(lenses->chosen.size(), 1u);
    EXPECT_EQ(lenses->chosen[0], (std::pair<int, int> { 6, 0 }));

    window->tick(2);
    // The band's middle is at 108, half of the height 216, so this touches one row higher.
    window->tap({ 100, 108 - 32 });
    EXPECT_EQ(picker->selectedRow(0), 5) << "a tap on the row above the band";
    // Nothing is compared here: the call only has to run through, with an empty wheel in the
    // picture.
    picker->renderImage(1);
}
