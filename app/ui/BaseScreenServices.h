#pragma once
// BaseScreenServices: what the base screens ask of the stores and services built above the toolkit.

#include "platform/graphics/Rect.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ui {
class View;
}

namespace orv {

/// The program's wiring fills these in at launch; an empty one means the service is not there, and the base
/// screen then does the least it can (shares nothing, recovers nothing, stores no look). Main thread only.
struct BaseScreenServices {
    /// The file the program was asked to open that is not a shared set-up file, if any.
    std::function<std::optional<std::filesystem::path>()> curvesLoaded;
    /// Why a .cube file cannot become a look (it does not read as a whole table, say); none when it can.
    std::function<std::optional<std::string>(const std::filesystem::path&)> cubeFileProblem;
    /// The name a .cube file gives its table (its title line), empty without one.
    std::function<std::string(const std::filesystem::path&)> cubeFileTitle;
    /// Stores a .cube file as a new look under the name and puts it in use; whether it was stored.
    std::function<bool(const std::filesystem::path&, const std::string& name)> new3dCubeFilter;
    /// Hands a curves file to the curves import.
    std::function<void(const std::filesystem::path&, const std::string& name)> newCurves;
    /// Brings shot files without a gallery row back into the gallery; the number found.
    std::function<int()> recoverAllFiles;
    /// Writes the current camera set-up as a shared set-up file.
    std::function<std::optional<std::filesystem::path>()> currentSnapshotForSharing;
    /// The wide camera's horizontal angle of view in degrees.
    std::function<double()> iphoneHAngle;
    /// The angles of view the device's cameras report, as text.
    std::function<std::string()> fieldsOfView;
    /// The sun-position app's link for a place and an optional date.
    std::function<std::string(std::optional<double> sunDateSince1970, double latitude, double longitude)> briselLink;
    /// The view that explains the sun-position app when it is not installed.
    std::function<std::shared_ptr<ui::View>(gfx::Rect frame)> makeBriselPopUp;
    /// The mailbox of support mails, a setting of the program.
    std::string supportAddress;

    static BaseScreenServices& shared();
};

}
