#pragma once
// HelpTextBoxMeasurement: the calibration help's dimmed box of measurement instructions.

#include "app/calibration/HelpTextBoxWithClose.h"

namespace orv {

/// The comparison box in yellow, with its own text. Main thread only.
class HelpTextBoxMeasurement : public HelpTextBoxWithClose {
public:
    static std::shared_ptr<HelpTextBoxMeasurement> create(gfx::Rect frame, const std::shared_ptr<MainHelpOverlay>&);

    std::string mainText() const override;
    gfx::Color mainColorBackGround() const override;

protected:
    using HelpTextBoxWithClose::HelpTextBoxWithClose;
};

}
