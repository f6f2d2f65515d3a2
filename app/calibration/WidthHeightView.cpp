/*
 * Lays out a centred text between two arrows and strokes the lines that join them. The arrows are
 * placed once, while the view is built, and the label is measured and placed again for each new
 * length. Drawing keeps no geometry of its own: it reads the current frames of the three subviews,
 * so a change to any of them needs a redraw.
 */
#include "app/calibration/WidthHeightView.h"

#include "app/viewkit/Palette.h"
#include "app/viewkit/PlainIcon.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"

namespace orv {

std::shared_ptr<WidthHeightView> WidthHeightView::create(gfx::Rect frame)
{
    std::shared_ptr<WidthHeightView> view(new WidthHeightView(frame));
    // Subviews are added here, not in the constructor, so the view already has its shared owner
    // when they are attached.
    view->build();
    return view;
}

WidthHeightView::WidthHeightView(gfx::Rect frame)
    : ui::View(frame)
{
}

void WidthHeightView::build()
{
    setBackgroundColor(gfx::Color::clear());
    m_label = StandardLabel::create(bounds(), 20, gfx::TextAlignment::center);
    m_label->setTextColor(hilightBlue());
    addSubview(m_label);

    double middle = bounds().size.height / 2;
    m_leftArrow = PlainIcon::create({ 0, 0, 10, 10 }, SimpleButtonType::arrowView, hilightBlue());
    addSubview(m_leftArrow);
    rotate(*m_leftArrow, -90);
    setX(*m_leftArrow, 10);
    setCenterY(*m_leftArrow, middle);

    m_rightArrow = PlainIcon::create({ 0, 0, 10, 10 }, SimpleButtonType::arrowView, hilightBlue());
    addSubview(m_rightArrow);
    rotate(*m_rightArrow, 90);
    setRightX(*m_rightArrow, bounds().size.width - 10);
    setCenterY(*m_rightArrow, middle);
}

void WidthHeightView::setLength(std::string length)
{
    m_length = std::move(length);
    m_label->setText(m_length);
    m_label->sizeToFit();
    auto size = m_label->frame().size;
    m_label->setFrame({ 0, 0, size.width + 10, size.height });
    // Centring comes last because the frame set just before puts the label at the origin.
    m_label->setCenter({ bounds().size.width / 2, bounds().size.height / 2 });
    setNeedsDisplay();
}

void WidthHeightView::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    // The label's frame includes its padding, which leaves the gap between line ends and text.
    double middle = bounds().size.height / 2;
    gfx::BezierPath lines;
    lines.moveTo({ rightX(*m_leftArrow), middle });
    lines.lineTo({ x(*m_label), middle });
    lines.moveTo({ rightX(*m_label), middle });
    lines.lineTo({ x(*m_rightArrow), middle });
    lines.setLineWidth(2);
    context.setStrokeColor(hilightBlue());
    context.strokePath(lines);
}

}
