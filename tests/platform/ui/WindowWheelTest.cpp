// The mouse wheel stands in for two fingers where a view pinches: the pinch it makes must reach the recognizer that a
// real pinch there would reach, began to ended at the wheel's scale, and leave drags and taps around it alone.

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Pinched {
    std::vector<ui::GestureState> states;
    double lastScale { 0 };
};

std::shared_ptr<ui::PinchGestureRecognizer> pinchOn(ui::View& view, Pinched& seen)
{
    auto pinch = ui::PinchGestureRecognizer::create();
    pinch->addAction([&seen](ui::GestureRecognizer& recognizer) {
        seen.states.push_back(recognizer.state());
        seen.lastScale = static_cast<ui::PinchGestureRecognizer&>(recognizer).scale();
    });
    view.addGestureRecognizer(pinch);
    return pinch;
}

}

TEST(WindowWheelTest, AWheelTurnPinchesWhatPinchesUnderThePointerAndNothingElse)
{
    auto window = ui::Window::create({ 400, 300 }, 1);
    auto root = ui::View::create();
    window->setRootView(root);
    // A picture that pinches, a label inside it that takes no gestures, a dial inside it that drags, and a plain
    // panel beside it.
    auto picture = ui::View::create({ 0, 0, 300, 300 });
    auto caption = ui::View::create({ 100, 140, 100, 20 });
    auto dial = ui::View::create({ 260, 0, 40, 300 });
    auto panel = ui::View::create({ 300, 0, 100, 300 });
    root->addSubview(picture);
    picture->addSubview(caption);
    picture->addSubview(dial);
    root->addSubview(panel);
    Pinched seen;
    auto pinch = pinchOn(*picture, seen);
    int dragged = 0, tapped = 0;
    auto pan = ui::PanGestureRecognizer::create();
    pan->addAction([&](ui::GestureRecognizer&) { ++dragged; });
    dial->addGestureRecognizer(pan);
    auto tap = ui::TapGestureRecognizer::create();
    tap->addAction([&](ui::GestureRecognizer&) { ++tapped; });
    picture->addGestureRecognizer(tap);

    struct Turn {
        const char* what;
        gfx::Point at;
        double scale;
        bool taken;
    };
    const Turn turns[] = {
        { "a step away from the user spreads", { 150, 150 }, 1.1, true },
        { "a step towards the user closes", { 150, 150 }, 1 / 1.1, true },
        { "three steps at once", { 60, 60 }, 1.1 * 1.1 * 1.1, true },
        // Next to the picture's edge the fingers go up and down rather than across, onto the picture still.
        { "beside the dial", { 250, 150 }, 1.1, true },
        { "on the dial, which drags", { 280, 150 }, 1.1, false },
        { "on the panel, where nothing pinches", { 350, 150 }, 1.1, false },
        { "no turn", { 150, 150 }, 1, false },
    };
    for (const auto& turn : turns) {
        seen = {};
        EXPECT_EQ(window->pinchWheel(turn.at, turn.scale), turn.taken) << turn.what;
        if (!turn.taken) {
            EXPECT_TRUE(seen.states.empty()) << turn.what;
            continue;
        }
        ASSERT_GE(seen.states.size(), 2u) << turn.what;
        EXPECT_EQ(seen.states.front(), ui::GestureState::began) << turn.what;
        EXPECT_EQ(seen.states.back(), ui::GestureState::ended) << turn.what;
        EXPECT_NEAR(seen.lastScale, turn.scale, 1e-9) << turn.what;
    }
    EXPECT_EQ(dragged, 0) << "the dial was not dragged by a pinch beside it";
    EXPECT_EQ(tapped, 0) << "the two fingers are no tap";

    // A pinch recognizer switched off takes no wheel.
    pinch->setEnabled(false);
    EXPECT_FALSE(window->pinchWheel({ 150, 150 }, 1.1));
}
