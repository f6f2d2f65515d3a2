#include "platform/ui/PointerShape.h"

#include "platform/ui/Button.h"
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
    button->addSubview(caption);
    auto off = ui::Button::create({ 340, 50, 80, 30 });
    off->setEnabled(false);
    auto slider = ui::Slider::create({ 430, 10, 150, 30 });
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
    field->setEnabled(false);
    field->resignFirstResponder();
    EXPECT_EQ(ui::pointerShapeAt(*window, { 50, 25 }), ui::PointerShape::arrow) << "a field that is not enabled";
}
