/*
 * Builds the thirds guide as a single path and strokes it in one colour, optionally dashed and
 * with a shadow. The path is worked out from the current bounds at each draw, so colour and shadow
 * are the only things the setters store before asking for a repaint.
 */
#include "app/viewfinder/LinedThirdsView.h"

#include "platform/core/Assert.h"
#include "platform/graphics/GraphicsContext.h"

namespace orv {

std::shared_ptr<LinedThirdsView> LinedThirdsView::create(gfx::Rect frame, gfx::Color color, bool dotted)
{
    return std::shared_ptr<LinedThirdsView>(new LinedThirdsView(frame, color, dotted));
}

LinedThirdsView::LinedThirdsView(gfx::Rect frame, gfx::Color color, bool dotted)
    : View(frame)
    , m_color(color)
    , m_dotted(dotted)
{
    setBackgroundColor(gfx::Color::clear());
}

void LinedThirdsView::setColor(gfx::Color color)
{
    ORV_ASSERT_MAIN_THREAD();
    m_color = color;
    setNeedsDisplay();
}

void LinedThirdsView::setLineShadow(std::optional<GuideShadow> shadow)
{
    ORV_ASSERT_MAIN_THREAD();
    m_lineShadow = shadow;
    setNeedsDisplay();
}

gfx::BezierPath LinedThirdsView::guidePath() const
{
    // With bounds of 310 by 210 the box is 300 by 200, the upright lines fall at x = 105 and
    // 204.8, and the level ones at y = 71.6 and 138.2.
    gfx::Rect b = bounds().insetBy(5, 5);
    double left = 5, top = 5, right = b.maxX(), bottom = b.maxY();
    auto path = gfx::BezierPath::rect({ left, top, b.width(), b.height() });
    auto line = [&](gfx::Point from, gfx::Point to) {
        path.moveTo(from);
        path.lineTo(to);
    };
    // The first line lies at an exact third; the others at the decimal fractions the guide has always used.
    line({ left + b.width() / 3, top }, { left + b.width() / 3, bottom });
    line({ left + b.width() * 0.666, top }, { left + b.width() * 0.666, bottom });
    line({ left, top + b.height() * 0.333 }, { right, top + b.height() * 0.333 });
    line({ left, top + b.height() * 0.666 }, { right, top + b.height() * 0.666 });
    path.setLineWidth(1);
    return path;
}

void LinedThirdsView::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    auto path = guidePath();
    // The dash pattern belongs to the context's state, so it is set between save and restore and
    // does not reach later drawing.
    context.saveState();
    if (m_dotted)
        context.setLineDash(0, { 4, 4 });
    strokeWithShadow(context, m_lineShadow, m_color, [&](gfx::Color color) {
        // Uses the colour handed in by strokeWithShadow, not m_color, so that the helper decides
        // what each stroke is painted with.
        context.setStrokeColor(color);
        context.strokePath(path);
    });
    context.restoreState();
}

}
