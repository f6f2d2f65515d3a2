// Snapping and fraction-space path building for the vector drawings. Compiled without FMA contraction: an edge's
// extent × f is rounded before o is added, as the drawings' arithmetic requires.

#include "app/art/ArtGeometry.h"

#include "platform/graphics/GraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace orv {

// Rounds toward negative infinity, so -0.5 gives -1, not 0; snapGroup can pass negative values
// when an offset is negative.
double fastFloor(double v)
{
    return std::floor(v);
}

// Each edge is floor(extent × f + o) + c, measured from the frame's origin. With a width of 100, f
// 0.1625 and 0.8375 and o 0.5 give floor(16.75) = 16 and floor(84.25) = 84, so the group is 68
// wide. The origin and c are added after the floor, so a fractional origin stays fractional.
gfx::Rect snapGroup(const gfx::Rect& r, EdgeTriple left, EdgeTriple right, EdgeTriple top, EdgeTriple bottom)
{
    double x = r.minX(), y = r.minY(), w = r.width(), h = r.height();
    double floorLeft = fastFloor(w * left.f + left.o);
    double floorRight = fastFloor(w * right.f + right.o);
    double floorTop = fastFloor(h * top.f + top.o);
    double floorBottom = fastFloor(h * bottom.f + bottom.o);
    // The size is the difference of the two snapped edges; flooring the extent separately could
    // move the far edge off its snapped place.
    return { x + floorLeft + left.c, y + floorTop + top.c, floorRight - floorLeft + (right.c - left.c),
        floorBottom - floorTop + (bottom.c - top.c) };
}

// Fractions are not clamped, so a handle at 1.01566 lands just outside the group.
gfx::Point groupPoint(const gfx::Rect& g, double fx, double fy)
{
    return { g.minX() + fx * g.width(), g.minY() + fy * g.height() };
}

GroupPath& GroupPath::move(double x, double y)
{
    m_path.moveTo(at(x, y));
    // Both remembered points are kept in group fractions, while m_path receives mapped points.
    m_previous = m_current = { x, y };
    return *this;
}

GroupPath& GroupPath::line(double x, double y)
{
    m_path.lineTo(at(x, y));
    // The old end must be saved before m_current is overwritten.
    m_previous = m_current;
    m_current = { x, y };
    return *this;
}

GroupPath& GroupPath::lines(std::initializer_list<gfx::Point> points)
{
    for (auto p : points)
        line(p.x, p.y);
    return *this;
}

GroupPath& GroupPath::polygon(std::initializer_list<gfx::Point> corners)
{
    // An empty list has no first corner to read.
    if (corners.size() == 0)
        return *this;
    gfx::Point first = *corners.begin();
    move(first.x, first.y);
    for (auto it = corners.begin() + 1; it != corners.end(); ++it)
        line(it->x, it->y);
    line(first.x, first.y);
    return close();
}

// The end point comes first, then the two handles. The second handle is remembered as m_previous.
GroupPath& GroupPath::curve(double x, double y, double c1x, double c1y, double c2x, double c2y)
{
    m_path.curveTo(at(x, y), at(c1x, c1y), at(c2x, c2y));
    m_previous = { c2x, c2y };
    m_current = { x, y };
    return *this;
}

// Rounds the corner at c with one cubic from the current point, tangent to both legs. k is the
// share of each leg its handle covers: for a right-angle turn, 4/3 × tan(22.5°) / tan(45°) =
// 0.5523. The angle is measured in fractions, before the group's scaling.
GroupPath& GroupPath::arcTo(double x, double y, double cx, double cy)
{
    gfx::Point a = m_current, b { x, y }, c { cx, cy };
    gfx::Point u = c - a, v = b - c;
    double lu = std::hypot(u.x, u.y), lv = std::hypot(v.x, v.y);
    double k = 0.5523;
    if (lu > 0 && lv > 0) {
        // Rounding can push the ratio slightly past ±1, where acos would return NaN.
        double cosTurn = std::clamp((u.x * v.x + u.y * v.y) / (lu * lv), -1.0, 1.0);
        double turn = std::acos(cosTurn);
        // At a turn of zero the formula is 0/0, and near a full reversal tan(turn / 2) blows up,
        // so both keep the default k.
        if (turn > 1e-6 && turn < M_PI - 1e-6)
            k = (4.0 / 3 * std::tan(turn / 4)) / std::tan(turn / 2);
    }
    return curve(x, y, a.x + u.x * k, a.y + u.y * k, b.x - v.x * k, b.y - v.y * k);
}

GroupPath& GroupPath::smooth(std::initializer_list<gfx::Point> through)
{
    return smooth(std::vector<gfx::Point>(through));
}

GroupPath& GroupPath::smooth(const std::vector<gfx::Point>& through)
{
    // The curve starts at the current point, so a move or segment must come first; an empty list
    // then adds nothing.
    std::vector<gfx::Point> p { m_current };
    p.insert(p.end(), through.begin(), through.end());
    size_t n = p.size();
    if (n < 2)
        return *this;
    auto tangent = [&](size_t i) {
        // An end point has one neighbour, so its handle is a sixth of that single chord.
        if (i == 0)
            return (p[1] - p[0]) * 0.5;
        if (i == n - 1)
            return (p[n - 1] - p[n - 2]) * 0.5;
        return (p[i + 1] - p[i - 1]) * 0.5;
    };
    for (size_t i = 0; i + 1 < n; ++i) {
        // Catmull-Rom with the uniform parameter: handles of a sixth of the chord between the neighbours.
        gfx::Point c1 = p[i] + tangent(i) * (1.0 / 3);
        gfx::Point c2 = p[i + 1] - tangent(i + 1) * (1.0 / 3);
        curve(p[i + 1].x, p[i + 1].y, c1.x, c1.y, c2.x, c2.y);
    }
    return *this;
}

GroupPath& GroupPath::ellipse(double x0, double x1, double y0, double y1, int start, Direction direction, double kappa)
{
    double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, rx = (x1 - x0) / 2, ry = (y1 - y0) / 2;
    double kx = rx * kappa, ky = ry * kappa;
    // Anchors clockwise on screen: top, right, bottom, left.
    gfx::Point anchors[4] = { { cx, y0 }, { x1, cy }, { cx, y1 }, { x0, cy } };
    // Tangent directions at each anchor when running clockwise.
    gfx::Point tangents[4] = { { kx, 0 }, { 0, ky }, { -kx, 0 }, { 0, -ky } };
    bool clockwise = direction == Direction::clockwise;
    // Three steps forward modulo 4 is one step back, without a negative index.
    int step = clockwise ? 1 : 3;
    double sign = clockwise ? 1 : -1;
    // Brings any start into 0 to 3, so -1 means the left anchor.
    int i = ((start % 4) + 4) % 4;
    move(anchors[i].x, anchors[i].y);
    for (int n = 0; n < 4; ++n) {
        int j = (i + step) % 4;
        gfx::Point c1 = anchors[i] + tangents[i] * sign;
        gfx::Point c2 = anchors[j] - tangents[j] * sign;
        curve(anchors[j].x, anchors[j].y, c1.x, c1.y, c2.x, c2.y);
        i = j;
    }
    return close();
}

// Adds no move: the current point must already lie at fromDegrees, or the first piece is
// distorted. With y running down, -90 is the top and growing angles run clockwise.
GroupPath& GroupPath::arc(double cx, double cy, double rx, double ry, double fromDegrees, double toDegrees, int pieces)
{
    double step = (toDegrees - fromDegrees) / pieces * M_PI / 180;
    // A falling angle makes step and k negative, which turns the handles round without a separate
    // case.
    double k = 4.0 / 3 * std::tan(step / 4);
    double a = fromDegrees * M_PI / 180;
    for (int i = 0; i < pieces; ++i) {
        double b = a + step;
        double ax = cx + rx * std::cos(a), ay = cy + ry * std::sin(a);
        double bx = cx + rx * std::cos(b), by = cy + ry * std::sin(b);
        curve(bx, by, ax - k * rx * std::sin(a), ay + k * ry * std::cos(a), bx + k * rx * std::sin(b),
            by - k * ry * std::cos(b));
        a = b;
    }
    return *this;
}

GroupPath& GroupPath::straight(double x, double y, int pieces)
{
    // Saved because curve() moves m_current, and each piece is measured from the original start.
    gfx::Point from = m_current;
    for (int i = 1; i <= pieces; ++i) {
        gfx::Point a = from + (gfx::Point { x, y } - from) * (double(i - 1) / pieces);
        gfx::Point b = from + (gfx::Point { x, y } - from) * (double(i) / pieces);
        gfx::Point d = b - a;
        curve(b.x, b.y, a.x + d.x / 3, a.y + d.y / 3, a.x + d.x * 2 / 3, a.y + d.y * 2 / 3);
    }
    return *this;
}

GroupPath& GroupPath::close()
{
    m_path.close();
    return *this;
}

GroupPath& GroupPath::steps(const std::vector<PathStep>& steps)
{
    for (const auto& step : steps) {
        switch (step.kind) {
        case 'M':
            move(step.x, step.y);
            break;
        case 'L':
            line(step.x, step.y);
            break;
        case 'C':
            curve(step.x, step.y, step.c1x, step.c1y, step.c2x, step.c2y);
            break;
        // Every kind other than M, L and C closes the sub-path, 'Z' included.
        default:
            close();
            break;
        }
    }
    return *this;
}

GroupPath& GroupPath::evenOdd()
{
    // The rule belongs to the whole path, including sub-paths already added.
    m_path.setUsesEvenOddFillRule(true);
    return *this;
}

void fillWith(const gfx::BezierPath& path, const gfx::Color& color)
{
    auto* context = gfx::GraphicsContext::current();
    // Without a current context nothing is drawn.
    if (!context)
        return;
    context->setFillColor(color);
    path.fill(*context);
}

// The path is taken by value, so setting the line width leaves the caller's path unchanged.
void strokeWith(gfx::BezierPath path, const gfx::Color& color, double lineWidth)
{
    auto* context = gfx::GraphicsContext::current();
    if (!context)
        return;
    context->setStrokeColor(color);
    path.setLineWidth(lineWidth);
    path.stroke(*context);
}

}
