#pragma once
// Animation: how a change of state moves the views it touches, and withAnimation to make changes with one.

#include "platform/ui/View.h"

#include <functional>

namespace decl {

/// The timing of the layout and look changes an update makes: a curve over a duration, or a spring.
struct Animation {
    double durationSeconds { 0.35 };
    double delaySeconds { 0 };
    ui::AnimationCurve curve { ui::AnimationCurve::easeInOut };
    /// Above zero: a spring with this damping ratio (1 does not overshoot) in place of the curve.
    double dampingRatio { 0 };

    static Animation easeInOut(double seconds = 0.35) { return { seconds, 0, ui::AnimationCurve::easeInOut }; }
    static Animation easeIn(double seconds = 0.35) { return { seconds, 0, ui::AnimationCurve::easeIn }; }
    static Animation easeOut(double seconds = 0.35) { return { seconds, 0, ui::AnimationCurve::easeOut }; }
    static Animation linear(double seconds = 0.35) { return { seconds, 0, ui::AnimationCurve::linear }; }
    static Animation spring(double seconds = 0.5, double dampingRatio = 0.8)
    {
        return { seconds, 0, ui::AnimationCurve::easeInOut, dampingRatio };
    }
    static Animation defaultAnimation() { return easeInOut(); }
    Animation delay(double seconds) const
    {
        Animation a = *this;
        a.delaySeconds = seconds;
        return a;
    }

    bool operator==(const Animation&) const = default;
};

/// Runs `changes`; the update they cause (in the next turn of the run loop) animates its layout and look changes.
void withAnimation(Animation, const std::function<void()>& changes);
inline void withAnimation(const std::function<void()>& changes)
{
    withAnimation(Animation::defaultAnimation(), changes);
}

}
