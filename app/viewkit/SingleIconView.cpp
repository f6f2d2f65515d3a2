// The single-drawing view's colour and drawing pass.

#include "app/viewkit/SingleIconView.h"

#include "platform/graphics/GraphicsContext.h"

namespace orv {

SingleIconView::SingleIconView(gfx::Rect frame, gfx::Color color)
    : ui::View(frame)
    , m_iconRect(gfx::Rect(0, 0, frame.width(), frame.height()))
    , m_colorToUse(color)
{
    setBackgroundColor(gfx::Color::clear());
    setNeedsDisplay();
}

void SingleIconView::setColorToUse(std::optional<gfx::Color> color)
{
    m_colorToUse = color;
    setNeedsDisplay();
}

void SingleIconView::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    if (!m_iconRect || !m_colorToUse)
        return;
    // paintIcon() is given no context and paints into the current one, so this context has to be
    // current for the whole call; the scope ends that when draw() returns.
    gfx::CurrentContextScope scope(context);
    paintIcon(*m_iconRect, *m_colorToUse);
}

}
