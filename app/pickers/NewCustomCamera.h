#pragma once
// NewCustomCamera: the form in which the user describes a camera of their own, by sensor size in millimetres or
// by pixel count and pitch, and stores it.

#include "app/pickers/CustomCameraForm.h"
#include "platform/core/Result.h"
#include "platform/decl/AnyView.h"

#include <memory>

namespace orv {

class CustomCamera;
class PickCameraSettings;

/// Reads the picker's state from the environment: edits the custom camera it names, else makes a new one on the
/// first successful save. Bad input only shakes the rows; nothing is stored. A value; main thread only.
struct NewCustomCamera {
    /// The camera being edited, else a new one in the user database with the entity's defaults.
    static std::shared_ptr<CustomCamera> customCamera(PickCameraSettings&);
    /// Stores make, format and sizes in the camera, saves, lists the custom cameras again and closes the form. A
    /// failed save is returned and leaves the form open; a camera made for it is dropped again.
    static pf::Result<void> updateCustomCamera(
        PickCameraSettings&, const CustomCameraForm&, double hSize, double vSize);

    decl::AnyView body(decl::Context&) const;
};

}
