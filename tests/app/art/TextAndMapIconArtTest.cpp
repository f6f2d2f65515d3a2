// The text box, letter, alignment, arrow, pin, image data, phone, wireframe, solid cone, tape measure, floor
// and lens drawings: their
// snapped groups at the frames their buttons use, the pointer's two directions, pixels inside and outside the shapes,
// and a contact sheet in the build folder.

#include "app/art/ArtGeometry.h"
#include "app/art/DrawingRegistry.h"

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orv;
using gfx::Color;
using gfx::Rect;

namespace {

// Fully opaque, so the pixel test can read alpha alone: near 1 where a drawing painted, near 0
// where it did not. The recorder tests compare it with each fill's colour exactly.
const Color ink = Color::rgba(0.2, 0.4, 0.6, 1);

// These strings are the keys under which the registry holds the drawings of "MenuButtons", so they
// must match the registered names letter for letter. The tests also choose groups, tolerances and
// labels by comparing them as std::string, since comparing the pointers would not compare the
// text.
const char* const textTool = "drawTextToolWithFrame:fillColor:";
const char* const letter = "drawLetterWithFrame:fillColor:";
const char* const leftAligned = "drawLeftAlignedWithFrame:fillColor:";
const char* const centerAligned = "drawCenterAlignedWithFrame:fillColor:";
const char* const rightAligned = "drawRightAlignedWithFrame:fillColor:";
// One of the two selectors here whose last part names a flag. True draws the arrow pointing up,
// false pointing down.
const char* const arrow = "drawArrowViewWithFrame:fillColor:upwards:";
const char* const pin = "drawPinWithFrame:fillColor:";
const char* const sides = "drawSidesWithFrame:fillColor:";
const char* const floorTiles = "drawFloorWithFrame:fillColor:";
const char* const exif = "drawExifWithFrame:fillColor:";
const char* const airplay = "drawAirplayWithFrame:fillColor:";
const char* const wireframe = "drawWireframeWithFrame:fillColor:";
const char* const lens = "drawLensWithFrame:fillColor:";
const char* const measure = "drawMeasureWithFrame:fillColor:";
// The flag chooses between two different pictures: false draws the folded map in one fill, true
// the satellite in three.
const char* const maps = "drawMapsIconWithFrame:fillColor:satellite:";

// Sets the frame, the colour and the flag, and leaves any other argument at its default. The same
// flag field serves as "upwards" for the arrow and "satellite" for the map, so callers pass it for
// the other drawings too.
DrawingArguments argumentsFor(const Rect& frame, bool flag)
{
    DrawingArguments a;
    a.frame = frame;
    a.fillColor = ink;
    a.flag = flag;
    return a;
}

// Runs one drawing through the registry and returns the fills it made, in drawing order. The
// picture is thrown away; the tests measure the recorded paths, which gives exact edges instead of
// pixels. The flag defaults to true, so the map drawing gives the satellite unless false is
// passed.
std::vector<gfx::RecordedOperation> record(const char* selector, const Rect& frame, bool flag = true)
{
    std::vector<gfx::RecordedOperation> operations;
    // The drawing's arguments carry no context, so it has to be sent from inside this callback,
    // while the renderer's context is the one being drawn into.
    gfx::ImageRenderer({ 300, 300 }).image([&](gfx::GraphicsContext& g) {
        // The recorder is a plain pointer to the local vector, so it is taken off again before the
        // callback ends and the vector is returned.
        g.setRecorder(&operations);
        // An expectation and not an assertion: a fatal assertion returns from its function with no
        // value, which would skip the reset of the recorder below. The selector is printed because
        // the callers' traces do not always name it.
        EXPECT_TRUE(DrawingRegistry::shared().send("MenuButtons", selector, argumentsFor(frame, flag))) << selector;
        g.setRecorder(nullptr);
    });
    return operations;
}

}

// Looks the selectors up without drawing, so a missing registration shows here by name and not as
// an odd bounding box in a later test. A new selector constant has to be added to this list by
// hand.
TEST(TextAndMapIconArtTest, EveryDrawingIsRegisteredUnderItsSelector)
{
    for (const char* selector : { textTool, letter, leftAligned, centerAligned, rightAligned, arrow, pin, sides,
             floorTiles, exif, airplay, wireframe, lens, measure, maps }) {
        SCOPED_TRACE(selector);
        EXPECT_NE(DrawingRegistry::shared().find("MenuButtons", selector), nullptr);
    }
}

// Records each drawing at several frames and compares the bounding box of its path with edges
// worked out from the group's snapping. This catches an edge that snaps to the wrong point as well
// as an outline that no longer reaches its group's sides.
TEST(TextAndMapIconArtTest, ShapesFillTheirSnappedGroups)
{
    struct Case {
        const char* selector;
        // Edges are snapped relative to the frame's origin, not to whole points of the canvas. The
        // lens at x 0.5 and width 44 has its left edge at 0.5 + floor(44 * 0.125 + 0.5) = 6.5. A
        // negative size is standardised first: { 50, 80, -40, -60 } becomes { 10, 20, 40, 60 }.
        Rect frame;
        bool upwards;
        // The left, top, right and bottom edges in canvas coordinates, not a size. They are the
        // edges of the shape itself, which for the arrow lie partly inside its group.
        double x0, y0, x1, y1;
        const char* why;
    };
    // The edges follow from the number triples in the pixel test's group function. The text box at
    // 100 has its left edge at floor(100 * 0.12501 + 0.5) = 13 and its bottom at floor(100 *
    // 0.87652 + 0.38) + 0.12 = 88.12. Some frames are picked to sit just beside a rounding step:
    // at height 97.534 the left-aligned factor 0.19972 gives floor(18.9995) + 0.98 = 18.98, while
    // the centred one, 0.19973, gives floor(19.0005) + 0.98 = 19.98.
    const Case cases[] = {
        { textTool, { 0, 0, 100, 100 }, true, 13, 13, 88, 88.12, "text box" },
        { textTool, { 0, 0, 30, 30 }, true, 4, 4, 26, 26.12, "text box at the tool bar's button" },
        { textTool, { 10, 20, 37, 53 }, true, 15, 27, 42, 66.12, "text box off the origin" },
        { textTool, { 0, 0, 200, 100 }, true, 25, 13, 175, 88.12, "text box stretched sideways" },
        { letter, { 0, 0, 100, 100 }, true, 25.03, 21.02, 75, 79, "letter touches every side of its group" },
        { letter, { 0, 0, 30, 30 }, true, 7.03, 6.02, 23, 24, "letter at the editor's button" },
        { letter, { 10, 20, 37, 53 }, true, 19.03, 31.02, 38, 62, "letter off the origin" },
        { leftAligned, { 0, 0, 30, 30 }, true, 7.03, 5.98, 22, 24, "left aligned at the editor's button" },
        { centerAligned, { 0, 0, 30, 30 }, true, 8.03, 5.98, 22, 24, "centred at the editor's button" },
        { rightAligned, { 0, 0, 30, 30 }, true, 8, 5.98, 22, 24, "right aligned at the editor's button" },
        { leftAligned, { 0, 0, 100, 100 }, true, 25.03, 19.98, 74, 80, "left aligned, 100" },
        { centerAligned, { 0, 0, 100, 100 }, true, 26.03, 19.98, 74, 80, "centred, 100" },
        { rightAligned, { 0, 0, 100, 100 }, true, 26, 20.98, 74, 80, "right aligned starts a point lower" },
        { centerAligned, { 0, 0, 97.534, 97.534 }, true, 26.03, 19.98, 72, 78, "centred top in the narrow band" },
        { leftAligned, { 0, 0, 97.534, 97.534 }, true, 24.03, 18.98, 72, 78, "left top a point higher there" },
        { leftAligned, { 10, 20, 40, 60 }, true, 20.03, 31.98, 40, 68, "left aligned off the origin" },
        { rightAligned, { 10, 20, 40, 60 }, true, 21, 32.98, 40, 68, "right aligned off the origin" },
        { arrow, { 0, 0, 100, 100 }, true, 2.23, 1.82633, 98.35675, 100.25, "arrow up" },
        { arrow, { 0, 0, 100, 100 }, false, 3.65325, -0.25, 99.78, 98.17367, "arrow down" },
        { arrow, { 0, 0, 20, 120.0 / 7 }, true, 0.23, 0.11155, 19.49477, 17.25, "coach-mark arrow up" },
        { arrow, { 0, 0, 20, 120.0 / 7 }, false, 0.51523, -0.25, 19.78, 16.88845, "coach-mark arrow down" },
        { arrow, { 0, 0, 8, 8 }, true, 0.23, -0.07439, 7.66985, 8.25, "calculator's little arrow" },
        { arrow, { 10, 20, 40, 60 }, true, 10.23, 19.75 + 0.02066 * 60.5, 10.23 + 0.98541 * 39.55, 80.25,
            "arrow off the origin" },
        { arrow, { 50, 80, -40, -60 }, true, 10.23, 19.75 + 0.02066 * 60.5, 10.23 + 0.98541 * 39.55, 80.25,
            "a negative frame draws as its standardised one" },
        { pin, { 0, 0, 100, 100 }, true, 35, 26, 68.4, 88, "pin" },
        { pin, { 10, 20, 44, 44 }, true, 25, 32, 40.4, 59, "pin off the origin" },
        { pin, { 0, 0, 0, 100 }, true, 0, 26, 0.4, 88, "pin in a frame of no width keeps a sliver" },
        { pin, { 0, 0, 200, 100 }, true, 70, 26, 136.4, 88, "pin stretched sideways" },
        { sides, { 0, 0, 30, 30 }, true, 5, 3, 25.75, 27, "solid cone" },
        { sides, { 10, 20, 64, 48 }, true, 20, 25, 64.75, 63, "solid cone off the origin" },
        { sides, { 0, 0, 100, 100 }, true, 15, 10, 85.75, 90, "solid cone, 100" },
        { sides, { 0, 0, 30, 15 }, true, 5, 1, 25.75, 14, "the cone's top factor 0.09999 keeps its point" },
        { floorTiles, { 0, 0, 30, 30 }, true, 3, 7.98, 26.95, 22.88, "floor" },
        { floorTiles, { 10, 20, 64, 48 }, true, 16, 31.98, 67.95, 55.88, "floor off the origin" },
        { floorTiles, { 0, 0, 100, 100 }, true, 10, 24.98, 90.95, 74.88, "floor, 100" },
        { floorTiles, { 0, 0, 30, 82 }, true, 3, 19.98, 26.95, 60.88,
            "the floor's top factor 0.24975 keeps its point" },
        { exif, { 0, 0, 100, 100 }, true, 26, 19, 75.29, 81.43, "image data" },
        { wireframe, { 0, 0, 100, 100 }, true, 11, 10, 91, 91, "the wireframe reaches every side of its group" },
        { wireframe, { 10, 20, 44, 44 }, true, 15, 24, 50, 60, "wireframe off the origin" },
        { wireframe, { 0, 0, 30, 30 }, true, 3, 3, 27, 27, "wireframe in a square group" },
        { wireframe, { 0, 0, 100, 50 }, true, 11, 5, 91, 46, "wireframe squeezed" },
        { lens, { 0, 0, 100, 100 }, true, 13, 29, 86, 69, "lens" },
        { measure, { 0, 0, 30, 30 }, true, 4, 8, 27.22, 22.19, "tape measure at the chooser's button" },
        { measure, { 10, 20, 64, 48 }, true, 19, 33, 68.22, 55.19, "tape measure off the origin" },
        { measure, { 0, 0, 100, 100 }, true, 14, 26, 91.22, 74.19, "tape measure, 100" },
        { measure, { 0, 0, 100, 40 }, true, 14, 10, 91.22, 29.19, "the measure's top factor 0.26249 keeps its point" },
        { lens, { 0, 0, 30, 30 }, true, 4, 9, 26, 21, "lens, 30" },
        { lens, { 10, 20, 200, 80 }, true, 35, 43, 183, 75, "lens stretched" },
        { lens, { 0.5, 0.25, 44, 44 }, true, 6.5, 13.25, 38.5, 30.25, "lens snapped from the frame's origin" },
        { airplay, { 0, 0, 100, 100 }, true, 20, 8, 68, 85, "the signal arcs and the body reach the group's sides" },
        { airplay, { 0, 0, 30, 30 }, true, 6, 2, 20, 26, "phone, 30" },
        { airplay, { 10, 20, 40, 60 }, true, 18, 25, 37, 71, "phone off the origin" },
        { airplay, { 0, 0, 1, 1 }, true, 0, 0, 1, 1, "phone inside one point" },
        { exif, { 10, 20, 44, 44 }, true, 22, 28, 43.29, 56.43, "image data off the origin" },
        { exif, { 0, 0, 200, 100 }, true, 53, 19, 150.29, 81.43, "image data stretched sideways" },
        { exif, { 0, 0, 100, 0 }, true, 26, 0, 75.29, 0.43, "image data in a frame of no height keeps a sliver" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto operations = record(c.selector, c.frame, c.upwards);
        // Must hold before the first element is read. It also states that each of these drawings
        // is one single fill, so holes and separate pieces belong to the same path. A failure ends
        // the whole test, and the rows after it are not run.
        ASSERT_EQ(operations.size(), 1u);
        EXPECT_EQ(operations[0].color, ink);
        Rect box = operations[0].path.tightBounds();
        // The text box's outline meets its group's top a hundred-thousandth of the group below it; the rounded
        // corners of the wireframe and the tape measure, whose handles are ours, may pass their groups' edges by a
        // hair.
        std::string selector = c.selector;
        // Even the widest tolerance is far below one point, so an edge that snaps to the
        // neighbouring point still fails. The 1e-4 of the other drawings also tells apart the 0.02
        // and 0.03 by which some edges stand off a whole point.
        double tolerance = selector == textTool ? 0.01 : (selector == wireframe || selector == measure) ? 0.02 : 1e-4;
        EXPECT_NEAR(box.minX(), c.x0, tolerance);
        EXPECT_NEAR(box.minY(), c.y0, tolerance);
        EXPECT_NEAR(box.maxX(), c.x1, tolerance);
        EXPECT_NEAR(box.maxY(), c.y1, tolerance);
    }
}

// Draws the same selector with both values of its flag and checks the number of fills and where
// they lie. In this frame the map's group runs from x 16 to 47, and the satellite's from x 21 to
// 43 and from y 31.77 to 51.7.
TEST(TextAndMapIconArtTest, TheMapTurnsIntoASatelliteOfThreeFills)
{
    auto map = record(maps, { 10, 20, 44, 44 }, false);
    ASSERT_EQ(map.size(), 1u);
    // The sheet's outline starts at its right shoulder, the first opening in the last panel.
    EXPECT_NEAR(map[0].path.tightBounds().minX(), 16, 1e-4);
    // The group is 31 wide, from floor(44 * 0.14445 + 0.5) = 6 to floor(44 * 0.84445 + 0.5) = 37,
    // and the outline ends a hundred-thousandth of that width short of its right side.
    EXPECT_NEAR(map[0].path.tightBounds().maxX(), 16 + 31 * 0.99999, 1e-4);

    auto satellite = record(maps, { 10, 20, 44, 44 }, true);
    // The fills are then read by index, so their order matters: the first one reaches the right
    // side of the group and the second is the outer arc. The third is checked for its colour
    // alone.
    ASSERT_EQ(satellite.size(), 3u);
    for (const auto& fill : satellite)
        EXPECT_EQ(fill.color, ink);
    EXPECT_NEAR(satellite[0].path.tightBounds().maxX(), 43, 0.02); // Its right tip, rounded by our handles.
    // The outer arc sits in the lower left corner of the group. It touches the left side and the
    // bottom, and reaches to 0.47167 of the width and up to 0.52799 of the height.
    Rect outer = satellite[1].path.tightBounds();
    EXPECT_NEAR(outer.minX(), 21, 1e-4);
    EXPECT_NEAR(outer.minY(), 31.77 + 19.93 * 0.52799, 1e-4);
    EXPECT_NEAR(outer.maxX(), 21 + 22 * 0.47167, 1e-4);
    EXPECT_NEAR(outer.maxY(), 31.77 + 19.93, 1e-4);
}

// Tests the snapping by itself on frames with no width, no height or neither, where the rounding
// terms alone decide the edges and may put them in reverse order.
TEST(TextAndMapIconArtTest, SnappedGroupEdges)
{
    struct Case {
        Rect frame;
        // An edge is floor(size * first + second) + third, measured from the frame's origin. The
        // top { 0.19972, -0.48, 0.98 } over a height of 30 is floor(5.9916 - 0.48) + 0.98 = 5.98.
        EdgeTriple left, right, top, bottom;
        Rect expected;
        const char* why;
    };
    // With no width the first row's left edge is floor(0.47) + 0.03 = 0.03 and its right edge
    // floor(0.5) = 0. The edges have crossed, and the group expected is the strip between them,
    // from 0 to 0.03, with a positive width. The last row crosses in the same way, from 0.23 back
    // to -0.22, which makes a width of 0.45.
    const Case cases[] = {
        { { 0, 0, 0, 30 }, { 0.25031, 0.47, 0.03 }, { 0.7375, 0.5, 0 }, { 0.19972, -0.48, 0.98 }, { 0.8, -0.5, 1 },
            { -0.03 + 0.03, 5.98, 0.03, 18.02 }, "zero width leaves a strip 0.03 wide" },
        { { 0, 0, 30, 0 }, { 0.2625, 0.5, 0 }, { 0.7375, 0.5, 0 }, { 0.21223, -0.48, 0.98 }, { 0.8, 0.5, 0 },
            { 8, -0.02, 14, 0.02 }, "zero height leaves a group 0.02 tall" },
        { { 0, 0, 0, 0 }, { 0.0175, 0.27, 0.23 }, { 0.99679, -0.27, 0.78 }, { -0.00417, -0.25, 0.75 },
            { 1.00417, 0.25, 0.25 }, { -0.22, -0.25, 0.45, 0.5 }, "the arrow's group of an empty frame" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Rect g = snapGroup(c.frame, c.left, c.right, c.top, c.bottom);
        // The tolerance covers no more than binary rounding, as numbers like 0.03 and 0.98 have no
        // exact double.
        EXPECT_NEAR(g.minX(), c.expected.minX(), 1e-9);
        EXPECT_NEAR(g.minY(), c.expected.minY(), 1e-9);
        EXPECT_NEAR(g.width(), c.expected.width(), 1e-9);
        EXPECT_NEAR(g.height(), c.expected.height(), 1e-9);
    }
}

// Draws each shape and reads one pixel at a place given as fractions of the shape's group. The
// bounding boxes cannot tell a hole from a filled area, so these rows check openings, gaps and
// thin parts.
TEST(TextAndMapIconArtTest, PixelsInsideAndOutsideTheShapes)
{
    struct Case {
        const char* selector;
        bool upwards;
        // Fractions of the group and not of the frame, so a row holds its meaning however the
        // group snaps. 0, 0 is the group's top left corner.
        double fx, fy; // Fractions of the group.
        bool painted;
        const char* why;
    };
    // The same size as the image rendered below, so a point in frame coordinates can be used
    // directly as a place in the picture.
    const Rect frame { 0, 0, 256, 256 };
    // Gives the group a drawing's fractions refer to, using snapping triples written out here and
    // not read from the drawing. If a drawing's triples change, the matching branch has to change
    // too, or its rows will sample the wrong places.
    auto group = [&](const char* selector, bool flag) {
        std::string s = selector;
        if (s == textTool)
            return snapGroup(
                frame, { 0.12501, 0.5, 0 }, { 0.87501, 0.5, 0 }, { 0.125, 0.5, 0 }, { 0.87652, 0.38, 0.12 });
        if (s == letter)
            return snapGroup(
                frame, { 0.2504, 0.47, 0.03 }, { 0.75, 0.5, 0 }, { 0.21277, 0.48, 0.02 }, { 0.7875, 0.5, 0 });
        // This top factor differs from the centred drawing's by 0.00001. At 256 both give 50.98,
        // so the gap between them shows only in the bounding box test, at height 97.534.
        if (s == leftAligned)
            return snapGroup(
                frame, { 0.25031, 0.47, 0.03 }, { 0.7375, 0.5, 0 }, { 0.19972, -0.48, 0.98 }, { 0.8, -0.5, 1 });
        if (s == centerAligned)
            return snapGroup(
                frame, { 0.26281, 0.47, 0.03 }, { 0.7375, 0.5, 0 }, { 0.19973, -0.48, 0.98 }, { 0.8, 0.5, 0 });
        if (s == rightAligned)
            return snapGroup(frame, { 0.2625, 0.5, 0 }, { 0.7375, 0.5, 0 }, { 0.21223, -0.48, 0.98 }, { 0.8, 0.5, 0 });
        // The satellite has to be tested before the plain map, because the next branch for this
        // selector does not look at the flag and would give it the map's group.
        if (s == maps && flag)
            return snapGroup(
                frame, { 0.25556, 0.5, 0 }, { 0.75556, 0.5, 0 }, { 0.26411, -0.27, 0.77 }, { 0.73, -0.2, 0.7 });
        if (s == maps)
            return snapGroup(
                frame, { 0.14445, 0.5, 0 }, { 0.84445, 0.5, 0 }, { 0.2, 0.5, 0 }, { 0.79752, -0.28, 0.78 });
        if (s == measure)
            return snapGroup(
                frame, { 0.1375, 0.5, 0 }, { 0.9152, 0.28, 0.22 }, { 0.26249, -0.5, 1 }, { 0.73985, 0.31, 0.19 });
        if (s == lens)
            return snapGroup(frame, { 0.125, 0.5, 0 }, { 0.8625, 0.5, 0 }, { 0.2875, 0.5, 0 }, { 0.6875, 0.5, 0 });
        // A second number of -0.5 with a third of 1 rounds to the nearest point just as 0.5 with 0
        // does: the left edge is floor(28.8 - 0.5) + 1 = 29, the same as floor(28.8 + 0.5).
        if (s == wireframe)
            return snapGroup(frame, { 0.1125, -0.5, 1 }, { 0.9125, 0.5, 0 }, { 0.1, -0.5, 1 }, { 0.9125, 0.5, 0 });
        if (s == airplay)
            return snapGroup(frame, { 0.2, 0.5, 0 }, { 0.675, -0.5, 1 }, { 0.075, 0.5, 0 }, { 0.85, 0.5, 0 });
        // The fractional third number keeps an edge off the whole point. The bottom is
        // floor(209.37 + 0.07) + 0.43 = 209.43 here, and 0.43 in a frame of no height, where the
        // top is floor(-0.5) + 1 = 0.
        if (s == exif)
            return snapGroup(
                frame, { 0.2625, 0.5, 0 }, { 0.75364, 0.21, 0.29 }, { 0.18749, -0.5, 1 }, { 0.81787, 0.07, 0.43 });
        if (s == pin)
            return snapGroup(frame, { 0.35, 0.5, 0 }, { 0.68, 0.1, 0.4 }, { 0.2625, 0.5, 0 }, { 0.875, 0.5, 0 });
        if (s == sides)
            return snapGroup(frame, { 0.15, 0.5, 0 }, { 0.85933, -0.25, 0.75 }, { 0.09999, -0.5, 1 }, { 0.9, 0.5, 0 });
        if (s == floorTiles)
            return snapGroup(
                frame, { 0.1, 0.5, 0 }, { 0.91187, -0.45, 0.95 }, { 0.24975, -0.48, 0.98 }, { 0.7485, -0.38, 0.88 });
        // The arrow's triples, the same for both directions. Any selector without a branch of its
        // own ends up here as well, so a new drawing needs its branch before its rows mean
        // anything.
        return snapGroup(frame, { 0.0175, 0.27, 0.23 }, { 0.99679, -0.27, 0.78 }, { -0.00417, -0.25, 0.75 },
            { 1.00417, 0.25, 0.25 });
    };
    // Painted and unpainted points are paired on the two sides of a border where possible, so a
    // part that is missing, shifted or filled in fails at least one of them. The arrow's rows for
    // its base, 0.1, 0.95 up and 0.9, 0.05 down, are half a turn of the group apart.
    const Case cases[] = {
        { textTool, true, 0.062, 0.5, true, "text box: left bar" },
        { textTool, true, 0.2, 0.5, false, "text box: inside the box" },
        { textTool, true, 0.8, 0.3, false, "text box: inside the box, right" },
        { textTool, true, 0.1, 0.1, false, "text box: hole of the top-left handle" },
        { textTool, true, 0.9, 0.9, false, "text box: hole of the bottom-right handle" },
        { textTool, true, 0.02, 0.1, true, "text box: rim of the top-left handle" },
        { textTool, true, 0.19, 0.98, true, "text box: rim of the bottom-left handle" },
        { textTool, true, 0.5, 0.02, false, "text box: above the top bar" },
        { textTool, true, 0.5, 0.6, true, "text box: the A's crossbar" },
        { textTool, true, 0.51, 0.5, false, "text box: the A's counter" },
        { textTool, true, 0.412, 0.5, true, "text box: the A's left leg" },
        { textTool, true, 0.5, 0.7, false, "text box: between the A's legs" },
        { letter, true, 0.5, 0.03, true, "letter: apex" },
        { letter, true, 0.5, 0.4, false, "letter: counter" },
        { letter, true, 0.5, 0.66, true, "letter: crossbar" },
        { letter, true, 0.5, 0.9, false, "letter: between the legs" },
        { letter, true, 0.07, 0.97, true, "letter: left foot" },
        { letter, true, 0.15, 0.3, false, "letter: outside the left leg" },
        { leftAligned, true, 0.5, 0.05, true, "left: first bar" },
        { leftAligned, true, 0.5, 0.125, false, "left: gap" },
        { leftAligned, true, 0.05, 0.2, true, "left: short bar starts at the left" },
        { leftAligned, true, 0.9, 0.2, false, "left: short bar stops short" },
        { centerAligned, true, 0.05, 0.65, false, "centred: left of a short bar" },
        { centerAligned, true, 0.5, 0.65, true, "centred: middle of a short bar" },
        { centerAligned, true, 0.95, 0.95, false, "centred: right of the last bar" },
        { rightAligned, true, 0.1, 0.95, false, "right: short bar starts late" },
        { rightAligned, true, 0.95, 0.95, true, "right: short bar reaches the right" },
        { rightAligned, true, 0.5, 0.5, true, "right: fourth bar" },
        { arrow, true, 0.5, 0.5, true, "arrow up: body" },
        { arrow, true, 0.1, 0.1, false, "arrow up: beside the apex" },
        { arrow, true, 0.1, 0.95, true, "arrow up: base" },
        { arrow, false, 0.5, 0.5, true, "arrow down: body" },
        { arrow, false, 0.1, 0.9, false, "arrow down: beside the apex" },
        { arrow, false, 0.9, 0.05, true, "arrow down: base" },
        { pin, true, 0.5, 0.04, true, "pin: cap" },
        { pin, true, 0.1, 0.3, false, "pin: beside the waist" },
        { pin, true, 0.5, 0.3, true, "pin: waist" },
        { pin, true, 0.5, 0.55, true, "pin: collar" },
        { pin, true, 0.5, 0.85, true, "pin: needle" },
        { pin, true, 0.3, 0.85, false, "pin: beside the needle" },
        { sides, true, 0.6, 0.75, true, "cone: lower face" },
        { sides, true, 0.6, 0.25, true, "cone: upper face" },
        { sides, true, 0.6, 0.5, false, "cone: the level gap" },
        { sides, true, 0.045, 0.5, true, "cone: cap" },
        { sides, true, 0.3, 0.05, false, "cone: above the upper face" },
        { floorTiles, true, 0.49973, 0.11628, true, "floor: the top tile" },
        { floorTiles, true, 0.5639, 0.1802, false, "floor: the gap below it" },
        { floorTiles, true, 0.49973, 0.37209, true, "floor: a tile of the inner block" },
        { floorTiles, true, 0.49973, 0.5, false, "floor: where the inner four meet" },
        { floorTiles, true, 0.05, 0.05, false, "floor: outside the large rhombus" },
        { floorTiles, true, 0.88363, 0.5, true, "floor: the right corner tile" },
        { exif, true, 0.08, 0.5, true, "image data: sheet" },
        { maps, false, 0.035, 0.5, true, "map: the border" },
        { maps, false, 0.15, 0.7, false, "map: the first panel" },
        { maps, false, 0.265, 0.5, true, "map: the first fold bar" },
        { maps, false, 0.86179, 0.37494, true, "map: the cross" },
        { maps, false, 0.85, 0.7, false, "map: the last panel" },
        { maps, false, 0.6192, 0.5311, true, "map: a dash in the third panel" },
        { maps, false, 0.5, 0.08, false, "map: above the middle fold's valley" },
        { maps, true, 0.55, 0.44, true, "satellite: the body" },
        { maps, true, 0.76, 0.64, false, "satellite: the lower panel's window" },
        { maps, true, 0.35, 0.24, false, "satellite: the upper panel's window" },
        { maps, true, 0.95, 0.675, true, "satellite: the lower panel's frame" },
        { maps, true, 0.1604, 0.8391, true, "satellite: the outer arc" },
        { maps, true, 0.2127, 0.7868, false, "satellite: between the arcs" },
        { maps, true, 0.2665, 0.7330, true, "satellite: the inner arc" },
        { maps, true, 0.9, 0.1, false, "satellite: beside the upper panel" },
        { measure, true, 0.28047, 0.47237, true, "measure: the window's disc" },
        { measure, true, 0.1071, 0.47, false, "measure: the open ring" },
        { measure, true, 0.04, 0.5, true, "measure: the case" },
        { measure, true, 0.61, 0.25, true, "measure: the lock button" },
        { measure, true, 0.56, 0.25, false, "measure: between the case and the lock button" },
        { measure, true, 0.75, 0.7, true, "measure: the tape" },
        { measure, true, 0.74, 0.79, false, "measure: the slot between two ticks" },
        { measure, true, 0.70347, 0.79, true, "measure: a tick" },
        { measure, true, 0.75, 0.87, true, "measure: the base strip under the slot" },
        { measure, true, 0.75, 0.6, false, "measure: above the tape" },
        { measure, true, 0.973, 0.85, true, "measure: the hook" },
        { lens, true, 0.02, 0.5, true, "lens: the mount's wall" },
        { lens, true, 0.08, 0.5, false, "lens: the mount's window" },
        { lens, true, 0.145, 0.5, true, "lens: the barrel's left wall" },
        { lens, true, 0.185, 0.5, false, "lens: the left slot" },
        { lens, true, 0.23, 0.5, true, "lens: the left ring band" },
        { lens, true, 0.28, 0.5, false, "lens: the main window" },
        { lens, true, 0.415, 0.265625, true, "lens: the first grip bar" },
        { lens, true, 0.415, 0.34375, false, "lens: between two grip bars" },
        { lens, true, 0.415, 0.734375, true, "lens: the fourth grip bar" },
        { lens, true, 0.6, 0.5, true, "lens: the right ring band" },
        { lens, true, 0.647, 0.5, false, "lens: the right slot" },
        { lens, true, 0.83, 0.5, false, "lens: the front's window" },
        { lens, true, 0.83, 0.035, true, "lens: the front's top wall" },
        { lens, true, 0.4, 0.035, false, "lens: above the barrel" },
        { wireframe, true, 0.4, 0.5009, true, "wireframe: the bar" },
        { wireframe, true, 0.4, 0.4, false, "wireframe: upper opening" },
        { wireframe, true, 0.4, 0.6, false, "wireframe: lower opening" },
        { wireframe, true, 0.08, 0.5, false, "wireframe: inside the cap" },
        { wireframe, true, 0.0187, 0.5, true, "wireframe: the cap's left corner" },
        { wireframe, true, 0.61623, 0.79007, true, "wireframe: a dash of the lower hidden edge" },
        { wireframe, true, 0.5948, 0.7458, false, "wireframe: between two dashes" },
        { wireframe, true, 0.57356, 0.3049, true, "wireframe: a dash of the upper hidden edge" },
        { wireframe, true, 0.85, 0.2585, true, "wireframe: the far end's upper side" },
        { wireframe, true, 0.3, 0.1, false, "wireframe: outside above" },
        { airplay, true, 0.66728, 0.6, false, "phone: screen" },
        { airplay, true, 0.36, 0.6, true, "phone: body beside the screen" },
        { airplay, true, 0.66728, 0.22556, false, "phone: slot" },
        { airplay, true, 0.66728, 0.95222, true, "phone: the home button's dot" },
        { airplay, true, 0.66728, 0.25, true, "phone: between slot and screen" },
        { airplay, true, 0.02, 0.2, true, "phone: outer signal arc" },
        { airplay, true, 0.08, 0.2, false, "phone: between the outer and middle arcs" },
        { airplay, true, 0.125, 0.2, true, "phone: middle signal arc" },
        { airplay, true, 0.225, 0.2, true, "phone: inner signal arc" },
        { airplay, true, 0.3, 0.2, false, "phone: inside the inner arc" },
        { airplay, true, 0.1, 0.6, false, "phone: beside the body" },
        { exif, true, 0.3, 0.43, false, "image data: short text line cut out" },
        { exif, true, 0.7, 0.53, false, "image data: long text line cut out" },
        { exif, true, 0.6, 0.43, true, "image data: beside the short line" },
        { exif, true, 0.54, 0.26, false, "image data: the I cut out" },
        { exif, true, 0.17, 0.29, false, "image data: the E's stem cut out" },
        { exif, true, 0.24, 0.29, true, "image data: between the E's bars" },
        { exif, true, 0.003, 0.003, false, "image data: the rounded corner" },
        { exif, true, 0.85, 0.8, true, "image data: the turned-over corner" },
        { exif, true, 0.95, 0.95, false, "image data: the cut beyond the flap" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A fresh image for each row, so paint from one drawing cannot reach the next. Nothing is
        // filled behind the shape, which leaves unpainted pixels transparent.
        gfx::Image image = gfx::ImageRenderer({ 256, 256 }).image([&](gfx::GraphicsContext&) {
            DrawingRegistry::shared().send("MenuButtons", c.selector, argumentsFor(frame, c.upwards));
        });
        // For the text box the group runs from 32 to 224 across and from 32 to 224.12 down. The
        // crossbar's row 0.5, 0.6 therefore lands at x 128, y 147.27.
        gfx::Point p = groupPoint(group(c.selector, c.upwards), c.fx, c.fy);
        // Dropping the fraction picks the pixel that contains the point, 128, 147 in that example.
        // It relies on one pixel for each point, which is why the image is made without the extra
        // argument the contact sheet passes.
        double alpha = image.pixelColor(int(p.x), int(p.y)).alpha();
        // The two limits leave a wide band between them. A half-covered pixel on an edge would
        // fail either way, so a new row should aim well inside a part or an opening.
        if (c.painted)
            EXPECT_GT(alpha, 0.9) << p;
        else
            EXPECT_LT(alpha, 0.1) << p;
    }
}

// Lays the drawings out in one labelled picture for judging by eye. The test itself checks no more
// than that an image was made and could be written.
TEST(TextAndMapIconArtTest, WritesAContactSheet)
{
    struct Tile {
        const char* selector;
        bool upwards;
    };
    const Tile tiles[] = { { textTool, true }, { letter, true }, { leftAligned, true }, { centerAligned, true },
        { rightAligned, true }, { arrow, true }, { arrow, false }, { pin, true }, { sides, true }, { floorTiles, true },
        { exif, true }, { airplay, true }, { wireframe, true }, { lens, true }, { measure, true }, { maps, false },
        { maps, true } };
    // Both flag drawings appear twice on the sheet, so the label has to say which one is shown.
    // For the map the flag picks the picture; elsewhere false can only mean the arrow pointing
    // down, as the remaining tiles pass true.
    auto note = [](const Tile& tile) -> std::string {
        if (std::string(tile.selector) == maps)
            return tile.upwards ? " satellite" : " map";
        return tile.upwards ? "" : " down";
    };
    constexpr double cell = 128, label = 16;
    constexpr int columns = 3;
    constexpr int count = int(std::size(tiles));
    // Integer division rounded up, so a last row that is not full still gets its space: 17 tiles
    // in 3 columns give (17 + 2) / 3 = 6 rows.
    constexpr int rows = (count + columns - 1) / columns;
    gfx::Image sheet
        = gfx::ImageRenderer({ columns * cell, rows * (cell + label) }, 2).image([&](gfx::GraphicsContext& g) {
              // The sheet starts out transparent, so it gets a white ground before the tiles and
              // their dark labels are drawn.
              g.setFillColor(Color::white());
              g.fillRect({ 0, 0, columns * cell, rows * (cell + label) });
              for (int i = 0; i < count; ++i) {
                  // Fills the sheet row by row. The division i / columns is between integers and
                  // must happen before the conversion to double: tile 16 stands in column 1 of row
                  // 5, at x 128, y 5 * 144 = 720.
                  double x = double(i % columns) * cell, y = double(i / columns) * (cell + label);
                  g.setFillColor(Color::rgba(0.85, 0.9, 1));
                  // The pale square covers exactly the frame handed to the drawing, 120 by 120, so
                  // the sheet shows the margins each shape leaves inside its frame.
                  g.fillRect({ x + 4, y + 4, cell - 8, cell - 8 });
                  DrawingArguments arguments = argumentsFor({ x + 4, y + 4, cell - 8, cell - 8 }, tiles[i].upwards);
                  arguments.fillColor = Color::black();
                  DrawingRegistry::shared().send("MenuButtons", tiles[i].selector, arguments);
                  std::string name = tiles[i].selector;
                  // Cuts the selector at its first "With", so
                  // "drawArrowViewWithFrame:fillColor:upwards:" becomes "drawArrowView", or
                  // "drawArrowView down" for the second arrow.
                  gfx::AttributedString text(name.substr(0, name.find("With")) + note(tiles[i]),
                      { gfx::Font::systemFont(9), Color::darkGray(), {} });
                  // The strip for labels, 16 high, begins one cell below the tile's top, and the
                  // next row of tiles starts under it.
                  text.draw(gfx::Point { x + 4, y + cell });
              }
          });
    // Ends the test before an empty image could be written out as the sheet.
    ASSERT_FALSE(sheet.isNull());
    // ORV_BINARY_DIR has to be defined by the build as a string. The file name is fixed, so each
    // run writes to the same place, and a folder that cannot be written to fails the test.
    EXPECT_FALSE(sheet.writePng(std::string(ORV_BINARY_DIR) + "/art-contact-sheet-3.png").isError());
}
