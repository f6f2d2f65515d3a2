#pragma once
// CalibrationExplanation: the page for a user who doubts the viewfinder's framing: first the usual causes with
// their explanations, then the device cameras' angles of view, each typed or measured anew.

#include "app/shell/CameraType.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <string>

namespace ui {
class ScrollView;
}

namespace orv {

class AnimatingCloseButtonFromNothing;
class DeviceType;
class OptionsProtocol;
class StandardLabel;

/// A view laid over the viewfinder, not a screen of its own; it removes itself when closed or when it hands over
/// to the measurement screen. It reads and writes the device cameras' angles and nothing else. Main thread only.
class CalibrationExplanation : public ui::View {
public:
    /// The angles are those of `angles`, the model's when empty.
    static std::shared_ptr<CalibrationExplanation> create(gfx::Rect frame, std::shared_ptr<DeviceType> angles = {});

    /// Held for the page's life; the page calls none of its operations.
    std::shared_ptr<OptionsProtocol> delegate;

    const std::shared_ptr<ui::View>& explanationBack() const { return m_explanationBack; }
    const std::shared_ptr<StandardLabel>& explanationTitle() const { return m_explanationTitle; }
    const std::shared_ptr<StandardLabel>& explanationText() const { return m_explanationText; }
    const std::shared_ptr<ui::ScrollView>& holderView() const { return m_holderView; }
    const std::shared_ptr<AnimatingCloseButtonFromNothing>& close() const { return m_close; }
    double spacing() const { return m_spacing; }

    /// Appends a row of text with a filled button at its right end.
    void addButtonandTitle(
        const std::string& title, const std::string& buttonTitle, gfx::Color color, std::function<void()> closure);
    /// Builds, or rebuilds, the stage with the cameras' angles.
    void nextStage();
    /// Offers the machine's cameras to choose the device camera from.
    void chooseCamera();
    /// Asks for the camera's angle.
    void custom(shell::CameraType);
    /// Shows the explanation of cause 0, 1 or 2.
    void updateLozenge(int which);
    /// Opens the measurement screen for the camera over the screen that shows the page, and goes.
    void calibrate(shell::CameraType);

protected:
    CalibrationExplanation(gfx::Rect frame, std::shared_ptr<DeviceType> angles);
    void build();

private:
    DeviceType* deviceAngles() const;
    void addHeader(const std::string& text, double fontSize, int lines, double top);
    /// Sizes the holder to its rows (never taller than the page) and centres it vertically.
    void fitHolder();
    bool addCameraRow(const std::string& text, shell::CameraType);
    void resetAngles();

    std::shared_ptr<DeviceType> m_angles;
    std::shared_ptr<ui::View> m_explanationBack;
    std::shared_ptr<StandardLabel> m_explanationTitle;
    std::shared_ptr<StandardLabel> m_explanationText;
    std::shared_ptr<ui::ScrollView> m_holderView;
    std::shared_ptr<AnimatingCloseButtonFromNothing> m_close;
    double m_spacing { 10 };
};

}
