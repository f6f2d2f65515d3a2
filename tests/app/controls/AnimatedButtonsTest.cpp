/*
 * Steps two animated buttons through their timelines: a close button whose cross grows out of
 * nothing after a delay, and a menu button whose three lines fold into an X and back. Times passed
 * to advance add up, so each check depends on the ones before it in the same test. Sizes and
 * angles are read from the presented state while something moves.
 */
#include "app/controls/AnimatingCloseButtonFromNothing.h"
#include "app/controls/AnimatingMenuButtonToClosed.h"

#include "app/viewkit/Palette.h"

#include "tests/app/ui/ControlsFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using AnimatedButtonsTest = test::ControlsFixture;

// Reads the rotation out of the matrix, between -180 and 180. A turn of 45 degrees has a and b
// both near 0.707, and atan2 of equal positive values is 45 degrees.
double degrees(const gfx::AffineTransform& t)
{
    return std::atan2(t.b, t.a) * 180 / std::numbers::pi;
}

}

TEST_F(AnimatedButtonsTest, TheCloseButtonGrowsItsCrossAfterHalfASecond)
{
    auto button = orv::AnimatingCloseButtonFromNothing::create({ 0, 100, 44, 44 });
    EXPECT_EQ(button->frame(), gfx::Rect(0, -22, 44, 44)) << "moved up by half its height, whatever y was given";
    EXPECT_EQ(button->backgroundColor(), gfx::Color::black());
    // The middle line starts with no width at the centre of the 44-point square and grows to both
    // sides from there.
    EXPECT_EQ(button->middle()->frame(), gfx::Rect(22, 22, 0, 2));
    EXPECT_TRUE(button->bottomLine()->isHidden());
    EXPECT_EQ(button->middle()->backgroundColor(), orv::appColor());
    // The frame given at creation put the button partly above the window, so it is moved to where
    // the press at (122, 122) hits its centre.
    button->setFrame({ 100, 100, 44, 44 });
    window->addSubview(button);

    // Just inside the half-second delay, so nothing has grown yet. The next step lands at 0.7 s,
    // in mid growth.
    advance(0.45);
    EXPECT_EQ(button->middle()->presentedFrame().width(), 0);
    advance(0.25);
    double growing = button->middle()->presentedFrame().width();
    EXPECT_GT(growing, 0);
    EXPECT_LT(growing, 22);
    advance(0.25);
    // The full length is half the button's width, 44 / 2 = 22.
    EXPECT_EQ(button->middle()->bounds().size, gfx::Size(22, 2));
    EXPECT_EQ(button->middle()->center(), gfx::Point(22, 23));
    EXPECT_FALSE(button->bottomLine()->isHidden());
    // The overshoot lasts only a few frames, so the largest angle is gathered over 30 frames of
    // 1/60 s instead of sampled once.
    double widest = 0;
    for (int i = 0; i < 30; ++i) {
        advance(1.0 / 60);
        widest = std::max(widest, degrees(button->middle()->presentedTransform()));
    }
    EXPECT_GT(widest, 45.5) << "the spring overshoots";
    advance(0.3);
    EXPECT_NEAR(degrees(button->middle()->presentedTransform()), 45, 1e-6);
    EXPECT_NEAR(degrees(button->bottomLine()->presentedTransform()), -45, 1e-6);

    int taps = 0;
    button->setDidTouchUpInside([&] { ++taps; });
    press({ 122, 122 });
    EXPECT_EQ(button->middle()->backgroundColor(), orv::appColor().withAlpha(0.5));
    lift({ 122, 122 });
    EXPECT_EQ(button->middle()->backgroundColor(), orv::appColor());
    EXPECT_EQ(taps, 1);

    button->animateToOpen();
    // The way back runs in reverse order: by now the second line is hidden, and then the first
    // shrinks to its centre.
    advance(0.45);
    EXPECT_TRUE(button->bottomLine()->isHidden());
    advance(0.3);
    EXPECT_EQ(button->middle()->presentedFrame().width(), 0);
    EXPECT_NEAR(button->middle()->presentedFrame().midX(), 22, 1e-9);

    button->setColorToUse(gfx::Color::white());
    EXPECT_EQ(button->middle()->backgroundColor(), gfx::Color::white());
    EXPECT_EQ(button->highlightColor(), gfx::Color::white().withAlpha(0.5));
}

TEST_F(AnimatedButtonsTest, TheMenuButtonFoldsIntoAnXAndBack)
{
    auto button = orv::AnimatingMenuButtonToClosed::create({ 0, 0, 60, 60 });
    window->addSubview(button);
    // The lines are half of the 60-point width and 3 high, with centres at 20, 30 and 40. The
    // first therefore starts at 20 - 1.5 = 18.5.
    EXPECT_EQ(button->topLine()->frame(), gfx::Rect(15, 18.5, 30, 3));
    EXPECT_EQ(button->middleLine()->frame(), gfx::Rect(15, 28.5, 30, 3));
    EXPECT_EQ(button->bottomLine()->frame(), gfx::Rect(15, 38.5, 30, 3));
    EXPECT_EQ(button->middleLine()->backgroundColor(), gfx::Color::white());

    button->toggleMenu();
    EXPECT_FALSE(button->isMenu()) << "changes as the fold starts";
    advance(0.4 + 0.5);
    EXPECT_EQ(button->middleLine()->presentedFrame().width(), 0);
    // The outer lines meet on the centre at 30 before they read as an X, and the middle one has
    // shrunk away.
    EXPECT_NEAR(button->topLine()->presentedCenter().y, 30, 1e-9);
    EXPECT_NEAR(degrees(button->topLine()->presentedTransform()), 45, 1e-6);
    EXPECT_NEAR(degrees(button->bottomLine()->presentedTransform()), -45, 1e-6);

    button->toggleMenu();
    EXPECT_TRUE(button->isMenu());
    advance(0.4 + 0.3);
    EXPECT_TRUE(button->topLine()->presentedTransform().isIdentity());
    EXPECT_NEAR(button->topLine()->presentedCenter().y, 20, 1e-9);
    EXPECT_NEAR(button->bottomLine()->presentedCenter().y, 40, 1e-9);
    EXPECT_NEAR(button->middleLine()->presentedFrame().width(), 30, 1e-9);
}
