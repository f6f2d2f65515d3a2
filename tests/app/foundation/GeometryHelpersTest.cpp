// Rectangle accessors and setters, point arithmetic, bearings and the polygon shape tests.

#include "app/foundation/GeometryHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace orv;
using gfx::Point;
using gfx::Rect;

namespace {

// Stored components, compared exactly (Rect's own == reads standardised).
void expectStored(const Rect& r, double x, double y, double w, double h)
{
    EXPECT_EQ(r.origin.x, x);
    EXPECT_EQ(r.origin.y, y);
    EXPECT_EQ(r.size.width, w);
    EXPECT_EQ(r.size.height, h);
}

}

// Setters for an edge or the centre move the origin and keep the size: a right edge of 20 with
// width 5 puts x at 15. Setting the half width keeps the origin and doubles the value into the
// width.
TEST(GeometryHelpersTest, ConstructorsAndSetters)
{
    expectStored(squareRect(5), 0, 0, 5, 5);
    expectStored(rectWithSize(3, 4), 0, 0, 3, 4);
    Rect r { 10, 10, 4, 4 };
    setHalfWidth(r, 5);
    expectStored(r, 10, 10, 10, 4);
    EXPECT_EQ(halfWidth(r), 5);
    Rect c { 10, 10, 4, 6 };
    setCenter(c, { 0, 0 });
    expectStored(c, -2, -3, 4, 6);
    setCenterX(c, 8);
    expectStored(c, 6, -3, 4, 6);
    Rect e { 0, 0, 5, 5 };
    setRight(e, 20);
    EXPECT_EQ(e.origin.x, 15);
    setBottom(e, 20);
    EXPECT_EQ(e.origin.y, 15);
    setBottomY(e, 10);
    EXPECT_EQ(e.origin.y, 5);
    // The stored width of -4 gives 10 - 4 = 6 for right, while rightX adds the standardised width
    // to the stored origin, 10 + 4 = 14.
    Rect negative { 10, 0, -4, 2 };
    EXPECT_EQ(right(negative), 6) << "right reads the stored width";
    EXPECT_EQ(rightX(negative), 14) << "rightX reads the standardised width";
    EXPECT_EQ(mid(negative), (Point { 8, 1 }));
}

// Scales about the centre, here (30, 30). A factor of 2 gives a width of 80, so x becomes 30 - 40
// = -10.
TEST(GeometryHelpersTest, CenterAndAdjustPercentage)
{
    Rect r { 10, 20, 40, 20 };
    expectStored(centerAndAdjustPercentage(r, 1), 10, 20, 40, 20);
    expectStored(centerAndAdjustPercentage(r, 0), 30, 30, 0, 0);
    expectStored(centerAndAdjustPercentage(r, 2), -10, 10, 80, 40);
}

// With y growing downwards, angles run clockwise from the right. The bearing is the angle plus 90,
// wrapped at 360, so up is 270 + 90 = 360 and reads 0.
TEST(GeometryHelpersTest, AnglesBearingsAndPoints)
{
    struct Case {
        Point to;
        double angle, bearing;
        const char* why;
    };
    const Case cases[] = {
        { { 10, 0 }, 0, 90, "right" },
        { { 0, 10 }, 90, 180, "down" },
        { { 0, -10 }, 270, 0, "up" },
        { { -10, 0 }, 180, 270, "left" },
        { { 0, 0 }, 0, 90, "no step" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_NEAR(angle({ 0, 0 }, c.to), c.angle, 1e-4);
        EXPECT_NEAR(angleBetweenTwoPoints({ 0, 0 }, c.to), c.bearing, 1e-4);
    }
    Point turned = pointRotated({ 1, 0 }, { 0, 0 }, M_PI / 2);
    // Compared with a tolerance because the cosine of the rounded quarter turn is not exactly
    // zero.
    EXPECT_NEAR(turned.x, 0, 1e-12);
    EXPECT_NEAR(turned.y, 1, 1e-12);
    EXPECT_EQ(offSetTwoPoints({ 0, 0 }, { 10, 20 }, 0.5), (Point { 5, 10 }));
    // The factor is not limited to 1, so 2 goes past the second point.
    EXPECT_EQ(offSetTwoPoints({ 0, 0 }, { 10, 20 }, 2), (Point { 20, 40 }));
    EXPECT_EQ(middleBetweenTwoPoints({ 0, 0 }, { 4, 2 }), (Point { 2, 1 }));
    EXPECT_EQ(distanceBetweenTwoPoints({ 0, 0 }, { 3, 4 }), 5);
    EXPECT_EQ(distance({ 0, 0 }, { 3, 4 }), 5);
    EXPECT_EQ(CGPointAdd({ 1, 2 }, { 3, 4 }), (Point { 4, 6 }));
    EXPECT_EQ(friendlyString(Point { 1, 2.5 }), "(1.00, 2.50)");
    // 0.125 is exactly representable and lies halfway, so two decimals round to the even digit,
    // 0.12.
    EXPECT_EQ(friendlyString(gfx::Size { 3, 0.125 }), "(3.00, 0.12)");
}

// The same four corners change their answer with their direction: reversed, they are no longer
// rectangular and count as complex. An empty list is rectangular and not complex.
TEST(GeometryHelpersTest, ShapeTests)
{
    std::vector<Point> clockwise { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } };
    std::vector<Point> reversed(clockwise.rbegin(), clockwise.rend());
    std::vector<Point> arrow { { 0, 0 }, { 10, 5 }, { 0, 10 }, { 3, 5 } };
    EXPECT_TRUE(isRectanglarShape(clockwise));
    EXPECT_FALSE(isRectanglarShape(reversed));
    EXPECT_TRUE(isRectanglarShape({}));
    EXPECT_FALSE(isComplexShape({}));
    EXPECT_TRUE(isComplexShape(reversed));
    EXPECT_FALSE(isComplexShape(clockwise));
    EXPECT_TRUE(lineIsConvex({ { 0, 0 }, { 5, 9 }, { 1, 1 } }));
    EXPECT_TRUE(lineIsConvex(clockwise));
    EXPECT_TRUE(lineIsConvex(reversed));
    // The corner at (3, 5) turns the opposite way to the other three, and a single such turn
    // breaks convexity; the direction of travel does not matter.
    EXPECT_FALSE(lineIsConvex(arrow));
}
