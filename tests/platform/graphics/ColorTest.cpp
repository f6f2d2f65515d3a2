// Colours built from RGB and HSB and read back.

#include "platform/graphics/Color.h"

#include <gtest/gtest.h>

using gfx::Color;

TEST(ColorTest, HsbRoundTripsThroughRgb)
{
    // Hue runs from 0 to 1 for a full turn, so 2/3 is blue. Brightness sets the largest component
    // and brightness times (1 - saturation) the smallest: pale cyan, with s 0.5 and b 1, gives red
    // 0.5 while green and blue are 1.
    struct Case {
        double h, s, b;
        double r, g, bl;
        const char* why;
    };
    const Case cases[] = {
        { 0, 1, 1, 1, 0, 0, "red" },
        { 1.0 / 3, 1, 1, 0, 1, 0, "green" },
        { 2.0 / 3, 1, 0.5, 0, 0, 0.5, "dark blue" },
        { 0.5, 0.5, 1, 0.5, 1, 1, "pale cyan" },
        { 0, 0, 0.25, 0.25, 0.25, 0.25, "grey has no hue" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Color color = Color::hsba(c.h, c.s, c.b, 0.5);
        EXPECT_NEAR(color.red(), c.r, 1e-12);
        EXPECT_NEAR(color.green(), c.g, 1e-12);
        EXPECT_NEAR(color.blue(), c.bl, 1e-12);
        // The -1 start values lie outside the range, so an output that is never written fails the
        // comparisons below.
        double h = -1, s = -1, b = -1, a = -1;
        ASSERT_TRUE(color.getHSBA(&h, &s, &b, &a));
        EXPECT_NEAR(h, c.h, 1e-12);
        EXPECT_NEAR(s, c.s, 1e-12);
        EXPECT_NEAR(b, c.b, 1e-12);
        EXPECT_EQ(a, 0.5);
    }
}

TEST(ColorTest, NamedColoursAlphaAndBlending)
{
    EXPECT_EQ(Color::gray(), Color::rgba(0.5, 0.5, 0.5));
    EXPECT_EQ(Color::darkGray().red(), 1.0 / 3);
    EXPECT_EQ(Color::lightGray().red(), 2.0 / 3);
    EXPECT_EQ(Color::white().withAlpha(0.25).alpha(), 0.25);
    Color mid = Color::black().blended(0.5, Color::white());
    EXPECT_EQ(mid, Color::rgba(0.5, 0.5, 0.5, 1));
    // A fraction of 2 goes past the target: 0 + 2 * (0.75 - 0) = 1.5.
    Color beyond = Color::black().blended(2, Color::rgba(0.75, 0, 0));
    EXPECT_EQ(beyond.red(), 1.5) << "blending is not clamped";
    // 9 is no component passed in, so r and a match only if they are really written.
    double r = 9, g = 9, b = 9, a = 9;
    EXPECT_TRUE(Color::rgba(0.1, 0.2, 0.3, 0.4).getRGBA(&r, &g, &b, &a));
    EXPECT_EQ(r, 0.1);
    EXPECT_EQ(a, 0.4);
}
