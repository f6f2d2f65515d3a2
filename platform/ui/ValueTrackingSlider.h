#pragma once
// ValueTrackingSlider: a slider with a pop-up above the thumb showing a text its owner supplies for the value.

#include "platform/ui/Slider.h"

#include "platform/graphics/Font.h"

#include <functional>
#include <optional>
#include <string>

namespace ui {

class Label;

/// The pop-up appears (animated) when a finger goes down on the thumb and goes away when it lifts or the touch is
/// cancelled; hiding `popUpView()` keeps it away for good. On every layout pass the slider asks `textSource` for
/// the pop-up text with itself and its value; after every change of value, from the user or from code, a pass
/// follows. An empty or missing answer shows the value with `fractionDigits` digits after the point.
/// `isCallbackBlocked()` is true from creation until the first touch begins, so owners can tell values set in
/// code before the user ever touched the slider. Main thread only.
class ValueTrackingSlider : public Slider {
public:
    static std::shared_ptr<ValueTrackingSlider> create(gfx::Rect frame = {});

    /// Capture the owner weakly: the slider keeps the function.
    std::function<std::optional<std::string>(ValueTrackingSlider&, float value)> textSource;

    bool isCallbackBlocked() const { return m_callbackBlocked; }
    int fractionDigits() const { return m_fractionDigits; }
    void setFractionDigits(int digits);
    /// Whether the track is recoloured from the pop-up colour; this slider never does it, and keeps the flag.
    bool autoAdjustTrackColor() const { return m_autoAdjustTrackColor; }
    void setAutoAdjustTrackColor(bool value) { m_autoAdjustTrackColor = value; }

    const std::shared_ptr<View>& popUpView() const { return m_popUp; }
    const std::shared_ptr<Label>& popUpLabel() const { return m_popUpLabel; }
    void setPopUpColor(gfx::Color);
    void setPopUpCornerRadius(double);
    void setPopUpFont(gfx::Font);
    void setPopUpTextColor(gfx::Color);
    double popUpMinimumWidth() const { return m_popUpMinimumWidth; }
    void setPopUpMinimumWidth(double);
    /// True between touch-down and lift, when the pop-up shows (unless its view is hidden).
    bool isShowingPopUp() const { return m_showingPopUp; }

    /// The value as shown without a text: fixed `fractionDigits` digits.
    std::string formattedValue(float) const;

protected:
    explicit ValueTrackingSlider(gfx::Rect frame);
    void layoutSubviews() override;
    bool beginTracking(const Touch&) override;
    void endTracking(const Touch*) override;
    void cancelTracking() override;

private:
    void makePopUp();
    void showPopUp(bool shown);

    bool m_callbackBlocked { true };
    bool m_autoAdjustTrackColor { true };
    int m_fractionDigits { 2 };
    double m_popUpMinimumWidth { 0 };
    bool m_showingPopUp { false };
    std::shared_ptr<View> m_popUp;
    std::shared_ptr<View> m_popUpBody;
    std::shared_ptr<Label> m_popUpLabel;
};

}
