// Traced outlines and rounded boxes: curve counts, start points, directions and extents, handles that follow
// straight neighbours, arcs of the stated handle length, and smoothed boxes that stay inside their corners.

#include "app/art/TracedOutline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace orv;
using gfx::PathElement;
using gfx::Point;

namespace {

/// Twice the signed area of the on-curve polygon: positive for a clockwise outline on screen (y down).
double winding(const gfx::BezierPath& path)
{
    std::vector<Point> points;
    for (const auto& e : path.elements())
        if (e.kind != PathElement::Kind::close)
            points.push_back(e.point);
    double sum = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        Point a = points[i], b = points[(i + 1) % points.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

size_t count(const gfx::BezierPath& path, PathElement::Kind kind)
{
    size_t n = 0;
    for (const auto& e : path.elements())
        n += e.kind == kind;
    return n;
}

const gfx::Rect unitGroup { 0, 0, 1, 1 };

}

TEST(TracedOutlineTest, RoundedBoxesHaveTheCurvesStartAndDirectionAsked)
{
    struct Case {
        double x0, x1, y0, y1, rx, ry;
        Point start;
        GroupPath::Direction direction;
        size_t curves;
        trace::EndWith end;
        const char* why;
    };
    const auto cw = GroupPath::Direction::clockwise, ccw = GroupPath::Direction::counterClockwise;
    const Case cases[] = {
        { 0, 1, 0, 1, 0.1, 0.1, { 1, 0.4 }, cw, 9, trace::EndWith::curve, "a square from its right edge" },
        { 0, 1, 0, 1, 0.1, 0.1, { 1, 0.4 }, ccw, 14, trace::EndWith::curve, "the other way, halved to 14" },
        { 0.2, 0.8, 0.4, 0.5, 0.03, 0.05, { 0.5, 0.5 }, cw, 8, trace::EndWith::line, "a bar ending on a line" },
        { 0.2, 0.8, 0.4, 0.5, 0.03, 0.05, { 0.3, 0.4 }, ccw, 10, trace::EndWith::curve, "a bar from its top" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        GroupPath p(unitGroup);
        trace::roundedBox(p, c.x0, c.x1, c.y0, c.y1, c.rx, c.ry, c.start, c.direction, c.curves, c.end);
        const auto& elements = p.path().elements();
        ASSERT_FALSE(elements.empty());
        EXPECT_EQ(elements.front().point, c.start);
        EXPECT_EQ(count(p.path(), PathElement::Kind::curveTo), c.curves);
        EXPECT_EQ(count(p.path(), PathElement::Kind::lineTo), c.end == trace::EndWith::line ? 1u : 0u);
        EXPECT_EQ(elements.back().kind, PathElement::Kind::close);
        EXPECT_NEAR(elements[elements.size() - 2].point.x, c.start.x, 1e-12);
        EXPECT_NEAR(elements[elements.size() - 2].point.y, c.start.y, 1e-12);
        EXPECT_EQ(winding(p.path()) > 0, c.direction == cw);
        gfx::Rect box = p.path().tightBounds();
        EXPECT_NEAR(box.minX(), c.x0, 1e-9);
        EXPECT_NEAR(box.maxX(), c.x1, 1e-9);
        EXPECT_NEAR(box.minY(), c.y0, 1e-9);
        EXPECT_NEAR(box.maxY(), c.y1, 1e-9);
    }
}

TEST(TracedOutlineTest, FreeCurvesFollowTheirNeighbours)
{
    // A square with one rounded corner between two straight sides: the curve leaves along the top side and meets
    // the right side along it, with handles of a quarter circle.
    GroupPath p(unitGroup);
    trace::traced(p, { 0, 0 }, { trace::L(0.8, 0), trace::C(1, 0.2), trace::L(1, 1), trace::L(0, 1), trace::L(0, 0) });
    const auto& e = p.path().elements();
    ASSERT_EQ(e[2].kind, PathElement::Kind::curveTo);
    EXPECT_NEAR(e[2].control1.x, 0.8 + 0.2 * 0.5523, 1e-3);
    EXPECT_NEAR(e[2].control1.y, 0, 1e-12);
    EXPECT_NEAR(e[2].control2.x, 1, 1e-12);
    EXPECT_NEAR(e[2].control2.y, 0.2 - 0.2 * 0.5523, 1e-3);

    // A turn sharper than 60 degrees off a straight side is a corner: the curve leaves along its chord.
    GroupPath q(unitGroup);
    trace::traced(q, { 0, 0 }, { trace::L(1, 0), trace::C(0.5, 0.1), trace::L(0, 0) });
    const auto& f = q.path().elements();
    Point c1 = f[2].control1;
    EXPECT_NEAR((c1.y - 0) / (c1.x - 1), (0.1 - 0) / (0.5 - 1), 1e-9);

    // A loop of four free curves through the ends of two diameters is near a circle.
    GroupPath loop(unitGroup);
    trace::traced(loop, { 1, 0.5 }, { trace::C(0.5, 1), trace::C(0, 0.5), trace::C(0.5, 0), trace::C(1, 0.5) });
    gfx::Rect box = loop.path().tightBounds();
    EXPECT_NEAR(box.width(), 1, 1e-3);
    EXPECT_NEAR(box.height(), 1, 1e-3);
    EXPECT_TRUE(loop.path().contains({ 0.5 + 0.49 * std::sqrt(0.5), 0.5 + 0.49 * std::sqrt(0.5) }));
    EXPECT_FALSE(loop.path().contains({ 0.5 + 0.51 * std::sqrt(0.5), 0.5 + 0.51 * std::sqrt(0.5) }));
}

TEST(TracedOutlineTest, ArcsTakeTheStatedHandles)
{
    struct Case {
        double degrees, handle;
    };
    for (Case c : { Case { 45, 0.26522 }, Case { 60, 0.35727 } }) {
        SCOPED_TRACE(c.degrees);
        GroupPath p(unitGroup);
        const Point centre { 0.5, 0.5 };
        const double r = 0.4, a = c.degrees * M_PI / 180;
        Point from { centre.x + r, centre.y }, to { centre.x + r * std::cos(a), centre.y + r * std::sin(a) };
        p.move(from.x, from.y);
        trace::arc(p, from, to, centre);
        const auto& e = p.path().elements()[1];
        EXPECT_NEAR(std::hypot(e.control1.x - from.x, e.control1.y - from.y), c.handle * r, 1e-5);
        EXPECT_NEAR(std::hypot(e.control2.x - to.x, e.control2.y - to.y), c.handle * r, 1e-5);
        EXPECT_NEAR(e.control1.x, from.x, 1e-12); // Leaving along the tangent, straight down at angle 0.
    }
}

TEST(TracedOutlineTest, SmoothedBoxesStayInsideTheirBox)
{
    GroupPath p(unitGroup);
    trace::smoothedBox(p, 0.1, 0.2, 0.9, 0.7, 0.05, 0.04);
    gfx::Rect box = p.path().tightBounds();
    EXPECT_NEAR(box.minX(), 0.1, 1e-9);
    EXPECT_NEAR(box.maxX(), 0.9, 1e-9);
    EXPECT_NEAR(box.minY(), 0.2, 1e-9);
    EXPECT_NEAR(box.maxY(), 0.7, 1e-9);
    EXPECT_GT(winding(p.path()), 0);
    EXPECT_EQ(count(p.path(), PathElement::Kind::curveTo), 12u);
    EXPECT_FALSE(p.path().contains({ 0.1005, 0.2005 })); // The corner is rounded off.
    EXPECT_TRUE(p.path().contains({ 0.5, 0.45 }));
}
