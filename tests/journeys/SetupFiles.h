#pragma once
// A set-up file as a colleague shares it: the set-up in use with another camera.

#include "app/cameradata/Camera.h"
#include "app/cameradata/CurrentCameraPackage.h"
#include "app/cameradata/EntityType.h"
#include "app/cameradata/StaticCameraServiceAndUpdate.h"

#include <filesystem>
#include <optional>
#include <string>

namespace test {

struct SharedSetup {
    std::filesystem::path file;
    /// The camera the file names, as the bar shows it.
    std::string cameraName;
};

/// Writes the set-up with the first other camera there is as "Colleague.OrvaneData" in `folder`, then switches the
/// package back to the camera it had (and saves that). Empty when no other camera can be chosen or written.
inline std::optional<SharedSetup> writeSetupWithAnotherCamera(
    orv::CurrentCameraPackage& package, const std::filesystem::path& folder)
{
    auto cameras = orv::StaticCameraServiceAndUpdate::create()->fetchEntitiesRequest(orv::EntityType::camera);
    auto original = package.currentCamera()->sensorName;
    auto switchTo = [&](auto accept) {
        for (const auto& object : cameras) {
            auto camera = std::dynamic_pointer_cast<orv::Camera>(object);
            if (!camera || !accept(*camera))
                continue;
            package.switchCamera(*camera, false);
            if (package.currentCamera()->sensorName != original)
                return true;
        }
        return false;
    };
    if (!switchTo([](const orv::Camera&) { return true; }))
        return std::nullopt;
    SharedSetup shared { {}, package.currentCamera()->sensorName };
    auto written = package.currentSnapshotForSharing();
    if (!written)
        return std::nullopt;
    shared.file = folder / ("Colleague" + written->extension().string());
    std::filesystem::copy_file(*written, shared.file, std::filesystem::copy_options::overwrite_existing);
    // Back to the camera the user had.
    for (const auto& object : cameras) {
        auto camera = std::dynamic_pointer_cast<orv::Camera>(object);
        if (camera && camera->fullTitle().find(original) != std::string::npos) {
            package.switchCamera(*camera, false);
            if (package.currentCamera()->sensorName == original)
                break;
        }
    }
    if (package.currentCamera()->sensorName != original)
        return std::nullopt;
    package.save();
    return shared;
}

}
