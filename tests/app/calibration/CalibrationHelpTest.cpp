// The calibration help: its positions and back rules, its pages' buttons, the instruction boxes and the distance.

#include "app/calibration/CalibrationHelp.h"

#include "app/alerts/AlertViewWithTextInput.h"
#include "app/alerts/LensAlertViewWithPicker.h"
#include "app/calibration/CalibrationChoice.h"
#include "app/calibration/CalibrationHelpProtocol.h"
#include "app/calibration/ColoredBackGround.h"
#include "app/calibration/Focus1.h"
#include "app/calibration/Focus2.h"
#include "app/calibration/HelpTextBoxMeasurement.h"
#include "app/calibration/HelpTextBoxWithClose.h"
#include "app/calibration/Hexagons.h"
#include "app/calibration/InitialChoice.h"
#include "app/calibration/Measurement.h"
#include "app/calibration/Measurement2.h"
#include "app/calibration/TweakFocus.h"
#include "app/controls/AnimatingCloseButtonFromNothing.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/controls/StandardButton.h"
#include "app/foundation/DeviceFacts.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/core/DeviceProfile.h"
#include "tests/app/ui/ControlsFixture.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace orv {
namespace {

using Options = CalibrationHelp::CalibrationOptions;
using Backs = MainHelpOverlay::BackgroundsPostion;

// Walks the calibration wizard from page to page by running its buttons' own touch handlers, and
// checks which page comes up and what the wizard tells its delegate. Owner is that delegate: it
// counts the calls and keeps the distances in order of arrival, so a step announced twice can be
// told from one announced once. The wizard's position carries over from step to step, so a test
// usually reaches a page by repeating the presses that lead to it. The left, right and back steps
// end by letting a second pass, which gives the page change time to finish before anything is
// read.
struct Owner : CalibrationHelpProtocol {
    int finished = 0;
    int comparisons = 0;
    int measurements = 0;
    std::vector<double> distances;
    void calibrationHelpFinished() override { ++finished; }
    void comparisonStepStarted() override { ++comparisons; }
    void measurementStepStarted() override { ++measurements; }
    void distanceMeasured(double feet) override { distances.push_back(feet); }
};

// The window set up here is a fixed 1024 by 768, so frames can be checked against plain numbers:
// 1024 less a margin of 50 on both sides gives the 924 of the split frame.
class CalibrationHelpTest : public test::ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        window = ui::Window::create({ 1024, 768 }, 1);
        window->tick(now());
        screen = ui::View::create({ 0, 0, 1024, 768 });
        window->addSubview(screen);
        wizard = CalibrationHelp::create(screen->bounds(), helpBlue(), "Calibration");
        screen->addSubview(wizard);
        // Set only after the wizard is built and placed, so a call made before this point would
        // not be counted: the zero counts in the first test cover the time from here on.
        wizard->setDelegate(owner);
        advance(1);
    }
    int position() const { return wizard->currentPosition(); }
    void left()
    {
        // Runs the handler directly and so goes round hit testing: a faded button would still act.
        // That is why the tests check the alpha separately.
        wizard->leftButton()->didTouchUpInside()();
        advance(1);
    }
    void right()
    {
        wizard->rightButton()->didTouchUpInside()();
        advance(1);
    }
    void back()
    {
        wizard->backTouched();
        advance(1);
    }
    template <class Page> std::shared_ptr<Page> page() const
    {
        // Null when the page on show is of another type, so asserting the result checks the kind
        // of page and also guards the reads that follow.
        return std::dynamic_pointer_cast<Page>(wizard->currentHelp());
    }

    test::TempHome home;
    pf::ScopedDeviceProfile phone { "iPhone14,7" };
    std::shared_ptr<ui::View> screen;
    std::shared_ptr<CalibrationHelp> wizard;
    std::shared_ptr<Owner> owner = std::make_shared<Owner>();
};

TEST_F(CalibrationHelpTest, TheFirstChoiceIsOnShowAndTheOwnerHasHeardNothing)
{
    ASSERT_TRUE(page<InitialChoice>());
    EXPECT_EQ(position(), 0);
    EXPECT_EQ(wizard->numberHelpPages(), 11);
    EXPECT_EQ(owner->finished + owner->comparisons + owner->measurements, 0);
    EXPECT_EQ(wizard->topHeader()->text(), "CALIBRATION");
    EXPECT_EQ(wizard->leftButton()->text(), "Focus");
    EXPECT_EQ(wizard->rightButton()->text(), "Field Of View");
    EXPECT_EQ(wizard->backGroundsPosition(), Backs::split);
    EXPECT_EQ(wizard->secondaryColoredBackGround()->backgroundColor(), helpBlue());
    EXPECT_EQ(wizard->splitWidthFrame(), (gfx::Rect { 50, y(*wizard->hexagon()), 924, 500 }));
    EXPECT_NEAR(centerX(*wizard->leftButton()), centerX(*page<InitialChoice>()->mainLabel()) + 50, 1e-9)
        << "each button under its column";
    EXPECT_EQ(page<InitialChoice>()->alpha(), 1);

    back();
    back();
    EXPECT_EQ(owner->finished, 2) << "back on the first position finishes each time";
    EXPECT_EQ(position(), 0);
}

TEST_F(CalibrationHelpTest, TheFocusPagesLeadToAFinishInTheTopBar)
{
    left();
    ASSERT_TRUE(page<Focus1>());
    EXPECT_EQ(position(), 1);
    EXPECT_EQ(wizard->backGroundsPosition(), Backs::full);
    EXPECT_EQ(wizard->leftButton()->text(), "Next");
    EXPECT_EQ(wizard->rightButton()->alpha(), 0);
    EXPECT_EQ(wizard->hexagonPosition(), MainHelpOverlay::HexagonPosition::right);
    left();
    EXPECT_EQ(position(), 2);
    left();
    ASSERT_TRUE(page<TweakFocus>());
    // 50 less 768 is -718: the wizard slides up by its own height except for the 50 points of the
    // bar.
    EXPECT_EQ(y(*wizard), 50 - 768) << "only the bar stays on screen";
    EXPECT_EQ(wizard->leftButton()->alpha(), 0) << "the left button takes no touches";
    EXPECT_EQ(wizard->rightButton()->text(), "Finish");
    EXPECT_EQ(wizard->rightButton()->alpha(), 1);
    EXPECT_EQ(wizard->hexagonPosition(), MainHelpOverlay::HexagonPosition::right);
    // Finish tells the owner but leaves the position at 3, which is why the next back lands on 2.
    right();
    EXPECT_EQ(owner->finished, 1);

    back();
    EXPECT_EQ(position(), 2);
    EXPECT_EQ(y(*wizard), 0) << "the panels come back down";
    back();
    back();
    EXPECT_EQ(position(), 0);
}

TEST_F(CalibrationHelpTest, BackRulesSkipTheComparisonBoxAndMeasurementStartsAtTheTape)
{
    struct Step {
        const char* action;
        int position;
        const char* why;
    };
    // Each row starts where the row above left the wizard, the first one at 0, so the order
    // matters and one wrong move can make the later rows fail too.
    const Step steps[] = {
        { "right", 4, "\"Field Of View\" opens the second choice" },
        { "right", 7, "\"Measurement\" opens the tape page, not the lens page" },
        { "back", 6, "back from the tape shows the lens page" },
        { "back", 4, "back from the lens page shows the second choice" },
        { "back", 0, "back from the second choice shows the first" },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.why);
        // Made a std::string so that the comparison below looks at the characters; comparing the
        // bare pointers would compare addresses.
        std::string action = step.action;
        if (action == "right")
            right();
        else
            back();
        EXPECT_EQ(position(), step.position);
    }
}

TEST_F(CalibrationHelpTest, TheComparisonBoxDimsTheScreenAndItsXLeavesFinish)
{
    right();
    ASSERT_TRUE(page<CalibrationChoice>());
    EXPECT_EQ(wizard->secondaryColoredBackGround()->backgroundColor(), helpYellow());
    left();
    auto box = page<HelpTextBoxWithClose>();
    ASSERT_TRUE(box);
    EXPECT_EQ(position(), 5);
    EXPECT_EQ(owner->comparisons, 1);
    EXPECT_EQ(box->superview(), screen) << "the box lies in the wizard's superview";
    EXPECT_EQ(box->frame(), (gfx::Rect { 0, 50, 1024, 718 }));
    EXPECT_EQ(box->backgroundColor(), gfx::Color::black().withAlpha(0.4));
    EXPECT_TRUE(box->isUserInteractionEnabled());
    EXPECT_EQ(box->panel()->backgroundColor(), helpBlue());
    EXPECT_EQ(
        box->panel()->frame().size, (gfx::Size { width(*box->mainLabel()) + 80, height(*box->mainLabel()) + 80 }));
    EXPECT_LE(width(*box->mainLabel()), 0.6 * 1024 + 5);
    EXPECT_EQ(wizard->rightButton()->alpha(), 0);

    // The right button was at alpha 0 just before. Closing the box brings it back, so the close
    // has to change the wizard's buttons even though the position stays at 5.
    box->closeButton()->didTouchUpInside()();
    advance(1);
    EXPECT_FALSE(box->superview()) << "the X hides only the box";
    EXPECT_EQ(position(), 5);
    EXPECT_EQ(wizard->rightButton()->alpha(), 1);
    EXPECT_EQ(wizard->rightButton()->text(), "Finish");
    right();
    EXPECT_EQ(owner->finished, 1) << "\"Finish\" reaches the owner though the box has gone";
    // Back goes by the position, not by the box: with the box already off the screen it still
    // leads from 5 to 4.
    back();
    EXPECT_EQ(position(), 4);
}

TEST_F(CalibrationHelpTest, TheDistanceGoesToTheOwnerInFeetAndOddTextsAreRefused)
{
    right();
    right();
    EXPECT_EQ(wizard->leftButton()->alpha(), 0) << "the tape page hides the left button";
    right();
    auto distance = page<Measurement2>();
    ASSERT_TRUE(distance);
    EXPECT_EQ(owner->measurements, 1);
    EXPECT_EQ(wizard->rightButton()->text(), "Feet Measured");
    EXPECT_EQ(wizard->leftButton()->alpha(), 0);
    EXPECT_EQ(x(*distance), deviceUsefulWidth() / 2) << "in the right half";
    EXPECT_EQ(wizard->hexagonPosition(), MainHelpOverlay::HexagonPosition::left);

    struct Case {
        const char* text;
        bool accepted;
        const char* why;
    };
    const Case refused[] = {
        { "", false, "an empty field" },
        { ".", false, "a lone point" },
        { "fifteen", false, "words" },
    };
    // A refused text must leave no trace: the call returns false, the page stays at 8, and the
    // check after the loop shows that no distance reached the owner.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.why);
        EXPECT_FALSE(distance->distanceEntered(c.text));
        EXPECT_EQ(position(), 8);
    }
    EXPECT_TRUE(owner->distances.empty());
    EXPECT_TRUE(distance->distanceEntered("15.5"));
    advance(1);
    EXPECT_EQ(owner->distances, (std::vector<double> { 15.5 }));
    ASSERT_TRUE(page<HelpTextBoxMeasurement>());
    EXPECT_EQ(position(), 9);
    EXPECT_EQ(owner->measurements, 2) << "once for the page, once for the box";
    EXPECT_EQ(page<HelpTextBoxMeasurement>()->panel()->backgroundColor(), helpYellow());

    back();
    EXPECT_EQ(position(), 8);
    EXPECT_EQ(owner->measurements, 3) << "the distance page tells again when reached by going back";
    // A text that cannot be read and a zero that can are different outcomes, so a value of 0
    // cannot serve as the sign of a refused text.
    EXPECT_TRUE(page<Measurement2>()->distanceEntered("0"));
    advance(1);
    EXPECT_EQ(owner->distances.back(), 0) << "zero is a distance too";
}

TEST_F(CalibrationHelpTest, WithoutASuperviewTheBoxesStillTellTheOwner)
{
    auto loose = CalibrationHelp::create({ 0, 0, 1024, 768 }, helpBlue(), "Calibration");
    loose->setDelegate(owner);
    // This wizard was never added to a view, so the box has no superview to go into. The step must
    // still be announced and the box must still become the current page.
    loose->jumpTo(5);
    EXPECT_EQ(owner->comparisons, 1);
    ASSERT_TRUE(std::dynamic_pointer_cast<HelpTextBoxWithClose>(loose->currentHelp()));
    EXPECT_FALSE(loose->currentHelp()->superview());
}

TEST_F(CalibrationHelpTest, TheLensPageNamesTheLensOrSaysThereIsNone)
{
    // Going forward from 4 skips the lens page and lands on 7, so the test steps back once to
    // reach it at 6.
    right();
    right();
    back();
    auto lens = page<Measurement>();
    ASSERT_TRUE(lens);
    // The match stops just before the lens is named, so it holds whatever wording follows.
    EXPECT_NE(lens->mainText().find("(you currently have "), std::string::npos);
    EXPECT_EQ(wizard->leftButton()->text(), "Change Lens");
    EXPECT_EQ(wizard->leftButton()->alpha(), 1);
    EXPECT_EQ(wizard->rightButton()->text(), "Next");
    right();
    EXPECT_EQ(position(), 7);
}

TEST_F(CalibrationHelpTest, ChangeLensOpensTheLensWheelAndFeetMeasuredTheDistanceEntry)
{
    right();
    right();
    back();
    ASSERT_TRUE(page<Measurement>());
    left();
    // The last subview is the one on top, so the cast finds the alert only if nothing else has
    // been laid over it.
    auto picker = std::dynamic_pointer_cast<LensAlertViewWithPicker>(wizard->subviews().back());
    ASSERT_TRUE(picker) << "\"Change Lens\" lays the lens wheel over the help";
    EXPECT_EQ(picker->headerLabel()->text(), "Choose Lens");
    picker->cancelButton()->didTouchUpInside()();
    advance(1);
    EXPECT_FALSE(picker->superview()) << "\"CANCEL\" closes it";

    right();
    right();
    ASSERT_TRUE(page<Measurement2>());
    wizard->rightButton()->didTouchUpInside()();
    advance(1);
    auto entry = std::dynamic_pointer_cast<AlertViewWithTextInput>(wizard->subviews().back());
    ASSERT_TRUE(entry) << "\"Feet Measured\" opens the distance entry";
    EXPECT_EQ(entry->headerLabel()->text(), "DISTANCE IN FEET");
    EXPECT_EQ(entry->inputLabel()->keyboardType(), ui::KeyboardType::decimalPad);
    // In many regions the decimal pad offers a comma instead of a point, so this text has to be
    // read as 15.5 and not be refused or cut to 15.
    entry->inputLabel()->setText("15,5");
    entry->buttons()[0]->didTouchUpInside()();
    advance(1);
    EXPECT_EQ(owner->distances, (std::vector<double> { 15.5 })) << "a decimal comma reads as a point";
    EXPECT_EQ(position(), 9);
    EXPECT_FALSE(entry->superview());
}

TEST_F(CalibrationHelpTest, ScreenshotsOfTheFirstChoiceAndTheComparisonBox)
{
    // An existing directory is no error here, so the test can run again. The pictures are for
    // looking at: the test checks that they could be written and compares no pixels.
    std::filesystem::create_directories(std::string(ORV_BINARY_DIR) + "/screenshots");
    ASSERT_FALSE(
        window->render().writePng(std::string(ORV_BINARY_DIR) + "/screenshots/calibration-help.png").isError());
    right();
    left();
    advance(1);
    ASSERT_FALSE(window->render().writePng(std::string(ORV_BINARY_DIR) + "/screenshots/calibration-box.png").isError());
}

}
}
