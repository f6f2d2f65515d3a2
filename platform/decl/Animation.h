#pragma once
// Animation: how a change of state moves the views it touches, and withAnimation to make changes with one.

#include "platform/ui/TimingFunction.h"

#include <functional>

namespace decl {

/// The timing of the layout and look changes an update makes: a timing curve (or spring) over a duration. A value
/// type.
struct Animation {
    double durationSeconds { 0.35 };
    double delaySeconds { 0 };
    ui::TimingFunction timing { ui::TimingFunction::easeInEaseOut() };

    static Animation easeInOut(double seconds = 0.35) { return { seconds, 0, ui::TimingFunction::easeInEaseOut() }; }
    static Animation easeIn(double seconds = 0.35) { return { seconds, 0, ui::TimingFunction::easeIn() }; }
    static Animation easeOut(double seconds = 0.35) { return { seconds, 0, ui::TimingFunction::easeOut() }; }
    static Animation linear(double seconds = 0.35) { return { seconds, 0, ui::TimingFunction::linear() }; }
    static Animation timingCurve(double p1x, double p1y, double p2x, double p2y, double seconds = 0.35)
    {
        return { seconds, 0, ui::TimingFunction::cubicBezier(p1x, p1y, p2x, p2y) };
    }
    /// A spring that comes to rest within the duration; damping ratio 1 does not overshoot.
    static Animation spring(double seconds = 0.5, double dampingRatio = 0.8)
    {
        return { seconds, 0, ui::TimingFunction::spring(dampingRatio) };
    }
    static Animation defaultAnimation() { return easeInOut(); }
    Animation delay(double seconds) const
    {
        Animation a = *this;
        a.delaySeconds = seconds;
        return a;
    }
};

/// Runs `changes`; the update they cause (in the next turn of the run loop) animates its layout and look changes.
void withAnimation(Animation, const std::function<void()>& changes);
inline void withAnimation(const std::function<void()>& changes)
{
    withAnimation(Animation::defaultAnimation(), changes);
}

}
