#include "platform/ui/Window.h"

#include "platform/core/Assert.h"
#include "platform/ui/GestureRecognizer.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// The fingers a wheel's pinch lays on the window: numbers no host gives its own touches.
constexpr int firstWheelFinger = 1'000'001;
constexpr int secondWheelFinger = 1'000'002;

// The recognizer a pinch at `view` goes to: the nearest one at or above it, unless a view on the way drags.
std::shared_ptr<PinchGestureRecognizer> pinchTaking(std::shared_ptr<View> view)
{
    for (; view; view = view->superview()) {
        bool drags = false;
        for (const auto& recognizer : view->gestureRecognizers()) {
            if (!recognizer->isEnabled())
                continue;
            if (auto pinch = std::dynamic_pointer_cast<PinchGestureRecognizer>(recognizer))
                return pinch;
            drags = drags || dynamic_cast<PanGestureRecognizer*>(recognizer.get());
        }
        if (drags)
            return nullptr;
    }
    return nullptr;
}

}

bool Window::pinchWheel(gfx::Point point, double scale)
{
    ORV_ASSERT_MAIN_THREAD();
    if (!std::isfinite(scale) || scale <= 0 || scale == 1)
        return false;
    layoutPass();
    auto pinch = pinchTaking(hitTest(point));
    if (!pinch)
        return false;
    // The fingers start far enough apart that the turn passes the distance a pinch needs before it begins, and both
    // must land where the same recognizer takes them: across the point, then up and down, then closer together.
    double apart = std::clamp(16 / std::fabs(scale - 1), 60.0, 400.0);
    gfx::Point across;
    for (double distance = apart; distance >= 20 && across == gfx::Point {}; distance /= 2)
        for (gfx::Point axis : { gfx::Point { 1, 0 }, gfx::Point { 0, 1 } }) {
            gfx::Point half = axis * (distance / 2);
            if (pinchTaking(hitTest(point - half)) == pinch && pinchTaking(hitTest(point + half)) == pinch) {
                across = half;
                break;
            }
        }
    if (across == gfx::Point {})
        return false;
    touchDown(firstWheelFinger, point - across);
    touchDown(secondWheelFinger, point + across);
    for (double step : { (1 + scale) / 2, scale }) {
        touchMove(firstWheelFinger, point - across * step);
        touchMove(secondWheelFinger, point + across * step);
    }
    touchUp(firstWheelFinger, point - across * scale);
    touchUp(secondWheelFinger, point + across * scale);
    return true;
}

}
