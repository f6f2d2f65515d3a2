/*
 * Maps each named curve to the two control points of a cubic timing curve and builds a declarative
 * animation from them. The lookup is a plain switch with no state; the public function adds the
 * duration, which one curve overrides.
 */
#include "app/galleryviews/AnimationType.h"

#include "app/animation/TimingCurves.h"
#include "platform/core/Assert.h"

namespace orv {

namespace {

// The result holds only the two inner control points; the curve's ends are fixed at (0, 0) and (1,
// 1), with time along x and progress along y.
CubicTimingParameters curve(AnimationType type)
{
    // Without a default case, a compiler that warns about switches can point out an enumerator
    // added without a curve.
    switch (type) {
    case AnimationType::easeInSine:
        return UIPropertyEasing::easeInSine();
    case AnimationType::easeOutSine:
        return UIPropertyEasing::easeOutSine();
    case AnimationType::easeInOutSine:
        return UIPropertyEasing::easeInOutSine();
    case AnimationType::easeInQuad:
        return UIPropertyEasing::easeInQuad();
    case AnimationType::easeOutQuad:
        return UIPropertyEasing::easeOutQuad();
    case AnimationType::easeInOutQuad:
        return UIPropertyEasing::easeInOutQuad();
    case AnimationType::easeInCubic:
        return UIPropertyEasing::easeInCubic();
    case AnimationType::easeOutCubic:
        return UIPropertyEasing::easeOutCubic();
    case AnimationType::easeInOutCubic:
        return UIPropertyEasing::easeInOutCubic();
    case AnimationType::easeInQuart:
        return UIPropertyEasing::easeInQuart();
    case AnimationType::easeOutQuart:
        return UIPropertyEasing::easeOutQuart();
    case AnimationType::easeInOutQuart:
        return UIPropertyEasing::easeInOutQuart();
    case AnimationType::easeInQuint:
        return UIPropertyEasing::easeInQuint();
    case AnimationType::easeOutQuint:
        return UIPropertyEasing::easeOutQuint();
    case AnimationType::easeInOutQuint:
        return UIPropertyEasing::easeInOutQuint();
    case AnimationType::easeInExpo:
        return UIPropertyEasing::easeInExpo();
    case AnimationType::easeOutExpo:
        return UIPropertyEasing::easeOutExpo();
    case AnimationType::easeInOutExpo:
        return UIPropertyEasing::easeInOutExpo();
    case AnimationType::easeInCirc:
        return UIPropertyEasing::easeInCirc();
    case AnimationType::easeOutCirc:
        return UIPropertyEasing::easeOutCirc();
    case AnimationType::easeInOutCirc:
        return UIPropertyEasing::easeInOutCirc();
    case AnimationType::easeInBack:
        return UIPropertyEasing::easeInBack();
    case AnimationType::easeOutBack:
        return UIPropertyEasing::easeOutBack();
    case AnimationType::easeInOutBack:
        return UIPropertyEasing::easeInOutBack();
    case AnimationType::lowEaseOut:
    case AnimationType::lowEaseOutDuration:
        // Both inner points sit at full progress, which gives the fast start: halfway along the
        // curve's parameter, x is 0.425 and y is 0.875, so 87.5% of the change is done after 42.5%
        // of the time. The 0.8 here is a position on the time axis and has nothing to do with the
        // 0.8 seconds below.
        return { { 0, 1 }, { 0.8, 1 } };
    }
    // Reached only by a value outside the enumeration, such as one cast from a number.
    ORV_UNREACHABLE("every curve is named above");
}

}

decl::Animation animation(AnimationType type, double durationSeconds)
{
    auto points = curve(type);
    // Asked for 0.4 seconds, lowEaseOut still gets 0.8, while lowEaseOutDuration gets 0.4 along
    // the same curve.
    double seconds = type == AnimationType::lowEaseOut ? 0.8 : durationSeconds;
    return decl::Animation::timingCurve(
        points.controlPoint1.x, points.controlPoint1.y, points.controlPoint2.x, points.controlPoint2.y, seconds);
}

}
