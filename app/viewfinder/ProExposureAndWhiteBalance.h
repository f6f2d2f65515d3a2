#pragma once
// ProExposureAndWhiteBalance: the panel over the picture with which exposure, focus, white balance and tint are set by
// hand: an AUTO button, a column of four toggles and a vertical wheel read under a fixed centre line.

#include "app/capture/MetalCameraProtocol.h"
#include "app/viewfinder/ExposureButtonType.h"
#include "app/viewfinder/ExposureToggleButton.h"

#include "platform/ui/View.h"

#include <atomic>
#include <functional>
#include <memory>

namespace ui {
class ScrollView;
}

namespace orv {

class Graticules;
class InnerScrollView;
class StandardButton;

/// Covers the whole overlay. A drag of the wheel reports the value under the centre line, in hundredths of the
/// kind's range, through that kind's closure; the panel changes no camera setting itself and writes one setting, the
/// exposure mode, when a drag begins. Its mode is the exposure-mode setting, read at every use: in automatic mode
/// scroll events report nothing and camera reports move the wheel. A tap outside the controls (and above the bottom
/// 80 points, 100 on a pad) runs `closeOut`, as Escape does. Main thread only, except the camera reports, which may
/// arrive on the camera's session queue and only store a number before queuing the refresh.
class ProExposureAndWhiteBalance : public ui::View, public MetalCameraProtocol {
public:
    using ExposureToggleButton = orv::ExposureToggleButton;
    using ValueBlock = std::function<void(float)>;

    static std::shared_ptr<ProExposureAndWhiteBalance> create(
        gfx::Rect frame, ValueBlock exposureBlock, ValueBlock focusBlock, ValueBlock wbBlock, ValueBlock tintBlock);
    ~ProExposureAndWhiteBalance() override;

    const std::shared_ptr<StandardButton>& autoExposureButton() const { return m_autoExposureButton; }
    const std::shared_ptr<ui::ScrollView>& scroller() const { return m_scroller; }
    const std::shared_ptr<ExposureToggleButton>& exposureButton() const { return m_exposureButton; }
    const std::shared_ptr<ExposureToggleButton>& focusButton() const { return m_focusButton; }
    const std::shared_ptr<ExposureToggleButton>& wbButton() const { return m_wbButton; }
    const std::shared_ptr<ExposureToggleButton>& tintButton() const { return m_tintButton; }
    const std::shared_ptr<InnerScrollView>& innerScrollView() const { return m_innerScrollView; }
    const std::shared_ptr<Graticules>& graticules() const { return m_graticules; }
    ExposureButtonType currentBeingEdited() const { return m_currentBeingEdited; }

    /// True while the exposure-mode setting is automatic.
    bool currentlyAuto() const;

    /// The last white balance (kelvin), tint and lens position the camera reported; 0 until it reports.
    float currentWhiteBalance() const { return m_currentWhiteBalance.load(); }
    float currentTint() const { return m_currentTint.load(); }
    float currentFocus() const { return m_currentFocus.load(); }

    /// Set by the owner after construction; the panel runs `autoBlock` on a tap of AUTO and `closeOut` on a tap
    /// outside its controls, and keeps `manualBlock` for the owner without running it.
    std::function<void()> autoBlock = [] {};
    std::function<void()> manualBlock = [] {};
    std::function<void()> closeOut = [] {};
    /// Whether the owner regards the camera as in manual exposure; read by the panel only while it is built.
    bool manualExposure() const { return m_manualExposure; }
    void setManualExposure(bool value) { m_manualExposure = value; }
    bool isStartingUp() const { return m_startup; }
    /// The haptic tap on the quarter points of the range; the shared model's light tap by default.
    void setClick(std::function<void()> click) { m_click = std::move(click); }

    // The camera's reports.
    void updateWhiteBalance(float wb, float tint) override;
    void updateFocus(float focus) override;
    void updateExposure(float exposure) override;

    // The wheel's scroll events.
    void scrollViewDidScroll(ui::ScrollView&);
    void scrollViewWillBeginDragging(ui::ScrollView&);

    /// Makes the wheel edit another kind: lights its toggle and, in manual mode, moves the wheel to the stored value.
    void switchType(ExposureButtonType);
    /// Refreshes the toggles' texts or, in automatic mode, the wheel's position, always in a later main-queue task.
    void updateAllLabels();

protected:
    explicit ProExposureAndWhiteBalance(gfx::Rect frame);
    void didMoveToWindow() override;
    void displayAnimatedValue(double offsetY) override;

private:
    void build(ValueBlock exposureBlock, ValueBlock focusBlock, ValueBlock wbBlock, ValueBlock tintBlock);
    void refreshLabels();
    /// Springs the toggle column in from beyond the right edge, once, after the panel first shows.
    void slideColumnIn();
    void moveWheel(double fraction, bool animated);
    double wheelHeight() const;

    std::shared_ptr<StandardButton> m_autoExposureButton;
    ValueBlock m_exposureBlock;
    ValueBlock m_focusBlock;
    ValueBlock m_wbBlock;
    ValueBlock m_tintBlock;
    std::shared_ptr<ui::ScrollView> m_scroller;
    // Written on the camera's queue, read on the main one.
    std::atomic<float> m_currentWhiteBalance { 0 };
    std::atomic<float> m_currentTint { 0 };
    std::atomic<float> m_currentFocus { 0 };
    std::shared_ptr<ExposureToggleButton> m_exposureButton;
    std::shared_ptr<ExposureToggleButton> m_focusButton;
    std::shared_ptr<ExposureToggleButton> m_wbButton;
    std::shared_ptr<ExposureToggleButton> m_tintButton;
    std::shared_ptr<InnerScrollView> m_innerScrollView;
    ExposureButtonType m_currentBeingEdited { ExposureButtonType::exposure };
    std::shared_ptr<Graticules> m_graticules;
    bool m_manualExposure { false };
    bool m_startup { true };
    bool m_dragging { false };
    std::shared_ptr<ui::View> m_column;
    bool m_columnSlid { false };
    std::function<void()> m_click;
};

}
