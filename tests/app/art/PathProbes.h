#pragma once
// Measures of recorded paths for the drawing tests: the windings of their subpaths and how many there are.

#include "platform/graphics/BezierPath.h"

#include <vector>

namespace orv::test {

// The signed area of each subpath, its curves followed closely: negative runs anticlockwise on screen (y down).
inline std::vector<double> signedAreas(const gfx::BezierPath& path)
{
    std::vector<double> areas;
    std::vector<gfx::Point> ring;
    auto finish = [&] {
        double area = 0;
        for (size_t i = 0; i < ring.size(); ++i) {
            gfx::Point a = ring[i], b = ring[(i + 1) % ring.size()];
            area += a.x * b.y - b.x * a.y;
        }
        if (!ring.empty())
            areas.push_back(area / 2);
        ring.clear();
    };
    gfx::Point current;
    for (const auto& e : path.elements()) {
        switch (e.kind) {
        case gfx::PathElement::Kind::moveTo:
            finish();
            ring.push_back(current = e.point);
            break;
        case gfx::PathElement::Kind::lineTo:
            ring.push_back(current = e.point);
            break;
        case gfx::PathElement::Kind::curveTo:
            for (int k = 1; k <= 16; ++k) {
                double t = k / 16.0, u = 1 - t;
                ring.push_back(current * (u * u * u) + e.control1 * (3 * u * u * t) + e.control2 * (3 * u * t * t)
                    + e.point * (t * t * t));
            }
            current = e.point;
            break;
        case gfx::PathElement::Kind::close:
            break;
        }
    }
    finish();
    return areas;
}

inline size_t subpaths(const gfx::BezierPath& path)
{
    size_t count = 0;
    for (const auto& e : path.elements())
        count += e.kind == gfx::PathElement::Kind::moveTo;
    return count;
}

}
