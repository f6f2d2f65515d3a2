#pragma once
// PackageSetup: the set-up in use behind the model's interface, its settings kept in the synced store.

#include "app/shell/CameraSetup.h"

#include <memory>

namespace orv {

class CurrentCameraPackage;
class SetupSettings;

/// The set-up in use of the shared model: the camera, format, lens bag and extender every screen works with. Empty
/// before the model has loaded its camera settings. Main thread only.
std::shared_ptr<CurrentCameraPackage> currentCameraPackage();

/// The connection the program makes between the camera data and the shell. Main thread only.
class PackageSetup final : public shell::CameraSetup {
public:
    static std::shared_ptr<PackageSetup> create(std::shared_ptr<CurrentCameraPackage>);

    /// The camera-data settings read and written through the synced settings store, by their keys.
    static std::shared_ptr<SetupSettings> syncedSettings();

    const std::shared_ptr<CurrentCameraPackage>& package() const { return m_package; }

    void initialLoad() override;
    double effectiveLensMM() const override;
    double cameraHSize() const override;
    double squeezeRatio() const override;
    double sensorAspectRatio() const override;
    void jumpToFirstMeaningfulLens(double) override;
    pf::Result<void> loadFromURL(const std::filesystem::path&) override;
    std::string currentCameraSensorName() const override;
    std::string currentCameraAspectRatio() const override;

private:
    explicit PackageSetup(std::shared_ptr<CurrentCameraPackage>);

    std::shared_ptr<CurrentCameraPackage> m_package;
};

}
