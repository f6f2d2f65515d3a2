/*
 * Strokes frame lines along the view's edges, with the style choosing the paths and the tick
 * lengths choosing how far they reach. A set-up's values are copied into the fields by
 * updateWithFrameMarkings, which also rebuilds the centre marker. Drawing derives the paths afresh
 * from the bounds and those fields, so a change shows only after a redraw is asked for.
 */
#include "app/viewfinder/BasicFrameLines.h"

#include "app/viewfinder/CenterCross.h"

#include "platform/core/Assert.h"
#include "platform/graphics/GraphicsContext.h"

namespace orv {

namespace {

// Above this width the line width is multiplied by four.
constexpr double overlayImageWidth = 1000;

}

std::shared_ptr<BasicFrameLines> BasicFrameLines::create(gfx::Rect frame)
{
    return std::shared_ptr<BasicFrameLines>(new BasicFrameLines(frame));
}

BasicFrameLines::BasicFrameLines(gfx::Rect frame)
    : View(frame)
{
    setBackgroundColor(gfx::Color::clear());
    setNeedsDisplay();
}

void BasicFrameLines::setStyle(Style value)
{
    ORV_ASSERT_MAIN_THREAD();
    m_style = value;
    setNeedsDisplay();
}

void BasicFrameLines::setLinesColor(std::optional<gfx::Color> value)
{
    ORV_ASSERT_MAIN_THREAD();
    m_linesColor = value;
    setNeedsDisplay();
}

// Overwrites whatever the single setters had set, apart from the tick proportion.
void BasicFrameLines::updateWithFrameMarkings(const FramelineMarkings& markings)
{
    ORV_ASSERT_MAIN_THREAD();
    m_lineWidth = static_cast<double>(markings.lineWidth());
    // Strictly wider: a view of exactly 1000 keeps the plain width, while a width of 2 becomes 8
    // in a view of 2000.
    if (frame().width() > overlayImageWidth)
        m_lineWidth *= 4;
    m_style = markings.style();
    m_lineStyle = markings.lineStyle();
    m_styleSize = markings.styleSize();
    setLinesColor(markings.lineColor());
    // Without this the old marker would remain a subview and be drawn along with the new one.
    if (m_centerCross)
        m_centerCross->removeFromSuperview();
    // Made from the present bounds, and the layout pass here does not resize it, so call this
    // again after the view changes size.
    m_centerCross = CenterCross::create(bounds());
    addSubview(m_centerCross);
    m_centerCross->updateWithFrameMarkings(markings);
    setNeedsDisplay();
}

// The size step's numeric value multiplies the length: a height of 660 and a step valued 2 give
// 660 / 22 * 2 = 60 points.
double BasicFrameLines::heightTick() const
{
    double h = bounds().height();
    // At half the side, ticks from opposite corners would meet in the middle.
    if (m_style == Style::fullRectangle || m_style == Style::leftAndRight)
        return h / 2;
    // Zero collapses the vertical part of each corner path to a point, which leaves only the
    // horizontal mark.
    if (m_style == Style::horizontalCorners)
        return 0;
    return h * m_verticalTickProp * static_cast<double>(m_styleSize);
}

// The mirror of heightTick for the horizontal axis: here verticalCorners is the style that gets 0.
double BasicFrameLines::widthTick() const
{
    double w = bounds().width();
    if (m_style == Style::fullRectangle || m_style == Style::topAndBottom)
        return w / 2;
    if (m_style == Style::verticalCorners)
        return 0;
    return w * m_verticalTickProp * static_cast<double>(m_styleSize);
}

// Joins the points in order as one open path, which carries the current line width. An empty list
// gives an empty path.
gfx::BezierPath BasicFrameLines::polyline(std::initializer_list<gfx::Point> points) const
{
    gfx::BezierPath path;
    bool first = true;
    for (auto p : points) {
        if (first)
            path.moveTo(p);
        else
            path.lineTo(p);
        first = false;
    }
    path.setLineWidth(m_lineWidth);
    return path;
}

gfx::BezierPath BasicFrameLines::topLeftLine() const
{
    double th = heightTick(), tw = widthTick();
    // Goes from the end of one tick through the corner to the end of the other, so the two are
    // joined at the corner instead of being separate strokes.
    return polyline({ { 0, th }, { 0, 0 }, { tw, 0 } });
}

gfx::BezierPath BasicFrameLines::topRightLine() const
{
    double w = bounds().width(), th = heightTick(), tw = widthTick();
    return polyline({ { w, th }, { w, 0 }, { w - tw, 0 } });
}

gfx::BezierPath BasicFrameLines::bottomLeftLine() const
{
    double h = bounds().height(), th = heightTick(), tw = widthTick();
    return polyline({ { 0, h - th }, { 0, h }, { tw, h } });
}

gfx::BezierPath BasicFrameLines::bottomRightLine() const
{
    double w = bounds().width(), h = bounds().height(), th = heightTick(), tw = widthTick();
    return polyline({ { w, h - th }, { w, h }, { w - tw, h } });
}

// Runs the full height with a tick turned inwards at both ends, like a bracket; in the
// leftAndRight style the tick has the sized length.
gfx::BezierPath BasicFrameLines::leftBar() const
{
    double h = bounds().height(), tw = widthTick();
    return polyline({ { tw, 0 }, { 0, 0 }, { 0, h }, { tw, h } });
}

gfx::BezierPath BasicFrameLines::rightbar() const
{
    double w = bounds().width(), h = bounds().height(), tw = widthTick();
    return polyline({ { w - tw, 0 }, { w, 0 }, { w, h }, { w - tw, h } });
}

// The counterpart of leftBar: full width, with ticks pointing down by heightTick.
gfx::BezierPath BasicFrameLines::topBar() const
{
    double w = bounds().width(), th = heightTick();
    return polyline({ { 0, th }, { 0, 0 }, { w, 0 }, { w, th } });
}

gfx::BezierPath BasicFrameLines::bottomBar() const
{
    double w = bounds().width(), h = bounds().height(), th = heightTick();
    return polyline({ { 0, h - th }, { 0, h }, { w, h }, { w, h - th } });
}

gfx::BezierPath BasicFrameLines::fullRect() const
{
    auto path = gfx::BezierPath::rect({ 0, 0, bounds().width(), bounds().height() });
    path.setLineWidth(m_lineWidth);
    return path;
}

// The three corner styles share the same four paths and differ only through the tick lengths, one
// of which is 0 for verticalCorners and horizontalCorners.
std::vector<gfx::BezierPath> BasicFrameLines::stylePaths() const
{
    switch (m_style) {
    case Style::fullRectangle:
        return { fullRect() };
    case Style::topAndBottom:
        return { topBar(), bottomBar() };
    case Style::leftAndRight:
        return { leftBar(), rightbar() };
    case Style::corners:
    case Style::verticalCorners:
    case Style::horizontalCorners:
        break;
    }
    return { topLeftLine(), topRightLine(), bottomLeftLine(), bottomRightLine() };
}

// The paths depend on the bounds, so a new size needs a new drawing.
void BasicFrameLines::layoutSubviews()
{
    setNeedsDisplay();
}

void BasicFrameLines::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    // The holder and the style buttons always give a colour before the first drawing.
    if (!m_linesColor)
        return;
    auto paths = stylePaths();
    context.setStrokeColor(*m_linesColor);
    // The solid colour goes down first for both line styles, because the black dashes must lie
    // over it.
    for (const auto& path : paths)
        context.strokePath(path);
    if (m_lineStyle != LineStyle::dashed)
        return;
    // Dashes scale with the line: a width of 2 gives 8 points of black, then 8 where the colour
    // shows through.
    double d = 4 * m_lineWidth;
    context.setStrokeColor(gfx::Color::black());
    // Taken by value, since setting the dash changes the path.
    for (auto path : paths) {
        path.setLineDash({ d, d, d, d }, 0);
        context.strokePath(path);
    }
}

}
