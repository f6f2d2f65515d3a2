/*
 * Shows lists and forms through the fixture and checks the UI views that result: row insets,
 * heights, separators and backgrounds. The tests find a label by its text, then measure it in the
 * hosting view's space or climb from it to its row. Each lookup walks the tree afresh.
 */
#include "platform/decl/List.h"
#include "platform/decl/Shapes.h"
#include "platform/decl/Text.h"

#include "tests/platform/decl/DeclFixture.h"

#include "platform/ui/Label.h"

#include <gtest/gtest.h>

namespace {

using decl::AnyView;

struct ListTest : test::DeclFixture {
    // Walks the whole tree without stopping, so with duplicate texts the last match wins; the
    // tests therefore use distinct ones. Gives null when no label matches exactly, including case.
    ui::Label* label(const std::string& text)
    {
        ui::Label* found = nullptr;
        std::function<void(ui::View&)> walk = [&](ui::View& view) {
            if (auto* l = dynamic_cast<ui::Label*>(&view); l && l->text() == text)
                found = l;
            for (const auto& child : view.subviews())
                walk(*child);
        };
        walk(*hosting);
        return found;
    }
    gfx::Rect frameOfLabel(const std::string& text)
    {
        auto* found = label(text);
        EXPECT_NE(found, nullptr) << text;
        // The expectation above doesn't leave the function, so a missing label gives an empty
        // rectangle instead of a null dereference.
        return found ? found->convertRectTo(found->bounds(), hosting.get()) : gfx::Rect {};
    }
    /// The row view holding the label: the nearest ancestor as wide as the list.
    ui::View* rowOf(const std::string& text, double width)
    {
        ui::View* view = label(text);
        // Ends with null if no ancestor is wide enough or the label wasn't found, so callers can
        // test one pointer for both.
        while (view && view->bounds().width() < width)
            view = view->superview().get();
        return view;
    }
};

TEST_F(ListTest, RowsTakeTheDefaultInsetsOrTheOnesTheySetAnywhereInside)
{
    show(decl::List({
             decl::Text("Plain"),
             // Insets set under other modifiers still reach the row.
             decl::Text("Flush").listRowInsets(decl::EdgeInsets {}).padding(0).opacity(1),
             decl::Text("Wide").listRowInsets(decl::EdgeInsets { 5, 40, 5, 10 }),
         }),
        { 300, 400 });
    auto plain = frameOfLabel("Plain");
    EXPECT_DOUBLE_EQ(plain.minX(), decl::defaultListRowInsets.leading);
    auto flush = frameOfLabel("Flush");
    EXPECT_DOUBLE_EQ(flush.minX(), 0) << "zero insets put the content at the row's edge";
    EXPECT_DOUBLE_EQ(frameOfLabel("Wide").minX(), 40);
    EXPECT_GE(flush.minY() - plain.minY(), decl::listRowMinimumHeight) << "a row is at least 44 points high";
    auto* row = rowOf("Plain", 300);
    ASSERT_NE(row, nullptr);
    EXPECT_DOUBLE_EQ(row->bounds().width(), 300) << "rows are as wide as the list";
}

TEST_F(ListTest, SeparatorsStandBetweenRowsOfASectionAndHeadersAreUpperCase)
{
    show(decl::List({
             decl::Section("Storage",
                 { decl::Text("First"), decl::Text("Second"), decl::Text("Quiet").padding(2).listRowSeparator(false),
                     decl::Text("Last") }),
             decl::Text("Alone"),
         }),
        { 300, 400 });
    // The label's text itself is changed to upper case, since the lookup compares exact strings.
    EXPECT_NE(label("STORAGE"), nullptr);
    auto separatorOf = [&](const std::string& text) -> ui::View* {
        auto* row = rowOf(text, 300);
        if (!row)
            return nullptr;
        // A separator is known only by its height of 0.5 among the row's direct subviews. Hidden
        // ones are returned too, so the tests can tell a hidden separator from an absent one.
        for (const auto& child : row->subviews())
            if (child->bounds().height() == 0.5)
                return child.get();
        return nullptr;
    };
    auto* first = separatorOf("First");
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->isHidden());
    EXPECT_DOUBLE_EQ(first->frame().minX(), decl::defaultListRowInsets.leading)
        << "a separator starts where the content starts";
    ASSERT_NE(separatorOf("Second"), nullptr);
    EXPECT_FALSE(separatorOf("Second")->isHidden());
    ASSERT_NE(separatorOf("Quiet"), nullptr);
    EXPECT_TRUE(separatorOf("Quiet")->isHidden()) << "a row that hides its separator, wherever in its modifiers";
    ASSERT_NE(separatorOf("Last"), nullptr);
    EXPECT_TRUE(separatorOf("Last")->isHidden()) << "no separator under a section's last row";
    EXPECT_GT(frameOfLabel("Alone").minY(), frameOfLabel("Last").maxY());
}

TEST_F(ListTest, AFormSetsItsSectionsInWithTheRowBackground)
{
    // In a list 300 wide, insets of 20 on both sides leave rows of 300 - 2 * 20 = 260, the width
    // the row lookups below must use.
    show(decl::Form({ decl::Section(
             "Look", { decl::Text("Colour").listRowBackground(gfx::Color::pureRed()), decl::Text("Size") }) }),
        { 300, 400 });
    auto* colour = rowOf("Colour", 260);
    ASSERT_NE(colour, nullptr);
    EXPECT_DOUBLE_EQ(colour->bounds().width(), 260) << "grouped sections stand 20 points in from each side";
    EXPECT_EQ(colour->backgroundColor(), gfx::Color::pureRed());
    // The row that sets no background gets the grouped default, so the red stays with its own row.
    EXPECT_EQ(rowOf("Size", 260)->backgroundColor(), decl::groupedRowBackground());
}

}
