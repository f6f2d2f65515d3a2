// The alerts that take a typed value, a date, a list entry or a lens.

#include "tests/app/ui/ScreensFixture.h"

#include "app/alerts/AlertViewWithDatePicker.h"
#include "app/alerts/AlertViewWithPicker.h"
#include "app/alerts/AlertViewWithTextInput.h"
#include "app/alerts/LensAlertViewWithPicker.h"
#include "app/alerts/WideAlertViewWithTextInput.h"
#include "app/controls/StandardButton.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/ui/DatePicker.h"
#include "tests/app/ui/ShownTexts.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

struct AlertInputTest : test::ScreensFixture {
    // Sets the field's text directly, without keyboard events.
    void type(AlertViewWithTextInput& alert, const std::string& text) { alert.inputLabel()->setText(text); }
    // True while an animation is stored on the box under the key "shake", so ask right after the
    // tap that should start it.
    bool shaking(const AlertView& alert) { return bool(alert.alertView()->animation("shake")); }
};

TEST_F(AlertInputTest, TheFirstButtonHandsOnTheTextAndADecimalPadReadsCommasAsPoints)
{
    // The first two cases type the same text and differ only in the keyboard, which alone decides
    // whether the comma is replaced.
    struct Case {
        ui::KeyboardType keyboard;
        const char* typed;
        const char* received;
        const char* why;
    };
    const Case cases[] = {
        { ui::KeyboardType::decimalPad, "3,5", "3.5", "a decimal comma is read as a point" },
        { ui::KeyboardType::standard, "3,5", "3,5", "other keyboards pass the text unchanged" },
        { ui::KeyboardType::decimalPad, "", "", "an empty field hands on an empty text" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A value no case types, so a closure that was not called differs from one that got an
        // empty text.
        std::string received = "(none)";
        auto alert = show(
            AlertViewWithTextInput::create("DISTANCE", { "SAVE", "CANCEL" }, c.keyboard, [&](const std::string& text) {
                received = text;
                // True accepts the value and lets the alert close; false would keep it open.
                return true;
            }));
        EXPECT_TRUE(alert->inputLabel()->isFirstResponder());
        type(*alert, c.typed);
        tapView(*alert->buttons()[0]);
        EXPECT_EQ(received, c.received);
        advance(0.5);
        EXPECT_FALSE(alert->superview());
    }
}

TEST_F(AlertInputTest, ARefusedValueShakesTheBoxAndKeepsTheAlert)
{
    int calls = 0;
    auto alert = show(AlertViewWithTextInput::create("NAME", { "SAVE", "CANCEL" }, [&](const std::string& text) {
        ++calls;
        return !text.empty();
    }));
    // Nothing was typed, so the closure gets an empty text and refuses it.
    tapView(*alert->buttons()[0]);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(shaking(*alert));
    // Well past the fade-out, so the alert is still there because it was refused, not because it
    // is slow to go.
    advance(1.0);
    EXPECT_TRUE(alert->superview());

    tapView(*alert->buttons()[1]);
    EXPECT_EQ(calls, 1) << "the last button closes without a value";
    advance(0.5);
    EXPECT_FALSE(alert->superview());
}

TEST_F(AlertInputTest, ButtonRolesByCount)
{
    int calls = 0;
    auto check = [&](const std::string&) {
        ++calls;
        return true;
    };
    // With a single closure the roles go by position: the first of several buttons hands on the
    // text, the last closes, and those between have no action.
    auto three = show(AlertViewWithTextInput::create("NAME", { "SAVE", "LATER", "CANCEL" }, check));
    tapView(*three->buttons()[1]);
    advance(0.6);
    EXPECT_TRUE(three->superview()) << "a middle button of the closure form does nothing";
    EXPECT_EQ(calls, 0);
    // No button has closed this alert, so it is removed by hand before the next one is shown.
    three->removeFromSuperview();

    int handled = 0;
    auto one = show(AlertViewWithTextInput::create("NAME", { "OK" }, check));
    // A lone button counts as the closing one: it runs `completionHandler` and leaves `check`
    // alone, so `calls` is still 0 from the first part.
    one->completionHandler = [&] { ++handled; };
    tapView(*one->buttons()[0]);
    advance(0.5);
    EXPECT_EQ(calls, 0) << "a single button never calls the closure";
    EXPECT_EQ(handled, 1);
    EXPECT_FALSE(one->superview());
}

TEST_F(AlertInputTest, BlocksGetTheTextAsTyped)
{
    // With a list of closures each button has its own, by index. The letter in front of the text
    // tells which one ran.
    std::vector<std::string> got;
    auto alert = show(AlertViewWithTextInput::create("SCALE", { "WIDTH", "HEIGHT", "CANCEL" }, "Enter a value",
        ui::KeyboardType::decimalPad,
        std::vector<AlertViewWithTextInput::Closure> { [&](const std::string& text) {
                                                          got.push_back("w" + text);
                                                          // Refusing keeps the alert open, so that the second
                                                          // button can be tapped on the same one.
                                                          return false;
                                                      },
            [&](const std::string& text) {
                got.push_back("h" + text);
                return true;
            } }));
    // The comma must arrive unchanged although the keyboard is a decimal pad, unlike in the single
    // closure form.
    type(*alert, "1,5");
    tapView(*alert->buttons()[0]);
    // Lets a wrong close finish first: the second tap then has to reach an alert that is still
    // shown.
    advance(0.6);
    tapView(*alert->buttons()[1]);
    EXPECT_EQ(got, (std::vector<std::string> { "w1,5", "h1,5" }));
    advance(0.5);
    EXPECT_FALSE(alert->superview());
}

TEST_F(AlertInputTest, TheFieldSitsBetweenMessageAndButtons)
{
    // The message is long enough to wrap, so the gaps below it hold only if the layout uses its
    // real height and not that of one line.
    auto alert = show(AlertViewWithTextInput::create("RATIO", { "SAVE", "CANCEL" },
        "Type the ratio of the anamorphic lens you use on this camera", ui::KeyboardType::decimalPad,
        [](const std::string&) { return true; }));
    auto& message = *alert->mainLabel();
    auto& field = *alert->inputLabel();
    EXPECT_GT(height(message), 25) << "two lines";
    EXPECT_EQ(top(field) - bottomY(message), 30);
    EXPECT_EQ(top(*alert->buttons()[0]) - bottomY(field), 20);
    EXPECT_EQ(height(*alert->alertView()), bottomY(*alert->buttons()[0]));
    EXPECT_EQ(width(field), 200);
}

TEST_F(AlertInputTest, TheBoxMovesAboveAKeyboardThatWouldCoverIt)
{
    auto alert
        = show(AlertViewWithTextInput::create("NAME", { "SAVE", "CANCEL" }, [](const std::string&) { return true; }));
    // The resting place in root coordinates, from which the first keyboard height is worked out.
    double bottom = bottomY(*alert->alertView());
    // Stands in for the system's notice: a keyboard of the given height across the bottom of the
    // 667 by 375 screen, so its top is at 375 - keyboardHeight.
    auto post = [](double keyboardHeight) {
        pf::NotificationCenter::defaultCenter().post(keyboardWillShowNotification, {},
            pf::UserInfo { { keyboardFrameEndUserInfoKey, gfx::Rect(0, 375 - keyboardHeight, 667, keyboardHeight) } });
    };
    // Puts the keyboard's top at bottom + 30, clear of the box.
    post(375 - bottom - 30);
    advance(1.0);
    EXPECT_EQ(bottomY(*alert->alertView()), bottom) << "a keyboard below the box leaves it";
    post(200);
    advance(1.0);
    // The keyboard's top is at 175 and the box stops 20 above it, at 155.
    EXPECT_NEAR(bottomY(*alert->alertView()), 375 - 200 - 20, 1e-9);
    tapView(*alert->buttons()[1]);
    advance(0.5);
    // The local pointer still holds the closed alert, so this notice comes while the object exists
    // but is off the screen.
    post(300);
    EXPECT_FALSE(alert->superview()) << "a closed alert no longer follows the keyboard";
}

TEST_F(AlertInputTest, EachLayoutPassAddsALineToStackedButtons)
{
    auto alert = show(
        AlertViewWithTextInput::create("NAME", { "SAVE", "LATER", "CANCEL" }, [](const std::string&) { return true; }));
    // Counted after the alert is shown, so lines from earlier passes are in it and only the two
    // calls below make the difference.
    size_t before = alert->buttons()[1]->subviews().size();
    alert->reposition();
    alert->reposition();
    EXPECT_EQ(alert->buttons()[1]->subviews().size(), before + 2);
    // Repeated passes add lines but must not make the box higher than its buttons.
    EXPECT_EQ(height(*alert->alertView()), bottomY(*alert->buttons().back()));

    // Gives up the keyboard first; otherwise the check that the field takes it later would pass at
    // once.
    alert->inputLabel()->resignFirstResponder();
    alert->moveToPosition();
    // One frame is enough for the presented position to be that of the entry's start.
    advance(1.0 / 60);
    EXPECT_GT(alert->alertView()->presentedCenter().y, 375) << "the box starts below the edge";
    // With the frame above this makes about 0.70 s, just short of the 0.8 s delay; the next 0.2 s
    // go past it, to about 0.90 s.
    advance(0.68);
    EXPECT_FALSE(alert->inputLabel()->isFirstResponder());
    advance(0.2);
    EXPECT_TRUE(alert->inputLabel()->isFirstResponder()) << "the field takes the keyboard 0.8 s later";
}

TEST_F(AlertInputTest, TheWideTwinIsMostOfTheScreenWide)
{
    auto alert = show(
        WideAlertViewWithTextInput::create("TITLE", { "SAVE", "CANCEL" }, [](const std::string&) { return true; }));
    // 0.8 of the 667 wide screen is 533.6, and the field is 20 less, 513.6. The tolerance covers
    // rounding.
    EXPECT_NEAR(width(*alert->alertView()), 667 * 0.8, 1e-9);
    EXPECT_NEAR(width(*alert->inputLabel()), 667 * 0.8 - 20, 1e-9);
}

TEST_F(AlertInputTest, TheDateAlertSavesTheWheelsDate)
{
    // Empty until the closure runs, which tells a cancelled alert from one that saved some date.
    std::optional<pf::Date> saved;
    auto alert = show(AlertViewWithDatePicker::create("SHOOT DATE", [&](pf::Date date) { saved = date; }));
    EXPECT_EQ(width(*alert->alertView()), 400);
    EXPECT_EQ(alert->datePicker()->frame(), gfx::Rect(20, bottomY(*alert->headerLabel()) + 10, 400, 150));
    // Read from the wheel rather than from the clock, so the comparison does not depend on when
    // the test runs.
    pf::Date shown = alert->datePicker()->date();
    tapView(*alert->buttons()[0]);
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, shown);
    advance(0.5);
    EXPECT_FALSE(alert->superview());

    // Without the reset the date saved above would make the cancel check fail.
    saved.reset();
    auto cancelled = show(AlertViewWithDatePicker::create("SHOOT DATE", [&](pf::Date date) { saved = date; }));
    tapView(*cancelled->buttons()[1]);
    advance(0.5);
    EXPECT_FALSE(saved);
    EXPECT_FALSE(cancelled->superview());
}

TEST_F(AlertInputTest, TheListAlertReturnsTheSelectedRow)
{
    // A `select` of -1 leaves the wheel as it was first shown.
    struct Case {
        std::vector<std::string> values;
        int select;
        int expected;
        const char* why;
    };
    const Case cases[] = {
        { { "Studio", "Personal" }, -1, 0, "the wheel starts on its first row" },
        { { "Studio", "Personal", "Archive" }, 2, 2, "a chosen row" },
        { {}, -1, -1, "an empty wheel reports no row" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Starts empty, so the -1 expected of an empty wheel cannot be mistaken for a closure that
        // never ran.
        std::optional<int> got;
        auto alert = show(AlertViewWithPicker::create(
            "Choose your Account", c.values, [&](int row) { got = row; }, true));
        // The alert itself supplies the wheel's rows and titles, so it can be asked directly.
        EXPECT_EQ(alert->numberOfRows(*alert->picker(), 0), int(c.values.size()));
        // An empty list has no row 0 to ask a title for.
        if (!c.values.empty()) {
            auto title = alert->attributedTitleForRow(*alert->picker(), 0, 0);
            ASSERT_TRUE(title);
            EXPECT_EQ(title->string(), c.values[0]);
        }
        if (c.select >= 0)
            alert->picker()->selectRow(c.select, 0);
        tapView(*alert->buttons()[0]);
        EXPECT_EQ(got, c.expected);
        advance(0.5);
        EXPECT_FALSE(alert->superview());
    }
}

TEST_F(AlertInputTest, TheLensAlertMakesTheChosenLensCurrentThenCalls)
{
    std::vector<std::string> events;
    // The lens access is static, shared by every lens alert: the first function lists the lengths,
    // the second takes the chosen one.
    LensAlertViewWithPicker::setLensBagAccess({
        [] {
            return std::vector<float> { 24.5f, 35, 35, 50 };
        },
        [&](float lens) { events.push_back("lens " + std::to_string(int(lens * 10))); },
    });
    auto alert = show(LensAlertViewWithPicker::create("Choose Lens", [&] { events.push_back("closure"); }));
    ASSERT_EQ(alert->numberOfRows(*alert->picker(), 0), 4) << "equal lengths are rows of their own";
    // A fraction is shown, but a whole length has no ".0".
    EXPECT_EQ(alert->attributedTitleForRow(*alert->picker(), 0, 0)->string(), "24.5");
    EXPECT_EQ(alert->attributedTitleForRow(*alert->picker(), 1, 0)->string(), "35");
    tapView(*alert->buttons()[0]);
    // Nothing was selected, so row 0 is taken, and the lens must be set before the closure runs,
    // as the closure may read it.
    EXPECT_EQ(events, (std::vector<std::string> { "lens 245", "closure" }));
    advance(0.5);

    events.clear();
    auto cancelled = show(LensAlertViewWithPicker::create("Choose Lens", [&] { events.push_back("closure"); }));
    tapView(*cancelled->buttons()[1]);
    advance(0.5);
    EXPECT_TRUE(events.empty());
    // The setter above refers to the local `events`, so it must not outlive this test.
    LensAlertViewWithPicker::setLensBagAccess({});
}

TEST_F(AlertInputTest, Screenshot)
{
    auto message
        = AlertView::create("DELETE SHOT", { "DELETE", "CANCEL" }, "The shot and its files will be removed.", [] {});
    auto input
        = AlertViewWithTextInput::create("LOOK NAME", { "SAVE", "CANCEL" }, [](const std::string&) { return true; });
    input->inputLabel()->setText("Night exterior");
    root->addSubview(message);
    advance(1.2);
    // Moved only after the spring has settled. The 250 wide box then ends at 270, left of the
    // second one at 360.
    setX(*message->alertView(), 20);
    root->addSubview(input);
    advance(1.2);
    setX(*input->alertView(), 360);
    // Both alerts cover the whole screen and this one lies on top, so its backdrop is cleared to
    // let the first show through.
    input->setBackgroundColor(gfx::Color::clear());
    saveScreenshot("alerts");
    for (const char* text :
        { "DELETE SHOT", "The shot and its files will be removed.", "DELETE", "LOOK NAME", "SAVE", "Night exterior" })
        EXPECT_TRUE(test::showsText(*window, text)) << text;
    EXPECT_FALSE(message->alertView()->frame().intersects(input->alertView()->frame())) << "side by side";
}

}
