#pragma once
// Wheel: how a host hands a turn of the mouse wheel to its window, the same for the desktop and the headless host.

#include "platform/graphics/Point.h"

namespace ui {
class Window;
}

namespace host {

/// A turn of the wheel by `steps` as the desktop reports them (up, away from the user, and right positive) with the
/// pointer at `at`, in window points. It moves what scrolls there by 20 points a step (`Window::scrollWheel`); where
/// nothing does, it pinches what pinches there (a tenth wider apart a step away from the user, as a spread); elsewhere
/// it acts as a short drag by a second finger. With `ctrl` it pinches before it scrolls, as a map or a picture in a
/// scrolled page zooms.
void deliverWheelTurn(ui::Window&, gfx::Point at, gfx::Point steps, bool ctrl);

}
