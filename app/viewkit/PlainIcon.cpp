// The plain icon's kind.

#include "app/viewkit/PlainIcon.h"

namespace orv {

PlainIcon::PlainIcon(gfx::Rect frame, SimpleButtonType type, gfx::Color color)
    : SingleIconView(frame, color)
    , m_simpleButtonType(type)
{
}

std::shared_ptr<PlainIcon> PlainIcon::create(gfx::Rect frame, SimpleButtonType type, gfx::Color color)
{
    return std::shared_ptr<PlainIcon>(new PlainIcon(frame, type, color));
}

void PlainIcon::paintIcon(const gfx::Rect& rect, const gfx::Color& color)
{
    // An empty kind, which setSimpleButtonType() allows, paints nothing. The orv:: prefix selects
    // the free function, even if the class inherits a member called draw.
    if (m_simpleButtonType)
        orv::draw(*m_simpleButtonType, rect, color);
}

}
