/*
 * Follows a switch between two titles through the ways its state can change: a tap on a title, a
 * tap on the switch itself and an assignment from code. Each of them reports through switchAction
 * into one list that grows to the end of the test, so the steps depend on their order.
 */
#include "app/controls/ToggleSwitch.h"

#include "app/controls/SevenSwitch.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"

#include "tests/app/ui/ControlsFixture.h"

#include <gtest/gtest.h>

namespace {

using ToggleSwitchTest = test::ControlsFixture;

}

TEST_F(ToggleSwitchTest, TitlesAndTheSwitchAllChangeTheStateAndReportIt)
{
    auto view = orv::ToggleSwitch::create({ 0, 100, 200, 40 }, "Photo", "Video");
    window->addSubview(view);
    double left = view->leftLabel()->frame().width(), right = view->rightLabel()->frame().width();
    // The extra 100 is a 10-point margin, a 10-point gap, the 60-point switch, another gap and the
    // right margin.
    EXPECT_EQ(view->frame().width(), left + right + 100);
    EXPECT_EQ(view->leftLabel()->frame().minX(), 10);
    EXPECT_EQ(view->autoSwitch()->frame(), gfx::Rect(left + 20, 0, 60, 40));
    EXPECT_EQ(view->rightLabel()->frame().minX(), left + 90);
    EXPECT_EQ(view->rightLabel()->frame().height(), 40);
    // The view's own flag and the inner switch are separate values and already differ at the
    // start.
    EXPECT_TRUE(view->isOn());
    EXPECT_FALSE(view->autoSwitch()->isOn());

    std::vector<bool> reported;
    view->switchAction = [&](bool value) { reported.push_back(value); };
    advance(0.05);
    tapView(*view->rightLabel());
    EXPECT_TRUE(view->autoSwitch()->isOn());
    EXPECT_EQ(view->rightLabel()->textColor(), orv::appColor());
    EXPECT_EQ(view->leftLabel()->textColor(), view->offColor);
    tapView(*view->leftLabel());
    advance(0.4);
    tapView(*view->leftLabel());
    EXPECT_EQ(reported, (std::vector<bool> { true, false, false })) << "a title reports every tap";
    EXPECT_FALSE(view->autoSwitch()->isOn());

    advance(0.4);
    tapView(*view->autoSwitch());
    EXPECT_EQ(reported.back(), true);
    // Three title taps and this one on the switch.
    EXPECT_EQ(reported.size(), 4u);
    EXPECT_TRUE(view->isOn()) << "isOn keeps what code last assigned";

    view->setOn(true);
    EXPECT_EQ(reported.size(), 5u) << "assigning reports also when the switch already showed it";
    view->setOn(false);
    EXPECT_FALSE(view->isOn());
    EXPECT_EQ(reported.back(), false);
}
