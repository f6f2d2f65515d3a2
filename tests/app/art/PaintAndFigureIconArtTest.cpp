// The drawing-tool, colour, figure, heart, list, folder, selection, film-strip, video and key-frame drawings: their
// snapped groups at the frames their callers use, their holes and fills, the shadows and embedding that leave the
// context as they found it, and a contact sheet in the build folder.

#include "tests/app/art/DrawingProbes.h"

#include "app/art/DrawingRegistry.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace orv;
using gfx::Rect;

namespace {

// Opaque, with blue as its strongest part at 0.8, which the shadow test uses to measure how much
// black has been laid over it.
const gfx::Color ink = gfx::Color::rgba(0.2, 0.45, 0.8, 1);

// Indexed by the enum below, so the two lists must keep the same order and length. The text must
// match the registered selector to the letter, odd spellings such as "Fillm" included.
const char* const selectors[] = {
    "drawEraserWithFrame:fillColor:",
    "drawSquiggleWithFrame:fillColor:lineWidth:",
    "drawExposureWithFrame:fillColor:",
    "drawDoneWithFrame:fillColor:",
    "drawColorChoiceWithFrame:fillColor:",
    "drawColorSpotWithFrame:fillColor:",
    "drawFigureWithFrame:fillColor:",
    "drawVehicleWithFrame:fillColor:",
    "drawFavoriteWithFrame:fillColor:",
    "drawOutlineHeartWithFrame:fillColor:",
    "drawListViewWithFrame:fillColor:",
    "drawSequenceWithFrame:fillColor:",
    "drawSimplefolderWithFrame:fillColor:addFolder:",
    "drawAddToFolderWithFrame:fillColor:",
    "drawAllButtonWithFrame:fillColor:",
    "drawDeselectWithFrame:fillColor:",
    "drawDropDownBackWithFrame:fillColor:",
    "drawFillmStripWithFrame:fillColor:",
    "drawPlayButtonWithFrame:fillColor:isPlaying:",
    "drawEditVideoWithFrame:fillColor:",
    "drawKeyframeWithFrame:fillColor:",
    "drawPreRollWithFrame:fillColor:",
};

// Each value is the position of its selector above: eraser is 0, simplefolder 12, preRoll 21. A
// name inserted in one list alone would pair each later name with its neighbour's drawing. The
// enum is unscoped, so it converts to an array index without a cast.
enum Index {
    eraser,
    squiggle,
    exposure,
    done,
    colorChoice,
    colorSpot,
    figure,
    vehicle,
    favorite,
    outlineHeart,
    listView,
    sequence,
    simplefolder,
    addToFolder,
    allButton,
    deselect,
    dropDownBack,
    fillmStrip,
    playButton,
    editVideo,
    keyframe,
    preRoll,
};

// The flag is addFolder: for simplefolder and isPlaying: for playButton, and the line width is for
// squiggle, whose selector has a lineWidth: part. The other selectors name neither.
DrawingArguments argumentsFor(const Rect& frame, bool flag = false, double lineWidth = 2)
{
    DrawingArguments a;
    a.frame = frame;
    a.fillColor = ink;
    a.flag = flag;
    a.lineWidth = lineWidth;
    return a;
}

std::vector<gfx::RecordedOperation> record(Index drawing, const Rect& frame, bool flag = false, double lineWidth = 2)
{
    return orv::test::recordDrawing(selectors[drawing], argumentsFor(frame, flag, lineWidth));
}

// Scale is pixels per point, so a caller who reads a pixel must multiply its point by the same
// scale. The line width stays at its default of 2.
gfx::Image render(Index drawing, const Rect& frame, bool flag = false, double scale = 1)
{
    return orv::test::renderDrawing(selectors[drawing], argumentsFor(frame, flag), scale);
}

using orv::test::hasPoint;

}

TEST(PaintAndFigureIconArtTest, GroupsSnapAsTheirEdgesSay)
{
    // Each case names a point of the figure in fractions of its group; it must land exactly where the group the
    // edges give puts it.
    struct Case {
        Index drawing;
        Rect frame;
        // Where the figure's box lies after its edges have been snapped for this frame.
        Rect group;
        double fx, fy;
        const char* why;
        bool flag = false;
        // Which recorded paint holds the point: 1 picks the badge's plus, painted after the
        // folder, or the scissors, painted after the film.
        size_t operation = 0;
    };
    // Snapping works on the distance from the frame's origin, not on the absolute position: a
    // frame at (10.5, 20.25) gives the eraser a group at (15.5, 29.25), 5 and 9 whole points in.
    // Some groups carry fixed fractions besides: the brush stroke adds 0.17 and 0.5 to its origin
    // and 0.33 to its width, which is why a zero frame still yields a width of 0.33. Sizes vary
    // because rounding goes differently in each: a width of 44 makes a key-frame group 34 wide,
    // 44.6 one of 35.
    const Case cases[] = {
        { eraser, { 0, 0, 30, 30 }, { 3, 7, 24, 16 }, 0.53334, 0, "eraser at 30" },
        { eraser, { 0, 0, 44, 44 }, { 4, 10, 36, 24 }, 0.01667, 0.83438, "eraser at 44" },
        { eraser, { 10.5, 20.25, 60, 40 }, { 15.5, 29.25, 50, 22 }, 0.46666, 1, "eraser keeps a fractional origin" },
        { eraser, { 0, 0, 1000, 1000 }, { 88, 225, 825, 550 }, 0.53334, 0, "eraser at 1000" },
        { eraser, { 0, 0, 360, 360 }, { 31, 81, 298, 198 }, 0.53334, 0, "eraser at 360: 31.999… floors to 31" },
        { squiggle, { 0, 0, 30, 30 }, { 3.17, 9.5, 23.33, 11 }, 1, 0.78634, "brush stroke at 30" },
        { squiggle, { 0, 0, 1000, 1000 }, { 107.17, 306.5, 783.33, 387 }, 0, 0.85774, "brush stroke at 1000" },
        { squiggle, { 5, 7, 0, 0 }, { 5.17, 7.5, 0.33, 0 }, 1, 0.78634, "brush stroke in a zero frame" },
        { exposure, { 0, 0, 30, 30 }, { 6, 5, 19, 19.1 }, 0.95804, 0, "exposure at 30" },
        { exposure, { 10.5, 20.25, 60, 40 }, { 21.5, 27.25, 39, 25.1 }, 0.04196, 1, "exposure off the grid" },
        { exposure, { 0, 0, 1000, 1000 }, { 188, 163, 637, 651.1 }, 0.79221, 0.79121, "exposure at 1000" },
        { done, { 0, 0, 30, 30 }, { 2, 2, 25.8, 25.8 }, 0.7478, 0.31718, "done at 30" },
        { done, { 10.5, 20.25, 60, 40 }, { 14.5, 23.25, 51.8, 34.8 }, 0.5, 1, "done off the grid" },
        { done, { 0, 0, 1000, 1000 }, { 63, 63, 871.8, 871.8 }, 1, 0.5, "done at 1000" },
        { colorChoice, { 0, 0, 100, 100 }, { 16, 11, 75.62, 78.67 }, 0.29644, 0, "swatch book at 100" },
        { colorChoice, { 10.25, 20.5, 44, 30 }, { 17.25, 23.5, 33.62, 23.67 }, 0.36193, 0.97915, "swatch book wide" },
        { figure, { 0, 0, 100, 100 }, { 16, 11, 69, 78 }, 0.95, 0.25556, "figure at 100" },
        { figure, { 0, 0, 30, 30 }, { 5, 3, 21, 24 }, 0.5625, 0.7, "figure at 30" },
        { figure, { 5, 10, 44, 44 }, { 12, 15, 30, 34 }, 0.3875, 1, "figure at 44, moved" },
        { figure, { 0, 0, 60, 40 }, { 10, 5, 41, 31 }, 0.5, 0.2, "figure stretched" },
        { vehicle, { 0, 0, 100, 100 }, { 9, 22, 81, 56 }, 0.80759, 0.57816, "car at 100: a headlight's corner" },
        { vehicle, { 0, 0, 30, 30 }, { 3, 7, 24, 16 }, 0.74607, 0.0238, "car at 30" },
        { vehicle, { 5, 10, 44, 44 }, { 9, 20, 35, 24 }, 0.25393, 0.0238, "car at 44, moved" },
        { vehicle, { 0, 0, 60, 40 }, { 5, 9, 49, 22 }, 1, 0.30565, "car stretched" },
        { favorite, { 0, 0, 100, 100 }, { 25, 25.72, 51, 48.28 }, 0.5, 1, "heart at 100: the tip" },
        { favorite, { 0, 0, 30, 30 }, { 8, 7.72, 15, 14.28 }, 0.91916, 0.08636, "heart at 30" },
        { favorite, { 5, 10, 44, 44 }, { 16, 21.72, 23, 20.28 }, 0, 0.29618, "heart at 44, moved" },
        { favorite, { 0, 0, 60, 40 }, { 15, 10.72, 31, 19.28 }, 0.7234, 0, "heart stretched" },
        { outlineHeart, { 0, 0, 100, 100 }, { 24.01, 26.2, 51.99, 47.8 }, 1, 0.33215, "outline heart at 100" },
        { outlineHeart, { 0, 0, 30, 30 }, { 7.01, 8.2, 15.99, 13.8 }, 0.49947, 1, "outline heart at 30" },
        { outlineHeart, { 5, 10, 44, 44 }, { 15.01, 21.2, 23.99, 20.8 }, 0.50999, 0.93617, "outline heart moved" },
        { outlineHeart, { 0, 0, 60, 40 }, { 14.01, 10.2, 31.99, 19.8 }, 0, 0.33215, "outline heart stretched" },
        { listView, { 0, 0, 80, 80 }, { 10, 19, 59.37, 41.52 }, 0.27804, 0.22665, "list at 80" },
        { listView, { 0, 0, 30, 30 }, { 4, 7, 22.37, 15.52 }, 0.32343, 0.22552, "list at 30" },
        { listView, { 0, 0, 44, 44 }, { 6, 10, 32.37, 23.52 }, 0.84958, 0.39285, "list at 44" },
        { listView, { 10.5, 3.25, 40, 40 }, { 15.5, 13.25, 29.37, 20.52 }, 0.54479, 0.39288, "list off the grid" },
        { listView, { 0, 0, 60, 40 }, { 8, 10, 44.37, 20.52 }, 0.61565, 0.76119, "list stretched" },
        { sequence, { 0, 0, 80, 80 }, { 11, 22, 59, 37 }, 0.12281, 0.06757, "sequence at 80" },
        { sequence, { 0, 0, 30, 30 }, { 4, 8, 22, 14 }, 0.87719, 1, "sequence at 30" },
        { sequence, { 0, 0, 44, 44 }, { 6, 12, 33, 20 }, 1, 0.80405, "sequence at 44" },
        { sequence, { 10.5, 3.25, 40, 40 }, { 16.5, 14.25, 29, 19 }, 0, 0.19595, "sequence off the grid" },
        { sequence, { 0, 0, 60, 40 }, { 8, 11, 45, 19 }, 0.95765, 0.80405, "sequence stretched" },
        { simplefolder, { 0, 0, 1000, 1000 }, { 0, 86, 1000, 828 }, 0.97516, 0.12322, "folder at 1000" },
        { simplefolder, { 0, 0, 40, 40 }, { 0, 3, 40, 34 }, 0.31099, 0, "folder at 40" },
        { simplefolder, { 10.3, 20.7, 33.3, 27.9 }, { 10.3, 22.7, 33, 24 }, 0.66284, 1, "folder rounds its width" },
        { simplefolder, { 0, 0, 40, 40 }, { 0, 3, 40, 34 }, 0.83717, 0.39286, "badged folder: the arc", true },
        { simplefolder, { 0, 0, 40, 40 }, { 0, 3, 40, 34 }, 0.7555, 0.1617, "badged folder: the plus", true, 1 },
        { addToFolder, { 0, 0, 1000, 1000 }, { 118, 176, 760.7, 552.92 }, 1, 0.75505, "add to folder at 1000" },
        { addToFolder, { 0, 0, 40, 40 }, { 5, 7, 29.7, 21.92 }, 0.99851, 0.54674, "add to folder at 40" },
        { allButton, { 0, 0, 40, 40 }, { 2, 2, 36, 36 }, 0.94444, 0.94444, "select all at 40" },
        { allButton, { 0, 0, 1000, 1000 }, { 50, 50, 900, 900 }, 0.05556, 0.05556, "select all at 1000" },
        { fillmStrip, { 0, 0, 1000, 1000 }, { 50, 120, 892.2, 760 }, 0.11904, 0.25, "film strip at 1000" },
        { fillmStrip, { 0, 0, 40, 40 }, { 2, 5, 35.2, 30 }, 1, 1, "film strip at 40" },
        { fillmStrip, { 0, 0, 30, 30 }, { 2, 4, 26.2, 22 }, 0.88095, 0.75001, "film strip at 30" },
        { fillmStrip, { 5, 7, 64, 36 }, { 8, 11, 57.2, 28 }, 0.17857 - 0.00893, 0.08334, "film strip wide" },
        { playButton, { 0, 0, 160, 160 }, { 50, 43.5, 62, 74.5 }, 1, 0.51429, "play at 160" },
        { playButton, { 0, 0, 44, 44 }, { 14, 11.5, 17, 20.5 }, 0.0625, 1, "play at 44" },
        { playButton, { 10, 20, 50, 40 }, { 26, 30.5, 19, 19.5 }, 0.0625, 0, "play moved" },
        { playButton, { 0, 0, 160, 160 }, { 50, 43.5, 62, 74.5 }, 0.825, 0.15464, "pause at 160", true },
        { editVideo, { 0, 0, 160, 160 }, { 28, 28, 103.85, 105.7 }, 0, 1, "film editing at 160" },
        { editVideo, { 0, 0, 44, 44 }, { 8, 8, 27.85, 28.7 }, 0.72195, 0.8454, "film editing at 44" },
        { editVideo, { 10, 20, 50, 40 }, { 19, 27, 31.85, 26.7 }, 0.45026, 0.41863, "film editing moved", false, 1 },
        { keyframe, { 0, 0, 300, 300 }, { 32, 32, 236, 236 }, 0.25, 0.66522, "key frame at 300" },
        { keyframe, { 0, 0, 160, 160 }, { 17, 17, 126, 126 }, 0.46424, 0.63054, "key frame at 160" },
        { keyframe, { 0, 0, 44, 44 }, { 5, 5, 34, 34 }, 0.67822, 0.38171, "key frame at 44" },
        { keyframe, { 10, 20, 50, 40 }, { 15, 24, 40, 32 }, 0.39272, 0.66621, "key frame moved" },
        { keyframe, { 10.3, 5.7, 44, 30 }, { 15.3, 8.7, 34, 24 }, 0.42866, 0.66621, "key frame off the grid" },
        { keyframe, { 10.3, 5.7, 44.6, 30.2 }, { 15.3, 8.7, 35, 24 }, 0.42866, 0.63054, "key frame rounds up" },
        { preRoll, { 0, 0, 300, 300 }, { 0, 0, 300, 300 }, 0.33701, 0.49409, "pre-roll at 300" },
        { preRoll, { 10.3, 5.7, 44.6, 30.2 }, { 10.3, 5.7, 45, 30 }, 0.77281, 0.58141, "pre-roll rounds its size" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto operations = record(c.drawing, c.frame, c.flag);
        // The check below reads operations[c.operation], so there must be more paints than that
        // index.
        ASSERT_GT(operations.size(), c.operation);
        // Turns the fractions into a point of the drawing's space. For the eraser at 30 that is x
        // = 3 + 0.53334 * 24 = 15.80016 and y = 7 + 0 * 16 = 7.
        gfx::Point expected { c.group.minX() + c.fx * c.group.width(), c.group.minY() + c.fy * c.group.height() };
        EXPECT_TRUE(hasPoint(operations[c.operation].path, expected)) << expected;
    }
}

// Checks the extent of one whole path, where the test above looks for a single point. A contour
// that strays past the expected edges or falls short of them fails here.
TEST(PaintAndFigureIconArtTest, ShapesReachTheEdgesTheirPartsGive)
{
    struct Case {
        Index drawing;
        Rect frame;
        size_t operation;
        // Left, top, right and bottom edges, not a size: the colour spot at 100 runs from 9 to 91
        // and is 82 wide.
        double x0, y0, x1, y1;
        const char* why;
    };
    // Some edges are worked out from the group: the play triangle starts at 50 + 0.0625 * 62 =
    // 53.875, and the film ends on the right at 28 + 0.96952 * 103.85, about 128.7. The deselect
    // tiles come bottom left first and then clockwise, and the operation index depends on that
    // order. The moved drop-down is the first one shifted by (10, 20).
    const Case cases[] = {
        { colorSpot, { 0, 0, 100, 100 }, 0, 9, 9, 91, 91, "colour spot at 100" },
        { colorSpot, { 0, 0, 1000, 1000 }, 0, 90, 90, 910, 910, "colour spot at 1000" },
        { figure, { 0, 0, 100, 100 }, 0, 16, 11, 85, 89, "figure: arms, head and feet" },
        { vehicle, { 0, 0, 100, 100 }, 0, 9, 22, 90, 78, "car: mirrors and tyres" },
        { favorite, { 0, 0, 100, 100 }, 0, 25, 25.72, 76, 74, "heart fills its group" },
        { outlineHeart, { 0, 0, 100, 100 }, 0, 24.01, 26.2, 76, 74, "outline heart fills its group" },
        { listView, { 0, 0, 80, 80 }, 0, 10, 19, 69.37, 60.52, "list touches every side of its group" },
        { sequence, { 0, 0, 80, 80 }, 0, 11, 22, 70, 59, "sequence" },
        { deselect, { 0, 0, 40, 40 }, 0, 10, 22, 19, 31, "deselect: the bottom-left tile first" },
        { deselect, { 0, 0, 40, 40 }, 1, 10, 10, 19, 19, "deselect: top left" },
        { deselect, { 0, 0, 40, 40 }, 2, 22, 10, 31, 19, "deselect: top right" },
        { deselect, { 0, 0, 40, 40 }, 3, 22, 22, 31, 31, "deselect: bottom right" },
        { dropDownBack, { 0, 0, 200, 150 }, 0, 7, 3, 193, 143, "drop-down panel and pointer" },
        { dropDownBack, { 10, 20, 200, 150 }, 0, 17, 23, 203, 163, "drop-down moved" },
        { fillmStrip, { 0, 0, 1000, 1000 }, 0, 50, 120, 942.2, 880, "film strip" },
        { playButton, { 0, 0, 160, 160 }, 0, 53.875, 43.5, 112, 118, "play triangle" },
        { editVideo, { 0, 0, 160, 160 }, 0, 28, 28 + 0.04337 * 105.7, 28 + 0.96952 * 103.85, 133.7, "film" },
        { keyframe, { 0, 0, 300, 300 }, 0, 91, 32 + 0.275 * 236, 209, 32 + 0.7375 * 236, "the key" },
        { preRoll, { 0, 0, 300, 300 }, 0, 37.5, 112.5, 266.25, 183.75, "the title card" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto operations = record(c.drawing, c.frame);
        ASSERT_GT(operations.size(), c.operation);
        Rect box = operations[c.operation].path.tightBounds();
        // Grows with the frame: 0.2 points at 100 and 2 points at 1000. The longer side counts for
        // both axes, so the 200 by 150 panel gets 0.4 each way.
        double tolerance = std::max(c.frame.width(), c.frame.height()) * 0.002;
        EXPECT_NEAR(box.minX(), c.x0, tolerance);
        EXPECT_NEAR(box.minY(), c.y0, tolerance);
        EXPECT_NEAR(box.maxX(), c.x1, tolerance);
        EXPECT_NEAR(box.maxY(), c.y1, tolerance);
    }
}

TEST(PaintAndFigureIconArtTest, PathsFillsAndRules)
{
    struct Case {
        Index drawing;
        bool flag;
        // The exact number of paints, except for keyframe and preRoll, where it is the least
        // number.
        size_t paints;
        bool evenOdd;
        size_t subpaths; // Of the first path.
        const char* why;
    };
    // Contour counts tell the forms of a drawing apart: play is one triangle, pause two bars.
    // done, vehicle and favorite are expected to carry the even-odd rule; the others use the
    // nonzero rule, where a hole needs a contour of opposite direction. The badged folder's first
    // path still has one contour, as the badge is a paint of its own.
    const Case cases[] = {
        { eraser, false, 1, false, 2, "eraser" },
        { exposure, false, 1, false, 4, "exposure" },
        { done, false, 1, true, 2, "done" },
        { colorChoice, false, 1, false, 9, "swatch book" },
        { figure, false, 1, false, 2, "figure" },
        { vehicle, false, 1, true, 5, "car" },
        { favorite, false, 1, true, 1, "heart" },
        { outlineHeart, false, 1, false, 2, "outline heart" },
        { listView, false, 1, false, 10, "list" },
        { sequence, false, 1, false, 2, "sequence" },
        { simplefolder, false, 1, false, 1, "plain folder" },
        { simplefolder, true, 2, false, 1, "badged folder: the folder, then the badge" },
        { addToFolder, false, 1, false, 3, "add to folder" },
        { allButton, false, 1, false, 40, "select all" },
        { deselect, false, 4, false, 1, "deselect" },
        { fillmStrip, false, 1, false, 10, "film strip" },
        { playButton, false, 1, false, 1, "play" },
        { playButton, true, 1, false, 2, "pause" },
        { editVideo, false, 2, false, 6, "film, then scissors" },
        { keyframe, false, 1, false, 3, "key, no film frame registered yet or its own fills after" },
        { preRoll, false, 1, false, 5, "pre-roll" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto operations = record(c.drawing, { 0, 0, 80, 80 }, c.flag);
        ASSERT_GE(operations.size(), c.paints);
        // These two embed the film frame, whose paints follow the figure's own if that drawing is
        // registered. An exact count would make the result hang on another drawing.
        if (c.drawing != keyframe && c.drawing != preRoll) {
            EXPECT_EQ(operations.size(), c.paints);
        }
        EXPECT_EQ(orv::test::subpaths(operations[0].path), c.subpaths);
        // Goes up to c.paints, not to the recorded count, so the film frame's paints are not held
        // to this figure's rule.
        for (size_t i = 0; i < c.paints; ++i) {
            EXPECT_EQ(operations[i].kind, gfx::RecordedOperation::Kind::fill);
            EXPECT_EQ(operations[i].path.usesEvenOddFillRule(), c.evenOdd);
        }
    }
}

TEST(PaintAndFigureIconArtTest, TheBrushStrokeKeepsItsLineWidthAndCentreLine)
{
    // The same frame with two widths, then a frame ten times larger with the wide line. The first
    // pair shows that the width does not move the path, the third that the frame does not change
    // the width.
    auto thin = record(squiggle, { 0, 0, 30, 30 }, false, 2);
    auto thick = record(squiggle, { 0, 0, 30, 30 }, false, 20);
    auto large = record(squiggle, { 0, 0, 300, 300 }, false, 20);
    ASSERT_EQ(thin.size(), 1u);
    ASSERT_EQ(thick.size(), 1u);
    EXPECT_EQ(thin[0].kind, gfx::RecordedOperation::Kind::stroke);
    // Equal elements mean the path is not inset by half the line width, so a thick line can spill
    // over the box it was laid out in.
    EXPECT_EQ(thin[0].path.elements(), thick[0].path.elements());
    EXPECT_EQ(thin[0].path.lineWidth(), 2);
    EXPECT_EQ(thick[0].path.lineWidth(), 20);
    EXPECT_EQ(large[0].path.lineWidth(), 20);
    EXPECT_EQ(thin[0].path.lineCap(), gfx::LineCap::butt);
    EXPECT_EQ(thin[0].path.lineJoin(), gfx::LineJoin::miter);
    // A close element would join the two ends, and the butt caps would no longer show.
    for (const auto& e : thin[0].path.elements())
        EXPECT_NE(e.kind, gfx::PathElement::Kind::close);
}

TEST(PaintAndFigureIconArtTest, PixelsInsideAndOutsideTheShapes)
{
    // One point that must be covered or clear, given as a fraction of the group.
    struct Probe {
        Index drawing;
        Rect group; // At the frame (0, 0, 100, 100), or the frame given.
        double fx, fy;
        bool painted;
        const char* why;
        bool flag = false;
        Rect frame = { 0, 0, 100, 100 };
    };
    const Rect f30 { 0, 0, 30, 30 }, f40 { 0, 0, 40, 40 }, f44 { 0, 0, 44, 44 }, f80 { 0, 0, 80, 80 };
    (void)f30;
    // The groups for the frames the probes name: eraserGroup belongs to a 44-point frame, strip to
    // a 40-point one, card to the default of 100. Group and frame must be changed together, or the
    // fractions land on another part of the figure.
    const Rect eraserGroup { 4, 10, 36, 24 }, exposureGroup { 8, 7, 28, 29.1 }, doneGroup { 3, 3, 37.8, 37.8 },
        chooser { 16, 11, 75.62, 78.67 }, spot { 9, 9, 82, 82 }, person { 16, 11, 69, 78 }, car { 9, 22, 81, 56 },
        heart { 25, 25.72, 51, 48.28 }, ring { 24.01, 26.2, 51.99, 47.8 }, list { 10, 19, 59.37, 41.52 },
        frameRing { 11, 22, 59, 37 }, folder { 0, 3, 40, 34 }, addFolder { 5, 7, 29.7, 21.92 }, all { 2, 2, 36, 36 },
        tiles { 10, 10, 21, 21 }, strip { 2, 5, 35.2, 30 }, play { 14, 11.5, 17, 20.5 }, edit { 8, 8, 27.85, 28.7 },
        key { 5, 5, 34, 34 }, card { 0, 0, 100, 100 };
    // Many probes come in neighbours, a hole and the rim beside it or a body and the space
    // outside, so that a filled-in hole and a missing shape both show up. The badged-folder
    // entries use the same group as the plain folder, as the badge does not move it. The key and
    // pre-roll points also have to hold once the film frame is painted, so the clear ones must lie
    // inside its window.
    const Probe probes[] = {
        { eraser, eraserGroup, 0.35, 0.75, false, "eraser: the tip window", false, f44 },
        { eraser, eraserGroup, 0.35, 0.95, true, "eraser: the tip's border", false, f44 },
        { eraser, eraserGroup, 0.6, 0.3, true, "eraser: the block", false, f44 },
        { eraser, eraserGroup, 0.1, 0.1, false, "eraser: beside the slanted side", false, f44 },
        { exposure, exposureGroup, 0.2, 0.6, false, "exposure: the empty triangle", false, f44 },
        { exposure, exposureGroup, 0.33467, 0.33267, true, "exposure: the plus inside it", false, f44 },
        { exposure, exposureGroup, 0.7, 0.749, false, "exposure: the minus", false, f44 },
        { exposure, exposureGroup, 0.9, 0.6, true, "exposure: the solid half", false, f44 },
        { done, doneGroup, 0.42, 0.63, false, "done: the check mark's bend", false, f44 },
        { done, doneGroup, 0.5, 0.2, true, "done: the disc", false, f44 },
        { done, doneGroup, 0.05, 0.05, false, "done: outside the disc", false, f44 },
        { colorChoice, chooser, 0.17, 0.156, false, "swatch book: a front window" },
        { colorChoice, chooser, 0.17096, 0.84821, false, "swatch book: the pivot hole" },
        { colorChoice, chooser, 0.03, 0.5, true, "swatch book: the front card" },
        { colorChoice, chooser, 0.36, 0.4, false, "swatch book: the gap beside the front card" },
        { colorChoice, chooser, 0.536, 0.298, false, "swatch book: the middle card's window" },
        { colorChoice, chooser, 0.79, 0.55, false, "swatch book: the back card's window" },
        { colorChoice, chooser, 0.70, 0.286, true, "swatch book: the middle card's edge" },
        { colorSpot, spot, 0.5, 0.5, true, "colour spot" },
        { colorSpot, spot, 0.02, 0.02, false, "colour spot: outside the disc" },
        { figure, person, 0.5, 0.1, true, "figure: the head" },
        { figure, person, 0.5, 0.225, false, "figure: the gap under the head" },
        { figure, person, 0.9, 0.3, true, "figure: an arm" },
        { figure, person, 0.5, 0.85, false, "figure: between the legs" },
        { figure, person, 0.39, 0.9, true, "figure: a leg" },
        { vehicle, car, 0.86, 0.65, false, "car: a headlight" },
        { vehicle, car, 0.14, 0.65, false, "car: the other headlight" },
        { vehicle, car, 0.5, 0.605, false, "car: the upper grille bar" },
        { vehicle, car, 0.5, 0.65, true, "car: between the bars" },
        { vehicle, car, 0.5, 0.2, true, "car: the windscreen" },
        { vehicle, car, 0.5, 0.96, false, "car: between the tyres" },
        { vehicle, car, 0.9, 0.98, true, "car: a tyre" },
        { favorite, heart, 0.5, 0.5, true, "heart" },
        { favorite, heart, 0.5, 0.05, false, "heart: above the cleft" },
        { favorite, heart, 0.1, 0.9, false, "heart: beside the tip" },
        { outlineHeart, ring, 0.5, 0.5, false, "outline heart: the inside" },
        { outlineHeart, ring, 0.025, 0.33, true, "outline heart: the ring" },
        { listView, list, 0.16, 0.22, false, "list: inside the upper square", false, f80 },
        { listView, list, 0.02, 0.22, true, "list: the upper square's ring", false, f80 },
        { listView, list, 0.6, 0.16, true, "list: the upper title bar", false, f80 },
        { listView, list, 0.6, 0.5, false, "list: between the rows", false, f80 },
        { listView, list, 0.85, 0.89, true, "list: a short bar", false, f80 },
        { sequence, frameRing, 0.5, 0.5, false, "sequence: inside the frame", false, f80 },
        { sequence, frameRing, 0.5, 0.03, true, "sequence: the frame", false, f80 },
        { simplefolder, folder, 0.5, 0.6, true, "folder: the body", false, f40 },
        { simplefolder, folder, 0.15, 0.05, true, "folder: the tab", false, f40 },
        { simplefolder, folder, 0.8, 0.05, false, "folder: above the body", false, f40 },
        { simplefolder, folder, 0.725, 0.19, true, "badged folder: the disc", true, f40 },
        { simplefolder, folder, 0.838, 0.25, false, "badged folder: the plus", true, f40 },
        { simplefolder, folder, 0.8377, 0.375, false, "badged folder: the ring round the badge", true, f40 },
        { simplefolder, folder, 0.5, 0.6, true, "badged folder: the body", true, f40 },
        { addToFolder, addFolder, 0.3, 0.5, true, "add to folder: the folder", false, f40 },
        { addToFolder, addFolder, 0.82, 0.75, false, "add to folder: the plus", false, f40 },
        { addToFolder, addFolder, 0.7, 0.62, true, "add to folder: the disc", false, f40 },
        { addToFolder, addFolder, 0.82, 0.47, false, "add to folder: the ring round the badge", false, f40 },
        { allButton, all, 0.02, 0.02, true, "select all: a corner piece", false, f40 },
        { allButton, all, 0.08, 0.02, false, "select all: a gap in the marquee", false, f40 },
        { allButton, all, 0.3, 0.3, true, "select all: a tile", false, f40 },
        { allButton, all, 0.5, 0.5, false, "select all: between the tiles", false, f40 },
        { deselect, tiles, 0.2, 0.2, true, "deselect: a tile", false, f40 },
        { deselect, tiles, 0.5, 0.5, false, "deselect: between the tiles", false, f40 },
        { fillmStrip, strip, 0.05, 0.5, true, "film strip: the strip", false, f40 },
        { fillmStrip, strip, 0.5, 0.5, false, "film strip: the window", false, f40 },
        { fillmStrip, strip, 0.14286, 0.125, false, "film strip: a sprocket hole", false, f40 },
        { fillmStrip, strip, 0.26, 0.125, true, "film strip: between holes", false, f40 },
        { playButton, play, 0.4, 0.5, true, "play: the triangle", false, f44 },
        { playButton, play, 0.9, 0.2, false, "play: above the tip", false, f44 },
        { playButton, play, 0.17, 0.5, true, "pause: a bar", true, f44 },
        { playButton, play, 0.41, 0.5, false, "pause: the gap", true, f44 },
        { editVideo, edit, 0.76, 0.88, false, "film editing: a sprocket hole", false, f44 },
        { editVideo, edit, 0.5, 0.8, true, "film editing: the bottom band", false, f44 },
        { editVideo, edit, 0.5, 0.5, false, "film editing: the framed square", false, f44 },
        { editVideo, edit, 0.78322, 0.249, false, "film editing: the pivot", false, f44 },
        { editVideo, edit, 0.9, 0.1, false, "film editing: a ring's opening", false, f44 },
        { editVideo, edit, 0.95, 0.04, true, "film editing: the upper ring", false, f44 },
        { keyframe, key, 0.6425, 0.3818, false, "key: the bow's hole", false, f44 },
        { keyframe, key, 0.6, 0.45, true, "key: the bow", false, f44 },
        { keyframe, key, 0.375, 0.595, false, "key: the slot", false, f44 },
        { keyframe, key, 0.3, 0.35, false, "key: beside it, in the film frame's window", false, f44 },
        { preRoll, card, 0.25, 0.5, false, "pre-roll: inside the picture box" },
        { preRoll, card, 0.14, 0.5, true, "pre-roll: the picture box" },
        { preRoll, card, 0.6, 0.46, true, "pre-roll: the title line" },
        { preRoll, card, 0.6, 0.52, false, "pre-roll: between the lines" },
    };
    for (const auto& p : probes) {
        SCOPED_TRACE(p.why);
        // Four pixels to a point, so that narrow parts cover whole pixels: the sequence's frame is
        // probed just 0.03 * 37 = 1.11 points below its top edge.
        gfx::Image image = render(p.drawing, p.frame, p.flag, 4);
        double x = p.group.minX() + p.fx * p.group.width(), y = p.group.minY() + p.fy * p.group.height();
        // The factor must equal the scale passed to render. The eraser's tip window, for example,
        // is probed at point (4 + 0.35 * 36, 10 + 0.75 * 24) = (16.6, 28), which is pixel (66,
        // 112) after truncation.
        double alpha = image.pixelColor(int(x * 4), int(y * 4)).alpha();
        // An alpha between 0.1 and 0.9 fails either way, so a probe must stay clear of antialiased
        // edges. Alpha is enough to go by, because the ink is opaque and the ground starts out
        // empty.
        if (p.painted)
            EXPECT_GT(alpha, 0.9);
        else
            EXPECT_LT(alpha, 0.1);
    }
}

TEST(PaintAndFigureIconArtTest, TheColourSpotSinksItsRimInAShadow)
{
    gfx::Image image = render(colorSpot, { 0, 0, 100, 100 }, false, 2);
    // Takes points and reads pixels, hence the factor 2 to match the scale above.
    auto at = [&](double x, double y) { return image.pixelColor(int(x * 2), int(y * 2)); };
    // Black at 0.42 darkens the rim at the upper left; the middle and the lower right keep the colour.
    gfx::Color middle = at(50, 50), upperLeft = at(17, 30), lowerRight = at(80, 75);
    // The disc spans 9 to 91, so its centre is (50, 50) and its radius 41. The point (17, 30) is
    // about 38.6 from the centre and (80, 75) about 39.1: both lie close inside the rim, on
    // opposite sides, and the shadow's direction is what tells them apart.
    EXPECT_NEAR(middle.blue(), ink.blue(), 0.02);
    // With ink's blue at 0.8, the upper left must fall below 0.7. Black laid on at its full 0.42
    // would bring it to 0.8 * 0.58 = 0.464, so the limit leaves room for a softened shadow.
    EXPECT_LT(upperLeft.blue(), ink.blue() - 0.1);
    EXPECT_NEAR(lowerRight.blue(), ink.blue(), 0.05);
    // Nothing outside the disc's box.
    EXPECT_LT(at(95, 95).alpha(), 0.01);
    // A clear colour still shows the shadow alone.
    gfx::Image clear = gfx::ImageRenderer({ 100, 100 }, 2).image([&](gfx::GraphicsContext&) {
        // The render helper passes ink, so the clear case is sent by hand. The send takes no
        // context: it draws into the one that is current inside this block.
        DrawingArguments a = argumentsFor({ 0, 0, 100, 100 });
        a.fillColor = gfx::Color::clear();
        DrawingRegistry::shared().send("MenuButtons", selectors[colorSpot], a);
    });
    // These are raw pixels, read without the at helper: (34, 60) is the point (17, 30) near the
    // rim and (100, 100) is the centre, both at scale 2.
    EXPECT_GT(clear.pixelColor(34, 60).alpha(), 0.1);
    EXPECT_LT(clear.pixelColor(100, 100).alpha(), 0.05);
}

TEST(PaintAndFigureIconArtTest, ContextStateComesBackAsItWas)
{
    // Two of these work with a shadow and two embed the film frame, so each has state to put back.
    for (Index drawing : { colorSpot, dropDownBack, keyframe, preRoll }) {
        SCOPED_TRACE(selectors[drawing]);
        gfx::ImageRenderer({ 100, 100 }).image([&](gfx::GraphicsContext& g) {
            // Moves the context off the identity first, so that a drawing which resets the matrix
            // instead of restoring it is noticed.
            g.translate(3, 4);
            // Depth follows the saved states: a save without its restore leaves it one higher,
            // even if the visible settings look the same.
            int depth = g.stateDepth();
            auto ctm = g.ctm();
            Rect clip = g.clipBoundingBox();
            DrawingRegistry::shared().send("MenuButtons", selectors[drawing], argumentsFor({ 0, 0, 80, 80 }));
            EXPECT_EQ(g.stateDepth(), depth);
            EXPECT_EQ(g.ctm(), ctm);
            EXPECT_EQ(g.clipBoundingBox(), clip);
            EXPECT_FALSE(g.shadow().isVisible());
            EXPECT_EQ(g.alpha(), 1);
            EXPECT_EQ(g.blendMode(), gfx::BlendMode::normal);
            // The other three leave ink set as the fill colour when they return, so an embedded
            // film frame must not leave a different colour behind.
            if (drawing != dropDownBack) { // It sets its colour inside its saved state, with the shadow.
                EXPECT_EQ(g.fillColor(), ink);
            }
        });
    }
}

TEST(PaintAndFigureIconArtTest, TheDropDownPanelCastsItsShadow)
{
    auto operations = record(dropDownBack, { 0, 0, 200, 150 });
    ASSERT_EQ(operations.size(), 1u);
    EXPECT_TRUE(operations[0].shadowed);
    // The pointer: its tip at (155, 3) and its two feet at y = 11, each 11.56 to one side of the
    // tip.
    EXPECT_TRUE(hasPoint(operations[0].path, { 155, 3 }));
    EXPECT_TRUE(hasPoint(operations[0].path, { 143.44, 11 }));
    EXPECT_TRUE(hasPoint(operations[0].path, { 166.56, 11 }));
    gfx::Image image = render(dropDownBack, { 0, 0, 200, 150 });
    // The panel ends at x = 193, so two points further right the coverage comes from the shadow.
    // The image has one pixel per point, so coordinates are used as they are.
    EXPECT_GT(image.pixelColor(195, 100).alpha(), 0.1); // The shadow beyond the right edge.
    EXPECT_LT(image.pixelColor(2, 2).alpha(), 0.01);
}

TEST(PaintAndFigureIconArtTest, ZeroFramesCollapseToTheirOrigin)
{
    for (size_t i = 0; i < std::size(selectors); ++i) {
        if (i == dropDownBack)
            continue; // Laid out in points from the frame's edges: nothing collapses.
        SCOPED_TRACE(selectors[i]);
        // An empty result passes, so a drawing may also paint nothing in a zero frame.
        for (const auto& o : record(Index(i), { 5, 7, 0, 0 })) {
            Rect box = o.path.bounds();
            // The brush stroke needs the half point: in the frame (5, 7, 0, 0) its group is (5.17,
            // 7.5, 0.33, 0), so it keeps a width of 0.33 and its top sits exactly 0.5 below the
            // origin.
            EXPECT_LE(box.width(), 0.5);
            EXPECT_LE(box.height(), 0.5);
            EXPECT_NEAR(box.minX(), 5, 0.5);
            EXPECT_NEAR(box.minY(), 7, 0.5);
        }
    }
}

TEST(PaintAndFigureIconArtTest, WritesAContactSheet)
{
    // Every drawing, then the badged folder and the pause sign.
    std::vector<std::string> sheet(std::begin(selectors), std::end(selectors));
    // The repeats must follow the full list, since the flag is chosen by position alone: entries
    // 22 and 23 lie past the 22 selectors and get it set.
    sheet.push_back(selectors[simplefolder]);
    sheet.push_back(selectors[playButton]);
    orv::test::writeContactSheet(
        "art-contact-sheet-7.png", "art-7", orv::test::tilesFor(sheet, [&](const Rect& frame, size_t i) {
            // Index 1, the brush stroke, is drawn 6 points wide instead of 2.
            return argumentsFor(frame, i >= std::size(selectors), i == squiggle ? 6 : 2);
        }));
}

TEST(PaintAndFigureIconArtTest, TheFilmFrameIsPaintedAfterTheFigureInsideTheGroup)
{
    // GTEST_SKIP returns from the test, so nothing below runs without the film frame. The key and
    // the title card are still checked by the other tests, which accept them with or without the
    // film.
    if (!DrawingRegistry::shared().find("MenuButtons", "drawFilmFrameWithFrame:fillColor:"))
        GTEST_SKIP() << "the film frame is not drawn yet";
    struct Case {
        Index drawing;
        Rect group;
    };
    // The key frame's group is inset by 32 points from its frame while the pre-roll's fills it, so
    // the first case shows the film kept to the group and not merely to the frame.
    for (const Case& c : { Case { keyframe, { 32, 32, 236, 236 } }, Case { preRoll, { 0, 0, 300, 300 } } }) {
        SCOPED_TRACE(selectors[c.drawing]);
        auto operations = record(c.drawing, { 0, 0, 300, 300 });
        ASSERT_GE(operations.size(), 2u);
        // Operation 0 is the key or the title card; the rest belong to the film frame.
        for (size_t i = 1; i < operations.size(); ++i) {
            Rect box = operations[i].path.tightBounds();
            // The 1e-9 here and below absorbs floating-point rounding and is far too small to hide
            // a misplaced edge.
            EXPECT_GE(box.minX(), c.group.minX() - 1e-9);
            EXPECT_GE(box.minY(), c.group.minY() - 1e-9);
            EXPECT_LE(box.maxX(), c.group.maxX() + 1e-9);
            EXPECT_LE(box.maxY(), c.group.maxY() + 1e-9);
        }
        // The film's solid left edge beside the picture window.
        gfx::Image image = render(c.drawing, { 0, 0, 300, 300 });
        // Adding 0.5 before floor rounds to the nearest whole point, and 2 more step off the
        // boundary. For the key frame 0.0625 * 236 = 14.75 becomes 15, so x = 32 + 15 + 2 = 49;
        // for the pre-roll 18.75 becomes 19 and x = 21.
        double x = c.group.minX() + std::floor(0.0625 * c.group.width() + 0.5) + 2;
        EXPECT_GT(image.pixelColor(int(x), int(c.group.midY())).alpha(), 0.9);
    }
}
