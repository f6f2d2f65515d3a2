/*
 * Draws an outline in two strokes and keeps a small tag in its corner. create runs build before
 * handing the box out, because the colour, resize and layout methods use m_label without a check.
 * Changes of width, colour or size ask for a redisplay, and draw then reads the current fields.
 */
#include "app/viewfinder/Wireframe.h"

#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/core/Assert.h"
#include "platform/graphics/GraphicsContext.h"

namespace orv {

std::shared_ptr<Wireframe> Wireframe::create(gfx::Rect frame)
{
    std::shared_ptr<Wireframe> box(new Wireframe(frame));
    box->build();
    return box;
}

Wireframe::Wireframe(gfx::Rect frame)
    : ui::View(frame)
{
}

void Wireframe::build()
{
    setBackgroundColor(gfx::Color::clear());
    m_label = StandardLabel::create({ 0, 0, 20, 10 }, 10, gfx::TextAlignment::center);
    addSubview(m_label);
    m_label->setTextColor(gfx::Color::black());
    setUserInteractionEnabled(false);
    setNeedsDisplay();
}

void Wireframe::setLineWidth(double width)
{
    ORV_ASSERT_MAIN_THREAD();
    m_lineWidth = width;
    setNeedsDisplay();
}

void Wireframe::setLinesColor(gfx::Color color)
{
    ORV_ASSERT_MAIN_THREAD();
    m_linesColor = color;
    m_label->setBackgroundColor(color);
    setNeedsDisplay();
}

void Wireframe::resize()
{
    ORV_ASSERT_MAIN_THREAD();
    m_label->sizeToFit();
    // The extra 5 comes after sizeToFit, which sets the width anew; the tag's place in the corner
    // is left to layoutSubviews.
    setWidth(*m_label, width(*m_label) + 5);
    setNeedsDisplay();
}

gfx::BezierPath Wireframe::fullRect() const
{
    auto path = gfx::BezierPath::rect(bounds());
    path.setLineWidth(m_lineWidth);
    return path;
}

void Wireframe::layoutSubviews()
{
    setNeedsDisplay();
    setRightX(*m_label, bounds().width());
    setBottomY(*m_label, bounds().height());
}

void Wireframe::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    auto path = fullRect();
    context.setStrokeColor(m_linesColor);
    context.strokePath(path);
    context.saveState();
    // The black dashes, 4 on and 4 off, lie over a solid coloured line, so the colour shows in the
    // gaps. The saved state confines dash and black to this stroke.
    context.setLineDash(0, { 4, 4, 4, 4 });
    context.setStrokeColor(gfx::Color::black());
    context.strokePath(path);
    context.restoreState();
}

}
