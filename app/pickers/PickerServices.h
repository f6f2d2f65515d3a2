#pragma once
// PickerServices: what the camera and lens picker works with: the set-up in use, both databases and the way out.

#include <functional>
#include <memory>

namespace orv {

class CameraServiceAndUpdate;
class CurrentCameraPackage;
class StaticCameraServiceAndUpdate;

/// Every member is required but `close`, which does nothing when empty. A value. Main thread only.
struct PickerServices {
    /// The program's set-up in use, the shared reference and user services, the device's widest angle from the
    /// shared model, and closing the top-most presented screen.
    static PickerServices standard();

    std::shared_ptr<CurrentCameraPackage> package;
    std::shared_ptr<StaticCameraServiceAndUpdate> reference;
    std::shared_ptr<CameraServiceAndUpdate> user;
    /// The shortest focal length the device's widest camera can show for the current camera, in millimetres.
    std::function<double()> widestAngleWeCanShow;
    /// Closes the picker (dismisses the top-most presented screen).
    std::function<void()> close;
};

}
