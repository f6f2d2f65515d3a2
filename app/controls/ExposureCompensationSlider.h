#pragma once
// ExposureCompensationSlider: the slider panel of the exposure compensation, -3 to +3.

#include "app/controls/BlackAndWhiteSlider.h"

namespace orv {

/// The dark-to-light panel whose pop-up reads the value x 6 - 3 to one place with a sign; it reports only after the
/// user's first touch. Main thread only.
class ExposureCompensationSlider : public BlackAndWhiteSlider {
public:
    std::optional<std::string> stringForValue(ui::ValueTrackingSlider*, float) override;

protected:
    friend class TintOverlayView;
    using BlackAndWhiteSlider::BlackAndWhiteSlider;
};

}
