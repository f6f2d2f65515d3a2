// The film frame and the icons built on it, the folders, the microphone, alphabetical order, the address book, the
// panorama, the wide arrow, the clapperboard and the cloud: their snapped groups at the worked examples, the nested
// drawings and the state they leave, pixels inside and outside, and a contact sheet in the build folder.

#include "app/art/ArtGeometry.h"
#include "app/art/DrawingRegistry.h"

#include "tests/app/art/DrawingProbes.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace orv;
using gfx::Color;
using gfx::Rect;

namespace {

// The pixel test identifies ink by its red of 0.2, so this red must stay more than 0.05 away from
// the red of any other colour a drawing paints itself. The burned-in caption's white has red 1 and
// so counts as not ink.
const Color ink = Color::rgba(0.2, 0.4, 0.6, 1);

// These strings are sent to the registry as they stand, so the argument labels and colons belong
// to the key. A drawing that is renamed has to be renamed here as well.
const char* const filmFrame = "drawFilmFrameWithFrame:fillColor:";
const char* const prerollChoice = "drawPrerollChoiceWithFrame:fillColor:";
const char* const burnedIn = "drawBurnedInFrame:fillColor:";
const char* const alphabetical = "drawAlphabeticalWithFrame:fillColor:";
const char* const arrowWide = "drawArrowWideWithFrame:fillColor:";
const char* const folderIcon = "drawFolderIconWithFrame:fillColor:";
const char* const cloud = "drawCloudWithFrame:fillColor:";
const char* const panorama = "drawPanoramaWithFrame:fillColor:";
const char* const clapper = "drawClapperWithFrame:fillColor:";
const char* const mapIcon = "drawMapIconWithFrame:fillColor:";
const char* const microphone = "drawMicrophoneWithFrame:fillColor:";
const char* const folder2 = "drawFolder2WithFrame:fillColor:selected:filmFolder:";

// One contact sheet entry. The two flags travel as `flag` and `secondFlag`, which the folder test
// uses for the ring and the badge.
struct Tile {
    const char* selector;
    bool selected { false };
    bool film { false };
};

// The order here is the order of the sheet. The last selector appears four times, once for each
// combination of its two flags; the others keep both flags false.
const Tile tiles[] = {
    { filmFrame },
    { prerollChoice },
    { burnedIn },
    { alphabetical },
    { arrowWide },
    { folderIcon },
    { cloud },
    { panorama },
    { clapper },
    { mapIcon },
    { microphone },
    { folder2 },
    { folder2, true, false },
    { folder2, false, true },
    { folder2, true, true },
};

// Sets just the frame and the fill, leaving both flags at the defaults of DrawingArguments. A test
// that needs a flag sets it on the returned copy before sending.
DrawingArguments argumentsFor(const Rect& frame, const Color& fill = ink)
{
    DrawingArguments a;
    a.frame = frame;
    a.fillColor = fill;
    return a;
}

// Returns the operations in painting order, which the tests rely on when they index them: `[0]` is
// the first shape painted and `back()` the last. The fill is always `ink` and no flag is set, so
// the coloured folder has its own recorder further down.
std::vector<gfx::RecordedOperation> record(const char* selector, const Rect& frame)
{
    return test::recordDrawing("MenuButtons", selector, argumentsFor(frame));
}

// Takes four edges, not an origin and a size. Tables that hold a Rect therefore have to pass maxX
// and maxY. The default tolerance of 1e-3 is tight enough that an edge written as 62.57 must
// really be 62.57 and not a rounded reading of it.
void expectBox(const Rect& box, double x0, double y0, double x1, double y1, double tolerance = 1e-3)
{
    test::expectBox(box, x0, y0, x1, y1, tolerance);
}

using test::signedArea;

// Keeps the sub-paths in drawing order, since the winding tables are matched to them by index.
std::vector<std::vector<gfx::Point>> subpathsOf(const gfx::BezierPath& path)
{
    return test::outlinesOf(path);
}

}

// Under the nonzero rule a point stays clear when the windings around it add up to zero. A
// perforation drawn counter-clockwise (-1) inside a clockwise band (+1) gives 0 and shows as a
// hole; turned the other way it would give 2 and be filled. Bounding boxes cannot notice such a
// reversal, so the directions are tested here.
TEST(FilmAndMediaIconArtTest, WindingsCutTheHolesTheIconsShow)
{
    struct Case {
        const char* selector;
        std::vector<int> clockwise; // 1 clockwise, -1 counter-clockwise, per sub-path in drawing order.
        const char* why;
    };
    const Case cases[] = {
        { panorama, { -1, -1, -1, -1, -1, 1, 1, 1, -1 }, "arrows, frame, lens and body" },
        { clapper, { -1, -1, -1, -1, -1, -1, -1, -1, -1, -1 }, "ten pieces the same way round" },
        { arrowWide, { -1, -1, 1, 1, -1, 1, -1 }, "the right arrows mirrored" },
        { alphabetical, { -1, -1, -1, -1, -1, -1, -1 }, "bars and letters the same way round" },
        { filmFrame, std::vector<int>(17, -1), "perforations and window against the band" },
    };
    // A positive signed area is read as clockwise. Each row is compared from the first sub-path on
    // and may be shorter than the drawing: the film frame lists 17 entries for its 18 sub-paths.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto subpaths = subpathsOf(record(c.selector, { 0, 0, 80, 80 })[0].path);
        // The size is asserted first because the loop indexes `subpaths` by the length of the row.
        // A failed ASSERT leaves the whole test, so the later rows do not run either.
        ASSERT_GE(subpaths.size(), c.clockwise.size());
        for (size_t i = 0; i < c.clockwise.size(); ++i)
            EXPECT_EQ(signedArea(subpaths[i]) > 0 ? 1 : -1, c.clockwise[i]) << i;
    }
    // The eighteenth sub-path, which the table leaves out, is the band itself. It has to run
    // against the other seventeen, or the window and the perforations would fill in.
    auto film = subpathsOf(record(filmFrame, { 0, 0, 80, 80 })[0].path);
    ASSERT_EQ(film.size(), 18u);
    EXPECT_GT(signedArea(film.back()), 0) << "the band runs clockwise";
}

// Checks the outer bounds of drawings that record a single operation. The edges are snapped as
// offsets within the frame and the origin is added afterwards, so a frame at 10.5 keeps its half:
// 44 * 0.0625 = 2.75 rounds to 3, and the film frame starts at 13.5.
TEST(FilmAndMediaIconArtTest, ShapesFillTheirSnappedGroups)
{
    // The four numbers are edges in canvas coordinates, with the frame's origin already added.
    struct Case {
        const char* selector;
        Rect frame;
        double x0, y0, x1, y1;
        const char* why;
    };
    // The film frame's edges lie at 0.0625, 0.9375, 0.1 and 0.9125 of the frame, rounded with
    // halves going up. At 200 the left is 12.5, so 13, and the right 187.5, so 188. The frame with
    // width -50 is first read as x 50 to 100, which gives 50 + 3 = 53 and 50 + 47 = 97. Some icons
    // overhang their snapped group by a fixed amount: the folder's bottom ends in .57 and the wide
    // arrow's in .14 at each size, measured from the frame's origin.
    const Case cases[] = {
        { filmFrame, { 0, 0, 80, 80 }, 5, 8, 75, 73, "film frame on its canvas" },
        { filmFrame, { 0, 0, 200, 200 }, 13, 20, 188, 183, "halves round up" },
        { filmFrame, { 0, 0, 100, 200 }, 6, 20, 94, 183, "film frame stretched" },
        { filmFrame, { 0, 0, 24, 24 }, 2, 2, 23, 22, "film frame, 24" },
        { filmFrame, { 0, 0, 16, 16 }, 1, 2, 15, 15, "film frame, 16" },
        { filmFrame, { 10.5, 20.25, 44, 44 }, 13.5, 24.25, 51.5, 60.25, "film frame off the origin" },
        { filmFrame, { 100, 0, -50, 50 }, 53, 5, 97, 46, "a negative width reads as the standardised frame" },
        { cloud, { 0, 0, 100, 50 }, 35, 12, 65, 34, "the gallery's cloud image" },
        { cloud, { 0, 0, 170, 85 }, 60, 21, 111, 58, "cloud on its canvas" },
        { cloud, { 0, 0, 100, 100 }, 35, 25, 65, 68, "cloud in a square" },
        { cloud, { 0, 0, 85, 85 }, 30, 21, 55, 58, "its right edge snaps down" },
        { cloud, { 10.5, 20.25, 44, 44 }, 26.5, 31.25, 39.5, 50.25, "cloud off the origin" },
        { folderIcon, { 0, 0, 85, 85 }, 13, 15, 75, 62.57, "folder on its canvas" },
        { folderIcon, { 0, 0, 170, 85 }, 26, 15, 150, 62.57, "folder stretched" },
        { folderIcon, { 0, 0, 20, 20 }, 3, 4, 18, 14.57, "folder, 20" },
        { folderIcon, { 10.5, 20.25, 44, 44 }, 17.5, 28.25, 49.5, 52.82, "folder off the origin" },
        { arrowWide, { 0, 0, 80, 80 }, 5, 16, 76, 65.14, "wide arrow on its canvas" },
        { arrowWide, { 0, 0, 85, 85 }, 5, 17, 81, 69.14, "wide arrow, 85" },
        { arrowWide, { 0, 0, 20, 20 }, 1, 4, 19, 16.14, "wide arrow, 20" },
        { arrowWide, { 10.5, 20.25, 44, 44 }, 13.5, 29.25, 52.5, 56.39, "wide arrow off the origin" },
        { alphabetical, { 0, 0, 80, 80 }, 15, 15.02, 65, 63.98, "alphabetical on its canvas" },
        { alphabetical, { 0, 0, 20, 20 }, 4, 4.02, 16, 15.98, "alphabetical, 20" },
        { alphabetical, { 0, 0, 40, 40 }, 8, 7.02, 33, 31.98, "alphabetical, 40" },
        { alphabetical, { 0, 0, 160, 80 }, 30, 15.02, 130, 63.98, "alphabetical stretched" },
        { alphabetical, { 10.5, 20.25, 44, 44 }, 18.5, 28.27, 46.5, 55.23, "alphabetical off the origin" },
        { panorama, { 0, 0, 80, 80 }, 10, 17, 71, 63, "panorama on its canvas" },
        { panorama, { 0, 0, 160, 80 }, 20, 17, 142, 63, "panorama stretched" },
        { panorama, { 0, 0, 20, 20 }, 3, 4, 18, 16, "panorama, 20" },
        { panorama, { 10.5, 20.25, 44, 44 }, 16.5, 29.25, 49.5, 55.25, "panorama off the origin" },
        { clapper, { 0, 0, 85, 85 }, 13, 4, 71, 62, "clapper on its canvas" },
        { clapper, { 0, 0, 170, 85 }, 26, 4, 142, 62, "clapper stretched" },
        { clapper, { 0, 0, 30, 30 }, 5, 1, 25, 22, "a square frame, a group that is not" },
        { clapper, { 0, 0, 20, 20 }, 3, 1, 17, 15, "clapper, 20" },
        { clapper, { 10.5, 20.25, 44, 44 }, 17.5, 22.25, 47.5, 52.25, "clapper off the origin" },
        { mapIcon, { 0, 0, 80, 80 }, 18, 16, 61.4, 64, "address book on its canvas" },
        { mapIcon, { 0, 0, 160, 80 }, 36, 16, 122.4, 64, "address book stretched" },
        { mapIcon, { 0, 0, 44, 44 }, 10, 9, 33.4, 35, "address book, 44" },
        { mapIcon, { 0, 0, 20, 20 }, 5, 4, 15.4, 16, "address book, 20" },
        { mapIcon, { 10.5, 20.25, 44, 44 }, 20.5, 29.25, 43.9, 55.25, "address book off the origin" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto operations = record(c.selector, c.frame);
        // A single operation means the whole icon is one path in one colour, so holes and gaps
        // have to come from the path and not from painting over. The assertion also guards the
        // `[0]` below.
        ASSERT_EQ(operations.size(), 1u);
        EXPECT_EQ(operations[0].color, ink);
        expectBox(operations[0].path.tightBounds(), c.x0, c.y0, c.x1, c.y1);
    }
    // Under the even-odd rule the direction of the cloud's sub-paths does not matter. The film
    // frame uses the nonzero rule, so its holes depend on the windings tested above.
    EXPECT_TRUE(record(cloud, { 0, 0, 100, 50 })[0].path.usesEvenOddFillRule());
    EXPECT_FALSE(record(filmFrame, { 0, 0, 100, 50 })[0].path.usesEvenOddFillRule());
}

// In a 64 by 32 frame the two groups are 32 wide and overlap, 2 to 34 and 30 to 62. Each film
// frame is inset by 2 on both sides, so the left one ends at 32 exactly where the right one
// begins, and the strip looks continuous.
TEST(FilmAndMediaIconArtTest, TheBurnedInStripJoinsTwoFilmFrames)
{
    auto operations = record(burnedIn, { 0, 0, 64, 32 });
    // Per half: the film frame, the sun, the mountains and the white caption.
    ASSERT_EQ(operations.size(), 8u);
    // Each half takes four consecutive operations, so `4 * half` is its film frame and the next
    // three are its sun, mountains and caption.
    for (int half = 0; half < 2; ++half) {
        SCOPED_TRACE(half);
        // The right half is the left one moved by the distance between the group origins, 30 - 2 =
        // 28.
        double dx = 28 * half;
        EXPECT_EQ(operations[4 * half].color, ink);
        expectBox(operations[4 * half].path.tightBounds(), 4 + dx, 3, 32 + dx, 29);
        expectBox(operations[4 * half + 1].path.tightBounds(), 21.309 + dx, 13.925, 25.112 + dx, 17.198);
        expectBox(operations[4 * half + 2].path.tightBounds(), 10.700 + dx, 16.891, 25.326 + dx, 22.875);
        EXPECT_EQ(operations[4 * half + 3].color, Color::rgba(1, 1, 1, 1));
        // The caption is given as fractions of the 32 by 32 group that starts at x 2: from 2 +
        // 9.19 = 11.19 to 2 + 22.4 = 24.4 across, and from 8.87 to 10.21 down.
        expectBox(operations[4 * half + 3].path.tightBounds(), 2 + 0.28728 * 32 + dx, 0.27727 * 32, 2 + 0.7 * 32 + dx,
            0.31905 * 32, 0.01);
    }
    // The film frames are drawn with frames at the origin, moved and clipped, and the state is put back.
    gfx::ImageRenderer({ 100, 60 }).image([&](gfx::GraphicsContext& g) {
        // The depth is taken before the drawing, so a save without its restore, or one restore too
        // many, shows up as a difference. The transform is checked as well, because whatever is
        // drawn next would otherwise land displaced.
        int depth = g.stateDepth();
        DrawingRegistry::shared().send("MenuButtons", burnedIn, argumentsFor({ 0, 0, 64, 32 }));
        EXPECT_EQ(g.stateDepth(), depth);
        EXPECT_TRUE(g.ctm().isIdentity());
        // The fill colour is not put back: the caption's white outlives the call. Code that draws
        // afterwards in the same context must set its own fill.
        EXPECT_EQ(g.fillColor(), Color::rgba(1, 1, 1, 1)) << "the last caption's white";
    });

    // Left and right are the edges of the two groups, before the film frame's own inset. The
    // height is the rounded one that the film frame is laid out in.
    struct Case {
        Rect frame;
        double left0, left1, right0, right1, height;
        const char* why;
    };
    // The height is rounded before the film frame is placed in it, and the 32.4 row can tell: 32 *
    // 0.9125 = 29.2 gives 29, whereas 32.4 * 0.9125 = 29.565 would give 30.
    const Case cases[] = {
        { { 0, 0, 100, 100 }, 3, 53, 47, 97, 100, "tall halves" },
        { { 0, 0, 40, 20 }, 1, 21, 19, 39, 20, "small" },
        { { 0, 0, 64, 32.4 }, 2, 34, 30, 62, 32, "a fractional height rounds" },
        { { 0, 0, 64, 32.6 }, 2, 34, 30, 62, 33, "and rounds up" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto ops = record(burnedIn, c.frame);
        ASSERT_EQ(ops.size(), 8u);
        // Each half's film frame fills its group less a sixteenth at either side.
        double w = c.left1 - c.left0;
        // Operations 0 and 4 are the film frames of the left and right halves, as eight operations
        // make two sets of four.
        Rect left = ops[0].path.tightBounds(), right = ops[4].path.tightBounds();
        // For the 100 wide frame w is 50, and 50 * 0.0625 = 3.125 rounds to 3, so the left film
        // frame starts at 3 + 3 = 6 and the right one at 47 + 3 = 50.
        EXPECT_NEAR(left.minX(), c.left0 + std::floor(w * 0.0625 + 0.5), 1e-9);
        EXPECT_NEAR(right.minX(), c.right0 + std::floor(w * 0.0625 + 0.5), 1e-9);
        EXPECT_NEAR(left.maxY(), std::floor(c.height * 0.9125 + 0.5), 1e-9);
    }
}

// The parts are found by position: the film frame is painted first, the sun and the mountains
// last, and the number of title card operations between them is left open. Adding a shape at
// either end of the drawing would make this test look at the wrong parts.
TEST(FilmAndMediaIconArtTest, ThePrerollChoicePlacesItsPartsInTheirRectangles)
{
    auto operations = record(prerollChoice, { 0, 0, 102, 51 });
    // At least three operations are needed for the first, the last and the one before it to be
    // different shapes. It also keeps `size() - 2` from wrapping around, as sizes are unsigned.
    ASSERT_GE(operations.size(), 3u);
    EXPECT_EQ(operations.front().color, ink);
    // The coloured film frame of the (48, 1, 50, 49) rectangle.
    expectBox(operations.front().path.tightBounds(), 48 + 3, 1 + 5, 48 + 47, 1 + 45);
    const auto& sun = operations[operations.size() - 2];
    const auto& mountains = operations.back();
    expectBox(sun.path.tightBounds(), 77.297, 17.81, 83.944, 23.435);
    expectBox(mountains.path.tightBounds(), 58.75, 22.907, 84.32, 33.19);
    // What lies between them is the white title card, whose drawing belongs to the pre-roll icon.
    for (size_t i = 1; i + 2 < operations.size(); ++i) {
        // The card ignores the fill colour passed in. Its shapes are held between x 4 and 54,
        // which overlaps the film rectangle that starts at 48.
        EXPECT_EQ(operations[i].color, Color::rgba(1, 1, 1, 1));
        Rect box = operations[i].path.tightBounds();
        EXPECT_GE(box.minX(), 4 - 1e-9);
        EXPECT_LE(box.maxX(), 54 + 1e-9);
    }

    // `film` is the rectangle the film frame is laid out in, not its visible bounds. The picture
    // edges come from two shapes: the top is the sun's, the other three are the mountains'.
    struct Case {
        Rect frame;
        Rect film;
        double pictureLeft, pictureTop, pictureRight, pictureBottom;
        const char* why;
    };
    const Case cases[] = {
        { { 0, 0, 100, 100 }, { 47, 2, 49, 96 }, 57.75, 34.81, 82.32, 65.19, "a square frame" },
        { { 0, 0, 40, 20 }, { 19, 0, 19, 20 }, 22.75, 6.81, 33.32, 13.19, "small" },
        { { 10.5, 20.25, 88, 44 }, { 51.5, 21.25, 44, 42 }, 61.25, 36.06, 82.82, 48.44, "off the origin" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto ops = record(prerollChoice, c.frame);
        ASSERT_GE(ops.size(), 3u);
        Rect f = ops.front().path.tightBounds();
        // The expected box is snapped from the rectangle's size alone, at the origin, and moved
        // afterwards. For the 100 by 100 row, 49 * 0.0625 = 3.06 gives 3, so the film frame starts
        // at 47 + 3 = 50. Snapping the moved rectangle directly would test a different order of
        // steps.
        gfx::Rect inner = snapGroup({ 0, 0, c.film.width(), c.film.height() }, { 0.0625, 0.5, 0 }, { 0.9375, 0.5, 0 },
            { 0.1, 0.5, 0 }, { 0.9125, 0.5, 0 });
        expectBox(f, c.film.minX() + inner.minX(), c.film.minY() + inner.minY(), c.film.minX() + inner.maxX(),
            c.film.minY() + inner.maxY(), 1e-9);
        Rect m = ops.back().path.tightBounds();
        // The mountains' own top is passed back in, so this call tests their left, right and
        // bottom. The next line takes the picture's top from the sun.
        expectBox(m, c.pictureLeft, m.minY(), c.pictureRight, c.pictureBottom, 1e-6);
        EXPECT_NEAR(ops[ops.size() - 2].path.tightBounds().minY(), c.pictureTop, 1e-6);
    }
}

// Complements the bounds tests, which cannot see whether a hole is open or a part is missing
// inside the box. Many rows come in pairs, a painted point and a clear one close by, so that a
// shape that is shifted or filled in fails at least one of them.
TEST(FilmAndMediaIconArtTest, PixelsInsideAndOutsideTheShapes)
{
    // The point is in canvas coordinates. A false `painted` means "not solid ink" and not "empty",
    // which is how the white caption can be listed as false.
    struct Case {
        const char* selector;
        Rect frame;
        double x, y;
        bool painted;
        const char* why;
    };
    const Case cases[] = {
        { filmFrame, { 0, 0, 80, 80 }, 40, 40, false, "film frame: the window" },
        { filmFrame, { 0, 0, 80, 80 }, 40, 10, true, "film frame: the band above" },
        { filmFrame, { 0, 0, 80, 80 }, 9.9, 14.3, false, "film frame: the first perforation" },
        { filmFrame, { 0, 0, 80, 80 }, 14.4, 14.3, true, "film frame: between perforations" },
        { filmFrame, { 0, 0, 80, 80 }, 71.3, 66.5, false, "film frame: the last perforation" },
        { filmFrame, { 0, 0, 80, 80 }, 2, 40, false, "film frame: outside" },
        { burnedIn, { 0, 0, 128, 64 }, 32, 19.1, false, "burned in: the caption is white, not ink" },
        { burnedIn, { 0, 0, 128, 64 }, 46, 31, true, "burned in: the sun" },
        { burnedIn, { 0, 0, 128, 64 }, 30, 44, true, "burned in: the mountains" },
        { burnedIn, { 0, 0, 128, 64 }, 20, 30, false, "burned in: the window" },
        { cloud, { 0, 0, 170, 85 }, 80, 45, true, "cloud: the middle" },
        { cloud, { 0, 0, 170, 85 }, 64, 25, false, "cloud: beside the large lobe" },
        { folderIcon, { 0, 0, 85, 85 }, 44, 45, true, "folder: the body" },
        { folderIcon, { 0, 0, 85, 85 }, 60, 18, false, "folder: above the body, right of the tab" },
        { folderIcon, { 0, 0, 85, 85 }, 25, 17, true, "folder: the tab" },
        { arrowWide, { 0, 0, 80, 80 }, 40, 40, true, "wide arrow: the rectangle" },
        { arrowWide, { 0, 0, 80, 80 }, 9, 21.5, true, "wide arrow: the top-left shaft" },
        { arrowWide, { 0, 0, 80, 80 }, 22, 30, false, "wide arrow: between the arrows" },
        { arrowWide, { 0, 0, 80, 80 }, 18, 41, true, "wide arrow: the middle-left head" },
        { alphabetical, { 0, 0, 80, 80 }, 24, 25, false, "alphabetical: the A's counter" },
        { alphabetical, { 0, 0, 80, 80 }, 24, 28.2, true, "alphabetical: the A's crossbar" },
        { alphabetical, { 0, 0, 80, 80 }, 50, 18, true, "alphabetical: the first bar" },
        { alphabetical, { 0, 0, 80, 80 }, 50, 24, false, "alphabetical: between the bars" },
        { alphabetical, { 0, 0, 80, 80 }, 24, 54.8, true, "alphabetical: the Z's diagonal" },
        { alphabetical, { 0, 0, 80, 80 }, 18, 52, false, "alphabetical: beside the diagonal" },
        { panorama, { 0, 0, 80, 80 }, 40.6, 40.6, true, "panorama: the lens centre" },
        { panorama, { 0, 0, 80, 80 }, 40.6, 35.2, false, "panorama: the lens ring" },
        { panorama, { 0, 0, 80, 80 }, 30, 40, true, "panorama: the body" },
        { panorama, { 0, 0, 80, 80 }, 20, 50, false, "panorama: inside the frame" },
        { panorama, { 0, 0, 80, 80 }, 10.6, 40, true, "panorama: the frame's border" },
        { panorama, { 0, 0, 80, 80 }, 14.5, 22, true, "panorama: the top-left arrow" },
        { panorama, { 0, 0, 80, 80 }, 66.5, 58, true, "panorama: the bottom-right arrow" },
        { panorama, { 0, 0, 80, 80 }, 14.5, 58, true, "panorama: the bottom-left arrow" },
        { panorama, { 0, 0, 80, 80 }, 66.5, 22, true, "panorama: the top-right arrow" },
        { clapper, { 0, 0, 85, 85 }, 40, 45, true, "clapper: the slate" },
        { clapper, { 0, 0, 85, 85 }, 40, 28.5, false, "clapper: the gap under the lower stick" },
        { clapper, { 0, 0, 85, 85 }, 18, 20, true, "clapper: the hinge block" },
        { clapper, { 0, 0, 85, 85 }, 40, 24.5, true, "clapper: a dark stripe of the lower stick" },
        { clapper, { 0, 0, 85, 85 }, 48.5, 24.5, false, "clapper: a light stripe" },
        { clapper, { 0, 0, 85, 85 }, 20, 75, false, "clapper: the empty foot of the canvas" },
        { microphone, { 0, 0, 80, 80 }, 40, 20, true, "microphone: the head" },
        { microphone, { 0, 0, 80, 80 }, 40, 31.3, false, "microphone: the slot" },
        { microphone, { 0, 0, 80, 80 }, 28.3, 38, false, "microphone: between the head and the cradle" },
        { microphone, { 0, 0, 80, 80 }, 25, 38, true, "microphone: the left arm" },
        { microphone, { 0, 0, 80, 80 }, 40, 60, true, "microphone: the stem" },
        { microphone, { 0, 0, 80, 80 }, 33, 60, false, "microphone: beside the stem" },
        { microphone, { 0, 0, 80, 80 }, 40, 66, true, "microphone: the base" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The 200 by 100 canvas holds the widest frame of the table, 170 by 85, at the same scale
        // as the coordinates.
        gfx::Image image = test::renderDrawing("MenuButtons", c.selector, argumentsFor(c.frame), { 200, 100 });
        // The cast drops the fraction, so a point names the pixel that contains it: 9.9, 14.3
        // reads pixel (9, 14).
        Color pixel = image.pixelColor(int(c.x), int(c.y));
        // Both conditions are needed. Alpha above 0.9 rejects clear and half covered edge pixels,
        // and the red within 0.05 of 0.2 rejects other opaque colours such as white.
        bool isInk = pixel.alpha() > 0.9 && std::abs(pixel.red() - ink.red()) < 0.05;
        if (c.painted)
            EXPECT_TRUE(isInk) << pixel;
        else
            EXPECT_FALSE(isInk) << pixel;
    }
}

TEST(FilmAndMediaIconArtTest, TheMicrophoneStandsInItsGroup)
{
    // Unlike the edges in the earlier table, the group is an origin and a size: { 23, 13, 34, 55 }
    // spans 23 to 57 and 13 to 68.
    struct Case {
        Rect frame;
        Rect group;
        const char* why;
    };
    // The 40 row pins down the top's fraction. Exactly 13/80 would give 6.5 and round up to 7; a
    // value slightly below it gives 6. At 80 both give 13, so the canvas size alone would not show
    // a change.
    const Case cases[] = {
        { { 0, 0, 80, 80 }, { 23, 13, 34, 55 }, "on its canvas" },
        { { 0, 0, 40, 40 }, { 12, 6, 17, 28 }, "the top's fraction is a hair under 13/80" },
        { { 0, 0, 20, 20 }, { 6, 3, 8, 14 }, "small" },
        { { 0, 0, 30, 30 }, { 9, 5, 12, 21 }, "30" },
        { { 0, 0, 160, 80 }, { 46, 13, 68, 55 }, "stretched" },
        { { 10.5, 20.25, 44, 44 }, { 23.5, 27.25, 18, 30 }, "off the origin" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto operations = record(microphone, c.frame);
        ASSERT_EQ(operations.size(), 1u);
        expectBox(
            operations[0].path.tightBounds(), c.group.minX(), c.group.minY(), c.group.maxX(), c.group.maxY(), 0.01);
        auto subpaths = subpathsOf(operations[0].path);
        // The three sub-paths all turn the same way, so under the nonzero rule no part can cancel
        // another where they overlap. Reversing one of them could open a hole at a joint.
        ASSERT_EQ(subpaths.size(), 3u);
        for (const auto& o : subpaths)
            EXPECT_GT(signedArea(o), 0) << "every part runs clockwise";
    }
}

TEST(FilmAndMediaIconArtTest, TheAtSignIsCutOutOfTheCoverWithItsCounterPainted)
{
    auto subpaths = subpathsOf(record(mapIcon, { 0, 0, 80, 80 })[0].path);
    ASSERT_EQ(subpaths.size(), 9u);
    // Index 6 is the one sub-path that turns clockwise, so under the nonzero rule it alone can
    // bring the counter-clockwise cover to zero and cut it. A further counter-clockwise outline
    // inside that cut takes the sum back to -1 and paints again, which is how the counter of the a
    // reappears.
    const int clockwise[] = { -1, -1, -1, -1, -1, -1, 1, -1, -1 };
    for (size_t i = 0; i < 9; ++i)
        EXPECT_EQ(signedArea(subpaths[i]) > 0 ? 1 : -1, clockwise[i]) << i;

    // Twice the canvas size, so that thin details such as the rings and the page line spread over
    // more pixels.
    const Rect frame { 0, 0, 160, 160 };
    // Each triple is a fraction, an amount added before rounding down and an amount added after
    // it. The right edge is floor(160 * 0.7675 + 0.1) + 0.4 = 122.4 and the top floor(32 - 0.5) +
    // 1 = 32. The group runs from 36 to 122.4 and from 32 to 128, and the sample points below are
    // fractions of it.
    Rect g = snapGroup(frame, { 0.225, 0.5, 0 }, { 0.7675, 0.1, 0.4 }, { 0.2, -0.5, 1 }, { 0.8, 0.5, 0 });
    gfx::Image image = test::renderDrawing("MenuButtons", mapIcon, argumentsFor(frame), { 160, 160 });
    test::expectPixels(image, g,
        {
            { 0.60, 0.20, true, "the cover" },
            { 0.4154, 0.46, false, "the at sign's ring" },
            { 0.50, 0.355, true, "the cover inside the ring" },
            { 0.48, 0.466, false, "the a's bowl" },
            { 0.53, 0.45, true, "the a's counter, painted again" },
            { 0.2354, 0.5, false, "between the spine and the cover" },
            { 0.15, 0.5, true, "the spine" },
            { 0.04, 0.0870, true, "a binding ring" },
            { 0.04, 0.14, false, "between two rings" },
            { 0.973, 0.15, true, "an index tab" },
            { 0.973, 0.253, false, "between two tabs" },
            { 0.5, 0.9326, false, "the page line" },
            { 0.5, 0.97, true, "the page block" },
        },
        0.9);
}

TEST(FilmAndMediaIconArtTest, TheColouredFolderAddsItsRingAndBadgeByFlag)
{
    // Does the work of `record` for a drawing that also needs a fill and both flags. The 300 by
    // 300 canvas holds the largest frame used here, 200 by 200.
    auto recordFolder = [](const Rect& frame, bool selected, bool film, const Color& fill) {
        std::vector<gfx::RecordedOperation> operations;
        gfx::ImageRenderer({ 300, 300 }).image([&](gfx::GraphicsContext& g) {
            g.setRecorder(&operations);
            DrawingArguments a = argumentsFor(frame, fill);
            a.flag = selected;
            a.secondFlag = film;
            EXPECT_TRUE(DrawingRegistry::shared().send("MenuButtons", folder2, a));
            // The context holds a pointer to the local vector, so the recorder is taken off again
            // once the drawing is done.
            g.setRecorder(nullptr);
        });
        return operations;
    };
    const Color blue = Color::rgba(0.2, 0.45, 0.85, 1);
    // The shade keeps hue and saturation and sets the brightness, the largest component, to 0.6.
    // Blue has brightness 0.85, so each component is multiplied by 0.6 / 0.85, giving about 0.141,
    // 0.318 and 0.6.
    const Color shade = Color::rgba(0.2 * 0.6 / 0.85, 0.45 * 0.6 / 0.85, 0.6, 1);
    const Color paper = Color::rgba(0.972, 0.978, 0.988, 1);
    // Derived colours go through arithmetic and are compared within 1e-3. Colours that are passed
    // straight on, such as the fill itself, are compared exactly.
    auto near = [](const Color& a, const Color& b) {
        return std::abs(a.red() - b.red()) < 1e-3 && std::abs(a.green() - b.green()) < 1e-3
            && std::abs(a.blue() - b.blue()) < 1e-3 && std::abs(a.alpha() - b.alpha()) < 1e-3;
    };

    // The drawing without flags is the baseline: seven operations, against which the badge and
    // ring versions are compared.
    auto plain = recordFolder({ 0, 0, 100, 100 }, false, false, blue);
    ASSERT_EQ(plain.size(), 7u);
    // Front, lip, paper, right and left inner sides, back with tab, band.
    EXPECT_EQ(plain[0].color, blue);
    EXPECT_TRUE(near(plain[1].color, shade)) << plain[1].color;
    EXPECT_EQ(plain[2].color, paper);
    EXPECT_TRUE(near(plain[3].color, shade));
    EXPECT_TRUE(near(plain[4].color, shade));
    EXPECT_EQ(plain[5].color, blue);
    // The band is the paper with its brightness set to 0.9, worked out like the shade: 0.972 * 0.9
    // / 0.988 is about 0.885.
    EXPECT_TRUE(near(plain[6].color, Color::rgba(0.972 * 0.9 / 0.988, 0.978 * 0.9 / 0.988, 0.9, 1))) << plain[6].color;
    expectBox(plain[6].path.tightBounds(), 9.91, 20.11, 88.91, 23.11, 1e-9);
    Rect folder
        = plain[0].path.tightBounds().unionWith(plain[1].path.tightBounds()).unionWith(plain[5].path.tightBounds());
    // The near edges are whole while the far ones overhang by 0.04 and 0.23. The same fractions
    // return at the other sizes below, so they do not grow with the frame.
    expectBox(folder, 4, 12, 95.04, 82.23, 0.01);

    // The badge comes after the seven folder shapes, as a translucent dark shape and an almost
    // white one on top. Its order matters, since the dark shape has to lie over the finished
    // folder to dim it.
    auto film = recordFolder({ 0, 0, 100, 100 }, false, true, blue);
    ASSERT_EQ(film.size(), 9u);
    EXPECT_EQ(film[7].color, Color::rgba(0.103, 0.092, 0.095, 0.478));
    expectBox(film[7].path.tightBounds(), 63.36, 53.31, 88.80, 78.59, 0.02);
    EXPECT_EQ(film[8].color, Color::rgba(0.994, 0.994, 0.994, 1));
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(film[i].path.elements(), plain[i].path.elements()) << "the flags only add shapes";

    // The ring is stroked directly after the front is filled, not at the end, so the later shapes
    // move up: the band is at index 8 here and at 6 in the plain folder.
    auto ringed = recordFolder({ 0, 0, 200, 200 }, true, false, blue);
    ASSERT_EQ(ringed.size(), 9u);
    EXPECT_EQ(ringed[0].kind, gfx::RecordedOperation::Kind::fill);
    EXPECT_EQ(ringed[1].kind, gfx::RecordedOperation::Kind::stroke);
    EXPECT_EQ(ringed[1].color, Color::white());
    EXPECT_EQ(ringed[1].path.lineWidth(), 8);
    EXPECT_EQ(test::outlinesOf(ringed[1].path).size(), 8u) << "the outline, six seams and the lip";
    // These are the bounds of the path and leave out the stroke, whose width of 8 reaches another
    // 4 to either side of the line.
    expectBox(ringed[1].path.tightBounds(), 9, 24, 190.04, 165.23, 0.02);
    expectBox(ringed[8].path.tightBounds(), 20.91, 40.11, 177.91, 46.11, 1e-9);

    struct Case {
        Rect frame;
        Rect group;
        const char* why;
    };
    // Again an origin and a size, so the stretched row ends at 9 + 181.04 = 190.04, the same right
    // edge as the ringed folder of the same width.
    const Case cases[] = {
        { { 0, 0, 200, 100 }, { 9, 12, 181.04, 70.23 }, "stretched" },
        { { 0, 0, 30, 30 }, { 1, 4, 27.04, 21.23 }, "small" },
        { { 0, 0, 20, 20 }, { 1, 2, 18.04, 14.23 }, "a band of no height" },
        { { 10.5, 20.25, 44, 44 }, { 12.5, 25.25, 40.04, 31.23 }, "off the origin" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto ops = recordFolder(c.frame, false, false, blue);
        ASSERT_EQ(ops.size(), 7u);
        // The outer bounds come from the front, the lip and the back with its tab, the shapes in
        // the folder's own colours that make up its silhouette.
        Rect box = ops[0].path.tightBounds().unionWith(ops[1].path.tightBounds()).unionWith(ops[5].path.tightBounds());
        expectBox(box, c.group.minX(), c.group.minY(), c.group.maxX(), c.group.maxY(), 0.01);
    }
    // At 20 the band's two edges snap to the same line. It is still recorded, with height 0, so
    // the indices stay the same at small sizes.
    auto tiny = recordFolder({ 0, 0, 20, 20 }, false, false, blue);
    EXPECT_EQ(tiny[6].path.tightBounds().height(), 0);

    // Black and white both shade to a grey of 0.6.
    for (const auto& fill : { Color::black(), Color::white() }) {
        // White simply scales from 1 to 0.6, but for black the factor would be 0.6 / 0. The
        // brightness therefore has to be set and not multiplied, and with no saturation the result
        // is grey.
        auto ops = recordFolder({ 0, 0, 100, 100 }, false, false, fill);
        EXPECT_TRUE(near(ops[1].color, Color::rgba(0.6, 0.6, 0.6, 1))) << ops[1].color;
    }

    // The paper and the band stay opaque over a translucent folder; the perforations show undimmed.
    gfx::Image image = gfx::ImageRenderer({ 100, 100 }).image([&](gfx::GraphicsContext&) {
        DrawingArguments a = argumentsFor({ 0, 0, 100, 100 }, blue);
        a.secondFlag = true;
        DrawingRegistry::shared().send("MenuButtons", folder2, a);
    });
    // All three points are read from the same image. (79, 70) lies within the badge, whose box
    // runs from about 63 to 89 and 53 to 79, (66, 56) in a perforation near its top left corner,
    // and (30, 60) on the front, clear of the badge.
    Color badgeArea = image.pixelColor(79, 70), perforated = image.pixelColor(66, 56),
          frontArea = image.pixelColor(30, 60);
    // The dark shape has alpha 0.478, so the front's blue of 0.85 drops to about 0.85 * 0.522 +
    // 0.095 * 0.478 = 0.49, well past the margin of 0.1.
    EXPECT_LT(badgeArea.blue(), frontArea.blue() - 0.1) << "the badge dims the front";
    EXPECT_GT(perforated.red(), 0.95) << perforated;
}

// Produces an image to look at; the body itself expects nothing of the drawings.
TEST(FilmAndMediaIconArtTest, WritesAContactSheet)
{
    std::vector<test::Tile> sheet;
    for (const auto& tile : tiles) {
        // The frame is left empty at this point; an entry carries the selector, the colour, the
        // flags and the note.
        DrawingArguments arguments = argumentsFor({}, Color::black());
        arguments.flag = tile.selected;
        arguments.secondFlag = tile.film;
        std::string note = std::string(tile.selected ? " selected" : "") + (tile.film ? " film" : "");
        // Converting to std::string compares the text. Comparing the two `const char*` values
        // directly would compare addresses.
        if (tile.selector == std::string(folder2))
            arguments.fillColor = Color::rgba(0.2, 0.45, 0.85, 1); // The close-up shows the folder's shades.
        sheet.push_back({ tile.selector, arguments, note });
    }
    test::writeContactSheet("art-contact-sheet-8.png", "art-8", sheet);
}
