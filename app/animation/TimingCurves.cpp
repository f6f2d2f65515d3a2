/*
 * Holds two parallel tables of control points: one of shared MediaTimingFunction objects, one of
 * CubicTimingParameters values that become a ui::TimingFunction only when timingFunction() is
 * called. Apart from linear(), a curve found in both tables has the same numbers in each, so a
 * change to one needs the same change in the other to keep layer and property animations alike.
 * The x values, shares of the duration, all lie from 0 to 1, which gives one progress value for
 * each moment; the y values, shares of the travel, may go outside that range.
 */
#include "app/animation/TimingCurves.h"

namespace orv {

// The same four numbers go into the fields, for controlPoint(), and into the ui::TimingFunction,
// so both descriptions of the curve agree.
MediaTimingFunction::MediaTimingFunction(float x1, float y1, float x2, float y2)
    : m_x1(x1)
    , m_y1(y1)
    , m_x2(x2)
    , m_y2(y2)
    , m_timing(ui::TimingFunction::cubicBezier(x1, y1, x2, y2))
{
}

gfx::Point MediaTimingFunction::controlPoint(int index) const
{
    // Every index but 1 gives the second point. The floats widen on the way out: 0.1f comes back
    // as about 0.1000000015, which does not equal the 0.1 in UIPropertyEasing::ease().
    return index == 1 ? gfx::Point { m_x1, m_y1 } : gfx::Point { m_x2, m_y2 };
}

const MediaTimingFunction& MediaTimingFunction::defaultFunction()
{
    // A function-local static is constructed under the language's own guard against concurrent
    // first calls and lives until program exit, so the returned reference can be kept. Halfway
    // through the curve parameter a coordinate is 0.375 × (first + second) + 0.125: here x =
    // 0.3125 and y = 0.5375, so 54% of the travel is done after 31% of the time.
    static const MediaTimingFunction function(0.25f, 0.1f, 0.25f, 1.0f);
    return function;
}

const MediaTimingFunction& MediaTimingFunction::linear()
{
    // Both points lie on the diagonal, so x equals y at every parameter and progress follows time
    // exactly.
    static const MediaTimingFunction function(0.0f, 0.0f, 1.0f, 1.0f);
    return function;
}

const MediaTimingFunction& MediaTimingFunction::easeIn()
{
    // The first half of the travel takes about 66% of the time: x = 0.375 × 1.42 + 0.125 = 0.6575
    // where y = 0.5.
    static const MediaTimingFunction function(0.42f, 0.0f, 1.0f, 1.0f);
    return function;
}

const MediaTimingFunction& MediaTimingFunction::easeOut()
{
    // The exact reverse of easeIn(), each point being (1, 1) minus the opposite one there, as in 1
    // − 0.42 = 0.58. Half the travel is done at about 34% of the time.
    static const MediaTimingFunction function(0.0f, 0.0f, 0.58f, 1.0f);
    return function;
}

const MediaTimingFunction& MediaTimingFunction::easeInEaseOut()
{
    // The points mirror each other about the centre, so the curve passes through (0.5, 0.5).
    static const MediaTimingFunction function(0.42f, 0.0f, 0.58f, 1.0f);
    return function;
}

const MediaTimingFunction& MediaTimingFunction::easeInSine()
{
    // Reversing these points would give (0.255, 0.285) and (0.53, 1), not the values in
    // easeOutSine(), so neither curve can be derived from the other.
    static const MediaTimingFunction function(0.47f, 0.0f, 0.745f, 0.715f);
    return function;
}

const MediaTimingFunction& MediaTimingFunction::easeOutSine()
{
    static const MediaTimingFunction function(0.39f, 0.575f, 0.565f, 1.0f);
    return function;
}

const MediaTimingFunction& MediaTimingFunction::easeInOutSine()
{
    static const MediaTimingFunction function(0.445f, 0.05f, 0.55f, 0.95f);
    return function;
}

const MediaTimingFunction& MediaTimingFunction::easeInQuad()
{
    static const MediaTimingFunction function(0.55f, 0.085f, 0.68f, 0.53f);
    return function;
}

const MediaTimingFunction& MediaTimingFunction::easeOutQuad()
{
    static const MediaTimingFunction function(0.25f, 0.46f, 0.45f, 0.94f);
    return function;
}

const MediaTimingFunction& MediaTimingFunction::easeInOutQuad()
{
    static const MediaTimingFunction function(0.455f, 0.03f, 0.515f, 0.955f);
    return function;
}

const MediaTimingFunction& MediaTimingFunction::easeInCubic()
{
    static const MediaTimingFunction function(0.55f, 0.055f, 0.675f, 0.19f);
    return function;
}

const MediaTimingFunction& MediaTimingFunction::easeOutCubic()
{
    static const MediaTimingFunction function(0.215f, 0.61f, 0.355f, 1.0f);
    return function;
}

const MediaTimingFunction& MediaTimingFunction::easeInOutCubic()
{
    static const MediaTimingFunction function(0.645f, 0.045f, 0.355f, 1.0f);
    return function;
}

const MediaTimingFunction& MediaTimingFunction::easeInQuart()
{
    static const MediaTimingFunction function(0.895f, 0.03f, 0.685f, 0.22f);
    return function;
}

const MediaTimingFunction& MediaTimingFunction::easeOutQuart()
{
    static const MediaTimingFunction function(0.165f, 0.84f, 0.44f, 1.0f);
    return function;
}

const MediaTimingFunction& MediaTimingFunction::easeInOutQuart()
{
    static const MediaTimingFunction function(0.77f, 0.0f, 0.175f, 1.0f);
    return function;
}

const MediaTimingFunction& MediaTimingFunction::easeInQuint()
{
    // Starts very slowly: at 73% of the time only about 17% of the travel is done.
    static const MediaTimingFunction function(0.755f, 0.05f, 0.855f, 0.06f);
    return function;
}

const MediaTimingFunction& MediaTimingFunction::easeOutQuint()
{
    static const MediaTimingFunction function(0.23f, 1.0f, 0.32f, 1.0f);
    return function;
}

const MediaTimingFunction& MediaTimingFunction::easeInOutQuint()
{
    static const MediaTimingFunction function(0.86f, 0.0f, 0.07f, 1.0f);
    return function;
}

const MediaTimingFunction& MediaTimingFunction::easeInExpo()
{
    static const MediaTimingFunction function(0.95f, 0.05f, 0.795f, 0.035f);
    return function;
}

const MediaTimingFunction& MediaTimingFunction::easeOutExpo()
{
    static const MediaTimingFunction function(0.19f, 1.0f, 0.22f, 1.0f);
    return function;
}

const MediaTimingFunction& MediaTimingFunction::easeInOutExpo()
{
    // The steepest curve here: x stops advancing at the middle parameter while y goes on, so the
    // curve is vertical there. Progress goes from about 35% at 49.6% of the time to 65% at 50.4%.
    static const MediaTimingFunction function(1.0f, 0.0f, 0.0f, 1.0f);
    return function;
}

const MediaTimingFunction& MediaTimingFunction::easeInCirc()
{
    static const MediaTimingFunction function(0.6f, 0.04f, 0.98f, 0.335f);
    return function;
}

const MediaTimingFunction& MediaTimingFunction::easeOutCirc()
{
    static const MediaTimingFunction function(0.075f, 0.82f, 0.165f, 1.0f);
    return function;
}

const MediaTimingFunction& MediaTimingFunction::easeInOutCirc()
{
    static const MediaTimingFunction function(0.785f, 0.135f, 0.15f, 0.86f);
    return function;
}

const MediaTimingFunction& MediaTimingFunction::easeInBack()
{
    // The negative y moves the value backwards first: at parameter 0.25, x is about 0.37 and y
    // about −0.10, a tenth of the travel behind the start.
    static const MediaTimingFunction function(0.6f, -0.28f, 0.735f, 0.045f);
    return function;
}

const MediaTimingFunction& MediaTimingFunction::easeOutBack()
{
    // A y above 1 carries the value past its target before it settles: about 108% of the travel at
    // 58% of the time.
    static const MediaTimingFunction function(0.175f, 0.885f, 0.32f, 1.275f);
    return function;
}

const MediaTimingFunction& MediaTimingFunction::easeInOutBack()
{
    // Leaves the range at both ends, by about 9%: near −0.09 at 17% of the time and 1.09 at 81%.
    static const MediaTimingFunction function(0.68f, -0.55f, 0.265f, 1.55f);
    return function;
}

ui::TimingFunction CubicTimingParameters::timingFunction() const
{
    return ui::TimingFunction::cubicBezier(controlPoint1.x, controlPoint1.y, controlPoint2.x, controlPoint2.y);
}

CubicTimingParameters UIPropertyEasing::linear()
{
    // These points differ from MediaTimingFunction::linear() but also lie on the diagonal, so the
    // motion is the same; only the control points compare unequal.
    return { { 0.25, 0.25 }, { 0.75, 0.75 } };
}

CubicTimingParameters UIPropertyEasing::ease()
{
    return { { 0.25, 0.1 }, { 0.25, 1.0 } };
}

CubicTimingParameters UIPropertyEasing::easeIn()
{
    return { { 0.42, 0.0 }, { 1.0, 1.0 } };
}

CubicTimingParameters UIPropertyEasing::easeOut()
{
    return { { 0.0, 0.0 }, { 0.58, 1.0 } };
}

CubicTimingParameters UIPropertyEasing::easeInOut()
{
    return { { 0.42, 0.0 }, { 0.58, 1.0 } };
}

CubicTimingParameters UIPropertyEasing::easeInSine()
{
    return { { 0.47, 0.0 }, { 0.745, 0.715 } };
}

CubicTimingParameters UIPropertyEasing::easeOutSine()
{
    return { { 0.39, 0.575 }, { 0.565, 1.0 } };
}

CubicTimingParameters UIPropertyEasing::easeInOutSine()
{
    return { { 0.445, 0.05 }, { 0.55, 0.95 } };
}

CubicTimingParameters UIPropertyEasing::easeInQuad()
{
    return { { 0.55, 0.085 }, { 0.68, 0.53 } };
}

CubicTimingParameters UIPropertyEasing::easeOutQuad()
{
    return { { 0.25, 0.46 }, { 0.45, 0.94 } };
}

CubicTimingParameters UIPropertyEasing::easeInOutQuad()
{
    return { { 0.455, 0.03 }, { 0.515, 0.955 } };
}

CubicTimingParameters UIPropertyEasing::easeInCubic()
{
    return { { 0.55, 0.055 }, { 0.675, 0.19 } };
}

CubicTimingParameters UIPropertyEasing::easeOutCubic()
{
    // The short animate() overload uses this curve, so a change here reaches each of its callers.
    // About 73% of the travel is done at 34% of the time.
    return { { 0.215, 0.61 }, { 0.355, 1.0 } };
}

CubicTimingParameters UIPropertyEasing::easeInOutCubic()
{
    return { { 0.645, 0.045 }, { 0.355, 1.0 } };
}

CubicTimingParameters UIPropertyEasing::easeInQuart()
{
    return { { 0.895, 0.03 }, { 0.685, 0.22 } };
}

CubicTimingParameters UIPropertyEasing::easeOutQuart()
{
    return { { 0.165, 0.84 }, { 0.44, 1.0 } };
}

CubicTimingParameters UIPropertyEasing::easeInOutQuart()
{
    return { { 0.77, 0.0 }, { 0.175, 1.0 } };
}

CubicTimingParameters UIPropertyEasing::easeInQuint()
{
    return { { 0.755, 0.05 }, { 0.855, 0.06 } };
}

CubicTimingParameters UIPropertyEasing::easeOutQuint()
{
    return { { 0.23, 1.0 }, { 0.32, 1.0 } };
}

CubicTimingParameters UIPropertyEasing::easeInOutQuint()
{
    return { { 0.86, 0.0 }, { 0.07, 1.0 } };
}

CubicTimingParameters UIPropertyEasing::easeInExpo()
{
    return { { 0.95, 0.05 }, { 0.795, 0.035 } };
}

CubicTimingParameters UIPropertyEasing::easeOutExpo()
{
    return { { 0.19, 1.0 }, { 0.22, 1.0 } };
}

CubicTimingParameters UIPropertyEasing::easeInOutExpo()
{
    return { { 1.0, 0.0 }, { 0.0, 1.0 } };
}

CubicTimingParameters UIPropertyEasing::easeInCirc()
{
    return { { 0.6, 0.04 }, { 0.98, 0.335 } };
}

CubicTimingParameters UIPropertyEasing::easeOutCirc()
{
    return { { 0.075, 0.82 }, { 0.165, 1.0 } };
}

CubicTimingParameters UIPropertyEasing::easeInOutCirc()
{
    return { { 0.785, 0.135 }, { 0.15, 0.86 } };
}

CubicTimingParameters UIPropertyEasing::easeInBack()
{
    return { { 0.6, -0.28 }, { 0.735, 0.045 } };
}

CubicTimingParameters UIPropertyEasing::easeOutBack()
{
    return { { 0.175, 0.885 }, { 0.32, 1.275 } };
}

CubicTimingParameters UIPropertyEasing::easeInOutBack()
{
    return { { 0.68, -0.55 }, { 0.265, 1.55 } };
}

CubicTimingParameters UIPropertyEasing::easeOutCustomBack()
{
    // Has no counterpart in MediaTimingFunction. It overshoots far less than easeOutBack(),
    // peaking near 103% of the travel at about three quarters of the time.
    return { { 0.63, 0.67 }, { 0.29, 1.16 } };
}

}
