#pragma once
// FOVViewController: the screen on which the user measures the horizontal angle of view of one back camera from a
// rectangle of known width at a known distance.

#include "app/shell/CameraType.h"
#include "app/ui/DefaultViewController.h"
#include "platform/imaging/RectangleDetector.h"
#include "platform/media/CaptureOutput.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pf {
class DispatchQueue;
}

namespace orv {

class DeviceType;
class FOVHelp;
class MetalCamera;
class RectangleDraw;
class SimpleMenuButton;
class StandardButtonWithLeftIcon;
class ThreadSafeImageView;
class TopMenuBar;

/// Reads a typed length the way the measurement screens take it: a plain decimal number with a point, nothing
/// before or after it; empty for anything else, and for infinities and not-a-number.
std::optional<float> measurementLength(const std::string& text);

/// The live picture with the rectangle overlay, the distance and width buttons and the save button. The help is
/// shown first and the camera starts when it closes. Typed lengths carry no unit and are kept on the device under
/// "distance" and "objectWidth"; the measured angle reaches the rest of the program only through the device's
/// camera angles. Main thread only, except captureOutput(), which runs on the screen's own video queue.
class FOVViewController : public DefaultViewController, public media::SampleBufferDelegate {
public:
    /// Measures the camera of that kind; the angles saved are those of `angles`, the model's when empty.
    static std::shared_ptr<FOVViewController> create(
        shell::CameraType = shell::CameraType::wideAngle, std::shared_ptr<DeviceType> angles = {});
    ~FOVViewController() override;

    shell::CameraType cameraType() const { return m_cameraType; }
    const std::shared_ptr<ThreadSafeImageView>& renderView() const { return m_renderView; }
    const std::shared_ptr<MetalCamera>& camera() const { return m_camera; }
    const std::shared_ptr<TopMenuBar>& topMenu() const { return m_topMenu; }
    const std::shared_ptr<RectangleDraw>& rectangleDraw() const { return m_rectangleDraw; }
    const std::shared_ptr<StandardButtonWithLeftIcon>& objectDistance() const { return m_objectDistance; }
    const std::shared_ptr<StandardButtonWithLeftIcon>& objectWidth() const { return m_objectWidth; }
    const std::shared_ptr<SimpleMenuButton>& saveButton() const { return m_saveButton; }
    const std::shared_ptr<FOVHelp>& help() const { return m_help; }
    const img::RectangleDetector& request() const { return m_request; }

    /// Makes the session use the device camera of `cameraType`.
    void switchCamera();
    void startDetection();
    /// Writes the current width and distance into the two buttons.
    void updateButtons();
    /// Stores the current width and distance, then updates the buttons.
    void saveLengths();
    /// The alerts that ask for the width and the distance.
    void editWidth();
    void editDistance();
    /// Stores the angle last shown as the measured camera's; an angle that no rectangle has given is refused.
    void saveMeasurement();
    /// Applies the first rectangle found, on the main queue; nothing when none was found.
    void handleRectangles(std::vector<img::RectangleObservation>);

    void captureOutput(const media::SampleBuffer&) override;

protected:
    FOVViewController(shell::CameraType, std::shared_ptr<DeviceType>);
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void addHelp();
    void restoreSavedVariables();
    void addTopBar();
    void addButtons();
    void setupVision();
    DeviceType* deviceAngles() const;
    void askForLength(const std::string& title, const std::string& updateTitle, double current, bool width);

    shell::CameraType m_cameraType;
    std::shared_ptr<DeviceType> m_angles;
    std::shared_ptr<ThreadSafeImageView> m_renderView;
    std::shared_ptr<MetalCamera> m_camera;
    std::shared_ptr<TopMenuBar> m_topMenu;
    std::shared_ptr<RectangleDraw> m_rectangleDraw;
    std::shared_ptr<StandardButtonWithLeftIcon> m_objectDistance;
    std::shared_ptr<StandardButtonWithLeftIcon> m_objectWidth;
    std::shared_ptr<SimpleMenuButton> m_saveButton;
    std::shared_ptr<FOVHelp> m_help;
    std::shared_ptr<pf::DispatchQueue> m_videoQueue;
    // Set before the camera can start and only read afterwards.
    img::RectangleDetector m_request;
};

}
