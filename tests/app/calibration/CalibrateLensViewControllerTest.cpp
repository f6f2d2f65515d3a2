// The supplementary-lens measurement screen: the two readings, the magnification formed from them, and what each
// alert button keeps.

#include "app/calibration/CalibrateLensViewController.h"
#include "app/alerts/AlertView.h"
#include "app/cameraviews/RectangleDraw.h"
#include "app/controls/StandardButton.h"
#include "app/foundation/NumberTexts.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/SettingsEnumerations.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "tests/app/calibration/MeasurementFixture.h"

#include <gtest/gtest.h>

using orv::CalibrateLensViewController;

namespace {

// The fixture drives the lens screen from outside: push() puts it on the navigation stack,
// reading() shows it a synthetic sheet and presses the stage button, and press() answers the alert
// that follows a second reading. Each of these calls advance() after acting, so the checks that
// follow see the state after the transition.
struct CalibrateLensTest : test::MeasurementFixture {
    std::shared_ptr<CalibrateLensViewController> push()
    {
        auto controller = CalibrateLensViewController::create();
        navigation->pushViewController(controller, false);
        advance(0.5);
        closeHelp(*controller);
        return controller;
    }
    /// A reading of a sheet spanning `share` of the picture width, then a press of the stage button.
    void reading(CalibrateLensViewController& controller, double share)
    {
        // A share of 0.325 draws the sheet from 160 to 160 + 208 = 368, and 0.5 draws it to 480. A
        // failed detection returns from this helper alone, before the tap; the calling test
        // carries on.
        ASSERT_TRUE(detect(controller, controller.rectangleDraw(), test::frameWithSheet(160, 160 + share * 640)));
        tapView(*controller.nextButton());
        advance(1);
    }
    std::shared_ptr<orv::AlertView> alert(CalibrateLensViewController& controller)
    {
        auto alerts = find<orv::AlertView>(*controller.view());
        // Takes the last alert found, or null when there is none.
        return alerts.empty() ? nullptr : alerts.back();
    }
    void press(CalibrateLensViewController& controller, const std::string& title)
    {
        // An alert has to be up before this is called. The first button with the title is tapped
        // and the loop ends there; a title that isn't found fails the test without a tap.
        for (const auto& button : alert(controller)->buttons()) {
            if (button->text() == title) {
                tapView(*button);
                advance(0.6);
                return;
            }
        }
        ADD_FAILURE() << "no button " << title;
    }
};

}

// The value is the first argument over the second, 0.325 / 0.5 = 0.65, and is absent when either
// reading is 0, so that a missing rectangle yields neither 0 nor a division by zero.
TEST(MagnificationTest, TheLensOnReadingOverTheLensOffReading)
{
    struct Case {
        double withLens, without;
        std::optional<double> expected;
        const char* why;
    };
    const Case cases[] = {
        { 0.325, 0.5, 0.65, "a wide adapter: the sheet takes less of the picture with it" },
        { 0.8, 0.4, 2.0, "a telephoto adapter doubles it" },
        { 0, 0.5, std::nullopt, "no rectangle with the lens on" },
        { 0.5, 0, std::nullopt, "none with it off" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto value = CalibrateLensViewController::magnification(c.withLens, c.without);
        // Stops at a mismatch, so that inside the branch below the expected value is known to
        // exist as well.
        ASSERT_EQ(value.has_value(), c.expected.has_value());
        if (value) {
            EXPECT_NEAR(*value, *c.expected, 1e-12);
        }
    }
}

TEST_F(CalibrateLensTest, TwoReadingsGiveTheMagnificationThatBecomesTheLensInUse)
{
    // Starts from a lens other than custom; otherwise the later check for custom could pass
    // without the save having changed anything.
    shell::GlobalSettingsiCloud::currentSupplimentaryLens().set(shell::SupplementaryLens::telephoto);
    auto controller = push();
    EXPECT_EQ(controller->nextButton()->text(), "NEXT");
    reading(*controller, 0.325);
    EXPECT_FALSE(controller->withLens());
    EXPECT_EQ(controller->nextButton()->text(), "DONE");
    EXPECT_EQ(controller->nextButton()->customColor(), orv::puffinBeak());
    EXPECT_NEAR(controller->initialProp(), 0.325, 0.01);

    reading(*controller, 0.5);
    ASSERT_NE(alert(*controller), nullptr);
    // Formed from what the screen measured, not from 0.325 / 0.5, because detection is only
    // approximate. That lets the stored value be compared exactly further down.
    double expected = controller->initialProp() / controller->rectangleDraw()->rectangleProp();
    EXPECT_NEAR(expected, 0.65, 0.03);
    EXPECT_EQ(alert(*controller)->mainLabel()->text(), "Calculated Magnification is " + orv::roundTo(expected, 2));

    press(*controller, "Cancel");
    EXPECT_FALSE(controller->withLens()) << "Cancel keeps the second stage";
    // No new frame is shown here, so both readings are unchanged and the magnification must come
    // out the same as before Cancel.
    tapView(*controller->nextButton());
    advance(1);
    ASSERT_NE(alert(*controller), nullptr) << "the same first reading forms it again";
    press(*controller, "Save Magnification");
    EXPECT_DOUBLE_EQ(shell::GlobalSettingsiCloud::customSupplementaryLens().get(), expected) << "unrounded";
    EXPECT_EQ(shell::GlobalSettingsiCloud::currentSupplimentaryLens().get(), shell::SupplementaryLens::custom);
    advance(1);
    EXPECT_EQ(navigation->topViewController(), screen) << "the screen has left";
}

TEST_F(CalibrateLensTest, StartAgainReplacesTheFirstReading)
{
    auto controller = push();
    reading(*controller, 0.325);
    reading(*controller, 0.5);
    press(*controller, "Start Again");
    EXPECT_TRUE(controller->withLens());
    EXPECT_EQ(controller->nextButton()->text(), "NEXT");
    EXPECT_EQ(controller->nextButton()->customColor(), orv::appColor());
    // 0.4 lies well outside the 0.01 tolerance around 0.325, so a first reading left over from
    // before the restart would fail the next check.
    reading(*controller, 0.4);
    EXPECT_NEAR(controller->initialProp(), 0.4, 0.01);
}

TEST_F(CalibrateLensTest, AReadingWithoutARectangleStoresNoLens)
{
    // A known earlier value, so that the last check can tell that nothing was written over it.
    shell::GlobalSettingsiCloud::customSupplementaryLens().set(1.5);
    auto controller = push();
    // Pressed before any frame has been shown: the stage still moves on, with 0 as the first
    // reading.
    tapView(*controller->nextButton());
    advance(1);
    EXPECT_EQ(controller->initialProp(), 0) << "nothing has qualified yet";
    // The second reading is good, yet 0 over 0.5 gives no magnification, which is why the alert
    // comes without its save button.
    reading(*controller, 0.5);
    ASSERT_NE(alert(*controller), nullptr);
    std::vector<std::string> titles;
    for (const auto& button : alert(*controller)->buttons())
        titles.push_back(button->text().value_or(""));
    EXPECT_EQ(titles, (std::vector<std::string> { "Start Again", "Cancel" })) << "nothing to save";
    press(*controller, "Start Again");
    EXPECT_TRUE(controller->withLens());
    EXPECT_DOUBLE_EQ(shell::GlobalSettingsiCloud::customSupplementaryLens().get(), 1.5);
}
