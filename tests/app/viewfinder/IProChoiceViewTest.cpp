/*
 * Exercises the bar from which the user picks an add-on lens, from its layout to the settings it
 * writes. A test opens a chooser over a picture, taps in window coordinates and then checks the
 * stored lens, the closing callback and the delegate count. The callback reports a choice, so
 * closing without one leaves its count alone. A closed chooser leaves its superview only after
 * some time, which is why the clock is advanced before that is checked.
 */
#include "app/viewfinder/IProChoiceView.h"

#include "app/alerts/AlertViewWithTextInput.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "tests/app/viewfinder/OverlayFixture.h"

#include <gtest/gtest.h>

namespace {

using Settings = shell::GlobalSettingsiCloud;
using shell::SupplementaryLens;

struct Measuring final : orv::IProChoiceProtocol {
    void customLens() override { ++calls; }
    int calls { 0 };
};

struct IProChoiceViewTest : test::OverlayFixture {
    // The backing picture is made once and reused, so a test can open several choosers in turn.
    // Half a second passes before the chooser is returned, so callers measure and tap it in its
    // settled position.
    std::shared_ptr<orv::IProChoiceView> open()
    {
        if (!m_back)
            m_back = picture({ 600, 300 });
        auto chooser = orv::IProChoiceView::create(m_back->bounds(), [this] { ++closings; });
        chooser->setDelegate(measuring);
        m_back->addSubview(chooser);
        advance(0.5);
        return chooser;
    }

    // The bar also holds the measure icon and the ADD button, so its subviews are filtered by
    // type. Their order is kept, which lets the tests address an adapter by index.
    static std::vector<std::shared_ptr<orv::IProButton>> choices(const orv::IProChoiceView& chooser)
    {
        std::vector<std::shared_ptr<orv::IProButton>> found;
        for (const auto& view : chooser.bar()->subviews())
            if (auto button = std::dynamic_pointer_cast<orv::IProButton>(view))
                found.push_back(button);
        return found;
    }

    // A null target converts to window coordinates, the ones window->tap expects.
    gfx::Point centreOf(const ui::View& view) { return view.convertPointTo(orv::centerPoint(view), nullptr); }

    std::shared_ptr<ui::View> m_back;
    std::shared_ptr<Measuring> measuring = std::make_shared<Measuring>();
    int closings { 0 };
};

TEST_F(IProChoiceViewTest, ShowsOneCircleForEachAdapterAlongTheBar)
{
    auto chooser = open();
    test::expectRect(chooser->bar()->frame(), { 0, 250, 600, 50 });
    EXPECT_EQ(chooser->bar()->backgroundColor(), orv::universalGreyBack());
    auto buttons = choices(*chooser);
    ASSERT_EQ(buttons.size(), 5u);
    const char* titles[] = { "NONE", "x0.45", "x0.55", "x0.65", "x2" };
    for (size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(titles[i]);
        // Circles are 40 wide with gaps of 30, so the fourth one starts at 20 + 70 * 3 = 230.
        test::expectRect(buttons[i]->frame(), { 20 + 70.0 * double(i), 5, 40, 40 });
        EXPECT_EQ(buttons[i]->logoCircle()->label()->text(), titles[i]);
        EXPECT_EQ(buttons[i]->logoCircle()->label()->textColor(), orv::appColor());
    }
    // The none circle is dashed, the others round with a solid outline.
    EXPECT_EQ(buttons[0]->logoCircle()->borderWidth(), 0);
    EXPECT_EQ(buttons[1]->logoCircle()->borderWidth(), 1);
    // Half of the 40-point side, which turns the square into a circle.
    EXPECT_EQ(buttons[1]->logoCircle()->cornerRadius(), 20);
}

TEST_F(IProChoiceViewTest, ChoosingAnAdapterStoresItAndCloses)
{
    // The stored lens is already the one behind the fourth circle, so the first tap repeats the
    // current choice and must still close the chooser and call back.
    Settings::currentSupplimentaryLens().set(SupplementaryLens::wide);
    auto chooser = open();
    auto buttons = choices(*chooser);
    window->tap(centreOf(*buttons[3]));
    EXPECT_EQ(Settings::currentSupplimentaryLens().get(), SupplementaryLens::wide);
    // The callback is counted before the clock moves, so it comes with the tap and not at the end
    // of the closing time.
    EXPECT_EQ(closings, 1);
    advance(0.5);
    EXPECT_FALSE(chooser->superview());

    chooser = open();
    window->tap(centreOf(*choices(*chooser)[4]));
    EXPECT_EQ(Settings::currentSupplimentaryLens().get(), SupplementaryLens::telephoto);
    EXPECT_EQ(closings, 2);
}

TEST_F(IProChoiceViewTest, ATapAboveTheBarClosesWithoutAChoice)
{
    auto chooser = open();
    // The bar begins at y 250, so this point is on the chooser but well clear of the bar.
    window->tap({ 300, 100 });
    advance(0.5);
    EXPECT_FALSE(chooser->superview());
    EXPECT_EQ(closings, 0);
    EXPECT_EQ(Settings::currentSupplimentaryLens().get(), SupplementaryLens::none);
}

TEST_F(IProChoiceViewTest, TheMeasureIconClosesFirstThenAsksTheDelegate)
{
    auto chooser = open();
    // The measure icon is found by position, as the last but one subview with ADD behind it.
    // Another view appended to the bar would break this lookup and the one for ADD.
    auto icon = chooser->bar()->subviews()[chooser->bar()->subviews().size() - 2];
    EXPECT_DOUBLE_EQ(orv::rightX(*icon), 580);
    window->tap(centreOf(*icon));
    // The delegate has been asked before any time passes. The closing count stays at 0 because
    // measuring is not a choice of lens.
    EXPECT_EQ(measuring->calls, 1);
    EXPECT_EQ(closings, 0);
    advance(0.5);
    EXPECT_FALSE(chooser->superview());
}

TEST_F(IProChoiceViewTest, OnlyAPositiveNumberIsAcceptedAsACustomMagnification)
{
    struct Case {
        const char* text;
        const char* why;
    };
    // The whole text has to be a number: reading only the valid start of 1.2.3 would wrongly yield
    // 1.2. The infinity case needs a separate check, since common parsers accept that word and it
    // is greater than zero.
    const Case refused[] = {
        { "", "nothing typed" },
        { "0", "no magnification" },
        { "-1.5", "a negative one" },
        { "1.2.3", "two decimal points" },
        { "abc", "not a number" },
        { "inf", "not a finite number" },
    };
    // One chooser serves all the refusals, because a refused text must leave it open and the
    // settings untouched.
    auto chooser = open();
    for (const auto& c : refused) {
        SCOPED_TRACE(c.why);
        EXPECT_FALSE(chooser->acceptCustomMagnification(c.text));
        EXPECT_EQ(Settings::customSupplementaryLens().get(), 1.0);
        EXPECT_EQ(Settings::currentSupplimentaryLens().get(), SupplementaryLens::none);
        EXPECT_EQ(closings, 0);
    }
    EXPECT_TRUE(chooser->acceptCustomMagnification("1.5"));
    // Accepting a value stores the magnification and also selects the custom lens; either one
    // alone would leave the settings inconsistent.
    EXPECT_EQ(Settings::customSupplementaryLens().get(), 1.5);
    EXPECT_EQ(Settings::currentSupplimentaryLens().get(), SupplementaryLens::custom);
    EXPECT_EQ(closings, 1);
    advance(0.5);

    // The next chooser shows the custom adapter as a sixth, grey circle.
    chooser = open();
    auto buttons = choices(*chooser);
    ASSERT_EQ(buttons.size(), 6u);
    // The sixth place follows the same spacing: 20 + 70 * 5 = 370.
    EXPECT_DOUBLE_EQ(orv::x(*buttons[5]), 370);
    EXPECT_EQ(buttons[5]->logoCircle()->label()->text(), "x1.5");
    EXPECT_EQ(buttons[5]->logoCircle()->label()->textColor(), gfx::Color::lightGray());

    // Exactly 1 is accepted, yet equals the default and so shows no custom circle.
    EXPECT_TRUE(chooser->acceptCustomMagnification("1"));
    advance(0.5);
    EXPECT_EQ(choices(*open()).size(), 5u);
}

TEST_F(IProChoiceViewTest, AddAsksForTheMagnificationInAnAlert)
{
    auto chooser = open();
    auto add = std::dynamic_pointer_cast<orv::StandardButton>(chooser->bar()->subviews().back());
    ASSERT_TRUE(add);
    EXPECT_EQ(add->text(), "ADD");
    test::expectRect(add->frame(), { 450, 10, 80, 30 });
    window->tap(centreOf(*add));
    advance(1);
    std::shared_ptr<orv::AlertViewWithTextInput> alert;
    // The alert is added to the chooser itself and not to the bar, so the search runs over the
    // chooser's direct subviews.
    for (const auto& view : chooser->subviews())
        if (auto found = std::dynamic_pointer_cast<orv::AlertViewWithTextInput>(view))
            alert = found;
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->inputLabel()->keyboardType(), ui::KeyboardType::decimalPad);
    // A comma is taken as the decimal separator, so this text must be stored as 1.25.
    alert->inputLabel()->setText("1,25");
    window->tap(centreOf(*alert->buttons().front()));
    EXPECT_EQ(Settings::customSupplementaryLens().get(), 1.25);
    EXPECT_EQ(Settings::currentSupplimentaryLens().get(), SupplementaryLens::custom);
}

}
