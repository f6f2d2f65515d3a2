/*
 * Drives a text field through window key, text and touch input as well as direct calls, and checks
 * its text, selection, undo history and calls to its delegate. A recorder logs those calls in
 * order, so tests can compare the exact sequence and the exact range asked for. Ranges count UTF-8
 * bytes but must fall on character boundaries. The general pasteboard is shared, so tests fill it
 * themselves before reading it or pasting.
 */
#include "platform/ui/TextField.h"
#include "platform/ui/Button.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

namespace {

// Logs a change as location+length and the new text: "change 2+1 ''" deletes one byte at offset 2.
// The entry is written before the verdict, so a refused change is logged too.
struct Recorder : ui::TextFieldDelegate {
    std::vector<std::string> log;
    bool refuse = false;
    bool resignOnReturn = true;

    void textFieldDidBeginEditing(ui::TextField&) override { log.push_back("begin"); }
    bool textFieldShouldChange(ui::TextField&, ui::TextRange range, const std::string& text) override
    {
        log.push_back(
            "change " + std::to_string(range.location) + "+" + std::to_string(range.length) + " '" + text + "'");
        return !refuse;
    }
    bool textFieldShouldReturn(ui::TextField& field) override
    {
        log.push_back("return");
        // Resigning here ends editing while the field is still handling Return, so "end" is logged
        // before this call comes back.
        if (resignOnReturn)
            field.resignFirstResponder();
        return true;
    }
    void textFieldDidEndEditing(ui::TextField&) override { log.push_back("end"); }
};

// The field starts outside the window: each test attaches it when it needs to, which lets one of
// them ask for focus first.
struct TextFieldFixture : ::testing::Test {
    std::shared_ptr<ui::Window> window = ui::Window::create({ 400, 200 }, 1);
    std::shared_ptr<ui::TextField> field = ui::TextField::create({ 20, 20, 200, 30 });
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();

    void SetUp() override { field->delegate = recorder; }
};

}

TEST_F(TextFieldFixture, FocusRequestedBeforeAttachmentWaitsForTheWindow)
{
    // The request is accepted although editing can't start yet. Attaching the field then starts
    // it, and "begin" is logged just once.
    EXPECT_TRUE(field->becomeFirstResponder());
    EXPECT_FALSE(field->isEditing());
    window->addSubview(field);
    EXPECT_TRUE(field->isEditing());
    EXPECT_EQ(recorder->log, (std::vector<std::string> { "begin" }));
}

TEST_F(TextFieldFixture, EveryChangeAsksTheDelegateFirst)
{
    window->addSubview(field);
    field->setText("12");
    EXPECT_TRUE(recorder->log.empty()) << "text from code asks nothing";
    field->becomeFirstResponder();
    recorder->log.clear();
    // With "12" the caret stands at 2, so the insertion asks for 2+0 and the deletion of the "3"
    // for 2+1. The paste replaces the selected "12", hence 0+2.
    field->insertText("3");
    field->deleteBackward();
    field->selectAll();
    ui::Pasteboard::general().setString("4,5");
    field->paste();
    EXPECT_EQ(field->text(), "4,5");
    recorder->refuse = true;
    field->deleteBackward();
    EXPECT_EQ(field->text(), "4,5") << "a refused change leaves the text";
    EXPECT_EQ(recorder->log,
        (std::vector<std::string> { "change 2+0 '3'", "change 2+1 ''", "change 0+2 '4,5'", "change 2+1 ''" }));
}

TEST_F(TextFieldFixture, ResigningInsideReturnEndsEditing)
{
    window->addSubview(field);
    field->becomeFirstResponder();
    std::vector<unsigned> events;
    // Added after the field has focus, so the list holds only the events that end editing.
    field->addAction(ui::allEditingEvents, [&](ui::Control&, ui::ControlEvent e) { events.push_back(e); });
    EXPECT_TRUE(window->keyInput("Return"));
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(recorder->log, (std::vector<std::string> { "begin", "return", "end" }));
    // The resignation inside the delegate sends editingDidEnd once; editingDidEndOnExit follows
    // and must not bring a second one.
    EXPECT_EQ(events, (std::vector<unsigned> { ui::editingDidEnd, ui::editingDidEndOnExit }));
    EXPECT_FALSE(window->textInput("x")) << "no first responder any more";
}

TEST_F(TextFieldFixture, CaretMovesByCharactersNotBytes)
{
    window->addSubview(field);
    field->becomeFirstResponder();
    // Each of these letters takes two bytes, so Left goes from offset 4 to 2 and the "x" lands
    // between them.
    window->textInput("ÅÖ");
    window->keyInput("Left");
    window->textInput("x");
    EXPECT_EQ(field->text(),
        "Åx"
        "Ö");
    window->keyInput("Home");
    window->keyInput("Shift+Right");
    EXPECT_EQ(field->selectedRange(), (ui::TextRange { 0, 2 }));
    window->keyInput("Ctrl+X");
    EXPECT_EQ(field->text(), "xÖ");
    EXPECT_EQ(ui::Pasteboard::general().string(), "Å");
    // After the cut the text is "xÖ", with "Ö" in bytes 1 and 2. Offset 2 would split it, so the
    // caret goes back to 1.
    field->setSelectedRange({ 2, 0 });
    EXPECT_EQ(field->selectedRange(), (ui::TextRange { 1, 0 })) << "moved off the middle of a character";
}

TEST_F(TextFieldFixture, CtrlZTakesBackWhatWasTypedAndCtrlShiftZPutsItBack)
{
    window->addSubview(field);
    field->setText("Scene");
    field->becomeFirstResponder();
    // Three separate inputs without a caret move between them must form one undo step. Left then
    // puts the caret at 7, and the two deletions remove "1" and the space, leaving it at 5.
    window->textInput(" ");
    window->textInput("1");
    window->textInput("2");
    window->keyInput("Left");
    window->keyInput("Backspace");
    window->keyInput("Backspace");
    EXPECT_EQ(field->text(), "Scene2");
    // The steps run in order on the same field, each starting from the state the one before left.
    // The selection is compared too, since undo and redo must restore the caret along with the
    // text.
    struct Step {
        const char* key;
        const char* text;
        ui::TextRange selection;
        const char* what;
    };
    const Step steps[] = {
        { "Ctrl+Z", "Scene 12", { 7, 0 }, "the two deletions in a row, the caret where they began" },
        { "Ctrl+Z", "Scene", { 5, 0 }, "the typing in a row" },
        { "Ctrl+Z", "Scene", { 5, 0 }, "nothing before the text was given" },
        { "Ctrl+Shift+Z", "Scene 12", { 7, 0 }, "the typing again, the caret where it was" },
        { "Ctrl+Y", "Scene2", { 5, 0 }, "the deletions again" },
        { "Ctrl+Y", "Scene2", { 5, 0 }, "nothing more to put back" },
    };
    for (const auto& step : steps) {
        // The key counts as handled even when there is nothing to take back or put back.
        EXPECT_TRUE(window->keyInput(step.key)) << step.key;
        EXPECT_EQ(field->text(), step.text) << step.what;
        EXPECT_EQ(field->selectedRange(), step.selection) << step.what;
    }
    // A cut and a paste are changes of their own, and a new change forgets what was taken back.
    window->keyInput("Ctrl+A");
    window->keyInput("Ctrl+X");
    window->keyInput("Ctrl+V");
    window->keyInput("Ctrl+V");
    EXPECT_EQ(field->text(), "Scene2Scene2");
    // Unlike typing, two pastes in a row don't merge: the first undo leaves "Scene2", the second
    // an empty field, and the cut itself is still in the history.
    window->keyInput("Ctrl+Z");
    EXPECT_EQ(field->text(), "Scene2");
    window->keyInput("Ctrl+Z");
    EXPECT_EQ(field->text(), "");
    // Both pastes could be put back at this point; typing must discard them, so Ctrl+Y does
    // nothing.
    window->textInput("x");
    window->keyInput("Ctrl+Y");
    EXPECT_EQ(field->text(), "x") << "the change taken back is forgotten once another is made";
    // Each undo asks the delegate too: a refused one changes nothing.
    recorder->log.clear();
    recorder->refuse = true;
    window->keyInput("Ctrl+Z");
    EXPECT_EQ(field->text(), "x");
    EXPECT_EQ(recorder->log, (std::vector<std::string> { "change 0+1 ''" }));
    recorder->refuse = false;
    // A refusal must not use up the step. If it did, this undo would skip the "x" and restore the
    // cut text at once.
    window->keyInput("Ctrl+Z");
    EXPECT_EQ(field->text(), "") << "the refused change is still there to take back";
    window->keyInput("Ctrl+Z");
    EXPECT_EQ(field->text(), "Scene2") << "then the cut";
}

// A byte-by-byte comparison would find only the first byte changed and ask for 0+1, handing the
// delegate half a character. The undo has to widen the range to 0+2 and pass both bytes of "é".
TEST_F(TextFieldFixture, UndoAsksForWholeCharacters)
{
    window->addSubview(field);
    field->setText("\xC3\xA9");
    field->becomeFirstResponder();
    window->keyInput("Ctrl+A");
    window->textInput("\xC2\xA9"); // "é" replaced by "©", which share their last byte
    recorder->log.clear();
    window->keyInput("Ctrl+Z");
    EXPECT_EQ(field->text(), "\xC3\xA9");
    EXPECT_EQ(recorder->log, (std::vector<std::string> { "change 0+2 '\xC3\xA9'" }));
}

TEST_F(TextFieldFixture, TapFocusesAndClearButtonClears)
{
    window->addSubview(field);
    field->setClearButtonMode(ui::ClearButtonMode::whileEditing);
    field->setText("Lens bag");
    window->tap({ 60, 35 });
    EXPECT_TRUE(field->isEditing());
    // The button shows only while editing, so its state and place are settled by a layout pass
    // after the tap that gives focus.
    window->layoutPass();
    ASSERT_FALSE(field->clearButton()->isHidden());
    gfx::Point clear = field->clearButton()->convertPointTo(field->clearButton()->bounds().center(), nullptr);
    window->tap(clear);
    EXPECT_EQ(field->text(), "");
    // With the text gone there is nothing to clear, so the button hides although the mode is
    // whileEditing.
    EXPECT_TRUE(field->clearButton()->isHidden());
}

TEST_F(TextFieldFixture, ComposedTextShowsUntilCommitted)
{
    window->addSubview(field);
    field->becomeFirstResponder();
    window->textInput("a");
    EXPECT_TRUE(window->markedTextInput("ka"));
    EXPECT_EQ(field->text(), "a") << "a composition is not text yet";
    EXPECT_EQ(field->markedText(), "ka");
    // The image is ignored: this only runs the drawing code while a composition is pending.
    field->renderImage(1);
    // Committing replaces the composition instead of adding to it: the result is "aか", with no
    // "ka" left in between.
    window->textInput("か");
    EXPECT_EQ(field->text(), "aか");
    EXPECT_TRUE(field->markedText().empty());
}

TEST_F(TextFieldFixture, TheMouseSelectsByDraggingAcrossTheTextAndAWordByADoubleClick)
{
    window->addSubview(field);
    field->setText("Lens bag kit");
    field->becomeFirstResponder();
    // The field spans x 20 to 220 at y 35; its text begins near its left edge and ends before its middle.
    const double left = 21, right = 218, y = 35;
    // Only grows, by 10 for each gesture, so the window's time never runs backwards.
    double clock = 0;
    struct Case {
        const char* what;
        std::vector<double> xs; // Pressed at the first, dragged through the rest, let go at the last.
        int clicks;
        ui::TextRange expected;
    };
    const Case cases[] = {
        { "a drag across the whole text", { left, 100, right }, 1, { 0, 12 } },
        { "a drag back from beyond its end", { right, 100, left }, 1, { 0, 12 } },
        { "a click puts the caret there, selecting nothing", { left }, 1, { 0, 0 } },
        { "a double click on the first word", { left + 4 }, 2, { 0, 4 } },
        { "a double click past the text takes its last word", { right }, 2, { 9, 3 } },
    };
    for (const auto& c : cases) {
        window->tick(clock += 10); // Far from the last click: no double click by chance.
        for (int click = 0; click < c.clicks; ++click) {
            // One gesture: with a single x the move loop is empty and the touch lifts where it
            // landed. A double click repeats it with no tick between, so both clicks happen at the
            // same time.
            window->touchDown(1, { c.xs.front(), y });
            for (size_t i = 1; i < c.xs.size(); ++i)
                window->touchMove(1, { c.xs[i], y });
            window->touchUp(1, { c.xs.back(), y });
        }
        EXPECT_EQ(field->selectedRange().location, c.expected.location) << c.what;
        EXPECT_EQ(field->selectedRange().length, c.expected.length) << c.what;
        EXPECT_TRUE(field->isEditing()) << c.what;
    }
    // A drag from the middle of the text selects only part of it, from where it began.
    window->tick(clock += 10);
    window->touchDown(1, { right, y });
    window->touchMove(1, { 60, y });
    window->touchUp(1, { 60, y });
    // Pressing past the text anchors the selection at its end, 12. Where x 60 falls depends on
    // glyph widths, so the start is only required to be beyond 0.
    auto part = field->selectedRange();
    EXPECT_GT(part.location, 0u);
    EXPECT_EQ(part.end(), 12u);
    // What the mouse selected is what Ctrl+C copies.
    window->tick(clock += 10);
    window->touchDown(1, { left + 4, y });
    window->touchUp(1, { left + 4, y });
    window->touchDown(1, { left + 4, y });
    window->touchUp(1, { left + 4, y });
    EXPECT_TRUE(window->keyInput("Ctrl+C"));
    EXPECT_EQ(ui::Pasteboard::general().string(), std::optional<std::string>("Lens"));
}
