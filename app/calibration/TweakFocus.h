#pragma once
// TweakFocus: the last focus page, the overlay reduced to its top bar with "Finish".

#include "app/calibration/Focus1.h"

namespace orv {

/// Main thread only.
class TweakFocus : public Focus1 {
public:
    static std::shared_ptr<TweakFocus> create(gfx::Rect frame, const std::shared_ptr<MainHelpOverlay>&);

    MainHelpOverlay::BackgroundsPostion backPosition() const override
    {
        return MainHelpOverlay::BackgroundsPostion::top;
    }
    /// "Finish" in the bar tells the wizard's delegate; the left button fades away.
    void setUpButtons() override;
    void postSetUp() override;

protected:
    using Focus1::Focus1;
};

}
