// The pipeline's view of the settings, the model and the user database.

#include "app/capture/CaptureEnvironment.h"
#include "app/foundation/LaunchHooks.h"

#include "app/cameradata/CameraServiceAndUpdate.h"
#include "app/cameradata/LutObject.h"
#include "app/capture/CaptureGallery.h"
#include "app/shell/AppConstants.h"
#include "app/shell/CameraSetup.h"
#include "app/shell/DeviceCameraAngles.h"
#include "app/shell/GlobalFlags.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/MediaFolders.h"
#include "app/shell/Model.h"

#include <cmath>

namespace orv {

// Answers the capture pipeline's questions from the app's shell and the user database, through
// lambdas that look the value up anew on every call. The gallery is reached through one shared
// slot, which setStandardGallery fills and which the launch hook and the gallery lambda read. An
// environment can therefore be made before the gallery is installed.
CaptureGallery::~CaptureGallery() = default;

namespace {

std::function<std::shared_ptr<CaptureGallery>()>& standardGallery()
{
    // Built on the first call, so the slot exists whichever static initialiser or launch step
    // reaches it first.
    static std::function<std::shared_ptr<CaptureGallery>()> s_gallery;
    return s_gallery;
}

}

void CaptureEnvironment::setStandardGallery(std::function<std::shared_ptr<CaptureGallery>()> gallery)
{
    standardGallery() = std::move(gallery);
}

namespace {
// The constant exists for its initialiser, which registers the check as the program's statics are
// set up; the check is true once a gallery source is installed.
[[maybe_unused]] const bool galleryHook
    = registerLaunchHook("CaptureEnvironment: gallery", [] { return bool(standardGallery()); });
}

CaptureEnvironment CaptureEnvironment::standard()
{
    using Settings = shell::GlobalSettingsiCloud;
    CaptureEnvironment e;
    e.lensScale = [] { return shell::Model::sharedInstance()->scale(); };
    e.sensorAspectRatio = []() -> std::optional<double> {
        const auto& package = shell::Model::sharedInstance()->currentCameraPackage();
        if (!package)
            return std::nullopt;
        double ratio = package->sensorAspectRatio();
        // A zero, negative, infinite or NaN ratio counts as no ratio, so a caller that gets a
        // value can divide by it.
        if (!std::isfinite(ratio) || ratio <= 0)
            return std::nullopt;
        return ratio;
    };
    e.chosenLookImage = []() -> std::optional<gfx::Image> {
        auto id = Settings::currentFilter().get();
        if (!id || id->empty())
            return std::nullopt;
        auto look = CameraServiceAndUpdate::create()->fetchLutWithID(*id);
        if (!look)
            return std::nullopt;
        return look->savedImage();
    };
    e.filterMix = [] { return Settings::filterMix().get(); };
    e.recordSound = [] { return Settings::recordSound().get(); };
    e.setRecordSound = [](bool on) { Settings::recordSound().set(on); };
    e.highRez = [] { return Settings::highRez().get(); };
    e.showSilhouette = [] { return Settings::showSilhouette().get(); };
    e.thereAreFrameMarkings = [] { return shell::thereAreFrameMarkings(); };
    e.widerThanWidest = [] { return shell::Model::sharedInstance()->widerThanWidest(); };
    e.universalSavedImageSize = [] { return shell::universalSavedImageSize(); };
    e.currentOverlay = [] { return shell::Model::sharedInstance()->currentOverlay(); };
    e.backArrows = [] { return shell::Model::sharedInstance()->backArrows(); };
    e.wantedCameraType = [] { return shell::Model::sharedInstance()->deviceType().iphoneCameraType(); };
    e.safePlaceToSaveMedia = [] { return Settings::safePlaceToSaveMedia(); };
    e.currentFolder = [] { return shell::getCurrentFolderPath(); };
    e.gallery = [] {
        // Looked up when asked, so a source installed later is still found; calling an empty
        // std::function would throw, hence the test and the null gallery.
        auto& source = standardGallery();
        return source ? source() : std::shared_ptr<CaptureGallery>();
    };
    return e;
}

}
