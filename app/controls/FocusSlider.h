#pragma once
// FocusSlider: the slider row whose pop-up shows the bar's own number.

#include "app/controls/SimpleSlider.h"

namespace orv {

/// A row whose pop-up shows the bar's own number with ten decimals and which reports nothing.
class FocusSlider : public SimpleSlider {
public:
    static std::shared_ptr<FocusSlider> create(
        gfx::Rect frame, const std::string& title, SliderType type, Changed sliderChangedClosure);
    std::optional<std::string> stringForValue(ui::ValueTrackingSlider*, float) override;

protected:
    friend class SimpleSlider;
    using SimpleSlider::SimpleSlider;
};

}
