/*
 * Draws the viewfinder's frame lines, centre marker and shading offscreen and reads single pixels
 * back to prove where ink falls. The views are set up through their own setters or from a markings
 * record passed to updateWithFrameMarkings. Where pixels matter they are rendered at scale 1, so a
 * pixel index equals a point coordinate. In the table-driven tests SCOPED_TRACE puts the row's why
 * text into a failure message.
 */
#include "app/viewfinder/BasicFrameLines.h"
#include "app/viewfinder/CenterCross.h"
#include "app/viewfinder/ShadedCutOut.h"

#include "tests/app/viewfinder/OverlayFixture.h"

#include <gtest/gtest.h>

namespace {

using Marker = orv::FramelineMarkings::CenterMarker;
using Style = orv::FramelineMarkings::Style;
using FrameLinesDrawingTest = test::OverlayFixture;

const gfx::Color white = gfx::Color::white();
const gfx::Color clear = gfx::Color::clear();

// A fully transparent pixel can still carry colour channels, so it is mapped to the one clear
// value here. Without this a comparison with clear could fail on a pixel that shows nothing.
gfx::Color at(const gfx::Image& image, int x, int y)
{
    auto c = image.pixelColor(x, y);
    return c.alpha() == 0 ? clear : c;
}

TEST_F(FrameLinesDrawingTest, TicksFollowTheStyleAndTheSizeStep)
{
    struct Case {
        Style style;
        std::int64_t size;
        double heightTick, widthTick;
        const char* why;
    };
    // A tick is its side times the size step over 22: step 4 on the 200-point side gives 36.36,
    // step 2 gives 18.18. Where a bar runs along a whole side the value is half that side, hence
    // 150 for a width of 300. Zero means the style has no tick in that direction.
    const Case cases[] = {
        { Style::topAndBottom, 4, 200.0 * 4 / 22, 150, "bars along top and bottom: end ticks of 4 steps" },
        { Style::corners, 2, 200.0 / 11, 300.0 / 11, "corner brackets: each leg a share of its own side" },
        { Style::verticalCorners, 2, 200.0 / 11, 0, "vertical ticks only" },
        { Style::horizontalCorners, 2, 0, 300.0 / 11, "horizontal ticks only" },
        { Style::fullRectangle, 2, 100, 150, "the rectangle: half-side values, never drawn" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto lines = orv::BasicFrameLines::create({ 0, 0, 300, 200 });
        lines->setStyle(c.style);
        lines->setStyleSize(static_cast<orv::FramelineMarkings::StyleSize>(c.size));
        EXPECT_NEAR(lines->heightTick(), c.heightTick, 1e-9);
        EXPECT_NEAR(lines->widthTick(), c.widthTick, 1e-9);
    }
}

TEST_F(FrameLinesDrawingTest, EachStyleStrokesItsOwnEdges)
{
    // Each flag says whether its probe must be white. The result of the comparison is checked
    // against the flag, so a stray line fails the test just as a missing one does.
    struct Case {
        Style style;
        bool topMiddle, leftMiddle, topCorner, leftCorner;
        const char* why;
    };
    // Probes on a 300 by 200 view with 4-point lines: the middle of the top and left edges, and a point of the top
    // and of the left edge just beyond the default tick (300 / 11 and 200 / 11).
    const Case cases[] = {
        { Style::fullRectangle, true, true, true, true, "a closed rectangle" },
        { Style::topAndBottom, true, false, true, true, "top and bottom bars with end ticks" },
        { Style::leftAndRight, false, true, true, true, "left and right bars with end ticks" },
        { Style::corners, false, false, true, true, "corner brackets" },
        { Style::verticalCorners, false, false, false, true, "vertical corner ticks" },
        { Style::horizontalCorners, false, false, true, false, "horizontal corner ticks" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto lines = orv::BasicFrameLines::create({ 0, 0, 300, 200 });
        lines->setStyle(c.style);
        // Half of the line falls outside the view, so 2 of its 4 points remain visible and the
        // probes at row or column 1 land on solid colour.
        lines->setLineWidth(4);
        lines->setLinesColor(white);
        auto image = lines->renderImage(1);
        EXPECT_EQ(at(image, 150, 1) == white, c.topMiddle);
        EXPECT_EQ(at(image, 1, 100) == white, c.leftMiddle);
        // The style size stays at its default, which these positions depend on: x 20 lies within
        // the 27.27-point horizontal leg and y 14 within the 18.18-point vertical one.
        EXPECT_EQ(at(image, 20, 1) == white, c.topCorner);
        EXPECT_EQ(at(image, 1, 14) == white, c.leftCorner);
        EXPECT_EQ(at(image, 150, 100), clear);
    }
}

TEST_F(FrameLinesDrawingTest, DashedLinesAlternateBlackAndColourFourWidthsLong)
{
    auto record = markings(1.78);
    record->setValue("lineWidth", 4);
    record->setValue("lineStyle", 1);
    record->setValue("lineHex", "FF0000");
    auto lines = orv::BasicFrameLines::create({ 0, 0, 300, 200 });
    lines->updateWithFrameMarkings(*record);
    auto image = lines->renderImage(1);
    // With a line width of 4 a dash is 16 points long, so black covers 0 to 16, red 16 to 32 and
    // black again 32 to 48. The probes at 8, 24 and 40 hit the middle of each dash, away from
    // blended ends.
    EXPECT_COLOR(at(image, 8, 1), gfx::Color::black());
    EXPECT_COLOR(at(image, 24, 1), gfx::Color::pureRed());
    EXPECT_COLOR(at(image, 40, 1), gfx::Color::black());
}

TEST_F(FrameLinesDrawingTest, WideOverlayViewsStrokeFourTimesAsWideAndKeepOneInnerMarker)
{
    auto record = markings(1.78);
    record->setValue("centerMarker", 1);
    for (double width : { 1000.0, 1001.0 }) {
        SCOPED_TRACE(width);
        // The limit is strict: a view exactly 1000 points wide keeps the width of 2, and one point
        // more gives 2 * 4 = 8.
        double expected = width > 1000 ? 8 : 2;
        auto lines = orv::BasicFrameLines::create({ 0, 0, width, 500 });
        lines->updateWithFrameMarkings(*record);
        // The repeated update must reuse the marker view; adding another one would make the
        // subview count below 2.
        lines->updateWithFrameMarkings(*record);
        EXPECT_DOUBLE_EQ(lines->lineWidth(), expected);
        ASSERT_EQ(lines->subviews().size(), 1u);
        EXPECT_EQ(lines->subviews().front(), lines->centerCross());
        EXPECT_DOUBLE_EQ(lines->centerCross()->lineWidth(), expected);
    }
}

TEST_F(FrameLinesDrawingTest, CentreMarkersScaleWithTheViewsHeightAndAreAlwaysWhite)
{
    struct Case {
        Marker marker;
        // These follow the probes and not the marker names: smallArm stands for x 215, which the
        // large cross reaches and the small cross does not.
        bool arm, smallArm, centre, pastSmallDot;
        const char* why;
    };
    // A 460-point view: g = 8. Probes on the centre row: x 218 (in both arms), 215 (in the large arm only), the
    // centre, and x 233 (inside the large dot only).
    const Case cases[] = {
        { Marker::none, false, false, false, false, "nothing" },
        { Marker::cross, true, true, false, false, "arms from 8 to 16 points out, the centre open" },
        { Marker::smallCross, true, false, false, false, "arms from 8 to 12 points out" },
        { Marker::dot, false, false, true, true, "an 8-point square" },
        { Marker::smallDot, false, false, true, false, "a 4-point square" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto record = markings(1.78);
        record->setValue("centerMarker", static_cast<std::int64_t>(c.marker));
        // The red line colour is there to be ignored: the probes below still expect a white
        // marker.
        record->setValue("lineHex", "FF0000");
        auto cross = orv::CenterCross::create({ 0, 0, 460, 460 });
        cross->updateWithFrameMarkings(*record);
        EXPECT_DOUBLE_EQ(cross->fullTick(), 8);
        auto image = cross->renderImage(1);
        // Distances from the centre at 230 decide the results. The probe at 219 is 11 points out,
        // inside both the 8 to 16 and the 8 to 12 arms, while 215 is 15 points out and inside the
        // longer arm alone.
        EXPECT_EQ(at(image, 219, 230) == white, c.arm);
        EXPECT_EQ(at(image, 215, 230) == white, c.smallArm);
        EXPECT_EQ(at(image, 230, 230) == white, c.centre);
        // The large dot spans 226 to 234 and the small one 228 to 232, so 233 tells them apart.
        EXPECT_EQ(at(image, 233, 230) == white, c.pastSmallDot);
        // At 21 points out, this lies beyond the longest arm and must stay empty for every marker.
        EXPECT_EQ(at(image, 209, 230), clear);
    }
}

TEST_F(FrameLinesDrawingTest, ShadingCoversAllButTheClearRectangle)
{
    struct Case {
        double opacity;
        gfx::Rect inner;
        double outsideAlpha;
        const char* why;
    };
    const Case cases[] = {
        { 0, { 50, 50, 100, 100 }, 0, "no shading" },
        { 1, { 50, 50, 100, 100 }, 1, "opaque black outside" },
        { 0.5, { 0, 0, 200, 200 }, 0, "the clear rectangle is the whole view" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto shading = orv::ShadedCutOut::create({ 0, 0, 200, 200 }, c.inner);
        shading->setOpacity(c.opacity);
        auto image = shading->renderImage(1);
        // This probe is outside the clear rectangle in the first two rows but inside it in the
        // third, where the expected alpha is 0 despite an opacity of 0.5.
        EXPECT_NEAR(image.pixelColor(10, 10).alpha(), c.outsideAlpha, 0.01);
        EXPECT_NEAR(image.pixelColor(100, 100).alpha(), 0, 0.01);
    }
}

}
