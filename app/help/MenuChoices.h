#pragma once
// The main menu's entries, with their titles and icons, and the screens and actions the viewfinder moves away to.

#include "app/shell/RawValue.h"
#include "app/viewkit/SimpleButtonType.h"

#include <string>

namespace orv {

enum class TesselMenuChoice {
    cameraSettings = 0,
    calibration = 1,
    metaData = 2,
    help = 3,
    settings = 4,
    resetAll = 5,
    iPro = 6,
    remoteConnection = 7,
    orvaneGlobe = 8,
    brisel = 9,
    bugReport = 10,
    review = 11,
    shareSetup = 12,
    orvaneRemote = 13,
};

/// The entry's text, read afresh from the edition and the installed apps; "\n" breaks it in two lines.
std::string title(TesselMenuChoice);
SimpleButtonType icon(TesselMenuChoice);
/// The synced movie-recording setting, the same for every entry.
bool recordMovies(TesselMenuChoice);

enum class MoveAwayOptions {
    map,
    editImage,
    editMetaData,
    editPallette,
    settings,
    formats,
    lensManufacturers,
    lenses,
    globe,
    feedBack,
    gallery,
    FOV,
    connectToRemote,
    calibration,
    editVideo,
    addLens,
    showHelp,
    orvaneRemote,
    recentCameras,
    favorites,
    frameOverlays,
    LUT,
};

}

template <> struct shell::RawValueRange<orv::TesselMenuChoice> {
    static constexpr int count = 14;
};
