// Smooth closed outlines through given points, with the handles their neighbours suggest.

#include "app/art/Outline.h"

#include <cmath>

namespace orv {

using gfx::Point;

// Builds closed outlines from straight and cubic pieces and reshapes them. outline turns a list of
// points into a Contour, taking smooth handles from the neighbouring points; the reshaping methods
// return changed copies, so they can be chained, and addTo writes the result into a GroupPath. A
// piece stores only its end, because it begins where the piece before it ended, and the last piece
// has to end at start: reversed and startingAt rely on both.
std::pair<Segment, Segment> splitPiece(Point from, const Segment& s, double t)
{
    Point a = from + (s.c1 - from) * t, b = s.c1 + (s.c2 - s.c1) * t, c = s.c2 + (s.to - s.c2) * t;
    Point ab = a + (b - a) * t, bc = b + (c - b) * t;
    Point middle = ab + (bc - ab) * t;
    return { { true, middle, a, ab }, { true, s.to, bc, c } };
}

Contour Contour::mirrored(double axis) const
{
    auto m = [axis](Point p) { return Point { axis - p.x, p.y }; };
    Contour c { m(start), {} };
    for (const auto& s : segments)
        c.segments.push_back({ s.curve, m(s.to), m(s.c1), m(s.c2) });
    return c;
}

Contour Contour::moved(double dx, double dy) const
{
    Point d { dx, dy };
    Contour c { start + d, {} };
    for (const auto& s : segments)
        c.segments.push_back({ s.curve, s.to + d, s.c1 + d, s.c2 + d });
    return c;
}

Contour Contour::reversed() const
{
    Contour c { start, {} };
    for (size_t i = segments.size(); i-- > 0;) {
        // A piece run backwards ends where it used to begin, and its two controls change places.
        // With start A and pieces to B, C and A, the result runs from A to C, B and A.
        Point from = i == 0 ? start : segments[i - 1].to;
        c.segments.push_back({ segments[i].curve, from, segments[i].c2, segments[i].c1 });
    }
    return c;
}

Contour Contour::startingAt(size_t index) const
{
    size_t n = segments.size();
    Contour c { index == 0 ? start : segments[index - 1].to, {} };
    for (size_t k = 0; k < n; ++k)
        c.segments.push_back(segments[(index + k) % n]);
    return c;
}

Contour Contour::startingAt(Point p) const
{
    size_t best = 0;
    double distance = INFINITY;
    for (size_t k = 0; k < segments.size(); ++k) {
        double d = std::hypot(segments[k].to.x - p.x, segments[k].to.y - p.y);
        if (d < distance) {
            distance = d;
            best = k;
        }
    }
    // The piece after the nearest end comes first. If that end belongs to the last of four pieces,
    // (3 + 1) % 4 gives 0, the start itself. Of equally near ends the first one wins.
    return startingAt((best + 1) % segments.size());
}

void Contour::addTo(GroupPath& p) const
{
    p.move(start.x, start.y);
    for (const auto& s : segments) {
        if (s.curve)
            p.curve(s.to.x, s.to.y, s.c1.x, s.c1.y, s.c2.x, s.c2.y);
        else
            p.line(s.to.x, s.to.y);
    }
    p.close();
}

Contour outline(const std::vector<Step>& s)
{
    size_t n = s.size();
    auto at = [&](size_t i) { return Point { s[i % n].x, s[i % n].y }; };
    auto unit = [](Point v) {
        double l = std::hypot(v.x, v.y);
        return l > 0 ? v / l : v;
    };
    auto sign = [](double v) { return v < 0 ? -1.0 : 1.0; };
    // The tangents with which the curves arrive at and leave point i.
    auto tangents = [&](size_t i, Point& in, Point& out) {
        const Step& here = s[i % n];
        const Step& next = s[(i + 1) % n];
        // Adding n before taking 1 off keeps the unsigned index from wrapping at point 0, whose
        // neighbour before is point n − 1.
        Point p = at(i), before = at(i + n - 1), after = at(i + 1);
        char inKind = here.kind, outKind = next.kind;
        if (here.hint == 'K' || (inKind == 'L' && outKind == 'L')) {
            in = p - before;
            out = after - p;
            return;
        }
        Point t;
        if (inKind == 'L')
            t = p - before;
        else if (inKind == 'X')
            t = p - Point { here.c2x, here.c2y };
        else if (outKind == 'L')
            t = after - p;
        else if (outKind == 'X')
            t = Point { next.c1x, next.c1y } - p;
        else
            t = after - before;
        // The hint flattens the tangent but keeps its sense of travel; the neighbours decide the
        // sign only when t has no part along that axis.
        if (here.hint == 'H')
            t = { sign(t.x != 0 ? t.x : after.x - before.x), 0 };
        else if (here.hint == 'V')
            t = { 0, sign(t.y != 0 ? t.y : after.y - before.y) };
        in = out = t;
    };
    Contour c { at(0), {} };
    for (size_t k = 1; k <= n; ++k) {
        const Step& step = s[k % n];
        Point from = at(k - 1), to = at(k);
        if (step.kind == 'L') {
            c.segments.push_back({ false, to, {}, {} });
            continue;
        }
        if (step.kind == 'X') {
            c.segments.push_back({ true, to, { step.c1x, step.c1y }, { step.c2x, step.c2y } });
            continue;
        }
        Point ignore, leave, arrive;
        tangents(k - 1, ignore, leave);
        tangents(k, arrive, ignore);
        Point chord = to - from;
        // For a chord from (0, 0) to (0.3, 0.4), 0.5 long, each handle is about 0.167 long. A zero
        // tangent stays zero in unit, which leaves the handle on the point.
        double third = std::hypot(chord.x, chord.y) / 3;
        c.segments.push_back({ true, to, from + unit(leave) * third, to - unit(arrive) * third });
    }
    return c;
}
}
