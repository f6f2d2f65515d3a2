#pragma once
// FOVViewController: the screen on which the user measures the horizontal angle of view of one back camera from a
// rectangle of known width at a known distance.

#include "app/calibration/MeasurementViewController.h"
#include "app/shell/CameraType.h"

#include <memory>
#include <optional>
#include <string>

namespace orv {

class DeviceType;
class RectangleDraw;
class SimpleMenuButton;
class StandardButtonWithLeftIcon;

/// Reads a typed length the way the measurement screens take it: a decimal number with a point (and perhaps a sign
/// and an exponent), nothing before or after it; empty for anything else, and for infinities and not-a-number.
std::optional<float> measurementLength(const std::string& text);

/// The live picture with the rectangle overlay, the distance and width buttons and the save button. The help is
/// shown first and the camera starts when it closes. Typed lengths carry no unit and are kept on the device under
/// "distance" and "objectWidth"; the measured angle reaches the rest of the program only through the device's
/// camera angles. Main thread only.
class FOVViewController : public MeasurementViewController {
public:
    /// Measures the camera of that kind; the angles saved are those of `angles`, the model's when empty.
    static std::shared_ptr<FOVViewController> create(
        shell::CameraType = shell::CameraType::wideAngle, std::shared_ptr<DeviceType> angles = {});
    ~FOVViewController() override;

    shell::CameraType cameraType() const { return m_cameraType; }
    const std::shared_ptr<RectangleDraw>& rectangleDraw() const { return m_rectangleDraw; }
    const std::shared_ptr<StandardButtonWithLeftIcon>& objectDistance() const { return m_objectDistance; }
    const std::shared_ptr<StandardButtonWithLeftIcon>& objectWidth() const { return m_objectWidth; }
    const std::shared_ptr<SimpleMenuButton>& saveButton() const { return m_saveButton; }

    /// Makes the session use the device camera of `cameraType`.
    void switchCamera();
    /// Writes the current width and distance into the two buttons.
    void updateButtons();
    /// Stores the current width and distance, then updates the buttons.
    void saveLengths();
    /// The alerts that ask for the width and the distance.
    void editWidth();
    void editDistance();
    /// Stores the angle last shown as the measured camera's; an angle that no rectangle has given is refused.
    void saveMeasurement();

protected:
    FOVViewController(shell::CameraType, std::shared_ptr<DeviceType>);
    void viewDidLoad() override;

private:
    void restoreSavedVariables();
    void addButtons();
    DeviceType* deviceAngles() const;
    void askForLength(const std::string& title, const std::string& updateTitle, double current, bool width);

    shell::CameraType m_cameraType;
    std::shared_ptr<DeviceType> m_angles;
    std::shared_ptr<RectangleDraw> m_rectangleDraw;
    std::shared_ptr<StandardButtonWithLeftIcon> m_objectDistance;
    std::shared_ptr<StandardButtonWithLeftIcon> m_objectWidth;
    std::shared_ptr<SimpleMenuButton> m_saveButton;
};

}
