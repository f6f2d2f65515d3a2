/*
 * Paints a single icon kind in one colour over a view's whole area. The factories and setters only
 * store the kind and colour and, where needed, ask for a redraw; the painting happens in the
 * drawing pass, which reads the stored values and the current bounds. That pass also records the
 * rectangle it used and counts itself.
 */
#include "app/controls/SwiftUIPlainIcon.h"

#include "platform/graphics/GraphicsContext.h"

namespace orv {

std::shared_ptr<SwiftUIPlainIcon> SwiftUIPlainIcon::create(gfx::Rect frame)
{
    return std::shared_ptr<SwiftUIPlainIcon>(new SwiftUIPlainIcon(frame));
}

std::shared_ptr<SwiftUIPlainIcon> SwiftUIPlainIcon::create(gfx::Rect frame, SimpleButtonType type, gfx::Color color)
{
    auto icon = create(frame);
    icon->m_simpleButtonType = type;
    icon->m_colorToUse = color;
    return icon;
}

std::shared_ptr<SwiftUIPlainIcon> SwiftUIPlainIcon::create(double width, SimpleButtonType type, gfx::Color color)
{
    return create(gfx::Rect(0, 0, width, width), type, color);
}

SwiftUIPlainIcon::SwiftUIPlainIcon(gfx::Rect frame)
    : ui::View(frame)
{
    setBackgroundColor(gfx::Color::clear());
    m_iconRect = bounds();
    setNeedsDisplay();
}

void SwiftUIPlainIcon::setColorToUse(gfx::Color color)
{
    m_colorToUse = color;
    setNeedsDisplay();
}

void SwiftUIPlainIcon::setSimpleButtonType(SimpleButtonType type)
{
    m_simpleButtonType = type;
    setNeedsDisplay();
}

void SwiftUIPlainIcon::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    // The whole bounds, whatever part is redrawn, and at the size the view has now.
    m_iconRect = bounds();
    ++m_drawCount;
    gfx::CurrentContextScope scope(context);
    // The qualifier is needed because the member `draw` hides the free function of the same name.
    orv::draw(m_simpleButtonType, *m_iconRect, m_colorToUse);
}

}
