#pragma once
// LensCellWithAngleOfView: the lens row with a check mark that also shows the lens's horizontal angle of view.

#include "app/ui/LensPickerCell.h"

namespace orv {

class FOVView;

/// The lens row with a 120 by 30 angle-of-view readout (wedge and whole degrees, 14-point figure) at x = 120,
/// centred on the row's height and half transparent, over the title. The owner sets the title, the state with
/// `setSwitch` and the angle through `fovView()->setFov`. Main thread only.
class LensCellWithAngleOfView : public LensPickerCell {
public:
    static std::shared_ptr<LensCellWithAngleOfView> create(gfx::Rect frame);

    const std::shared_ptr<FOVView>& fovView() const { return m_fovView; }
    gfx::Color color() const { return m_color; }
    /// The colour of the readout's figure; white at first.
    void setColor(gfx::Color);

protected:
    friend class OptionsTableCell;
    using LensPickerCell::LensPickerCell;
    void setUp() override;

private:
    std::shared_ptr<FOVView> m_fovView;
    gfx::Color m_color { gfx::Color::white() };
};

}
