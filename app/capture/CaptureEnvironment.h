#pragma once
// CaptureEnvironment: what the capture pipeline reads of the settings, the central model and the gallery.

#include "app/shell/CameraType.h"
#include "app/shell/SettingsEnumerations.h"
#include "platform/graphics/Image.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace orv {

class CaptureGallery;

/// The pipeline asks these each time it needs a value, so settings changes are seen at once. Every function is
/// called on the main thread. standard() wires them to the model, the settings and the user database; tests give
/// their own.
struct CaptureEnvironment {
    static CaptureEnvironment standard();
    /// Where standard() finds the gallery: the program installs it at launch, above the capture layer.
    static void setStandardGallery(std::function<std::shared_ptr<CaptureGallery>()>);

    /// The lens scale: the width the device camera sees over the width the chosen camera and lens see.
    std::function<double()> lensScale;
    /// The chosen format's width over height, squeeze included; empty before a set-up is loaded.
    std::function<std::optional<double>()> sensorAspectRatio;
    /// The lookup image of the chosen look; empty when none is chosen or it cannot be read.
    std::function<std::optional<gfx::Image>()> chosenLookImage;
    std::function<double()> filterMix;
    std::function<bool()> recordSound;
    std::function<void(bool)> setRecordSound;
    std::function<bool()> highRez;
    std::function<bool()> showSilhouette;
    std::function<bool()> thereAreFrameMarkings;
    std::function<bool()> widerThanWidest;
    /// The width of saved stills in pixels.
    std::function<double()> universalSavedImageSize;
    /// The flattened frame markings and stand-ins for stills, and the back-arrow picture; null images when none.
    std::function<gfx::Image()> currentOverlay;
    std::function<gfx::Image()> backArrows;
    /// The device camera the model wants for the current lens.
    std::function<shell::CameraType()> wantedCameraType;
    std::function<shell::WhereToSaveMedia()> safePlaceToSaveMedia;
    /// The gallery folder in use.
    std::function<std::filesystem::path()> currentFolder;
    /// The gallery; empty until the gallery is part of the program, and then nothing is saved (the console says so).
    std::function<std::shared_ptr<CaptureGallery>()> gallery;
};

}
