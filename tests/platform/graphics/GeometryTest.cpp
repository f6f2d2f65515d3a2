// Rectangles read standardised, set operations on them, and affine transforms.

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Rect.h"

#include <gtest/gtest.h>

#include <cmath>

using gfx::AffineTransform;
using gfx::Point;
using gfx::Rect;

TEST(RectTest, AccessorsReadTheStandardisedRectangle)
{
    struct Case {
        Rect r;
        double minX, minY, maxX, maxY, width, height;
        const char* why;
    };
    // A negative size extends back from the origin: x 40 with width -30 spans 10 to 40, and x 0.5
    // with width -2 spans -1.5 to 0.5.
    const Case cases[] = {
        { { 10, 20, 30, 40 }, 10, 20, 40, 60, 30, 40, "positive size" },
        { { 40, 60, -30, -40 }, 10, 20, 40, 60, 30, 40, "negative size reads as the same area" },
        { { 5, 5, 0, 0 }, 5, 5, 5, 5, 0, 0, "empty" },
        { { 0.5, -1.5, -2, 3 }, -1.5, -1.5, 0.5, 1.5, 2, 3, "mixed signs" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(c.r.minX(), c.minX);
        EXPECT_EQ(c.r.minY(), c.minY);
        EXPECT_EQ(c.r.maxX(), c.maxX);
        EXPECT_EQ(c.r.maxY(), c.maxY);
        EXPECT_EQ(c.r.width(), c.width);
        EXPECT_EQ(c.r.height(), c.height);
        EXPECT_EQ(c.r.midX(), (c.minX + c.maxX) / 2);
        EXPECT_EQ(c.r.midY(), (c.minY + c.maxY) / 2);
    }
    // Equality also compares the standardised form, not the stored fields.
    EXPECT_EQ(Rect(40, 60, -30, -40), Rect(10, 20, 30, 40));
}

TEST(RectTest, IntersectionCoversOnlySharedArea)
{
    struct Case {
        Rect a, b, expected;
        const char* why;
    };
    // Touching edges overlap from x = 10 to x = 10, a width of 0, and this must come back as the
    // null rectangle, not as an empty one placed at the edge.
    const Case cases[] = {
        { { 0, 0, 10, 10 }, { 5, 5, 10, 10 }, { 5, 5, 5, 5 }, "overlapping corners" },
        { { 0, 0, 10, 10 }, { 2, 2, 3, 3 }, { 2, 2, 3, 3 }, "one inside the other" },
        { { 0, 0, 10, 10 }, { 10, 0, 5, 5 }, Rect::null(), "touching edges share no area" },
        { { 0, 0, 10, 10 }, { -5, -5, 2, 2 }, Rect::null(), "disjoint, negative origin" },
        { { 10, 10, -10, -10 }, { 5, 5, 10, 10 }, { 5, 5, 5, 5 }, "negative size" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(c.a.intersection(c.b), c.expected);
    }
}

TEST(RectTest, UnionInsetOffsetAndIntegral)
{
    EXPECT_EQ(Rect(0, 0, 2, 2).unionWith({ 5, 5, 1, 1 }), Rect(0, 0, 6, 6));
    // Null adds nothing to a union. Were it taken as a point at the origin, the result would be
    // (0, 0, 2, 2).
    EXPECT_EQ(Rect::null().unionWith({ 1, 1, 1, 1 }), Rect(1, 1, 1, 1));
    EXPECT_EQ(Rect(0, 0, 10, 10).insetBy(2, 3), Rect(2, 3, 6, 4));
    // The width would be 10 - 2 * 6 = -2, which the accessors would read as a rectangle 2 wide, so
    // the result has to be null instead.
    EXPECT_TRUE(Rect(0, 0, 10, 10).insetBy(6, 0).isNull()) << "insetting past the centre leaves nothing";
    EXPECT_EQ(Rect(0, 0, 10, 10).offsetBy(-1, 2), Rect(-1, 2, 10, 10));
    // Edges move outwards to whole numbers: x 0.5 to 2.5 becomes 0 to 3, and y 1.2 to 3.3 becomes
    // 1 to 4.
    EXPECT_EQ(Rect(0.5, 1.2, 2, 2.1).integral(), Rect(0, 1, 3, 3));
    // The insets are in the order top, left, bottom, right: width 10 - 2 - 4 = 4, height 10 - 1 -
    // 3 = 6.
    EXPECT_EQ(Rect(0, 0, 10, 10).inset({ 1, 2, 3, 4 }), Rect(2, 1, 4, 6));
    // The minimum edges belong to the rectangle and the maximum edges do not, so a point on a
    // shared edge is in just one of two neighbours.
    EXPECT_TRUE(Rect(0, 0, 10, 10).contains(Point { 0, 0 }));
    EXPECT_FALSE(Rect(0, 0, 10, 10).contains(Point { 10, 5 }));
}

TEST(AffineTransformTest, ComposesInTheOrderOfThePlatformHelpers)
{
    // translated() then scaled(): the scale acts on points first.
    AffineTransform t = AffineTransform::identity().translated(10, 0).scaled(2, 2);
    // (1, 1) is scaled to (2, 2), then moved to (12, 2). Moving first would give (22, 2).
    EXPECT_EQ(t.apply(Point { 1, 1 }), (Point { 12, 2 }));
    Point back = t.inverted().apply(Point { 12, 2 });
    EXPECT_NEAR(back.x, 1, 1e-12);
    EXPECT_NEAR(back.y, 1, 1e-12);
    Point turned = AffineTransform::rotation(M_PI / 2).apply(Point { 1, 0 });
    EXPECT_NEAR(turned.x, 0, 1e-12);
    EXPECT_NEAR(turned.y, 1, 1e-12) << "a positive angle turns +x towards +y, clockwise on screen";
    EXPECT_EQ(AffineTransform::scaling(2, 3).apply(Rect(1, 1, 1, 1)), Rect(2, 3, 2, 3));
}
