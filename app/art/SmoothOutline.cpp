// Handle placement for outlines through given points.

#include "app/art/SmoothOutline.h"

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
    double turn = std::acos(std::fmax(-1.0, std::fmin(1.0, t0.x * t1.x + t0.y * t1.y)));
    double length
        = turn > 1e-6 && turn < M_PI - 1e-3 ? chord * 2 / 3 * std::tan(turn / 4) / std::sin(turn / 2) : chord / 3;
    gfx::Point c1 = d.out(a + t0 * length), c2 = d.out(b - t1 * length), to = d.out(b);
    p.curve(to.x, to.y, c1.x, c1.y, c2.x, c2.y);
}

void SmoothOutline::close()
{
    // Node i is reached by piece i from node i − 1.
    std::vector<Node> nodes = m_nodes;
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
    m_path.close();
}

}
