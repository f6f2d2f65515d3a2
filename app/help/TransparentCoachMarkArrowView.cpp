/*
 * Shows an arrow by nesting two views: an inner one that draws the shape with shared art code, and
 * an outer one that takes its size from it. Colour and direction are kept in the inner view and
 * read again at each drawing, so changing them needs a redraw request.
 */
#include "app/help/TransparentCoachMarkArrowView.h"

#include "app/viewkit/ArtDrawing.h"
#include "app/viewkit/Palette.h"
#include "platform/graphics/GraphicsContext.h"

namespace orv {

std::shared_ptr<TransparentCoachMarkArrowView::ArrowView> TransparentCoachMarkArrowView::ArrowView::create(
    double width, gfx::Color color, bool upwards)
{
    // The height follows from the width: 20 wide gives about 17.1 high.
    return std::shared_ptr<ArrowView>(new ArrowView({ 0, 0, width, width * 6 / 7 }, color, upwards));
}

TransparentCoachMarkArrowView::ArrowView::ArrowView(gfx::Rect frame, gfx::Color color, bool upwards)
    : ui::View(frame)
    , m_colorToUse(color)
    , m_upwards(upwards)
{
    setBackgroundColor(gfx::Color::clear());
    setNeedsDisplay();
}

void TransparentCoachMarkArrowView::ArrowView::setColorToUse(gfx::Color color)
{
    m_colorToUse = color;
    setNeedsDisplay();
}

void TransparentCoachMarkArrowView::ArrowView::setUpwards(bool upwards)
{
    m_upwards = upwards;
    setNeedsDisplay();
}

void TransparentCoachMarkArrowView::ArrowView::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    DrawingArguments arguments;
    arguments.frame = bounds();
    arguments.fillColor = m_colorToUse;
    arguments.flag = m_upwards;
    // `drawArt` is not handed a context, so this one is made current until the scope ends.
    gfx::CurrentContextScope scope(context);
    drawArt("MenuButtons", makeSelector("drawArrowView", { "frame", "fillColor", "upwards" }), arguments);
}

TransparentCoachMarkArrowView::TransparentCoachMarkArrowView(gfx::Rect frame)
    : ui::View(frame)
{
}

std::shared_ptr<TransparentCoachMarkArrowView> TransparentCoachMarkArrowView::create(
    CoachMark::ArrowOrientation orientation)
{
    // Made first, because its frame becomes the outer view's frame.
    auto arrow = ArrowView::create(20, helpBlue(), orientation == CoachMark::ArrowOrientation::top);
    std::shared_ptr<TransparentCoachMarkArrowView> view(new TransparentCoachMarkArrowView(arrow->frame()));
    view->m_arrow = arrow;
    view->addSubview(arrow);
    return view;
}

}
