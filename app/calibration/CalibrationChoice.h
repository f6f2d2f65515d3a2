#pragma once
// CalibrationChoice: the calibration help's choice between comparison with the cinema camera and measurement.

#include "app/calibration/Focus2.h"

namespace orv {

/// Two columns, each with a button under it; blue and yellow panels. Main thread only.
class CalibrationChoice : public Focus2 {
public:
    static std::shared_ptr<CalibrationChoice> create(gfx::Rect frame, const std::shared_ptr<MainHelpOverlay>&);

    std::string title() const override { return "Comparison "; }
    std::string mainText() const override;
    gfx::Color mainColorBackGround() const override;
    gfx::Color secondColorBackGround() const override;
    MainHelpOverlay::BackgroundsPostion backPosition() const override
    {
        return MainHelpOverlay::BackgroundsPostion::split;
    }
    void postSetUp() override;

protected:
    using Focus2::Focus2;
};

}
