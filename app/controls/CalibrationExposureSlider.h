#pragma once
// CalibrationExposureSlider: the slider row of the calibration exposure.

#include "app/controls/SimpleSlider.h"

namespace orv {

/// A row whose pop-up shows the value to one decimal without a sign.
class CalibrationExposureSlider : public SimpleSlider {
public:
    static std::shared_ptr<CalibrationExposureSlider> create(
        gfx::Rect frame, const std::string& title, SliderType type, Changed sliderChangedClosure);
    std::optional<std::string> stringForValue(ui::ValueTrackingSlider*, float) override;

protected:
    friend class SimpleSlider;
    using SimpleSlider::SimpleSlider;
};

}
