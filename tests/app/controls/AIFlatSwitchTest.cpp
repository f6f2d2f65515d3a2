/*
 * Checks the geometry of AIFlatSwitch, then its two ways of changing state: setSelected from code
 * jumps to the end values silently, while a tap animates the three shapes and sends one event. The
 * tests move the fixture's clock by hand and read presented values, which are what the screen
 * shows at that moment.
 */
#include "app/controls/AIFlatSwitch.h"

#include "app/viewkit/ArkUI.h"

#include "platform/ui/ShapeView.h"

#include "tests/app/ui/ControlsFixture.h"

#include <gtest/gtest.h>

namespace {

using orv::AIFlatSwitch;
using AIFlatSwitchTest = test::ControlsFixture;

std::vector<std::string> keys(const ui::View& view)
{
    return view.animationKeys();
}

}

TEST_F(AIFlatSwitchTest, TheShapesFollowTheBounds)
{
    auto square = AIFlatSwitch::create({ 0, 0, 30, 30 });
    // The shapes get their paths during layout, so it has to run before they are read.
    square->layoutIfNeeded();
    // The circle's box is (1, 1, 28, 28) with radius 14. The midpoint lies 0.9 radii right and 1.4
    // radii down: 1 + 12.6 and 1 + 19.6.
    EXPECT_NEAR(square->checkmarkMidPoint().x, 13.6, 1e-9);
    EXPECT_NEAR(square->checkmarkMidPoint().y, 20.6, 1e-9);
    auto wide = AIFlatSwitch::create({ 0, 0, 40, 30 });
    wide->layoutIfNeeded();
    EXPECT_NEAR(wide->checkmarkMidPoint().x, 6 + 0.9 * 14, 1e-9);
    // In a 40-point width the 28-point circle stays centred: (40 - 28) / 2 = 6.
    EXPECT_EQ(wide->trailCircle()->path().bounds(), gfx::Rect(6, 1, 28, 28));
}

TEST_F(AIFlatSwitchTest, ATapChecksWithAnimationsAndOneEvent)
{
    auto control = AIFlatSwitch::create({ 10, 10, 30, 30 });
    window->addSubview(control);
    int events = 0;
    orv::onValueChanged(control, [&](ui::Control&) { ++events; });
    advance(1.0 / 60);

    control->setSelected(true);
    EXPECT_EQ(control->checkmark()->strokeEnd(), AIFlatSwitch::finalStrokeEndForCheckmark);
    EXPECT_EQ(control->circle()->strokeEnd(), 0);
    EXPECT_TRUE(keys(*control->checkmark()).empty());
    control->setSelected(false);
    EXPECT_EQ(events, 0) << "states set from code send nothing";

    // The control starts at (10, 10) and is 30 wide, so this is its centre.
    tap({ 25, 25 });
    EXPECT_TRUE(control->isSelected());
    EXPECT_EQ(events, 1);
    EXPECT_EQ(keys(*control->checkmark()), std::vector<std::string> { "checkmarkAnimation" });
    EXPECT_EQ(keys(*control->circle()), std::vector<std::string> { "circleStrokeEnd" });
    EXPECT_EQ(keys(*control->trailCircle()), std::vector<std::string> { "trailCircleColor" });
    advance(0.4);
    EXPECT_NEAR(control->checkmark()->presentedNumber("strokeEnd", -1), 0.85, 1e-6);
    EXPECT_NEAR(control->checkmark()->presentedNumber("strokeStart", -1), 0.3, 1e-6);
    EXPECT_NEAR(control->trailCircle()->presentedAlpha(), 1, 1e-9);

    // Lets the first tap's animations run out before the switch is turned back.
    advance(0.5);
    tap({ 25, 25 });
    EXPECT_FALSE(control->isSelected());
    EXPECT_EQ(events, 2);
    advance(0.4);
    EXPECT_NEAR(control->circle()->presentedNumber("strokeEnd", -1), 1, 1e-6);
    EXPECT_NEAR(control->trailCircle()->presentedAlpha(), 0, 1e-9);

    control->setStrokeColor(gfx::Color::pureRed());
    EXPECT_EQ(control->circle()->strokeColor(), gfx::Color::pureRed());
    EXPECT_EQ(control->checkmark()->strokeColor(), gfx::Color::pureRed());
    // The trail circle keeps its own colour, though it does share the line width set below.
    EXPECT_NE(control->trailCircle()->strokeColor(), gfx::Color::pureRed());
    control->setLineWidth(1);
    EXPECT_EQ(control->trailCircle()->lineWidth(), 1);
}
