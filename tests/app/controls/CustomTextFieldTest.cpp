/*
 * Drives a CustomTextField through typing, return and loss of focus, and records the texts it
 * delivers. A text goes to the receiver only if the check for the field's return type accepts it;
 * a refused one shakes the field and leaves it in editing. Pressing return also ends editing, so
 * both paths reach the same check and must not deliver twice.
 */
#include "app/controls/CustomTextField.h"

#include "tests/app/ui/ControlsFixture.h"
#include "tests/support/ConsoleCapture.h"

#include <gtest/gtest.h>

namespace {

using orv::CustomTextField;
using ReturnType = CustomTextField::ReturnType;

struct CustomTextFieldTest : test::ControlsFixture {
    std::vector<std::string> completed;

    // Builds a field that reports into completed. It joins the window first and then takes the
    // focus, so a test can type at once.
    std::shared_ptr<CustomTextField> field(ReturnType type)
    {
        auto f = CustomTextField::create(
            { 10, 10, 200, 40 }, type, [this](const std::string& t) { completed.push_back(t); });
        window->addSubview(f);
        f->becomeFirstResponder();
        return f;
    }
};

}

TEST_F(CustomTextFieldTest, TheBuiltInChecksReadTheWholeText)
{
    struct Case {
        const char* text;
        bool string, number, integer;
    };
    // A number must fill the whole text: a leading space, a unit or a decimal comma refuses it.
    // The last case has 20 digits, beyond a 64-bit integer (about 9.2e18), so it still counts as a
    // number but not as an integer.
    const Case cases[] = {
        { "", false, false, false },
        { " ", true, false, false },
        { "12", true, true, true },
        { "-7", true, true, true },
        { "+7", true, true, true },
        { "1.5", true, true, false },
        { "1e3", true, true, false },
        { "1,5", true, false, false },
        { "12 mm", true, false, false },
        { " 12", true, false, false },
        { "99999999999999999999", true, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CustomTextField::StringCheck(c.text), c.string);
        EXPECT_EQ(CustomTextField::FloatCheck(c.text), c.number);
        EXPECT_EQ(CustomTextField::IntCheck(c.text), c.integer);
    }
    EXPECT_EQ(CustomTextField::returnTypeFromRawValue(2), ReturnType::int_);
    // The highest raw value is 2, and one past it gives an empty result instead of a wrong type.
    EXPECT_FALSE(CustomTextField::returnTypeFromRawValue(3));
}

TEST_F(CustomTextFieldTest, ReturnDeliversAnAcceptedTextOnceAndShakesOnARefusedOne)
{
    auto f = field(ReturnType::int_);
    EXPECT_EQ(f->keyboardType(), ui::KeyboardType::numbersAndPunctuation);
    f->insertText("12.5");
    f->pressReturn();
    EXPECT_TRUE(completed.empty());
    EXPECT_TRUE(f->animation("shake")) << "a refused text shakes the field";
    EXPECT_TRUE(f->isFirstResponder()) << "and keeps the keyboard";
    EXPECT_EQ(f->text(), "12.5");

    // The refused field is still being edited, so its text can be replaced and return pressed
    // again.
    f->setText("12");
    f->pressReturn();
    EXPECT_EQ(completed, std::vector<std::string> { "12" }) << "delivered once, though editing ended too";
    EXPECT_FALSE(f->isFirstResponder());

    // Editing that ends for another reason checks as well.
    f->becomeFirstResponder();
    f->setText("40");
    {
        test::ConsoleCapture console;
        // No return key here: giving up the focus alone runs the check and delivers the text.
        f->resignFirstResponder();
        EXPECT_TRUE(console.contains("did end editing"));
    }
    EXPECT_EQ(completed, (std::vector<std::string> { "12", "40" }));
}

TEST_F(CustomTextFieldTest, EditingIsReportedAndChecksNeedBothClosures)
{
    auto f = field(ReturnType::string);
    int edits = 0;
    f->onEditing = [&] { ++edits; };
    f->insertText("a");
    f->deleteBackward();
    EXPECT_EQ(edits, 2);
    f->pressReturn();
    EXPECT_TRUE(completed.empty()) << "an empty text is refused";
    // One space is a text like any other here, since the string check refuses only an empty one
    // and trims nothing.
    f->insertText(" ");
    f->pressReturn();
    EXPECT_EQ(completed, std::vector<std::string> { " " });

    // Created without a return type or receiver, so neither closure is set and a check neither
    // passes nor shakes.
    auto plain = CustomTextField::create({ 0, 0, 100, 30 });
    EXPECT_FALSE(plain->checkTextAndShake());
    EXPECT_FALSE(plain->animation("shake"));
    plain->checkText = CustomTextField::StringCheck;
    plain->checkTextAndReturn();
    EXPECT_FALSE(plain->animation("shake")) << "no receiver: nothing at all";
    // The text area is inset by 10 at the sides and 8 above and below: 100 - 20 = 80 and 30 - 16 =
    // 14.
    EXPECT_EQ(plain->textRect({ 0, 0, 100, 30 }), gfx::Rect(10, 8, 80, 14));
    EXPECT_EQ(plain->editingRect({ 0, 0, 100, 30 }), gfx::Rect(10, 8, 80, 14));
}
