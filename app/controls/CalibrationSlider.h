#pragma once
// CalibrationSlider: the slider panel that reads in degrees, with a reset button.

#include "app/controls/SimpleColoredSlider.h"

namespace orv {

class StandardButton;

/// The two-colour panel with an outlined "RESET" button at the right, whose action is the owner's; the pop-up shows
/// the value to three places and the label to two, both in degrees. Main thread only.
class CalibrationSlider : public SimpleColoredSlider {
public:
    const std::shared_ptr<StandardButton>& resetButton() const { return m_resetButton; }
    std::optional<std::string> stringForValue(ui::ValueTrackingSlider*, float) override;

protected:
    friend class TintOverlayView;
    using SimpleColoredSlider::SimpleColoredSlider;
    void setUp(const std::string& title) override;

private:
    std::shared_ptr<StandardButton> m_resetButton;
};

}
