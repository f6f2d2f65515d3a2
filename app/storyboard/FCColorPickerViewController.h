#pragma once
// FCColorPickerViewController: the "PICK COLOR" screen: a hue-saturation picture with a crosshair, a brightness
// bar with a marker, a swatch, and "SAVE", which reports the colour once.

#include "app/storyboard/FCBrightDarkGradView.h"
#include "app/storyboard/FCColorSwatchView.h"

#include "app/ui/BottomMenu.h"
#include "app/ui/DefaultViewController.h"
#include "app/ui/TopMenuBar.h"

#include "platform/ui/ImageView.h"

#include <functional>
#include <memory>
#include <optional>

namespace orv {

class StandardButton;
class SimpleMenuButton;

/// The stored colour is the source of truth: after every change hue, saturation and brightness are read back from
/// it and the markers placed. The picture shows at each point the colour a touch there picks at full brightness.
/// The five working views are subviews of the root view, so touches and frames share its space. Main thread only.
class FCColorPickerViewController : public DefaultViewController {
public:
    static std::shared_ptr<FCColorPickerViewController> create(
        gfx::Color startColor, std::function<void(const gfx::Color&)> closure);

    const std::optional<gfx::Color>& initialColor() const { return m_initialColor; }
    double currentBrightness() const { return m_currentBrightness; }
    double currentHue() const { return m_currentHue; }
    double currentSaturation() const { return m_currentSaturation; }
    bool viewIsLoaded() const { return m_viewIsLoaded; }
    const std::optional<gfx::Color>& color() const { return m_color; }
    /// Refreshes the swatch, the numbers and the markers.
    void setColor(std::optional<gfx::Color>);

    const std::shared_ptr<FCBrightDarkGradView>& gradientView() const { return m_gradientView; }
    const std::shared_ptr<ui::ImageView>& hueSatImage() const { return m_hueSatImage; }
    const std::shared_ptr<ui::View>& crossHairs() const { return m_crossHairs; }
    const std::shared_ptr<ui::View>& brightnessBar() const { return m_brightnessBar; }
    const std::shared_ptr<FCColorSwatchView>& swatch() const { return m_swatch; }
    const std::shared_ptr<BottomMenu>& bottomMenu() const { return m_bottomMenu; }
    const std::shared_ptr<TopMenuBar>& topMenu() const { return m_topMenu; }

    /// "SAVE": leaves the screen, then reports the colour. The title bar's close button leaves it without a report.
    void doneWasTouched();
    void updateBrightnessPosition();
    void updateCrosshairPosition();
    void updateGradientColor();
    void updateHueSatWithMovement(gfx::Point);
    void updateBrightnessWithMovement(gfx::Point);
    /// A touch in root-view coordinates: the picture first, then the gradient; elsewhere nothing happens.
    void dispatchTouchEvent(gfx::Point);

    /// The hue-saturation picture at full brightness, `size` points at `scale`.
    static gfx::Image hueSaturationImage(gfx::Size size, double scale);

protected:
    FCColorPickerViewController() = default;
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    friend class ColorPickerRootView;
    void layoutWorkingViews(gfx::Size);

    std::optional<gfx::Color> m_initialColor;
    double m_currentBrightness { 0 };
    double m_currentHue { 0 };
    double m_currentSaturation { 0 };
    bool m_viewIsLoaded { false };
    std::function<void(const gfx::Color&)> m_colorClosure;
    std::shared_ptr<FCBrightDarkGradView> m_gradientView;
    std::shared_ptr<ui::ImageView> m_hueSatImage;
    std::shared_ptr<ui::View> m_crossHairs;
    std::shared_ptr<ui::View> m_brightnessBar;
    std::shared_ptr<FCColorSwatchView> m_swatch;
    std::optional<gfx::Color> m_color;
    std::shared_ptr<BottomMenu> m_bottomMenu;
    std::shared_ptr<TopMenuBar> m_topMenu;
};

}
