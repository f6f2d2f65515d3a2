#pragma once
// NewCustomCamera: the form in which the user describes a camera of their own, by sensor size in millimetres or
// by pixel count and pitch, and stores it.

#include "platform/core/Result.h"
#include "platform/decl/AnyView.h"

#include <memory>
#include <optional>
#include <string>

namespace orv {

class CustomCamera;
class PickCameraSettings;

/// What the form holds while it is shown: the texts as typed (empty text counts as absent), the stage and the
/// shake flag. A value; any thread.
struct CustomCameraForm {
    enum class Stage { opening, dimensions, pixels };
    static std::string title(Stage);

    std::optional<std::string> make;
    std::optional<std::string> ratio;
    /// Millimetres on the dimensions stage, pixels on the pixels stage.
    std::optional<std::string> horizontalSize;
    std::optional<std::string> verticalSize;
    /// Microns, pixels stage only.
    std::optional<std::string> pixelPitch;
    bool shake { false };
    Stage stage { Stage::opening };

    /// True when make and format are both present; otherwise raises the shake flag.
    bool checkWehaveData();
    /// The sensor width and height in millimetres the stage's texts give; none, with the shake flag raised, when
    /// one is missing, is no number or is not above zero.
    std::optional<std::pair<double, double>> sizesToSave();

    bool operator==(const CustomCameraForm&) const = default;
};

/// Reads the picker's state from the environment: edits the custom camera it names, else makes a new one on the
/// first successful save. Bad input only shakes the rows; nothing is stored. A value; main thread only.
struct NewCustomCamera {
    /// The camera being edited, else a new one in the user database with the entity's defaults.
    static std::shared_ptr<CustomCamera> customCamera(PickCameraSettings&);
    /// Stores make, format and sizes in the camera, saves, lists the custom cameras again and closes the form. A
    /// failed save is returned and leaves the form open.
    static pf::Result<void> updateCustomCamera(PickCameraSettings&, const CustomCameraForm&, double hSize, double vSize);

    decl::AnyView body(decl::Context&) const;
};

}
