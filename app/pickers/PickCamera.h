#pragma once
// PickCamera: the camera and lens picker's screen, and the one entry point that makes its screen for a stage.

#include "app/pickers/NewCameraStage.h"
#include "platform/decl/AnyView.h"

#include <functional>
#include <memory>

namespace decl {
class HostingController;
}

namespace orv {

class PickCameraSettings;

/// The menu bar with the top menu over the stage's list, with the lens question after a new camera; the custom
/// camera form and the custom focal length panel over everything while their flags are set. Owns the picker's
/// state, made once when the screen is first installed, and hands it to every view inside. On appearing it goes
/// to the starting stage. A value; main thread only.
struct PickCamera {
    /// Makes the state for a new opening; a state over the program's set-up in use by default.
    std::function<std::shared_ptr<PickCameraSettings>()> settings;
    NewCameraStage startingStage { NewCameraStage::cameraManufacturer };

    decl::AnyView body(decl::Context&) const;
};

/// The picker's screen opened at a stage, over the program's set-up in use, for presenting full screen; none
/// before the program has a set-up in use.
std::shared_ptr<decl::HostingController> makeCameraPicker(NewCameraStage startingStage);

}
