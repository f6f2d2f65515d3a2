// The viewfinder's still processing.

#include "app/capture/FilterManagerCustom.h"

#include "platform/core/Assert.h"

namespace orv {

// The object must be owned by a shared pointer from birth, and plain new reaches the constructor
// that std::make_shared could not call.
std::shared_ptr<FilterManagerCustom> FilterManagerCustom::create(
    std::weak_ptr<CaptureManager> captureManager, CaptureEnvironment environment)
{
    return std::shared_ptr<FilterManagerCustom>(
        new FilterManagerCustom(std::move(captureManager), std::move(environment)));
}

img::Image FilterManagerCustom::sizeStill(const img::Image& chainOutput, gfx::Size box)
{
    return chainOutput.resizedWithAspectFit(box);
}

bool FilterManagerCustom::needsImageProcessing()
{
    return shouldAddOverlay();
}

// Any one of the three answers is enough, asked in this order until one says yes. A callback the
// environment leaves empty counts as no.
bool FilterManagerCustom::shouldAddOverlay()
{
    ORV_ASSERT_MAIN_THREAD();
    const auto& e = environment();
    return (e.showSilhouette && e.showSilhouette()) || (e.thereAreFrameMarkings && e.thereAreFrameMarkings())
        || (e.widerThanWidest && e.widerThanWidest());
}

std::optional<gfx::Image> FilterManagerCustom::processStitchPhoto(const gfx::Image& photo)
{
    auto state = stillState();
    std::optional<gfx::Image> still;
    if (state.chains && state.chains->withoutCrop && !photo.isNull())
        still = resizeImage(state.chains->withoutCrop(photoImage(photo)));
    // Runs whether or not a still was made, because this photo was counted by prepareStill();
    // skipping it would keep the overlay copies waiting.
    stillDone();
    return still;
}

}
