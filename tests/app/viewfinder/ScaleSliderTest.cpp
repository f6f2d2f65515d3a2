// The scale row: its layout, the percentage on the button, and values reported only once the user has touched it.

#include "tests/app/ui/ScreensFixture.h"

#include "app/controls/StandardButton.h"
#include "app/viewfinder/ScaleSlider.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/ui/ValueTrackingSlider.h"

#include <vector>

using namespace orv;

namespace {

// The list of reported values must stay declared before the row: members are built in order, and
// the row's callback writes into that list.
struct ScaleSliderTest : test::ScreensFixture {
    std::vector<float> reported;
    std::shared_ptr<ScaleSlider> row = show(ScaleSlider::create(
        gfx::Rect(20, 100, 600, 40), "SCALE FRAME LINES", [this](float value) { reported.push_back(value); }));
};

TEST_F(ScaleSliderTest, TheButtonEndsFivePointsInsideTheRowAndShowsTheValueAsAPercentage)
{
    // Measured inside the row, which is 600 wide, so its position in the window does not matter:
    // 600 - 5 = 595.
    EXPECT_DOUBLE_EQ(rightX(*row->scaleButton()), 595);
    EXPECT_DOUBLE_EQ(centerY(*row->scaleButton()), 20);
    EXPECT_DOUBLE_EQ(x(*row->titleLabel()), 5);

    struct Case {
        float value;
        const char* text;
    };
    // The last case fixes the rounding: 0.125 is exactly 12.5 percent and must go up to 13, not be
    // cut to 12.
    for (const auto& c : { Case { 0.9f, "90%" }, Case { 1, "100%" }, Case { 0, "0%" }, Case { 0.125f, "13%" } }) {
        SCOPED_TRACE(c.text);
        row->slider()->setValue(c.value);
        window->layoutPass();
        EXPECT_EQ(row->scaleButton()->text(), c.text);
    }
    EXPECT_TRUE(reported.empty()) << "values set in code before any touch are not reported";
}

TEST_F(ScaleSliderTest, AfterTheFirstTouchADragReportsEachValue)
{
    row->hidePopUp();
    row->slider()->setValue(0.5f);
    window->layoutPass();
    auto& bar = *row->slider();
    // Touches are given in window coordinates, so the thumb's centre is converted from the
    // slider's own.
    gfx::Point thumb = bar.convertPointTo(bar.thumbRect().center(), nullptr);
    press(thumb);
    // Ten moves of 10 points, each followed by a frame, so the slider sees a drag and not one
    // jump.
    for (double dx = 10; dx <= 100; dx += 10) {
        move({ thumb.x + dx, thumb.y });
        advance(1.0 / 60);
    }
    lift({ thumb.x + 100, thumb.y });
    advance(0.5);
    ASSERT_FALSE(reported.empty());
    EXPECT_GT(reported.back(), 0.5f);
    for (float value : reported) {
        EXPECT_GE(value, 0.0f);
        EXPECT_LE(value, 1.0f);
    }
    EXPECT_TRUE(bar.popUpView()->isHidden());
}

}
