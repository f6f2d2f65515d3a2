/*
 * Feeds numbered touches into a 400 by 400 window whose single view fills it, and checks what
 * pinch, rotation and swipe recognizers make of them. Time moves by tick(), which takes a clock
 * reading and not a step, so a tick before a move fixes the speed of the stroke. Recognizers are
 * attached before the first touch goes down.
 */
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct GestureFixture : ::testing::Test {
    std::shared_ptr<ui::Window> window = ui::Window::create({ 400, 400 }, 1);
    std::shared_ptr<ui::View> view = ui::View::create({ 0, 0, 400, 400 });
    std::vector<ui::GestureState> states;

    void SetUp() override { window->addSubview(view); }
    // Appends the state seen at each action, so `states` keeps the order in which the recognizer
    // reported them.
    void watch(ui::GestureRecognizer& recognizer)
    {
        recognizer.addAction([this](ui::GestureRecognizer& r) { states.push_back(r.state()); });
    }
};

}

TEST_F(GestureFixture, PinchReportsTheSpreadAsScale)
{
    auto pinch = ui::PinchGestureRecognizer::create();
    view->addGestureRecognizer(pinch);
    watch(*pinch);
    window->touchDown(1, { 150, 200 });
    window->touchDown(2, { 250, 200 });
    window->tick(0.1);
    window->touchMove(2, { 350, 200 });
    // The fingers started 100 points apart and are now 200 apart, so the scale is 200 / 100 = 2.
    EXPECT_DOUBLE_EQ(pinch->scale(), 2);
    EXPECT_EQ(pinch->numberOfTouches(), 2u);
    // Setting the scale makes the present spread of 200 count as 1. The next move widens it to
    // 300, which gives 300 / 200 = 1.5 and not 3.
    pinch->setScale(1);
    window->touchMove(1, { 50, 200 });
    EXPECT_DOUBLE_EQ(pinch->scale(), 1.5) << "continues from the scale set";
    window->touchUp(2, { 350, 200 });
    window->touchUp(1, { 50, 200 });
    // The two moves give began and changed. The two lifts together add a single ended.
    EXPECT_EQ(states,
        (std::vector<ui::GestureState> {
            ui::GestureState::began, ui::GestureState::changed, ui::GestureState::ended }));
}

TEST_F(GestureFixture, RotationFollowsTheTurnOfTwoFingers)
{
    auto rotation = ui::RotationGestureRecognizer::create();
    view->addGestureRecognizer(rotation);
    window->touchDown(1, { 200, 200 });
    window->touchDown(2, { 300, 200 });
    // The second finger goes from right of the first to straight below it. As y grows downwards,
    // that turn is clockwise and counts as positive.
    window->touchMove(2, { 200, 300 });
    EXPECT_NEAR(rotation->rotation(), M_PI / 2, 1e-9) << "a quarter turn clockwise on screen";
    EXPECT_EQ(rotation->state(), ui::GestureState::began);
    window->touchUp(1, { 200, 200 });
    window->touchUp(2, { 200, 300 });
}

TEST_F(GestureFixture, ASwipeFiresOnceForOneStrokeHoweverLongItGoesOn)
{
    auto swipe = ui::SwipeGestureRecognizer::create(ui::swipeLeft);
    view->addGestureRecognizer(swipe);
    int fired = 0;
    swipe->addAction([&](ui::GestureRecognizer&) { ++fired; });
    window->tick(10);
    window->touchDown(1, { 250, 200 });
    window->tick(10.1);
    // This move alone covers 100 points in 0.1 seconds, enough for a swipe. The five that follow
    // carry on left at 20 points every 0.02 seconds, down to x 50, and must not fire it again.
    window->touchMove(1, { 150, 202 });
    for (int step = 1; step <= 5; ++step) {
        window->tick(10.1 + 0.02 * step);
        window->touchMove(1, { 150.0 - 20 * step, 203 });
    }
    window->touchUp(1, { 50, 203 });
    EXPECT_EQ(fired, 1) << "the moves after it fired are not its business";
}

TEST_F(GestureFixture, SwipeNeedsDirectionDistanceAndSpeed)
{
    struct Case {
        unsigned direction;
        gfx::Point to;
        double seconds;
        bool recognized;
        const char* why;
    };
    // Strokes start at (200, 200). Going 80 points left with 5 of drift in 0.2 seconds passes, but
    // 20 points is too short and 0.8 seconds too long. The last goes 80 up and 5 left, and
    // directions combine as bits.
    const Case cases[] = {
        { ui::swipeLeft, { 120, 205 }, 0.2, true, "a quick stroke left" },
        { ui::swipeRight, { 120, 205 }, 0.2, false, "the wrong way" },
        { ui::swipeLeft, { 180, 205 }, 0.2, false, "too short" },
        { ui::swipeLeft, { 120, 205 }, 0.8, false, "too slow" },
        { ui::swipeUp | ui::swipeLeft, { 195, 120 }, 0.2, true, "one of two directions" },
    };
    double time = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto swipe = ui::SwipeGestureRecognizer::create(c.direction);
        view->addGestureRecognizer(swipe);
        int fired = 0;
        swipe->addAction([&](ui::GestureRecognizer&) { ++fired; });
        window->tick(time);
        window->touchDown(1, { 200, 200 });
        window->tick(time + c.seconds);
        window->touchMove(1, c.to);
        window->touchUp(1, c.to);
        EXPECT_EQ(fired, c.recognized ? 1 : 0);
        // Taken off again so that the next case's stroke meets only its own recognizer.
        view->removeGestureRecognizer(swipe);
        // Keeps the clock running forwards: cases start at 10, 20, 30 and so on, well past the end
        // of the stroke before.
        time += 10;
    }
}

TEST_F(GestureFixture, TwoFingersSpreadingApartAreAPinchAndNoSwipe)
{
    auto swipeLeft = ui::SwipeGestureRecognizer::create(ui::swipeLeft);
    auto swipeRight = ui::SwipeGestureRecognizer::create(ui::swipeRight);
    auto pinch = ui::PinchGestureRecognizer::create();
    int swipes = 0;
    // The fingers move in opposite directions, so either one could set off the recognizer for its
    // side.
    for (const auto& swipe : { swipeLeft, swipeRight }) {
        swipe->addAction([&](ui::GestureRecognizer&) { ++swipes; });
        view->addGestureRecognizer(swipe);
    }
    view->addGestureRecognizer(pinch);
    window->tick(10);
    // Each finger travels 30 points, but each is 60 to 90 points from where the other came down.
    window->touchDown(1, { 170, 200 });
    window->touchDown(2, { 230, 200 });
    for (int step = 1; step <= 10; ++step) {
        // Ten steps spread over a third of a second, slow enough that both fingers are seen moving
        // together by small amounts.
        window->tick(10 + step / 30.0);
        window->touchMove(1, { 170.0 - 3 * step, 200 });
        window->touchMove(2, { 230.0 + 3 * step, 200 });
    }
    // The spread grows from 60 points (170 to 230) to 120 (140 to 260).
    EXPECT_DOUBLE_EQ(pinch->scale(), 2);
    window->touchUp(1, { 140, 200 });
    window->touchUp(2, { 260, 200 });
    EXPECT_EQ(swipes, 0) << "a pinch on the viewfinder does not also step the lens";
}
