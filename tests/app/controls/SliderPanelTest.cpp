// The slider panels: the strip's slide-in and way out, the tablet's top bar, the switch variant and every panel's
// pop-up text and reporting.

#include "tests/app/ui/ScreensFixture.h"

#include "app/animation/CheetahManager.h"
#include "app/controls/BlackAndWhiteSlider.h"
#include "app/controls/CalibrationSlider.h"
#include "app/controls/ExposureCompensationSlider.h"
#include "app/controls/FilterSlider.h"
#include "app/controls/MumpsSlider.h"
#include "app/controls/SevenSwitch.h"
#include "app/controls/SimpleColoredSlider.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/controls/SimpleSlider.h"
#include "app/controls/StandardButton.h"
#include "app/controls/TintOverlayView.h"
#include "app/viewkit/BarHeights.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/core/Environment.h"
#include "tests/app/ui/ShownTexts.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Fixture for panels on a 667 by 375 screen. The slider height is a program-wide setting that one
// test below changes, so SetUp puts it back to 50; otherwise positions such as a strip top of 375
// - 50 = 325 would depend on which test ran before. CheetahManager is shared too, hence the reset
// on both sides.
struct SliderPanelTest : test::ScreensFixture {
    pf::ScopedEnvironment environment { "en_US", "UTC", 1.7e9 };
    void SetUp() override
    {
        test::ScreensFixture::SetUp();
        CheetahManager::sharedInstance().reset();
        setPopUpSlidersHeight(50);
    }
    void TearDown() override { CheetahManager::sharedInstance().reset(); }
    gfx::Rect screen() const { return gfx::Rect(0, 0, 667, 375); }
    template <class T> std::shared_ptr<T> open(std::shared_ptr<T> panel) { return show(std::move(panel), 0.6); }
    // Drags the thumb sideways by dx points. The start comes from the thumb's own rectangle, so
    // the helper works at whatever value the slider holds. The pauses separate press, move and
    // lift in time, and the last 0.3 seconds lets the drag's reports arrive.
    void touchSlider(ui::ValueTrackingSlider& bar, double dx)
    {
        gfx::Point from = bar.convertPointTo(bar.thumbRect().center(), nullptr);
        press(from);
        advance(1.0 / 30);
        move({ from.x + dx, from.y });
        advance(1.0 / 30);
        lift({ from.x + dx, from.y });
        advance(0.3);
    }
    // Calls the panel's formatter directly, so texts can be checked without a touch or a visible
    // pop-up. The call can also change the panel: some kinds write the value into a label of their
    // own, which PanelTexts reads afterwards.
    std::optional<std::string> ask(TintOverlayView& panel, float value)
    {
        return panel.stringForValue(panel.slider().get(), value);
    }
};

TEST_F(SliderPanelTest, TheStripSlidesUpAndATapAboveItRemovesThePanel)
{
    auto panel = TintOverlayView::create(screen(), "TINT", nullptr);
    root->addSubview(panel);
    EXPECT_EQ(top(*panel->greyHolder()), 375) << "starts below the bottom edge";
    EXPECT_FALSE(panel->topBar()) << "no top bar on a phone";
    advance(0.6);
    EXPECT_NEAR(bottomY(*panel->greyHolder()), 375, 1e-6);
    EXPECT_EQ(height(*panel->greyHolder()), 50);

    tap(panel->greyHolder()->convertPointTo({ 5, 5 }, nullptr));
    advance(0.6);
    EXPECT_TRUE(panel->superview()) << "a tap on the strip does nothing";

    // The second tap lands while the way out is still running. It must neither cut the panel's
    // exit short nor stop it: the panel is still attached here and gone 0.7 seconds later.
    tap({ 300, 100 });
    advance(0.2);
    tap({ 300, 100 });
    EXPECT_TRUE(panel->superview());
    advance(0.7);
    EXPECT_FALSE(panel->superview());
}

TEST_F(SliderPanelTest, TheStripIsAtLeastFiftyHigh)
{
    struct Case {
        double global;
        double expected;
        const char* why;
    };
    const Case cases[] = {
        { 50, 50, "the starting height" },
        { 80, 80, "the overlay host's height" },
        { 30, 50, "never below 50" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The height is set before each panel is made. A setting of 80 gives an 80 point strip and
        // a 295 point tap area; 30 is raised to 50 and leaves 325, so the two together fill the
        // 375 points.
        setPopUpSlidersHeight(c.global);
        auto panel = TintOverlayView::create(screen(), "TINT", nullptr);
        EXPECT_EQ(height(*panel->greyHolder()), c.expected);
        EXPECT_EQ(height(*panel->tapArea()), 375 - c.expected);
    }
}

TEST_F(SliderPanelTest, TintReportsOnlyAfterTheFirstTouch)
{
    std::vector<float> reported;
    auto panel = open(TintOverlayView::create(screen(), "TINT", [&](float v) { reported.push_back(v); }));
    EXPECT_EQ(panel->slider()->minimumValue(), -150);
    EXPECT_EQ(panel->slider()->maximumValue(), 150);
    panel->slider()->setValue(40);
    advance(0.1);
    EXPECT_TRUE(reported.empty());
    touchSlider(*panel->slider(), 60);
    ASSERT_FALSE(reported.empty());
    EXPECT_GT(reported.back(), 40);

    struct Case {
        float value;
        const char* text;
    };
    // Positive values get a plus sign and a space, negative ones a bare minus, zero no sign.
    // Fractions are rounded to whole numbers: 12.5 becomes 13.
    for (const Case& c : { Case { 0, "0" }, Case { 25, "+ 25" }, Case { 12.5f, "+ 13" }, Case { -30, "-30" },
             Case { 150, "+ 150" }, Case { -150, "-150" } }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ask(*panel, c.value), c.text);
    }
    panel->setMinMax({ -5, -2 });
    EXPECT_EQ(panel->slider()->minimumValue(), -5);
    EXPECT_EQ(panel->slider()->maximumValue(), -2);
}

TEST_F(SliderPanelTest, TheSwitchLocksAndDimsTheSlider)
{
    std::vector<bool> states;
    // The third argument is the switch's starting state. While it is off the slider takes no
    // touches and is drawn at half strength. The switch ends 10 points in from the right edge, at
    // 657.
    auto panel = open(TintOverlayView::create(screen(), "WB", false, nullptr, [&](bool on) { states.push_back(on); }));
    ASSERT_TRUE(panel->manualSwitch());
    EXPECT_FALSE(panel->manualSwitch()->isOn());
    EXPECT_FALSE(panel->slider()->isUserInteractionEnabled());
    EXPECT_NEAR(panel->slider()->alpha(), 0.5, 1e-6);
    EXPECT_NEAR(rightX(*panel->manualSwitch()), 657, 1e-6);

    tapView(*panel->manualSwitch());
    advance(0.5);
    EXPECT_EQ(states, std::vector<bool> { true });
    EXPECT_TRUE(panel->slider()->isUserInteractionEnabled());
    EXPECT_EQ(panel->slider()->presentedAlpha(), 1);

    tap({ 300, 100 });
    advance(0.6);
    EXPECT_FALSE(panel->superview());
}

TEST_F(SliderPanelTest, PanelTexts)
{
    auto bw = BlackAndWhiteSlider::make<BlackAndWhiteSlider>(screen(), "B&W", nullptr);
    auto exposure = TintOverlayView::make<ExposureCompensationSlider>(screen(), "EV", nullptr);
    auto colored = TintOverlayView::make<SimpleColoredSlider>(screen(), "MIX", nullptr);
    auto calibration = TintOverlayView::make<CalibrationSlider>(screen(), "ANGLE", nullptr);
    auto filter = TintOverlayView::make<FilterSlider>(screen(), "LOOK", nullptr);
    calibration->setMinMax({ 0, 90 });
    struct Case {
        TintOverlayView* panel;
        float value;
        const char* text;
    };
    // The exposure slider runs from 0 to 1 but its text from -3 to 3, so 0.75 gives (0.75 - 0.5) *
    // 6 = 1.5 and the middle gives 0. Black and white rounds to two places, calibration to three,
    // and the look panel shows a percentage; whole results carry no decimals. The rows hold raw
    // pointers, which the shared pointers above keep valid.
    const Case cases[] = {
        { bw.get(), 0.125f, "0.13" },
        { bw.get(), 1, "1" },
        { exposure.get(), 0.5f, "0" },
        { exposure.get(), 1, "+ 3" },
        { exposure.get(), 0, "-3" },
        { exposure.get(), 0.75f, "+ 1.5" },
        { exposure.get(), 0.55f, "+ 0.3" },
        { colored.get(), 0.25f, "0.25" },
        { calibration.get(), 45.5f, "45.5°" },
        { calibration.get(), 12.3456f, "12.346°" },
        { filter.get(), 0.75f, "75%" },
        { filter.get(), 0, "0%" },
        { filter.get(), 1, "100%" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ask(*c.panel, c.value), c.text);
    }
    // These labels keep the text of the last request, so the order of the cases matters. The
    // calibration label rounds 12.3456 to two places where the pop-up shows three, and the
    // coloured panel's label is filled in even while hidden.
    EXPECT_EQ(colored->rightLabel()->text(), "0.25");
    EXPECT_TRUE(colored->rightLabel()->isHidden());
    EXPECT_EQ(calibration->rightLabel()->text(), "12.35°");
}

TEST_F(SliderPanelTest, BlackAndWhiteReportsFromTheFirstPass)
{
    std::vector<float> reported;
    // No touch happens here: the black and white panel reports its starting 0 by itself, while the
    // exposure panel below stays silent even after its value is set in code.
    open(TintOverlayView::make<BlackAndWhiteSlider>(screen(), "B&W", [&](float v) { reported.push_back(v); }));
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.front(), 0);

    std::vector<float> exposureReports;
    auto exposure = open(TintOverlayView::make<ExposureCompensationSlider>(
        screen(), "EV", [&](float v) { exposureReports.push_back(v); }));
    exposure->slider()->setValue(0.3f);
    advance(0.1);
    EXPECT_TRUE(exposureReports.empty());
}

TEST_F(SliderPanelTest, TheColouredLayoutsFitBetweenTitleAndLabel)
{
    // These panels are never added to a view, so their frames must be right as soon as make
    // returns. On a width of 1000 the coloured slider starts 15 points after the title, which
    // begins at 20, and ends at 905.
    auto colored = TintOverlayView::make<SimpleColoredSlider>(gfx::Rect(0, 0, 1000, 375), "MIX", nullptr);
    double titleWidth = width(*colored->titleLabel());
    EXPECT_EQ(rightX(*colored->rightLabel()), 990);
    EXPECT_EQ(colored->slider()->frame().minX(), 20 + titleWidth + 15);
    EXPECT_EQ(colored->slider()->frame().maxX(), 920 - 15);

    // This row is measured from the right: reset button ending at 980, label 10 points before it,
    // slider 25 points before the label.
    auto calibration = TintOverlayView::make<CalibrationSlider>(gfx::Rect(0, 0, 1000, 375), "ANGLE", nullptr);
    EXPECT_EQ(rightX(*calibration->resetButton()), 980);
    EXPECT_EQ(rightX(*calibration->rightLabel()), x(*calibration->resetButton()) - 10);
    EXPECT_EQ(calibration->slider()->frame().maxX(), x(*calibration->rightLabel()) - 25);

    colored->hidePopUp();
    EXPECT_FALSE(colored->rightLabel()->isHidden());
    EXPECT_TRUE(colored->slider()->popUpView()->isHidden());
}

TEST_F(SliderPanelTest, TheLookPanelsLegendLeavesWithTheStrip)
{
    auto filter = open(TintOverlayView::make<FilterSlider>(screen(), "NIGHT LOOK", nullptr));
    ASSERT_TRUE(filter->deleteButton());
    EXPECT_EQ(rightX(*filter->deleteButton()), 647);
    // The legend rests on the strip, at y 325, and against the right edge, so it spans x 357 to
    // 667. The last of its six children begins at 150, which fits rows of 30 in a height of 180.
    filter->addArriLegend();
    advance(0.5);
    auto& legend = *filter->legendHolder();
    EXPECT_EQ(legend.frame().size, gfx::Size(310, 180));
    EXPECT_NEAR(rightX(legend), 667, 1e-6);
    EXPECT_EQ(bottomY(legend), 375 - 50);
    ASSERT_EQ(legend.subviews().size(), 6u);
    EXPECT_EQ(y(*legend.subviews()[5]), 150);

    // The tap lies left of the legend and above the strip. The legend must end at x 667, fully off
    // screen; the local pointer keeps the removed panel alive, so the legend can still be read.
    tap({ 100, 100 });
    advance(0.6);
    EXPECT_NEAR(x(legend), 667, 1e-6);
    EXPECT_FALSE(filter->superview());
}

TEST_F(SliderPanelTest, TheAnamorphicPanelTrimsAroundItsCentre)
{
    auto panel = TintOverlayView::make<MumpsSlider>(screen(), "AN", nullptr);
    EXPECT_EQ(panel->currentAnamorphicLabel()->text(), "2.1") << "until the first text request";
    // The slider's middle, 0.5, stands for the starting figure. A value of 0.6 is 0.1 above it, so
    // the pop-up shows 0.1 and the label 2 + 0.1 = 2.1. Reset returns to the middle and the label
    // to 2.
    panel->setStartingAnamorphic(2);
    EXPECT_EQ(ask(*panel, 0.6f), "0.1");
    EXPECT_EQ(panel->currentAnamorphicLabel()->text(), "2.1");
    open(panel);
    tapView(*panel->resetButton());
    advance(0.1);
    EXPECT_EQ(panel->slider()->value(), 0.5f);
    EXPECT_EQ(panel->currentAnamorphicLabel()->text(), "2");
}

TEST(SliderPanelTabletTest, ATabletHasATopBarWhoseCloseButtonDismisses)
{
    // Standing outside the fixture, this test brings its own run loop. The device facts are reset
    // after the profile is in place, so that the panel is built from tablet facts, and again at
    // the end so that later tests do not inherit them.
    test::ManualRunLoop loop { 0 };
    pf::ScopedDeviceProfile device("iPad13,8");
    resetDeviceFactsForTesting();
    auto panel = TintOverlayView::create(gfx::Rect(0, 0, 1366, 1024), "TINT", nullptr);
    ASSERT_TRUE(panel->topBar());
    EXPECT_EQ(panel->topBar()->frame(), gfx::Rect(0, 0, 1366, 40));
    ASSERT_EQ(panel->topBar()->subviews().size(), 1u);
    EXPECT_EQ(x(*panel->topBar()->subviews()[0]), 10);
    EXPECT_EQ(panel->subviews().back(), panel->tapArea()) << "the tap area lies over the top bar";
    resetDeviceFactsForTesting();
}

TEST_F(SliderPanelTest, Screenshot)
{
    root->setBackgroundColor(gfx::Color::rgba(0.25, 0.3, 0.35, 1));
    auto row1 = SimpleSlider::create(gfx::Rect(20, 20, 620, 40), "GAIN", appColor(), nullptr);
    std::shared_ptr<SimpleSlider> row2
        = SimpleSlider::create(gfx::Rect(20, 70, 620, 40), "WB", SimpleSlider::SliderType::wb, nullptr);
    auto row3 = SimpleSlider::create(gfx::Rect(20, 120, 620, 40), "TINT", SimpleSlider::SliderType::tint, nullptr);
    auto row4 = SimpleSlider::create(gfx::Rect(20, 170, 620, 40), "LIFT", gfx::Color::black(), nullptr);
    for (auto& row : { row1, row2, row3, row4 }) {
        root->addSubview(row);
        row->setInitialValue(0.6f);
    }
    auto filter = open(TintOverlayView::make<FilterSlider>(screen(), "NIGHT LOOK", nullptr));
    filter->slider()->setValue(0.4f);
    // The press is held while the picture is taken, so the pop-up appears in it; the lift at the
    // end closes the touch.
    press(filter->slider()->convertPointTo(filter->slider()->thumbRect().center(), nullptr));
    advance(0.5);
    saveScreenshot("sliders");
    for (const char* text : { "GAIN", "WB", "TINT", "LIFT", "NIGHT LOOK" })
        EXPECT_TRUE(test::showsText(*window, text)) << text;
    lift({ 0, 0 });
}

}
