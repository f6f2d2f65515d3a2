// Handle placement for outlines through given points.

#include "app/art/SmoothOutline.h"

#include <algorithm>
#include <cmath>

namespace orv {

gfx::Point unitVector(gfx::Point v)
{
    double l = std::hypot(v.x, v.y);
    return l > 0 ? gfx::Point { v.x / l, v.y / l } : gfx::Point {};
}

void fittedCurve(GroupPath& p, const Design& d, gfx::Point a, gfx::Point b, gfx::Point t0, gfx::Point t1)
{
    double chord = std::hypot(b.x - a.x, b.y - a.y);
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN, so
    // it is clamped first.
    double turn = std::acos(std::fmax(-1.0, std::fmin(1.0, t0.x * t1.x + t0.y * t1.y)));
    // For an arc of angle θ over a chord c the radius is c / (2 sin(θ/2)) and the handle is 4/3
    // tan(θ/4) times that. A quarter turn over a chord of 1.41421 gives 0.5523, the familiar
    // handle for radius 1. Near no turn or a half turn a third of the chord is used, which avoids
    // 0 / 0 for parallel tangents.
    double length
        = turn > 1e-6 && turn < M_PI - 1e-3 ? chord * 2 / 3 * std::tan(turn / 4) / std::sin(turn / 2) : chord / 3;
    gfx::Point c1 = d.out(a + t0 * length), c2 = d.out(b - t1 * length), to = d.out(b);
    p.curve(to.x, to.y, c1.x, c1.y, c2.x, c2.y);
}

std::vector<ArcPiece> arcAbout(
    const Design& d, gfx::Point centre, gfx::Point from, gfx::Point to, Turn turn, int pieces)
{
    gfx::Point c = d.in(centre), a = d.in(from)-c, b = d.in(to)-c;
    double a0 = std::atan2(a.y, a.x), a1 = std::atan2(b.y, b.x);
    double ra = std::hypot(a.x, a.y), rb = std::hypot(b.x, b.y);
    // Angles grow clockwise on screen, as y grows downwards.
    double sweep = std::remainder(a1 - a0, 2 * M_PI);
    // remainder() gives −π to π, the short way round. A clockwise turn from 0 to −π/2 becomes
    // 3π/2. A sweep of exactly 0 stays 0, so equal ends do not give a full circle.
    if (turn == Turn::clockwise && sweep < 0)
        sweep += 2 * M_PI;
    if (turn == Turn::counterClockwise && sweep > 0)
        sweep -= 2 * M_PI;
    pieces = std::max(pieces, 1);
    double step = sweep / pieces, h = 4.0 / 3 * std::tan(step / 4);
    auto point = [&](double angle, double r) { return c + gfx::Point { std::cos(angle), std::sin(angle) } * r; };
    auto tangent = [](double angle) { return gfx::Point { -std::sin(angle), std::cos(angle) }; };
    std::vector<ArcPiece> arc;
    for (int i = 0; i < pieces; ++i) {
        double s0 = a0 + step * i, s1 = a0 + step * (i + 1);
        double r0 = ra + (rb - ra) * i / pieces, r1 = ra + (rb - ra) * (i + 1) / pieces;
        // The last piece ends on `to` itself rather than on a point recomputed through sine and
        // cosine, so that close() can match it to the start with ==.
        gfx::Point e0 = point(s0, r0), e1 = i + 1 == pieces ? d.in(to) : point(s1, r1);
        arc.push_back({ i + 1 == pieces ? to : d.out(e1), d.out(e0 + tangent(s0) * (h * r0)),
            d.out(e1 - tangent(s1) * (h * r1)) });
    }
    return arc;
}

void SmoothOutline::close()
{
    // Node i is reached by piece i from node i − 1.
    std::vector<Node> nodes = m_nodes;
    // A repeated start is merged into node 0, which takes over the last node's way of arriving;
    // otherwise a piece of no length would follow the closing curve.
    if (nodes.size() > 1 && nodes.back().at == nodes.front().at) {
        Node last = nodes.back();
        nodes.pop_back();
        last.sharp = last.sharp || nodes.front().sharp;
        nodes.front() = last;
    }
    size_t n = nodes.size();
    auto node = [&](size_t i) -> const Node& { return nodes[i % n]; };
    auto at = [&](size_t i) { return m_design.in(node(i).at); };
    // The direction in which the outline passes node j, seen from a smooth curve that arrives (or leaves) there.
    auto tangent = [&](size_t j, bool forArriving) {
        // Adding n before subtracting 1 keeps the unsigned index from wrapping below 0 at j = 0.
        gfx::Point prev = at(j + n - 1), here = at(j), next = at(j + 1);
        if (node(j).sharp)
            return unitVector(forArriving ? here - prev : next - here);
        const Node& other = forArriving ? node(j + 1) : node(j);
        switch (other.in) {
        case Kind::line:
            return unitVector(forArriving ? next - here : here - prev);
        case Kind::cubic:
            return unitVector(forArriving ? m_design.in(other.c1) - here : here - m_design.in(other.c2));
        case Kind::smooth:
            break;
        }
        return unitVector(next - prev);
    };
    gfx::Point start = nodes[0].at;
    m_path.move(start.x, start.y);
    for (size_t i = 1; i <= n; ++i) {
        const Node& to = node(i);
        if (to.in == Kind::line) {
            if (i < n)
                m_path.line(to.at.x, to.at.y);
        } else if (to.in == Kind::cubic) {
            m_path.curve(to.at.x, to.at.y, to.c1.x, to.c1.y, to.c2.x, to.c2.y);
        } else {
            fittedCurve(m_path, m_design, at(i - 1), at(i), tangent(i - 1, false), tangent(i, true));
        }
    }
    // Also draws a straight last piece, which the loop leaves out at i = n.
    m_path.close();
}

}
