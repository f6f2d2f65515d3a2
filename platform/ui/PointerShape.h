#pragma once
// pointerShapeAt: the shape a desktop pointer takes over a window, so a user sees where a click acts and where text
// is typed before pressing.

#include "platform/graphics/Point.h"

namespace ui {

class Window;

enum class PointerShape {
    /// Nothing there takes a click.
    arrow,
    /// A field or text view that can be typed in.
    text,
    /// A control a click presses, turns or drags: a button, a switch, a slider, a segment; an item of a collection
    /// a click chooses.
    hand,
};

/// The shape over `point` (window points): what the view hit there is or lies in, the innermost first. A control
/// that is not enabled takes no click, so shows the arrow.
PointerShape pointerShapeAt(Window&, gfx::Point);

}
