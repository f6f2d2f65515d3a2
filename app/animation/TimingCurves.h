/*
 * Offers the same family of curves in two forms, chosen by what consumes them. MediaTimingFunction
 * is a shared object handed out by reference, which carries a ready ui::TimingFunction and can
 * also report its control points. CubicTimingParameters is a plain pair of points that callers
 * copy, compare and convert with timingFunction() when an animation starts; UIPropertyEasing
 * supplies the named pairs.
 */
#pragma once
// Named cubic timing curves for the ui layer's animations: layer timing functions and property-animator parameters.

#include "platform/graphics/Point.h"
#include "platform/ui/TimingFunction.h"

namespace orv {

/// A layer timing function with single-precision control points; each named one is made once, on first read,
/// and shared. Immutable, so thread-safe.
class MediaTimingFunction {
public:
    // The platform's named functions.
    static const MediaTimingFunction& defaultFunction();
    static const MediaTimingFunction& linear();
    static const MediaTimingFunction& easeIn();
    static const MediaTimingFunction& easeOut();
    // The counterpart of UIPropertyEasing::easeInOut(), as defaultFunction() is of ease(); the
    // names differ, the control points do not.
    static const MediaTimingFunction& easeInEaseOut();
    // Cubic stand-ins for the classic easing equations.
    static const MediaTimingFunction& easeInSine();
    static const MediaTimingFunction& easeOutSine();
    static const MediaTimingFunction& easeInOutSine();
    static const MediaTimingFunction& easeInQuad();
    static const MediaTimingFunction& easeOutQuad();
    static const MediaTimingFunction& easeInOutQuad();
    static const MediaTimingFunction& easeInCubic();
    static const MediaTimingFunction& easeOutCubic();
    static const MediaTimingFunction& easeInOutCubic();
    static const MediaTimingFunction& easeInQuart();
    static const MediaTimingFunction& easeOutQuart();
    static const MediaTimingFunction& easeInOutQuart();
    static const MediaTimingFunction& easeInQuint();
    static const MediaTimingFunction& easeOutQuint();
    static const MediaTimingFunction& easeInOutQuint();
    static const MediaTimingFunction& easeInExpo();
    static const MediaTimingFunction& easeOutExpo();
    static const MediaTimingFunction& easeInOutExpo();
    static const MediaTimingFunction& easeInCirc();
    static const MediaTimingFunction& easeOutCirc();
    static const MediaTimingFunction& easeInOutCirc();
    // The three Back curves have y values outside 0 to 1, so an animated property passes beyond
    // its start or end value; it must be able to take such values.
    static const MediaTimingFunction& easeInBack();
    static const MediaTimingFunction& easeOutBack();
    static const MediaTimingFunction& easeInOutBack();

    // Takes the points as x1, y1, x2, y2. Both x values should lie from 0 to 1, or the curve can
    // have several y values for one moment; y is free.
    MediaTimingFunction(float x1, float y1, float x2, float y2);
    // Not copyable, so callers hold the named functions by reference; `auto f =
    // MediaTimingFunction::linear();` does not compile.
    MediaTimingFunction(const MediaTimingFunction&) = delete;
    MediaTimingFunction& operator=(const MediaTimingFunction&) = delete;

    /// Index 1 or 2; (0, 0) and (1, 1) are the ends.
    gfx::Point controlPoint(int index) const;
    // The reference lives as long as this object, which for the named functions is until program
    // exit.
    const ui::TimingFunction& timing() const { return m_timing; }

private:
    // Kept beside m_timing so that controlPoint() can give the numbers back; both are set in the
    // constructor and no method changes them.
    float m_x1, m_y1, m_x2, m_y2;
    ui::TimingFunction m_timing;
};

/// The cubic timing of a property animator, through two control points. A value type.
struct CubicTimingParameters {
    // The point that shapes the start of the curve; controlPoint2 shapes its end, so swapping them
    // gives a different motion.
    gfx::Point controlPoint1;
    gfx::Point controlPoint2;

    ui::TimingFunction timingFunction() const;
    // Compares the coordinates exactly, without a tolerance, so two pairs that draw the same line
    // can still be unequal.
    bool operator==(const CubicTimingParameters&) const = default;
};

/// Property-animator curves, made anew at every call.
class UIPropertyEasing {
public:
    static CubicTimingParameters linear();
    static CubicTimingParameters ease();
    static CubicTimingParameters easeIn();
    static CubicTimingParameters easeOut();
    static CubicTimingParameters easeInOut();
    static CubicTimingParameters easeInSine();
    static CubicTimingParameters easeOutSine();
    static CubicTimingParameters easeInOutSine();
    static CubicTimingParameters easeInQuad();
    static CubicTimingParameters easeOutQuad();
    static CubicTimingParameters easeInOutQuad();
    static CubicTimingParameters easeInCubic();
    static CubicTimingParameters easeOutCubic();
    static CubicTimingParameters easeInOutCubic();
    static CubicTimingParameters easeInQuart();
    static CubicTimingParameters easeOutQuart();
    static CubicTimingParameters easeInOutQuart();
    static CubicTimingParameters easeInQuint();
    static CubicTimingParameters easeOutQuint();
    static CubicTimingParameters easeInOutQuint();
    static CubicTimingParameters easeInExpo();
    static CubicTimingParameters easeOutExpo();
    static CubicTimingParameters easeInOutExpo();
    static CubicTimingParameters easeInCirc();
    static CubicTimingParameters easeOutCirc();
    static CubicTimingParameters easeInOutCirc();
    static CubicTimingParameters easeInBack();
    static CubicTimingParameters easeOutBack();
    static CubicTimingParameters easeInOutBack();
    static CubicTimingParameters easeOutCustomBack();

private:
    // The class only groups static functions, so no instance can be made.
    UIPropertyEasing() = delete;
};

}
