// The logo view's logo.

#include "app/viewkit/AppIcon.h"

namespace orv {

AppIcon::AppIcon(gfx::Rect frame, AppIconType type, gfx::Color color)
    : SingleIconView(frame, color)
    , m_simpleButtonType(type)
{
}

std::shared_ptr<AppIcon> AppIcon::create(gfx::Rect frame, AppIconType type, gfx::Color color)
{
    return std::shared_ptr<AppIcon>(new AppIcon(frame, type, color));
}

void AppIcon::paintIcon(const gfx::Rect& rect, const gfx::Color& color)
{
    // Without a type nothing is painted. The orv:: prefix names the free function from AppIconType
    // rather than a member called draw.
    if (m_simpleButtonType)
        orv::draw(*m_simpleButtonType, rect, color);
}

}
