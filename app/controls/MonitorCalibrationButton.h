#pragma once
// MonitorCalibrationButton: a grey pill with a monitor icon and the words "Adjust Exposure to Monitor".

#include "app/controls/SimpleMenuButton.h"

namespace orv {

class StandardLabel;

/// The button ends 20 points after its text; a press recolours only the icon (the icon button's effects). Main
/// thread only.
class MonitorCalibrationButton : public SimpleMenuButton {
public:
    static std::shared_ptr<MonitorCalibrationButton> create(gfx::Rect frame);
    static std::shared_ptr<MonitorCalibrationButton> create(gfx::Rect frame, std::function<void()> closure);

    const std::shared_ptr<StandardLabel>& offsetLabel() const { return m_offsetLabel; }

protected:
    explicit MonitorCalibrationButton(gfx::Rect frame);
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    std::shared_ptr<StandardLabel> m_offsetLabel;
};

}
