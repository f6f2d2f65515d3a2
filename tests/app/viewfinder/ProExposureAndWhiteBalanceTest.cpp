/*
 * Drives the panel that sets exposure, focus, white balance and tint with one scroll wheel. The
 * global settings choose automatic or manual mode, and the wheel's offset, from 0 to its height,
 * stands for the selected kind's range. Moving the wheel by hand sends values out through the
 * callbacks, which the fixture gathers in order, while values coming from the camera move the
 * wheel without being sent back. Label and wheel updates can wait on the main queue, so tests call
 * settle() or advance() before reading them.
 */
#include "app/viewfinder/ProExposureAndWhiteBalance.h"

#include "app/viewfinder/Graticules.h"
#include "app/viewfinder/InnerScrollView.h"

#include "app/controls/StandardButton.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/ui/ScrollView.h"
#include "tests/app/viewfinder/OverlayFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using Settings = shell::GlobalSettingsiCloud;
using orv::ExposureButtonType;

// One callback call. The kind is added by the callback that received the value, which shows that
// values reach the right one of the four.
struct Report {
    ExposureButtonType type;
    float value;
};

// A 1000 by 500 panel in a window of its size; the wheel is 346 points high: a top bar's height (37) clear of the
// top and of the 80-point strip along the bottom.
struct ProExposureAndWhiteBalanceTest : test::OverlayFixture {
    // The height follows from the panel: 500 - 80 - 2 * 37 = 346. An offset divided by it gives
    // the position in the range.
    static constexpr double wheel = 346;

    // Writes the settings that the panel reads when it is created, so it has to run before open().
    void useManualMode(float wb, float tint, float exposure, float focus)
    {
        Settings::currentExposureSettings().set(shell::ExposureSettings::simple_Exposure);
        Settings::whiteBalance().set(wb);
        Settings::tint().set(tint);
        Settings::savedSliderValueForExposure().set(exposure);
        Settings::focus().set(focus);
    }

    std::shared_ptr<orv::ProExposureAndWhiteBalance> open()
    {
        auto back = picture({ 1000, 500 });
        auto block = [this](ExposureButtonType type) {
            // The kind is captured by value, because the callback outlives this call. The
            // callbacks themselves are passed in the order exposure, focus, white balance, tint.
            return [this, type](float value) { reports.push_back({ type, value }); };
        };
        auto panel = orv::ProExposureAndWhiteBalance::create({ 0, 0, 1000, 500 }, block(ExposureButtonType::exposure),
            block(ExposureButtonType::focus), block(ExposureButtonType::whitebalance), block(ExposureButtonType::tint));
        panel->setClick([this] { ++clicks; });
        panel->autoBlock = [this] { ++autoTaps; };
        panel->closeOut = [this] { ++closes; };
        back->addSubview(panel);
        return panel;
    }

    /// Runs what is queued on the main queue and steps the window a frame.
    void settle() { advance(1.0 / 60); }

    std::vector<Report> reports;
    int clicks { 0 };
    int autoTaps { 0 };
    int closes { 0 };
};

TEST_F(ProExposureAndWhiteBalanceTest, LaysOutTheButtonColumnAndWheelAlongTheRightEdge)
{
    auto panel = open();
    test::expectRect(panel->autoExposureButton()->frame(), { 945, 37, 45, 30 });
    test::expectRect(panel->scroller()->frame(), { 890, 37, 50, wheel });
    EXPECT_EQ(panel->scroller()->contentSize(), gfx::Size(50, 2 * wheel));
    // Half a wheel of padding lies above and below the scale. At offset 0 its top is in the middle
    // of the scroller and at offset 346 its bottom, so both ends can be reached.
    test::expectRect(panel->innerScrollView()->frame(), { 0, wheel / 2, 5, wheel });
    test::expectRect(panel->graticules()->frame(), { 0, 0, 50, 2 * wheel });
    // The toggles stack 55 points apart in a column parked beyond the right edge, which springs in after 0.2 s.
    auto column = panel->exposureButton()->superview();
    test::expectRect(column->presentedFrame(), { 1000, 107, 50, 200 });
    EXPECT_EQ(orv::y(*panel->focusButton()), 55);
    EXPECT_EQ(orv::y(*panel->wbButton()), 110);
    EXPECT_EQ(orv::y(*panel->tintButton()), 165);
    // At 0.15 s the delay of 0.2 s has not passed, so the column must still be at its parked
    // position.
    advance(0.15);
    EXPECT_DOUBLE_EQ(column->presentedFrame().minX(), 1000);
    advance(1.0);
    test::expectRect(column->presentedFrame(), { 945, 107, 50, 200 });
    // The centre line lies over the middle of the wheel.
    auto line = panel->subviews().back();
    test::expectRect(line->frame(), { 890, 249, 50, 2 });
    EXPECT_EQ(line->backgroundColor(), orv::hilightBlue());
}

TEST_F(ProExposureAndWhiteBalanceTest, OpensInAutomaticModeWithoutReporting)
{
    auto panel = open();
    EXPECT_TRUE(reports.empty());
    // In automatic mode the auto button has nothing to switch to, so it is dimmed and takes no
    // touches.
    EXPECT_DOUBLE_EQ(panel->autoExposureButton()->alpha(), 0.2);
    EXPECT_FALSE(panel->autoExposureButton()->isUserInteractionEnabled());
    EXPECT_TRUE(panel->exposureButton()->isHilighted());
    EXPECT_FALSE(panel->wbButton()->isHilighted());
    EXPECT_DOUBLE_EQ(panel->scroller()->contentOffset().y, wheel / 2);
    EXPECT_FALSE(panel->manualExposure());
    // The labels are filled in from the main queue, so they are read after a frame. The reports
    // are checked again afterwards, as the queued work must not send any either.
    settle();
    for (const auto& button : { panel->wbButton(), panel->tintButton(), panel->exposureButton() })
        EXPECT_EQ(button->subLabel()->text(), "AUTO");
    EXPECT_TRUE(reports.empty());
}

TEST_F(ProExposureAndWhiteBalanceTest, OpensInManualModeAtTheStoredValues)
{
    useManualMode(5600, 0, 0.75f, 0.35f);
    auto panel = open();
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(panel->manualExposure());
    // The wheel opens at the stored exposure: 0.75 * 346 = 259.5. No report goes out, since the
    // camera already has this value.
    EXPECT_NEAR(panel->scroller()->contentOffset().y, 0.75 * wheel, 0.01);
    EXPECT_DOUBLE_EQ(panel->autoExposureButton()->alpha(), 1);
    settle();
    EXPECT_EQ(panel->wbButton()->subLabel()->text(), "5600 K");
    EXPECT_EQ(panel->tintButton()->subLabel()->text(), "0");
    EXPECT_EQ(panel->exposureButton()->subLabel()->text(), "4");
    // Focus is shown with one decimal, so 0.35 reads as 0.4.
    EXPECT_EQ(panel->focusButton()->subLabel()->text(), "0.4");
}

TEST_F(ProExposureAndWhiteBalanceTest, ReportsTheValueUnderTheCentreLineInHundredthsOfTheRange)
{
    struct Case {
        ExposureButtonType type;
        double offset;
        float value;
        bool clicks;
        const char* why;
    };
    // The offset becomes a whole percentage first and a value second. White balance spans 2700 to
    // 8000: 25% gives 2700 + 0.25 * 5300 = 4025, and 12.5% rounds to 13% and gives 3389. Tint
    // moves 3 per percent from -150, so 10% gives -120. In these cases the click comes at 0, 25,
    // 75 and 100 percent and not at 10, 13 or 30.
    const Case cases[] = {
        { ExposureButtonType::whitebalance, wheel / 4, 4025, true, "a quarter of the way down is a long tick" },
        { ExposureButtonType::whitebalance, wheel / 8, 3389, false, "12.5 percent rounds up to 13" },
        { ExposureButtonType::whitebalance, 0, 2700, true, "the top of the wheel is the bottom of the range" },
        { ExposureButtonType::whitebalance, wheel, 8000, true, "the bottom of the wheel is the top of the range" },
        { ExposureButtonType::tint, wheel / 10, -120, false, "tint comes in steps of 3" },
        { ExposureButtonType::exposure, 3 * wheel / 4, 0.75f, true, "exposure in hundredths" },
        { ExposureButtonType::focus, 0.3 * wheel, 0.3f, false, "focus in hundredths" },
    };
    useManualMode(5600, 0, 0.5f, 0.5f);
    auto panel = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        panel->switchType(c.type);
        // Switching moves the wheel and may send reports and clicks of its own, with focus gliding
        // over several frames. Waiting and then clearing leaves just the effect of the offset set
        // below.
        advance(0.5);
        reports.clear();
        clicks = 0;
        // The report arrives within this call, so no frame is stepped before it is counted.
        panel->scroller()->setContentOffset({ 0, c.offset });
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].type, c.type);
        EXPECT_NEAR(reports[0].value, c.value, 0.001);
        EXPECT_EQ(clicks, c.clicks ? 1 : 0);
    }
}

TEST_F(ProExposureAndWhiteBalanceTest, ADragInAutomaticModeSwitchesToManualAndReportsAtOnce)
{
    auto panel = open();
    settle();
    window->touchDown(1, { 915, 250 });
    settle();
    window->touchMove(1, { 915, 230 });
    settle();
    window->touchMove(1, { 915, 200 });
    // Checked without stepping a frame: the mode, the auto button and the first report must have
    // changed during the drag itself.
    EXPECT_EQ(Settings::currentExposureSettings().get(), shell::ExposureSettings::simple_Exposure);
    EXPECT_DOUBLE_EQ(panel->autoExposureButton()->alpha(), 1);
    EXPECT_TRUE(panel->autoExposureButton()->isUserInteractionEnabled());
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front().type, ExposureButtonType::exposure);
    // Dragging the content up moves the wheel down its scale.
    EXPECT_GT(reports.back().value, 0.5f);
    window->touchUp(1, { 915, 200 });
    advance(2);
}

TEST_F(ProExposureAndWhiteBalanceTest, SwitchingKindInManualModeMovesTheWheelToTheStoredValue)
{
    useManualMode(5600, 0, 0.5f, 0.35f);
    auto panel = open();
    settle();
    panel->switchType(ExposureButtonType::whitebalance);
    // The stored 5600 lies at (5600 - 2700) / 5300 = 0.547 of the range. The report is rounded to
    // 55%, which gives 2700 + 0.55 * 5300 = 5615, so it differs slightly from the stored value.
    EXPECT_NEAR(panel->scroller()->contentOffset().y, 0.547 * wheel, 0.5);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NEAR(reports[0].value, 5615, 0.01);
    EXPECT_TRUE(panel->wbButton()->isHilighted());
    EXPECT_FALSE(panel->exposureButton()->isHilighted());
    EXPECT_EQ(panel->innerScrollView()->type(), ExposureButtonType::whitebalance);

    // Focus glides there, reporting the lens positions on the way.
    reports.clear();
    panel->switchType(ExposureButtonType::focus);
    advance(0.5);
    // Needs several reports, to tell a glide from a jump. The wheel comes down from about 0.547 to
    // 0.35, so the values may never rise on the way.
    ASSERT_GT(reports.size(), 3u);
    for (size_t i = 1; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].type, ExposureButtonType::focus);
        EXPECT_LE(reports[i].value, reports[i - 1].value);
    }
    EXPECT_GT(reports.front().value, 0.4f);
    EXPECT_NEAR(reports.back().value, 0.35f, 0.001);
    EXPECT_NEAR(panel->scroller()->contentOffset().y, 0.35 * wheel, 0.01);
}

TEST_F(ProExposureAndWhiteBalanceTest, CameraReportsMoveTheWheelOnlyInAutomaticMode)
{
    auto panel = open();
    settle();
    panel->switchType(ExposureButtonType::whitebalance);
    panel->updateWhiteBalance(4500, 10);
    settle();
    // Values from the camera are placed without rounding to a percent: (4500 - 2700) / 5300 * 346
    // is about 117.5.
    EXPECT_NEAR(panel->scroller()->contentOffset().y, 1800.0 / 5300 * wheel, 0.01);
    // Exposure is not the selected kind, so its update must leave the wheel at the white balance.
    panel->updateExposure(2);
    settle();
    EXPECT_NEAR(panel->scroller()->contentOffset().y, 1800.0 / 5300 * wheel, 0.01);
    EXPECT_TRUE(reports.empty());

    // The mode changes while the panel is open, so it has to be looked up at each camera update
    // and not remembered from creation.
    Settings::currentExposureSettings().set(shell::ExposureSettings::simple_Exposure);
    double before = panel->scroller()->contentOffset().y;
    panel->updateWhiteBalance(7000, 0);
    settle();
    EXPECT_DOUBLE_EQ(panel->scroller()->contentOffset().y, before);
    EXPECT_TRUE(reports.empty());
    // In manual mode the wheel stays, but the panel still keeps the newest camera value.
    EXPECT_FLOAT_EQ(panel->currentWhiteBalance(), 7000);
}

TEST_F(ProExposureAndWhiteBalanceTest, TapsReachAutoTheCatcherOrNothing)
{
    useManualMode(5600, 0, 0.5f, 0.5f);
    auto panel = open();
    advance(1.2);
    // This is the middle of the auto button, which covers x 945 to 990 and y 37 to 67. The tap
    // dims and disables it again.
    window->tap({ 967, 52 });
    advance(0.1);
    EXPECT_EQ(autoTaps, 1);
    EXPECT_DOUBLE_EQ(panel->autoExposureButton()->alpha(), 0.2);
    EXPECT_TRUE(panel->autoExposureButton()->isDisabled());

    window->tap({ 300, 200 });
    advance(0.1);
    EXPECT_EQ(closes, 1);
    // The strip along the bottom 80 points starts at y 420. A tap there must not close the panel,
    // unlike the one at y 200.
    window->tap({ 300, 450 });
    advance(0.1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(autoTaps, 1);
}

TEST_F(ProExposureAndWhiteBalanceTest, TappingAToggleSwitchesTheKind)
{
    auto panel = open();
    // The toggles start beyond the right edge and need this time to spring into reach of a tap.
    advance(1.2);
    gfx::Point tint = panel->tintButton()->convertPointTo({ 25, 17 }, nullptr);
    window->tap(tint);
    advance(0.1);
    EXPECT_EQ(panel->currentBeingEdited(), ExposureButtonType::tint);
    EXPECT_TRUE(panel->tintButton()->isHilighted());
}

}

namespace {

TEST_F(ProExposureAndWhiteBalanceTest, AFocusGlideOffScreenStillLands)
{
    useManualMode(5600, 0, 0.5f, 0.35f);
    // The panel is never added to a window, so the glide cannot depend on being on screen. It
    // still has to finish at 0.35 and report that value.
    auto panel = orv::ProExposureAndWhiteBalance::create(
        { 0, 0, 1000, 500 }, [](float) {},
        [this](float value) {
            reports.push_back({ ExposureButtonType::focus, value });
        },
        [](float) {}, [](float) {});
    panel->switchType(ExposureButtonType::focus);
    advance(0.5);
    EXPECT_NEAR(panel->scroller()->contentOffset().y, 0.35 * wheel, 0.01);
    ASSERT_FALSE(reports.empty());
    EXPECT_NEAR(reports.back().value, 0.35f, 0.001);
}

}

namespace {

TEST_F(ProExposureAndWhiteBalanceTest, CameraReportsFromTheSessionQueueReachTheWheelOnTheMainQueue)
{
    auto panel = open();
    panel->switchType(ExposureButtonType::focus);
    settle();
    std::shared_ptr<orv::MetalCameraProtocol> delegate = panel;
    // The lambda holds its own shared pointer, so the panel stays alive while the other thread
    // uses it. Joining first makes the read below free of a race.
    std::thread session([delegate] { delegate->updateFocus(0.8f); });
    session.join();
    // The value can be read as soon as the call returns, but the wheel is a view and moves when
    // the main queue runs in settle().
    EXPECT_FLOAT_EQ(panel->currentFocus(), 0.8f);
    settle();
    EXPECT_NEAR(panel->scroller()->contentOffset().y, 0.8 * wheel, 0.01);
    EXPECT_TRUE(reports.empty());
}

}
