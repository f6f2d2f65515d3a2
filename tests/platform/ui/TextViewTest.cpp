#include "platform/ui/TextView.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

namespace {

struct Watcher : ui::TextViewDelegate {
    std::vector<std::string> log;
    bool textViewShouldChange(ui::TextView&, ui::TextRange range, const std::string& text) override
    {
        log.push_back(std::to_string(range.location) + ":" + text);
        return text != "!";
    }
    void textViewDidChange(ui::TextView& view) override { log.push_back("now " + view.text()); }
};

}

TEST(TextViewTest, EditsSeveralLinesWithTheDelegateAskedFirst)
{
    auto window = ui::Window::create({ 300, 300 }, 1);
    auto view = ui::TextView::create({ 10, 10, 200, 120 });
    auto watcher = std::make_shared<Watcher>();
    view->delegate = watcher;
    view->becomeFirstResponder();
    window->addSubview(view);
    ASSERT_TRUE(view->isEditing()) << "the request made before the window waited for it";
    window->textInput("Shot");
    window->keyInput("Return");
    window->textInput("!");
    ui::Pasteboard::general().setString("two\nlines");
    window->keyInput("Ctrl+V");
    EXPECT_EQ(view->text(), "Shot\ntwo\nlines") << "line breaks stay in a text view";
    EXPECT_EQ(watcher->log,
        (std::vector<std::string> {
            "0:Shot", "now Shot", "4:\n", "now Shot\n", "5:!", "5:two\nlines", "now Shot\ntwo\nlines" }));
    double insets = view->textContainerInset().top + view->textContainerInset().bottom;
    EXPECT_GT(view->sizeThatFits({ 200, 0 }).height - insets, view->font().lineHeight() * 2.5) << "three lines";
    view->renderImage(1);
}

TEST(TextViewTest, ReadOnlyViewShowsAttributedTextAndTakesNoFocus)
{
    auto window = ui::Window::create({ 300, 300 }, 1);
    auto view = ui::TextView::create({ 10, 10, 200, 120 });
    view->setEditable(false);
    window->addSubview(view);
    gfx::AttributedString hint("Tap ", {});
    hint.append("here", { std::nullopt, gfx::Color::pureRed(), std::nullopt, std::nullopt });
    view->setAttributedText(hint);
    EXPECT_EQ(view->displayedText().runs()[1].attributes.foregroundColor, gfx::Color::pureRed());
    EXPECT_EQ(view->displayedText().runs()[0].attributes.font, view->font());
    window->tap({ 50, 30 });
    EXPECT_FALSE(view->isEditing());
}
