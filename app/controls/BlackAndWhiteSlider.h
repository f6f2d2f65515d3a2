#pragma once
// BlackAndWhiteSlider: the slider panel over a dark-to-light track.

#include "app/controls/TintOverlayView.h"

namespace orv {

/// A 400-point dark-to-light slider from 0 to 1 whose pop-up shows the value to two places. Unlike the other panels
/// it reports every value, also before the user's first touch. Main thread only.
class BlackAndWhiteSlider : public TintOverlayView {
public:
    std::optional<std::string> stringForValue(ui::ValueTrackingSlider*, float) override;

protected:
    friend class TintOverlayView;
    using TintOverlayView::TintOverlayView;
    void setUp(const std::string& title) override;
};

}
