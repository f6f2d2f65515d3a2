/*
 * Checks the parts of the exposure wheel: the conversion between scroll fractions and values, the
 * toggle buttons, the coloured strip and the tick marks. The strip and the conversions depend on
 * the button type, so a case usually names a type and the value expected for it. The strip is
 * judged by rendered pixels and its animated opacity, the ticks and colour stops by the plain data
 * they are drawn from.
 */
#include "app/viewfinder/ExposureToggleButton.h"
#include "app/viewfinder/Graticules.h"
#include "app/viewfinder/InnerScrollView.h"

#include "app/foundation/ColorConversions.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "tests/app/viewfinder/OverlayFixture.h"

#include <gtest/gtest.h>

namespace {

using orv::ExposureButtonType;

struct ExposureWheelFaceTest : test::OverlayFixture { };

TEST_F(ExposureWheelFaceTest, ValueConversionsMapFractionsOntoEachRangeWithoutClamping)
{
    struct Case {
        ExposureButtonType type;
        float fraction;
        float value;
        const char* why;
    };
    // White balance runs from 2700 over a span of 5300: the middle is 2700 + 2650 = 5350, and a
    // fraction of -0.02 gives 2700 - 106 = 2594. Tint spans 300 from -150, so 0.1 gives -120.
    const Case cases[] = {
        { ExposureButtonType::whitebalance, 0.5f, 5350, "the middle of the white-balance range" },
        { ExposureButtonType::whitebalance, -0.02f, 2594, "beyond the top gives a value below the range" },
        { ExposureButtonType::tint, 0.1f, -120, "tint from -150" },
        { ExposureButtonType::exposure, 0.75f, 0.75f, "exposure is its own fraction" },
        { ExposureButtonType::focus, 1.2f, 1.2f, "focus past the end is not clamped" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_NEAR(orv::scrollAmountToValue(c.type, c.fraction), c.value, 0.01);
        // The inverse has to bring back the fraction even beyond the ends, so neither direction
        // may clamp.
        EXPECT_NEAR(orv::amountThrough(c.type, c.value), c.fraction, 1e-5);
    }
    EXPECT_EQ(orv::title(ExposureButtonType::whitebalance), "W.B.");
    EXPECT_EQ(orv::title(ExposureButtonType::exposure), "EXP.");
}

TEST_F(ExposureWheelFaceTest, AToggleShowsItsNameOverAutoAndLightsUp)
{
    auto toggle = orv::ExposureToggleButton::create({ 0, 0, 50, 35 }, ExposureButtonType::whitebalance);
    EXPECT_EQ(toggle->label()->text(), "W.B.");
    EXPECT_EQ(toggle->label()->textColor(), orv::appColor());
    // Two rows of 10 points stand centred in the height of 35: 7.5 + 10 + 10 + 7.5.
    test::expectRect(toggle->label()->frame(), { 0, 7.5, 50, 10 });
    EXPECT_EQ(toggle->subLabel()->text(), "AUTO");
    EXPECT_EQ(toggle->subLabel()->textColor(), gfx::Color::lightGray());
    test::expectRect(toggle->subLabel()->frame(), { 0, 17.5, 50, 10 });
    EXPECT_EQ(toggle->borderColor(), orv::appColor());
    EXPECT_EQ(toggle->borderWidth(), 1);

    // A title goes to the lower label and leaves its grey colour; the name above it stays.
    toggle->setTitle("5600 K");
    EXPECT_EQ(toggle->subLabel()->text(), "5600 K");
    EXPECT_EQ(toggle->subLabel()->textColor(), gfx::Color::lightGray());
    // Passing false puts AUTO back in place of the title that was set and turns it blue; passing
    // true makes it grey again.
    toggle->setAuto(false);
    EXPECT_EQ(toggle->subLabel()->text(), "AUTO");
    EXPECT_EQ(toggle->subLabel()->textColor(), orv::hilightBlue());
    toggle->setAuto(true);
    EXPECT_EQ(toggle->subLabel()->textColor(), gfx::Color::lightGray());

    // Highlighting recolours the border and the name but not the lower label, whose colour belongs
    // to setAuto().
    toggle->setHilighted(true);
    EXPECT_EQ(toggle->borderColor(), orv::hilightBlue());
    EXPECT_EQ(toggle->label()->textColor(), orv::hilightBlue());
    EXPECT_EQ(toggle->subLabel()->textColor(), gfx::Color::lightGray());
    toggle->setHilighted(false);
    EXPECT_EQ(toggle->borderColor(), orv::appColor());
    EXPECT_EQ(toggle->label()->textColor(), orv::appColor());
}

TEST_F(ExposureWheelFaceTest, TheStripPaintsEachKindsScaleAndFadesOutForFocus)
{
    auto back = picture({ 20, 400 }, gfx::Color::black());
    auto strip = orv::InnerScrollView::create({ 0, 0, 20, 400 }, ExposureButtonType::tint);
    back->addSubview(strip);
    // Samples are taken a few points in from the ends, where the colour is still that of the end
    // stop.
    EXPECT_COLOR(pixel(10, 2), orv::colorFromHexString("117b10"));
    EXPECT_COLOR(pixel(10, 397), orv::colorFromHexString("ae169c"));

    strip->setType(ExposureButtonType::focus);
    // The fade is caught on its way: at 0.2 seconds something still shows, and by 0.45 it is gone.
    // The strip is only transparent then, not hidden, so the next type can fade it back in.
    advance(0.2);
    EXPECT_GT(strip->presentedAlpha(), 0.01);
    advance(0.25);
    EXPECT_NEAR(strip->presentedAlpha(), 0, 1e-9);
    EXPECT_FALSE(strip->isHidden());

    strip->setType(ExposureButtonType::exposure);
    advance(0.45);
    EXPECT_NEAR(strip->presentedAlpha(), 1, 1e-9);
    EXPECT_COLOR(pixel(10, 2), orv::colorFromHexString("2a2a2a"));
    EXPECT_COLOR(pixel(10, 398), gfx::Color::white());

    // White balance: blue over the top 22 percent, amber over the bottom 28 percent.
    strip->setType(ExposureButtonType::whitebalance);
    // Both samples lie 10 percent in from an end, inside the bands of even colour. No time has to
    // pass, as the strip is already visible and just repaints.
    EXPECT_COLOR(pixel(10, 40), orv::colorFromHexString("07cdff"));
    EXPECT_COLOR(pixel(10, 360), orv::colorFromHexString("ffcc00"));
}

TEST_F(ExposureWheelFaceTest, KelvinPositionsLieOnAThousandToTenThousandScale)
{
    // The position is (kelvin - 1000) / 9000, so 5500 gives 4500 / 9000 = 0.5.
    EXPECT_DOUBLE_EQ(orv::InnerScrollView::pixelPositionForKelvin(1000), 0);
    EXPECT_DOUBLE_EQ(orv::InnerScrollView::pixelPositionForKelvin(5500), 0.5);
    EXPECT_DOUBLE_EQ(orv::InnerScrollView::pixelPositionForKelvin(10000), 1);
    auto stops = orv::InnerScrollView::stops(ExposureButtonType::whitebalance);
    ASSERT_EQ(stops.colors.size(), 4u);
    // Stops are listed from the bottom of the strip upwards, amber first. Their outer positions
    // equal those of 3500 and 8000 kelvin: 2500 / 9000 = 0.2778 and 7000 / 9000 = 0.7778.
    EXPECT_EQ(stops.colors.front(), "ffcc00");
    EXPECT_EQ(stops.colors.back(), "07cdff");
    EXPECT_NEAR(stops.positions.front(), 0.2778, 1e-4);
    EXPECT_NEAR(stops.positions.back(), 0.7778, 1e-4);
}

TEST_F(ExposureWheelFaceTest, TicksMarkTheRangeItsQuartersAndItsMiddle)
{
    // Ticks stand 10 points apart from 1 on, so tick i lies at 1 + 10 * i and the 41st at 401,
    // just past the height of 400.
    auto ticks = orv::Graticules::ticks(400);
    ASSERT_EQ(ticks.size(), 41u);
    struct Case {
        int index;
        orv::Graticules::Tick tick;
        const char* why;
    };
    // The range takes the middle half, ticks 10 to 30. Its ends and quarter points are 20 long,
    // its middle 40 and double width, an ordinary tick 10, and those outside are dots of 2.
    const Case cases[] = {
        { 0, { 1, 2, 1, false }, "the first tick lies beyond the range" },
        { 9, { 91, 2, 1, false }, "the last dot above the range" },
        { 10, { 101, 20, 1, true }, "the start of the range is a long tick" },
        { 11, { 111, 10, 1, true }, "an ordinary tick" },
        { 15, { 151, 20, 1, true }, "a quarter point" },
        { 20, { 201, 40, 2, true }, "the middle is longest and widest" },
        { 30, { 301, 20, 1, true }, "the end of the range" },
        { 31, { 311, 2, 1, false }, "the first dot below the range" },
        { 40, { 401, 2, 1, false }, "the last tick falls below the view" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(ticks[size_t(c.index)], c.tick);
    }
}

}
