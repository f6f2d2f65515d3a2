/*
 * Checks that a switch reports flips made by touch but not those made by code, and that an
 * activity indicator follows the window's clock and is hidden unless running.
 */
#include "platform/ui/Switch.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AnimationEngine.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

TEST(SwitchTest, TapFlipsAndReportsCodeDoesNot)
{
    ui::AnimationEngine::shared().reset();
    auto window = ui::Window::create({ 200, 100 }, 1);
    auto control = ui::Switch::create({ 10, 10 });
    window->addSubview(control);
    int changes = 0;
    control->addAction(ui::valueChanged, [&](ui::Control&, ui::ControlEvent) { ++changes; });
    control->setOn(true);
    EXPECT_EQ(changes, 0);
    // The switch was turned on by code, so this tap turns it off and is the first change reported.
    window->tap({ 30, 25 });
    EXPECT_FALSE(control->isOn());
    EXPECT_EQ(changes, 1);
    window->touchDown(1, { 30, 25 });
    window->touchUp(1, { 190, 95 });
    EXPECT_FALSE(control->isOn()) << "a lift outside the slop does not flip it";
    EXPECT_EQ(control->frame().size, ui::Switch::size);
}

TEST(ActivityIndicatorTest, TurnsOnTheWindowClockAndHidesWhenStopped)
{
    ui::AnimationEngine::shared().reset();
    auto window = ui::Window::create({ 100, 100 }, 1);
    auto spinner = ui::ActivityIndicatorView::create();
    window->addSubview(spinner);
    EXPECT_TRUE(spinner->isHidden());
    spinner->startAnimating();
    EXPECT_FALSE(spinner->isHidden());
    window->tick(0.5);
    EXPECT_EQ(spinner->phase(), 6);
    spinner->stopAnimating();
    EXPECT_TRUE(spinner->isHidden());
    // The clock goes on after the stop, yet the phase must stay where it was.
    window->tick(0.9);
    EXPECT_EQ(spinner->phase(), 6);
}
