#pragma once
// The shape of each sub-path of a recorded path, for the drawing tests: its pieces, its direction and its extent.

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/Rect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace orv::testing {

// Each sub-path of a path: its counts of lines and curves, its direction (+1 clockwise on screen) and its extent.
struct SubPath {
    int lines { 0 }, curves { 0 };
    int direction { 0 };
    gfx::Rect box;
};

inline std::vector<SubPath> subPaths(const gfx::BezierPath& path)
{
    std::vector<SubPath> result;
    std::vector<gfx::Point> outline;
    gfx::Point last;
    SubPath current;
    auto finish = [&] {
        if (outline.empty())
            return;
        double area = 0;
        double x0 = outline[0].x, x1 = x0, y0 = outline[0].y, y1 = y0;
        for (size_t i = 0; i < outline.size(); ++i) {
            gfx::Point a = outline[i], b = outline[(i + 1) % outline.size()];
            area += a.x * b.y - b.x * a.y;
            x0 = std::min(x0, a.x), x1 = std::max(x1, a.x), y0 = std::min(y0, a.y), y1 = std::max(y1, a.y);
        }
        current.direction = area > 0 ? 1 : -1;
        current.box = { x0, y0, x1 - x0, y1 - y0 };
        result.push_back(current);
        current = {};
        outline.clear();
    };
    for (const auto& e : path.elements()) {
        switch (e.kind) {
        case gfx::PathElement::Kind::moveTo:
            finish();
            outline.push_back(e.point);
            break;
        case gfx::PathElement::Kind::lineTo:
            ++current.lines;
            outline.push_back(e.point);
            break;
        case gfx::PathElement::Kind::curveTo:
            ++current.curves;
            for (int i = 1; i <= 64; ++i) {
                double t = i / 64.0, u = 1 - t;
                outline.push_back(last * (u * u * u) + e.control1 * (3 * u * u * t) + e.control2 * (3 * u * t * t)
                    + e.point * (t * t * t));
            }
            break;
        case gfx::PathElement::Kind::close:
            finish();
            break;
        }
        last = e.point;
    }
    finish();
    return result;
}

// One sub-path as the drawing states it: its pieces, its direction and its extent in fractions of the group.
struct Expected {
    int lines, curves, direction;
    double x0, x1, y0, y1;
};

inline void expectSubPaths(
    const gfx::BezierPath& path, const gfx::Rect& g, const std::vector<Expected>& expected, double tolerance)
{
    auto actual = subPaths(path);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("sub-path " + std::to_string(i + 1));
        const auto& a = actual[i];
        const auto& e = expected[i];
        EXPECT_EQ(a.lines, e.lines);
        EXPECT_EQ(a.curves, e.curves);
        EXPECT_EQ(a.direction, e.direction);
        EXPECT_NEAR((a.box.minX() - g.minX()) / g.width(), e.x0, tolerance);
        EXPECT_NEAR((a.box.maxX() - g.minX()) / g.width(), e.x1, tolerance);
        EXPECT_NEAR((a.box.minY() - g.minY()) / g.height(), e.y0, tolerance);
        EXPECT_NEAR((a.box.maxY() - g.minY()) / g.height(), e.y1, tolerance);
    }
}

constexpr int cw = 1, ccw = -1;

}
