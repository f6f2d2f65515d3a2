/*
 * Checks that a switch row and a text field write user input through their bindings and then show
 * the bound value again. The body copies two shared values into view state, and its bindings write
 * both places, so a test can read the stored value while the state drives the redraw. A tap or key
 * press changes the stored value at once, and turn() then runs the update that brings the control
 * into line.
 */
#include "platform/decl/Controls.h"
#include "platform/decl/Context.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

#include "tests/platform/decl/DeclFixture.h"

#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"

#include <gtest/gtest.h>

namespace {

using decl::AnyView;
using decl::Context;

struct Settings {
    std::shared_ptr<bool> stored;
    std::shared_ptr<std::string> name;
    std::shared_ptr<int> submitted = std::make_shared<int>(0);
    AnyView body(Context& context) const
    {
        auto on = context.state(*stored);
        auto text = context.state(*name);
        // These locals hide the members from here on, so the closures below keep the shared
        // pointers alive themselves and do not depend on this Settings object.
        auto stored = this->stored;
        auto name = this->name;
        decl::Binding<bool> flag([on] { return *on; },
            [on, stored](bool v) {
                on.set(v);
                *stored = v;
            });
        decl::Binding<std::string> field([text] { return *text; },
            [text, name](std::string v) {
                text.set(v);
                *name = v;
            });
        auto submitted = this->submitted;
        return decl::VStack({ decl::Toggle("Grid lines", flag),
            decl::TextField("Name", field).onSubmit([submitted] { ++*submitted; }), decl::Text(*on ? "on" : "off") });
    }
};

using ControlsTest = test::DeclFixture;

TEST_F(ControlsTest, ToggleWritesThroughItsBindingAndFollowsIt)
{
    auto stored = std::make_shared<bool>(false);
    show(Settings { stored, std::make_shared<std::string>() }, { 300, 200 });
    auto& toggleRow = at({ 0, 0 });
    // The row's third child is the switch. The control is held across the tap, so the check after
    // turn() also shows that the update changed this same view.
    auto control = std::dynamic_pointer_cast<ui::Switch>(toggleRow.children()[2]->uiView());
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(frameOf(*toggleRow.children()[2]).maxX(), 300) << "the switch sits at the trailing edge";
    EXPECT_FALSE(control->isOn());
    gfx::Rect box = frameOf(*toggleRow.children()[2]);
    host->tap({ box.midX(), box.midY() });
    EXPECT_TRUE(*stored);
    turn();
    EXPECT_TRUE(control->isOn());
}

TEST_F(ControlsTest, TextFieldWritesEachEditAndShowsTheBoundText)
{
    auto name = std::make_shared<std::string>("Shot");
    Settings settings { std::make_shared<bool>(false), name };
    show(settings, { 300, 200 });
    auto field = std::dynamic_pointer_cast<ui::TextField>(at({ 0, 1, 0 }).uiView());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "Shot");
    EXPECT_EQ(field->placeholder(), "Name");
    EXPECT_EQ(frameOf(at({ 0, 1, 0 })).width(), 300) << "a field takes the proposed width";
    ASSERT_TRUE(field->becomeFirstResponder());
    // End puts the caret behind "Shot", so the inserted " 1" gives "Shot 1".
    host->window()->keyInput("End");
    host->window()->textInput(" 1");
    EXPECT_EQ(*name, "Shot 1");
    turn();
    EXPECT_EQ(field->text(), "Shot 1");
    host->window()->keyInput("Return");
    EXPECT_EQ(*settings.submitted, 1) << "Return submits";
    EXPECT_FALSE(field->isFirstResponder()) << "and ends the editing";
}

}
