/*
 * Taps and presses buttons in a window and checks how often their closures run and which look each
 * touch leaves behind. Text buttons, toggles and icon buttons are covered, each made by its
 * factory and added to the window before it is touched. The clock is advanced by hand, since a tap
 * locks a text button for half a second and a test has to step past that before the next one
 * counts. Closures capture local counters by reference, so they are only valid within their test.
 */
#include "app/controls/StandardButton.h"
#include "app/controls/SimpleMenuButton.h"

#include "app/foundation/ColorConversions.h"
#include "app/viewkit/Palette.h"

#include "tests/app/ui/ControlsFixture.h"

#include <gtest/gtest.h>

namespace {

using orv::SimpleButtonType;
using orv::SimpleMenuButton;
using orv::StandardButton;
using Type = StandardButton::StandArdButtonType;
using StandardButtonTest = test::ControlsFixture;

}

TEST_F(StandardButtonTest, ATapRunsTheClosureOnceAndLocksOutTouchesForHalfASecond)
{
    auto button = StandardButton::create({ 10, 10, 100, 40 }, "Go", orv::appColor(), Type::filled);
    window->addSubview(button);
    int taps = 0;
    button->setDidTouchUpInside([&] { ++taps; });
    button->setDidTouchUpInside([&] { ++taps; });
    tap({ 50, 30 });
    EXPECT_EQ(taps, 1) << "a closure assigned twice registers once";
    advance(0.2);
    tap({ 50, 30 });
    EXPECT_EQ(taps, 1) << "within the lockout";
    // This tap comes about 0.6 seconds after the first but only 0.4 after the ignored one. It
    // counts, so an ignored tap does not start the lockout again.
    advance(0.4);
    tap({ 50, 30 });
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(button->backgroundColor(), orv::appColor()) << "the release restores the filled look";

    advance(0.6);
    // The closure disables its own button while the tap is being handled. When the lockout ends it
    // must not simply turn touches back on, or it would undo that.
    button->setDidTouchUpInside([&] {
        ++taps;
        button->setDisabled(true);
    });
    tap({ 50, 30 });
    advance(0.6);
    tap({ 50, 30 });
    EXPECT_EQ(taps, 3) << "a button the tap disabled stays untouchable after the lockout";
    button->setDisabled(false);

    button->setDidTouchUpInside({});
    // The button was enabled again just above, and the second tap waits out a possible lockout, so
    // the missing closure is the only reason the count stays at 3.
    tap({ 50, 30 });
    advance(0.6);
    tap({ 50, 30 });
    EXPECT_EQ(taps, 3) << "an empty closure removes the handling";
}

TEST_F(StandardButtonTest, LooksFollowTheFactoriesAndThePress)
{
    auto plain = StandardButton::create({ 0, 0, 80, 30 }, "Plain", orv::appColor());
    EXPECT_EQ(plain->titleColor(ui::controlStateNormal), gfx::Color::white());
    EXPECT_EQ(plain->cornerRadius(), 0);
    auto filled = StandardButton::create({ 0, 0, 80, 30 }, "Filled", orv::appColor(), Type::filled);
    EXPECT_EQ(filled->titleColor(ui::controlStateNormal), gfx::Color::black());
    EXPECT_EQ(filled->titleColor(ui::controlStateHighlighted), gfx::Color::black().withAlpha(0.5));
    // The filled look rounds the ends fully: half the height of 30.
    EXPECT_EQ(filled->cornerRadius(), 15);
    auto outlined = StandardButton::create({ 0, 0, 80, 30 }, "Outlined", orv::appColor(), Type::outlined);
    EXPECT_EQ(outlined->borderWidth(), 1);
    EXPECT_EQ(outlined->borderColor(), orv::appColor());
    EXPECT_EQ(outlined->titleColor(ui::controlStateNormal), orv::appColor());
    EXPECT_EQ(outlined->backgroundColor(), gfx::Color::clear());

    // Never given a closure, a pressed button keeps its pressed look after the release.
    window->addSubview(plain);
    tap({ 40, 15 });
    EXPECT_EQ(plain->backgroundColor(), orv::darkerColor(orv::appColor(), 0.2));

    plain->setText(std::nullopt);
    EXPECT_FALSE(plain->title().has_value());
    // titleText changes only what is shown; the button's own text stays unset, so the two can
    // differ.
    plain->titleText("Shown");
    EXPECT_EQ(plain->title(), "Shown");
    EXPECT_FALSE(plain->text().has_value());

    plain->setDisabled(true);
    EXPECT_EQ(plain->alpha(), 0.2);
    EXPECT_FALSE(plain->isUserInteractionEnabled());
    plain->setDisabled(false);
    EXPECT_EQ(plain->alpha(), 1.0);
    EXPECT_TRUE(plain->isUserInteractionEnabled());
}

TEST_F(StandardButtonTest, AToggleFlipsItsStateAndLookBeforeTheClosureRuns)
{
    auto toggle = StandardButton::createToggle({ 0, 0, 100, 40 }, "Toggle", orv::appColor(), false);
    window->addSubview(toggle);
    EXPECT_EQ(toggle->standardButtonType(), Type::outlined);
    std::vector<bool> seen;
    // The look is checked inside the closure, because that is where calling code reads isOn and
    // expects the new state. Two taps from off give true, then false.
    toggle->setDidTouchUpInside([&] {
        seen.push_back(toggle->isOn());
        EXPECT_EQ(toggle->standardButtonType(), toggle->isOn() ? Type::filled : Type::outlined);
    });
    tap({ 50, 20 });
    advance(0.6);
    tap({ 50, 20 });
    EXPECT_EQ(seen, (std::vector<bool> { true, false }));

    auto plain = StandardButton::create({ 0, 0, 80, 30 }, "Plain", orv::appColor(), Type::outlined);
    plain->setOn(true);
    EXPECT_EQ(plain->standardButtonType(), Type::outlined) << "not a toggle: nothing changes";
}

TEST_F(StandardButtonTest, AnIconButtonShowsThePressInItsCurrentColour)
{
    int taps = 0;
    auto button = SimpleMenuButton::create(44, SimpleButtonType::cameraButton, [&] { ++taps; });
    EXPECT_EQ(button->frame(), gfx::Rect(0, 0, 44, 44));
    EXPECT_EQ(button->iconRect(), gfx::Rect(0, 0, 44, 44));
    EXPECT_EQ(button->highlightColor(), orv::dirtyOrange());
    EXPECT_EQ(button->currentColor(), orv::appColor());
    EXPECT_EQ(button->colorToUse(), orv::appColor());
    window->addSubview(button);
    press({ 22, 22 });
    EXPECT_EQ(button->currentColor(), orv::dirtyOrange());
    lift({ 22, 22 });
    EXPECT_EQ(button->currentColor(), orv::appColor());
    EXPECT_EQ(taps, 1);

    // Choosing a colour also replaces the orange highlight with the same colour at half alpha, so
    // a later press no longer turns orange.
    button->setColorToUse(gfx::Color::white());
    EXPECT_EQ(button->highlightColor(), gfx::Color::white().withAlpha(0.5));
    EXPECT_EQ(button->currentColor(), gfx::Color::white());

    auto silent = SimpleMenuButton::create({ 100, 0, 44, 44 }, SimpleButtonType::cameraButton);
    window->addSubview(silent);
    tap({ 122, 22 });
    EXPECT_EQ(silent->currentColor(), orv::dirtyOrange()) << "no closure: the press look stays";
    EXPECT_EQ(SimpleMenuButton::create({ 0, 0, 10, 10 })->simpleButtonType(), SimpleButtonType::addButton);
}
