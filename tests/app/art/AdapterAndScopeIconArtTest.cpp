// The menu, close, pan-control, histogram, export, delete and add marks: their snapped groups, pixels inside and
// outside their shapes, and a contact sheet of them in the build folder.

#include "tests/app/art/DrawingProbes.h"

#include "app/art/DrawingRegistry.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orv;
using gfx::Rect;

namespace {

// The tables below pick selectors by index, so the order is part of the tests: putting an entry in
// the middle would shift the later rows onto other marks. Add new ones at the end.
const char* const selectors[] = {
    "drawMenuButtonWithFrame:fillColor:",
    "drawHistogramWithFrame:fillColor:",
    "drawDeleteWithFrame:fillColor:",
    "drawAddWithFrame:fillColor:",
    "drawExportImagesWithFrame:fillColor:",
    "drawCloseWithFrame:fillColor:",
    "drawPanControlsWithFrame:fillColor:",
    "drawVectorScopeWithFrame:fillColor:",
    "drawTeleWithFrame:fillColor:",
    "drawAboutWithFrame:fillColor:",
    "drawOpacityWithFrame:fillColor:",
    "drawNoneWithFrame:fillColor:",
    "drawWaveformWithFrame:fillColor:",
    "drawWaveforRGBWithFrame:fillColor:",
};

// Opaque black lets the pixel test judge by alpha alone: near 1 where the mark is painted, near 0
// where it is open.
DrawingArguments argumentsFor(const Rect& frame)
{
    DrawingArguments a;
    a.frame = frame;
    a.fillColor = gfx::Color::black();
    return a;
}

// Draws one mark and returns the operations it issued; the rendered image itself is dropped. The
// expectation inside the lambda is not fatal, so a selector that nothing answers still returns to
// the caller, with whatever was recorded. That is why the table tests check the list's size before
// they index into it.
std::vector<gfx::RecordedOperation> record(const std::string& selector, const Rect& frame)
{
    std::vector<gfx::RecordedOperation> operations;
    gfx::ImageRenderer({ 300, 300 }).image([&](gfx::GraphicsContext& g) {
        g.setRecorder(&operations);
        EXPECT_TRUE(DrawingRegistry::shared().send("MenuButtons", selector, argumentsFor(frame))) << selector;
        // The recorder points at a local vector, so it is detached before the drawing block ends
        // and the context is left with no pointer to it.
        g.setRecorder(nullptr);
    });
    return operations;
}

}

TEST(AdapterAndScopeIconArtTest, EveryMarkAnswersItsMessageWithOneFillPerPath)
{
    struct Case {
        const char* selector;
        size_t fills;
    };
    // The marks with two fills are made of two separate shapes: the pan triangles, the question
    // mark and its ring, the half disc and its squares, the dashes and the word. The number also
    // fixes which operation index the bounds table may use.
    const Case cases[] = { { selectors[0], 1 }, { selectors[1], 1 }, { selectors[2], 1 }, { selectors[3], 1 },
        { selectors[4], 1 }, { selectors[5], 1 }, { selectors[6], 2 }, { selectors[7], 1 }, { selectors[8], 1 },
        { selectors[9], 2 }, { selectors[10], 2 }, { selectors[11], 2 }, { selectors[12], 1 }, { selectors[13], 1 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selector);
        auto operations = record(c.selector, { 0, 0, 80, 80 });
        // A wrong count ends the whole test here, so the selectors after it are not tried in that
        // run.
        ASSERT_EQ(operations.size(), c.fills);
        for (const auto& o : operations) {
            EXPECT_EQ(o.kind, gfx::RecordedOperation::Kind::fill);
            // Under the non-zero rule an opening shows only where its outline runs against the one
            // around it. Switching a path to even-odd could hide a wrong direction.
            EXPECT_FALSE(o.path.usesEvenOddFillRule());
        }
    }
}

// Compares the box of one fill with the edges expected after snapping. Edges are rounded one by
// one, not scaled together, so a mark's width can differ by a point from plain scaling: the menu's
// right edge is 67 at 80, which gives 33.5 at 40 and rounds to 34, while its left edge goes from
// 16 to exactly 8.
TEST(AdapterAndScopeIconArtTest, ShapesFillTheirSnappedGroups)
{
    struct Case {
        const char* selector;
        Rect frame;
        // Index of the fill to measure, in drawing order. For the pan control 0 is the left
        // triangle and 1 the right one.
        size_t operation;
        // Left, top, right and bottom edges, not an origin and a size.
        double x0, y0, x1, y1;
        const char* why;
    };
    // Three patterns run through these rows. The frame's origin is added after rounding, so a
    // frame at 0.25 moves delete's 12 to 12.25 and does not snap it back. Some edges keep a fixed
    // offset from their rounded place: the histogram's top is 17 less 0.01 at 80, and at 40 it is
    // 8.5 rounded to 9, less 0.01, so 8.99. Shapes inside a group sit at a fraction of it: the
    // right pan triangle at 40 starts at 7.5 + 0.69072 * 24.5, about 24.42.
    const Case cases[] = {
        { selectors[0], { 0, 0, 80, 80 }, 0, 16, 20, 67, 61, "menu at the design size" },
        { selectors[0], { 0, 0, 40, 40 }, 0, 8, 10, 34, 31, "menu: 33.5 and 30.5 round up" },
        { selectors[5], { 0, 0, 40, 40 }, 0, 11, 11, 29, 29, "close at the design size" },
        { selectors[5], { 0, 0, 20, 20 }, 0, 6, 5, 15, 15, "close: the top edge rounds down, the left up" },
        { selectors[5], { 0, 0, 60, 60 }, 0, 17, 16, 44, 44, "close at 60" },
        { selectors[5], { 0, 0, 100, 100 }, 0, 28, 27, 73, 73, "close at 100" },
        { selectors[6], { 0, 0, 80, 80 }, 0, 15.5, 28.5, 31.5, 50.5, "pan: left triangle" },
        { selectors[6], { 0, 0, 80, 80 }, 1, 49, 28, 64, 51, "pan: right triangle" },
        { selectors[6], { 0, 0, 40, 40 }, 1, 7.5 + 0.69072 * 24.5, 14, 32, 26,
            "pan at 40: group (7.5, 14) to (32, 26)" },
        { selectors[6], { 0.25, 0.25, 40, 40 }, 1, 7.75 + 0.69072 * 24.5, 14.25, 32.25, 26.25,
            "pan follows the origin" },
        { selectors[1], { 0, 0, 80, 80 }, 0, 14, 16.99, 65.75, 61.19, "histogram at the design size" },
        { selectors[1], { 0, 0, 40, 40 }, 0, 7, 8.99, 32.75, 30.19, "histogram at 40" },
        { selectors[1], { 0, 0, 24, 24 }, 0, 4, 4.99, 19.75, 18.19, "histogram at 24" },
        { selectors[1], { 0, 0, 160, 80 }, 0, 28, 16.99, 131.75, 61.19, "histogram stretched across" },
        { selectors[4], { 0, 0, 80, 80 }, 0, 21, 12, 60, 68, "export at the design size" },
        { selectors[4], { 0, 0, 40, 40 }, 0, 11, 6, 30, 34, "export: 10.5 rounds up" },
        { selectors[2], { 0, 0, 80, 80 }, 0, 12, 12, 68, 68, "delete at the design size" },
        { selectors[2], { 0.25, 0.25, 80, 80 }, 0, 12.25, 12.25, 68.25, 68.25, "delete follows the origin" },
        { selectors[2], { 0, 0, 80, 40 }, 0, 12, 6, 68, 34, "delete stretched" },
        { selectors[3], { 0, 0, 30, 30 }, 0, 5, 5, 26, 26, "add: 4.5 and 25.5 round up" },
        { selectors[3], { 0, 0, 3, 3 }, 0, 0, 0, 3, 3, "add: a tiny frame is covered" },
        { selectors[7], { 0, 0, 80, 80 }, 0, 16, 16, 65, 65, "vectorscope at the design size" },
        { selectors[7], { 0, 0, 40, 40 }, 0, 8, 8, 32, 33, "vectorscope: one point taller than wide at 40" },
        { selectors[8], { 0, 0, 75, 75 }, 0, 9, 9, 64, 64, "2x: the ring is inscribed in (9, 9) to (64, 64)" },
        { selectors[8], { 0, 0, 40, 40 }, 0, 5, 5, 34, 34, "2x at 40" },
        { selectors[9], { 0, 0, 80, 80 }, 0, 33.28, 28.41, 48.84, 50.87, "information: the question mark" },
        { selectors[9], { 0, 0, 80, 80 }, 1, 17, 16, 64, 63, "information: the ring" },
        { selectors[9], { 0, 0, 40, 40 }, 1, 9, 8, 32, 32, "information at 40: one point taller than wide" },
        { selectors[9], { 0, 0, 120, 120 }, 1, 26, 24, 96, 95, "information at 120" },
        { selectors[10], { 0, 0, 80, 80 }, 0, 13, 13, 40, 67, "opacity: the half disc" },
        { selectors[10], { 0, 0, 80, 80 }, 1, 40, 13.25, 67, 67, "opacity: the squares reach the group's right" },
        { selectors[10], { 0, 0, 40, 40 }, 0, 7, 7, 20.5, 34, "opacity at 40: 6.5 and 33.5 round up" },
        { selectors[10], { 0, 0, 80, 40 }, 0, 13, 7, 40, 34, "opacity stretched" },
        { selectors[10], { 0.5, 0.5, 80, 80 }, 0, 13.5, 13.5, 40.5, 67.5, "opacity follows the origin" },
        { selectors[11], { 0, 0, 80, 80 }, 0, 16, 18, 63.71, 62.79, "no adapter: the dashes span the group" },
        { selectors[11], { 0, 0, 80, 80 }, 1, 26.91, 37.80, 53.35, 44.19, "no adapter: the word" },
        { selectors[11], { 0, 0, 40, 40 }, 0, 8, 9, 31.71, 31.79, "no adapter at 40 keeps the edges' offsets" },
        { selectors[12], { 0, 0, 40, 40 }, 0, 3, 14.67, 38, 26, "waveform at 40: the top edge keeps its 0.67" },
        { selectors[12], { 0, 0, 20, 20 }, 0, 1, 7.67, 19, 13, "waveform at 20" },
        { selectors[7], { 0, 0, 2.5, 2.5 }, 0, 1, 0, 2, 2, "vectorscope: exact ties follow the constants" },
        { selectors[13], { 0, 0, 80, 80 }, 0, 4, 20, 77, 63, "RGB parade fills its group" },
        { selectors[13], { 0, 0, 40, 40 }, 0, 2, 10, 39, 32, "RGB parade at 40: right and bottom round up" },
        { selectors[13], { 0, 0, 24, 24 }, 0, 1, 6, 23, 19, "RGB parade at 24" },
        { selectors[13], { 0, 0, 160, 80 }, 0, 8, 20, 154, 63, "RGB parade stretched" },
        { selectors[13], { 10.5, 3, 80, 80 }, 0, 14.5, 23, 87.5, 66, "RGB parade moved off the grid" },
    };
    // The tolerance is chosen by comparing pointers, not text. That works because each row takes
    // its selector from the array; a row with its own string literal might not match and would get
    // the tighter tolerance.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto operations = record(c.selector, c.frame);
        // Guards the index on the next line, since reading past the end of the vector would be
        // undefined. A failure here ends the test and leaves the remaining rows unchecked.
        ASSERT_GT(operations.size(), c.operation);
        Rect box = operations[c.operation].path.tightBounds();
        // The RGB parade's waves are drawn from their measures, so their crests fall within a few hundredths.
        double tolerance = c.selector == selectors[13] ? 0.02 : 0.01;
        EXPECT_NEAR(box.minX(), c.x0, tolerance);
        EXPECT_NEAR(box.minY(), c.y0, tolerance);
        EXPECT_NEAR(box.maxX(), c.x1, tolerance);
        EXPECT_NEAR(box.maxY(), c.y1, tolerance);
    }
    // The waveform's free curves fill their group to within a few hundredths.
    Rect wave = record(selectors[12], { 0, 0, 80, 80 })[0].path.tightBounds();
    // The same snapping links these edges to the waveform row at 40: 5 and 75 halve to 2.5 and
    // 37.5 and round up to 3 and 38, while the top, 30 less 0.33, becomes 15 less 0.33, or 14.67.
    // The sides are held more tightly than the top and bottom, where the free curves decide the
    // extent.
    EXPECT_NEAR(wave.minX(), 5, 0.01);
    EXPECT_NEAR(wave.maxX(), 75, 0.01);
    EXPECT_NEAR(wave.minY(), 29.67, 0.05);
    EXPECT_NEAR(wave.maxY(), 52, 0.05);
}

// A frame with no size must not leave a visible mark or throw points far away. Half a point of
// slack is needed because some groups keep their fixed offsets at all sizes: a waveform top that
// stays 0.33 short of its rounded place would lie at 6.67 here, not at 7.
TEST(AdapterAndScopeIconArtTest, ZeroFramesCollapseToTheirOrigin)
{
    for (const char* selector : selectors) {
        SCOPED_TRACE(selector);
        // The vector that record returns lives until this loop ends, so the references into it
        // stay valid.
        for (const auto& o : record(selector, { 5, 7, 0, 0 })) {
            Rect box = o.path.bounds();
            EXPECT_LE(box.width(), 0.5);
            EXPECT_LE(box.height(), 0.5);
            EXPECT_NEAR(box.minX(), 5, 0.5);
            EXPECT_NEAR(box.minY(), 7, 0.5);
        }
    }
}

// Bounds cannot tell a solid shape from one with holes, so this test samples single points. Many
// probes come in pairs on either side of an edge, which pins the edge between them.
TEST(AdapterAndScopeIconArtTest, PixelsInsideAndOutsideTheShapes)
{
    struct Probe {
        const char* selector;
        double x, y; // Design units at the design size.
        bool painted;
        const char* why;
    };
    // The opacity cells show how the pairs work. One cell is 5.4 units, and a step of that size
    // across or down flips the paint: (42.7, 21.1) is dark, (42.7, 26.5) light, (48.1, 26.5) dark
    // and (48.1, 21.1) light. For delete and add the square is painted and the sign is the
    // opening, so their expectations are the reverse of those for the other marks.
    const Probe probes[] = {
        { selectors[0], 40, 23.2, true, "menu: top bar" },
        { selectors[0], 40, 57.8, true, "menu: bottom bar" },
        { selectors[0], 40, 32, false, "menu: between bars" },
        { selectors[0], 16.4, 23.2, true, "menu: round end" },
        { selectors[0], 16.4, 20.4, false, "menu: outside the round end's corner" },
        { selectors[5], 20, 20, true, "close: crossing" },
        { selectors[5], 11.8, 11.8, true, "close: an arm's end" },
        { selectors[5], 20, 13, false, "close: between the upper arms" },
        { selectors[5], 27, 20, false, "close: between the right arms" },
        { selectors[6], 25, 40, true, "pan: left triangle" },
        { selectors[6], 55, 40, true, "pan: right triangle" },
        { selectors[6], 40, 40, false, "pan: between the triangles" },
        { selectors[6], 17, 30, false, "pan: above the left tip" },
        { selectors[1], 28, 20, true, "histogram: tallest bar" },
        { selectors[1], 22.7, 50, false, "histogram: gap" },
        { selectors[1], 39, 40, false, "histogram: above the shortest bar" },
        { selectors[1], 39, 50, true, "histogram: shortest bar" },
        { selectors[4], 40.5, 40, true, "export: shaft" },
        { selectors[4], 40.5, 13, true, "export: rounded tip" },
        { selectors[4], 40.5, 11, false, "export: above the tip" },
        { selectors[4], 36, 30.5, false, "export: the gap in the box's top" },
        { selectors[4], 22.5, 50, true, "export: box wall" },
        { selectors[4], 30, 50, false, "export: inside the box" },
        { selectors[4], 21.2, 12.4, false, "export: outside the box's rounded corner" },
        { selectors[2], 40, 40.5, false, "delete: the minus is left open" },
        { selectors[2], 26, 40.5, false, "delete: inside the minus's round end" },
        { selectors[2], 25.2, 38.2, true, "delete: beside the round end" },
        { selectors[2], 40, 30, true, "delete: the square" },
        { selectors[2], 12.3, 12.3, false, "delete: outside the rounded corner" },
        { selectors[3], 39.5, 28, false, "add: upright bar" },
        { selectors[3], 39.5, 40.5, false, "add: crossing" },
        { selectors[3], 39.5, 55, false, "add: longer lower arm" },
        { selectors[3], 39.5, 57, true, "add: below the lower arm" },
        { selectors[3], 39.5, 25, true, "add: above the upper arm" },
        { selectors[3], 30, 30, true, "add: the square" },
        { selectors[3], 67.7, 67.7, false, "add: outside the rounded corner" },
        { selectors[8], 36.5, 10.5, true, "2x: ring" },
        { selectors[8], 30, 20, false, "2x: inside the ring" },
        { selectors[8], 30.56, 35.41, true, "2x: the X's crossing" },
        { selectors[8], 30.56, 30, false, "2x: between the X's upper arms" },
        { selectors[8], 44, 41.5, true, "2x: the 2's base" },
        { selectors[8], 46.4, 32.6, true, "2x: the 2's bowl" },
        { selectors[8], 42.5, 34.5, false, "2x: under the 2's bowl" },
        { selectors[9], 40.5, 17, true, "information: ring" },
        { selectors[9], 40.8, 48.5, true, "information: dot" },
        { selectors[9], 41, 43.5, true, "information: stem" },
        { selectors[9], 41, 45.2, false, "information: between stem and dot" },
        { selectors[9], 41.5, 34, false, "information: under the hook" },
        { selectors[9], 46.3, 34.5, true, "information: the hook's right side" },
        { selectors[9], 40.5, 30, true, "information: the hook's top" },
        { selectors[9], 45, 46, false, "information: inside the ring" },
        { selectors[10], 20, 40, true, "opacity: the solid half" },
        { selectors[10], 42.7, 21.1, true, "opacity: a dark cell on the split line" },
        { selectors[10], 42.7, 26.5, false, "opacity: a light cell on the split line" },
        { selectors[10], 48.1, 21.1, false, "opacity: a light cell" },
        { selectors[10], 48.1, 26.5, true, "opacity: a dark cell" },
        { selectors[10], 66.7, 32, true, "opacity: the bulge beyond the disc" },
        { selectors[10], 66.7, 54.5, false, "opacity: cut off by the oval" },
        { selectors[10], 64.3, 64.3, false, "opacity: the dark cell outside the oval" },
        { selectors[10], 50.9, 13.2, false, "opacity: above the oval" },
        { selectors[11], 39.85, 19.5, true, "no adapter: the top dash" },
        { selectors[11], 62.3, 36, false, "no adapter: the gap above the right dash" },
        { selectors[11], 62.2, 45, true, "no adapter: the right dash" },
        { selectors[11], 39.85, 61.3, false, "no adapter: the gap at the bottom" },
        { selectors[11], 37.4, 41, false, "no adapter: the O's counter" },
        { selectors[11], 34.5, 41, true, "no adapter: the O" },
        { selectors[11], 27.5, 42, true, "no adapter: the N's stem" },
        { selectors[11], 40, 30, false, "no adapter: inside the band" },
        { selectors[12], 16.4, 32, true, "waveform: first crest" },
        { selectors[12], 16.4, 40, false, "waveform: under the first crest" },
        { selectors[12], 32.1, 49.7, true, "waveform: first trough" },
        { selectors[12], 40, 40.85, true, "waveform: the middle" },
        { selectors[12], 5.3, 43, true, "waveform: the left end" },
        { selectors[12], 5.3, 45.5, false, "waveform: below the left end's rounded corner" },
        { selectors[12], 74.7, 38.6, true, "waveform: the right end" },
        { selectors[7], 40.5, 16.5, true, "vectorscope: outer ring" },
        { selectors[7], 40.5, 20, true, "vectorscope: upper arm" },
        { selectors[7], 45, 20, false, "vectorscope: between outer and middle ring" },
        { selectors[7], 45, 24.63, true, "vectorscope: middle ring" },
        { selectors[7], 47, 28, false, "vectorscope: between middle and inner ring" },
        { selectors[7], 45, 32.13, true, "vectorscope: inner ring" },
        { selectors[7], 45, 36, false, "vectorscope: inside the inner ring" },
        { selectors[7], 40.5, 40.6, true, "vectorscope: crossing" },
        { selectors[7], 17, 17, false, "vectorscope: outside the outer ring" },
        { selectors[13], 30, 41.7, true, "RGB parade: the base band" },
        { selectors[13], 30, 37, false, "RGB parade: between the base band and the small wave" },
        { selectors[13], 29.39, 32.3, true, "RGB parade: the small wave's crest" },
        { selectors[13], 29.39, 29.5, false, "RGB parade: between the small and middle waves" },
        { selectors[13], 29.39, 26.8, true, "RGB parade: the middle wave's crest" },
        { selectors[13], 29.39, 24, false, "RGB parade: between the middle and large waves" },
        { selectors[13], 29.39, 20.6, true, "RGB parade: the large wave's crest" },
        { selectors[13], 29.39, 19, false, "RGB parade: above it" },
        { selectors[13], 45.05, 62.4, true, "RGB parade: the large wave's trough" },
        { selectors[13], 45.05, 46, false, "RGB parade: under the base band" },
        { selectors[13], 45.05, 50.17, true, "RGB parade: the small wave's trough" },
        { selectors[13], 55.6, 37.9, false, "RGB parade: the narrow lobe's flat opening" },
        { selectors[13], 21.3, 41.2, true, "RGB parade: where the waves touch the base band" },
    };
    // Four pixels to a unit, so a probe can tell quarter units apart and thin lines cover whole
    // pixels.
    constexpr double scale = 4;
    for (const auto& p : probes) {
        SCOPED_TRACE(p.why);
        std::string selector = p.selector;
        // Each mark is drawn at the size its probe coordinates were written for: close at 40, the
        // 2x mark at 75 and the others at 80. Another size would move the edges by rounding as
        // well as by scale. Holding the selector in a string makes these comparisons go by text.
        double side = selector == selectors[5] ? 40 : selector == selectors[8] ? 75 : 80;
        gfx::Image image = gfx::ImageRenderer({ side, side }, scale).image([&](gfx::GraphicsContext&) {
            DrawingRegistry::shared().send("MenuButtons", p.selector, argumentsFor({ 0, 0, side, side }));
        });
        // Truncation picks the pixel that contains the point: (16.4, 23.2) becomes pixel (65, 92),
        // which covers 16.25 to 16.5 across and 23 to 23.25 down. The limits below, 0.9 and 0.1,
        // reject a pixel that an edge cuts through, so a probe must lie clearly on one side.
        double alpha = image.pixelColor(int(p.x * scale), int(p.y * scale)).alpha();
        if (p.painted)
            EXPECT_GT(alpha, 0.9);
        else
            EXPECT_LT(alpha, 0.1);
    }
}

TEST(AdapterAndScopeIconArtTest, WritesAContactSheet)
{
    // The lambda ignores the tile's index because all of these marks take the same arguments, a
    // frame and a fill.
    orv::test::writeContactSheet("art-contact-sheet-2.png", "art-2",
        orv::test::tilesFor({ std::begin(selectors), std::end(selectors) },
            [](const Rect& frame, size_t) { return argumentsFor(frame); }));
}

TEST(AdapterAndScopeIconArtTest, TheRgbParadeIsOneOutlineWithEighteenOpenings)
{
    auto operations = record(selectors[13], { 0, 0, 80, 80 });
    ASSERT_EQ(operations.size(), 1u);
    // One outline and eighteen openings make nineteen subpaths in a single fill, so a lost or
    // merged opening changes the count even where no pixel probe looks.
    EXPECT_EQ(orv::test::subpaths(operations[0].path), 19u);
    EXPECT_FALSE(operations[0].path.usesEvenOddFillRule());
    // A zero frame puts every point on the origin, so nothing is filled.
    for (const auto& o : record(selectors[13], { 5, 7, 0, 0 }))
        for (const auto& e : o.path.elements())
            if (e.kind != gfx::PathElement::Kind::close) {
                // An exact match, where the general zero-frame test allows half a point: this
                // group keeps no fixed offset, so a width and height of zero leave just the
                // origin. Close elements are skipped because they add no point of their own.
                EXPECT_EQ(e.point, gfx::Point(5, 7));
            }
}
