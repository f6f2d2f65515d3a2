#pragma once
// One finger (or the mouse) on the screen, from touch-down to lift-off.

#include "platform/graphics/Point.h"

#include <memory>

namespace ui {

class View;

enum class TouchPhase {
    began,
    moved,
    stationary,
    ended,
    cancelled,
};

/// A touch belongs to the view hit at touch-down for its whole life. Main thread only.
struct Touch {
    int identifier { 0 };
    TouchPhase phase { TouchPhase::began };
    gfx::Point locationInWindow;
    gfx::Point previousLocationInWindow;
    double timestamp { 0 }; // Seconds on the window's clock.
    int tapCount { 1 };
    std::weak_ptr<View> view;

    /// The touch's location in the coordinate space of `view` (the window's when null).
    gfx::Point location(const View* in) const;
    gfx::Point previousLocation(const View* in) const;
};

}
