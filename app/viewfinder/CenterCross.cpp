/*
 * Draws a cross with an open middle, or a square dot, at the centre of the view. All its measures
 * come from one length, a fixed share of the view's height, which the small markers halve in part.
 * The set-up supplies the marker kind and line width, and drawing works out the shapes again from
 * the current bounds.
 */
#include "app/viewfinder/CenterCross.h"

#include "platform/core/Assert.h"
#include "platform/graphics/GraphicsContext.h"

namespace orv {

namespace {

/// Views this wide are laid over full-resolution overlay images, whose lines must stay as visible as on screen.
constexpr double overlayImageWidth = 1000;

}

std::shared_ptr<CenterCross> CenterCross::create(gfx::Rect frame)
{
    return std::shared_ptr<CenterCross>(new CenterCross(frame));
}

CenterCross::CenterCross(gfx::Rect frame)
    : View(frame)
{
    setBackgroundColor(gfx::Color::clear());
    setNeedsDisplay();
}

void CenterCross::setStyle(Marker value)
{
    ORV_ASSERT_MAIN_THREAD();
    m_style = value;
    setNeedsDisplay();
}

void CenterCross::setLinesColor(std::optional<gfx::Color> value)
{
    ORV_ASSERT_MAIN_THREAD();
    m_linesColor = value;
    setNeedsDisplay();
}

// The colour is set to white here, whatever line colour the set-up has for the frame.
void CenterCross::updateWithFrameMarkings(const FramelineMarkings& markings)
{
    ORV_ASSERT_MAIN_THREAD();
    m_lineWidth = static_cast<double>(markings.centerMarkerLineWidth());
    // The factor applies to the line width alone, as the arms already grow with the height.
    if (frame().width() > overlayImageWidth)
        m_lineWidth *= 4;
    setStyle(markings.centerMarker());
    setLinesColor(gfx::Color::white());
    setNeedsDisplay();
}

// Taken from the height for horizontal arms too, so all four arms are equally long in a view of
// any shape.
double CenterCross::fullTick() const
{
    return bounds().height() * m_verticalTickProp;
}

// The length of an arm, while fullTick is its distance from the centre. Small markers halve only
// the arm.
double CenterCross::heightTick() const
{
    double g = fullTick();
    return (m_style == Marker::smallCross || m_style == Marker::smallDot) ? g / 2 : g;
}

gfx::BezierPath CenterCross::line(gfx::Point from, gfx::Point to) const
{
    gfx::BezierPath path;
    path.moveTo(from);
    path.lineTo(to);
    path.setLineWidth(m_lineWidth);
    return path;
}

// With a fullTick of 20, the arm runs from 40 to 20 points left of the centre; for smallCross it
// runs from 30 to 20, so the gap stays the same.
gfx::BezierPath CenterCross::leftLine() const
{
    auto c = bounds().center();
    double g = fullTick(), a = heightTick();
    return line({ c.x - g - a, c.y }, { c.x - g, c.y });
}

gfx::BezierPath CenterCross::rightLine() const
{
    auto c = bounds().center();
    double g = fullTick(), a = heightTick();
    return line({ c.x + g, c.y }, { c.x + g + a, c.y });
}

gfx::BezierPath CenterCross::bottomLine() const
{
    auto c = bounds().center();
    double g = fullTick(), a = heightTick();
    return line({ c.x, c.y + g }, { c.x, c.y + g + a });
}

gfx::BezierPath CenterCross::topLine() const
{
    auto c = bounds().center();
    double g = fullTick(), a = heightTick();
    return line({ c.x, c.y - g }, { c.x, c.y - g - a });
}

// A square centred by stepping back half its side: 20 points wide for a fullTick of 20, or 10 for
// smallDot.
gfx::BezierPath CenterCross::centerDot() const
{
    auto c = bounds().center();
    double s = m_style == Marker::smallDot ? fullTick() / 2 : fullTick();
    return gfx::BezierPath::rect({ c.x - s / 2, c.y - s / 2, s, s });
}

// Both the centre and the tick length follow the bounds.
void CenterCross::layoutSubviews()
{
    setNeedsDisplay();
}

void CenterCross::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    // Every marker the program makes gets a set-up, and so its white, before it is first drawn.
    if (!m_linesColor)
        return;
    switch (m_style) {
    case Marker::cross:
    case Marker::smallCross:
        context.setStrokeColor(*m_linesColor);
        // The arms are stroked and the dot is filled, so the line width has no effect on dots.
        for (const auto& arm : { leftLine(), rightLine(), bottomLine(), topLine() })
            context.strokePath(arm);
        break;
    case Marker::dot:
    case Marker::smallDot:
        context.setFillColor(*m_linesColor);
        context.fillPath(centerDot());
        break;
    case Marker::none:
        break;
    }
}

}
