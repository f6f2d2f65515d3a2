#pragma once
// A test fixture that steps the run loop and a window on one clock, a frame at a time.

#include "platform/ui/AnimationEngine.h"
#include "platform/ui/Window.h"

#include "tests/support/ManualRunLoop.h"

#include <gtest/gtest.h>

#include <memory>

namespace test {

// The run loop and the window share one clock stepped in frames of 1/60 s: timers due first, then the frame.
struct FrameSteppedFixture : ::testing::Test {
    test::ManualRunLoop loop { 0 };
    std::shared_ptr<ui::Window> window = ui::Window::create({ 320, 480 }, 1);
    int frame = 0;
    /// Runs the window's layout pass after each tick, as a host does before it draws.
    bool layoutEachFrame = false;

    void SetUp() override
    {
        ui::AnimationEngine::shared().reset(0);
        window->tick(0);
    }
    double now() const { return frame / 60.0; }
    void advance(double seconds)
    {
        double until = now() + seconds;
        while (now() < until - 1e-9) {
            ++frame;
            loop.clock().setNow(now());
            loop.runUntilIdle();
            window->tick(now());
            if (layoutEachFrame)
                window->layoutPass();
        }
    }
};

}
