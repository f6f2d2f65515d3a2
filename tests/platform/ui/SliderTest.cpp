/*
 * Checks how sliders and scroll views turn touches and direct calls into values, offsets and
 * callbacks. Touches go through a window in window coordinates, and time moves only when a test
 * ticks that window, so fades and coasting are repeatable. The animation engine is shared by the
 * whole process, so the tests that use a window reset it before they start.
 */
#include "platform/ui/AnimationEngine.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ValueTrackingSlider.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

namespace {

// The slider is 228 points wide with 200 points of thumb travel, so a drag of 100 points is half
// the range. `asked` collects the values passed to the text source, in order.
struct SliderFixture : ::testing::Test {
    std::shared_ptr<ui::Window> window = ui::Window::create({ 400, 200 }, 1);
    std::shared_ptr<ui::ValueTrackingSlider> slider = ui::ValueTrackingSlider::create({ 50, 100, 228, 40 });
    std::vector<float> asked;

    void SetUp() override
    {
        ui::AnimationEngine::shared().reset();
        window->tick(0);
        window->addSubview(slider);
        // The answer is an empty string rather than nullopt; the slider is expected to show its
        // own number in that case.
        slider->textSource = [this](ui::ValueTrackingSlider&, float value) -> std::optional<std::string> {
            asked.push_back(value);
            return std::string();
        };
        window->layoutPass();
    }

    // Converting to nullptr gives window coordinates, the ones touchDown and touchMove take.
    gfx::Point thumbInWindow() const { return slider->convertPointTo(slider->thumbRect().center(), nullptr); }
};

}

// Setting the maximum first can leave the range upside down for a moment: with -5 to -2 the
// maximum becomes -2 while the minimum is still the default 0. Neither setter may spoil the bound
// given by the other, and the value must end up inside the new range.
TEST(SliderRange, MaximumFirstThenMinimumWorksFromAnyRange)
{
    struct Case {
        float minimum, maximum;
        const char* why;
    };
    const Case cases[] = {
        { -5, -2, "both below the default range" },
        { 2, 5, "both above" },
        { 0, 3, "overlapping" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto slider = ui::Slider::create({ 0, 0, 100, 40 });
        slider->setMaximumValue(c.maximum);
        slider->setMinimumValue(c.minimum);
        EXPECT_EQ(slider->minimumValue(), c.minimum);
        EXPECT_EQ(slider->maximumValue(), c.maximum);
        EXPECT_GE(slider->value(), c.minimum);
        EXPECT_LE(slider->value(), c.maximum);
    }
    // An untouched slider ends at 1, so 7 comes back as 1.
    auto slider = ui::Slider::create({ 0, 0, 100, 40 });
    slider->setValue(7);
    EXPECT_EQ(slider->value(), 1) << "clamped";
}

TEST_F(SliderFixture, TextSourceAskedOnEveryLayoutPassAfterValueChanges)
{
    // Drops anything asked during the layout pass in SetUp, so the list holds only this test's two
    // passes.
    asked.clear();
    slider->setValue(0.25f);
    window->layoutPass();
    slider->setValue(0.25f);
    window->layoutPass();
    EXPECT_EQ(asked, (std::vector<float> { 0.25f, 0.25f })) << "a value set again still asks again";
    slider->setFractionDigits(3);
    window->layoutPass();
    EXPECT_EQ(slider->popUpLabel()->text(), "0.250") << "an empty answer shows the number";
}

TEST_F(SliderFixture, DragUnblocksCallbacksShowsPopUpAndSendsValues)
{
    EXPECT_TRUE(slider->isCallbackBlocked());
    std::vector<float> values;
    slider->addAction(ui::valueChanged,
        [&](ui::Control& c, ui::ControlEvent) { values.push_back(static_cast<ui::Slider&>(c).value()); });
    // Taken once, before the thumb moves, so both moves below are measured from the same point.
    gfx::Point start = thumbInWindow();
    window->touchDown(1, start);
    EXPECT_FALSE(slider->isCallbackBlocked());
    EXPECT_TRUE(slider->isShowingPopUp());
    window->touchMove(1, start + gfx::Point { 100, 0 });
    // 400 points is twice the travel, so the value stops at the maximum; the 30 points downwards
    // do not matter.
    window->touchMove(1, start + gfx::Point { 400, 30 });
    window->touchUp(1, start + gfx::Point { 400, 30 });
    // Two moves give two values: lifting at the place of the last move sends no third one.
    ASSERT_EQ(values.size(), 2u);
    EXPECT_NEAR(values[0], 0.5f, 1e-6) << "travel is the width less the thumb: 200 points";
    EXPECT_EQ(values[1], 1.0f);
    EXPECT_FALSE(slider->isShowingPopUp());
    // The pop-up stops counting as shown at the lift, but its fade still needs time; a second
    // later the alpha has reached 0.
    window->tick(1);
    EXPECT_DOUBLE_EQ(slider->popUpView()->subviews().front()->presentedAlpha(), 0);
}

TEST_F(SliderFixture, TouchOffTheThumbDoesNotMoveIt)
{
    std::vector<float> values;
    slider->addAction(ui::valueChanged, [&](ui::Control&, ui::ControlEvent) { values.push_back(0); });
    // The thumb rests at the left end, far from x 200, so this drag must neither make it jump
    // there nor send a value.
    window->touchDown(1, slider->convertPointTo({ 200, 20 }, nullptr));
    window->touchMove(1, slider->convertPointTo({ 220, 20 }, nullptr));
    window->touchUp(1, slider->convertPointTo({ 220, 20 }, nullptr));
    EXPECT_TRUE(values.empty());
    EXPECT_FALSE(slider->isCallbackBlocked()) << "any touch on the slider unblocks";
}

TEST(ScrollViewTest, DragScrollsWithinContentAndCoasts)
{
    ui::AnimationEngine::shared().reset();
    auto window = ui::Window::create({ 300, 300 }, 1);
    auto scroll = ui::ScrollView::create({ 0, 0, 300, 200 });
    scroll->setContentSize({ 300, 1000 });
    window->addSubview(scroll);
    int scrolls = 0;
    scroll->onScroll = [&](ui::ScrollView&) { ++scrolls; };
    window->tick(0);
    window->touchDown(1, { 150, 150 });
    // Ticking between moves spreads the drag over time, which gives it a speed to coast with after
    // the lift.
    window->tick(0.01);
    window->touchMove(1, { 150, 130 });
    window->tick(0.02);
    window->touchMove(1, { 150, 100 });
    EXPECT_EQ(scroll->contentOffset(), (gfx::Point { 0, 50 })) << "the content follows the finger vertically only";
    window->tick(0.03);
    window->touchMove(1, { 170, 80 });
    window->touchUp(1, { 170, 80 });
    double lifted = scroll->contentOffset().y;
    EXPECT_TRUE(scroll->isDecelerating());
    // Two seconds of frames at 60 a second, enough for the coasting to come to rest.
    for (int i = 1; i <= 120; ++i)
        window->tick(0.03 + i / 60.0);
    EXPECT_GT(scroll->contentOffset().y, lifted);
    EXPECT_FALSE(scroll->isDecelerating());
    EXPECT_GT(scrolls, 2);

    // The furthest offset is content less viewport: 1000 - 200 = 800.
    scroll->setContentOffset({ 0, 5000 });
    EXPECT_EQ(scroll->contentOffset(), (gfx::Point { 0, 800 })) << "clamped to the content";
    // Content smaller than the viewport leaves nowhere to scroll, so shrinking it must pull the
    // offset back to zero by itself.
    scroll->setContentSize({ 100, 100 });
    EXPECT_EQ(scroll->contentOffset(), (gfx::Point { 0, 0 }));
}

TEST(ScrollViewTest, SliderInsideKeepsItsDrag)
{
    ui::AnimationEngine::shared().reset();
    auto window = ui::Window::create({ 300, 300 }, 1);
    auto scroll = ui::ScrollView::create({ 0, 0, 300, 300 });
    // The content is wider than the viewport, so a sideways drag could scroll it too; the slider
    // has to win the touch.
    scroll->setContentSize({ 1000, 300 });
    auto slider = ui::Slider::create({ 10, 10, 228, 40 });
    scroll->addSubview(slider);
    window->addSubview(scroll);
    gfx::Point thumb = slider->convertPointTo(slider->thumbRect().center(), nullptr);
    window->touchDown(1, thumb);
    window->touchMove(1, thumb + gfx::Point { 50, 0 });
    window->touchMove(1, thumb + gfx::Point { 100, 0 });
    window->touchUp(1, thumb + gfx::Point { 100, 0 });
    EXPECT_NEAR(slider->value(), 0.5f, 1e-6);
    EXPECT_EQ(scroll->contentOffset(), (gfx::Point { 0, 0 }));
}
