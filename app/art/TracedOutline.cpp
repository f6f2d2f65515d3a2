// Traced outlines and rounded boxes for the vector drawings.

#include "app/art/TracedOutline.h"

#include <algorithm>
#include <cmath>

namespace orv::trace {

using gfx::Point;

namespace {

// A zero vector stays zero instead of dividing by zero; the outline code reads a zero direction as
// "no direction".
Point unit(Point v)
{
    double l = std::hypot(v.x, v.y);
    return l > 0 ? Point { v.x / l, v.y / l } : Point {};
}

double cross(Point a, Point b)
{
    return a.x * b.y - a.y * b.x;
}

double dot(Point a, Point b)
{
    return a.x * b.x + a.y * b.y;
}

// With the handles at thirds of the chord, the cubic runs at an even pace and its halves from
// split() are straight too.
Cubic straight(Point a, Point b)
{
    return { a, a + (b - a) * (1.0 / 3), a + (b - a) * (2.0 / 3), b };
}

}

Step L(double x, double y)
{
    return { Step::Kind::line, { x, y } };
}
Step C(double x, double y)
{
    return { Step::Kind::curve, { x, y } };
}
Step K(double x, double y)
{
    Step s = C(x, y);
    s.corner = true;
    return s;
}
Step T(double x, double y, double dx, double dy)
{
    Step s = C(x, y);
    s.tangent = { dx, dy };
    return s;
}
Step X(double x, double y, double c1x, double c1y, double c2x, double c2y)
{
    return { Step::Kind::given, { x, y }, { c1x, c1y }, { c2x, c2y } };
}
// Works on its own copy, so it can wrap any step, such as a line or a curve with given handles, to
// stop a free neighbour from taking over its direction.
Step corner(Step s)
{
    s.corner = true;
    return s;
}

void traced(GroupPath& p, Point start, const std::vector<Step>& steps)
{
    const size_t n = steps.size();
    if (n == 0)
        return;
    // Points 0 and n are both `start`. The last step must end there too, because directions are
    // worked out from `start` while the drawing uses the step's own point.
    auto at = [&](size_t i) { return i % n == 0 ? start : steps[i % n - 1].to; };
    // Point i is the end of step i - 1, so the marks for `start` (i = 0) come from the last step.
    // Adding n first keeps the unsigned index from wrapping below zero.
    auto stepEnding = [&](size_t i) -> const Step& { return steps[(i + n - 1) % n]; };
    // The direction in which segment s leaves its start and arrives at its end, from its chord or given handles.
    auto leaving = [&](size_t s) {
        const Step& step = steps[s % n];
        return unit(step.kind == Step::Kind::given ? step.c1 - at(s) : at(s + 1) - at(s));
    };
    auto arriving = [&](size_t s) {
        const Step& step = steps[s % n];
        return unit(step.kind == Step::Kind::given ? at(s + 1) - step.c2 : at(s + 1) - at(s));
    };
    // The direction the outline passes point i in, or zero at a corner.
    auto through = [&](size_t i) -> Point {
        const Step& ending = stepEnding(i);
        // A stated tangent wins over a corner mark on the same step.
        if (ending.tangent.x != 0 || ending.tangent.y != 0)
            return unit(ending.tangent);
        if (ending.corner)
            return {};
        size_t before = (i + n - 1) % n, after = i % n;
        bool freeBefore = steps[before].kind == Step::Kind::curve, freeAfter = steps[after].kind == Step::Kind::curve;
        Point in = arriving(before), out = leaving(after);
        if (!freeBefore && !freeAfter)
            return {};
        // The dot product of unit vectors is the cosine of the turn, and 0.5 is 60 degrees. Within
        // that, the free curve takes the fixed neighbour's direction exactly, so the join is
        // smooth.
        if (!freeBefore)
            return dot(in, out) >= 0.5 ? in : Point {};
        if (!freeAfter)
            return dot(in, out) >= 0.5 ? out : Point {};
        // Beyond a turn of 120 degrees the outline nearly doubles back and the sum below shrinks
        // towards zero, so the point counts as a corner.
        if (dot(in, out) < -0.5)
            return {};
        // Both are unit vectors, so chord lengths carry no weight: (1, 0) and (0, 1) give (0.707,
        // 0.707).
        return unit(in + out);
    };
    p.move(start.x, start.y);
    for (size_t s = 0; s < n; ++s) {
        const Step& step = steps[s];
        Point a = at(s), b = step.to;
        if (step.kind == Step::Kind::line) {
            p.line(b.x, b.y);
            continue;
        }
        if (step.kind == Step::Kind::given) {
            p.curve(b.x, b.y, step.c1.x, step.c1.y, step.c2.x, step.c2.y);
            continue;
        }
        Point chord = b - a;
        double length = std::hypot(chord.x, chord.y);
        Point ta = through(s), tb = through(s + 1);
        // At a corner the curve aims straight at its other end. With corners at both ends the
        // directions are parallel and the piece comes out straight.
        if (ta.x == 0 && ta.y == 0)
            ta = unit(chord);
        if (tb.x == 0 && tb.y == 0)
            tb = unit(chord);
        double ha = length / 3, hb = length / 3;
        double c = cross(ta, tb);
        // Solves a + ta * sa = b - tb * sb for where the end directions meet. For chord (1, 1), ta
        // (1, 0) and tb (0, 1), c, sa and sb are all 1. Nearly parallel directions would divide by
        // almost zero, so they keep the thirds.
        if (std::abs(c) > 0.02) {
            double sa = cross(chord, tb) / c, sb = cross(ta, chord) / c;
            // A negative distance puts the meeting point behind an end, as in an S-shaped piece,
            // and the thirds stay.
            if (sa > 0 && sb > 0) {
                double turn = std::acos(std::clamp(dot(ta, tb), -1.0, 1.0));
                // This is the share that fits a circular arc. It tends to 2/3 as the turn goes to
                // zero, which agrees with a third of the chord.
                double k = 4.0 / 3 * std::tan(turn / 4) / std::tan(turn / 2);
                // The cap matters for turns near a half circle, where the meeting point runs far
                // away. A quarter circle needs only about 0.39 of its chord.
                ha = std::min(sa * k, 0.6 * length);
                hb = std::min(sb * k, 0.6 * length);
            }
        }
        p.curve(b.x, b.y, a.x + ta.x * ha, a.y + ta.y * ha, b.x - tb.x * hb, b.y - tb.y * hb);
    }
    p.close();
}

// The radius is measured at `from` alone, so `to` must lie at the same distance.
void arc(GroupPath& p, Point from, Point to, Point centre)
{
    double r = std::hypot(from.x - centre.x, from.y - centre.y);
    arc(p, from, to, centre, r, r);
}

void arc(GroupPath& p, Point from, Point to, Point centre, double rx, double ry)
{
    // Dividing by the radii turns the ellipse into a unit circle, so these are its parameter
    // angles, not the angles seen on screen. Neither radius may be zero.
    double a0 = std::atan2((from.y - centre.y) / ry, (from.x - centre.x) / rx);
    double a1 = std::atan2((to.y - centre.y) / ry, (to.x - centre.x) / rx);
    // Brings the difference into -pi to pi: from 170 to -170 degrees is -340, which becomes 20.
    // The sign carries into h and turns the handles the right way for either direction.
    double sweep = std::remainder(a1 - a0, 2 * M_PI);
    double h = 4.0 / 3 * std::tan(sweep / 4);
    p.curve(to.x, to.y, from.x - h * rx * std::sin(a0), from.y + h * ry * std::cos(a0), to.x + h * rx * std::sin(a1),
        to.y - h * ry * std::cos(a1));
}

void smoothedBox(GroupPath& p, double l, double t, double r, double b, double spanX, double spanY)
{
    struct Corner {
        Point at, in, out; // The corner, the direction the outline arrives in and the one it leaves in.
    };
    const Corner corners[] = {
        { { r, t }, { 1, 0 }, { 0, 1 } },
        { { r, b }, { 0, 1 }, { -1, 0 } },
        { { l, b }, { -1, 0 }, { 0, -1 } },
        { { l, t }, { 0, -1 }, { 1, 0 } },
    };
    // The corner's shape in parts of its span: a back along the arriving side, d along the leaving one.
    auto local = [&](const Corner& c, double a, double d) {
        // Arriving and leaving sides are perpendicular, so one takes spanX and the other spanY,
        // swapping from corner to corner.
        double along = c.in.x != 0 ? spanX : spanY, across = c.out.x != 0 ? spanX : spanY;
        return Point { c.at.x - a * along * c.in.x + d * across * c.out.x,
            c.at.y - a * along * c.in.y + d * across * c.out.y };
    };
    auto curve = [&](const Corner& c, double ea, double ed, double a1, double d1, double a2, double d2) {
        Point e = local(c, ea, ed), c1 = local(c, a1, d1), c2 = local(c, a2, d2);
        p.curve(e.x, e.y, c1.x, c1.y, c2.x, c2.y);
    };
    // The last corner ends at this same point, closing the outline. Each span should be at most
    // half the box's size, or the edges would run backwards.
    p.move(l + spanX, t);
    for (const Corner& c : corners) {
        Point s = local(c, 1, 0);
        p.line(s.x, s.y);
        // Both handles have d = 0 and lie on the edge, so the curve leaves it without a kink; the
        // third curve likewise joins the next edge. With spans of 100, this one ends 43.837 before
        // the corner and 4.287 in from the edge.
        curve(c, 0.43837, 0.04287, 0.71222, 0, 0.56806, 0);
        Point e = local(c, 0.41318, 0.04877);
        p.line(e.x, e.y);
        curve(c, 0.04877, 0.41318, 0.24384, 0.1104, 0.1104, 0.24384);
        curve(c, 0, 1, 0, 0.56806, 0, 0.71222);
    }
    p.close();
}

// Repeated interpolation (de Casteljau): the halves share m and together follow the original curve
// exactly.
std::pair<Cubic, Cubic> split(const Cubic& q, double t)
{
    auto mix = [t](Point u, Point v) { return u + (v - u) * t; };
    Point ab = mix(q.a, q.c1), bc = mix(q.c1, q.c2), cd = mix(q.c2, q.b);
    Point abc = mix(ab, bc), bcd = mix(bc, cd), m = mix(abc, bcd);
    return { { q.a, ab, abc, m }, { m, bcd, cd, q.b } };
}

void roundedBox(GroupPath& p, double x0, double x1, double y0, double y1, double rx, double ry, Point start,
    GroupPath::Direction direction, size_t curves, EndWith end)
{
    const bool endWithLine = end == EndWith::line;
    const double k = 0.5523;
    // Clockwise from the end of the top-left corner; an edge of no length is left out.
    std::vector<Cubic> ring;
    // Besides adding nothing to the shape, an empty edge would make the projection below divide by
    // zero.
    auto edge = [&](Point a, Point b) {
        if (std::hypot(b.x - a.x, b.y - a.y) > 1e-9)
            ring.push_back(straight(a, b));
    };
    edge({ x0 + rx, y0 }, { x1 - rx, y0 });
    ring.push_back({ { x1 - rx, y0 }, { x1 - rx + k * rx, y0 }, { x1, y0 + ry - k * ry }, { x1, y0 + ry } });
    edge({ x1, y0 + ry }, { x1, y1 - ry });
    ring.push_back({ { x1, y1 - ry }, { x1, y1 - ry + k * ry }, { x1 - rx + k * rx, y1 }, { x1 - rx, y1 } });
    edge({ x1 - rx, y1 }, { x0 + rx, y1 });
    ring.push_back({ { x0 + rx, y1 }, { x0 + rx - k * rx, y1 }, { x0, y1 - ry + k * ry }, { x0, y1 - ry } });
    edge({ x0, y1 - ry }, { x0, y0 + ry });
    ring.push_back({ { x0, y0 + ry }, { x0, y0 + ry - k * ry }, { x0 + rx - k * rx, y0 }, { x0 + rx, y0 } });

    // Split the straight piece nearest the start there and begin the ring with its second half.
    size_t best = 0;
    double bestDistance = INFINITY, bestT = 0.5;
    for (size_t i = 0; i < ring.size(); ++i) {
        const Cubic& q = ring[i];
        if (std::abs(cross(q.c1 - q.a, q.b - q.a)) > 1e-12)
            continue; // A corner.
        Point d = q.b - q.a;
        // Projects `start` onto the edge, held between its ends. For an edge from (10, 0) to (90,
        // 0) and start (30, -5), t is 20 / 80 = 0.25 and the distance 5.
        double t = std::clamp(dot(start - q.a, d) / dot(d, d), 0.0, 1.0);
        Point onEdge = q.a + d * t;
        double distance = std::hypot(start.x - onEdge.x, start.y - onEdge.y);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
            bestT = t;
        }
    }
    Point s = ring[best].a + (ring[best].b - ring[best].a) * bestT;
    // The split edge supplies both the first and last piece, so a ring of 8 becomes 9.
    std::vector<Cubic> order { straight(s, ring[best].b) };
    for (size_t i = 1; i < ring.size(); ++i)
        order.push_back(ring[(best + i) % ring.size()]);
    order.push_back(straight(ring[best].a, s));
    // Running backwards means reversing each cubic as well as their order. The path still begins
    // and ends at s, and its last piece is still straight.
    if (direction == GroupPath::Direction::counterClockwise) {
        std::reverse(order.begin(), order.end());
        for (Cubic& q : order)
            q = { q.b, q.c2, q.c1, q.a };
    }
    // The loop only adds pieces, so `curves` must be no smaller than the number of curves already
    // there.
    size_t wanted = curves + (endWithLine ? 1 : 0);
    while (order.size() < wanted) {
        size_t longest = 0;
        double longestLength = -1;
        // The closing line is left out of the search so that it stays one whole piece.
        for (size_t i = 0; i + (endWithLine ? 1 : 0) < order.size(); ++i) {
            // Length is measured along the chord, and a tie goes to the earliest piece.
            double l = std::hypot(order[i].b.x - order[i].a.x, order[i].b.y - order[i].a.y);
            if (l > longestLength) {
                longest = i;
                longestLength = l;
            }
        }
        auto [first, second] = split(order[longest]);
        order[longest] = first;
        order.insert(order.begin() + std::ptrdiff_t(longest) + 1, second);
    }
    p.move(s.x, s.y);
    for (size_t i = 0; i < order.size(); ++i) {
        const Cubic& q = order[i];
        if (endWithLine && i + 1 == order.size())
            p.line(q.b.x, q.b.y);
        else
            p.curve(q.b.x, q.b.y, q.c1.x, q.c1.y, q.c2.x, q.c2.y);
    }
    p.close();
}

}
