/*
 * Paints translucent black around an optional clear rectangle, building the shape anew from the
 * current state at each draw. The setters store their value and ask for a redraw.
 */
#include "app/viewfinder/ShadedCutOut.h"

#include "app/foundation/ColorConversions.h"

#include "platform/core/Assert.h"
#include "platform/graphics/GraphicsContext.h"

namespace orv {

std::shared_ptr<ShadedCutOut> ShadedCutOut::create(gfx::Rect frame, gfx::Rect innerRect)
{
    return std::shared_ptr<ShadedCutOut>(new ShadedCutOut(frame, innerRect));
}

ShadedCutOut::ShadedCutOut(gfx::Rect frame, gfx::Rect innerRect)
    : View(frame)
    , m_innerRect(innerRect)
{
    setBackgroundColor(gfx::Color::clear());
    setNeedsDisplay();
}

void ShadedCutOut::setOpacity(double value)
{
    ORV_ASSERT_MAIN_THREAD();
    m_opacity = value;
    setNeedsDisplay();
}

void ShadedCutOut::setInnerRect(std::optional<gfx::Rect> value)
{
    ORV_ASSERT_MAIN_THREAD();
    m_innerRect = value;
    setNeedsDisplay();
}

// The shade's outer edge is the view's bounds, so a new size needs a new drawing even when the
// opacity and the rectangle are unchanged.
void ShadedCutOut::layoutSubviews()
{
    setNeedsDisplay();
}

void ShadedCutOut::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    // The even-odd fill of the clear rectangle and the bounds leaves the rectangle unpainted.
    auto path = m_innerRect ? gfx::BezierPath::rect(*m_innerRect) : gfx::BezierPath();
    // Points inside both rectangles are enclosed twice and stay clear. Without an inner rectangle
    // the bounds stand alone, and the whole view is shaded.
    path.append(gfx::BezierPath::rect(bounds()));
    path.setUsesEvenOddFillRule(true);
    path.apply(transform());
    context.setFillColor(colorByChangingAlphaTo(gfx::Color::black(), m_opacity));
    context.fillPath(path);
}

}
