/*
 * Checks a sliding switch by its knob's frame, its value and what its closure reports. A touch can
 * end as a tap, which toggles, or as a drag, which sets the side the finger ends on, and the
 * closure hears of a change made by either. Values set from code move the knob but report nothing.
 * Both knob and touch handling depend on time, so the tests advance the clock between steps.
 */
#include "app/controls/SevenSwitch.h"

#include "platform/ui/Label.h"

#include "tests/app/ui/ControlsFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using orv::SevenSwitch;

// Puts a 51 by 31 switch at (100, 100) and records what it reports. The closure also checks in
// each test that isOn has changed before the report is made.
struct SevenSwitchTest : test::ControlsFixture {
    std::shared_ptr<SevenSwitch> control = SevenSwitch::create({ 100, 100, 51, 31 });
    std::vector<bool> reported;

    void SetUp() override
    {
        ControlsFixture::SetUp();
        window->addSubview(control);
        control->setSwitchClosure([this](bool value) {
            EXPECT_EQ(control->isOn(), value) << "the closure sees the new value";
            reported.push_back(value);
        });
        advance(0.05);
    }
    // Turns an x inside the switch into a window point. The y of 115 lies within the switch, which
    // spans 100 to 131.
    gfx::Point at(double x) const { return { 100 + x, 115 }; }
};

}

TEST_F(SevenSwitchTest, TheKnobRestsByTheValueAndWidensWhilePressed)
{
    EXPECT_EQ(SevenSwitch::create({})->frame(), orv::uiswitchFrame);
    // With a margin of 1.5 the knob is 31 - 3 = 28 high and 1.5 wider than high, 29.5. When on, it
    // ends one margin from the right: 51 - 1.5 - 29.5 = 20.
    EXPECT_EQ(control->thumbView()->frame(), gfx::Rect(1.5, 1.5, 29.5, 28));
    control->setOn(true);
    advance(0.05);
    EXPECT_EQ(control->thumbView()->frame(), gfx::Rect(20, 1.5, 29.5, 28));
    EXPECT_TRUE(reported.empty()) << "values set from code report nothing";

    press(at(40));
    advance(0.35);
    // A held knob is 5 wider than at rest: 29.5 + 5.
    EXPECT_EQ(control->thumbView()->frame().width(), 34.5);
    control->setKnobMargin(2);
    // The resting size is given although the touch is still down: 31 - 4 = 27 high and 27 + 1.5 =
    // 28.5 wide.
    EXPECT_EQ(control->knobSize(), gfx::Size(28.5, 27));
}

TEST_F(SevenSwitchTest, ATapTogglesAndReportsOnce)
{
    tap(at(10));
    EXPECT_TRUE(control->isOn());
    EXPECT_EQ(reported, std::vector<bool> { true });
    advance(0.4);
    EXPECT_EQ(control->thumbView()->presentedFrame(), gfx::Rect(20, 1.5, 29.5, 28));
    // The same spot switches it off again, though the knob is now on the other side: a tap toggles
    // wherever it lands.
    tap(at(10));
    EXPECT_EQ(reported, (std::vector<bool> { true, false }));
}

TEST_F(SevenSwitchTest, DragsFollowTheFingerAndTheLiftCommits)
{
    struct Case {
        std::vector<double> path;
        bool on;
        size_t events;
        const char* why;
    };
    // The middle is at 51 / 2 = 25.5. Once a drag has crossed it, the lift no longer counts as a
    // tap, so the first path ends off without a toggle. The last path never gets past it and is
    // toggled on.
    const Case cases[] = {
        { { 10, 40, 10 }, false, 0, "across and back: the old value, nothing reported" },
        { { 10, 40 }, true, 1, "a drag that ends on the other side sets that side" },
        { { 10, 25.5 }, true, 1, "the exact middle counts as off, so the lift toggles as a tap" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        control->setOn(false);
        reported.clear();
        // Lets the knob settle from the previous case before the next touch.
        advance(0.4);
        press(at(c.path.front()));
        for (size_t i = 1; i < c.path.size(); ++i) {
            // Longer than the 0.3 s after touch-down in which moves are ignored, so this move
            // counts as a drag.
            advance(0.35);
            move(at(c.path[i]));
        }
        advance(0.35);
        lift(at(c.path.back()));
        EXPECT_EQ(control->isOn(), c.on);
        EXPECT_EQ(reported.size(), c.events);
    }

    // Moves within 0.3 s of the touch-down change nothing.
    control->setOn(false);
    advance(0.4);
    press(at(10));
    advance(0.1);
    move(at(45));
    advance(0.1);
    // Only 0.2 s have passed since the press, so the early move to 45 has not switched it on, and
    // the cancel does not toggle as a lift would.
    window->touchCancel(1);
    advance(0.4);
    EXPECT_FALSE(control->isOn());
    EXPECT_EQ(control->thumbView()->presentedFrame(), gfx::Rect(1.5, 1.5, 29.5, 28)) << "cancel returns the look";
}

TEST_F(SevenSwitchTest, KnobTextWidensTheKnobAndColoursFollowTheState)
{
    control->setKnobText("AUTO");
    double textWidth = control->textLabel()->frame().width();
    EXPECT_GT(textWidth, 0);
    // The text's width is added to the plain knob: with 40 points of text it would be 40 + 29.5 =
    // 69.5.
    EXPECT_EQ(control->knobSize().width, textWidth + 31 - 1.5);
    control->setKnobText(std::nullopt);
    EXPECT_EQ(control->knobSize().width, 29.5);

    control->setThumbTintColor(gfx::Color::pureRed());
    EXPECT_EQ(control->onThumbTintColor(), gfx::Color::pureRed()) << "the first knob colour is the on colour too";
    // Just the first knob colour is copied to the on colour, so blue changes the off state alone
    // and red shows once the switch is on.
    control->setThumbTintColor(gfx::Color::pureBlue());
    EXPECT_EQ(control->onThumbTintColor(), gfx::Color::pureRed());
    control->setOnTintColor(gfx::Color::pureGreen());
    control->setOn(true);
    advance(0.05);
    EXPECT_EQ(control->backgroundView()->backgroundColor(), gfx::Color::pureGreen());
    EXPECT_EQ(control->thumbView()->backgroundColor(), gfx::Color::pureRed());

    control->setRounded(false);
    EXPECT_EQ(control->backgroundView()->cornerRadius(), 2);
    EXPECT_EQ(control->thumbView()->cornerRadius(), 2);
}
