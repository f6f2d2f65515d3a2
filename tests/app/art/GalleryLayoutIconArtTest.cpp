// The gallery's layout, sort, search, broken-image, images, recycle, cross, location and arrows icons: their snapped
// groups at the frames their callers use, their holes and fills, and a contact sheet in the build folder.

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

// Opaque, so that the alpha read back from a rendered icon measures coverage alone.
const gfx::Color ink = gfx::Color::rgba(0.2, 0.45, 0.8, 1);

// Indexed by the enumerators below, so both lists must keep the same order and length. An entry
// inserted in just one of them would make the later cases test the wrong icon. The contact sheet
// walks the whole array.
const char* const selectors[] = {
    "drawGridWithFrame:fillColor:",
    "drawFatGridWithFrame:fillColor:",
    "drawDetailWithFrame:fillColor:",
    "drawSwipeWithFrame:fillColor:",
    "drawMapViewWithFrame:fillColor:",
    "drawOrderedWithFrame:fillColor:",
    "drawDateOrderWithFrame:fillColor:",
    "drawSearchWithFrame:fillColor:",
    "drawBrokenImageWithFrame:fillColor:",
    "drawImagesWithFrame:fillColor:",
    "drawRecycleWithFrame:fillColor:",
    "drawCrossWithFrame:fillColor:",
    "drawLocationWithFrame:fillColor:",
    "drawArrowsWithFrame:fillColor:",
};

// Left unscoped and counting from 0, so that an enumerator can be used directly as an index into
// the selectors.
enum Index {
    grid,
    fatGrid,
    detail,
    swipe,
    mapView,
    ordered,
    dateOrder,
    search,
    brokenImage,
    images,
    recycle,
    cross,
    location,
    arrows,
};

// The one place where arguments are built, shared by the recorded paths, the rendered pixels and
// the contact sheet. Fields other than the frame and the colour keep their defaults.
DrawingArguments argumentsFor(const Rect& frame)
{
    DrawingArguments a;
    a.frame = frame;
    a.fillColor = ink;
    return a;
}

// Gives the paths in drawing order, for checks on exact geometry. They don't depend on a pixel
// grid, so even a frame of no size can be checked.
std::vector<gfx::RecordedOperation> record(Index drawing, const Rect& frame)
{
    return orv::test::recordDrawing(selectors[drawing], argumentsFor(frame));
}

// The scale is in pixels per point. A caller reading a pixel has to multiply its point by the same
// scale.
gfx::Image render(Index drawing, const Rect& frame, double scale)
{
    return orv::test::renderDrawing(selectors[drawing], argumentsFor(frame), scale);
}

using orv::test::hasPoint;

}

TEST(GalleryLayoutIconArtTest, GroupsSnapAsTheirEdgesSay)
{
    struct Case {
        Index drawing;
        Rect frame;
        // Where the whole drawing is expected to lie after snapping, in the frame's coordinates.
        Rect group;
        // The position of one known point of the outline, as fractions of the group's width and
        // height. 0 and 1 name an edge itself, while a value in between depends on both edges of
        // its axis.
        double fx, fy;
        const char* why;
        // Which recorded operation holds the point. The default suits icons drawn in one step. The
        // arrows at 40 look in the last head, operation 3, and at 2 in the outline stroked after
        // the heads, operation 4.
        size_t operation = 0;
    };
    // The fat grid at 40 expects a point at x = 10 + 0.42857 × 20 = 18.5714 and y = 10 + 1 × 20 =
    // 30. Fixed fractions survive the snapping: the cross starts at 3.29, 5.29 and 7.29 for widths
    // 30, 40 and 60. Each axis rounds by itself, so the cross in a square frame of 40 is 30.42 by
    // 31.42. Moving the broken image's frame by (10, 20) moves its group by just that.
    const Case cases[] = {
        { grid, { 0, 0, 40, 40 }, { 9.62, 9.62, 20.38, 20.38 }, 0.00031 + 0.0116, 0.26751, "grid at 40" },
        { grid, { 0, 0, 0, 0 }, { -0.38, -0.38, 0.38, 0.38 }, 0.00031 + 0.0116, 0.26751, "grid at zero, standardised" },
        { fatGrid, { 0, 0, 40, 40 }, { 10, 10, 20, 20 }, 0.42857, 1, "fat grid at 40" },
        { fatGrid, { 0, 0, 60, 30 }, { 14, 7, 32, 16 }, 0.57143, 0.57143, "fat grid stretched" },
        { swipe, { 0, 0, 30, 30 }, { 2.8, 2.43, 25.2, 25.57 }, 0.99259, 0.09624, "swipe at 30" },
        { swipe, { 0, 0, 40, 40 }, { 3.8, 3.43, 33.2, 33.57 }, 0.57354, 0.12668, "swipe at 40" },
        { mapView, { 0, 0, 30, 30 }, { 6, 5.76, 18, 17.24 }, 0.5377, 0, "map at 30" },
        { mapView, { 0, 0, 40, 40 }, { 8, 7.76, 24, 23.24 }, 0.3, 0.42425, "map at 40" },
        { mapView, { 0, 0, 100, 100 }, { 19, 18.76, 61, 59.24 }, 0.35, 1, "map at the shot plan's 100" },
        { mapView, { 0, 0, 60, 30 }, { 12, 5.76, 36, 17.24 }, 0.69999, 0.81856, "map stretched" },
        { ordered, { 0, 0, 40, 40 }, { 8.33, 6.33, 24.67, 24.67 }, 0, 0.04999, "sort order at 40" },
        { ordered, { 0, 0, 30, 30 }, { 6.33, 5.33, 17.67, 17.67 }, 0.3499, 0.89974, "sort order at 30: bar 4" },
        { dateOrder, { 0, 0, 40, 40 }, { 7, 7.14, 24, 24.86 }, 1, 0.06636, "date order at 40" },
        { dateOrder, { 0, 0, 30, 30 }, { 5, 5.14, 18, 18.86 }, 0.47822, 0.7531, "date order at 30: the 2's base" },
        { search, { 0, 0, 40, 40 }, { 8, 8, 24, 24 }, 0.70232, 0.62353, "search at 40" },
        { search, { 0, 0, 30, 30 }, { 6, 6, 18, 18 }, 0.92121, 1, "search at 30" },
        { search, { 0, 0, 60, 30 }, { 13, 6, 35, 18 }, 1, 0.92121, "search stretched" },
        { brokenImage, { 0, 0, 30, 30 }, { 9.5, 6, 10.5, 19.72 }, 0.57589, 0.25457, "broken image at 30" },
        { brokenImage, { 0, 0, 44, 44 }, { 14.5, 9, 14.5, 27.72 }, 0.81797, 0.25457, "broken image at 44" },
        { brokenImage, { 0, 0, 85, 85 }, { 28.5, 17, 28.5, 54.72 }, 0.60329, 0.75774, "broken image at 85" },
        { brokenImage, { 0, 0, 200, 100 }, { 66.5, 20, 66.5, 64.72 }, 0.45093, 0.35053, "broken image at 200 × 100" },
        { brokenImage, { 10, 20, 30, 30 }, { 19.5, 26, 10.5, 19.72 }, 0.67341, 0.63782, "broken image moved" },
        { brokenImage, { 0, 0, 1, 1 }, { 0.5, 0, 0.5, 0.72 }, 0.81796, 0.62176, "broken image at 1" },
        { brokenImage, { 0, 0, 0, 0 }, { 0, -0.28, 0.5, 0.28 }, 0.57589, 0.25457, "broken image at zero" },
        { images, { 0, 0, 30, 30 }, { 3, 4, 23, 19.5 }, 0.83172, 0.26792, "images at 30" },
        { images, { 0, 0, 44, 44 }, { 4, 6, 34, 28.5 }, 0.79298, 0, "images at 44" },
        { images, { 0, 0, 85, 85 }, { 8, 12, 65, 55.5 }, 0.19492, 1, "images at 85" },
        { images, { 0, 0, 200, 100 }, { 19, 14, 153, 65.5 }, 0.11622, 0.94843, "images at 200 × 100" },
        { images, { 0, 0, 1, 1 }, { 0, 0, 1, 0.5 }, 1, 1, "images at 1" },
        { recycle, { 0, 0, 30, 30 }, { 6.7, 4, 16.3, 21 }, 0.9703, 0.05816, "recycle at 30" },
        { recycle, { 0, 0, 44, 44 }, { 8.7, 6, 25.3, 31 }, 0.77854, 1, "recycle at 44" },
        { recycle, { 0, 0, 85, 85 }, { 17.7, 12, 48.3, 60 }, 0.46278, 0.73163, "recycle at 85" },
        { recycle, { 0, 0, 200, 100 }, { 41.7, 14, 113.3, 71 }, 0.06648, 0.17347, "recycle at 200 × 100" },
        { recycle, { 0, 0, 1, 1 }, { 0.7, 0, 0.3, 1 }, 0.32982, 0, "recycle at 1" },
        { cross, { 0, 0, 30, 30 }, { 3.29, 3.29, 23.42, 23.42 }, 0.579, 0.52634, "cross at 30" },
        { cross, { 0, 0, 40, 40 }, { 5.29, 4.29, 30.42, 31.42 }, 0.98909, 0.06359, "cross at 40" },
        { cross, { 0, 0, 60, 30 }, { 7.29, 3.29, 46.42, 23.42 }, 0.93641, 0.01091, "cross stretched" },
        { cross, { 0, 0, 0, 0 }, { -0.29, -0.29, 0.58, 0.58 }, 0.579, 0.52634, "cross at zero, not mirrored" },
        { location, { 0, 0, 30, 30 }, { 7.37, 4.68, 15.63, 20.32 }, 0.50001, 0, "location at 30" },
        { location, { 0, 0, 40, 40 }, { 9.37, 5.68, 20.63, 28.32 }, 0.5, 1, "location at 40" },
        { arrows, { 0, 0, 30, 30 }, { 1.5, 3.5, 28, 22 }, 0.07831, 0.0431, "arrows at 30" },
        { arrows, { 0, 0, 40, 40 }, { 1.5, 5.5, 38, 29 }, 0.92169, 0.97414, "arrows at 40", 3 },
        { arrows, { 0, 0, 2, 2 }, { 0.5, 0.5, 1, 1 }, 1, 0, "arrows at 2: the outline", 4 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto operations = record(c.drawing, c.frame);
        // Guards the index below and ends the test if the drawing recorded too few operations.
        ASSERT_GT(operations.size(), c.operation);
        gfx::Point expected { c.group.minX() + c.fx * c.group.width(), c.group.minY() + c.fy * c.group.height() };
        // The point is looked for in the path without naming its index, so the order of the
        // outline's points is left open here. A wrong origin or size shows up as a missing point.
        EXPECT_TRUE(hasPoint(operations[c.operation].path, expected)) << expected;
    }
}

TEST(GalleryLayoutIconArtTest, TheDetailIconsRectanglesSnapToWholePoints)
{
    struct Case {
        Rect frame;
        // Listed in drawing order, so they match operations 0, 1 and 2. The picture comes first,
        // then the right bar before the left.
        Rect picture, right, left;
    };
    // Each edge is rounded by itself. At 40 the picture ends at x = 35 but the right bar at 34. At
    // 1 the picture is one point square and both bars shrink to no size, yet three operations are
    // still expected.
    const Case cases[] = {
        { { 0, 0, 40, 40 }, { 6, 9, 29, 16 }, { 23, 27, 11, 2 }, { 6, 27, 5, 2 } },
        { { 0, 0, 30, 30 }, { 4, 7, 23, 12 }, { 17, 20, 9, 2 }, { 4, 20, 4, 2 } },
        { { 0, 0, 1, 1 }, { 0, 0, 1, 1 }, { 1, 1, 0, 0 }, { 0, 1, 0, 0 } },
    };
    for (const auto& c : cases) {
        auto operations = record(detail, c.frame);
        ASSERT_EQ(operations.size(), 3u);
        // Whole numbers are exact in floating point, so these boxes can be compared for equality
        // without a tolerance.
        EXPECT_EQ(operations[0].path.bounds(), c.picture);
        EXPECT_EQ(operations[1].path.bounds(), c.right);
        EXPECT_EQ(operations[2].path.bounds(), c.left);
    }
}

TEST(GalleryLayoutIconArtTest, PathsFillsAndRules)
{
    struct Case {
        Index drawing;
        // Counts the fills and leaves out the arrows' closing stroke, which is added where the
        // total is checked.
        size_t fills;
        bool evenOdd;
        // Counted in the first operation alone. For the detail icon that is the picture, and for
        // the arrows the first head.
        size_t subpaths;
    };
    // The fill rule decides which holes stay open. With even-odd, overlapping outlines cancel
    // whichever way they run. With the other rule, a hole needs an outline running against the one
    // around it. Changing the rule can therefore fill a hole although the points are unchanged,
    // which the pixel test further down would show.
    const Case cases[] = {
        { grid, 1, false, 9 },
        { fatGrid, 1, false, 4 },
        { detail, 3, false, 1 },
        { swipe, 1, false, 3 },
        { mapView, 1, false, 5 },
        { ordered, 1, false, 5 },
        { dateOrder, 1, false, 5 },
        { search, 1, true, 2 },
        { brokenImage, 1, false, 7 },
        { images, 1, false, 5 },
        { recycle, 1, false, 8 },
        { cross, 1, true, 1 },
        { location, 1, true, 3 },
        { arrows, 4, false, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(selectors[c.drawing]);
        auto operations = record(c.drawing, { 0, 0, 80, 80 });
        ASSERT_EQ(operations.size(), c.fills + (c.drawing == arrows ? 1 : 0));
        EXPECT_EQ(orv::test::subpaths(operations[0].path), c.subpaths);
        // Stops before the arrows' fifth operation, since that one is a stroke and would fail the
        // check on its kind.
        for (size_t i = 0; i < c.fills; ++i) {
            EXPECT_EQ(operations[i].kind, gfx::RecordedOperation::Kind::fill);
            EXPECT_EQ(operations[i].path.usesEvenOddFillRule(), c.evenOdd);
        }
    }
    // The arrows' outline is stroked one point wide over the arrows.
    auto operations = record(arrows, { 0, 0, 40, 40 });
    EXPECT_EQ(operations[4].kind, gfx::RecordedOperation::Kind::stroke);
    EXPECT_EQ(operations[4].path.lineWidth(), 1);
    // These are the bounds of the line's centre, not of its painted width. On half points, a
    // stroke one point wide covers whole points: around x = 1.5 it paints from 1 to 2, and around
    // 39.5 from 39 to 40.
    EXPECT_EQ(operations[4].path.bounds(), Rect(1.5, 5.5, 38, 29));
}

TEST(GalleryLayoutIconArtTest, PixelsInsideAndOutsideTheShapes)
{
    struct Probe {
        Index drawing;
        // The group is given by hand to turn the fractions into a point. It has to be the one that
        // belongs to this very frame, or the probe lands elsewhere in the icon.
        Rect frame, group;
        double fx, fy;
        bool painted;
        const char* why;
    };
    const Rect f40 { 0, 0, 40, 40 }, f85 { 0, 0, 85, 85 }, f100 { 0, 0, 100, 100 }, wide { 0, 0, 200, 100 };
    // These repeat the groups of the snapping table for the same frames, so a change to an icon's
    // edges has to be made in both places. The detail group is the union of its three rectangles
    // at 40: from x = 6 to 35 and from y = 9 to 29.
    const Rect gridGroup { 9.62, 9.62, 20.38, 20.38 }, fat { 10, 10, 20, 20 }, detailGroup { 6, 9, 29, 20 },
        swipeGroup { 3.8, 3.43, 33.2, 33.57 }, map { 19, 18.76, 61, 59.24 }, sort { 8.33, 6.33, 24.67, 24.67 },
        date { 7, 7.14, 24, 24.86 }, lens { 8, 8, 24, 24 }, broken { 66.5, 20, 66.5, 64.72 },
        pictures { 8, 12, 65, 55.5 }, bin { 17.7, 12, 48.3, 60 }, x { 5.29, 4.29, 30.42, 31.42 },
        pin { 9.37, 5.68, 20.63, 28.32 }, corners { 1.5, 5.5, 38, 29 };
    // Painted and open spots are paired so that neither a blank nor a solid icon can pass. The
    // expected value belongs to the icon, not to the thing pictured: the broken image's hills and
    // sun are filled, while those of the images icon are left open.
    const Probe probes[] = {
        { grid, f40, gridGroup, 0.13, 0.13, true, "grid: a tile" },
        { grid, f40, gridGroup, 0.86, 0.86, true, "grid: a smoothed tile" },
        { grid, f40, gridGroup, 0.3165, 0.13, false, "grid: a gap" },
        { fatGrid, f40, fat, 0.2, 0.2, true, "fat grid: a square" },
        { fatGrid, f40, fat, 0.5, 0.5, false, "fat grid: the gap" },
        { detail, f40, detailGroup, 0.5, 0.4, true, "detail: the picture" },
        { detail, f40, detailGroup, 0.4, 0.95, false, "detail: between the bars" },
        { swipe, f40, swipeGroup, 0.7, 0.7, true, "swipe: the hand" },
        { swipe, f40, swipeGroup, 0.5, 0.3, true, "swipe: the raised finger" },
        { swipe, f40, swipeGroup, 0.75, 0.115, true, "swipe: the right arrow" },
        { swipe, f40, swipeGroup, 0.25, 0.11, true, "swipe: the left arrow" },
        { swipe, f40, swipeGroup, 0.1, 0.5, false, "swipe: beside the hand" },
        { mapView, f100, map, 0.5377, 0.16764, false, "map: the pin's hole" },
        { mapView, f100, map, 0.5377, 0.05, true, "map: the pin" },
        { mapView, f100, map, 0.15, 0.6, true, "map: the left panel" },
        { mapView, f100, map, 0.325, 0.6, false, "map: a fold's gap" },
        { mapView, f100, map, 0.5, 0.75, true, "map: the middle panel" },
        { ordered, f40, sort, 0.3, 0.05, true, "sort order: the top bar" },
        { ordered, f40, sort, 0.3, 0.2, false, "sort order: between bars" },
        { ordered, f40, sort, 0.8, 0.5, true, "sort order: the arrow's shaft" },
        { ordered, f40, sort, 0.8, 0.98, true, "sort order: the arrow's tip" },
        { ordered, f40, sort, 0.68, 0.5, false, "sort order: beside the shaft" },
        { dateOrder, f40, date, 0.04, 0.5, true, "date order: the border" },
        { dateOrder, f40, date, 0.5, 0.12, false, "date order: the slit" },
        { dateOrder, f40, date, 0.5, 0.2, true, "date order: the header band" },
        { dateOrder, f40, date, 0.15, 0.85, false, "date order: the page" },
        { dateOrder, f40, date, 0.35, 0.72, true, "date order: the 2's base" },
        { search, f40, lens, 0.38998, 0.05, true, "search: the ring" },
        { search, f40, lens, 0.39, 0.39, false, "search: the lens" },
        { search, f40, lens, 0.85, 0.85, true, "search: the handle" },
        { search, f40, lens, 0.9, 0.1, false, "search: outside" },
        { brokenImage, wide, broken, 0.40592, 0.35053, true, "broken image: the sun" },
        { brokenImage, wide, broken, 0.5, 0.65, true, "broken image: the hills" },
        { brokenImage, wide, broken, 0.02, 0.4, true, "broken image: the band" },
        { brokenImage, wide, broken, 0.66, 0.2, true, "broken image: the folded corner" },
        { brokenImage, wide, broken, 0.7, 0.75, true, "broken image: the badge" },
        { brokenImage, wide, broken, 0.3, 0.2, false, "broken image: the window" },
        { brokenImage, wide, broken, 0.81796, 0.75, false, "broken image: the exclamation mark's bar" },
        { brokenImage, wide, broken, 0.81796, 0.9134, false, "broken image: its dot" },
        { brokenImage, wide, broken, 0.95, 0.5, false, "broken image: right of the band" },
        { images, f85, pictures, 0.6, 0.45, true, "images: the sky" },
        { images, f85, pictures, 0.08, 0.5, true, "images: the back picture's border" },
        { images, f85, pictures, 0.6, 0.3, true, "images: the front picture's top border" },
        { images, f85, pictures, 0.6, 0.96, true, "images: the front picture's bottom border" },
        { images, f85, pictures, 0.6, 0.85, false, "images: the hills" },
        { images, f85, pictures, 0.43462, 0.51289, false, "images: the sun" },
        { images, f85, pictures, 0.5, 0.05, false, "images: above the back picture" },
        { recycle, f85, bin, 0.5, 0.03, true, "recycle: the handle" },
        { recycle, f85, bin, 0.5, 0.1, true, "recycle: the lid" },
        { recycle, f85, bin, 0.5, 0.6, true, "recycle: inside the symbol" },
        { recycle, f85, bin, 0.5, 0.155, false, "recycle: between lid and body" },
        { recycle, f85, bin, 0.4, 0.7, false, "recycle: a band piece" },
        { recycle, f85, bin, 0.65, 0.7, false, "recycle: an arrow" },
        { cross, f40, x, 0.5, 0.5, true, "cross: the crossing" },
        { cross, f40, x, 0.8, 0.2, true, "cross: an arm" },
        { cross, f40, x, 0.5, 0.2, false, "cross: between arms" },
        { location, f40, pin, 0.5, 0.18, false, "location: the ring" },
        { location, f40, pin, 0.5, 0.33087, true, "location: the dot" },
        { location, f40, pin, 0.5, 0.75, true, "location: the pin" },
        { location, f40, pin, 0.05, 0.9, false, "location: beside the point" },
        { arrows, f40, corners, 0.22, 0.28, true, "arrows: a head" },
        { arrows, f40, corners, 0.5, 0.5, false, "arrows: the middle" },
    };
    for (const auto& p : probes) {
        SCOPED_TRACE(p.why);
        // Four pixels to the point make each pixel a quarter of a point wide, so narrow gaps and
        // bars can still contain a fully open or fully covered pixel.
        gfx::Image image = render(p.drawing, p.frame, 4);
        double px = p.group.minX() + p.fx * p.group.width(), py = p.group.minY() + p.fy * p.group.height();
        // The search ring's probe lies at x = 8 + 0.38998 × 24 = 17.36 and y = 8 + 0.05 × 24 =
        // 9.2. Times four and cut to whole numbers, that is pixel (69, 36). The factor must equal
        // the scale passed to render.
        double alpha = image.pixelColor(int(px * 4), int(py * 4)).alpha();
        // The gap between the two limits makes a probe on a soft edge fail whichever result it
        // expects.
        if (p.painted)
            EXPECT_GT(alpha, 0.9);
        else
            EXPECT_LT(alpha, 0.1);
    }
}

TEST(GalleryLayoutIconArtTest, WritesAContactSheet)
{
    // The tiles' frames come from the helper. The second parameter is ignored because each icon
    // takes the same colour.
    orv::test::writeContactSheet("art-contact-sheet-9.png", "art-9",
        orv::test::tilesFor({ std::begin(selectors), std::end(selectors) },
            [](const Rect& frame, size_t) { return argumentsFor(frame); }));
    // The broken image as the gallery makes it: 200 by 100 points.
    gfx::Image broken = gfx::ImageRenderer({ 200, 100 }, 3).image([&](gfx::GraphicsContext& g) {
        // The black ground has to be painted before the icon, or it would cover it. It shows
        // through the icon's open parts, so they can be judged by eye.
        g.setFillColor(gfx::Color::black());
        g.fillRect({ 0, 0, 200, 100 });
        DrawingArguments a = argumentsFor({ 0, 0, 200, 100 });
        // Replaces the shared ink for this picture alone, since the arguments are a local copy.
        a.fillColor = gfx::Color::darkGray();
        DrawingRegistry::shared().send("MenuButtons", selectors[brokenImage], a);
    });
    // Failing to write the file fails the test. The directory is wrapped in a string first so that
    // the file name can be appended with a plus sign.
    EXPECT_FALSE(broken.writePng(std::string(ORV_BINARY_DIR) + "/art-broken-image.png").isError());
}
