// The best fitting font size.

#include "app/foundation/FontFitting.h"

#include <gtest/gtest.h>

using namespace orv;

// The size is checked from both sides: the text fits at the result and no longer fits one point
// above it, so the result is within a point of the largest.
TEST(FontFittingTest, ShrinksUntilTheTextFits)
{
    gfx::Font font = *gfx::Font::named("Avenir-Book", 12);
    gfx::Rect box { 0, 0, 200, 30 };
    double size = bestFittingFontSize("Scene 12 Take 3", box, font);
    EXPECT_LE(size, 30);
    EXPECT_GT(size, 10);
    gfx::AttributedString fitted("Scene 12 Take 3", { font.withSize(size), {}, {} });
    EXPECT_LE(fitted.size().width, 200);
    EXPECT_LE(fitted.size().height, 30);
    gfx::AttributedString larger("Scene 12 Take 3", { font.withSize(size + 1), {}, {} });
    EXPECT_TRUE(larger.size().width > 200 || larger.size().height > 30) << "one point more no longer fits";
    EXPECT_EQ(bestFittingFont("Scene", box, font).pointSize(), bestFittingFontSize("Scene", box, font));
}

// The search starts from the box height without its sign, not from the font's 12 points: a height
// of -20.5 gives 20.5. Six line breaks cannot fit into 3.5, and the starting size comes back
// unchanged.
TEST(FontFittingTest, EmptyOrImpossibleTextGivesTheStartingSize)
{
    gfx::Font font = *gfx::Font::named("CourierNewPSMT", 12);
    EXPECT_EQ(bestFittingFontSize("", { 0, 0, 50, -20.5 }, font), 20.5);
    EXPECT_EQ(bestFittingFontSize("\n\n\n\n\n\n", { 0, 0, 100, 3.5 }, font), 3.5);
}
