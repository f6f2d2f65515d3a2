/*
 * Forwards the block to the ui layer's static animation calls; the short animate() fills in a zero
 * delay and the ease-out cubic curve, then goes through the longer overload.
 */
#include "app/animation/ViewAnimation.h"

#include "platform/ui/View.h"

namespace orv {

void animate(const ui::View& view, double duration, const std::function<void()>& animations)
{
    animate(view, duration, 0, UIPropertyEasing::easeOutCubic(), animations);
}

void animate(const ui::View&, double duration, double delay, const CubicTimingParameters& timing,
    const std::function<void()>& animations)
{
    ui::View::animate(duration, delay, timing.timingFunction(), animations);
}

void bounceAnimate(const ui::View&, double duration, double delay, const std::function<void()>& animations)
{
    ui::View::animateWithSpring(duration, delay, 0.7, 1, animations);
}

}
