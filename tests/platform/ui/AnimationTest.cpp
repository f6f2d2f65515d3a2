/*
 * Checks the timing curves on their own, then view animations on a clock that the tests move by
 * hand. A typical test changes a view inside an animate call or adds an animation object, ticks
 * the window to a chosen time in seconds, and compares the presented value with the one the model
 * holds. The animation engine is shared by the whole process, so the fixture sets it back to time
 * 0 before each test, and tick times can be read as absolute.
 */
#include "platform/ui/Animation.h"
#include "platform/ui/AnimationEngine.h"
#include "platform/ui/DisplayLink.h"
#include "platform/ui/TimingFunction.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Writes down the values it is told to display, in order, and counts its layouts, so a test can
// tell which frames were reported and whether a completion ran before or after a layout.
class ValueView : public ui::View {
public:
    static std::shared_ptr<ValueView> create() { return std::shared_ptr<ValueView>(new ValueView({ 0, 0, 10, 10 })); }
    std::vector<double> shown;
    int layouts = 0;

protected:
    using View::View;
    void displayAnimatedValue(double value) override { shown.push_back(value); }
    void layoutSubviews() override { ++layouts; }
};

struct AnimationFixture : ::testing::Test {
    std::shared_ptr<ui::Window> window = ui::Window::create({ 400, 300 }, 1);
    std::shared_ptr<ui::View> view = ui::View::create({ 0, 0, 100, 100 });

    void SetUp() override
    {
        // The reset must come first: the engine outlives each test and could still hold the time
        // and animations of the one before.
        ui::AnimationEngine::shared().reset(0);
        window->tick(0);
        window->addSubview(view);
    }
};

}

TEST(TimingFunctionTest, CurvesAndSprings)
{
    struct Case {
        ui::TimingFunction function;
        double at;
        double expected;
        double tolerance;
        const char* why;
    };
    // The two ease cases mirror each other: 0.093 at 0.25 and 0.907 at 0.75 add up to 1. A
    // tolerance of 0 asks for exactly 1, so an animation lands on its end value and not just near
    // it.
    const Case cases[] = {
        { ui::TimingFunction::linear(), 0.3, 0.3, 1e-4, "linear is the identity" },
        { ui::TimingFunction::easeInEaseOut(), 0.5, 0.5, 1e-4, "ease in-out is symmetric" },
        { ui::TimingFunction::easeIn(), 0.25, 0.093, 0.01, "ease in starts slowly" },
        { ui::TimingFunction::easeOut(), 0.75, 0.907, 0.01, "ease out ends slowly" },
        { ui::TimingFunction::linear(), 1.5, 1, 0, "clamped after the end" },
        { ui::TimingFunction::spring(0.5), 1, 1, 0, "a spring ends at rest" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_NEAR(c.function.progress(c.at), c.expected, c.tolerance);
    }
    for (double ratio : { 0.2, 0.5, 0.55, 0.7, 1.0 }) {
        SCOPED_TRACE(ratio);
        auto spring = ui::TimingFunction::spring(ratio);
        double peak = 0;
        // Samples 0.01 to 0.99 and leaves out the end, where the value is 1 whatever the ratio.
        for (int i = 1; i < 100; ++i)
            peak = std::max(peak, spring.progress(i / 100.0));
        EXPECT_NEAR(spring.progress(0.99), 1, 0.01) << "settled within the duration";
        // At a ratio of 1 the spring is critically damped and must not pass its target; the small
        // allowance is for rounding.
        if (ratio < 1)
            EXPECT_GT(peak, 1) << "an underdamped spring overshoots";
        else
            EXPECT_LE(peak, 1.0001);
    }
}

TEST_F(AnimationFixture, ModelIsSetAtOncePresentationInterpolates)
{
    bool finished = false;
    int completions = 0;
    ui::View::animate(
        1, 0, ui::TimingFunction::linear(),
        [&] {
            view->setAlpha(0.5);
            view->setCenter({ 150, 50 });
        },
        [&](bool f) {
            finished = f;
            ++completions;
        });
    // No tick has passed since the call, so the model already holds the new value while the screen
    // still shows the old one.
    EXPECT_DOUBLE_EQ(view->alpha(), 0.5);
    EXPECT_DOUBLE_EQ(view->presentedAlpha(), 1);
    window->tick(0.25);
    // A quarter of the way, alpha is 1 - 0.25 * 0.5 = 0.875 and the centre is 50 + 0.25 * 100 =
    // 75.
    EXPECT_NEAR(view->presentedAlpha(), 0.875, 1e-9);
    EXPECT_NEAR(view->presentedCenter().x, 75, 1e-9);
    // The model's frame spans x 100 to 200 while the presented one spans 25 to 125, so x 140 hits
    // only if the model is read.
    EXPECT_EQ(window->hitTest({ 140, 50 }), view) << "hit tests read the model";
    window->tick(1.0);
    EXPECT_DOUBLE_EQ(view->presentedAlpha(), 0.5);
    EXPECT_FALSE(view->hasAnimations());
    // Two properties were animated in the one block, yet its completion runs once, after both.
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(finished);
}

TEST_F(AnimationFixture, NewAnimationStartsFromPresentedAndEndsOldUnfinished)
{
    std::vector<bool> results;
    ui::View::animate(
        1, 0, ui::TimingFunction::linear(), [&] { view->setAlpha(0); }, [&](bool f) { results.push_back(f); });
    // Alpha is now halfway down, at 0.5, and the second animation has to take over from there
    // without a jump.
    window->tick(0.5);
    ui::View::animate(
        1, 0, ui::TimingFunction::linear(), [&] { view->setAlpha(1); }, [&](bool f) { results.push_back(f); });
    EXPECT_NEAR(view->presentedAlpha(), 0.5, 1e-9);
    window->tick(1.0);
    // The second animation runs from 0.5 to 1 over the times 0.5 to 1.5, so at 1.0 it shows 0.75.
    // Starting from the old model value of 0 would show 0.5.
    EXPECT_NEAR(view->presentedAlpha(), 0.75, 1e-9);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0]);
    window->tick(1.5);
    EXPECT_EQ(results, (std::vector<bool> { false, true }));
}

TEST_F(AnimationFixture, ZeroDurationAppliesAtOnceAndCompletesBeforeNextLayout)
{
    auto counted = ValueView::create();
    window->addSubview(counted);
    // Clears the layout that is due from adding the view, so the count below grows by exactly the
    // one pass asked for in the block.
    window->layoutPass();
    // -1 stands for "not run yet", since 0 could be a real layout count.
    int layoutsAtCompletion = -1;
    ui::View::animate(
        0,
        [&] {
            counted->setAlpha(0.5);
            counted->setNeedsLayout();
        },
        [&](bool finished) {
            EXPECT_TRUE(finished);
            layoutsAtCompletion = counted->layouts;
        });
    EXPECT_DOUBLE_EQ(counted->presentedAlpha(), 0.5);
    EXPECT_EQ(layoutsAtCompletion, -1) << "not run inside the call";
    int before = counted->layouts;
    window->layoutPass();
    EXPECT_EQ(layoutsAtCompletion, before) << "run before the pass";
    EXPECT_EQ(counted->layouts, before + 1);
}

TEST_F(AnimationFixture, DelayPresentsTheStartValueAndSpringOvershoots)
{
    ui::View::animateWithSpring(1, 0.5, 0.2, 0, [&] { view->setCenter({ 150, 50 }); });
    window->tick(0.4);
    EXPECT_DOUBLE_EQ(view->presentedCenter().x, 50);
    double peak = 0;
    // Covers the second that follows the 0.5 delay, in steps of 0.01. The last tick is at 1.5, the
    // end of the spring, so the view must then rest at exactly 150.
    for (int i = 0; i <= 100; ++i) {
        window->tick(0.5 + i / 100.0);
        peak = std::max(peak, view->presentedCenter().x);
    }
    EXPECT_GT(peak, 150);
    EXPECT_DOUBLE_EQ(view->presentedCenter().x, 150);
}

TEST_F(AnimationFixture, DisabledActionsAndNonAnimatableProperties)
{
    ui::View::animate(1, [&] {
        // A transaction opened inside the block shields the change from the animation around it,
        // so 0.2 is presented without a tick.
        ui::Transaction transaction;
        view->setAlpha(0.2);
    });
    EXPECT_DOUBLE_EQ(view->presentedAlpha(), 0.2);
    ui::View::animate(1, [&] {
        view->setHidden(true);
        view->setBorderColor(gfx::Color::pureRed());
    });
    EXPECT_FALSE(view->hasAnimations());
    EXPECT_TRUE(view->isHidden());
}

TEST_F(AnimationFixture, KeyframeShakeGroupAndFillForwards)
{
    auto shake = ui::KeyframeAnimation::create("transform.translation.x");
    shake->values = { -20.0, 20.0, -20.0, 20.0, -10.0, 10.0, -5.0, 5.0, 0.0 };
    shake->setDuration(0.6);
    view->addAnimation(shake, "shake");
    // Nine values make eight spans of 0.6 / 8 = 0.075 seconds. Half a span lies midway between the
    // first two values, and a whole span reaches the second, 20.
    window->tick(0.075 / 2);
    EXPECT_NEAR(view->presentedTransform().tx, 0, 1e-6) << "halfway between -20 and 20";
    window->tick(0.075);
    EXPECT_NEAR(view->presentedTransform().tx, 20, 1e-6);
    auto again = ui::KeyframeAnimation::create("transform.translation.x");
    again->values = { 5.0 };
    view->addAnimation(again, "shake");
    EXPECT_EQ(view->animationKeys(), (std::vector<std::string> { "shake" })) << "same key replaces";
    window->tick(1);
    EXPECT_TRUE(view->presentedTransform().isIdentity()) << "the view ends where it started";

    auto fade = ui::BasicAnimation::create("opacity");
    fade->from = 1.0;
    fade->to = 0.0;
    fade->setDuration(0.2);
    auto grow = ui::BasicAnimation::create("transform.scale");
    grow->from = 1.0;
    grow->to = 2.0;
    grow->setBeginTime(0.2);
    grow->setDuration(0.2);
    // A child's begin time counts from the start of the group. The group is added at time 1, so at
    // 1.1 the fade is half done, growth begins at 1.2, and at 1.3 the scale is 1.5.
    auto group = ui::AnimationGroup::create({ fade, grow });
    group->setFillMode(ui::FillMode::forwards);
    group->setRemovedOnCompletion(false);
    view->addAnimation(group, "group");
    window->tick(1.1);
    EXPECT_NEAR(view->presentedAlpha(), 0.5, 1e-9);
    EXPECT_NEAR(view->presentedTransform().a, 1, 1e-9) << "the child has not begun";
    window->tick(1.3);
    EXPECT_NEAR(view->presentedTransform().a, 1.5, 1e-9);
    window->tick(5);
    EXPECT_FALSE(window->needsFrame() && ui::AnimationEngine::shared().isActive())
        << "a held animation needs no frames";
    EXPECT_NEAR(view->presentedAlpha(), 0, 1e-9) << "held at the end";
    EXPECT_NEAR(view->presentedTransform().a, 2, 1e-9);
    // The animation never touched the model's alpha, so dropping the held group brings back 1.
    view->removeAllAnimations();
    EXPECT_DOUBLE_EQ(view->presentedAlpha(), 1);
}

TEST_F(AnimationFixture, PacedKeyframesSpreadByDistance)
{
    auto move = ui::KeyframeAnimation::create("opacity");
    move->values = { 0.0, 0.9, 1.0 };
    // Paced timing shares out time by distance: the first step covers 0.9 of the whole and gets
    // 0.9 of the time, so 0.5 gives 0.5. Evenly spaced keys would give 0.9 there.
    move->calculationMode = ui::CalculationMode::paced;
    EXPECT_NEAR(std::get<double>(*move->valueAt(0.5)), 0.5, 1e-9);
    move->calculationMode = ui::CalculationMode::linear;
    // With explicit key times, 0.05 is halfway to the key at 0.1, so the value is half of 0.9.
    move->keyTimes = { 0, 0.1, 1 };
    EXPECT_NEAR(std::get<double>(*move->valueAt(0.05)), 0.45, 1e-9);
}

TEST_F(AnimationFixture, AnimatedValueReportsEveryFrameOrOnceOutside)
{
    auto counter = ValueView::create();
    window->addSubview(counter);
    counter->setAnimatedValue(3);
    EXPECT_EQ(counter->shown, (std::vector<double> { 3 }));
    counter->shown.clear();
    ui::View::animate(1, 0, ui::TimingFunction::linear(), [&] { counter->setAnimatedValue(5); });
    window->tick(0.5);
    window->tick(1.5);
    ASSERT_GE(counter->shown.size(), 2u);
    // One value is reported before the tick at 0.5, so index 1 holds the halfway value between 3
    // and 5.
    EXPECT_NEAR(counter->shown[1], 4, 1e-9);
    EXPECT_DOUBLE_EQ(counter->shown.back(), 5);
}

TEST_F(AnimationFixture, DisplayLinkStepsFromCreation)
{
    window->tick(2);
    std::vector<double> steps;
    // The link is made at time 2, so its first step must be 0.5; counting from the engine's start
    // would give 2.5.
    auto link = ui::DisplayLink::create([&](ui::DisplayLink& l) { steps.push_back(l.duration()); });
    window->tick(2.5);
    window->tick(2.6);
    link->invalidate();
    window->tick(3);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_NEAR(steps[0], 0.5, 1e-9);
    EXPECT_NEAR(steps[1], 0.1, 1e-9);
    EXPECT_FALSE(ui::AnimationEngine::shared().isActive());
}

TEST_F(AnimationFixture, RenderingReadsPresentedValues)
{
    window->setBackgroundColor(gfx::Color::white());
    view->setBackgroundColor(gfx::Color::black());
    ui::View::animate(1, 0, ui::TimingFunction::linear(), [&] { view->setFrame({ 200, 0, 100, 100 }); });
    window->tick(0.5);
    auto image = window->render();
    // Halfway, the frame starts at x 100. The point at 250 lies inside the final frame, 200 to
    // 300, so white there shows that the model's frame is not the one drawn.
    EXPECT_EQ(image.pixelColor(120, 50), gfx::Color::black()) << "drawn halfway, at x 100 to 200";
    EXPECT_EQ(image.pixelColor(250, 50), gfx::Color::white());
}

TEST_F(AnimationFixture, CompletionRunsUnfinishedWhenTheViewGoesAway)
{
    auto doomed = ui::View::create({ 0, 0, 10, 10 });
    std::vector<bool> results;
    ui::View::animate(
        1, [&] { doomed->setAlpha(0); }, [&](bool finished) { results.push_back(finished); });
    // The view was never added to a window and this was the test's only reference. The completion
    // must still run, with false, so that callers waiting on it are not left hanging.
    doomed.reset();
    window->tick(0.5);
    EXPECT_EQ(results, (std::vector<bool> { false }));
}
