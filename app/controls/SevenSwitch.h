#pragma once
// SevenSwitch: the program's own on/off switch, a rounded track with a sliding knob built from plain views.

#include "platform/ui/Control.h"

#include <functional>
#include <optional>
#include <string>

namespace ui {
class ImageView;
class Label;
}

namespace orv {

/// The frame of a switch made without one.
inline constexpr gfx::Rect uiswitchFrame { 0, 0, 51, 31 };

/// Tracks its touches itself: a tap toggles, a drag across the middle shows the other state while the finger is
/// down, the lift commits. Touch changes animate over 0.3 s and send valueChanged, which runs `switchClosure` with
/// the new value; values set from code send nothing. Main thread only.
class SevenSwitch : public ui::Control {
public:
    /// An empty frame gives `uiswitchFrame`.
    static std::shared_ptr<SevenSwitch> create(gfx::Rect frame = uiswitchFrame);

    const std::function<void(bool)>& switchClosure() const { return m_switchClosure; }
    /// The first assignment registers the value-changed listener, which calls whatever closure is set at the time.
    void setSwitchClosure(std::function<void(bool)>);

    bool on() const { return m_switchValue; }
    void setOn(bool on);
    void setOn(bool on, bool animated);
    bool isOn() const { return on(); }

    const gfx::Color& activeColor() const { return m_activeColor; }
    void setActiveColor(gfx::Color);
    const gfx::Color& inactiveColor() const { return m_inactiveColor; }
    void setInactiveColor(gfx::Color);
    const gfx::Color& onTintColor() const { return m_onTintColor; }
    void setOnTintColor(gfx::Color);
    const gfx::Color& borderColor() const { return m_borderColor; }
    void setBorderColor(gfx::Color);
    const gfx::Color& thumbTintColor() const { return m_thumbTintColor; }
    /// The first one given before any on-knob colour becomes the on-knob colour too.
    void setThumbTintColor(gfx::Color);
    const gfx::Color& onThumbTintColor() const { return m_onThumbTintColor; }
    void setOnThumbTintColor(gfx::Color);
    const gfx::Color& onTextColor() const { return m_onTextColor; }
    void setOnTextColor(gfx::Color);
    const gfx::Color& offTextColor() const { return m_offTextColor; }
    void setOffTextColor(gfx::Color);
    const gfx::Color& shadowColor() const { return m_shadowColor; }
    void setShadowColor(gfx::Color);
    bool isRounded() const { return m_isRounded; }
    /// Fully rounded track and knob, or corners of 2 points.
    void setRounded(bool);
    const std::optional<gfx::Image>& thumbImage() const { return m_thumbImage; }
    void setThumbImage(std::optional<gfx::Image>);
    const std::optional<gfx::Image>& onImage() const { return m_onImage; }
    void setOnImage(std::optional<gfx::Image>);
    const std::optional<gfx::Image>& offImage() const { return m_offImage; }
    void setOffImage(std::optional<gfx::Image>);
    const std::optional<std::string>& knobText() const { return m_knobText; }
    /// Widens the knob by the text's fitted width at once.
    void setKnobText(std::optional<std::string>);
    double knobMargin() const { return m_knobMargin; }
    /// Grows the knob by twice the decrease at once, without a layout pass.
    void setKnobMargin(double);
    gfx::Size knobSize() const { return m_knobSize; }

    const std::shared_ptr<ui::Label>& onLabel() const { return m_onLabel; }
    const std::shared_ptr<ui::Label>& offLabel() const { return m_offLabel; }
    const std::shared_ptr<ui::Label>& textLabel() const { return m_textLabel; }
    /// The track.
    const std::shared_ptr<ui::View>& backgroundView() const { return m_backgroundView; }
    /// The knob.
    const std::shared_ptr<ui::View>& thumbView() const { return m_thumbView; }

    void recalculateKnobSize();

protected:
    explicit SevenSwitch(gfx::Rect frame);
    void layoutSubviews() override;
    bool beginTracking(const ui::Touch&) override;
    bool continueTracking(const ui::Touch&) override;
    void endTracking(const ui::Touch*) override;
    void cancelTracking() override;

private:
    void setup();
    void showOn(bool animated);
    void showOff(bool animated);
    void rebuildShadowPath();
    double activeKnobWidth() const { return m_knobSize.width + 5; }
    /// A touch is down: from touch-down to the start of the lift or cancel.
    bool tracking() const { return m_touchDown; }

    std::function<void(bool)> m_switchClosure;
    bool m_listening { false };
    gfx::Color m_activeColor { gfx::Color::rgba(0.89, 0.89, 0.89) };
    gfx::Color m_inactiveColor { gfx::Color::clear() };
    gfx::Color m_onTintColor { gfx::Color::rgba(0.3, 0.85, 0.39) };
    gfx::Color m_borderColor { gfx::Color::rgba(0.78, 0.78, 0.8) };
    gfx::Color m_thumbTintColor { gfx::Color::white() };
    gfx::Color m_onThumbTintColor { gfx::Color::white() };
    gfx::Color m_onTextColor { gfx::Color::gray() };
    gfx::Color m_offTextColor { gfx::Color::gray() };
    gfx::Color m_shadowColor { gfx::Color::gray() };
    bool m_isRounded { true };
    std::optional<gfx::Image> m_thumbImage;
    std::optional<gfx::Image> m_onImage;
    std::optional<gfx::Image> m_offImage;
    std::shared_ptr<ui::Label> m_onLabel;
    std::shared_ptr<ui::Label> m_offLabel;
    std::shared_ptr<ui::Label> m_textLabel;
    std::optional<std::string> m_knobText;
    double m_knobMargin { 1.5 };
    std::shared_ptr<ui::View> m_backgroundView;
    std::shared_ptr<ui::View> m_thumbView;
    std::shared_ptr<ui::ImageView> m_onImageView;
    std::shared_ptr<ui::ImageView> m_offImageView;
    std::shared_ptr<ui::ImageView> m_thumbImageView;
    bool m_currentVisualValue { false };
    bool m_startTrackingValue { false };
    bool m_didChangeWhileTracking { false };
    bool m_isAnimating { false };
    bool m_userDidSpecifyOnThumbTintColor { false };
    bool m_switchValue { false };
    bool m_touchDown { false };
    gfx::Size m_knobSize;
};

}
