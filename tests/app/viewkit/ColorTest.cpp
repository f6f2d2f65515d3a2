/*
 * Checks the conversions between colours and text, the blending and CIE LAB arithmetic, and the
 * fixed colours and lists of the palette. Colour channels run from 0 to 1, so expected values are
 * written as bytes divided by 255 and mostly compared with a small tolerance. The accent colour is
 * the exception among the named ones here, because it depends on a global flag that a test must
 * put back.
 */
#include "app/foundation/ColorConversions.h"
#include "app/shell/GlobalFlags.h"
#include "app/viewkit/Palette.h"

#include <gtest/gtest.h>

namespace {

void expectRGB(const gfx::Color& color, double red, double green, double blue)
{
    EXPECT_NEAR(color.red(), red, 1e-9);
    EXPECT_NEAR(color.green(), green, 1e-9);
    EXPECT_NEAR(color.blue(), blue, 1e-9);
}

}

// The order of the steps decides the odd cases: blanks are trimmed, one leading hash is dropped,
// and any length other than six gives red. After that, hex digits are read up to the first
// character that is not one.
TEST(ColorConversionsTest, ReadsHexTextsAsTheStoredFormDoes)
{
    struct Case {
        const char* text;
        double red, green, blue;
        const char* why;
    };
    // "12345g" passes the length test and is read as 0x12345, which is 01, 23, 45. "##12345" keeps
    // six characters after losing one hash, but the scan stops at the second hash with nothing
    // read, so it gives black, not red.
    const Case cases[] = {
        { "#ffa800", 1, 168 / 255.0, 0, "with a hash" },
        { "ffa800", 1, 168 / 255.0, 0, "without" },
        { "FFA800", 1, 168 / 255.0, 0, "upper case" },
        { " ffa800\n", 1, 168 / 255.0, 0, "blanks around it" },
        { "ffa80", 1, 0, 0, "five digits give red" },
        { "ffa80011", 1, 0, 0, "eight digits give red" },
        { "", 1, 0, 0, "empty gives red" },
        { "zzzzzz", 0, 0, 0, "no hex digits give black" },
        { "12345g", 0x01 / 255.0, 0x23 / 255.0, 0x45 / 255.0, "the scan stops at the first non-digit" },
        { "##12345", 0, 0, 0, "only one hash is removed" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto color = orv::colorFromHexString(c.text);
        expectRGB(color, c.red, c.green, c.blue);
        EXPECT_EQ(color.alpha(), 1.0);
    }
}

TEST(ColorConversionsTest, WritesHexTextsAndRoundTrips)
{
    EXPECT_EQ(orv::hexString(gfx::Color::white()), "#ffffff");
    // Channels are cut, not rounded: 0.5 * 255 = 127.5 becomes 127, which is 7f.
    EXPECT_EQ(orv::hexString(gfx::Color::rgba(0.5, 0.5, 0.5)), "#7f7f7f");
    for (const char* text : { "ffa800", "212121", "58cccc", "000000", "0e7285" }) {
        SCOPED_TRACE(text);
        // Because writing cuts off the fraction, a channel that came back slightly below its byte
        // would print one lower. These texts check that reading and writing again loses nothing.
        EXPECT_EQ(orv::hexString(orv::colorFromHexString(text)), std::string("#") + text);
    }
    // The text is exact, including the space that follows the colon in the first line but not in
    // the other two.
    EXPECT_EQ(orv::rgbText(gfx::Color::pureRed()), "R: 255\nG:0\nB:0");
}

TEST(ColorConversionsTest, MixesFadesDarkensAndConverts)
{
    auto start = gfx::Color::rgba(0, 0.2, 0.4, 0);
    auto end = gfx::Color::rgba(1, 0.6, 0.8, 1);
    // Fractions outside 0 to 1 are clamped, so -1 gives the start colour and 2 the end colour
    // instead of running past them.
    expectRGB(orv::interpolateRGBColorTo(start, end, -1), 0, 0.2, 0.4);
    expectRGB(orv::interpolateRGBColorTo(start, end, 2), 1, 0.6, 0.8);
    auto middle = orv::interpolateRGBColorTo(start, end, 0.5);
    expectRGB(middle, 0.5, 0.4, 0.6);
    // Alpha is blended like the other channels: halfway between 0 and 1.
    EXPECT_NEAR(middle.alpha(), 0.5, 1e-12);

    auto grey = orv::darkerColor(orv::universalGreyBack(), 0.2);
    // Darkening by 0.2 multiplies the channel by 0.8 and does not subtract 0.2, which would take
    // 33 / 255, about 0.13, below zero.
    EXPECT_NEAR(grey.red(), 0.8 * 33 / 255.0, 1e-9);
    EXPECT_NEAR(orv::colorByChangingAlphaTo(orv::folderYellow(), 0.3).alpha(), 0.3, 1e-12);

    auto white = orv::CIE_LAB(gfx::Color::white());
    EXPECT_NEAR(white.l, 100, 0.01);
    // The matrix's white (Z = 108.9) sits a hair off the D65 white point (108.883), so b is only near 0.
    EXPECT_NEAR(white.a, 0, 0.05);
    EXPECT_NEAR(white.b, 0, 0.05);
    EXPECT_NEAR(orv::CIE_LAB(gfx::Color::black()).l, 0, 1e-9);
    // Going to LAB and back is not exact, hence the wider tolerance of 0.01.
    auto back = orv::colorFromCIE_LAB(orv::CIE_LAB(orv::folderYellow()));
    EXPECT_NEAR(back.red(), orv::folderYellow().red(), 0.01);
    EXPECT_NEAR(back.green(), orv::folderYellow().green(), 0.01);
}

TEST(PaletteTest, AccentFollowsTheEditionFlags)
{
    EXPECT_EQ(orv::hexString(orv::appColor()), "#ffa800");
    shell::setOrvaneTessel(true);
    EXPECT_EQ(orv::hexString(orv::appColor()), "#ff4a13");
    // The flag is global, so it is put back for the tests that follow. The checks before it use
    // EXPECT, which carries on after a mismatch, so this line is still reached.
    shell::setOrvaneTessel(false);
}

TEST(PaletteTest, NamedColoursAndListsHoldTheirValues)
{
    EXPECT_EQ(orv::darkOrange(), orv::brightOrange());
    EXPECT_EQ(orv::universalGreyBack(), orv::darkGrayBack());
    EXPECT_EQ(orv::universalGreyBack(), orv::overlayGray());
    EXPECT_EQ(orv::sunriseColor(), orv::puffinBeak());
    EXPECT_EQ(orv::sunsetColor(), orv::dirtyOrange());
    EXPECT_EQ(orv::lightPink(), gfx::Color::lightGray());
    EXPECT_EQ(orv::textgrey(), gfx::Color::white());

    auto skins = orv::skinColors();
    // Stops the test on a wrong size, before the entries are indexed.
    ASSERT_EQ(skins.size(), 10u);
    // Two neighbouring entries are equal, so the list's size counts a repeated colour; removing
    // duplicates would shift the later positions.
    EXPECT_EQ(skins[2], skins[3]);
    EXPECT_EQ(orv::paleteColors().size(), 13u);
    EXPECT_EQ(orv::paleteColors()[0], gfx::Color::white());
    EXPECT_EQ(orv::backGroundColors().size(), 10u);
    EXPECT_EQ(orv::hairColors().size(), 15u);
    auto palette = orv::paletteColors();
    ASSERT_EQ(palette.size(), 11u);
    EXPECT_EQ(orv::hexString(palette[2]), "#f6c011");
    EXPECT_EQ(orv::rainbowColors().size(), 9u);
}

TEST(ColorConversionsTest, ColorWheelIsASquareOfHues)
{
    // A size of 56 at scale 2 makes 112 pixels a side, with the centre at (56, 56). The second
    // sample is taken 24 pixels above the centre; the corner lies outside the circle.
    auto wheel = orv::colorWheelOfSize(56, true, 2);
    ASSERT_EQ(wheel.pixelWidth(), 112);
    EXPECT_EQ(wheel.pixelHeight(), 112);
    EXPECT_EQ(wheel.pixelColor(1, 1).alpha(), 0.0) << "the corners stay clear";
    EXPECT_GT(wheel.pixelColor(56, 56 - 24).alpha(), 0.5) << "the rings are painted";
}
