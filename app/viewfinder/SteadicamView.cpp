/*
 * Draws a white line in three pieces and turns the middle one with the reported roll. build lays
 * out the pieces and the badge once; updateSteadicam then only sets the middle piece's transform
 * and the badge's text. The badge is a child of the middle piece, so it turns along with it.
 */
#include "app/viewfinder/SteadicamView.h"

#include "app/foundation/ColorConversions.h"
#include "app/foundation/NumberRounding.h"
#include "app/foundation/NumberTexts.h"
#include "app/shell/GlobalFlags.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"
#include "platform/core/Assert.h"

namespace orv {

std::shared_ptr<SteadicamView> SteadicamView::create(gfx::Rect frame)
{
    auto view = std::shared_ptr<SteadicamView>(new SteadicamView(frame));
    view->build();
    return view;
}

SteadicamView::SteadicamView(gfx::Rect frame)
    : View(frame)
{
}

void SteadicamView::build()
{
    double W = bounds().width();
    setBackgroundColor(gfx::Color::clear());
    setUserInteractionEnabled(false);
    auto holder = ui::View::create({ 0, 0, W, 50 });
    addSubview(holder);
    // For a width of 300 the pieces span 0 to 130, 130 to 170 and 170 to 300, so they meet without
    // gaps when level.
    auto left = ui::View::create({ 0, 0, W / 2 - 20, 2 });
    left->setBackgroundColor(gfx::Color::white());
    holder->addSubview(left);
    auto right = ui::View::create({ W / 2 + 20, 0, W / 2 - 20, 2 });
    right->setBackgroundColor(gfx::Color::white());
    holder->addSubview(right);
    m_animatingLine = ui::View::create({ W / 2 - 20, 0, 40, 2 });
    m_animatingLine->setBackgroundColor(gfx::Color::white());
    holder->addSubview(m_animatingLine);

    m_headingLabel = StandardLabel::create({ 0, 0, 30, 30 }, 13, gfx::TextAlignment::center, "20°");
    m_headingLabel->setTextColor(gfx::Color::white());
    setY(*m_headingLabel, 2);
    m_headingLabel->setBackgroundColor(colorByChangingAlphaTo(gfx::Color::black(), 0.5));
    m_headingLabel->setAdjustsFontSizeToFitWidth(true);
    // Added before the centring below, which works against the superview.
    m_animatingLine->addSubview(m_headingLabel);
    horizontallyCenterInSuperView(*m_headingLabel);
    makeCircle(*m_headingLabel);
    m_headingLabel->setText("20°");
}

void SteadicamView::updateSteadicam(double roll)
{
    ORV_ASSERT_MAIN_THREAD();
    double shown = shell::orvanePro() ? -roll : roll;
    // For a roll of 10, orvanePro gives a shown value of -10 and a turn of +10 degrees; otherwise
    // the shown value is 10 and the turn -10. The transform is replaced, not added to, so reports
    // don't accumulate.
    m_animatingLine->setTransform(gfx::AffineTransform::rotation(degreesToRadians(-shown)));
    m_headingLabel->setText(roundTo(shown, 0) + "°");
}

}
