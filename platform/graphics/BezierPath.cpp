// Path building, measuring and painting through the current context.

#include "platform/graphics/BezierPath.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/GraphicsContextInternal.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gfx {

namespace {

// Builds a path as a flat list of elements, then measures it and hands it on for painting. The
// ready-made shapes go through the same moveTo, lineTo, curveTo and close calls a caller uses, and
// these keep m_current and m_subpathStart in step with the list. The list starts with a moveTo,
// since lineTo, curveTo and addArc put one in when it is empty. Both kinds of bounds are worked
// out here from the elements, while hit testing, filling, stroking and clipping pass the whole
// path to the graphics context code.
constexpr double kappa = 0.5522847498307936;

Point cubicAt(Point p0, Point p1, Point p2, Point p3, double t)
{
    // The four weights add up to 1 for any t; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    double u = 1 - t;
    double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return { a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y };
}

// Parameters in (0, 1) where one coordinate of a cubic has a turning point.
void cubicExtremes(double p0, double p1, double p2, double p3, std::vector<double>& out)
{
    // The derivative divided by 3, written as a·t² + b·t + c. Coordinates 0, 1, 1, 0 give a = 0, b
    // = -2 and c = 1, so one turning point at t = 0.5.
    double a = -p0 + 3 * p1 - 3 * p2 + p3;
    double b = 2 * (p0 - 2 * p1 + p2);
    double c = p1 - p0;
    // With a near zero the derivative is linear and the quadratic formula would divide by almost
    // nothing. If b is near zero too, there is no single turning point to report.
    if (std::fabs(a) < 1e-12) {
        if (std::fabs(b) > 1e-12)
            out.push_back(-c / b);
        return;
    }
    double disc = b * b - 4 * a * c;
    if (disc < 0)
        return;
    double root = std::sqrt(disc);
    // Roots are added even when they fall outside the curve; tightBounds drops those not strictly
    // between 0 and 1.
    out.push_back((-b + root) / (2 * a));
    out.push_back((-b - root) / (2 * a));
}

}

BezierPath BezierPath::rect(const Rect& r)
{
    BezierPath p;
    p.moveTo({ r.minX(), r.minY() });
    p.lineTo({ r.maxX(), r.minY() });
    p.lineTo({ r.maxX(), r.maxY() });
    p.lineTo({ r.minX(), r.maxY() });
    p.close();
    return p;
}

BezierPath BezierPath::oval(const Rect& r)
{
    BezierPath p;
    double cx = r.midX(), cy = r.midY(), rx = r.width() / 2, ry = r.height() / 2;
    // Distance of the control points from each quarter's ends, which makes a cubic follow a
    // quarter ellipse closely: a half width of 50 gives about 27.6. Note that curveTo takes the
    // end point before the two control points.
    double kx = rx * kappa, ky = ry * kappa;
    p.moveTo({ cx + rx, cy });
    p.curveTo({ cx, cy + ry }, { cx + rx, cy + ky }, { cx + kx, cy + ry });
    p.curveTo({ cx - rx, cy }, { cx - kx, cy + ry }, { cx - rx, cy + ky });
    p.curveTo({ cx, cy - ry }, { cx - rx, cy - ky }, { cx - kx, cy - ry });
    p.curveTo({ cx + rx, cy }, { cx + kx, cy - ry }, { cx + rx, cy - ky });
    p.close();
    return p;
}

BezierPath BezierPath::roundedRect(const Rect& r, double radius)
{
    return roundedRect(r, allCorners, { radius, radius });
}

BezierPath BezierPath::roundedRect(const Rect& r, unsigned corners, Size radii)
{
    // Both radii share this limit but are clamped separately: in a 100 by 40 rectangle, radii of
    // 30 and 10 become 20 and 10.
    double limit = std::min(r.width(), r.height()) / 2;
    double rx = std::clamp(radii.width, 0.0, limit);
    double ry = std::clamp(radii.height, 0.0, limit);
    double x0 = r.minX(), y0 = r.minY(), x1 = r.maxX(), y1 = r.maxY();
    // A corner not asked for gets a zero size, so its curve is skipped and the two edges meet in a
    // square corner.
    auto rad = [&](Corner c) { return (corners & c) ? Size { rx, ry } : Size { 0, 0 }; };
    Size tl = rad(topLeft), tr = rad(topRight), br = rad(bottomRight), bl = rad(bottomLeft);
    BezierPath p;
    p.moveTo({ x0 + tl.width, y0 });
    p.lineTo({ x1 - tr.width, y0 });
    // Control points are measured from the corner here, hence 1 - kappa: with a radius of 10 they
    // lie about 4.48 from the corner, which is 5.52 from the curve's end.
    if (tr.width > 0)
        p.curveTo({ x1, y0 + tr.height }, { x1 - tr.width * (1 - kappa), y0 }, { x1, y0 + tr.height * (1 - kappa) });
    p.lineTo({ x1, y1 - br.height });
    if (br.width > 0)
        p.curveTo({ x1 - br.width, y1 }, { x1, y1 - br.height * (1 - kappa) }, { x1 - br.width * (1 - kappa), y1 });
    p.lineTo({ x0 + bl.width, y1 });
    if (bl.width > 0)
        p.curveTo({ x0, y1 - bl.height }, { x0 + bl.width * (1 - kappa), y1 }, { x0, y1 - bl.height * (1 - kappa) });
    p.lineTo({ x0, y0 + tl.height });
    if (tl.width > 0)
        p.curveTo({ x0 + tl.width, y0 }, { x0, y0 + tl.height * (1 - kappa) }, { x0 + tl.width * (1 - kappa), y0 });
    p.close();
    return p;
}

BezierPath BezierPath::arc(Point center, double radius, double startAngle, double endAngle, bool clockwise)
{
    BezierPath p;
    p.addArc(center, radius, startAngle, endAngle, clockwise);
    return p;
}

void BezierPath::moveTo(Point p)
{
    m_elements.push_back({ PathElement::Kind::moveTo, p, {}, {} });
    m_current = m_subpathStart = p;
}

void BezierPath::lineTo(Point p)
{
    if (m_elements.empty())
        return moveTo(p);
    m_elements.push_back({ PathElement::Kind::lineTo, p, {}, {} });
    m_current = p;
}

void BezierPath::curveTo(Point end, Point c1, Point c2)
{
    // A curve needs a start, so on an empty path it starts at its own end point.
    if (m_elements.empty())
        moveTo(end);
    m_elements.push_back({ PathElement::Kind::curveTo, end, c1, c2 });
    m_current = end;
}

void BezierPath::quadCurveTo(Point end, Point control)
{
    // Raises the quadratic to the equivalent cubic by placing each control point two thirds of the
    // way from an end to the single control. Along one axis, start 0, control 3 and end 6 give 2
    // and 4.
    Point start = m_current;
    curveTo(end, start + (control - start) * (2.0 / 3), end + (control - end) * (2.0 / 3));
}

void BezierPath::addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise)
{
    constexpr double twoPi = 2 * M_PI;
    double sweep = endAngle - startAngle;
    // As on the platform: a clockwise arc on screen turns towards increasing angles.
    if (clockwise) {
        // Only a sweep of the wrong sign is wrapped: from 0 to -π/2 clockwise becomes 3π/2, the
        // long way round. A sweep that already has the right sign is kept, even beyond a full
        // turn.
        if (sweep < 0)
            sweep = std::fmod(sweep, twoPi) + twoPi;
    } else {
        if (sweep > 0)
            sweep = std::fmod(sweep, twoPi) - twoPi;
    }
    Point start { center.x + radius * std::cos(startAngle), center.y + radius * std::sin(startAngle) };
    // An arc joins an open subpath by a straight line to its start; on an empty or just closed
    // path it begins a new subpath.
    if (m_elements.empty() || m_elements.back().kind == PathElement::Kind::close)
        moveTo(start);
    else
        lineTo(start);
    // At most a quarter turn for each cubic, to keep the error small. The 1e-9 stops rounding from
    // adding a segment to an exact quarter, and the minimum of 1 keeps the division below valid
    // for a zero sweep.
    int segments = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (M_PI / 2) - 1e-9)));
    double step = sweep / segments;
    // Control distance for a unit radius; a quarter turn gives kappa. It takes the sign of step,
    // so the same tangent formulas serve both directions.
    double k = 4.0 / 3 * std::tan(step / 4);
    double angle = startAngle;
    for (int i = 0; i < segments; ++i) {
        double a0 = angle, a1 = angle + step;
        Point p0 { center.x + radius * std::cos(a0), center.y + radius * std::sin(a0) };
        Point p3 { center.x + radius * std::cos(a1), center.y + radius * std::sin(a1) };
        Point c1 { p0.x - k * radius * std::sin(a0), p0.y + k * radius * std::cos(a0) };
        Point c2 { p3.x + k * radius * std::sin(a1), p3.y - k * radius * std::cos(a1) };
        curveTo(p3, c1, c2);
        angle = a1;
    }
}

void BezierPath::close()
{
    // Closing an empty or already closed path adds nothing, so repeated calls are harmless.
    if (m_elements.empty() || m_elements.back().kind == PathElement::Kind::close)
        return;
    m_elements.push_back({ PathElement::Kind::close, m_subpathStart, {}, {} });
    m_current = m_subpathStart;
}

void BezierPath::append(const BezierPath& other)
{
    // No joining line is added, and this path keeps its own fill rule and line style. Later
    // segments continue from the other path's current point.
    for (auto& e : other.m_elements)
        m_elements.push_back(e);
    m_current = other.m_current;
    m_subpathStart = other.m_subpathStart;
}

void BezierPath::setLineDash(std::vector<double> lengths, double phase)
{
    m_dash = std::move(lengths);
    m_dashPhase = phase;
}

Rect BezierPath::bounds() const
{
    if (m_elements.empty())
        return Rect::null();
    double inf = std::numeric_limits<double>::infinity();
    double x0 = inf, y0 = inf, x1 = -inf, y1 = -inf;
    auto add = [&](Point p) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    };
    for (auto& e : m_elements) {
        // A close holds only a copy of its subpath's start, so it adds no extent.
        if (e.kind == PathElement::Kind::close)
            continue;
        add(e.point);
        if (e.kind == PathElement::Kind::curveTo) {
            add(e.control1);
            add(e.control2);
        }
    }
    return { x0, y0, x1 - x0, y1 - y0 };
}

Rect BezierPath::tightBounds() const
{
    if (m_elements.empty())
        return Rect::null();
    double inf = std::numeric_limits<double>::infinity();
    double x0 = inf, y0 = inf, x1 = -inf, y1 = -inf;
    auto add = [&](Point p) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    };
    Point last;
    for (auto& e : m_elements) {
        switch (e.kind) {
        case PathElement::Kind::moveTo:
        case PathElement::Kind::lineTo:
            add(e.point);
            break;
        case PathElement::Kind::curveTo: {
            add(e.point);
            std::vector<double> ts;
            cubicExtremes(last.x, e.control1.x, e.control2.x, e.point.x, ts);
            cubicExtremes(last.y, e.control1.y, e.control2.y, e.point.y, ts);
            for (double t : ts)
                if (t > 0 && t < 1)
                    add(cubicAt(last, e.control1, e.control2, e.point, t));
            break;
        }
        case PathElement::Kind::close:
            break;
        }
        // This runs for close as well, whose point is the subpath's start, so a curve following it
        // is measured from the right place.
        last = e.point;
    }
    return { x0, y0, x1 - x0, y1 - y0 };
}

bool BezierPath::contains(Point p) const
{
    return GraphicsContextAccess::pathContains(*this, p);
}

void BezierPath::apply(const AffineTransform& t)
{
    for (auto& e : m_elements) {
        e.point = t.apply(e.point);
        e.control1 = t.apply(e.control1);
        e.control2 = t.apply(e.control2);
    }
    // The tracked points must move with the elements, or the next segment or close would use
    // untransformed positions. Line width and dash lengths are not scaled.
    m_current = t.apply(m_current);
    m_subpathStart = t.apply(m_subpathStart);
}

void BezierPath::fill() const
{
    // With no current context, the painting calls without an argument do nothing.
    if (auto* context = GraphicsContext::current())
        fill(*context);
}

void BezierPath::stroke() const
{
    if (auto* context = GraphicsContext::current())
        stroke(*context);
}

void BezierPath::addClip() const
{
    if (auto* context = GraphicsContext::current())
        addClip(*context);
}

void BezierPath::fill(GraphicsContext& context) const
{
    context.fillPath(*this);
}
void BezierPath::stroke(GraphicsContext& context) const
{
    context.strokePath(*this);
}
void BezierPath::addClip(GraphicsContext& context) const
{
    context.clipToPath(*this);
}

}
