/*
 * Checks text measuring, font fitting and word highlighting with a fixed-width font. Exact glyph
 * sizes are avoided: the checks compare measurements with each other, with the box or with a
 * limit.
 */
#include "app/foundation/StringLayout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The lookup result is dereferenced at once, so the font has to be available where the tests run.
gfx::Font courier(double size)
{
    return *gfx::Font::named("CourierNewPSMT", size);
}

}

TEST(StringLayoutTest, MeasuresAreWholePointsAndGrowWithText)
{
    double one = orv::height("lens", 200, courier(12));
    double two = orv::height("lens lens lens lens lens lens lens lens", 60, courier(12));
    EXPECT_EQ(one, std::ceil(one));
    EXPECT_GT(two, one) << "a narrow box breaks the text onto more lines";
    EXPECT_GT(orv::width("a longer line", 0, courier(12)), orv::width("short", 0, courier(12)));
}

TEST(StringLayoutTest, FontShrinksOnePointAtATimeDownToTheMinimum)
{
    auto font = courier(40);
    EXPECT_EQ(orv::fontSizeWithFont("", font, { 10, 10 }, 0.5), 40) << "an empty text keeps the size";
    EXPECT_EQ(orv::fontSizeWithFont("wide", font, { 1000, 1000 }, 0.5), 40) << "room to spare";
    // The minimum is a share of the starting size: 0.1 allows shrinking to 4 points, so the width
    // decides here. In the last check 0.5 stops at 20 even though the text still does not fit.
    double fitted = orv::fontSizeWithFont("anamorphic", font, { 100, 1000 }, 0.1);
    EXPECT_LT(fitted, 40);
    EXPECT_LE(orv::width("anamorphic", 0, courier(fitted)), 100);
    EXPECT_EQ(orv::fontSizeWithFont("anamorphic", font, { 1, 1 }, 0.5), 20) << "never below the minimum";
}

TEST(StringLayoutTest, BestFitNeedsAKnownFont)
{
    EXPECT_FALSE(orv::bestFitFontSize("Scene 1", { 0, 0, 100, 40 }, "NoSuchFont-Regular").has_value());
    auto size = orv::bestFitFontSize("Scene 1", { 0, 0, 100, 40 }, "CourierNewPSMT");
    ASSERT_TRUE(size.has_value());
    EXPECT_GT(*size, 0);
    EXPECT_EQ(*size, std::floor(*size));
}

TEST(StringLayoutTest, HighlightsOnlyTheFirstOccurrenceOfEachWord)
{
    auto red = gfx::Color::pureRed();
    auto text = orv::hilightWords("lens and lens", { "lens" }, courier(12), courier(14), red, gfx::Color::white());
    EXPECT_EQ(text.string(), "lens and lens");
    // One run for the first "lens" and one for all the rest, " and lens". Highlighting the second
    // word too would make three.
    ASSERT_EQ(text.runs().size(), 2u);
    EXPECT_EQ(text.runs()[0].length, 4u);
    EXPECT_EQ(text.runs()[0].attributes.foregroundColor, red);
    EXPECT_EQ(text.runs()[0].attributes.font->pointSize(), 14);
    EXPECT_EQ(text.runs()[1].attributes.foregroundColor, gfx::Color::white());
}
