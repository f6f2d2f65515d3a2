/*
 * Drives a text view through the window's input calls, as typing, pasting and pressing would, and
 * reads back its text, selection and focus. A delegate that logs each question and each change
 * shows the order of an edit: the view asks first, and a refused insertion is followed by no
 * change. The mouse cases run one after another on a single view, so each press has to replace the
 * selection the last case left. The word cases need no window and work on a bare editor.
 */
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
    // The locations count what stands before the caret: "Shot" is 4 long, so Return asks at 4. The
    // refused "!" moves nothing, so the paste after it asks at 5 too.
    EXPECT_EQ(watcher->log,
        (std::vector<std::string> {
            "0:Shot", "now Shot", "4:\n", "now Shot\n", "5:!", "5:two\nlines", "now Shot\ntwo\nlines" }));
    double insets = view->textContainerInset().top + view->textContainerInset().bottom;
    // Return and the pasted break make three lines. Two lines would stay under 2.5 line heights,
    // while three pass it with room for rounding.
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
    // The point lies inside the view's frame (10 to 210 across, 10 to 130 down), so the tap does
    // not simply miss it.
    window->tap({ 50, 30 });
    EXPECT_FALSE(view->isEditing());
}

TEST(TextViewTest, TheMouseSelectsByDraggingAcrossTheLinesAndAWordByADoubleClick)
{
    auto window = ui::Window::create({ 300, 300 }, 1);
    auto view = ui::TextView::create({ 10, 10, 200, 120 });
    window->addSubview(view);
    view->setText("Shot list\nday two");
    view->becomeFirstResponder();
    // The text starts at 15, 18 in the window; its second line ends well before the view's bottom right.
    double clock = 0;
    struct Case {
        const char* what;
        std::vector<gfx::Point> path;
        int clicks;
        ui::TextRange expected;
    };
    // The length 17 is the whole text: 9 for "Shot list", 1 for the line break and 7 for "day
    // two". A drag upwards gives the same range, with the location at its lower end.
    const Case cases[] = {
        { "a drag from the first line's start to past the last", { { 16, 20 }, { 100, 40 }, { 205, 125 } }, 1,
            { 0, 17 } },
        { "a drag back up", { { 205, 125 }, { 16, 20 } }, 1, { 0, 17 } },
        { "a click selects nothing", { { 16, 20 } }, 1, { 0, 0 } },
        { "a double click on the first word", { { 19, 24 } }, 2, { 0, 4 } },
    };
    for (const auto& c : cases) {
        // The clock moves on between cases but not between the clicks of one case, so a double
        // click's two presses come at the same time and the last case's press lies 10 back.
        window->tick(clock += 10);
        for (int click = 0; click < c.clicks; ++click) {
            window->touchDown(1, c.path.front());
            // The press has already used the first point, so a path of one point makes no move.
            for (size_t i = 1; i < c.path.size(); ++i)
                window->touchMove(1, c.path[i]);
            window->touchUp(1, c.path.back());
        }
        EXPECT_EQ(view->selectedRange().location, c.expected.location) << c.what;
        EXPECT_EQ(view->selectedRange().length, c.expected.length) << c.what;
    }
}

TEST(TextEditorTest, AWordIsTheLettersAndDigitsAroundAPlace)
{
    struct Case {
        const char* text;
        size_t at;
        ui::TextRange expected;
    };
    // Places and lengths count bytes: in "Zoë's" the Z and the o take one each and the ë two,
    // which makes 4, and the apostrophe ends the word.
    const Case cases[] = {
        { "Lens bag kit", 1, { 0, 4 } },
        { "Lens bag kit", 4, { 0, 4 } }, // just past a word, where the caret stands after it
        { "Lens bag kit", 12, { 9, 3 } }, // the end of the text
        { "Lens  bag", 5, { 5, 1 } }, // between two spaces: the one character
        { "35mm f/2.8", 8, { 7, 1 } }, // the point between digits is no letter
        { "Zoë's", 1, { 0, 4 } }, // a letter beyond ASCII, in its two bytes
        { "", 0, { 0, 0 } },
    };
    for (const auto& c : cases) {
        ui::TextEditor editor;
        editor.setText(c.text);
        editor.selectWord(c.at);
        EXPECT_EQ(editor.selection().location, c.expected.location) << c.text << " at " << c.at;
        EXPECT_EQ(editor.selection().length, c.expected.length) << c.text << " at " << c.at;
    }
}
