// The shared arithmetic of the drawings: fastFloor, snapped groups at the worked examples, the resizing rule and
// the selector rule. Exact to 1e-9, which catches fused multiply-adds and literals read as floats.

#include "app/art/ArtGeometry.h"
#include "app/art/DrawingRegistry.h"
#include "app/art/ResizingBehavior.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace orv;
using gfx::Rect;

namespace {

// Pins down the arithmetic the drawings share: a floor, rectangles whose edges snap to points,
// points placed as fractions of those rectangles, rectangles resized into a target, and the
// selectors that find drawings in the registry. Three of the tests walk a table of inputs and
// expected results, and SCOPED_TRACE prints a row's why text when that row fails. expectRect
// compares position and size, and whole builds the edge rule that recurs most in the tables.
void expectRect(const Rect& r, double x, double y, double w, double h)
{
    EXPECT_NEAR(r.minX(), x, 1e-9);
    EXPECT_NEAR(r.minY(), y, 1e-9);
    EXPECT_NEAR(r.width(), w, 1e-9);
    EXPECT_NEAR(r.height(), h, 1e-9);
}

// Makes an edge that lands a whole number of points from the frame's origin. The three numbers act
// as a fraction of the frame's side, an amount added before the floor and an amount added after
// it, so 0.5 and 0 round to the nearest point with halves going up. For a side of 40,
// whole(0.2625) gives 10.5 + 0.5 = 11.
constexpr EdgeTriple whole(double f)
{
    return { f, 0.5, 0 };
}

}

TEST(ArtGeometryTest, FastFloorRoundsTowardMinusInfinity)
{
    struct Case {
        double in, out;
        const char* why;
    };
    // The negative rows tell a floor from a cast to an integer, which would turn -0.45 into 0
    // rather than -1. Edges with a negative amount before the floor depend on this in a frame of
    // zero size.
    const Case cases[] = {
        { 2.7, 2, "positive" },
        { 2.0, 2, "whole" },
        { -0.5, -1, "negative half" },
        { -2.5, -3, "negative" },
        { -0.45, -1, "small negative" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(fastFloor(c.in), c.out);
    }
    // -0.0 == 0.0 holds, so it takes signbit to show that the sign of zero survives.
    EXPECT_TRUE(std::signbit(fastFloor(-0.0)));
    EXPECT_EQ(fastFloor(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(fastFloor(std::nan(""))));
}

TEST(ArtGeometryTest, GroupsSnapAtTheWorkedExamples)
{
    // A height of 30 gives 23.9802 - 0.45 = 23.5302, floored to 23, plus 0.95, so 23.95; less the
    // top edge at 6, the group is 17.95 high. A height of zero gives -1 + 0.95 = -0.05, above the
    // top edge at 0, which is where the zero-frame row gets its negative height.
    const EdgeTriple playBottom { 0.79934, -0.45, 0.95 };
    struct Case {
        Rect frame;
        // Left and right come before top and bottom, the order in which snapGroup takes them; a
        // swapped pair would still compile.
        EdgeTriple l, r, t, b;
        double x, y, w, h;
        const char* why;
    };
    // Each edge snaps by itself and the size is what lies between, so a larger frame can hold a
    // smaller group. At 21 the camera's left edge is 3.36 + 0.5, floored to 3, and its right edge
    // 17.64 + 0.5, floored to 18, a width of 15; at 22 the edges are 4 and 18, a width of 14.
    const Case cases[] = {
        { { 10, 20, 40, 30 }, whole(0.2625), whole(0.775), whole(0.2), playBottom, 21, 26, 20, 17.95, "play" },
        { { 50, 50, -40, -30 }, whole(0.2625), whole(0.775), whole(0.2), playBottom, 21, 26, 20, 17.95,
            "play, negative frame read standardised" },
        { { 10.3, 20, 40, 30 }, whole(0.2625), whole(0.775), whole(0.2), playBottom, 21.3, 26, 20, 17.95,
            "play snaps from the frame's origin" },
        { { 0, 0, 0, 0 }, whole(0.2625), whole(0.775), whole(0.2), playBottom, 0, -0.05, 0, 0.05,
            "play, zero frame: a negative height read standardised" },
        { { 0, 0, 21, 21 }, whole(0.16), whole(0.84), whole(0.21333), whole(0.74667), 3, 4, 15, 12, "camera 21" },
        { { 0, 0, 22, 22 }, whole(0.16), whole(0.84), whole(0.21333), whole(0.74667), 4, 5, 14, 11, "camera 22" },
        { { 0, 0, 26, 26 }, whole(0.16), whole(0.84), whole(0.21333), whole(0.74667), 4, 6, 18, 13, "camera 26" },
        { { 0, 0, 75, 75 }, whole(0.16), whole(0.88), whole(0.24), { 0.744, -0.3, 0.8 }, 12, 18, 54, 37.8,
            "film camera" },
        { { 0, 0, 44, 44 }, whole(0.2), whole(0.775), whole(0.2125), whole(0.7875), 9, 9, 25, 26, "record 44" },
        { { 0, 0, 40, 40 }, whole(0.2625), { 0.775, -0.5, 1 }, whole(0.25), whole(0.7625), 11, 10, 20, 21, "stop 40" },
        { { 0, 0, 30, 30 }, { 0.33374, 0.47, 0.03 }, { 0.66986, 0.26, 0.24 }, { 0.26044, -0.03, 0.53 },
            { 0.7482, 0.39, 0.11 }, 10.03, 7.53, 10.21, 14.58, "back arrow 30" },
        { { 0, 0, 30, 30 }, { 0.3368, 0.24, 0.26 }, { 0.66, 0, 0.5 }, { 0.24711, -0.03, 0.53 }, { 0.74, 0, 0.5 }, 10.26,
            7.53, 9.24, 14.97, "more arrow 30" },
        { { 0, 0, 40, 30 }, { 0.1198, -0.08, 0.58 }, whole(0.875), { 0.2813, 0, 0.5 }, whole(0.6875), 4.58, 8.5, 30.42,
            12.5, "letters 40 x 30" },
        { { 0, 0, 40, 30 }, { 0.23269, -0.12, 0.62 }, { 0.77981, 0.12, 0.39 }, whole(0.225), whole(0.7625), 9.62, 7,
            21.77, 16, "people, o + c of 0.51" },
        { { 0, 0, 40, 30 }, whole(0.13), { 0.88919, -0.42, 0.92 }, { 0.12, -0.5, 1 }, { 0.87919, -0.42, 0.92 }, 5, 4,
            30.92, 21.92, "copy" },
        { { 0, 0, 256, 256 }, whole(0.1875), whole(0.8), { 0.2, -0.5, 1 }, { 0.8125, -0.5, 1 }, 48, 51, 157, 157,
            "cog 256" },
        { { 0, 0, 24, 24 }, whole(0.1875), whole(0.8), { 0.2, -0.5, 1 }, { 0.8125, -0.5, 1 }, 5, 5, 14, 15,
            "cog 24 comes out a point taller than wide" },
        { { 0, 0, 120, 40 }, whole(0.15833), whole(0.79167), { 0.23933, -0.07, 0.57 }, whole(0.75), 19, 9.57, 76, 20.43,
            "recording badge" },
        { { 0, 0, 256, 256 }, { 0.40313, 0.25, 0.25 }, { 0.61812, 0.05, 0.45 }, { 0.44875, -0.4, 0.9 },
            { 0.535, -0.3, 0.8 }, 103.25, 114.9, 55.2, 21.9, "face's eyes" },
        { { 0, 0, 20, 20 }, whole(0.125), whole(0.875), whole(0.4125), whole(0.5875), 3, 8, 15, 4,
            "strip: halves go up" },
        { { 0, 0, 0, 0 }, { 0.1198, -0.08, 0.58 }, whole(0.875), { 0.2813, 0, 0.5 }, whole(0.6875), -0.42, 0, 0.42, 0.5,
            "letters, zero frame: a speck read standardised" },
        { { 0, 0, 0, 0 }, { 0.33374, 0.47, 0.03 }, { 0.66986, 0.26, 0.24 }, { 0.26044, -0.03, 0.53 },
            { 0.7482, 0.39, 0.11 }, 0.03, -0.47, 0.21, 0.58, "back arrow, zero frame" },
        { { 0, 0, 0, 0 }, whole(0.13), { 0.88919, -0.42, 0.92 }, { 0.12, -0.5, 1 }, { 0.87919, -0.42, 0.92 }, -0.08,
            -0.08, 0.08, 0.08, "copy, zero frame: a negative square read standardised" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        expectRect(snapGroup(c.frame, c.l, c.r, c.t, c.b), c.x, c.y, c.w, c.h);
    }
    // A group can serve as the frame of another. The inner top is 0.0209 * 20.43 + 0.07 = 0.497,
    // floored to 0, plus 0.43, which brings the badge's top of 9.57 to a whole 10.
    Rect badge = snapGroup({ 0, 0, 120, 40 }, whole(0.15833), whole(0.79167), { 0.23933, -0.07, 0.57 }, whole(0.75));
    expectRect(snapGroup(badge, whole(0), whole(0.26316), { 0.0209, 0.07, 0.43 }, { 1, 0.07, 0.43 }), 19, 10, 20, 20);
    // The outer group is 53 points square, so an inner far edge is 0.74528 * 53 = 39.49984,
    // floored to 39, plus 0.5; less the near edge at 13 that leaves 26.5.
    Rect dots = snapGroup({ 0, 0, 100, 100 }, whole(0.21), whole(0.74), whole(0.2), whole(0.73));
    expectRect(
        snapGroup(dots, whole(0.24528), { 0.74528, 0, 0.5 }, whole(0.24528), { 0.74528, 0, 0.5 }), 34, 33, 26.5, 26.5);
}

TEST(ArtGeometryTest, GroupPointsAreUnsnappedFractions)
{
    Rect play { 21, 26, 20, 17.95 };
    gfx::Point first = groupPoint(play, 0.12251, 0.01482);
    EXPECT_NEAR(first.x, 23.4502, 1e-9);
    EXPECT_NEAR(first.y, 26.26602, 1e-5); // The worked example rounds to five decimals.
    Rect back = snapGroup({ 0, 0, 50, 50 }, { 0.33374, 0.47, 0.03 }, { 0.66986, 0.26, 0.24 }, { 0.26044, -0.03, 0.53 },
        { 0.7482, 0.39, 0.11 });
    gfx::Point apex = groupPoint(back, 0, 0.49407);
    // A fraction of 0 must give the group's own left edge, 17.03 in this frame, with no second
    // snapping.
    EXPECT_NEAR(apex.x, back.minX(), 1e-12);
}

TEST(ResizingBehaviorTest, ApplyFitsCoversStretchesAndKeeps)
{
    struct Case {
        ResizingBehavior behavior;
        Rect rect, target;
        double x, y, w, h;
        const char* why;
    };
    // The ratios are 106 / 53 = 2 and 40 / 40 = 1: fitting takes the smaller, covering the larger,
    // and the result is centred on the target, so covering gives a height of 80 from 20 + 20 - 40
    // = 0. Covering an all-zero target returns the rectangle unmoved, while a target with only its
    // width at zero is still centred on, from -26.5.
    const Case cases[] = {
        { ResizingBehavior::fitInside, { 0, 0, 53, 40 }, { 10, 20, 106, 40 }, 36.5, 20, 53, 40, "fit" },
        { ResizingBehavior::coverTarget, { 0, 0, 53, 40 }, { 10, 20, 106, 40 }, 10, 0, 106, 80, "cover" },
        { ResizingBehavior::stretchAxes, { 0, 0, 53, 40 }, { 10, 20, 106, 40 }, 10, 20, 106, 40, "stretch" },
        { ResizingBehavior::keepSize, { 0, 0, 53, 40 }, { 10, 20, 106, 40 }, 36.5, 20, 53, 40, "keep" },
        { ResizingBehavior::coverTarget, { 0, 0, 53, 40 }, { 0, 0, 0, 0 }, 0, 0, 53, 40, "zero target" },
        { ResizingBehavior::stretchAxes, { 0, 0, 53, 40 }, { 0, 0, 53, 40 }, 0, 0, 53, 40, "equal target" },
        { ResizingBehavior::fitInside, { 0, 0, 53, 40 }, { 0, 0, 0, 40 }, 0, 20, 0, 0, "zero-width target" },
        { ResizingBehavior::coverTarget, { 0, 0, 53, 40 }, { 0, 0, 0, 40 }, -26.5, 0, 53, 40, "cover a line" },
        { ResizingBehavior::keepSize, { 0, 0, 78, 66 }, { 0, 0, 44, 44 }, -17, -11, 78, 66, "keep larger" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        expectRect(apply(c.behavior, c.rect, c.target), c.x, c.y, c.w, c.h);
    }
    // The target is read as 50, 60, 50, 40. The scale is 50 / 53, so the height is 37.73585 and
    // the top 60 + (40 - 37.73585) / 2 = 61.13208.
    Rect negative = apply(ResizingBehavior::fitInside, { 0, 0, 53, 40 }, { 100, 100, -50, -40 });
    EXPECT_NEAR(negative.minX(), 50, 1e-5);
    EXPECT_NEAR(negative.minY(), 61.13208, 1e-5);
    EXPECT_NEAR(negative.height(), 37.73585, 1e-5);
    Rect fit = apply(ResizingBehavior::fitInside, { 0, 0, 78, 66 }, { 0, 0, 44, 44 });
    EXPECT_NEAR(fit.minY(), 3.38462, 1e-5);
    EXPECT_NEAR(fit.height(), 37.23077, 1e-5);
    // Raw values run from 0 to 3; a number on either side yields no behaviour instead of a
    // default.
    EXPECT_FALSE(resizingBehaviorFromRawValue(4));
    EXPECT_FALSE(resizingBehaviorFromRawValue(-1));
    EXPECT_EQ(rawValue(ResizingBehavior::fitInside), 0);
    EXPECT_EQ(rawValue(ResizingBehavior::keepSize), 3);
}

TEST(DrawingRegistryTest, SelectorsFollowTheRule)
{
    EXPECT_EQ(makeSelector("drawGrid", { "frame", "fillColor" }), "drawGridWithFrame:fillColor:");
    EXPECT_EQ(makeSelector("drawArrowView", { "frame", "fillColor", "upwards" }),
        "drawArrowViewWithFrame:fillColor:upwards:");
    // A name ending in the word In goes straight to the first label, without With.
    EXPECT_EQ(makeSelector("drawZoomIn", { "frame", "fillColor" }), "drawZoomInFrame:fillColor:");
    EXPECT_EQ(makeSelector("drawBurnedIn", { "frame", "fillColor" }), "drawBurnedInFrame:fillColor:");
    EXPECT_EQ(makeSelector("drawFullPhoto", { "frame", "resizing", "fillColor" }),
        "drawFullPhotoWithFrame:resizing:fillColor:");
    EXPECT_EQ(makeSelector("drawMumps", { "fillColor", "faceRect", "rectangle" }),
        "drawMumpsWithFillColor:faceRect:rectangle:");
    // Ending in the letters "on" makes no difference: With stays.
    EXPECT_EQ(makeSelector("drawPlayButton", { "frame", "fillColor" }), "drawPlayButtonWithFrame:fillColor:");
    const auto& registry = DrawingRegistry::shared();
    EXPECT_TRUE(registry.find("MenuButtons", "drawCobButtonWithFrame:fillColor:"));
    EXPECT_TRUE(registry.find("MenuButtons", "drawMumpsWithFillColor:faceRect:rectangle:"));
    EXPECT_NE(registry.find("OrvanePro", "drawBackArrowWithFrame:fillColor:"),
        registry.find("MenuButtons", "drawBackArrowWithFrame:fillColor:"))
        << "the class decides the drawing";
    // A selector with no drawing is reported by a false result.
    EXPECT_FALSE(registry.send("MenuButtons", "drawNothingWithFrame:fillColor:", {}));
}
