/*
 * Drives view animations with a stepped clock and checks where each one ends: the values shown on
 * the way, the values the view holds, and what is left attached or alive. A test adds a view to
 * the fixture's window, starts a motion and advances time, usually a little past the motion's end
 * so that no check sits on the boundary. Later motions in a test reuse the view as earlier ones
 * left it, so the order of the steps matters.
 */
#include "app/animation/ViewMotion.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"

#include "app/viewkit/Palette.h"

#include "platform/graphics/Font.h"
#include "platform/ui/AnimationEngine.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

#include "tests/app/ui/FrameSteppedFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

using ui::View;
using ViewMotionTest = test::FrameSteppedFixture;

}

TEST_F(ViewMotionTest, FadesEndWhereTheySayAndDelayedStepsRunRegardless)
{
    auto view = View::create({ 0, 0, 50, 50 });
    window->addSubview(view);
    view->setHidden(true);
    view->setAlpha(0);
    orv::fadeIn(*view, 0.4);
    EXPECT_TRUE(view->isHidden()) << "a timed fade-in leaves hidden alone";
    orv::fadeIn(*view);
    EXPECT_FALSE(view->isHidden());
    advance(0.2);
    EXPECT_GT(view->presentedAlpha(), 0);
    EXPECT_LT(view->presentedAlpha(), 1);
    advance(0.25);
    EXPECT_EQ(view->presentedAlpha(), 1);

    orv::fadeOutAndRemove(view);
    advance(0.2);
    // This fade-in starts halfway through the fade-out. The two advances add up to 0.45 s, just
    // past the removal at 0.4 s, which the new fade must not cancel.
    orv::fadeIn(*view);
    advance(0.25);
    EXPECT_EQ(view->superview(), nullptr) << "removed 0.4 s after the call, faded back in or not";

    auto button = View::create({ 0, 0, 10, 10 });
    window->addSubview(button);
    orv::temporarilyDisable(button);
    EXPECT_FALSE(button->isUserInteractionEnabled());
    advance(0.45);
    EXPECT_TRUE(button->isUserInteractionEnabled());
}

TEST_F(ViewMotionTest, SpringEntranceAndExitEndAsTheySay)
{
    auto view = View::create({ 0, 0, 50, 50 });
    window->addSubview(view);
    orv::bounceIn(*view);
    // Read before time advances, so this is the scale the entrance starts from.
    EXPECT_LT(view->presentedTransform().a, 0.3);
    advance(0.7);
    EXPECT_TRUE(view->presentedTransform().isIdentity());
    EXPECT_EQ(view->presentedAlpha(), 1);
    orv::bounceOut(*view);
    advance(0.7);
    EXPECT_NEAR(view->presentedTransform().a, 0.1, 1e-9);
    EXPECT_EQ(view->presentedAlpha(), 0);
    EXPECT_EQ(view->superview(), window);

    orv::shake(*view);
    gfx::Rect frame = view->frame();
    advance(0.1);
    EXPECT_NE(view->presentedFrame().minX(), frame.minX()) << "shaking";
    advance(0.6);
    EXPECT_EQ(view->presentedFrame().minX(), frame.minX());
    EXPECT_EQ(view->frame(), frame);
}

TEST_F(ViewMotionTest, BlinkStopsWhenTheViewLeavesItsWindowAndDoesNotKeepItAlive)
{
    std::weak_ptr<View> weak;
    {
        auto view = View::create({ 0, 0, 50, 50 });
        weak = view;
        window->addSubview(view);
        orv::fadeInAndOut(view, 0.5);
        advance(1.6);
        // This is the held alpha, already 1 although the step begun at 1.5 s is only 0.1 s old.
        EXPECT_EQ(view->alpha(), 1) << "three blinks: out, in, out... and in again at 1.5 s";
        view->removeFromSuperview();
        // Longer than one 0.5 s step, so a step already due at removal gets its turn.
        advance(0.6);
        EXPECT_FALSE(view->hasAnimations());
        advance(0.6);
        EXPECT_FALSE(ui::AnimationEngine::shared().isActive()) << "nothing spins once the view is out";
    }
    advance(0.1);
    EXPECT_TRUE(weak.expired());

    auto pulsing = View::create({ 0, 0, 50, 50 });
    window->addSubview(pulsing);
    orv::pulse(pulsing);
    advance(1.5);
    EXPECT_LT(pulsing->presentedAlpha(), 1);
    orv::stopPulsing(*pulsing);
    advance(2.5);
    EXPECT_EQ(pulsing->presentedAlpha(), 1);
    EXPECT_TRUE(pulsing->presentedTransform().isIdentity());
}
