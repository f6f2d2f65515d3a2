/*
 * Shows a line width by stroking a sample line of that width across the button. The width and the
 * inherited colour are the inputs to draw, so a new width only has to be stored and followed by a
 * repaint request.
 */
#include "app/viewfinder/LineThicknessButton.h"

#include "app/foundation/ColorConversions.h"
#include "app/viewkit/Palette.h"
#include "platform/core/Assert.h"
#include "platform/graphics/GraphicsContext.h"

namespace orv {

std::shared_ptr<LineThicknessButton> LineThicknessButton::create(gfx::Rect frame)
{
    std::shared_ptr<LineThicknessButton> button(new LineThicknessButton(frame));
    button->prepare();
    return button;
}

std::shared_ptr<LineThicknessButton> LineThicknessButton::create(
    gfx::Rect frame, double lineThickness, std::function<void()> closure)
{
    auto button = create(frame);
    button->m_lineThickness = lineThickness;
    button->setColorToUse(appColor());
    button->setHighlightColor(colorByChangingAlphaTo(appColor(), 0.5));
    button->setDidTouchUpInside(std::move(closure));
    button->setNeedsDisplay();
    return button;
}

LineThicknessButton::LineThicknessButton(gfx::Rect frame)
    : SimpleMenuButton(frame)
{
}

void LineThicknessButton::setLineThickness(double value)
{
    ORV_ASSERT_MAIN_THREAD();
    m_lineThickness = value;
    setNeedsDisplay();
}

void LineThicknessButton::touchDownEffects()
{
    // A press changes the alpha of the whole button, so the line need not be drawn again.
    setAlpha(0.5);
}

void LineThicknessButton::touchUpEffects()
{
    setAlpha(1);
}

void LineThicknessButton::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    // A button made from a frame alone may have no colour yet, and then nothing is drawn.
    if (!colorToUse())
        return;
    double w = bounds().width(), h = bounds().height();
    gfx::BezierPath path;
    // On a button 45 wide the line runs from x = 5 to x = 35; the stroke spreads evenly above and
    // below mid-height.
    path.moveTo({ 5, h / 2 });
    path.lineTo({ w - 10, h / 2 });
    path.setLineWidth(m_lineThickness);
    context.setStrokeColor(*colorToUse());
    context.strokePath(path);
}

}
