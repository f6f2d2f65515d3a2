// The slider track drawings, the slider bar and the slider rows: tracks, pop-up texts and first-touch reporting.

#include "tests/app/ui/ScreensFixture.h"

#include "app/controls/CalibrationExposureSlider.h"
#include "app/controls/ColoredBarView.h"
#include "app/controls/DarkToLightBarView.h"
#include "app/controls/FocusSlider.h"
#include "app/controls/RawSlider.h"
#include "app/controls/SimpleSlider.h"
#include "app/controls/TintBarView.h"
#include "app/controls/WBTintView.h"
#include "app/foundation/ColorConversions.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewSnapshots.h"
#include "platform/core/Environment.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Compares red, green and blue but not alpha. The default tolerance is three steps of an 8-bit
// channel, enough for rounding in the drawing.
void expectNear(gfx::Color got, gfx::Color want, double tolerance = 3.0 / 255)
{
    EXPECT_NEAR(got.red(), want.red(), tolerance);
    EXPECT_NEAR(got.green(), want.green(), tolerance);
    EXPECT_NEAR(got.blue(), want.blue(), tolerance);
}

gfx::Color hex(const char* text)
{
    return colorFromHexString(text);
}

TEST(TrackDrawingTest, TheTintBarRunsGreenToMagentaWithRoundEnds)
{
    auto bar = TintBarView::create(gfx::Rect(0, 0, 350, 10));
    EXPECT_EQ(bar->cornerRadius(), 5);
    auto image = imageFromView(*bar);
    ASSERT_EQ(image.pixelHeight(), 10);
    // The samples sit 5 pixels in from each end, because the round corners leave the outermost
    // pixels transparent. The gradient has already moved a little there: red climbs from 17 to 174
    // over 350 pixels, so about 2 steps by this point, hence the wider tolerance.
    expectNear(image.pixelColor(5, 5), hex("117b10"), 6.0 / 255);
    expectNear(image.pixelColor(344, 5), hex("ae169c"), 6.0 / 255);
    // Halfway, each channel is the mean of the two ends: green is (123 + 22) / 2 = 72.5, for
    // example.
    expectNear(image.pixelColor(175, 5), interpolateRGBColorTo(hex("117b10"), hex("ae169c"), 0.5), 4.0 / 255);
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "the corner is cut off";
}

TEST(TrackDrawingTest, TheOtherTracks)
{
    auto dark = imageFromView(*DarkToLightBarView::create(gfx::Rect(0, 0, 200, 10)));
    // Grey climbs from 42 to 255 over 200 pixels, about one step per pixel. Five pixels in, the
    // colour is already 5 to 6 steps from the end colour, which a tolerance of 8 covers and the
    // default 3 would not.
    expectNear(dark.pixelColor(5, 5), hex("2a2a2a"), 8.0 / 255);
    expectNear(dark.pixelColor(195, 5), hex("ffffff"), 8.0 / 255);

    auto wb = imageFromView(*WBTintView::create(gfx::Rect(0, 0, 180, 10)));
    struct Case {
        int x;
        const char* color;
        const char* why;
    };
    // The width of 180 makes the stops whole pixels: 2/9 is 40, 7/18 is 70 and 13/18 is 130. The
    // sample at 39 is the last one inside the solid blue, so it catches a first stop that has
    // slipped to the left.
    const Case cases[] = {
        { 10, "07cdff", "solid blue at the left" },
        { 39, "07cdff", "up to 2/9 of the width" },
        { 70, "a2ecff", "light blue at 7/18" },
        { 90, "fffcf0", "near white at the middle" },
        { 130, "ffcc00", "amber at 13/18" },
        { 170, "ffcc00", "solid amber to the right" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        expectNear(wb.pixelColor(c.x, 5), hex(c.color), 4.0 / 255);
    }

    auto red = ColoredBarView::create(gfx::Rect(0, 0, 100, 2));
    red->setBackgroundColor(gfx::Color::pureRed());
    auto image = imageFromView(*red);
    EXPECT_EQ(image.pixelHeight(), 2);
    EXPECT_EQ(red->cornerRadius(), 1);
    expectNear(image.pixelColor(50, 1), gfx::Color::pureRed());
}

TEST(TrackDrawingTest, KelvinPositions)
{
    // The result is a fraction of the track, not a pixel count, whatever the view's width. It is
    // (kelvin - 1000) / 9000: 3500 gives 2500 / 9000 = 5/18, and 500 gives -1/18. Callers that
    // need a place on the track must limit it themselves.
    auto wb = WBTintView::create(gfx::Rect(0, 0, 180, 2));
    EXPECT_DOUBLE_EQ(wb->pixelPositionForKelvin(1000), 0);
    EXPECT_DOUBLE_EQ(wb->pixelPositionForKelvin(5500), 0.5);
    EXPECT_DOUBLE_EQ(wb->pixelPositionForKelvin(10000), 1);
    EXPECT_DOUBLE_EQ(wb->pixelPositionForKelvin(3500), 5.0 / 18);
    EXPECT_DOUBLE_EQ(wb->pixelPositionForKelvin(500), -1.0 / 18) << "not clamped";
}

struct SliderRowTest : test::ScreensFixture {
    pf::ScopedEnvironment environment { "en_US", "UTC", 1.7e9 };

    /// Drags the bar's thumb from where it is to a fraction of the track.
    void drag(ui::ValueTrackingSlider& bar, double fraction)
    {
        gfx::Point from = bar.convertPointTo(bar.thumbRect().center(), nullptr);
        // The target is measured along the whole bar, so a fraction of 1.0 ends at the bar's right
        // edge, where the value must reach the maximum.
        gfx::Point to = bar.convertPointTo({ bar.bounds().width() * fraction, bar.bounds().midY() }, nullptr);
        press(from);
        advance(1.0 / 60);
        move(to);
        advance(1.0 / 60);
        lift(to);
        advance(0.5);
    }
};

TEST_F(SliderRowTest, ValuesSetInCodeAreNotReportedBeforeTheFirstTouch)
{
    std::vector<float> reported;
    auto row
        = SimpleSlider::create(gfx::Rect(20, 100, 400, 40), "", appColor(), [&](float v) { reported.push_back(v); });
    root->addSubview(row);
    row->setMinMax({ 0, 3 });
    row->setInitialValue(1);
    advance(0.2);
    EXPECT_TRUE(reported.empty());
    // The block set up with the row survives setMinMax and setInitialValue; the drag below lifts
    // it for good, which is why the later reset is reported.
    EXPECT_TRUE(row->slider()->isCallbackBlocked());

    drag(*row->slider(), 1.0);
    ASSERT_FALSE(reported.empty());
    EXPECT_NEAR(reported.back(), 3, 1e-4);

    // Clearing first means that only the report caused by reset is looked at. Reset goes back to
    // the 1 given to setInitialValue, not to the minimum.
    reported.clear();
    row->reset();
    advance(0.1);
    ASSERT_FALSE(reported.empty()) << "after the first touch, values set in code are reported at the next pass";
    EXPECT_EQ(reported.back(), 1);
}

TEST_F(SliderRowTest, HidingThePopUpKeepsTheReports)
{
    std::vector<float> reported;
    auto row
        = SimpleSlider::create(gfx::Rect(20, 100, 400, 40), "", appColor(), [&](float v) { reported.push_back(v); });
    root->addSubview(row);
    // The pop-up is hidden before the press, and the check comes while the finger is still down,
    // the moment a pop-up would otherwise show. The reports must not depend on it.
    row->hidePopUp();
    gfx::Point from = row->slider()->convertPointTo(row->slider()->thumbRect().center(), nullptr);
    press(from);
    advance(0.1);
    EXPECT_TRUE(row->slider()->popUpView()->isHidden());
    move({ from.x + 100, from.y });
    advance(0.1);
    lift({ from.x + 100, from.y });
    EXPECT_FALSE(reported.empty());
}

TEST_F(SliderRowTest, TheTitleTakesTheLeftAndTheBarTheRest)
{
    auto untitled = SimpleSlider::create(gfx::Rect(0, 0, 400, 40), "", appColor(), nullptr);
    EXPECT_EQ(untitled->slider()->frame().minX(), 0);
    EXPECT_EQ(untitled->slider()->frame().width(), 400);
    ASSERT_TRUE(untitled->titleLabel());

    auto titled = SimpleSlider::create(gfx::Rect(0, 0, 400, 40), "GAIN", appColor(), nullptr);
    // The label's width follows its text, so the bar is checked against the label's real right
    // edge: it starts 15 points after it and runs to the full 400 without a right margin.
    double labelRight = rightX(*titled->titleLabel());
    EXPECT_GT(labelRight, 20);
    EXPECT_EQ(titled->slider()->frame().minX(), labelRight + 15);
    EXPECT_EQ(titled->slider()->frame().maxX(), 400);
}

TEST_F(SliderRowTest, TheColourPicksTheKind)
{
    struct Case {
        gfx::Color color;
        SimpleSlider::SliderType kind;
        const char* why;
    };
    // Black, yellow and purple act as keys that select a ready-made track, so they cannot be used
    // as plain channel colours. The accent and pure red are drawn as given, and the left track
    // image checked below carries that colour.
    const Case cases[] = {
        { gfx::Color::black(), SimpleSlider::SliderType::blackAndWhite, "black: the dark-to-light track" },
        { SimpleSlider::yellow(), SimpleSlider::SliderType::wb, "yellow: the Kelvin track" },
        { SimpleSlider::purple(), SimpleSlider::SliderType::tint, "purple: the tint track" },
        { appColor(), SimpleSlider::SliderType::colored, "the accent: two colours" },
        { gfx::Color::pureRed(), SimpleSlider::SliderType::colored, "a channel colour: two colours" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto row = SimpleSlider::create(gfx::Rect(0, 0, 300, 40), "", c.color, nullptr);
        EXPECT_EQ(row->sliderType(), c.kind);
    }
    auto colored = SimpleSlider::create(gfx::Rect(0, 0, 300, 40), "", gfx::Color::pureRed(), nullptr);
    auto left = colored->slider()->minimumTrackImage();
    ASSERT_TRUE(left);
    expectNear(left->pixelColor(150, 1), gfx::Color::pureRed());
}

TEST_F(SliderRowTest, PopUpTexts)
{
    auto colored = SimpleSlider::create(gfx::Rect(0, 0, 300, 40), "", appColor(), nullptr);
    auto wb = SimpleSlider::create(gfx::Rect(0, 0, 300, 40), "", SimpleSlider::SliderType::wb, nullptr);
    auto tint = SimpleSlider::create(gfx::Rect(0, 0, 300, 40), "", SimpleSlider::SliderType::tint, nullptr);
    auto raw = RawSlider::create(gfx::Rect(0, 0, 300, 40), RawSlider::SliderType::colored, nullptr);
    auto exposure
        = CalibrationExposureSlider::create(gfx::Rect(0, 0, 300, 40), "", SimpleSlider::SliderType::colored, nullptr);
    auto focus = FocusSlider::create(gfx::Rect(0, 0, 300, 40), "", SimpleSlider::SliderType::colored, nullptr);
    struct Case {
        std::function<std::optional<std::string>(float)> ask;
        float value;
        const char* text;
        const char* why;
    };
    // The row is captured by value, so the stored closure shares ownership of it for as long as
    // the table lives.
    auto askRow = [](const std::shared_ptr<SimpleSlider>& row) {
        return [row](float v) { return row->stringForValue(row->slider().get(), v); };
    };
    auto askRaw = [raw](float v) { return raw->stringForValue(raw->slider().get(), v); };
    // The bare bar turns 0 to 1 into -10 to 10: 0.75 gives (0.75 - 0.5) * 20 = 5. The Kelvin row
    // takes 50 off and shows tens, so 5623 becomes 5573 and then 5570K. Inputs such as 1.25, 0.25
    // and 12.5 are exact in binary, so they are true ties and test the rounding rule itself.
    const Case cases[] = {
        { askRaw, 0.5f, "0", "the bare bar's middle" },
        { askRaw, 0.75f, "+ 5", "above the middle" },
        { askRaw, 0, "-10", "its left end" },
        { askRaw, 1, "+ 10", "its right end" },
        { askRow(colored), 1.25f, "+ 1.3", "half away from zero" },
        { askRow(colored), -0.25f, "-0.3", "negative, no prefix" },
        { askRow(colored), 2, "+ 2", "no trailing zeros" },
        { askRow(colored), 0, "0", "zero has no sign" },
        { askRow(wb), 5623, "5570K", "less 50, to tens" },
        { askRow(wb), 5600, "5550K", "an exact ten" },
        { askRow(tint), 12.4f, "+ 12", "whole numbers" },
        { askRow(tint), -12.5f, "-13", "half away from zero" },
        { [exposure](float v) { return exposure->stringForValue(exposure->slider().get(), v); }, 0.25f, "0.3",
            "one place, no sign" },
        { [exposure](float v) { return exposure->stringForValue(exposure->slider().get(), v); }, -1, "-1",
            "negative whole" },
        { [focus](float v) { return focus->stringForValue(focus->slider().get(), v); }, 0.5f, "",
            "the bar's own number" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The expected text is wrapped in an optional, so a row that answers with no value at all
        // fails too.
        EXPECT_EQ(c.ask(c.value), std::optional<std::string>(c.text));
    }
}

TEST_F(SliderRowTest, RangeIsSetMaximumFirst)
{
    auto row = SimpleSlider::create(gfx::Rect(0, 0, 300, 40), "", appColor(), nullptr);
    // Setting one end must not push the other away: both lie below zero here, and the finished
    // range has to be exactly -5 to -2.
    row->setMinMax({ -5, -2 });
    EXPECT_EQ(row->slider()->minimumValue(), -5);
    EXPECT_EQ(row->slider()->maximumValue(), -2);
}

}
