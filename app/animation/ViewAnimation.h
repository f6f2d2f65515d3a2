#pragma once
// Timed view animation: one block of property changes on a cubic timing curve after a delay, or as a spring.

#include "app/animation/TimingCurves.h"

#include <functional>

namespace ui {
class View;
}

namespace orv {

/// Runs the block's changes over `duration` seconds, starting `delay` seconds from now, on the cubic curve
/// (ease-out cubic by default). The receiving view takes no part; the block says what changes. It runs to its
/// end and cannot be stopped by the caller. Main thread only.
void animate(const ui::View&, double duration, const std::function<void()>& animations);
void animate(const ui::View&, double duration, double delay, const CubicTimingParameters& timing,
    const std::function<void()>& animations);
/// The same as a spring of damping ratio 0.7 and initial velocity 1.
void bounceAnimate(const ui::View&, double duration, double delay, const std::function<void()>& animations);

}
