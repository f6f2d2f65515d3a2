// Menu icons: the drawings of the 2x telephoto adapter, no adapter, adapter information, menu, close, pan-control,
// histogram, waveform, RGB parade, vectorscope, export, delete, add and opacity marks, and their registration under
// their selectors.

#include "app/art/MenuButtons.h"

#include "app/art/ArtGeometry.h"
#include "app/art/ArtInternal.h"
#include "app/art/DrawingRegistry.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace orv {

namespace {

// Edge forms: edge = origin + fastFloor(extent × k + c) + (0.5 − c).
constexpr EdgeTriple edge(double k, double c)
{
    return { k, c, 0.5 - c };
}
constexpr EdgeTriple nearest(double k)
{
    return edge(k, 0.5);
}

/// A path whose points are written in design units and placed through the group the design group maps onto.
class DesignPath {
public:
    DesignPath(const gfx::Rect& group, double x0, double y0, double width, double height)
        : m_path(group)
        , m_x0(x0)
        , m_y0(y0)
        , m_width(width)
        , m_height(height)
    {
    }

    DesignPath& move(gfx::Point p)
    {
        m_path.move(fx(p.x), fy(p.y));
        m_current = p;
        return *this;
    }
    DesignPath& line(gfx::Point p)
    {
        m_path.line(fx(p.x), fy(p.y));
        m_current = p;
        return *this;
    }
    DesignPath& curve(gfx::Point to, gfx::Point c1, gfx::Point c2)
    {
        m_path.curve(fx(to.x), fy(to.y), fx(c1.x), fy(c1.y), fx(c2.x), fy(c2.y));
        m_current = to;
        return *this;
    }
    /// A quarter circle (in design units) to `to` whose tangents meet at `corner`, its handles `kappa` of the
    /// radius long.
    DesignPath& quarter(gfx::Point to, gfx::Point corner, double kappa = 0.5523)
    {
        gfx::Point from = m_current;
        return curve(to, { from.x + (corner.x - from.x) * kappa, from.y + (corner.y - from.y) * kappa },
            { to.x + (corner.x - to.x) * kappa, to.y + (corner.y - to.y) * kappa });
    }
    /// The shorter arc of the ellipse about `centre` with radii rx and ry from the current point to `to`, as one
    /// cubic.
    DesignPath& arc(gfx::Point to, gfx::Point centre, double rx, double ry)
    {
        gfx::Point from = m_current;
        double a0 = std::atan2((from.y - centre.y) / ry, (from.x - centre.x) / rx);
        double a1 = std::atan2((to.y - centre.y) / ry, (to.x - centre.x) / rx);
        double sweep = std::remainder(a1 - a0, 2 * M_PI);
        double h = 4.0 / 3 * std::tan(sweep / 4);
        return curve(to, { from.x - h * rx * std::sin(a0), from.y + h * ry * std::cos(a0) },
            { to.x + h * rx * std::sin(a1), to.y - h * ry * std::cos(a1) });
    }
    DesignPath& arc(gfx::Point to, gfx::Point centre, double radius) { return arc(to, centre, radius, radius); }
    DesignPath& close()
    {
        m_path.close();
        return *this;
    }
    const gfx::BezierPath& path() const { return m_path.path(); }

private:
    double fx(double x) const { return (x - m_x0) / m_width; }
    double fy(double y) const { return (y - m_y0) / m_height; }

    GroupPath m_path;
    gfx::Point m_current;
    double m_x0, m_y0, m_width, m_height;
};

/// Local frame of a corner: a point (a, b) lies a back along the arriving side and b along the leaving one.
struct CornerFrame {
    gfx::Point corner;
    gfx::Point in; // Direction of travel on the arriving side.
    gfx::Point out; // Direction of travel on the leaving side.
    double radius;
    gfx::Point operator()(double a, double b) const
    {
        return { corner.x - a * radius * in.x + b * radius * out.x, corner.y - a * radius * in.y + b * radius * out.y };
    }
};

constexpr double cornerRun = 1.5287; // In radii: how far a continuous-curvature corner leaves each side.

/// The continuous-curvature corner from its first cubic's end (0.6700, 0.0655) on; `splitMiddle` draws its
/// middle cubic as two halves of the same curve.
void cornerRest(DesignPath& p, const CornerFrame& f, bool splitMiddle = false)
{
    p.line(f(0.6315, 0.0749));
    gfx::Point a = f(0.6315, 0.0749), b = f(0.3728, 0.1690), c = f(0.1690, 0.3728), d = f(0.0749, 0.6315);
    if (splitMiddle) {
        auto mid = [](gfx::Point u, gfx::Point v) { return gfx::Point { (u.x + v.x) / 2, (u.y + v.y) / 2 }; };
        gfx::Point ab = mid(a, b), bc = mid(b, c), cd = mid(c, d), abc = mid(ab, bc), bcd = mid(bc, cd);
        gfx::Point m = mid(abc, bcd);
        p.curve(m, ab, abc).curve(d, bcd, cd);
    } else {
        p.curve(d, b, c);
    }
    p.curve(f(0, cornerRun), f(0, 0.8684), f(0, 1.0885));
}

/// The first cubic of the continuous-curvature corner, from the arriving side at 1.5287 radii.
void cornerFirst(DesignPath& p, const CornerFrame& f)
{
    p.curve(f(0.6700, 0.0655), f(1.0885, 0), f(0.8684, 0));
}

/// The rounded square of the delete and add marks: the group's full extent with corners of radius 5, clockwise.
void roundedSquare(DesignPath& p, bool splitTopLeft)
{
    const double r = 5, run = cornerRun * r;
    CornerFrame topRight { { 68, 12 }, { 1, 0 }, { 0, 1 }, r };
    CornerFrame bottomRight { { 68, 68 }, { 0, 1 }, { -1, 0 }, r };
    CornerFrame bottomLeft { { 12, 68 }, { -1, 0 }, { 0, -1 }, r };
    CornerFrame topLeft { { 12, 12 }, { 0, -1 }, { 1, 0 }, r };
    p.move(topRight(0.6700, 0.0655));
    cornerRest(p, topRight);
    p.line({ 68, 68 - run });
    cornerFirst(p, bottomRight);
    cornerRest(p, bottomRight);
    p.line({ 12 + run, 68 });
    cornerFirst(p, bottomLeft);
    cornerRest(p, bottomLeft);
    p.line({ 12, 12 + run });
    cornerFirst(p, topLeft);
    cornerRest(p, topLeft, splitTopLeft);
    p.line({ 68 - run, 12 });
    cornerFirst(p, topRight);
    p.close();
}

/// Local frame of a bar's rounded cap: (u, v) from the corner where the tip meets a long side, u along the side
/// away from the tip, v along the tip away from that side.
struct CapFrame {
    gfx::Point corner;
    gfx::Point u;
    gfx::Point v;
    gfx::Point operator()(double a, double b) const
    {
        return { corner.x + a * u.x + b * v.x, corner.y + a * u.y + b * v.y };
    }
};

constexpr double capLeave = 7.64, capArrive = 3.77;

/// The quarter cap met along a long side: from the side at u = 3.77 through Q to the tip point T.
void capArriving(DesignPath& p, const CapFrame& f)
{
    p.curve(f(1.53, 0.19), f(2.67, 0), f(2.12, 0));
    p.curve(f(0, 2.375), f(0.61, 0.52), f(0, 1.40));
}

/// The quarter cap left along a long side: from T (reached along the tip) through Q back onto the side at u = 7.64.
void capLeaving(DesignPath& p, const CapFrame& f)
{
    p.line(f(0, 2.375));
    p.curve(f(1.53, 0.19), f(0, 1.40), f(0.61, 0.52));
    p.curve(f(capLeave, 0), f(2.12, 0), f(2.67, 0));
}

/// A whole round end: the arriving quarter, the straight tip, the leaving quarter.
void cap(DesignPath& p, const CapFrame& arriving, const CapFrame& leaving)
{
    capArriving(p, arriving);
    capLeaving(p, leaving);
}

/// The ring of the 2x and information marks: the circle inscribed in the group with the inner circle wound against
/// it, so that the inside stays open.
GroupPath adapterRing(const gfx::Rect& group)
{
    GroupPath ring(group);
    const double inset = 0.06452, kappa = 0.5514;
    ring.ellipse(inset, 1 - inset, inset, 1 - inset, 0, GroupPath::Direction::counterClockwise, kappa);
    ring.ellipse(0, 1, 0, 1, 2, GroupPath::Direction::clockwise, kappa);
    return ring;
}

void drawTele(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, nearest(0.12), nearest(0.85333), nearest(0.12), nearest(0.85333));
    DesignPath p(g, 9, 9, 55, 55);
    // The X, clockwise.
    p.move({ 26.62, 28.51 });
    for (gfx::Point v : std::initializer_list<gfx::Point> { { 30.56, 33.35 }, { 34.44, 28.51 }, { 37.88, 28.51 },
             { 32.28, 35.41 }, { 38.40, 42.81 }, { 34.90, 42.81 }, { 30.56, 37.47 }, { 26.22, 42.81 }, { 22.74, 42.81 },
             { 28.80, 35.41 }, { 23.13, 28.51 }, { 26.62, 28.51 } })
        p.line(v);
    p.close();
    // The 2, clockwise: the bowl's outer edge down to the base, the base, the inner edge back up to the terminal.
    p.move({ 43.39, 28.33 }).curve({ 46.63, 29.49 }, { 44.65, 28.33 }, { 45.86, 28.75 });
    p.curve({ 47.83, 32.59 }, { 47.40, 30.23 }, { 47.83, 31.30 });
    p.curve({ 46.94, 35.78 }, { 47.83, 33.80 }, { 47.50, 34.80 });
    p.curve({ 43.79, 40.33 }, { 46.30, 36.95 }, { 45.10, 38.70 });
    p.line({ 48.69, 40.33 }).line({ 48.69, 42.81 }).line({ 39.43, 42.81 }).line({ 39.43, 42.51 });
    p.curve({ 42.21, 38.93 }, { 40.30, 41.20 }, { 41.30, 40.00 });
    p.curve({ 44.01, 36.29 }, { 42.90, 38.05 }, { 43.55, 37.10 });
    p.curve({ 44.91, 34.50 }, { 44.40, 35.65 }, { 44.72, 35.05 });
    p.curve({ 45.17, 32.98 }, { 45.08, 34.00 }, { 45.17, 33.50 });
    p.curve({ 44.54, 31.32 }, { 45.17, 32.30 }, { 44.96, 31.72 });
    p.curve({ 43.01, 30.65 }, { 44.12, 30.90 }, { 43.60, 30.65 });
    p.curve({ 39.66, 32.49 }, { 41.55, 30.65 }, { 40.35, 31.20 });
    p.line({ 39.66, 29.69 }).curve({ 43.39, 28.33 }, { 40.60, 28.80 }, { 41.90, 28.33 }).close();
    gfx::BezierPath path = p.path();
    path.append(adapterRing(g).path());
    fillWith(path, fillColor);
}

void drawNone(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, edge(0.2, -0.5), edge(0.79632, -0.21), nearest(0.225), edge(0.78493, -0.29));
    const double x0 = 16, y0 = 18, width = 47.71, height = 44.79;
    // Seven dashes of an elliptical band, each clockwise: the outer arc, the square end cut, the inner arc back.
    DesignPath dashes(g, x0, y0, width, height);
    const gfx::Point centre { 39.85, 40.66 };
    const double outerX = 23.86, outerY = 22.66, innerX = 20.81, innerY = 19.61;
    dashes.move({ 34.63, 18.54 })
        .arc({ 39.85, 18 }, centre, outerX, outerY)
        .arc({ 44.93, 18.51 }, centre, outerX, outerY);
    dashes.line({ 44.32, 21.50 }).arc({ 39.85, 21.05 }, centre, innerX, innerY);
    dashes.arc({ 35.26, 21.53 }, centre, innerX, innerY).close();
    struct Dash {
        gfx::Point outerFrom, outerTo, innerFrom, innerTo;
    };
    const Dash rest[] = {
        { { 54.37, 22.68 }, { 61.17, 30.49 }, { 52.58, 25.14 }, { 58.48, 31.92 } },
        { { 18.47, 30.61 }, { 25.22, 22.76 }, { 21.16, 32.02 }, { 27.03, 25.22 } },
        { { 63.71, 40.64 }, { 61.22, 50.75 }, { 60.66, 40.66 }, { 58.52, 49.33 } },
        { { 18.51, 50.79 }, { 16.00, 40.71 }, { 21.20, 49.37 }, { 19.04, 40.70 } },
        { { 54.45, 58.58 }, { 45.03, 62.79 }, { 52.65, 56.13 }, { 44.40, 59.80 } },
        { { 34.73, 62.79 }, { 25.30, 58.61 }, { 35.35, 59.81 }, { 27.09, 56.15 } },
    };
    for (const Dash& d : rest) {
        dashes.move(d.outerFrom).arc(d.outerTo, centre, outerX, outerY).line(d.innerTo);
        dashes.arc(d.innerFrom, centre, innerX, innerY).close();
    }
    fillWith(dashes.path(), fillColor);

    // The word NONE: N, the O's counter (wound against its outline), the O, N, E.
    DesignPath word(g, x0, y0, width, height);
    auto letterN = [&](double dx) {
        const gfx::Point n[]
            = { { 27.97, 37.88 }, { 31.66, 42.23 }, { 31.66, 37.88 }, { 32.84, 37.88 }, { 32.84, 44.11 },
                  { 31.81, 44.11 }, { 28.09, 39.69 }, { 28.09, 44.11 }, { 26.91, 44.11 }, { 26.91, 37.88 } };
        word.move({ n[0].x + dx, n[0].y });
        for (const auto& v : n)
            word.line({ v.x + dx, v.y });
        word.close();
    };
    letterN(0);
    // An oval as four quarters from a point on it, given by its box.
    auto oval = [&](double left, double right, double top, double bottom, bool clockwise) {
        double cx = (left + right) / 2, cy = (top + bottom) / 2, k = 0.5523;
        double rx = (right - left) / 2, ry = (bottom - top) / 2;
        if (clockwise) {
            word.move({ cx, top });
            word.curve({ right, cy }, { cx + k * rx, top }, { right, cy - k * ry });
            word.curve({ cx, bottom }, { right, cy + k * ry }, { cx + k * rx, bottom });
            word.curve({ left, cy }, { cx - k * rx, bottom }, { left, cy + k * ry });
            word.curve({ cx, top }, { left, cy - k * ry }, { cx - k * rx, top });
        } else {
            word.move({ left, cy });
            word.curve({ cx, bottom }, { left, cy + k * ry }, { cx - k * rx, bottom });
            word.curve({ right, cy }, { cx + k * rx, bottom }, { right, cy + k * ry });
            word.curve({ cx, top }, { right, cy - k * ry }, { cx + k * rx, top });
            word.curve({ left, cy }, { cx - k * rx, top }, { left, cy - k * ry });
        }
        word.close();
    };
    oval(35.20, 39.59, 38.84, 43.15, false);
    oval(33.96, 40.83, 37.80, 44.19, true);
    letterN(15.05);
    word.move({ 53.29, 37.88 });
    for (gfx::Point v : std::initializer_list<gfx::Point> { { 53.29, 38.82 }, { 50.47, 38.82 }, { 50.47, 40.46 },
             { 53.17, 40.46 }, { 53.17, 41.40 }, { 50.47, 41.40 }, { 50.47, 43.17 }, { 53.35, 43.17 }, { 53.35, 44.11 },
             { 49.26, 44.11 }, { 49.26, 37.88 }, { 53.29, 37.88 } })
        word.line(v);
    word.close();
    fillWith(word.path(), fillColor);
}

void drawAbout(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, nearest(0.2125), nearest(0.8), nearest(0.2), nearest(0.7875));
    DesignPath q(g, 17, 16, 47, 47);
    // The question mark's dot, from its top-left corner down and round.
    q.move({ 38.37, 46.14 }).line({ 38.37, 50.87 }).line({ 43.34, 50.87 }).line({ 43.34, 46.14 });
    q.line({ 38.37, 46.14 }).close();
    // The hook: the terminal's cut, the inner edge to the stem, the stem's foot, the outer edge back.
    q.move({ 33.28, 36 }).line({ 37.93, 36 });
    q.curve({ 41.18, 32.01 }, { 37.93, 33.60 }, { 39.40, 32.01 });
    q.curve({ 43.87, 34.77 }, { 42.70, 32.01 }, { 43.87, 33.20 });
    q.curve({ 39.33, 40.70 }, { 43.87, 36.90 }, { 39.90, 38.30 });
    q.curve({ 38.81, 42.91 }, { 38.95, 41.50 }, { 38.81, 42.20 });
    q.line({ 38.81, 44.30 }).line({ 43.08, 44.30 }).line({ 43.08, 43.13 });
    q.curve({ 45.30, 39.60 }, { 43.08, 41.60 }, { 43.90, 40.60 });
    q.curve({ 48.84, 34.34 }, { 47.40, 38.20 }, { 48.84, 36.60 });
    q.curve({ 40.96, 28.41 }, { 48.84, 30.70 }, { 45.30, 28.41 });
    q.curve({ 33.28, 36 }, { 36.20, 28.41 }, { 33.28, 31.70 }).close();
    fillWith(q.path(), fillColor);
    fillWith(adapterRing(g).path(), fillColor);
}

void drawMenuButton(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, nearest(0.2), nearest(0.8375), nearest(0.25), nearest(0.7625));
    DesignPath p(g, 0, 0, 41, 32);
    for (double t : { 27.0, 13.5, 0.0 }) {
        double m = t + 2.5, b = t + 5;
        p.move({ 2.5, t }).quarter({ 0, m }, { 0, t }).quarter({ 2.5, b }, { 0, b });
        p.line({ 38.5, b }).quarter({ 41, m }, { 41, b }).quarter({ 38.5, t }, { 41, t });
        p.line({ 2.5, t }).close();
    }
    fillWith(p.path(), fillColor);
}

void drawClose(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, nearest(0.275), nearest(0.725), edge(0.27499, -0.5), nearest(0.725));
    GroupPath p(g);
    p.polygon({ { 0.50001, 0.56591 }, { 0.06649, 1 }, { 0.00132, 0.93474 }, { 0.43397, 0.50154 }, { 0, 0.06701 },
        { 0.06573, 0.0012 }, { 0.49838, 0.43441 }, { 0.93222, 0 }, { 0.9985, 0.06639 }, { 0.56629, 0.49916 },
        { 1, 0.93343 }, { 0.93347, 0.99993 } });
    fillWith(p.path(), fillColor);
}

void drawPanControls(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, edge(0.19375, 0), nearest(0.8), nearest(0.35), nearest(0.6375));
    GroupPath left(g);
    left.polygon({ { 0.3299, 0.02174 }, { 0.3299, 0.97826 }, { 0, 0.54348 } });
    fillWith(left.path(), fillColor);
    GroupPath right(g);
    right.polygon({ { 0.69072, 0 }, { 0.69072, 1 }, { 1, 0.52174 } });
    fillWith(right.path(), fillColor);
}

void drawHistogram(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, edge(0.175, -0.5), edge(0.82188, -0.25), edge(0.21241, -0.49), edge(0.76491, 0.31));
    struct Bar {
        double x0, x1, y0, y1;
    };
    // In path order: the second, fifth, first, fourth and third bar from the left.
    const Bar bars[] = {
        { 0.21255, 0.34615, 0, 0.99906 },
        { 0.87206, 1, 0.16024, 0.99859 },
        { 0, 0.1247, 0.24577, 0.99953 },
        { 0.65101, 0.78704, 0.32707, 0.99718 },
        { 0.42267, 0.56842, 0.58929, 1 },
    };
    GroupPath p(g);
    for (const Bar& b : bars)
        p.polygon({ { b.x0, b.y1 }, { b.x1, b.y1 }, { b.x1, b.y0 }, { b.x0, b.y0 } });
    fillWith(p.path(), fillColor);
}

void drawExportImages(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, nearest(0.2625), nearest(0.75), edge(0.15, -0.5), nearest(0.85));
    DesignPath p(g, 0, 0, 18, 26);
    const double d = std::sqrt(0.5), s = std::sqrt(2.0), k = 0.552; // A 45-degree point and corner on a unit circle.
    // The arrow, a line two units thick with round ends, counter-clockwise.
    p.move({ 13 + d, 5 + d }).quarter({ 13 + d, 5 - d }, { 13 + s, 5 }, k);
    p.line({ 9 + d, 1 - d }).quarter({ 9 - d, 1 - d }, { 9, 1 - s }, k);
    p.line({ 5 - d, 5 - d }).quarter({ 5 - d, 5 + d }, { 5 - s, 5 }, k).quarter({ 5 + d, 5 + d }, { 5, 5 + s }, k);
    p.line({ 8, 2 + s }).line({ 8, 18 }).quarter({ 9, 19 }, { 8, 19 }, k).quarter({ 10, 18 }, { 10, 19 }, k);
    p.line({ 10, 2 + s }).line({ 13 - d, 5 + d }).quarter({ 13 + d, 5 + d }, { 13, 5 + s }, k).close();
    // The open box around (1, 9) to (17, 25), two units thick, counter-clockwise.
    p.move({ 0, 10 })
        .line({ 0, 24 })
        .quarter({ 2, 26 }, { 0, 26 }, k)
        .line({ 16, 26 })
        .quarter({ 18, 24 }, { 18, 26 }, k);
    p.line({ 18, 10 }).quarter({ 16, 8 }, { 18, 8 }, k).line({ 13, 8 });
    p.quarter({ 12, 9 }, { 12, 8 }, k).quarter({ 13, 10 }, { 12, 10 }, k).line({ 16, 10 }).line({ 16, 24 });
    p.line({ 2, 24 }).line({ 2, 10 }).line({ 5, 10 }).quarter({ 6, 9 }, { 6, 10 }, k).quarter({ 5, 8 }, { 6, 8 }, k);
    p.line({ 2, 8 }).quarter({ 0, 10 }, { 0, 8 }, k).close();
    fillWith(p.path(), fillColor);
}

void drawWaveform(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, nearest(0.0625), nearest(0.9375), edge(0.37085, -0.17), nearest(0.65));
    DesignPath p(g, 5, 29.67, 70, 22.33);
    // The middle of the line is a sine about (40, 40.835); its edges lie half the thickness to either side of it.
    const double amplitude = 8.86, period = 31.6, half = 2.305;
    auto middle = [&](double t) { return 40.835 - amplitude * std::sin(2 * M_PI * (t - 40) / period); };
    auto slope = [&](double t) { return -amplitude * 2 * M_PI / period * std::cos(2 * M_PI * (t - 40) / period); };
    auto edgeAt = [&](double t, double side) -> gfx::Point {
        double m = slope(t), n = std::hypot(1.0, m);
        return { t + side * half * m / n, middle(t) - side * half / n };
    };
    auto edgeSlope = [&](double t, double side) -> gfx::Point {
        const double d = 1e-4;
        gfx::Point a = edgeAt(t - d, side), b = edgeAt(t + d, side);
        return { (b.x - a.x) / (2 * d), (b.y - a.y) / (2 * d) };
    };
    // Cubics along one edge through the given places of the middle line.
    auto along = [&](const std::vector<double>& places, double side) {
        for (size_t i = 0; i + 1 < places.size(); ++i) {
            double a = places[i], b = places[i + 1], dt = b - a;
            gfx::Point pa = edgeAt(a, side), pb = edgeAt(b, side), da = edgeSlope(a, side), db = edgeSlope(b, side);
            p.curve(pb, { pa.x + da.x * dt / 3, pa.y + da.y * dt / 3 }, { pb.x - db.x * dt / 3, pb.y - db.y * dt / 3 });
        }
    };
    const double start = 7.5, turn = 7, lastTurn = 80 - turn;
    // Every eighth of a wave from the first crossing on, so that each crest and trough is a sample.
    std::vector<double> places { start };
    for (double t = 40 - 2 * period; t < lastTurn - 0.5; t += period / 8)
        if (t > start + 0.5)
            places.push_back(t);
    places.push_back(lastTurn);
    // The upper edge from the sharp top corner of the left end face to the rounded upper corner of the right end.
    gfx::Point u0 = edgeAt(start, 1), du0 = edgeSlope(start, 1);
    p.move({ 5, 41.95 })
        .curve(u0, { 5 + (u0.x - 5) / 3, 41.95 + (u0.y - 41.95) / 3 }, { u0.x - du0.x * 0.3, u0.y - du0.y * 0.3 });
    along(places, 1);
    gfx::Point u1 = edgeAt(lastTurn, 1), du1 = edgeSlope(lastTurn, 1);
    p.curve({ 72.82, 36.42 }, { u1.x + du1.x * 0.25, u1.y + du1.y * 0.25 }, { 72.82 - 0.6, 36.42 });
    p.curve({ 75, 37.54 }, { 72.82 + 1.3, 36.42 }, { 75, 37.54 - 0.65 });
    p.line({ 75, 39.75 });
    // The lower edge back, from the sharp lower corner of the right end face round the lower corner of the left end.
    gfx::Point l0 = edgeAt(80 - start, -1), dl0 = edgeSlope(80 - start, -1);
    p.curve(l0, { 75 + (l0.x - 75) / 3, 39.75 + (l0.y - 39.75) / 3 }, { l0.x + dl0.x * 0.3, l0.y + dl0.y * 0.3 });
    std::vector<double> back; // The same places turned half about the middle.
    for (double t : places)
        back.push_back(80 - t);
    along(back, -1);
    gfx::Point l1 = edgeAt(turn, -1), dl1 = edgeSlope(turn, -1);
    p.curve({ 7.36, 45.33 }, { l1.x - dl1.x * 0.25, l1.y - dl1.y * 0.25 }, { 7.36 + 0.6, 45.33 });
    p.curve({ 5, 44.16 }, { 7.36 - 1.3, 45.33 }, { 5, 44.16 + 0.65 });
    p.curve({ 5, 41.95 }, { 5, 43.42 }, { 5, 42.69 }).close();
    fillWith(p.path(), fillColor);
}

/// The RGB parade: a base band and three copies of one wave trace at three heights, each a thin band, joined into
/// one outline with the openings between neighbouring bands cut out of it. Design units of the 80-point canvas.
class Parade {
public:
    /// The six lobes between the points where the waves come back to the base band. `rise` is how far the large
    /// wave's middle line stands off the base band's at `peak` (upwards positive); the middle and small waves stand
    /// off by their shares of it, or are held flat at `middleCap` and `smallCap` when those are set.
    struct Lobe {
        double from, to, peak, rise, middle, small, middleCap, smallCap; // No caps: zero.
    };
    static constexpr double left = 4, right = 77, baseThickness = 1.78, waveThickness = 1.26, spread = 1.1;
    static constexpr Lobe lobes[] = {
        { 4, 21.3, 12.56, 13.825, 0.709, 0.452, 0, 0 },
        { 21.3, 36.9, 29.39, 21.045, 0.707, 0.446, 0, 0 },
        { 36.9, 52.75, 45.05, -20.675, 0.697, 0.408, 0, 0 },
        { 52.75, 58.9, 55.48, 7.465, 0.845, 0.443, 4.74, 2.61 },
        { 58.9, 68.0, 63.53, -8.265, 0.693, 0.382, 0, 0 },
        { 68.0, 77, 72.38, 9.715, 0.693, 0.421, 0, 0 },
    };
    enum Wave { large, middle, small };

    static double base(double x) { return 41.65 + 0.08 * (x - left) / (right - left); }
    /// How far a wave's middle line stands above the base band's at x (below when negative).
    static double rise(Wave wave, double x)
    {
        for (const Lobe& lobe : lobes) {
            if (x < lobe.from || x > lobe.to)
                continue;
            // A half sine over the lobe, its parameter bent so that its crest falls on the peak column.
            double u = (x - lobe.from) / (lobe.to - lobe.from), crest = (lobe.peak - lobe.from) / (lobe.to - lobe.from);
            double bend = (0.5 - crest) / (crest * (1 - crest));
            double hump = std::sin(M_PI * (u + bend * u * (1 - u))), r = lobe.rise * hump;
            if (wave == large)
                return r;
            // Near the lobe's ends the three waves run together; they part towards the crest, where the smaller
            // ones stand off by their shares of the large one.
            double share = wave == middle ? lobe.middle : lobe.small;
            double cap = wave == middle ? lobe.middleCap : lobe.smallCap;
            double part = r * (1 - (1 - share) * std::pow(hump, spread));
            return cap > 0 ? std::copysign(std::min(std::abs(part), cap), part) : part;
        }
        return 0;
    }
    static double waveMiddle(Wave wave, double x) { return base(x) - rise(wave, x); }
    static double baseTop(double x) { return base(x) - baseThickness / 2; }
    static double baseBottom(double x) { return base(x) + baseThickness / 2; }
    static double waveTop(Wave wave, double x) { return waveMiddle(wave, x) - waveThickness / 2; }
    static double waveBottom(Wave wave, double x) { return waveMiddle(wave, x) + waveThickness / 2; }
    /// The outline's upper and lower edges: the base band's, or the large wave's where it stands further out.
    static double outlineTop(double x) { return std::min(baseTop(x), waveTop(large, x)); }
    static double outlineBottom(double x) { return std::max(baseBottom(x), waveBottom(large, x)); }
};

/// Appends the graph of f from x0 to x1 (or back from x1 to x0) as cubics that follow its slope, broken at its
/// corners and at most three units long.
template <class F> void graph(DesignPath& p, F f, double x0, double x1, bool backwards)
{
    // Corners: where the slope jumps between neighbouring samples, placed where the straight runs on either side
    // would meet.
    struct Break {
        double x;
        bool corner;
    };
    std::vector<Break> breaks { { x0, false } };
    const double scan = 0.02;
    double bestJump = 0, bestAt = 0;
    auto slope = [&](double a, double b) { return (f(b) - f(a)) / (b - a); };
    for (double x = x0 + scan; x < x1 - scan; x += scan) {
        double jump = std::abs(slope(x, x + scan) - slope(x - scan, x));
        if (jump > 0.3) {
            if (jump > bestJump)
                bestJump = jump, bestAt = x;
            continue;
        }
        if (bestJump == 0)
            continue;
        double left = slope(bestAt - 0.1, bestAt - 0.05), right = slope(bestAt + 0.05, bestAt + 0.1), at = bestAt;
        if (std::abs(left - right) > 1e-9) {
            double meet = (f(bestAt + 0.05) - f(bestAt - 0.05) + left * (bestAt - 0.05) - right * (bestAt + 0.05))
                / (left - right);
            at = std::clamp(meet, bestAt - 0.05, bestAt + 0.05);
        }
        breaks.push_back({ at, true });
        bestJump = 0;
    }
    breaks.push_back({ x1, false });
    // The slope leaving or reaching a break: across it where the graph is smooth, from one side at a corner.
    auto leaving
        = [&](const Break& b) { return b.corner ? slope(b.x + 0.01, b.x + 0.06) : slope(b.x - 1e-5, b.x + 1e-5); };
    auto reaching
        = [&](const Break& b) { return b.corner ? slope(b.x - 0.06, b.x - 0.01) : slope(b.x - 1e-5, b.x + 1e-5); };
    struct Piece {
        gfx::Point from, c1, c2, to;
    };
    std::vector<Piece> pieces;
    for (size_t i = 0; i + 1 < breaks.size(); ++i) {
        int n = std::max(1, int(std::ceil((breaks[i + 1].x - breaks[i].x) / 3)));
        for (int k = 0; k < n; ++k) {
            Break a { breaks[i].x + (breaks[i + 1].x - breaks[i].x) * k / n, k == 0 && breaks[i].corner };
            Break b { breaks[i].x + (breaks[i + 1].x - breaks[i].x) * (k + 1) / n, k == n - 1 && breaks[i + 1].corner };
            double sa = leaving(a), sb = reaching(b), third = (b.x - a.x) / 3;
            pieces.push_back({ { a.x, f(a.x) }, { a.x + third, f(a.x) + sa * third },
                { b.x - third, f(b.x) - sb * third }, { b.x, f(b.x) } });
        }
    }
    if (backwards) {
        for (size_t i = pieces.size(); i-- > 0;)
            p.curve(pieces[i].from, pieces[i].c2, pieces[i].c1);
    } else {
        for (const Piece& piece : pieces)
            p.curve(piece.to, piece.c1, piece.c2);
    }
}

void drawWaveforRGB(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, nearest(0.05), edge(0.9625, -0.5), nearest(0.25), edge(0.7875, -0.5));
    DesignPath p(g, Parade::left, 20, Parade::right - Parade::left, 43);
    using W = Parade::Wave;
    // The three openings of a lobe, from the base band outwards: each lies between two edges, `near` towards
    // the base band and `far` away from it.
    auto opening = [&](int lobeIndex, int gap) {
        const Parade::Lobe& lobe = Parade::lobes[lobeIndex];
        bool up = lobe.rise > 0;
        W inner = gap == 0 ? W::small : gap == 1 ? W::middle : W::large;
        W outer = gap == 1 ? W::small : W::middle;
        // Above the base band the opening's lower edge is the nearer band's top and its upper edge the farther
        // band's bottom; below it, the other way round.
        auto lower = [&](double x) {
            if (up)
                return gap == 0 ? Parade::baseTop(x) : Parade::waveTop(outer, x);
            return Parade::waveTop(inner, x);
        };
        auto upper = [&](double x) {
            if (up)
                return Parade::waveBottom(inner, x);
            return gap == 0 ? Parade::baseBottom(x) : Parade::waveBottom(outer, x);
        };
        auto open = [&](double x) { return lower(x) - upper(x); };
        // Where it opens and closes, found by scanning the lobe and halving.
        double a = lobe.from, b = lobe.to, step = (b - a) / 400, x0 = NAN, x1 = NAN;
        for (double x = a; x <= b; x += step) {
            if (open(x) > 0) {
                if (std::isnan(x0))
                    x0 = x;
                x1 = x;
            }
        }
        if (std::isnan(x0))
            return;
        auto edgeOf = [&](double inside, double outside) {
            for (int i = 0; i < 40; ++i) {
                double m = (inside + outside) / 2;
                (open(m) > 0 ? inside : outside) = m;
            }
            return inside;
        };
        x0 = edgeOf(x0, x0 - step);
        x1 = edgeOf(x1, x1 + step);
        // Counter-clockwise: along the lower edge to the right, back along the upper edge.
        p.move({ x0, lower(x0) });
        graph(p, lower, x0, x1, false);
        p.line({ x1, upper(x1) });
        graph(p, upper, x0, x1, true);
        p.close();
    };
    // In path order: (lobe, opening counted from the base band).
    const int order[][2] = { { 3, 1 }, { 3, 2 }, { 5, 1 }, { 3, 0 }, { 4, 2 }, { 5, 2 }, { 4, 1 }, { 4, 0 }, { 5, 0 },
        { 0, 1 }, { 0, 2 }, { 1, 1 }, { 1, 2 }, { 2, 2 }, { 2, 1 }, { 0, 0 }, { 2, 0 }, { 1, 0 } };
    for (const auto& o : order)
        opening(o[0], o[1]);
    // The outline, clockwise from the right end: leftwards along its underside, up the left end, back along its top.
    const double l = Parade::left, r = Parade::right;
    p.move({ r, 42.39 }).line({ r, Parade::outlineBottom(r) });
    graph(p, Parade::outlineBottom, l, r, true);
    p.line({ l, Parade::outlineTop(l) });
    graph(p, Parade::outlineTop, l, r, false);
    p.line({ r, 42.39 }).close();
    fillWith(p.path(), fillColor);
}

void drawVectorScope(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, nearest(0.2), edge(0.81249, -0.5), edge(0.19999, -0.5), nearest(0.8125));
    DesignPath p(g, 16, 16, 49, 49);
    // The edges of the three rings, outermost first.
    const gfx::Point c1 { 40.5, 40.5 }, c2 { 40.5, 40.52 }, c3 { 40.5, 41.02 }, c5 { 40.5, 40.71 };
    const double r1 = 24.5, r2 = 22.93, r3 = 17.75, r4 = 16.19, r5 = 10.47, r6 = 8.91;
    const gfx::Point& c4 = c3;
    const gfx::Point& c6 = c5;
    // Twelve openings between the rings and the arms of the cross, clockwise, then the outline against them.
    p.move({ 41.28, 63.43 }).line({ 41.27, 58.75 }).arc({ 58.25, 41.34 }, c3, r3).line({ 63.43, 41.30 });
    p.arc({ 41.28, 63.43 }, c2, r2).close();
    p.move({ 17.57, 41.30 }).line({ 22.75, 41.31 }).arc({ 39.71, 58.75 }, c3, r3).line({ 39.72, 63.43 });
    p.arc({ 17.57, 41.30 }, c2, r2).close();
    p.move({ 39.72, 17.60 }).line({ 39.72, 23.30 }).arc({ 22.79, 39.75 }, c3, r3).line({ 17.57, 39.74 });
    p.arc({ 39.72, 17.60 }, c2, r2).close();
    p.move({ 50.94, 39.84 }).arc({ 41.28, 30.27 }, c5, r5).line({ 41.28, 24.85 }).arc({ 56.65, 39.80 }, c4, r4);
    p.line({ 50.94, 39.84 }).close();
    p.move({ 41.26, 51.15 }).arc({ 50.95, 41.40 }, c5, r5).line({ 56.70, 41.36 }).arc({ 41.27, 57.20 }, c4, r4);
    p.line({ 41.26, 51.15 }).close();
    p.move({ 30.04, 41.33 }).arc({ 39.71, 51.14 }, c5, r5).line({ 39.71, 57.19 }).arc({ 24.30, 41.31 }, c4, r4);
    p.line({ 30.04, 41.33 }).close();
    p.move({ 39.72, 30.27 }).arc({ 30.07, 39.77 }, c5, r5).line({ 24.35, 39.76 }).arc({ 39.72, 24.85 }, c4, r4);
    p.line({ 39.72, 30.27 }).close();
    p.move({ 41.28, 39.92 }).line({ 41.28, 31.83 }).arc({ 49.38, 39.86 }, c6, r6).line({ 41.28, 39.92 }).close();
    p.move({ 41.25, 41.48 }).line({ 49.39, 41.41 }).arc({ 41.26, 49.59 }, c6, r6).line({ 41.25, 41.48 }).close();
    p.move({ 39.69, 41.35 }).line({ 39.70, 49.58 }).arc({ 31.61, 41.33 }, c6, r6).line({ 39.69, 41.35 }).close();
    p.move({ 31.63, 39.78 }).arc({ 39.72, 31.83 }, c6, r6).line({ 39.72, 39.80 }).line({ 31.63, 39.78 }).close();
    p.move({ 63.43, 39.74 }).line({ 58.21, 39.79 }).arc({ 41.28, 23.30 }, c3, r3).line({ 41.28, 17.60 });
    p.arc({ 63.43, 39.74 }, c2, r2).close();
    p.move({ 41.28, 16.04 }).line({ 41.28, 16 }).line({ 39.72, 16 }).line({ 39.72, 16.04 });
    p.arc({ 16, 40.52 }, c1, r1).arc({ 40.5, 65 }, c1, r1).arc({ 65, 40.52 }, c1, r1).arc({ 41.28, 16.04 }, c1, r1);
    p.close();
    fillWith(p.path(), fillColor);
}

gfx::Rect squareGroup(const gfx::Rect& frame)
{
    return snapGroup(frame, nearest(0.15), nearest(0.85), nearest(0.15), nearest(0.85));
}

void drawDelete(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    DesignPath p(squareGroup(frame), 12, 12, 56, 56);
    // The minus, counter-clockwise, so that it stays open inside the square.
    p.move({ 54 - capLeave, 38 }).line({ 25 + capArrive, 38 });
    cap(p, { { 25, 38 }, { 1, 0 }, { 0, 1 } }, { { 25, 43 }, { 1, 0 }, { 0, -1 } });
    p.line({ 54 - capArrive, 43 });
    cap(p, { { 54, 43 }, { -1, 0 }, { 0, -1 } }, { { 54, 38 }, { -1, 0 }, { 0, 1 } });
    p.close();
    roundedSquare(p, false);
    fillWith(p.path(), fillColor);
}

void drawAdd(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    DesignPath p(squareGroup(frame), 12, 12, 56, 56);
    // The plus, counter-clockwise, starting on the upright bar's top tip.
    p.move({ 42 - 2.375, 26 });
    capLeaving(p, { { 37, 26 }, { 0, 1 }, { 1, 0 } });
    p.line({ 37, 38 }).line({ 25 + capArrive, 38 });
    cap(p, { { 25, 38 }, { 1, 0 }, { 0, 1 } }, { { 25, 43 }, { 1, 0 }, { 0, -1 } });
    p.line({ 37, 43 }).line({ 37, 56 - capArrive });
    cap(p, { { 37, 56 }, { 0, -1 }, { 1, 0 } }, { { 42, 56 }, { 0, -1 }, { -1, 0 } });
    p.line({ 42, 43 }).line({ 54 - capArrive, 43 });
    cap(p, { { 54, 43 }, { -1, 0 }, { 0, -1 } }, { { 54, 38 }, { -1, 0 }, { 0, 1 } });
    p.line({ 42, 38 }).line({ 42, 26 + capArrive });
    capArriving(p, { { 42, 26 }, { 0, 1 }, { -1, 0 } });
    p.close();
    roundedSquare(p, true);
    fillWith(p.path(), fillColor);
}

// The oval that cuts the opacity mark's checker squares: the box (13, 13) to (70, 67).
constexpr double ovalX = 41.5, ovalY = 40, ovalA = 28.5, ovalB = 27;

double ovalTop(double x)
{
    double t = (x - ovalX) / ovalA;
    return ovalY - ovalB * std::sqrt(1 - t * t);
}
double ovalBottom(double x)
{
    return 2 * ovalY - ovalTop(x);
}
double ovalRight(double y)
{
    double t = (y - ovalY) / ovalB;
    return ovalX + ovalA * std::sqrt(1 - t * t);
}

/// The continuous-curvature corner without its short line, met at 1.5287 radii along the arriving side.
void checkerCorner(DesignPath& p, const CornerFrame& f)
{
    cornerFirst(p, f);
    p.curve(f(0.0749, 0.6315), f(0.3728, 0.1690), f(0.1690, 0.3728));
    p.curve(f(0, cornerRun), f(0, 0.8684), f(0, 1.0885));
}

void drawOpacity(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, nearest(0.1625), nearest(0.8375), nearest(0.1625), nearest(0.8375));
    DesignPath disc(g, 13, 13, 54, 54);
    disc.move({ 40, 67 }).curve({ 13, 40 }, { 25.09, 67 }, { 13, 54.91 });
    disc.curve({ 40, 13 }, { 13, 25.09 }, { 25.09, 13 }).line({ 40, 67 }).close();
    fillWith(disc.path(), fillColor);

    // The dark squares of the checkered right half, each clockwise, cut where the oval crosses them.
    DesignPath p(g, 13, 13, 54, 54);
    const gfx::Point oval { ovalX, ovalY };
    auto ovalTo = [&](gfx::Point to) -> DesignPath& { return p.arc(to, oval, ovalA, ovalB); };
    const double cell = 5.4;
    for (int r = 0; r < 10; ++r) {
        for (int c = r % 2 ? 0 : 1; c < 5; c += 2) {
            if (r == 9 && c == 4)
                continue; // Wholly outside the oval.
            double x0 = 40 + cell * c, x1 = x0 + cell, y0 = 13 + cell * r, y1 = y0 + cell;
            double radius = 0.12 * (c + 1), run = cornerRun * radius;
            CornerFrame topLeft { { x0, y0 }, { 0, -1 }, { 1, 0 }, radius };
            CornerFrame topRight { { x1, y0 }, { 1, 0 }, { 0, 1 }, radius };
            CornerFrame bottomRight { { x1, y1 }, { 0, 1 }, { -1, 0 }, radius };
            CornerFrame bottomLeft { { x0, y1 }, { -1, 0 }, { 0, -1 }, radius };
            if (c == 0) {
                if (r == 9) {
                    // Its bottom follows the oval through the oval's lowest point.
                    p.move({ x0, y0 }).line({ x1, y0 }).line({ x1, ovalBottom(x1) });
                    ovalTo({ ovalX, 67 });
                    ovalTo({ x0, ovalBottom(x0) }).close();
                } else {
                    p.move({ x0, y0 }).line({ x1, y0 }).line({ x1, y1 }).line({ x0, y1 }).close();
                }
            } else if ((r == 0 && c == 3) || (r == 1 && c == 4)) {
                // Only the corner piece under the oval is left.
                p.move({ x0, ovalTop(x0) });
                ovalTo({ ovalRight(y1), y1 }).line({ x0, y1 }).close();
            } else if (r == 0) {
                // The top follows the oval; the top corners are cut off.
                p.move({ x0, ovalTop(x0) });
                ovalTo({ x1, ovalTop(x1) }).line({ x1, y1 - run });
                checkerCorner(p, bottomRight);
                p.line({ x0 + run, y1 });
                checkerCorner(p, bottomLeft);
                p.close();
            } else {
                bool bottomCut = r == 9, cornerCut = (r == 7 && c == 4) || (r == 8 && c == 3);
                p.move({ x0 + run, y0 }).line({ x1 - run, y0 });
                checkerCorner(p, topRight);
                if (bottomCut) {
                    p.line({ x1, ovalBottom(x1) });
                    ovalTo({ x0, ovalBottom(x0) });
                } else {
                    if (cornerCut) {
                        p.line({ x1, ovalBottom(x1) });
                        ovalTo({ ovalRight(y1), y1 });
                    } else {
                        p.line({ x1, y1 - run });
                        checkerCorner(p, bottomRight);
                    }
                    p.line({ x0 + run, y1 });
                    checkerCorner(p, bottomLeft);
                }
                p.line({ x0, y0 + run });
                checkerCorner(p, topLeft);
                p.close();
            }
        }
    }
    fillWith(p.path(), fillColor);
}

}

void registerAdapterAndScopeIconArt(DrawingRegistry& registry)
{
    struct Row {
        const char* name;
        DrawingEntry entry;
    };
    const Row rows[] = {
        { "drawTele", frameEntry<drawTele> },
        { "drawNone", frameEntry<drawNone> },
        { "drawAbout", frameEntry<drawAbout> },
        { "drawMenuButton", frameEntry<drawMenuButton> },
        { "drawWaveform", frameEntry<drawWaveform> },
        { "drawWaveforRGB", frameEntry<drawWaveforRGB> },
        { "drawVectorScope", frameEntry<drawVectorScope> },
        { "drawHistogram", frameEntry<drawHistogram> },
        { "drawDelete", frameEntry<drawDelete> },
        { "drawAdd", frameEntry<drawAdd> },
        { "drawExportImages", frameEntry<drawExportImages> },
        { "drawClose", frameEntry<drawClose> },
        { "drawPanControls", frameEntry<drawPanControls> },
        { "drawOpacity", frameEntry<drawOpacity> },
    };
    for (auto& row : rows)
        registry.add(MenuButtons::className, makeSelector(row.name, { "frame", "fillColor" }), row.entry);
}

}
