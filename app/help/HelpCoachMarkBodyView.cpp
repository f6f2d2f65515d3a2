/*
 * A control filled by one text view and sized in two steps: `sizeThatFits` measures the text at a
 * given width, and once the box has its frame `layoutSubviews` stretches the text over it. A box
 * created with an empty frame therefore gets its text area later.
 */
#include "app/help/HelpCoachMarkBodyView.h"

#include "app/shell/TextFaces.h"
#include "app/viewkit/AppFonts.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/ViewLook.h"
#include "platform/ui/TextView.h"

namespace orv {

HelpCoachMarkBodyView::HelpCoachMarkBodyView(gfx::Rect frame)
    : ui::Control(frame)
{
}

std::shared_ptr<HelpCoachMarkBodyView> HelpCoachMarkBodyView::create(gfx::Rect frame)
{
    std::shared_ptr<HelpCoachMarkBodyView> body(new HelpCoachMarkBodyView(frame));
    body->setupInnerViewHierarchy();
    return body;
}

void HelpCoachMarkBodyView::setupInnerViewHierarchy()
{
    setBackgroundColor(helpBlue());
    roundCorner(*this, 5);
    m_hintLabel = ui::TextView::create(bounds());
    m_hintLabel->setBackgroundColor(gfx::Color::clear());
    m_hintLabel->setTextColor(gfx::Color::white());
    m_hintLabel->setFont(uiFont(shell::helpFont(15)));
    m_hintLabel->setTextAlignment(gfx::TextAlignment::justified);
    m_hintLabel->setEditable(false);
    m_hintLabel->setUserInteractionEnabled(false);
    addSubview(m_hintLabel);
}

gfx::Size HelpCoachMarkBodyView::sizeThatFits(gfx::Size size) const
{
    // The huge height limit lets the text take the lines it needs, and the offered height is
    // ignored: 350 by 800 with text 120 high gives 350 by 120.
    auto fitted = m_hintLabel->sizeThatFits({ size.width, 1e6 });
    return { size.width, fitted.height };
}

void HelpCoachMarkBodyView::layoutSubviews()
{
    // The text fills the box edge to edge.
    m_hintLabel->setFrame(bounds());
}

}
