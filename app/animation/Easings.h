#pragma once
// Easings: ready-made easing functions f(t, b, c) of progress t (0 to 1), start value b and change c.

#include <functional>

namespace orv {

using EasingFunction = std::function<double(double t, double b, double c)>;

/// Every function returns b at t = 0 and b + c at t = 1. The shared functions are made once, on first use, from
/// any thread; calling them is main-thread work like the animations that use them.
struct Easings {
    /// c × y(t) + b on the cubic-bezier timing curve through the two control points; the solver is built once.
    static EasingFunction cubicBezier(double x1, double y1, double x2, double y2);

    static const EasingFunction& linear();
    static const EasingFunction& easeInSine();
    static const EasingFunction& easeOutSine();
    static const EasingFunction& easeInOutSine();
    static const EasingFunction& easeInQuad();
    static const EasingFunction& easeOutQuad();
    static const EasingFunction& easeInOutQuad();
    static const EasingFunction& easeInCubic();
    static const EasingFunction& easeOutCubic();
    static const EasingFunction& easeInOutCubic();
    static const EasingFunction& easeInQuart();
    static const EasingFunction& easeOutQuart();
    static const EasingFunction& easeInOutQuart();
    static const EasingFunction& easeInQuint();
    static const EasingFunction& easeOutQuint();
    static const EasingFunction& easeInOutQuint();
    static const EasingFunction& easeInExpo();
    static const EasingFunction& easeOutExpo();
    static const EasingFunction& easeInOutExpo();
    static const EasingFunction& easeInCirc();
    static const EasingFunction& easeOutCirc();
    static const EasingFunction& easeInOutCirc();
    static const EasingFunction& easeInBack();
    static const EasingFunction& easeOutBack();
    static const EasingFunction& easeInOutBack();
    static const EasingFunction& easeInElastic();
    static const EasingFunction& easeOutElastic();
    static const EasingFunction& easeInOutElastic();
    static const EasingFunction& easeInBounce();
    static const EasingFunction& easeOutBounce();
    static const EasingFunction& easeInOutBounce();
};

}
