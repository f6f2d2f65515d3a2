// The sort, folder, delete, reset, pinch, spiral, plus and minus, grid, brush, focus chart, slider, menu, padlock and
// lens-adapter drawings: their snapped groups, the paints of each, pixels inside and outside the shapes and holes,
// the variants of the flags, and a contact sheet in the build folder.

#include "app/art/DrawingRegistry.h"

#include "tests/app/art/DrawingProbes.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orv;
using gfx::Color;
using gfx::Rect;
using orv::test::expectCovers;
using orv::test::windings;

namespace {

// The two colours differ in every channel, so a paint in the wrong one shows up. The pixel test
// tells them apart by blue alone, 0.6 here against 0.1 in the second colour, with a tolerance of
// 0.02. Values changed here must keep their blues well apart.
const Color ink = Color::rgba(0.2, 0.4, 0.6, 1);
const Color second = Color::rgba(0.9, 0.5, 0.1, 1);

// These strings are the keys the registry is asked for under "MenuButtons", so they must match the
// registered spelling to the last colon. The tables below hold copies of these pointers rather
// than fresh literals, which one comparison of addresses further down relies on.
const char* const sortType = "drawSortWithFrame:fillColor:";
const char* const editFolder = "drawEditFolderWithFrame:fillColor:";
const char* const pinch = "drawPinchWithFrame:fillColor:";
const char* const snail = "drawSnailWithFrame:fillColor:";
const char* const plus = "drawPlusButtonWithFrame:fillColor:";
const char* const minus = "drawMinusButtonWithFrame:fillColor:";
const char* const squareGrid = "drawSquareGridIconWithFrame:fillColor:";
const char* const palette = "drawPaletteWithFrame:fillColor:strokeColor:";
const char* const focus = "drawFocusWithFrame:fillColor:";
const char* const gridIcon = "drawGridIconWithFrame:fillColor:fadeColor:";
const char* const brightness = "drawBrightnessButtonWithFrame:fillColor:";
const char* const menu = "drawMenuWithFrame:fillColor:menuOpen:";
const char* const deleteButton = "drawDeleteButtonWithFrame:fillColor:";
const char* const lockAspect = "drawLockAspectWithFrame:fillColor:locked:";
const char* const reset = "drawResetWithFrame:fillColor:";
const char* const plusPlus = "drawPlusPlusButtonWithFrame:fillColor:";
const char* const minusMinus = "drawMinusMinusButtonWithFrame:fillColor:";
const char* const ipro = "drawIproWithFrame:fillColor:";

// The registration test and the contact sheet both walk this list. A drawing added above but left
// out here would be missed by both without any failure, whereas the tables of the other tests name
// their selectors themselves.
const char* const all[] = { sortType, editFolder, pinch, snail, plus, minus, squareGrid, palette, focus, gridIcon,
    brightness, menu, deleteButton, lockAspect, reset, plusPlus, minusMinus, ipro };

// Builds one set of arguments that suits all the drawings. The second colour is set even for
// selectors that take none, and the flag stands for menuOpen or locked, depending on the drawing.
// Leaving the flag out gives the open menu and the locked padlock.
DrawingArguments argumentsFor(const Rect& frame, bool flag = true, const Color& color = ink)
{
    // Members not assigned below keep the defaults that DrawingArguments gives them.
    DrawingArguments a;
    a.frame = frame;
    a.fillColor = color;
    a.secondColor = second;
    a.flag = flag;
    return a;
}

// Runs a drawing through the recorder and returns its paints in order, so tests can look at paths
// and colours without rendering pixels. It offers no colour parameter: recorded drawings get ink
// as the fill colour and the second colour beside it.
std::vector<gfx::RecordedOperation> record(const char* selector, const Rect& frame, bool flag = true)
{
    return orv::test::recordDrawing(selector, argumentsFor(frame, flag));
}

}

TEST(SortAndEditIconArtTest, EveryDrawingIsRegisteredUnderItsSelector)
{
    // The trace puts the selector into the failure message, and EXPECT rather than ASSERT lets the
    // loop go on, so one run reports all the selectors that are not registered.
    for (const char* selector : all) {
        SCOPED_TRACE(selector);
        EXPECT_NE(DrawingRegistry::shared().find("MenuButtons", selector), nullptr);
    }
}

// Compares the number, order, kind and colour of the recorded paints with a table. Order matters
// because a later paint covers an earlier one, and because the other tests pick paints by their
// index in this same order.
TEST(SortAndEditIconArtTest, EachDrawingPaintsItsShapesInOrder)
{
    using Kind = gfx::RecordedOperation::Kind;
    // What is expected of one recorded operation; its geometry is left to the tests that follow.
    struct Paint {
        Kind kind;
        Color color;
    };
    struct Case {
        const char* selector;
        // Matters to the menu and the padlock, which have a row for either value. The other rows
        // pass true, the same as the default of argumentsFor.
        bool flag;
        std::vector<Paint> paints;
    };
    // The ring is the stroked circle of the plus and minus buttons, which is painted before their
    // signs. It takes the fill colour, not the second colour.
    const Paint fill { Kind::fill, ink }, ring { Kind::stroke, ink };
    // Two rows stand out. The brush uses both colours, ink first for its handle and then the
    // second for its tip. The dashed frame never shows ink: its background takes the second
    // colour, and its outline and plus are black whatever fill colour is passed.
    const Case cases[] = {
        { sortType, true, { fill } },
        { editFolder, true, { fill } },
        { pinch, true, { fill } },
        { palette, true, { fill, { Kind::fill, second } } },
        { snail, true, { fill } },
        { plus, true, { ring, fill } },
        { minus, true, { ring, fill } },
        { plusPlus, true, { ring, fill, fill } },
        { minusMinus, true, { ring, fill, fill } },
        { squareGrid, true, { fill } },
        { focus, true, { fill } },
        { gridIcon, true,
            { { Kind::fill, second }, { Kind::stroke, Color::black() }, { Kind::fill, Color::black() } } },
        { brightness, true, { fill } },
        { menu, true, { fill, fill, fill, fill } },
        { menu, false, { fill, fill, fill, fill } },
        { deleteButton, true, { fill, fill, fill } },
        { lockAspect, true, { fill } },
        { lockAspect, false, { fill } },
        { reset, true, { fill } },
        { ipro, true, { fill, fill, fill, fill, fill } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selector);
        auto operations = record(c.selector, { 0, 0, 80, 80 }, c.flag);
        // The loop below indexes the expected paints by the recorded count, so a mismatch has to
        // stop here. ASSERT returns from the whole test, which means the cases after a failing one
        // do not run.
        ASSERT_EQ(operations.size(), c.paints.size());
        for (size_t i = 0; i < operations.size(); ++i) {
            EXPECT_EQ(operations[i].kind, c.paints[i].kind) << i;
            EXPECT_EQ(operations[i].color, c.paints[i].color) << i;
            // With the nonzero rule a hole exists only where subpaths of opposite direction cancel
            // out. That is why the directions are checked in a test of their own; under the
            // even-odd rule they would not matter.
            EXPECT_FALSE(operations[i].path.usesEvenOddFillRule());
            if (operations[i].kind == Kind::stroke) {
                // The dashed outline is one point wide and the rings are two. The comparison is
                // between addresses, not text. It holds because the table row copied the gridIcon
                // pointer; a row that spelled the selector out as a literal might not compare
                // equal.
                EXPECT_EQ(operations[i].path.lineWidth(), c.selector == gridIcon ? 1 : 2);
            }
        }
    }
}

// Checks where paths land at several frame sizes. The expected rectangles are written out as
// numbers instead of being computed, so a change in how a drawing rounds its group shows up as a
// failure rather than being repeated by the test.
TEST(SortAndEditIconArtTest, ShapesFillTheirSnappedGroups)
{
    // Each case names a rectangle the frame snaps to (a group, or the lens-adapter's disc) and the box, in
    // fractions of it, that one paint of the drawing covers.
    struct Case {
        const char* selector;
        bool flag;
        Rect frame;
        // Index of the paint to measure, in recorded order. For the delete button 0 is the lid, 1
        // the handle and 2 the can; for the lens adapter 0 is the ring and 1 the disc.
        size_t operation;
        // In the same coordinates as the frame, so it includes the frame's origin. The plus in a
        // frame at (10.5, 20.25) has its group at (18.5, 28.25), which is the origin plus the same
        // 8 and 8 as at zero: the offset is rounded, not the final position.
        Rect group;
        // Left, top, right and bottom of the expected box, as fractions of the group. The lid
        // spans 0.08333 to 0.20833 of a group 57 high that starts at y 11, so it runs from 15.75
        // to about 22.875. For stroked paints the box is that of the path itself, without the
        // width of the line.
        double fx0, fy0, fx1, fy1;
        double tolerance; // In fractions of the group.
        const char* why;
    };
    // Rows repeat a drawing at other sizes, stretched, moved or in an empty frame, because
    // rounding can go either way at each size. An empty frame must still give a path: the sort
    // icon shrinks to 0.05 by 0.13 and ends at the origin. Tolerances scale with the group, so
    // 3e-3 on the reset arrow's height of 46 allows about 0.14 of a point, while 1e-9 demands
    // practically exact coordinates.
    const Case cases[] = {
        { plus, true, { 0, 0, 75, 75 }, 0, { 8, 8, 60, 59 }, 0, 0, 1, 1, 1e-9, "plus at its design size" },
        { plus, true, { 0, 0, 20, 20 }, 0, { 2, 2, 16, 16 }, 0, 0, 1, 1, 1e-9, "plus, 20" },
        { plus, true, { 0, 0, 100, 50 }, 0, { 11, 5, 80, 40 }, 0, 0, 1, 1, 1e-9, "plus stretched" },
        { plus, true, { 10.5, 20.25, 75, 75 }, 0, { 18.5, 28.25, 60, 59 }, 0, 0, 1, 1, 1e-9, "plus off the origin" },
        { plus, true, { 0, 0, 75, 75 }, 1, { 8, 8, 60, 59 }, 0.33871, 0.35484, 0.64955, 0.66129, 1e-9, "the plus" },
        { minus, true, { 0, 0, 80, 80 }, 0, { 12, 9, 62, 62 }, 0, 0, 1, 1, 1e-9, "minus" },
        { minus, true, { 0, 0, 40, 40 }, 0, { 6, 5, 31, 31 }, 0, 0, 1, 1, 1e-9, "minus, 40" },
        { minusMinus, true, { 0, 0, 40, 40 }, 0, { 6, 5, 31, 31 }, 0, 0, 1, 1, 1e-9, "double minus, 40" },
        { minusMinus, true, { 0, 0, 80, 80 }, 2, { 12, 9, 62, 62 }, 0.55357, 0.47055, 0.87097, 0.54839, 1e-9,
            "the right minus" },
        { plusPlus, true, { 0, 0, 80, 80 }, 0, { 10, 10, 62, 62 }, 0, 0, 1, 1, 1e-9, "double plus" },
        { plusPlus, true, { 0, 0, 40, 40 }, 0, { 5, 5, 31, 31 }, 0, 0, 1, 1, 1e-9, "double plus, 40" },
        { sortType, true, { 0, 0, 75, 75 }, 0, { 14, 3, 45.95, 68.87 }, 0, 0, 1, 1, 1e-5, "sort" },
        { sortType, true, { 0, 0, 100, 100 }, 0, { 19, 4, 60.95, 91.87 }, 0, 0, 1, 1, 1e-5, "sort, 100" },
        { sortType, true, { 0, 0, 150, 150 }, 0, { 28, 6, 91.95, 137.87 }, 0, 0, 1, 1, 1e-5, "sort, 150" },
        { sortType, true, { 0, 0, 37, 53 }, 0, { 7, 2, 22.95, 48.87 }, 0, 0, 1, 1, 1e-5, "sort stretched" },
        { sortType, true, { 0, 0, 0, 0 }, 0, { -0.05, -0.13, 0.05, 0.13 }, 0, 0, 1, 1, 1e-5, "sort, empty frame" },
        { editFolder, true, { 0, 0, 75, 75 }, 0, { 12.8, 11, 53.2, 48 }, 0, 0, 1, 1, 1e-9, "folder" },
        { editFolder, true, { 0, 0, 100, 100 }, 0, { 16.8, 15, 71.2, 64 }, 0, 0, 1, 1, 1e-9, "folder, 100" },
        { editFolder, true, { 0, 0, 37, 53 }, 0, { 6.8, 8, 26.2, 34 }, 0, 0, 1, 1, 1e-9, "folder stretched" },
        { editFolder, true, { 0, 0, 0, 0 }, 0, { -0.2, 0, 0.2, 0 }, 0, 0, 1, 1, 1e-9, "folder, empty frame" },
        { deleteButton, true, { 0, 0, 80, 80 }, 2, { 17, 11, 47, 57 }, 0.05, 0.25, 0.95, 1, 1e-9, "can" },
        { deleteButton, true, { 0, 0, 80, 80 }, 0, { 17, 11, 47, 57 }, 0, 0.08333, 1, 0.20833, 1e-9, "lid" },
        { deleteButton, true, { 0, 0, 80, 80 }, 1, { 17, 11, 47, 57 }, 0.31, 0, 0.69, 0.08333, 1e-9, "handle" },
        { deleteButton, true, { 0, 0, 100, 100 }, 2, { 21, 14, 59, 71 }, 0.05, 0.25, 0.95, 1, 1e-9, "can, 100" },
        { deleteButton, true, { 0, 0, 37, 53 }, 2, { 8, 7, 22, 38 }, 0.05, 0.25, 0.95, 1, 1e-9, "can stretched" },
        { reset, true, { 0, 0, 80, 80 }, 0, { 15, 17, 50, 46 }, 0, 0, 1, 1, 3e-3, "reset" },
        { reset, true, { 0, 0, 100, 100 }, 0, { 19, 21, 62, 58 }, 0, 0, 1, 1, 3e-3, "reset, 100" },
        { reset, true, { 0, 0, 37, 53 }, 0, { 7, 11, 23, 31 }, 0, 0, 1, 1, 3e-3, "reset stretched" },
        { pinch, true, { 0, 0, 80, 80 }, 0, { 11.09, 0.56, 59.91, 78.44 }, 0, 0, 1, 1, 3e-3, "pinch" },
        { pinch, true, { 0, 0, 100, 100 }, 0, { 14.09, 0.56, 74.91, 98.44 }, 0, 0, 1, 1, 3e-3, "pinch, 100" },
        { pinch, true, { 10, 20, 37, 53 }, 0, { 15.09, 20.56, 27.91, 51.44 }, 0, 0, 1, 1, 3e-3, "pinch stretched" },
        { pinch, true, { 0, 0, 0, 0 }, 0, { 0, -0.44, 0.09, 0.44 }, 0, 0, 1, 1, 3e-3,
            "pinch, empty frame: a sliver above the origin" },
        { snail, true, { 0, 0, 90, 90 }, 0, { 8, 23.73, 75, 48.27 }, 0, 0, 1, 1, 1e-5, "spiral" },
        { snail, true, { 0, 0, 100, 100 }, 0, { 9, 26.73, 83, 53.27 }, 0, 0, 1, 1, 1e-5, "spiral, 100" },
        { snail, true, { 0, 0, 80, 80 }, 0, { 7, 20.73, 67, 43.27 }, 0, 0, 1, 1, 1e-5, "spiral, 80" },
        { snail, true, { 0, 0, 45, 45 }, 0, { 4, 11.73, 37, 24.27 }, 0, 0, 1, 1, 1e-5,
            "spiral, 45: the right edge rounds down" },
        { snail, true, { 10, 20, 37, 53 }, 0, { 13, 33.73, 31, 28.27 }, 0, 0, 1, 1, 1e-5, "spiral stretched" },
        { squareGrid, true, { 0, 0, 80, 80 }, 0, { 17, 18, 44.61, 44.62 }, 0, 0, 1, 1, 2e-4, "square grid" },
        { squareGrid, true, { 0, 0, 100, 100 }, 0, { 21, 22, 55.61, 56.62 }, 0, 0, 1, 1, 2e-4, "grid, 100" },
        { squareGrid, true, { 10, 20, 37, 53 }, 0, { 18, 32, 20.61, 29.62 }, 0, 0, 1, 1, 2e-4, "grid stretched" },
        { squareGrid, true, { 0, 0, 0, 0 }, 0, { -0.39, -0.38, 0.39, 0.38 }, 0, 0, 1, 1, 2e-4,
            "grid, empty frame: a speck before the origin" },
        { gridIcon, true, { 0, 0, 75, 75 }, 0, { 6, 15, 63, 45 }, 0, 0, 1, 1, 1e-9, "dashed frame's background" },
        { gridIcon, true, { 0, 0, 75, 75 }, 1, { 10.5, 22.5, 54, 31 }, 0, 0, 1, 1, 2e-5, "its dashed outline" },
        { gridIcon, true, { 0, 0, 100, 100 }, 0, { 8, 20, 84, 60 }, 0, 0, 1, 1, 1e-9, "dashed frame, 100" },
        { gridIcon, true, { 10, 20, 37, 53 }, 0, { 13, 31, 31, 31 }, 0, 0, 1, 1, 1e-9, "dashed frame stretched" },
        { focus, true, { 0, 0, 100, 100 }, 0, { 13, 13, 75, 75 }, 0, 0, 1, 1, 1e-5, "focus chart" },
        { focus, true, { 0, 0, 37, 53 }, 0, { 5, 7, 27, 39 }, 0, 0, 1, 1, 1e-5, "focus stretched" },
        { focus, true, { 0.5, 0.25, 75, 75 }, 0, { 9.5, 9.25, 57, 57 }, 0, 0, 1, 1, 1e-5, "focus off the origin" },
        { focus, true, { 7, 11, 200, 150 }, 0, { 32, 30, 150, 112 }, 0, 0, 1, 1, 1e-5, "focus, 200 by 150" },
        { focus, true, { 0, 0, 101, 99 }, 0, { 13, 12, 75, 75 }, 0, 0, 1, 1, 1e-5, "focus, 101 by 99" },
        { focus, true, { 0, 0, 8, 8 }, 0, { 1, 1, 6, 6 }, 0, 0, 1, 1, 1e-5, "focus, 8" },
        { focus, true, { 0, 0, 4, 4 }, 0, { 1, 1, 3, 3 }, 0, 0, 1, 1, 1e-5, "focus, 4" },
        { focus, true, { 0, 0, 1, 1 }, 0, { 0, 0, 1, 1 }, 0, 0, 1, 1, 1e-5, "focus, 1" },
        { palette, true, { 0, 0, 80, 80 }, 0, { 18, 15, 43.3, 50.62 }, 0.275, 0, 1, 0.65847, 3e-3, "handle" },
        { palette, true, { 0, 0, 80, 80 }, 1, { 18, 15, 43.3, 50.62 }, 0, 0.56113, 0.39135, 1, 3e-3, "tip" },
        { palette, true, { 0, 0, 100, 100 }, 0, { 23, 19, 53.3, 62.62 }, 0.275, 0, 1, 0.65847, 3e-3, "handle, 100" },
        { palette, true, { 0, 0, 37, 53 }, 1, { 8, 10, 20.3, 33.62 }, 0, 0.56113, 0.39135, 1, 3e-3, "tip stretched" },
        { palette, true, { 0, 0, 0, 0 }, 1, { 0, -0.38, 0.3, 0.38 }, 0, 0.56113, 0.39135, 1, 3e-3,
            "brush, empty frame: a speck above the origin" },
        { brightness, true, { 0, 0, 80, 80 }, 0, { 8, 17, 65, 47.45 }, 0, 0, 1, 1, 1e-4, "sliders" },
        { brightness, true, { 0, 0, 100, 100 }, 0, { 10, 21, 81, 59.45 }, 0, 0, 1, 1, 1e-4, "sliders, 100" },
        { brightness, true, { 0, 0, 37, 53 }, 0, { 4, 11, 30, 31.45 }, 0, 0, 1, 1, 1e-4, "sliders stretched" },
        { ipro, true, { 0, 0, 80, 80 }, 0, { 7, 6, 65.4, 65.35 }, 0, 0, 1, 1, 2e-4, "lens adapter's ring" },
        { ipro, true, { 0, 0, 80, 80 }, 1, { 30.6, 29.75, 18.1, 17.9 }, 0, 0, 1, 1, 1e-9, "its disc" },
        { ipro, true, { 0, 0, 100, 100 }, 0, { 9, 8, 81.4, 81.35 }, 0, 0, 1, 1, 2e-4, "ring, 100" },
        { ipro, true, { 0, 0, 100, 100 }, 1, { 38.6, 37.75, 22.1, 21.9 }, 0, 0, 1, 1, 1e-9, "disc, 100" },
        { ipro, true, { 0, 0, 75, 75 }, 0, { 7, 6, 60.4, 61.35 }, 0, 0, 1, 1, 2e-4, "ring, 75" },
        { ipro, true, { 0, 0, 75, 75 }, 1, { 28.6, 28.75, 17.1, 15.9 }, 0, 0, 1, 1, 1e-9, "disc, 75: not round" },
        { ipro, true, { 0, 0, 44, 44 }, 1, { 16.6, 15.75, 10.1, 10.9 }, 0, 0, 1, 1, 1e-9, "disc, 44" },
        { ipro, true, { 0, 0, 20, 20 }, 0, { 2, 2, 16.4, 15.35 }, 0, 0, 1, 1, 2e-4, "ring, 20" },
        { ipro, true, { 0, 0, 20, 20 }, 1, { 7.6, 7.75, 5.1, 3.9 }, 0, 0, 1, 1, 1e-9, "disc, 20" },
        { ipro, true, { 0, 0, 37, 53 }, 0, { 3, 4, 30.4, 43.35 }, 0, 0, 1, 1, 2e-4, "ring stretched" },
        { ipro, true, { 0, 0, 37, 53 }, 1, { 13.6, 19.75, 9.1, 11.9 }, 0, 0, 1, 1, 1e-9, "disc stretched" },
        { ipro, true, { 10.5, 7.25, 80, 80 }, 1, { 41.1, 37, 18.1, 17.9 }, 0, 0, 1, 1, 1e-9, "disc moved" },
        { ipro, true, { 0, 0, 0, 0 }, 1, { 0.6, -0.25, 0.1, 0.9 }, 0, 0, 1, 1, 1e-9, "disc, empty frame" },
        { menu, true, { 0, 0, 80, 80 }, 0, { 19, 18.99, 39, 43.01 }, 0.33296, 0, 0.66652, 0.20352, 1e-9,
            "menu open: the triangle points down" },
        { menu, false, { 0, 0, 80, 80 }, 0, { 19, 18.99, 39, 43.01 }, 0.33348, 0.00006, 0.66704, 0.20358, 1e-9,
            "menu closed: the triangle points up" },
        { menu, true, { 0, 0, 80, 80 }, 1, { 19, 18.99, 39, 43.01 }, 0, 0.86264, 1, 1, 1e-9, "the bottom bar" },
        { menu, true, { 0, 0, 100, 100 }, 1, { 24, 23.99, 49, 54.01 }, 0, 0.86264, 1, 1, 1e-9, "menu, 100" },
        { menu, true, { 0, 0, 37, 53 }, 1, { 9, 12.99, 18, 28.01 }, 0, 0.86264, 1, 1, 1e-9, "menu stretched" },
        { menu, true, { 0, 0, 24, 24 }, 1, { 6, 5.99, 11, 13.01 }, 0, 0.86264, 1, 1, 1e-9, "menu, 24" },
        { menu, true, { 10, 20, 80, 80 }, 1, { 29, 38.99, 39, 43.01 }, 0, 0.86264, 1, 1, 1e-9, "menu moved" },
        { lockAspect, true, { 0, 0, 80, 80 }, 0, { 17, 8, 45, 64 }, 0, 0, 1, 1, 3e-3, "padlock locked" },
        { lockAspect, false, { 0, 0, 80, 80 }, 0, { 17, 8, 45, 64 }, 0, 0, 1, 1, 3e-3, "padlock open" },
        { lockAspect, true, { 0, 0, 100, 100 }, 0, { 21, 10, 57, 80 }, 0, 0, 1, 1, 3e-3, "padlock, 100" },
        { lockAspect, true, { 0, 0, 37, 53 }, 0, { 8, 5, 21, 43 }, 0, 0, 1, 1, 3e-3, "padlock stretched" },
        { lockAspect, true, { 0, 0, 24, 24 }, 0, { 5, 2, 14, 20 }, 0, 0, 1, 1, 3e-3, "padlock, 24" },
        { lockAspect, false, { 10, 20, 80, 80 }, 0, { 27, 28, 45, 64 }, 0, 0, 1, 1, 3e-3, "padlock moved" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto operations = record(c.selector, c.frame, c.flag);
        // The operation is an index, so the count must be strictly greater than it before the path
        // is read on the next line.
        ASSERT_GT(operations.size(), c.operation);
        expectCovers(operations[c.operation].path, c.group, c.fx0, c.fy0, c.fx1, c.fy1, c.tolerance);
    }
}

// Compares the direction of each subpath, in drawing order, with a string of signs. The match is
// exact, so turning a whole path round fails here even though its holes would look the same.
TEST(SortAndEditIconArtTest, SubpathsWindAsTheirHolesNeed)
{
    // '-' anticlockwise on screen, '+' clockwise, one letter a subpath, one string a paint.
    struct Case {
        const char* selector;
        bool flag;
        // One entry for each paint, and inside it one sign for each subpath, so both the number of
        // paints and the number of subpaths are pinned.
        std::vector<std::string> windings;
    };
    // The can of the delete button reads "-++++": its outline counts -1 and each of the four slots
    // +1, so the sum inside a slot is 0 and it stays empty. A slot turned round would give -2 and
    // be filled. The nine squares of the grid share one sign because none of them cuts another.
    const Case cases[] = {
        { sortType, true, { "+-+-++++" } },
        { editFolder, true, { "-+++-" } },
        { deleteButton, true, { "-", "-", "-++++" } },
        { reset, true, { "-" } },
        { squareGrid, true, { "+++++++++" } },
        { focus, true, { "++" } },
        { palette, true, { "+", "+" } },
        { brightness, true, { "+-+-" } },
        { ipro, true, { "-+", "+", "+", "+", "+" } },
        { menu, true, { "+", "+", "+", "+" } },
        { menu, false, { "+", "+", "+", "+" } },
        { lockAspect, true, { "--+" } },
        { lockAspect, false, { "+-" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selector);
        auto operations = record(c.selector, { 0, 0, 80, 80 }, c.flag);
        // Guards the indexing of the expected strings below; as it is an ASSERT, a wrong count
        // ends the test at this row.
        ASSERT_EQ(operations.size(), c.windings.size());
        for (size_t i = 0; i < operations.size(); ++i) {
            EXPECT_EQ(windings(operations[i].path), c.windings[i]) << i;
        }
    }
}

// Draws the menu and the padlock with either value of the flag and compares the two recordings, so
// a change to one state that leaks into the other is caught.
TEST(SortAndEditIconArtTest, TheFlagsChangeOnlyTheirPart)
{
    // The menu's bars are the same either way; only the triangle turns.
    auto open = record(menu, { 0, 0, 80, 80 }, true), closed = record(menu, { 0, 0, 80, 80 }, false);
    // Four paints are needed on both sides before indices 0 to 3 are used: the triangle first,
    // then the bars.
    ASSERT_EQ(open.size(), 4u);
    ASSERT_EQ(closed.size(), 4u);
    // Elements are compared exactly, without a tolerance. The triangle has to differ, while for
    // the bars in the loop below even a tiny shift caused by the flag would fail.
    EXPECT_NE(open[0].path.elements(), closed[0].path.elements());
    for (size_t i = 1; i < 4; ++i)
        EXPECT_EQ(open[i].path.elements(), closed[i].path.elements());
    // The padlock: one fill either way, with three subpaths locked and two open.
    auto locked = record(lockAspect, { 0, 0, 80, 80 }, true), unlocked = record(lockAspect, { 0, 0, 80, 80 }, false);
    ASSERT_EQ(locked.size(), 1u);
    ASSERT_EQ(unlocked.size(), 1u);
    // The count is the number of moveTo elements in the path. It agrees with the winding strings
    // above, "--+" for locked and "+-" for open.
    EXPECT_EQ(orv::test::subpaths(locked[0].path), 3u);
    EXPECT_EQ(orv::test::subpaths(unlocked[0].path), 2u);
}

// Renders the dashed frame for real, since a dash pattern and leftover context state do not show
// in the path. It checks three things: the context afterwards, that the fill colour has no effect,
// and the colours of a few chosen pixels.
TEST(SortAndEditIconArtTest, TheDashedFrameKeepsItsDashToItself)
{
    // Its red of 0.9 is what separates the background from the black outline and plus in the pixel
    // checks below.
    const Color fade = Color::rgba(0.9, 0.5, 0.1, 1);
    // Returns the drawing in a frame of 75 points at 4 pixels a point, an image of 300 by 300
    // pixels. Only the fill colour varies between calls, so any difference between two results
    // must come from it.
    auto draw = [&](const Color& fill) {
        return gfx::ImageRenderer({ 75, 75 }, 4).image([&](gfx::GraphicsContext& g) {
            DrawingArguments a = argumentsFor({ 0, 0, 75, 75 }, true, fill);
            a.secondColor = fade;
            DrawingRegistry::shared().send("MenuButtons", gridIcon, a);
            // These checks have to run inside the callback, after the drawing, while the context
            // is still there to ask. A dash left set would break up the lines of whatever is
            // stroked next in the same context, and a fade colour left behind would show in the
            // fill colour.
            EXPECT_TRUE(g.lineDash().empty());
            EXPECT_EQ(g.fillColor(), Color::black());
            EXPECT_EQ(g.strokeColor(), Color::black());
        });
    };
    // One drawing gets opaque ink and the other a fully transparent fill, so ink used anywhere
    // would make the bytes differ.
    gfx::Image inked = draw(ink), clear = draw(Color::rgba(0, 0, 0, 0));
    EXPECT_EQ(inked.rgbaBytes(), clear.rgbaBytes()); // The fill colour takes no part.
    // The outline's bottom edge at y 53.5 from x 10.5: two points drawn, two left out.
    Color dash = inked.pixelColor(int(11.5 * 4), int(53.5 * 4)), gap = inked.pixelColor(int(13.5 * 4), int(53.5 * 4));
    // Dashes start at x 10.5, so the first covers 10.5 to 12.5 and the first gap 12.5 to 14.5. The
    // samples at 11.5 and 13.5 sit in the middle of each, away from the softened ends. Black on
    // the dash means a red near 0.
    EXPECT_LT(dash.red(), 0.1);
    // In the gap the background shows through with its red of 0.9. A solid outline would give 0
    // here.
    EXPECT_NEAR(gap.red(), 0.9, 0.02);
    // The rectangle is the background's group from the table above, x 6, y 15, 63 by 45. The point
    // comes to about (37.6, 38.25), which is pixel (150, 153) after scaling by 4 and cutting off
    // the fraction.
    Color plusCentre = inked.pixelColor(int((6 + 0.50158 * 63) * 4), int((15 + 0.51667 * 45) * 4));
    EXPECT_LT(plusCentre.red(), 0.02);
    // Needed beside the check of red, because an empty pixel could have a red of 0 as well; only
    // the alpha shows that something black was painted.
    EXPECT_NEAR(plusCentre.alpha(), 1, 0.01);
}

// Renders the drawings and probes single points, which brings together what the recorded tests
// look at separately: position, holes, the fill rule and the colour that finally arrives.
TEST(SortAndEditIconArtTest, PixelsInsideAndOutsideTheShapes)
{
    // What a probed pixel should hold: next to nothing, the fill colour, or the second colour. The
    // switch at the end of the loop turns these into checks of alpha and blue.
    enum Paint { clear, inked, tinted };
    struct Case {
        const char* selector;
        bool flag;
        // Written as fractions so that a probe names a spot in the shape, not in the frame. For
        // stroked rings the group's edge is the middle of the line: a plus probe at fy 0 lands at
        // y 8, inside a line that covers 7 to 9.
        double fx, fy; // Fractions of the group.
        Paint paint;
        const char* why;
    };
    // The frame each drawing is probed in and its group there.
    struct Placement {
        // Side of the square frame, in points, and also the size of the rendered image.
        double size;
        Rect group;
    };
    // Taking a std::string makes the comparisons below compare text, not addresses. The rectangles
    // repeat those of the table of snapped groups for the same frame sizes, so when a drawing's
    // group changes both places must change together.
    auto placement = [](const std::string& s) -> Placement {
        if (s == plus)
            return { 75, { 8, 8, 60, 59 } };
        // The single and double minus share one group, while the plus and the double plus each
        // have their own.
        if (s == minus || s == minusMinus)
            return { 80, { 12, 9, 62, 62 } };
        if (s == plusPlus)
            return { 80, { 10, 10, 62, 62 } };
        if (s == sortType)
            return { 75, { 14, 3, 45.95, 68.87 } };
        if (s == editFolder)
            return { 75, { 12.8, 11, 53.2, 48 } };
        if (s == deleteButton)
            return { 80, { 17, 11, 47, 57 } };
        if (s == reset)
            return { 80, { 15, 17, 50, 46 } };
        if (s == pinch)
            return { 80, { 11.09, 0.56, 59.91, 78.44 } };
        if (s == snail)
            return { 90, { 8, 23.73, 75, 48.27 } };
        if (s == squareGrid)
            return { 80, { 17, 18, 44.61, 44.62 } };
        if (s == focus)
            return { 100, { 13, 13, 75, 75 } };
        if (s == palette)
            return { 80, { 18, 15, 43.3, 50.62 } };
        if (s == brightness)
            return { 80, { 8, 17, 65, 47.45 } };
        if (s == ipro)
            return { 80, { 7, 6, 65.4, 65.35 } };
        if (s == menu)
            return { 80, { 19, 18.99, 39, 43.01 } };
        // The padlock's placement, for both of its states, and also the fallback. A new selector
        // used in the cases needs a branch above, or its probes would be measured against the
        // padlock's rectangle.
        return { 80, { 17, 8, 45, 64 } };
    };
    // Most inked probes have a clear partner close by, so a shape that is filled in, shifted or
    // missing fails one of the two. Rows of one selector and flag are kept together because the
    // loop reuses the last image; their order affects the number of renderings, not the results.
    const Case cases[] = {
        { plus, true, 0.5, 0, inked, "plus: the ring" },
        { plus, true, 0.25, 0.5, clear, "plus: inside the ring" },
        { plus, true, 0.494, 0.508, inked, "plus: the sign's middle" },
        { plus, true, 0.36, 0.508, inked, "plus: its left arm" },
        { plus, true, 0.38, 0.4, clear, "plus: between its arms" },
        { minus, true, 0.5, 0.51, inked, "minus: the sign" },
        { minus, true, 0.5, 0.4, clear, "minus: above it" },
        { plusPlus, true, 0.3167, 0.508, inked, "double plus: the left sign" },
        { plusPlus, true, 0.7038, 0.508, inked, "double plus: the right sign" },
        { plusPlus, true, 0.51, 0.508, clear, "double plus: between them" },
        { minusMinus, true, 0.3, 0.51, inked, "double minus: the left sign" },
        { minusMinus, true, 0.5185, 0.51, clear, "double minus: between them" },
        { minusMinus, true, 0.7, 0.51, inked, "double minus: the right sign" },
        { sortType, true, 0.516, 0.1, inked, "sort: the up arrow" },
        { sortType, true, 0.3, 0.25, clear, "sort: beside the arrow's shaft" },
        { sortType, true, 0.495, 0.9, inked, "sort: the down arrow" },
        { sortType, true, 0.099, 0.506, inked, "sort: the S's spine" },
        { sortType, true, 0.119, 0.463, clear, "sort: the S's upper counter" },
        { sortType, true, 0.08, 0.55, clear, "sort: the S's lower counter" },
        { sortType, true, 0.26, 0.506, inked, "sort: the O" },
        { sortType, true, 0.3685, 0.506, clear, "sort: the O's counter" },
        { sortType, true, 0.578, 0.5, inked, "sort: the R's stem" },
        { sortType, true, 0.65, 0.48, clear, "sort: the R's counter" },
        { sortType, true, 0.73, 0.575, inked, "sort: the R's leg" },
        { sortType, true, 0.896, 0.55, inked, "sort: the T's stem" },
        { sortType, true, 0.85, 0.55, clear, "sort: beside the T's stem" },
        { editFolder, true, 0.03, 0.5, inked, "folder: its left side" },
        { editFolder, true, 0.15, 0.8, clear, "folder: inside" },
        { editFolder, true, 0.8, 0.035, inked, "folder: the tab" },
        { editFolder, true, 0.3, 0.05, clear, "folder: beside the tab" },
        { editFolder, true, 0.386, 0.453, clear, "folder: the pencil's window" },
        { editFolder, true, 0.55, 0.63, clear, "folder: the opening along the pencil" },
        { editFolder, true, 0.435, 0.505, inked, "folder: the pencil between them" },
        { editFolder, true, 0.72, 0.83, inked, "folder: the pencil's point" },
        { editFolder, true, 0.3, 0.7, clear, "folder: beside the pencil" },
        { deleteButton, true, 0.5, 0.15, inked, "delete: the lid" },
        { deleteButton, true, 0.5, 0.04, inked, "delete: the handle" },
        { deleteButton, true, 0.5, 0.23, clear, "delete: between lid and can" },
        { deleteButton, true, 0.2, 0.6, clear, "delete: a slot" },
        { deleteButton, true, 0.3, 0.6, inked, "delete: a bar between slots" },
        { deleteButton, true, 0.1, 0.6, inked, "delete: the can's side" },
        { deleteButton, true, 0.02, 0.6, clear, "delete: beside the can" },
        { reset, true, 0.05, 0.5, inked, "reset: the band" },
        { reset, true, 0.46, 0.5, clear, "reset: inside" },
        { reset, true, 0.85, 0.45, inked, "reset: the head" },
        { reset, true, 0.88, 0.75, clear, "reset: the opening at the lower right" },
        { pinch, true, 0.17, 0.253, inked, "pinch: the upper touch point" },
        { pinch, true, 0.106, 0.543, inked, "pinch: the lower touch point" },
        { pinch, true, 0.7, 0.7, inked, "pinch: the hand" },
        { pinch, true, 0.199, 0.11, inked, "pinch: the upper arrow's shaft" },
        { pinch, true, 0.133, 0.396, inked, "pinch: the middle dash" },
        { pinch, true, 0.1375, 0.3765, clear, "pinch: between two dashes" },
        { pinch, true, 0.5, 0.2, clear, "pinch: above the hand" },
        { pinch, true, 0.05, 0.1, clear, "pinch: beside the upper arrow" },
        { snail, true, 0.61147, 0.04, inked, "spiral: the band's top" },
        { snail, true, 0.02778, 0.95, inked, "spiral: the free end" },
        { snail, true, 0.4, 0.6, clear, "spiral: inside the curl" },
        { snail, true, 0.69665, 0.69012, clear, "spiral: the eye" },
        { squareGrid, true, 0.125, 0.125, inked, "grid: the first square" },
        { squareGrid, true, 0.5, 0.5, inked, "grid: the centre square" },
        { squareGrid, true, 0.875, 0.875, inked, "grid: the last square" },
        { squareGrid, true, 0.3125, 0.125, clear, "grid: a gap" },
        { squareGrid, true, 0.005, 0.005, clear, "grid: a rounded corner" },
        { focus, true, 0.5293, 0.2014, inked, "focus: the sector right of straight up" },
        { focus, true, 0.5872, 0.2130, clear, "focus: the empty one after it" },
        { focus, true, 0.7649, 0.6408, inked, "focus: the sector drawn on its own" },
        { focus, true, 0.95, 0.95, clear, "focus: outside the circle" },
        { palette, true, 0.6, 0.36, inked, "brush: the handle" },
        { palette, true, 0.15, 0.75, tinted, "brush: the tip, in the second colour" },
        { palette, true, 0.3383, 0.6126, clear, "brush: the gap between tip and handle" },
        { palette, true, 0.8, 0.8, clear, "brush: below the handle" },
        { brightness, true, 0.7, 0.208, inked, "sliders: the upper bar" },
        { brightness, true, 0.2727, 0.208, clear, "sliders: the upper knob's hole" },
        { brightness, true, 0.2727, 0.06, inked, "sliders: the upper knob" },
        { brightness, true, 0.7273, 0.7917, clear, "sliders: the lower knob's hole" },
        { brightness, true, 0.5, 0.5, clear, "sliders: between the bars" },
        { ipro, true, 0.5, 0.025, inked, "lens adapter: the ring" },
        { ipro, true, 0.3, 0.7, clear, "lens adapter: inside the ring" },
        { ipro, true, 0.5, 0.5, inked, "lens adapter: the disc" },
        { ipro, true, 0.6695, 0.6695, inked, "lens adapter: the dot" },
        { ipro, true, 0.36, 0.25, inked, "lens adapter: the long arc piece" },
        { ipro, true, 0.22, 0.44, inked, "lens adapter: the short arc piece" },
        { ipro, true, 0.2434, 0.38, clear, "lens adapter: the gap between the pieces" },
        { menu, true, 0.5, 0.05, inked, "menu open: the triangle" },
        { menu, true, 0.4, 0.03, inked, "menu open: the triangle's wide top" },
        { menu, false, 0.4, 0.03, clear, "menu closed: beside the triangle's tip" },
        { menu, false, 0.5, 0.15, inked, "menu closed: the triangle" },
        { menu, true, 0.5, 0.93, inked, "menu: the bottom bar" },
        { menu, true, 0.5, 0.53, clear, "menu: between the top and middle bars" },
        { lockAspect, true, 0.3, 0.8, inked, "locked: the body" },
        { lockAspect, true, 0.497, 0.62, clear, "locked: the keyhole's head" },
        { lockAspect, true, 0.497, 0.78, clear, "locked: the keyhole's slot" },
        { lockAspect, true, 0.5, 0.25, clear, "locked: inside the shackle" },
        { lockAspect, true, 0.82, 0.27, inked, "locked: the right leg" },
        { lockAspect, true, 0.17, 0.3, inked, "locked: the left leg" },
        { lockAspect, false, 0.82, 0.27, clear, "open: the cut in the right leg" },
        { lockAspect, false, 0.82, 0.38, inked, "open: the stub" },
        { lockAspect, false, 0.5, 0.05, inked, "open: the arch" },
        { lockAspect, false, 0.497, 0.62, clear, "open: the keyhole" },
    };
    // The image is kept from one case to the next. The name starts out empty and so differs from
    // any selector, which forces the first case to render whatever lastFlag holds.
    std::string last;
    bool lastFlag = true;
    gfx::Image image;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Placement place = placement(c.selector);
        // The flag is part of the test because the menu and the padlock have rows for both values.
        // The menu goes from true to false and back to true, so it is rendered three times.
        if (last != c.selector || lastFlag != c.flag) {
            // The context parameter has no name because the drawing is not handed one: what send
            // draws while the callback runs ends up in this image. At 4 pixels a point a frame of
            // 80 gives 320 by 320 pixels.
            image = gfx::ImageRenderer({ place.size, place.size }, 4).image([&](gfx::GraphicsContext&) {
                DrawingRegistry::shared().send(
                    "MenuButtons", c.selector, argumentsFor({ 0, 0, place.size, place.size }, c.flag));
            });
            last = c.selector;
            lastFlag = c.flag;
        }
        // Turns the fractions into a pixel. The slot of the delete button at (0.2, 0.6) in the
        // group (17, 11, 47, 57) is the point (26.4, 45.2); times 4 that is (105.6, 180.8), and
        // int cuts it to pixel (105, 180).
        const Rect& g = place.group;
        gfx::Point p { g.minX() + c.fx * g.width(), g.minY() + c.fy * g.height() };
        Color colour = image.pixelColor(int(p.x * 4), int(p.y * 4));
        switch (c.paint) {
        case clear:
            // The limits of 0.1 and 0.9 allow for a little smoothing at edges, but a probe has to
            // stay clear of an edge by about a pixel to pass reliably. The failing point is
            // printed in points, not pixels.
            EXPECT_LT(colour.alpha(), 0.1) << p;
            break;
        case inked:
            EXPECT_GT(colour.alpha(), 0.9) << p;
            // Blue is enough to tell the two paints apart. It is checked along with alpha because
            // a faint or empty pixel says little about colour.
            EXPECT_NEAR(colour.blue(), ink.blue(), 0.02) << p;
            break;
        case tinted:
            EXPECT_GT(colour.alpha(), 0.9) << p;
            EXPECT_NEAR(colour.blue(), second.blue(), 0.02) << p;
            break;
        }
    }
}

// Collects a tile for each drawing and variant and writes them as one picture to look at. This
// body compares nothing with a stored image.
TEST(SortAndEditIconArtTest, WritesAContactSheet)
{
    std::vector<orv::test::Tile> tiles;
    // Draws each selector once with the flag set, that is, the menu open and the padlock locked.
    // The suffix is empty because this is the plain variant.
    for (const char* selector : all)
        tiles.push_back({ selector, argumentsFor({}, true), "" });
    // The menu and the padlock are the two drawings whose selectors take a flag, so they get a
    // second tile each. The suffix tells it from the first tile, which has the same selector.
    tiles.push_back({ menu, argumentsFor({}, false), "-false" });
    tiles.push_back({ lockAspect, argumentsFor({}, false), "-false" });
    orv::test::writeContactSheet("art-contact-sheet-6.png", "art-6", tiles);
}
