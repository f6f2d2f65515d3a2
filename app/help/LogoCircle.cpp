/*
 * Builds a menu entry's round icon in one pass: the view is made circular, then given either the
 * sun logo at full size or a plain icon in a centred square, whose place is kept in m_iconRect.
 */
#include "app/help/LogoCircle.h"

#include "app/foundation/ColorConversions.h"
#include "app/help/SunAppPopUp.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/PlainIcon.h"
#include "app/viewkit/ViewLook.h"

namespace orv {

LogoCircle::LogoCircle(gfx::Rect frame)
    : ui::View(frame)
    , m_colorToUse(appColor())
{
}

std::shared_ptr<LogoCircle> LogoCircle::create(gfx::Rect frame, TesselMenuChoice type)
{
    std::shared_ptr<LogoCircle> circle(new LogoCircle(frame));
    circle->m_simpleButtonType = type;
    circle->m_iconRect = circle->bounds();
    makeCircle(*circle);
    circle->setUserInteractionEnabled(false);
    if (type == TesselMenuChoice::brisel) {
        circle->addSubview(RoundBriselLogo::create(circle->bounds()));
    } else {
        // The inset is taken from the width and used on both axes, so the icon is centred only in
        // a square frame. At 130 by 130 the icon is 60 and the inset (130 - 60) / 2 = 35.
        double side = frame.size.height > 120 ? 60 : 50;
        double inset = (frame.size.width - side) / 2;
        circle->m_iconRect = gfx::Rect(inset, inset, side, side);
        circle->addSubview(PlainIcon::create(*circle->m_iconRect, icon(type), *circle->m_colorToUse));
    }
    circle->setNeedsDisplay();
    circle->setBackgroundColor(colorByChangingAlphaTo(gfx::Color::black(), 0.9));
    return circle;
}

}
