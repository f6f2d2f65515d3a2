#pragma once
// ViewfinderScreens: the screens the viewfinder opens, as closures the program fills in.

#include "app/pickers/NewCameraStage.h"
#include "platform/graphics/Rect.h"

#include <functional>
#include <memory>
#include <optional>

namespace ui {
class View;
class ViewController;
}

namespace orv {

class OptionsProtocol;
class PhotoMetadata;

/// Each closure makes a new screen. An empty one means that screen is not part of the program: the viewfinder
/// says so once and opens nothing.
struct ViewfinderScreens {
    using Factory = std::function<std::shared_ptr<ui::ViewController>()>;
    using ShotFactory = std::function<std::shared_ptr<ui::ViewController>(std::shared_ptr<PhotoMetadata>)>;

    /// The options page for the current-settings shot.
    ShotFactory options;
    std::function<std::shared_ptr<ui::ViewController>(NewCameraStage)> cameraPicker;
    Factory favoritesAndRecent;
    Factory framingGuides;
    Factory helpPage;
    /// The gallery, opened at the shot taken at the given time when there is one.
    std::function<std::shared_ptr<ui::ViewController>(std::optional<double> takenDate)> gallery;
    Factory globe;
    Factory fieldOfViewMeasure;
    Factory lensCalibration;
    Factory frameLineList;
    Factory looks;
    /// The explanation of field-of-view accuracy and calibration, a view laid over the viewfinder, which goes on
    /// running under it; it is told the overlay host.
    std::function<std::shared_ptr<ui::View>(gfx::Rect, std::shared_ptr<OptionsProtocol>)> calibrationExplanation;
    ShotFactory painting;
    ShotFactory palette;
};

}
