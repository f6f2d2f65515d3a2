// The viewfinder's still processing.

#include "app/capture/FilterManagerCustom.h"

#include "app/foundation/ImageHelpers.h"
#include "platform/core/Assert.h"
#include "platform/core/Console.h"

#include <cmath>

namespace orv {

std::shared_ptr<FilterManagerCustom> FilterManagerCustom::create(
    std::weak_ptr<CaptureManager> captureManager, CaptureEnvironment environment)
{
    return std::shared_ptr<FilterManagerCustom>(
        new FilterManagerCustom(std::move(captureManager), std::move(environment)));
}

std::optional<gfx::Image> FilterManagerCustom::processPhoto(const gfx::Image& photo)
{
    auto state = stillState();
    if (!state.chains || photo.isNull())
        return std::nullopt;
    double p = prop(photo);
    auto upright = fixOrientationOrvane(photo);
    auto output = state.chains->full(img::Image::fromImage(upright, img::Alpha::opaque));
    if (output.isNull() || !(p > 0))
        return std::nullopt;
    double s = state.savedImageSize;
    auto fitted = output.resizedWithAspectFit({ s, s / p });
    auto still = addSilhouette(fitted).toImage();
    if (still.isError()) {
        pf::console(still.error().message);
        return std::nullopt;
    }
    return still.value();
}

bool FilterManagerCustom::needsImageProcessing()
{
    return shouldAddOverlay();
}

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
    if (!state.chains || !state.chains->withoutCrop || photo.isNull())
        return std::nullopt;
    auto upright = fixOrientationOrvane(photo);
    return resizeImage(state.chains->withoutCrop(img::Image::fromImage(upright, img::Alpha::opaque)));
}

}
