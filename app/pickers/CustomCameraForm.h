#pragma once
// CustomCameraForm: what the custom camera form holds while it is shown, and its checks of what was typed.

#include <optional>
#include <string>
#include <utility>

namespace orv {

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

}
