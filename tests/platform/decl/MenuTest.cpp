/*
 * Drives menus and pickers by tapping labels found by their text, then checks which callbacks ran
 * and whether the list is open. The fixture's helpers search from the window down, so they see the
 * open list as well as the mounted tree. Choice puts a picker on a binding that logs each write,
 * which lets the test tell a repeated choice from a new one.
 */
#include "platform/decl/Menu.h"
#include "platform/decl/Context.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

#include "tests/platform/decl/DeclFixture.h"

#include "platform/ui/Label.h"

#include <gtest/gtest.h>

namespace {

struct MenuTest : test::DeclFixture {
    // Searches depth first and returns the first match, or null. The hidden check applies to the
    // label itself, not to its ancestors. If a text occurs twice, tree order decides which label
    // is found.
    ui::Label* label(ui::View& in, const std::string& text)
    {
        if (auto* l = dynamic_cast<ui::Label*>(&in); l && l->text() == text && !in.isHidden())
            return l;
        for (const auto& child : in.subviews())
            if (auto* found = label(*child, text))
                return found;
        return nullptr;
    }
    void tapText(const std::string& text)
    {
        auto* found = label(*host->window(), text);
        // A fatal assertion returns from this helper only; the calling test carries on.
        ASSERT_TRUE(found) << text;
        auto box = found->convertRectTo(found->bounds(), nullptr);
        host->tap({ box.midX(), box.midY() });
        turn();
    }
    bool open() { return decl::openMenuList(*host->window()) != nullptr; }
};

TEST_F(MenuTest, AnItemRunsItsActionAndATapElsewhereRunsNothing)
{
    std::vector<std::string> ran;
    show(decl::VStack({ decl::Menu("Export",
                            { { "As PDF", [&] { ran.push_back("pdf"); }, std::nullopt },
                                { "Delete", [&] { ran.push_back("delete"); }, decl::ButtonRole::destructive } }),
             decl::Text("Below") }),
        { 400, 300 });
    EXPECT_FALSE(open());
    tapText("Export");
    ASSERT_TRUE(open()) << "a tap opens the list";
    auto list
        = decl::openMenuList(*host->window())->convertRectTo(decl::openMenuList(*host->window())->bounds(), nullptr);
    auto anchor = label(*host->window(), "Export");
    EXPECT_GE(list.minY(), anchor->convertRectTo(anchor->bounds(), nullptr).maxY()) << "under its label";
    EXPECT_EQ(label(*host->window(), "Delete")->textColor(), gfx::Color::rgba(1, 0.23, 0.19)) << "destructive in red";
    tapText("As PDF");
    EXPECT_EQ(ran, std::vector<std::string> { "pdf" });
    EXPECT_FALSE(open()) << "choosing closes the list";

    tapText("Export");
    ASSERT_TRUE(open());
    // Near the bottom right corner of the 400 by 300 host, clear of the list.
    host->tap({ 390, 290 });
    turn();
    EXPECT_FALSE(open()) << "a tap outside closes it";
    EXPECT_EQ(ran.size(), 1u) << "and runs nothing";
}

// Holds the chosen index as state, starting at 1, "Thin". The log is shared, so the binding's
// closures can keep it alive on their own.
struct Choice {
    decl::PickerStyle style;
    std::shared_ptr<std::vector<int>> writes;
    decl::AnyView body(decl::Context& context) const
    {
        auto index = context.state(1);
        auto writes = this->writes;
        decl::Binding<int> binding([index] { return *index; },
            [index, writes](int value) {
                // Logged before the state is set and without comparing, so the log counts every
                // write the picker makes, even of an equal index.
                writes->push_back(value);
                index.set(value);
            });
        return decl::Picker("Frame lines", binding, { "Off", "Thin", "Bold" }, style);
    }
};

TEST_F(MenuTest, PickersWriteTheChosenIndexOnce)
{
    for (auto style : { decl::PickerStyle::segmented, decl::PickerStyle::menu }) {
        SCOPED_TRACE(style == decl::PickerStyle::segmented ? "segmented" : "menu");
        auto writes = std::make_shared<std::vector<int>>();
        show(Choice { style, writes }, { 400, 300 });
        ASSERT_TRUE(label(*host->window(), "Frame lines"));
        // A segmented picker can be tapped on "Bold" directly; a menu first has to be opened
        // through the button that shows the current choice.
        if (style == decl::PickerStyle::menu) {
            EXPECT_FALSE(label(*host->window(), "Off")) << "only the chosen option shows";
            tapText("Thin");
            ASSERT_TRUE(open());
        }
        tapText("Bold");
        // "Bold" is the third option, so its index is 2.
        EXPECT_EQ(*writes, std::vector<int> { 2 });
        if (style == decl::PickerStyle::menu) {
            EXPECT_FALSE(open());
            EXPECT_TRUE(label(*host->window(), "Bold")) << "the button names the new choice";
            // The button now reads "Bold", so this tap opens the list again before the same option
            // is tapped once more.
            tapText("Bold");
        }
        tapText("Bold");
        EXPECT_EQ(writes->size(), 1u) << "the chosen option again writes nothing";
        // If the list is still open, a tap in the bottom left corner closes it before the next
        // style is mounted.
        if (open()) {
            host->tap({ 5, 295 });
            turn();
        }
    }
}

}
