/*
 * Checks that an animation chain started on a view can drive a layout constraint's constant, and
 * that the view follows at the next layout pass. The fixture resets the shared animation engine
 * and chain manager, pins one view 10 points from the window's left edge and steps the window's
 * clock by whole frames. The tests start a chain, advance to chosen times and compare the
 * constant, or the constant and the view's frame, with hand-computed values.
 */
#include "app/ui/Cheetah.h"
#include "app/ui/CheetahManager.h"

#include "platform/ui/AnimationEngine.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

namespace {

using orv::cheetah;
using A = ui::LayoutAttribute;

// A view pinned by its left edge in a window whose clock steps a frame of 1/60 s at a time.
struct CheetahConstraintFixture : ::testing::Test {
    std::shared_ptr<ui::Window> window = ui::Window::create({ 400, 300 }, 1);
    std::shared_ptr<ui::View> view = ui::View::create({ 0, 0, 40, 20 });
    std::shared_ptr<ui::LayoutConstraint> left;
    int frame = 0;

    void SetUp() override
    {
        ui::AnimationEngine::shared().reset(0);
        orv::CheetahManager::sharedInstance().reset();
        window->tick(0);
        window->addSubview(view);
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        left = ui::anchor(view, A::left).constraintEqualTo(ui::anchor(window, A::left), 10);
        ASSERT_TRUE(left->activate());
        window->layoutPass();
    }
    void TearDown() override { orv::CheetahManager::sharedInstance().reset(); }

    // Time is derived from the frame count and not summed, so rounding errors don't pile up over
    // many frames.
    double now() const { return frame / 60.0; }
    void advanceTo(double seconds)
    {
        // The tolerance stops a rounding error from adding an extra frame: 0.25 s is reached after
        // exactly 15 frames. Time only moves forward, so a test has to ask for its times in
        // ascending order.
        while (now() < seconds - 1e-9) {
            ++frame;
            window->tick(now());
        }
    }
};

}

TEST_F(CheetahConstraintFixture, AChainAnimatesAConstantAndTheNextPassMovesTheView)
{
    // The constant starts at 10 from SetUp, so the linear run covers 100 points in 1 s: after 0.25
    // s it is 10 + 100 × 0.25 = 35.
    cheetah(view)->constraint(left, 110).duration(1).run();
    struct Case {
        double at;
        double constant;
        const char* why;
    };
    const Case cases[] = {
        { 0.25, 35, "a quarter of the way, linear" },
        { 0.5, 60, "half way" },
        { 1.0, 110, "the end value" },
        { 1.5, 110, "held after the chain ended" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        advanceTo(c.at);
        EXPECT_NEAR(left->constant(), c.constant, 1e-9);
        window->layoutPass();
        EXPECT_NEAR(view->frame().minX(), c.constant, 1e-9) << "the layout pass follows the constant";
    }
}

TEST_F(CheetahConstraintFixture, AGoneOrMissingConstraintChangesNothing)
{
    auto other = ui::anchor(view, A::top).constraintEqualTo(ui::anchor(window, A::top), 5);
    cheetah(view)->constraint(other, 50).constraint(nullptr, 80).x(0).duration(0.5).run();
    std::weak_ptr<ui::LayoutConstraint> weak = other;
    // The release comes after run(), so the target disappears while the 0.5 s chain still has to
    // play. Advancing to 1 s then carries the clock past the chain's end.
    other.reset();
    EXPECT_TRUE(weak.expired()) << "the chain holds the constraint weakly";
    advanceTo(1);
    EXPECT_NEAR(left->constant(), 10, 1e-9);
}
