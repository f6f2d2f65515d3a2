/*
 * Turns a recording's elapsed seconds into a time code and keeps a view pulsing; the two parts
 * share no state.
 */
#include "app/viewfinder/RecordingLook.h"

#include "app/foundation/StringHelpers.h"
#include "platform/core/Assert.h"
#include "platform/ui/View.h"

#include <cmath>
#include <cstdint>

namespace orv {

std::string timeString(double time)
{
    std::int64_t s = std::isfinite(time) && time > 0 ? std::int64_t(std::trunc(time)) : 0;
    // For 3675 seconds the 61 whole minutes wrap to 1 and 15 seconds remain, giving "01:15".
    std::int64_t minutes = (s / 60) % 60;
    std::int64_t seconds = s % 60;
    return leftPadding(std::to_string(minutes), 2, "0") + ":" + leftPadding(std::to_string(seconds), 2, "0");
}

namespace {

// Animates one second in one direction, then calls itself from the completion for the other; the
// weak pointer lets the view go away between steps.
void pulseStep(const std::weak_ptr<ui::View>& weak, bool fading)
{
    auto view = weak.lock();
    if (!view)
        return;
    ui::View::animate(
        1, 0, ui::AnimationOptions {}, [&] { view->setAlpha(fading ? 0.5 : 1); },
        [weak, fading](bool finished) {
            // Cut short means the animations were taken away; off screen an animation ends at once, so it stops.
            auto view = weak.lock();
            if (finished && view && view->window())
                pulseStep(weak, !fading);
        });
}

}

void pulseAlpha(const std::shared_ptr<ui::View>& view)
{
    ORV_ASSERT(view, "pulseAlpha() needs a view");
    pulseStep(view, true);
}

}
