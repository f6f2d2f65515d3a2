/*
 * Hands each animated value to `update`, and drops it when that callback is empty.
 */
#include "app/calibration/AnimationView.h"

namespace orv {

std::shared_ptr<AnimationView> AnimationView::create(gfx::Rect frame)
{
    return std::shared_ptr<AnimationView>(new AnimationView(frame));
}

void AnimationView::displayAnimatedValue(double value)
{
    if (update)
        update(value);
}

}
