/*
 * Builds a round, white-bordered view of equal width and height that holds a play-once video,
 * chosen by the gesture's type.
 */
#include "app/calibration/GestureAnimation.h"

#include "app/ui/PlayOnceVideo.h"
#include "app/viewkit/ViewLook.h"

namespace orv {

std::string GestureAnimation::videoTitle(GestureType type)
{
    // Any type other than pinch, including one added later, gets the swipe video.
    return type == GestureType::pinch ? "pinch" : "swipe";
}

std::shared_ptr<GestureAnimation> GestureAnimation::create(
    double width, GestureType type, std::shared_ptr<const pf::Bundle> resources)
{
    std::shared_ptr<GestureAnimation> view(new GestureAnimation({ 0, 0, width, width }));
    makeRounded(*view);
    addBorder(*view, gfx::Color::white(), 2);
    view->addSubview(PlayOnceVideo::create(view->bounds(), videoTitle(type), std::move(resources)));
    return view;
}

}
