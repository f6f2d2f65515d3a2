/*
 * Drives two kinds of icon button with simulated touches and checks their frames, colours and
 * closures. Touch points are given in the window's coordinates, so a button has to be added to the
 * window before press, lift or tap can reach it. Simulated time passes through advance, and it
 * decides whether a repeated tap counts.
 */
#include "app/controls/PhatButton.h"
#include "app/controls/ToggleMenuButton.h"
#include "app/viewkit/PlainIcon.h"

#include "app/viewkit/Palette.h"

#include "tests/app/ui/ControlsFixture.h"

#include <gtest/gtest.h>

namespace {

using orv::SimpleButtonType;
using IconButtonsTest = test::ControlsFixture;

}

TEST_F(IconButtonsTest, APaddedButtonRecoloursItsIconAndIsPlacedByIt)
{
    int taps = 0;
    auto button = orv::PhatButton::create(50, 30, SimpleButtonType::pencilButton, [&] { ++taps; });
    EXPECT_EQ(button->frame(), gfx::Rect(0, 0, 50, 50));
    // The icon is centred in the padded square: (50 - 30) / 2 = 10 on both axes.
    EXPECT_EQ(button->icon()->frame(), gfx::Rect(10, 10, 30, 30));
    EXPECT_EQ(button->iconX(), 10);
    EXPECT_FALSE(button->icon()->isUserInteractionEnabled());
    window->addSubview(button);
    // The icon's position is given in the parent's coordinates and the whole button moves to suit
    // it: 5 - 10 = -5 and 10 - 10 = 0. That makes (20, 25) the centre of both button and icon for
    // the touches below.
    button->setIconX(5);
    button->setIconY(10);
    EXPECT_EQ(button->frame().origin, gfx::Point(-5, 0));

    press({ 20, 25 });
    EXPECT_EQ(button->icon()->colorToUse(), orv::dirtyOrange());
    lift({ 20, 25 });
    EXPECT_EQ(button->icon()->colorToUse(), orv::appColor());
    EXPECT_EQ(taps, 1);
    advance(0.2);
    tap({ 20, 25 });
    EXPECT_EQ(taps, 1) << "within the lockout";

    button->setSimpleButtonType(SimpleButtonType::closeButton);
    EXPECT_EQ(button->icon()->simpleButtonType(), SimpleButtonType::closeButton);
    button->defaultColors();
    EXPECT_EQ(button->icon()->colorToUse(), orv::buttonGrey());
    EXPECT_EQ(button->highlightColor(), orv::buttonGrey().withAlpha(0.5));
    // The wider icon is centred anew, (50 - 40) / 2 = 5, while the drawing inside it keeps its 30
    // by 30 size.
    button->setIconWidth(40);
    EXPECT_EQ(button->icon()->frame(), gfx::Rect(5, 5, 40, 40));
    EXPECT_EQ(button->icon()->iconRect(), gfx::Rect(0, 0, 30, 30)) << "the painted rectangle stays";

    auto silent = orv::PhatButton::create(50, 30, SimpleButtonType::pencilButton);
    EXPECT_TRUE(silent->didTouchUpInside());
}

TEST_F(IconButtonsTest, AToggleIconButtonFlipsBeforeItsClosure)
{
    std::vector<bool> seen;
    // Declared ahead of create because the closure captures this variable by reference and reads
    // it at tap time, when it has been assigned.
    std::shared_ptr<orv::ToggleMenuButton> button;
    button = orv::ToggleMenuButton::create(
        44, SimpleButtonType::play, SimpleButtonType::pause, [&] { seen.push_back(button->on()); });
    window->addSubview(button);
    EXPECT_FALSE(button->on());
    press({ 22, 22 });
    EXPECT_EQ(button->currentColor(), orv::dirtyOrange());
    lift({ 22, 22 });
    advance(0.6);
    tap({ 22, 22 });
    EXPECT_EQ(seen, (std::vector<bool> { true, false }));
    button->setOn(true);
    EXPECT_EQ(seen.size(), 2u) << "assigning calls no closure";
}
