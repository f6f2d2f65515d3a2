/*
 * Compares two families of timing curves, one for layers and one for animators, then runs an
 * animator curve on a view. The last test follows a delayed fade by ticking a window at chosen
 * times.
 */
#include "app/animation/TimingCurves.h"
#include "app/animation/ViewAnimation.h"

#include "platform/ui/AnimationEngine.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

TEST(TimingCurvesTest, LayerFunctionsAreSharedAndSinglePrecision)
{
    EXPECT_EQ(&orv::MediaTimingFunction::easeOutCubic(), &orv::MediaTimingFunction::easeOutCubic());
    // The control points are held in single precision and read as double, so the expected value
    // must be a widened float too.
    EXPECT_EQ(orv::MediaTimingFunction::easeOutCubic().controlPoint(1).x, static_cast<double>(0.215f));
    EXPECT_NE(orv::MediaTimingFunction::easeOutCubic().controlPoint(1).x, 0.215);
    EXPECT_EQ(orv::UIPropertyEasing::easeOutCubic(), orv::UIPropertyEasing::easeOutCubic());
}

TEST(TimingCurvesTest, BothFamiliesAgreeOnTheSharedCurves)
{
    struct Case {
        const orv::MediaTimingFunction& layer;
        orv::CubicTimingParameters animator;
        const char* why;
    };
    const Case cases[] = {
        { orv::MediaTimingFunction::easeInSine(), orv::UIPropertyEasing::easeInSine(), "sine in" },
        { orv::MediaTimingFunction::easeOutCubic(), orv::UIPropertyEasing::easeOutCubic(), "cubic out" },
        { orv::MediaTimingFunction::easeInOutExpo(), orv::UIPropertyEasing::easeInOutExpo(), "expo in-out" },
        { orv::MediaTimingFunction::easeOutBack(), orv::UIPropertyEasing::easeOutBack(), "back out" },
        { orv::MediaTimingFunction::easeIn(), orv::UIPropertyEasing::easeIn(), "the platform's ease in" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Rounding to float moves a number between 1 and 2 by at most about 6e-8, which fits
        // within 1e-7. Only one coordinate of each point is compared here; the progress checks
        // below also depend on the other two.
        EXPECT_NEAR(c.layer.controlPoint(1).x, c.animator.controlPoint1.x, 1e-7);
        EXPECT_NEAR(c.layer.controlPoint(2).y, c.animator.controlPoint2.y, 1e-7);
        for (double t : { 0.25, 0.5, 0.75 })
            EXPECT_NEAR(c.layer.timing().progress(t), c.animator.timingFunction().progress(t), 1e-4);
    }
    EXPECT_GT(orv::MediaTimingFunction::easeOutBack().timing().progress(0.7), 1) << "back overshoots";
    EXPECT_NEAR(orv::UIPropertyEasing::linear().timingFunction().progress(0.3), 0.3, 1e-3)
        << "a straight line though its points are not at the ends";
}

TEST(ViewAnimationTest, DelayedCubicChangeWaitsThenRuns)
{
    ui::AnimationEngine::shared().reset(0);
    auto window = ui::Window::create({ 100, 100 }, 1);
    window->tick(0);
    auto view = ui::View::create({ 0, 0, 10, 10 });
    window->addSubview(view);
    // A duration of 1 after a delay of 0.5 means the fade runs from 0.5 to 1.5. The ticks at 0.4,
    // 1.0 and 1.6 fall before it, at its middle and after it.
    orv::animate(*view, 1, 0.5, orv::UIPropertyEasing::easeOutCubic(), [&] { view->setAlpha(0); });
    EXPECT_EQ(view->alpha(), 0) << "the model changes at once";
    window->tick(0.4);
    EXPECT_EQ(view->presentedAlpha(), 1);
    window->tick(1.0);
    double half = view->presentedAlpha();
    EXPECT_LT(half, 0.5) << "ease-out moves most of the way early";
    EXPECT_GT(half, 0);
    window->tick(1.6);
    EXPECT_EQ(view->presentedAlpha(), 0);
}
