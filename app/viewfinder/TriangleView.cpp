/*
 * Draws one white triangle from the program's art, stretched to the view's bounds, on a clear
 * background.
 */
#include "app/viewfinder/TriangleView.h"

#include "app/art/DrawingRegistry.h"
#include "app/viewkit/ArtDrawing.h"
#include "platform/graphics/GraphicsContext.h"

namespace orv {

std::shared_ptr<TriangleView> TriangleView::create(gfx::Rect frame)
{
    return std::shared_ptr<TriangleView>(new TriangleView(frame));
}

TriangleView::TriangleView(gfx::Rect frame)
    : View(frame)
{
    setBackgroundColor(gfx::Color::clear());
    setNeedsDisplay();
}

void TriangleView::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    // drawArt is given no context, so this one is made current for the length of the call.
    gfx::CurrentContextScope scope(context);
    DrawingArguments arguments;
    arguments.frame = bounds();
    arguments.fillColor = m_theColor;
    drawArt("OrvaneIcons", makeSelector("drawTriangle", { "frame", "fillColor" }), arguments);
}

}
