/*
 * Draws eight nested rectangles and, if asked, a spiral through them, scaled to the view's bounds.
 * `squares()` and `spiral()` both start from `drawingBox()`, so the two figures share one origin
 * and size at any aspect ratio. `draw()` makes its context current and hands `drawShell()` to the
 * shadow helper, which supplies the stroke colour. The setters change only the look and request a
 * redraw; the geometry is recomputed at each drawing.
 */
#include "app/viewfinder/SnailView.h"

#include "platform/core/Assert.h"
#include "platform/graphics/GraphicsContext.h"

#include <cmath>

namespace orv {

namespace {

/// One edge of a square: a fraction of the box with its snap offset.
struct Edge {
    double fraction;
    double offset;
};

// The adjustments are added after snapping, so they survive as fractions of a point. The right
// edge ends up at its snapped value plus both `adjustX` and `adjustWidth`; changing one alone
// moves it.
struct Square {
    Edge left, top, right, bottom;
    double adjustX, adjustY, adjustWidth, adjustHeight;
};

// The golden section cut clockwise: left, top, right, bottom, left, top, right, bottom.
constexpr Square goldenSquares[8] = {
    { { 0, 0.5 }, { 0, 0.5 }, { 0.61796, -0.2 }, { 0.9989, -0.2 }, 0, 0, 0.7, 0.7 },
    { { 0.61796, -0.2 }, { 0.00004, 0.45 }, { 1.0, 0.5 }, { 0.61728, 0.15 }, 0.7, 0.05, -0.7, 0.3 },
    { { 0.76359, -0.12 }, { 0.61726, 0.17 }, { 0.99999, -0.47 }, { 0.99887, -0.18 }, 0.62, 0.33, 0.35, 0.35 },
    { { 0.61794, -0.17 }, { 0.76411, -0.28 }, { 0.76359, -0.12 }, { 0.99892, -0.23 }, 0.67, 0.78, -0.05, -0.05 },
    { { 0.61794, -0.17 }, { 0.61728, 0.15 }, { 0.70917, 0.47 }, { 0.76408, -0.25 }, 0.67, 0.35, -0.65, 0.4 },
    { { 0.70918, 0.45 }, { 0.61728, 0.15 }, { 0.76361, -0.15 }, { 0.70533, -0.45 }, 0.05, 0.35, 0.6, 0.6 },
    { { 0.72776, -0.28 }, { 0.70533, -0.45 }, { 0.76359, -0.12 }, { 0.76408, -0.25 }, 0.78, 0.95, -0.15, -0.2 },
    { { 0.70917, 0.47 }, { 0.73403, 0.47 }, { 0.72776, -0.28 }, { 0.76411, -0.28 }, 0.03, 0.03, 0.75, 0.75 },
};

// Rounds an edge down to a whole point after adding its offset: 0.61796 of 100 with -0.2 gives
// 61.596, hence 61. Neighbours that use the same fraction and offset therefore land on the same
// point.
double snap(double length, Edge edge)
{
    return std::floor(length * edge.fraction + edge.offset);
}

}

std::shared_ptr<SnailView> SnailView::create(gfx::Rect frame, bool showSnail, gfx::Color color)
{
    return std::shared_ptr<SnailView>(new SnailView(frame, showSnail, color));
}

SnailView::SnailView(gfx::Rect frame, bool showSnail, gfx::Color color)
    : View(frame)
    , m_showSnail(showSnail)
    , m_color(color)
{
    setBackgroundColor(gfx::Color::clear());
}

void SnailView::setColor(gfx::Color color)
{
    ORV_ASSERT_MAIN_THREAD();
    m_color = color;
    setNeedsDisplay();
}

void SnailView::setLineShadow(std::optional<GuideShadow> shadow)
{
    ORV_ASSERT_MAIN_THREAD();
    m_lineShadow = shadow;
    setNeedsDisplay();
}

// Insets the frame by whole points. A 400 by 300 frame at the origin gives left 2, top 2, width
// 398 - 2 = 396 and height 298 - 2 + 0.05 = 296.05.
gfx::Rect SnailView::drawingBox(const gfx::Rect& f)
{
    double w = f.width(), h = f.height();
    double left = std::floor(w * 0.00501 + 0.5), top = std::floor(h * 0.00566 + 0.5);
    return { f.minX() + left, f.minY() + top, std::floor(w * 0.99499 + 0.5) - left,
        std::floor(h * 0.99357 + 0.45) - top + 0.05 };
}

std::array<gfx::Rect, 8> SnailView::squares(const gfx::Rect& bounds)
{
    gfx::Rect g = drawingBox(bounds);
    std::array<gfx::Rect, 8> result;
    for (size_t i = 0; i < 8; ++i) {
        const Square& s = goldenSquares[i];
        double left = snap(g.width(), s.left), top = snap(g.height(), s.top);
        // In a box 100 wide the first rectangle snaps to 0 and 61 and gets a width of 61.7. The
        // second starts at 61 + 0.7, so the two meet exactly at 61.7 and their shared line is
        // drawn in one place.
        result[i] = { g.minX() + left + s.adjustX, g.minY() + top + s.adjustY,
            snap(g.width(), s.right) - left + s.adjustWidth, snap(g.height(), s.bottom) - top + s.adjustHeight };
    }
    return result;
}

// Points are fractions of the drawing box, with v growing downwards, and are not snapped as the
// squares are. `curveTo()` takes the end point first, then the two control points. The path starts
// at the lower left, runs clockwise along the top and the right side, and winds inwards to its end
// at (0.70961, 0.73415).
gfx::BezierPath SnailView::spiral(const gfx::Rect& bounds)
{
    gfx::Rect g = drawingBox(bounds);
    auto at = [&](double u, double v) { return gfx::Point { g.minX() + u * g.width(), g.minY() + v * g.height() }; };
    gfx::BezierPath path;
    path.moveTo(at(0.00073, 1.0));
    path.curveTo(at(0.61936, 0.00012), at(0.00073, 0.44733), at(0.27742, 0.00012));
    path.lineTo(at(0.6179, 0.00012));
    path.curveTo(at(0.99927, 0.61652), at(0.8287, 0.00012), at(0.99927, 0.27581));
    path.curveTo(at(0.76201, 1.0), at(0.99927, 0.82848), at(0.89315, 1.0));
    path.lineTo(at(0.76346, 1.0));
    path.curveTo(at(0.6179, 0.76473), at(0.68301, 1.0), at(0.6179, 0.89477));
    path.curveTo(at(0.70961, 0.61652), at(0.6179, 0.68281), at(0.65892, 0.61652));
    path.lineTo(at(0.70815, 0.61652));
    path.curveTo(at(0.76346, 0.70592), at(0.73872, 0.61652), at(0.76346, 0.6565));
    path.curveTo(at(0.72707, 0.76473), at(0.76346, 0.73843), at(0.74719, 0.76473));
    path.curveTo(at(0.70961, 0.73415), at(0.71742, 0.76473), at(0.70961, 0.75106));
    return path;
}

// Strokes into the current context and does nothing when there is none. Without a colour it falls
// back to the view's own; the rectangles are drawn even when the spiral is switched off.
void SnailView::drawShell(double stroke, std::optional<gfx::Color> color) const
{
    auto* context = gfx::GraphicsContext::current();
    if (!context)
        return;
    context->setStrokeColor(color.value_or(m_color));
    for (const auto& square : squares(bounds())) {
        auto path = gfx::BezierPath::rect(square);
        path.setLineWidth(stroke);
        context->strokePath(path);
    }
    if (!m_showSnail)
        return;
    auto path = spiral(bounds());
    path.setLineWidth(stroke);
    path.setMiterLimit(3);
    path.setLineCap(gfx::LineCap::round);
    path.setLineJoin(gfx::LineJoin::round);
    context->strokePath(path);
}

void SnailView::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    // `drawShell()` looks up the current context instead of taking one, so this scope must last
    // until the stroking below is done.
    gfx::CurrentContextScope scope(context);
    // The callback has to stroke in the colour it is handed, not in `m_color`, since the helper
    // decides the colour of each pass.
    strokeWithShadow(context, m_lineShadow, m_color, [&](gfx::Color color) { drawShell(1, color); });
}

}
