// The growing text view and the full-screen text entry: heights with the text, the placeholder, DONE and closing.

#include "app/storyboard/MultiLineText.h"
#include "app/storyboard/NextGrowingTextView.h"
#include "platform/ui/EditMenu.h"
#include "platform/ui/TextView.h"

#include "tests/app/looks/LooksFixture.h"

#include <gtest/gtest.h>

namespace {

// Covers the growing text field on its own and the full-screen entry built around it. Setting text
// refits the field at once, while a changed width is picked up at the next frame, which is why
// some tests advance the clock and others don't. The entry reports its text through the callback
// given at creation, so the tests count calls to tell DONE from a plain close. The edit menu is
// one shared object, and the last test shows it for several views in turn.
struct TextEntryTest : test::LooksFixture {
    void SetUp() override
    {
        LooksFixture::SetUp();
        window = ui::Window::create({ 667, 375 }, 1);
        window->tick(now());
    }
};

}

TEST_F(TextEntryTest, TheFieldGrowsLineByLineUpToThreeLinesThenScrolls)
{
    auto field = orv::NextGrowingTextView::create({ 20, 20, 300, 36 });
    window->addSubview(field);
    std::vector<double> will, did;
    // The two callbacks differ: the first runs only when the height is about to change, the second
    // after every fit, even one that leaves the height as it was.
    field->delegates().willChangeHeight = [&](double h) { will.push_back(h); };
    field->delegates().didChangeHeight = [&](double h) { did.push_back(h); };
    // Taken from the field instead of written as a number, since it depends on the font. The 36
    // points given at creation don't survive the first fit.
    double one = field->minHeight();
    EXPECT_DOUBLE_EQ(field->frame().height(), one) << "an empty field is one sample line high";
    // A loose lower bound that shows room for more than two lines without fixing the font's exact
    // line height.
    EXPECT_GT(field->maxHeight(), 2.5 * one - 8);

    field->textView()->setText("one line");
    EXPECT_DOUBLE_EQ(field->frame().height(), one);
    EXPECT_TRUE(will.empty()) << "no height change, no warning";
    EXPECT_FALSE(did.empty()) << "but every fit reports";

    field->textView()->setText("one\ntwo");
    double two = field->frame().height();
    EXPECT_GT(two, one);
    EXPECT_EQ(will.size(), 1u);
    field->textView()->setText("one\ntwo\nthree");
    EXPECT_DOUBLE_EQ(field->frame().height(), field->maxHeight());
    // From here on the height stays at the maximum and only the content size grows, which is what
    // makes the field scroll.
    field->textView()->setText("one\ntwo\nthree\nfour\nfive");
    EXPECT_DOUBLE_EQ(field->frame().height(), field->maxHeight()) << "stops at three lines";
    EXPECT_GT(field->contentSize().height, field->maxHeight()) << "and the content scrolls";

    // Zero is raised to one line, so the maximum height falls to the minimum height.
    field->setMaxNumberOfLines(0);
    EXPECT_EQ(field->maxNumberOfLines(), 1);
    EXPECT_DOUBLE_EQ(field->maxHeight(), one);
}

TEST_F(TextEntryTest, ThePlaceholderShowsOnlyWhileEmpty)
{
    auto field = orv::NextGrowingTextView::create({ 20, 20, 300, 36 });
    field->setPlaceholderAttributedText(gfx::AttributedString("Type your text here"));
    auto& label = *field->textView()->placeholderDisplayLabel();
    EXPECT_FALSE(label.isHidden());
    // Setting the text from code updates the placeholder too, in both directions; no typing is
    // needed.
    field->textView()->setText("x");
    EXPECT_TRUE(label.isHidden());
    field->textView()->setText("");
    EXPECT_FALSE(label.isHidden());
}

TEST_F(TextEntryTest, DoneHandsOverANonEmptyTextAndClosesTheEntry)
{
    // The text isn't trimmed before the check for emptiness: a single blank reaches the callback
    // as it is, while an empty field closes the entry silently.
    struct Case {
        std::string typed;
        bool called;
        const char* why;
    } cases[] = {
        { "", false, "an empty field closes without a call" },
        { " ", true, "a blank counts as text" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<std::string> got;
        auto entry = orv::MultiLineText::create({ 0, 0, 667, 375 }, [&](const std::string& t) { got.push_back(t); });
        window->addSubview(entry);
        advance(1 / 60.0);
        // The entry takes the focus by itself once it is in the window. The typed text below
        // relies on that, as it is sent to the window and not to the field.
        EXPECT_TRUE(entry->growingTextField()->isFirstResponder());
        if (!c.typed.empty())
            window->textInput(c.typed);
        tapView(*entry->saveButton());
        // The callback has already run when the tap returns, before the closing animation. The
        // entry leaves the window in both cases.
        EXPECT_EQ(got.size(), c.called ? 1u : 0u);
        if (c.called) {
            EXPECT_EQ(got[0], c.typed);
        }
        advance(0.5);
        EXPECT_FALSE(entry->superview());
    }
}

TEST_F(TextEntryTest, ATapOnTheDimmedAreaClosesWithoutACallAndTheBarFollowsTheKeyboard)
{
    // One counter serves both entries: DONE on the first makes it 1, and the tap beside the second
    // must leave it there.
    int calls = 0;
    auto entry = orv::MultiLineText::create({ 0, 0, 667, 375 }, "scene 4", [&](const std::string& t) {
        ++calls;
        EXPECT_EQ(t, "scene 4");
    });
    window->addSubview(entry);
    advance(1 / 60.0);
    auto& bar = *entry->holderView();
    // The bar is 10 points higher than the field it holds, and it starts at the bottom edge of the
    // entry.
    EXPECT_DOUBLE_EQ(bar.frame().height(), entry->growingTextField()->frame().height() + 10);
    EXPECT_DOUBLE_EQ(bar.frame().maxY(), 375);
    // The keyboard's top edge is at 375 - 200 = 175, and the bar's bottom edge moves there from
    // 375.
    entry->keyboardWillShow(gfx::Rect { 0, 175, 667, 200 });
    advance(0.5);
    EXPECT_DOUBLE_EQ(bar.frame().maxY(), 175);
    entry->keyboardWillHide(std::nullopt);
    advance(0.5);
    EXPECT_DOUBLE_EQ(bar.frame().maxY(), 175) << "a report without the end frame changes nothing";

    tapView(*entry->saveButton());
    EXPECT_EQ(calls, 1) << "the initial text comes back unchanged";

    auto second = orv::MultiLineText::create({ 0, 0, 667, 375 }, "x", [&](const std::string&) { ++calls; });
    window->addSubview(second);
    advance(1 / 60.0);
    // The bar is at the bottom, so a point 50 from the top hits the dimmed area.
    tap({ 300, 50 });
    advance(0.5);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(second->superview());
}

TEST_F(TextEntryTest, AWidthChangeRefitsAndScrollingToTheEndIsOptIn)
{
    auto field = orv::NextGrowingTextView::create({ 20, 20, 300, 36 });
    window->addSubview(field);
    field->textView()->setText("a long line of words that wraps onto a second line in a narrow field");
    advance(1 / 60.0);
    double wide = field->frame().height();
    // Only the width changes here, from 300 to 120, so any new height comes from the text wrapping
    // again at the next layout.
    field->setFrame({ 20, 20, 120, wide });
    advance(1 / 60.0);
    EXPECT_GT(field->frame().height(), wide) << "narrower, so taller";
    double narrow = field->frame().height();
    // The width stays at 120 this time. The 40 extra points would be lost if every new frame
    // caused a refit.
    field->setFrame({ 20, 20, 120, narrow + 40 });
    advance(1 / 60.0);
    EXPECT_DOUBLE_EQ(field->frame().height(), narrow + 40) << "a height change alone does not refit";

    field->textView()->setText("1\n2\n3\n4\n5");
    // Five lines are more than the field shows at once, so there is something to scroll. Content
    // height minus frame height is the offset at which the last line is fully visible.
    field->setContentOffset({ 0, field->contentSize().height - field->frame().height() });
    field->textView()->setText("1\n2\n3\n4\n5\n6");
    EXPECT_LT(field->contentOffset().y, field->contentSize().height - field->frame().height())
        << "left at its default, the view does not follow the end";
    field->setAutomaticScrollToBottomEnabled(false);
    field->setContentOffset({ 0, field->contentSize().height - field->frame().height() });
    field->textView()->setText("1\n2\n3\n4\n5\n6\n7");
    EXPECT_DOUBLE_EQ(field->contentOffset().y, field->contentSize().height - field->frame().height());
}

TEST_F(TextEntryTest, AnEditMenuAwayFromTheFieldIsShownAgainNextToIt)
{
    // The holder starts at y 200, so the field's frame in the holder differs from its place in the
    // window: y 30 becomes 230. A missing conversion would show up below.
    auto holder = ui::View::create({ 0, 200, 667, 100 });
    window->addSubview(holder);
    auto field = orv::NextGrowingTextView::create({ 20, 30, 300, 36 });
    holder->addSubview(field);
    field->becomeFirstResponder();
    field->textView()->insertText("Dawn");
    auto& menu = ui::EditMenu::shared();

    // Shown for somewhere far above the field, the menu moves to the field, once.
    auto elsewhere = ui::View::create({ 300, 0, 100, 40 });
    window->addSubview(elsewhere);
    // The menu belongs to the field's text view but is anchored to another view, which is the
    // situation the field corrects while it is being edited.
    menu->showMenu(*elsewhere, elsewhere->bounds(), std::weak_ptr<ui::EditMenuTarget>(field->textView()));
    ASSERT_TRUE(menu->isMenuVisible());
    auto fieldInWindow = holder->convertRectTo(field->frame(), window.get());
    EXPECT_EQ(menu->targetRectInWindow(), fieldInWindow) << "shown again for the field's frame";
    EXPECT_LE(menu->menuFrame().maxY(), fieldInWindow.minY()) << "just above it";
    // The flag marks the moment in which the field shows the menu again, and it is down by the
    // time showMenu returns.
    EXPECT_FALSE(field->isFixingMenuPosition());

    // A menu that already meets the field stays where it is.
    menu->showMenu(*holder, field->frame().insetBy(0, 10), std::weak_ptr<ui::EditMenuTarget>(field->textView()));
    // The rectangle is the field's frame, 10 points shorter at the top and bottom, so the two
    // overlap. Had the field stepped in, the target would now be its full frame.
    auto near = menu->targetRectInWindow();
    EXPECT_EQ(near, holder->convertRectTo(field->frame().insetBy(0, 10), window.get()));

    // Not being edited, the field leaves the menu alone.
    field->resignFirstResponder();
    auto other = ui::TextView::create({ 300, 0, 100, 40 });
    window->addSubview(other);
    other->becomeFirstResponder();
    other->insertText("x");
    other->showEditMenu();
    EXPECT_EQ(menu->targetRectInWindow().minY(), 0 + other->textContainerInset().top) << "the other view's own place";
    // The menu is shared by the whole process, so it is hidden here and not left visible for the
    // next test.
    menu->hideMenu();
}
