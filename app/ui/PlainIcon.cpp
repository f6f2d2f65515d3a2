// The plain icon's drawing.

#include "app/ui/PlainIcon.h"

#include "platform/graphics/GraphicsContext.h"

namespace orv {

PlainIcon::PlainIcon(gfx::Rect frame)
    : ui::View(frame)
{
}

std::shared_ptr<PlainIcon> PlainIcon::create(gfx::Rect frame, SimpleButtonType type, gfx::Color color)
{
    std::shared_ptr<PlainIcon> icon(new PlainIcon(frame));
    icon->m_simpleButtonType = type;
    icon->m_colorToUse = color;
    icon->setBackgroundColor(gfx::Color::clear());
    // Starts at 0, 0 whatever the frame's origin, because drawing is done in the view's own
    // coordinates.
    icon->m_iconRect = gfx::Rect(0, 0, frame.width(), frame.height());
    icon->setNeedsDisplay();
    return icon;
}

void PlainIcon::setColorToUse(std::optional<gfx::Color> color)
{
    m_colorToUse = color;
    setNeedsDisplay();
}

// With any of the three cleared by a caller, nothing is painted.
void PlainIcon::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    if (!m_simpleButtonType || !m_iconRect || !m_colorToUse)
        return;
    // The icon drawing below is handed no context, so this one is made current for as long as the
    // scope lasts.
    gfx::CurrentContextScope scope(context);
    // The namespace is spelled out because a bare `draw` would find the member function and not
    // the free one.
    orv::draw(*m_simpleButtonType, *m_iconRect, *m_colorToUse);
}

}
