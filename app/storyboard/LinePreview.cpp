// LinePreview: the checkerboard, then the squiggle drawing of the art library in the brush's look.

#include "app/storyboard/LinePreview.h"

#include "app/art/MenuButtons.h"
#include "app/viewkit/ArtDrawing.h"
#include "app/viewkit/ViewLook.h"

#include "platform/graphics/GraphicsContext.h"

namespace orv {

// Draws a sample stroke over a checkerboard from a shared brush. The brush is read at drawing
// time, so a change inside it shows at the next redraw, which setBrush requests even for the same
// brush.
LinePreview::LinePreview(gfx::Rect frame)
    : CheckeredBackGroundView(frame, 5)
{
}

std::shared_ptr<LinePreview> LinePreview::create(gfx::Rect frame, std::shared_ptr<Brush> brush)
{
    auto preview = std::shared_ptr<LinePreview>(new LinePreview(frame));
    preview->setOpacity(0.5);
    preview->m_brush = std::move(brush);
    preview->setBackgroundColor(gfx::Color::clear());
    roundCorner(*preview, 3);
    return preview;
}

void LinePreview::setBrush(std::shared_ptr<Brush> brush)
{
    m_brush = std::move(brush);
    setNeedsDisplay();
}

void LinePreview::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    // Drawn first, so the squares lie under the stroke and show through a translucent colour.
    drawCheckers(context);
    if (!m_brush)
        return;
    DrawingArguments arguments;
    arguments.frame = bounds();
    arguments.fillColor = m_brush->colorWithOpacity();
    arguments.lineWidth = m_brush->lineWidth();
    // drawArt is given no context, so this scope makes ours the current one and must last until
    // that call returns.
    gfx::CurrentContextScope scope(context);
    drawArt(MenuButtons::className, "drawSquiggleWithFrame:fillColor:lineWidth:", arguments);
}

}
