/*
 * Lays an angle wedge and a degree label side by side and writes one angle to both. The children
 * are placed once, from the bounds at creation; setFov() changes only their content, and build()
 * has to run before it because it makes both children.
 */
#include "app/viewfinder/FOVView.h"

#include "app/cameraviews/FOVOval.h"

#include "app/foundation/DeviceFacts.h"
#include "app/foundation/NumberTexts.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/core/Assert.h"

namespace orv {

std::shared_ptr<FOVView> FOVView::create(gfx::Rect frame)
{
    auto view = std::shared_ptr<FOVView>(new FOVView(frame));
    view->build();
    return view;
}

FOVView::FOVView(gfx::Rect frame)
    : View(frame)
{
}

void FOVView::build()
{
    double w = bounds().width(), h = bounds().height();
    double fontSize = isIphone6OrSmaller() ? 15 : 20;
    // For a width of 100 the wedge is 40 points across and centred at 25, and the label starts at
    // 50.
    m_fovOval = FOVOval::create({ 0, 0, 0.8 * w / 2, 0.8 * w / 2 }, gfx::Color::white());
    addSubview(m_fovOval);
    verticallyCenterInSuperView(*m_fovOval);
    setCenterX(*m_fovOval, w / 4);
    m_fovLabel = StandardLabel::create({ 0, 0, w / 2, h }, fontSize, gfx::TextAlignment::left, "10°");
    addSubview(m_fovLabel);
    setX(*m_fovLabel, w / 2);
    m_fovLabel->setTextColor(gfx::Color::white());
    setBackgroundColor(gfx::Color::clear());
}

void FOVView::setFov(double degrees)
{
    ORV_ASSERT_MAIN_THREAD();
    m_fov = degrees;
    m_fovLabel->setText(roundTo(degrees, 0) + "°");
    m_fovOval->setFov(degrees);
}

}
