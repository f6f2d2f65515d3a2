// The hand pictures of the stand-ins' gesture hints, and the view that shows one.

#include "app/silhouettes/TouchesHand.h"
#include "app/silhouettes/SilhouettesCode.h"

#include "app/viewkit/Palette.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"

#include <cmath>

namespace orv {

namespace {

// A box of the frame given in fractions of its width and height, its edges on whole points.
gfx::Rect part(const gfx::Rect& frame, double left, double right, double top, double bottom)
{
    // Flooring each edge, and not the size, lets boxes that share a fraction share an edge. In a
    // frame 64 points wide at x 0, fractions 0.40 to 0.48 give 25.6 and 30.72, so the box runs
    // from 25 to 30. Edges are whole points only when the frame's own origin is.
    double x0 = frame.minX() + std::floor(left * frame.width());
    double x1 = frame.minX() + std::floor(right * frame.width());
    double y0 = frame.minY() + std::floor(top * frame.height());
    double y1 = frame.minY() + std::floor(bottom * frame.height());
    // A narrow box in a small frame can floor to nothing: 0.45 to 0.48 of 10 points is 4 to 4. The
    // clamp keeps reversed fractions from giving a negative size.
    return gfx::Rect(x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0));
}

// A point of a box in fractions of it.
gfx::Point at(const gfx::Rect& box, double x, double y)
{
    // Unlike `part`, this does not round, so outlines built from it keep their proportions at
    // small sizes.
    return { box.minX() + x * box.width(), box.minY() + y * box.height() };
}

const gfx::Color& nailGrey()
{
    static const gfx::Color grey = gfx::Color::rgba(0.5, 0.5, 0.5, 1);
    return grey;
}

void fill(gfx::GraphicsContext& context, const gfx::BezierPath& path, const gfx::Color& color, double alpha = 1)
{
    // The saved state keeps the alpha and fill colour of one shape from reaching the next, which
    // matters after the pale marks drawn at 0.4.
    context.saveState();
    if (alpha < 1)
        context.setAlpha(alpha);
    context.setFillColor(color);
    context.fillPath(path);
    context.restoreState();
}

// A finger as a rounded bar from its tip box down to the palm.
gfx::BezierPath finger(const gfx::Rect& box, double x, double top, double width, double bottom)
{
    // `x` is the bar's centre line, and the corner radius of half the width makes both ends round.
    // Callers pass a `bottom` lower than the palm's `top`, so that the lower end runs into the
    // palm.
    return gfx::BezierPath::roundedRect(
        gfx::Rect(at(box, x - width / 2, top).x, at(box, 0, top).y, width * box.width(), (bottom - top) * box.height()),
        width * box.width() / 2);
}

// The palm and wrist of a hand in its box: a rounded block below the fingers narrowing to the wrist.
gfx::BezierPath palm(const gfx::Rect& box, double top)
{
    gfx::BezierPath path;
    path.moveTo(at(box, 0.08, top));
    path.lineTo(at(box, 0.92, top));
    // The end point comes first, then the two control points. The last curve therefore ends at
    // (0.08, `top`), where the outline began, and a change to the start must be repeated there.
    path.curveTo(at(box, 0.80, 0.78), at(box, 0.98, top + 0.2), at(box, 0.92, 0.66));
    path.lineTo(at(box, 0.78, 1.0));
    path.lineTo(at(box, 0.22, 1.0));
    path.lineTo(at(box, 0.20, 0.78));
    path.curveTo(at(box, 0.08, top), at(box, 0.02, 0.66), at(box, 0.02, top + 0.2));
    path.close();
    return path;
}

}

void SilhouettesCode::drawPinchGesture(
    const gfx::Rect& frame, const gfx::Color& gestureColor, const gfx::Color& handColor)
{
    // The painters take the current context and not a parameter; without one they draw nothing.
    auto* context = gfx::GraphicsContext::current();
    if (!context)
        return;
    // Marks go down before the hand and the nails after it, so the fingertips cover part of the
    // marks. This pale spot is where the moving finger starts.
    fill(*context, gfx::BezierPath::oval(part(frame, 0.40, 0.48, 0.08, 0.17)), gestureColor, 0.4);
    auto moving = part(frame, 0.46, 0.64, 0.08, 0.18);
    // The circle, shaft and head form one path filled once. In a 100 by 100 frame the circle spans
    // x 46 to 56, the shaft 51 to 60.9 and the head 60.4 to 64, so each piece overlaps the next
    // without a gap. The circle's diameter is the box's height, so the arrow relies on a box wider
    // than it is high.
    gfx::BezierPath arrow
        = gfx::BezierPath::oval(gfx::Rect(moving.minX(), moving.minY(), moving.height(), moving.height()));
    arrow.append(gfx::BezierPath::rect(gfx::Rect(moving.minX() + moving.height() * 0.5,
        moving.midY() - moving.height() * 0.12, moving.width() * 0.55, moving.height() * 0.24)));
    gfx::BezierPath head;
    head.moveTo({ moving.maxX() - moving.width() * 0.2, moving.minY() + moving.height() * 0.15 });
    head.lineTo({ moving.maxX(), moving.midY() });
    head.lineTo({ moving.maxX() - moving.width() * 0.2, moving.maxY() - moving.height() * 0.15 });
    head.close();
    arrow.append(head);
    fill(*context, arrow, gestureColor);
    fill(*context, gfx::BezierPath::oval(part(frame, 0.15, 0.25, 0.30, 0.40)), gestureColor);

    auto hand = part(frame, 0.19, 0.74, 0.12, 0.92);
    gfx::BezierPath shape = palm(hand, 0.45);
    // The index finger's centre falls at 0.19 + 0.57 × 0.55, about 0.50 of the frame's width,
    // under the nail drawn at 0.49 to 0.52. The nails use frame fractions, so moving the hand box
    // means moving them too.
    shape.append(finger(hand, 0.57, 0.0, 0.12, 0.55));
    // The thumb reaches out to the left.
    gfx::BezierPath thumb;
    // Both ends of the thumb's outline, at heights 0.62 and 0.50, lie below the palm's top of
    // 0.45, so the closing edge falls within the palm.
    thumb.moveTo(at(hand, 0.30, 0.62));
    thumb.curveTo(at(hand, 0.02, 0.30), at(hand, 0.18, 0.55), at(hand, 0.0, 0.38));
    thumb.curveTo(at(hand, 0.14, 0.28), at(hand, 0.04, 0.22), at(hand, 0.12, 0.22));
    thumb.curveTo(at(hand, 0.40, 0.50), at(hand, 0.24, 0.36), at(hand, 0.34, 0.44));
    thumb.close();
    shape.append(thumb);
    fill(*context, shape, handColor);
    fill(*context, gfx::BezierPath::oval(part(frame, 0.20, 0.24, 0.35, 0.39)), nailGrey());
    fill(*context, gfx::BezierPath::oval(part(frame, 0.49, 0.52, 0.12, 0.15)), nailGrey());
}

void SilhouettesCode::drawDragGesture(
    const gfx::Rect& frame, const gfx::Color& gestureColor, const gfx::Color& handColor)
{
    auto* context = gfx::GraphicsContext::current();
    if (!context)
        return;
    fill(*context, gfx::BezierPath::oval(part(frame, 0.42, 0.51, 0.11, 0.20)), gestureColor);
    // The finger's centre is 0.35 + 0.40 × 0.30 = 0.47 of the frame's width, close to the middle
    // of the mark and the nail at 0.465.
    auto hand = part(frame, 0.35, 0.65, 0.15, 0.89);
    gfx::BezierPath shape = palm(hand, 0.42);
    shape.append(finger(hand, 0.40, 0.0, 0.22, 0.5));
    fill(*context, shape, handColor);
    fill(*context, gfx::BezierPath::oval(part(frame, 0.45, 0.48, 0.16, 0.18)), nailGrey());
}

void SilhouettesCode::drawTwoFingerGesture(
    const gfx::Rect& frame, const gfx::Color& gestureColor, const gfx::Color& handColor)
{
    auto* context = gfx::GraphicsContext::current();
    if (!context)
        return;
    // The pale and the full mark sit at the tips of the two fingers, whose centres come to about
    // 0.54 and 0.42 of the frame's width.
    fill(*context, gfx::BezierPath::oval(part(frame, 0.50, 0.57, 0.11, 0.20)), gestureColor, 0.4);
    fill(*context, gfx::BezierPath::oval(part(frame, 0.35, 0.44, 0.11, 0.20)), gestureColor);
    auto hand = part(frame, 0.35, 0.65, 0.15, 0.89);
    gfx::BezierPath shape = palm(hand, 0.45);
    shape.append(finger(hand, 0.22, 0.0, 0.2, 0.55));
    shape.append(finger(hand, 0.62, 0.0, 0.2, 0.55));
    fill(*context, shape, handColor);
    fill(*context, gfx::BezierPath::oval(part(frame, 0.38, 0.41, 0.16, 0.18)), nailGrey());
    fill(*context, gfx::BezierPath::oval(part(frame, 0.51, 0.55, 0.15, 0.18)), nailGrey());
}

std::shared_ptr<TouchesHand> TouchesHand::create(gfx::Rect frame, FingerType type)
{
    // The constructor is protected, so `std::make_shared` could not reach it.
    return std::shared_ptr<TouchesHand>(new TouchesHand(frame, type));
}

TouchesHand::TouchesHand(gfx::Rect frame, FingerType type)
    : ui::View(frame)
    , gestureCOlor(appColor())
    , m_type(type)
{
    setBackgroundColor(gfx::Color::clear());
}

void TouchesHand::setType(FingerType type)
{
    // The repaint is asked for even when the type stays the same. The public colour fields have no
    // such setter, so whoever changes one must ask for a repaint.
    m_type = type;
    setNeedsDisplay();
}

void TouchesHand::draw(gfx::GraphicsContext&, gfx::Rect)
{
    // The pictures cross over: "pinch" shows the V hand and "twoFingers" the thumb and index.
    switch (m_type) {
    case FingerType::pinch:
        // The full bounds are passed, not the dirty rectangle, because every shape is placed as a
        // fraction of the frame it gets.
        SilhouettesCode::drawTwoFingerGesture(bounds(), gestureCOlor, handColor);
        break;
    case FingerType::twoFingers:
        SilhouettesCode::drawPinchGesture(bounds(), gestureCOlor, handColor);
        break;
    case FingerType::oneFinger:
        SilhouettesCode::drawDragGesture(bounds(), gestureCOlor, handColor);
        break;
    }
}

}
