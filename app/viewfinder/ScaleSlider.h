#pragma once
// ScaleSlider: the frame-line editor's scale row: a spaced title, a dark-to-light slider and a percentage button.

#include "app/controls/BlackAndWhiteSlider.h"

#include <functional>
#include <memory>
#include <string>

namespace orv {

class StandardButton;

/// The slider runs from 0 to 1 and its value shows on `scaleButton` as a whole percentage. Values are reported to
/// `sliderChanged` once the user has first touched the slider, then on every refresh; the host gives the button
/// its own tap action. Main thread only.
class ScaleSlider : public BlackAndWhiteSlider {
public:
    /// The row is laid out on the frame's size and must be wider than its title plus 140 points; a narrower one
    /// gets a one-point track.
    static std::shared_ptr<ScaleSlider> create(
        gfx::Rect frame, const std::string& title, std::function<void(float)> sliderChangedClosure);

    const std::shared_ptr<StandardButton>& scaleButton() const { return m_scaleButton; }

    /// Puts the value's text on the button and, after the first touch, reports the slider's value.
    std::optional<std::string> stringForValue(ui::ValueTrackingSlider*, float) override;
    /// Keeps the slider's own value pop-up away, so the value shows on the button only.
    void hidePopUp();

protected:
    explicit ScaleSlider(gfx::Rect frame);

private:
    void build(const std::string& title, std::function<void(float)>);

    std::shared_ptr<StandardButton> m_scaleButton;
};

}
