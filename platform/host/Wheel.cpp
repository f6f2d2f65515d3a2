/*
 * Offers a wheel turn to the window's pinch and scroll, in an order set by ctrl, and makes a drag
 * when neither takes it.
 */
#include "platform/host/Wheel.h"

#include "platform/ui/Window.h"

#include <cmath>

namespace host {

void deliverWheelTurn(ui::Window& window, gfx::Point at, gfx::Point steps, bool ctrl)
{
    gfx::Point by = steps * 20.0;
    // Two steps give 1.21, none gives 1.
    double spread = std::pow(1.1, steps.y);
    if (ctrl && window.pinchWheel(at, spread))
        return;
    if (window.scrollWheel(at, by))
        return;
    if (!ctrl && window.pinchWheel(at, spread))
        return;
    // A finger no mouse button stands for.
    constexpr int wheelFinger = 2;
    window.touchDown(wheelFinger, at);
    window.touchMove(wheelFinger, at + by * 0.5);
    window.touchMove(wheelFinger, at + by);
    window.touchUp(wheelFinger, at + by);
}

}
