// The lens row with its angle-of-view readout.

#include "app/viewfinder/LensCellWithAngleOfView.h"

#include "app/viewfinder/FOVView.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"

namespace orv {

std::shared_ptr<LensCellWithAngleOfView> LensCellWithAngleOfView::create(gfx::Rect frame)
{
    return make<LensCellWithAngleOfView>(frame);
}

void LensCellWithAngleOfView::setUp()
{
    LensPickerCell::setUp();
    m_fovView = FOVView::create(gfx::Rect(0, 0, 120, 30));
    m_fovView->fovLabel()->fontSize(14);
    addSubview(m_fovView);
    // Centring is measured against the superview, so the readout has to be added to the cell
    // first.
    verticallyCenterInSuperView(*m_fovView);
    setX(*m_fovView, 120);
    m_fovView->setAlpha(0.5);
}

// Needs setUp to have run, because the readout whose figure takes the colour is created there.
void LensCellWithAngleOfView::setColor(gfx::Color color)
{
    m_color = color;
    m_fovView->fovLabel()->setTextColor(color);
}

}
