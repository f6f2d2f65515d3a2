#pragma once
// A frame-stepped window with touch helpers for the standard controls' tests.

#include "tests/app/ui/FrameSteppedFixture.h"

#include "platform/graphics/Image.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace test {

// Each frame runs the due timers, ticks the window and then runs its layout pass, as a host does before drawing.
struct ControlsFixture : FrameSteppedFixture {
    ControlsFixture() { layoutEachFrame = true; }
    void press(gfx::Point point) { window->touchDown(1, point); }
    void move(gfx::Point point) { window->touchMove(1, point); }
    void lift(gfx::Point point) { window->touchUp(1, point); }
    void tap(gfx::Point point)
    {
        press(point);
        lift(point);
    }
    /// Taps the middle of a view that is in the window.
    void tapView(const ui::View& view) { tap(view.convertPointTo(view.bounds().center(), nullptr)); }
    /// The colour of one window pixel (the window is at scale 1) after a layout and render pass.
    gfx::Color pixel(gfx::Point point) { return window->render().pixelColor(int(point.x), int(point.y)); }
};

}
