/*
 * Connects the set-up in use to the shell's model: PackageSetup implements the shell's interface
 * by passing calls on to the CurrentCameraPackage it holds. currentCameraPackage() goes the other
 * way, from the shared model back to that package. syncedSettings() supplies the read and write
 * functions through which camera data reaches the synced store, and launch hooks registered here
 * report whether the package's services are filled in.
 */
#include "app/cameradata/PackageSetup.h"

#include "app/cameradata/Camera.h"
#include "app/cameradata/CurrentCameraPackage.h"
#include "app/cameradata/SetupSettings.h"
#include "app/foundation/LaunchHooks.h"
#include "app/foundation/StringHelpers.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/Model.h"
#include "app/shell/SettingWrappers.h"

namespace orv {

std::shared_ptr<CurrentCameraPackage> currentCameraPackage()
{
    // The cast gives null both when the model has no set-up yet and when its set-up is another
    // implementation of the interface, so callers must test the result.
    auto setup = std::dynamic_pointer_cast<PackageSetup>(shell::Model::sharedInstance()->currentCameraPackage());
    return setup ? setup->package() : nullptr;
}

namespace {

// The set-up in use tells the screens and the feedback metadata what changed; the program fills both at launch.
[[maybe_unused]] const bool packageServicesHook = [] {
    auto hook = [](const char* name, auto member) {
        // The lambda keeps only the member pointer and looks the package up when it is called,
        // because registration runs during static initialization. Without a package the service
        // counts as not filled.
        return registerLaunchHook(std::string("CurrentCameraPackageServices: ") + name, [member] {
            auto package = currentCameraPackage();
            return package && bool(package->services().*member);
        });
    };
    hook("widestAngleWeCanShow", &CurrentCameraPackageServices::widestAngleWeCanShow);
    hook("tellCriticAboutCamera", &CurrentCameraPackageServices::tellCriticAboutCamera);
    return hook("refreshScreen", &CurrentCameraPackageServices::refreshScreen);
}();

}

// The package must not be null: the forwarding methods dereference it without a check.
std::shared_ptr<PackageSetup> PackageSetup::create(std::shared_ptr<CurrentCameraPackage> package)
{
    return std::shared_ptr<PackageSetup>(new PackageSetup(std::move(package)));
}

PackageSetup::PackageSetup(std::shared_ptr<CurrentCameraPackage> package)
    : m_package(std::move(package))
{
}

std::shared_ptr<SetupSettings> PackageSetup::syncedSettings()
{
    using shell::GlobalSettingsiCloud;
    // The current lens is stored as a number; the camera data keeps every setting as text.
    return SetupSettings::create({
        [](const std::string& key) -> std::optional<std::string> {
            // This key needs the typed setting in both directions. A stored lens of 35 is handed
            // out as "35.0", and a missing lens stays none instead of becoming a text.
            if (key == GlobalSettingsiCloud::savedCurrentLens().key()) {
                auto lens = GlobalSettingsiCloud::savedCurrentLens().get();
                return lens ? std::optional(shortestDecimalWithFraction(*lens)) : std::nullopt;
            }
            return shell::settingsStore(shell::SettingsStoreKind::synced)->string(key);
        },
        [](const std::string& key, const std::optional<std::string>& value) {
            if (key == GlobalSettingsiCloud::savedCurrentLens().key()) {
                // The text is turned back into a number before storing, so "35.0" is kept as 35.
                // None clears the lens, and so does a text for which doubleValue gives none.
                GlobalSettingsiCloud::savedCurrentLens().set(value ? doubleValue(*value) : std::nullopt);
                return;
            }
            shell::writeSetting(
                shell::SettingsStoreKind::synced, key, value ? std::optional<pf::PropertyList>(*value) : std::nullopt);
        },
    });
}

void PackageSetup::initialLoad()
{
    m_package->initialLoad();
}
double PackageSetup::effectiveLensMM() const
{
    return m_package->effectiveLensMM();
}
double PackageSetup::cameraHSize() const
{
    return m_package->cameraHSize();
}
double PackageSetup::squeezeRatio() const
{
    return m_package->squeezeRatio();
}
double PackageSetup::sensorAspectRatio() const
{
    return m_package->sensorAspectRatio();
}
void PackageSetup::jumpToFirstMeaningfulLens(double)
{
    m_package->jumpToFirstMeaningfulLens();
}

pf::Result<void> PackageSetup::loadFromURL(const std::filesystem::path& path)
{
    return m_package->loadFromURL(path);
}

std::string PackageSetup::currentCameraSensorName() const
{
    const auto& camera = m_package->currentCamera();
    // With no current camera the name is empty, so callers need no check of their own.
    return camera ? camera->sensorName : std::string();
}

std::string PackageSetup::currentCameraAspectRatio() const
{
    const auto& camera = m_package->currentCamera();
    return camera ? camera->aspectRatio : std::string();
}

}
