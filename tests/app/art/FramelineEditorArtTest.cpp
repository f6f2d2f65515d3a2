// The frame-line editor's icons and the trim slider's handles and bubble: their snapped groups at the worked frames,
// the colours they leave behind, the holes they leave open, and a contact sheet in the build folder.

#include "app/art/ArtGeometry.h"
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

namespace {

// The colour handed to each drawing as its argument. It differs from the fill set beforehand, from
// the chevrons' white and from the bubble's dark fill, so a match shows that the argument reached
// the paint.
const Color ink = Color::rgba(0.2, 0.4, 0.6, 1);
// Set on the context before each recorded drawing. Without it, a drawing that left the context's
// fill alone could not be told from one that set it.
const Color before = Color::rgba(1, 0, 1, 1);

const char* const lineButtons = "FrameLineButtons";
const char* const videoEdit = "VideoEditElements";

const char* const scale = "drawScaleWithFrame:color:";
const char* const shading = "drawShadingWithFrame:color:";
const char* const aspect = "drawAspectWithFrame:color:";
const char* const centerCross = "drawCenterCrossWithFrame:color:";
const char* const noCross = "drawNoCrossWithFrame:color:";
// The spelling of the last word is part of the text passed to the registry, here and in the left
// handle's selector. These strings must change together with the names the drawings are registered
// under.
const char* const rightDrag = "drawRightDragWithBubbleFrame:fillCollor:";
const char* const leftDrag = "drawLeftDragWithBubbleFrame:fillCollor:";
const char* const popUp = "drawPopUpBubbleWithBubbleFrame:";

struct Recording {
    // In drawing order, which the tests index directly: a handle's bar is operation 0 and its
    // chevron operation 1.
    std::vector<gfx::RecordedOperation> operations;
    // The context's fill colour read after the drawing has returned, so it shows what later
    // drawing code would inherit.
    Color fill;
};

// Runs one drawing on a throwaway canvas and keeps its paths and colours rather than its pixels. A
// frame may therefore lie off the canvas: the bubble case at y = -50 sits wholly above it and is
// still measured. A send that returns false marks the test as failed but does not stop it, so
// callers check the number of operations before indexing.
Recording record(const char* className, const char* selector, const Rect& frame)
{
    Recording r;
    gfx::ImageRenderer({ 300, 300 }).image([&](gfx::GraphicsContext& g) {
        g.setFillColor(before);
        // The recorder points into the local result, so it is attached just before the drawing and
        // detached again before the result is returned.
        g.setRecorder(&r.operations);
        DrawingArguments a;
        a.frame = frame;
        a.fillColor = ink;
        EXPECT_TRUE(DrawingRegistry::shared().send(className, selector, a)) << selector;
        g.setRecorder(nullptr);
        r.fill = g.fillColor();
    });
    return r;
}

// The box of everything an icon fills.
Rect paintedBox(const Recording& r)
{
    // Starting from a real path keeps an invented rectangle, such as one at the origin, out of the
    // union. With nothing recorded, at() throws instead of reading past the end.
    Rect box = r.operations.at(0).path.tightBounds();
    for (const auto& op : r.operations)
        box = box.unionWith(op.path.tightBounds());
    return box;
}

// The pixel counterpart of record, for asking whether a spot is covered. The frame and the canvas
// are separate, so a zero-width frame can still be drawn on a canvas that has pixels to read.
gfx::Image render(const char* className, const char* selector, const Rect& frame, gfx::Size canvas)
{
    return gfx::ImageRenderer(canvas).image([&](gfx::GraphicsContext&) {
        DrawingArguments a;
        a.frame = frame;
        a.fillColor = ink;
        DrawingRegistry::shared().send(className, selector, a);
    });
}

// Compares the origin and the size, each within the tolerance, so the far edges may differ by up
// to twice as much. The checks don't stop at the first mismatch, and a failing case reports every
// side that is off.
void expectRect(const Rect& actual, const Rect& expected, double tolerance)
{
    EXPECT_NEAR(actual.minX(), expected.minX(), tolerance);
    EXPECT_NEAR(actual.minY(), expected.minY(), tolerance);
    EXPECT_NEAR(actual.width(), expected.width(), tolerance);
    EXPECT_NEAR(actual.height(), expected.height(), tolerance);
}

}

TEST(FramelineEditorArtTest, FrameLineIconsFillTheirSnappedGroups)
{
    // Every icon reaches the four sides of its group (the Aspect outline to within a hundred-thousandth).
    struct Case {
        const char* selector;
        Rect frame;
        // The expected union of the filled paths in the context's coordinates, with the frame's
        // origin already added.
        Rect group;
        const char* why;
    };
    // Edges snap one by one, so sizes don't simply scale. Halving the frame moves the scale icon's
    // edges from 17 and 104 to 9 and 52, which makes it 43 wide, not 43.5. A fixed fraction
    // survives the rounding: NONE starts at 24.67, 20.67 and -0.33 for widths 120, 100 and 0. The
    // negative frame standardises to (20, 0, 80, 80), so its group is the 80-point one moved right
    // by 20: 11 becomes 31.
    const Case cases[] = {
        { scale, { 0, 0, 120, 80 }, { 17, 14, 87, 52 }, "scale at the shared layout" },
        { shading, { 0, 0, 120, 80 }, { 16, 11, 91, 55 }, "shading at the shared layout" },
        { aspect, { 0, 0, 120, 80 }, { 17, 13, 86.02, 67.45 }, "aspect at the shared layout" },
        { centerCross, { 0, 0, 120, 80 }, { 39, 20, 42, 39 }, "centre cross at the shared layout" },
        { noCross, { 0, 0, 120, 80 }, { 24.67, 30.93, 71.33, 18.07 }, "NONE at the shared layout" },
        { scale, { 0, 0, 60, 40 }, { 9, 7, 43, 26 }, "scale, half size" },
        { shading, { 0, 0, 60, 40 }, { 8, 6, 46, 27 }, "shading, half size" },
        { scale, { 10.25, 5.5, 120, 80 }, { 27.25, 19.5, 87, 52 }, "the frame's fraction stays" },
        { scale, { 0, 0, 80, 80 }, { 11, 14, 58, 52 }, "squeezed sideways, not letterboxed" },
        { aspect, { 0, 0, 120, 120 }, { 17, 20, 86.02, 100.45 }, "aspect, square" },
        { aspect, { 0, 0, 44, 44 }, { 6, 7, 32.02, 37.45 }, "aspect, small" },
        { centerCross, { 0, 0, 100, 100 }, { 33, 25, 35, 49 }, "centre cross, 100" },
        { centerCross, { 10, 20, 100, 100 }, { 43, 45, 35, 49 }, "centre cross moved" },
        { noCross, { 0, 0, 100, 100 }, { 20.67, 38.93, 59.33, 22.07 }, "NONE, 100" },
        { noCross, { 0, 0, 0, 0 }, { -0.33, -0.07, 0.33, 0.07 }, "NONE never shrinks to nothing" },
        { aspect, { 0, 0, 0, 0 }, { 0, 0, 0.02, 0.45 }, "aspect shrinks to a speck" },
        { scale, { 100, 80, -80, -80 }, { 31, 14, 58, 52 }, "a negative frame is read standardised" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Recording r = record(lineButtons, c.selector, c.frame);
        // Must come before paintedBox, which needs at least one operation. The scale icon is
        // filled in three steps and the others in one. Wrapping the selector in a string compares
        // the text, not the pointers.
        ASSERT_EQ(r.operations.size(), std::string(c.selector) == scale ? 3u : 1u);
        for (const auto& op : r.operations)
            EXPECT_EQ(op.color, ink);
        EXPECT_EQ(r.fill, ink);
        // A hundred-thousandth of the Aspect group's 86.02 width is about 0.00086, which is more
        // than 1e-4 but less than 1e-3, hence the looser tolerance for that icon.
        expectRect(paintedBox(r), c.group, std::string(c.selector) == aspect ? 1e-3 : 1e-4);
    }
}

TEST(FramelineEditorArtTest, AspectBaseHangsBelowTheFrame)
{
    // The bottom of the base lies 0.45 below a frame up to 167 high, then 1.45 below.
    for (int h = 1; h <= 200; ++h) {
        SCOPED_TRACE(h);
        Recording r = record(lineButtons, aspect, { 0, 0, 50, double(h) });
        double overhang = paintedBox(r).maxY() - h;
        EXPECT_NEAR(overhang, h < 168 ? 0.45 : 1.45, 1e-3);
    }
}

TEST(FramelineEditorArtTest, CenterCrossBarsAtAHundredPoints)
{
    Recording r = record(lineButtons, centerCross, { 0, 0, 100, 100 });
    ASSERT_EQ(r.operations.size(), 1u);
    const auto& elements = r.operations[0].path.elements();
    // Four bars of six elements each, so a bar's first point lies at a multiple of six. The
    // indices below depend on the order in which the bars are added.
    ASSERT_EQ(elements.size(), 4u * 6);
    // The upper bar's left edge lies at 47.99995, not 48; the right bar starts at 54.875.
    EXPECT_NEAR(elements[0].point.x, 47.99995, 1e-9);
    // The numbers are five-decimal fractions of the group (33, 25, 35, 49) from the table above:
    // 33 + 35 × 0.42857 = 47.99995 and 33 + 35 × 0.56071 = 52.62485. The tolerance of 1e-9 is
    // tight enough to catch a fraction rounded differently.
    EXPECT_NEAR(elements[1].point.x, 52.62485, 1e-9);
    EXPECT_NEAR(elements[0].point.y, 44.05561, 1e-9);
    EXPECT_NEAR(elements[12].point.x, 54.875, 1e-9);
    EXPECT_NEAR(elements[12].point.y, 52.85748, 1e-9);
}

TEST(FramelineEditorArtTest, FrameLineIconsPaintTheirShapesAndLeaveTheirHolesOpen)
{
    struct Case {
        const char* selector;
        double x, y; // Points in the frame (0, 0, 120, 80), scaled by 2 below.
        bool painted;
        const char* why;
    };
    // Most points are written as the group's origin plus a fraction of its size. The left band of
    // shading is at x = 16 + 91 × 0.06 = 21.46, which doubles to 42.92 and reads pixel 42. The
    // group of the doubled frame need not be exactly twice this one, since its edges snap anew, so
    // points must keep clear of the shapes' edges.
    const Case cases[] = {
        { shading, 16 + 91 * 0.06, 40, true, "shading: left band" },
        { shading, 60, 40, false, "shading: centre open" },
        { shading, 60, 11 + 55 * 0.1, true, "shading: top band" },
        { shading, 10, 40, false, "shading: outside" },
        { scale, 17 + 87 * 0.01, 14 + 52 * 0.1, true, "scale: top-left bracket" },
        { scale, 17 + 87 * 0.1, 14 + 52 * 0.1, false, "scale: inside the top-left bracket" },
        { scale, 17 + 87 * 0.6, 14 + 52 * 0.4, true, "scale: upper arrow head" },
        { scale, 17 + 87 * 0.37, 14 + 52 * 0.65, true, "scale: lower arrow head" },
        { scale, 17 + 87 * 0.3, 14 + 52 * 0.3, false, "scale: off the diagonal" },
        { aspect, 17 + 86.02 * 0.5, 13 + 67.45 * 0.4, false, "aspect: the screen open" },
        { aspect, 17 + 86.02 * 0.03, 13 + 67.45 * 0.4, true, "aspect: the bezel's side" },
        { aspect, 17 + 86.02 * 0.5, 13 + 67.45 * 0.8, true, "aspect: the band under the screen" },
        { aspect, 17 + 86.02 * 0.5, 13 + 67.45 * 0.9, true, "aspect: the neck" },
        { aspect, 17 + 86.02 * 0.3, 13 + 67.45 * 0.9, false, "aspect: beside the neck" },
        { aspect, 17 + 86.02 * 0.35, 13 + 67.45 * 0.975, true, "aspect: the base" },
        { centerCross, 60, 20 + 39 * 0.2, true, "centre cross: upper bar" },
        { centerCross, 39 + 42 * 0.2, 20 + 39 * 0.5, true, "centre cross: left bar" },
        { centerCross, 60, 20 + 39 * 0.5, false, "centre cross: open centre" },
        { centerCross, 39 + 42 * 0.2, 20 + 39 * 0.2, false, "centre cross: between the bars" },
        { noCross, 24.67 + 71.33 * 0.015, 40, true, "NONE: left stem of the first N" },
        { noCross, 24.67 + 71.33 * 0.401, 40, false, "NONE: the O's counter" },
        { noCross, 24.67 + 71.33 * 0.285, 40, true, "NONE: the O's left side" },
        { noCross, 24.67 + 71.33 * 0.875, 40, true, "NONE: the E's stem" },
        { noCross, 24.67 + 71.33 * 0.95, 30.93 + 18.07 * 0.3, false, "NONE: between the E's arms" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        gfx::Image image = render(lineButtons, c.selector, { 0, 0, 240, 160 }, { 240, 160 });
        double alpha = image.pixelColor(int(c.x * 2), int(c.y * 2)).alpha();
        // The ink is opaque, so the alpha found is the share of the pixel that is covered. A
        // half-covered edge pixel fails both ways, which exposes a point placed too near an
        // outline.
        if (c.painted)
            EXPECT_GT(alpha, 0.9);
        else
            EXPECT_LT(alpha, 0.1);
    }
}

TEST(FramelineEditorArtTest, HandleBarsSnapToWholePoints)
{
    struct Case {
        const char* selector;
        Rect frame;
        Rect bar;
        const char* why;
    };
    // The two bars round at different edges. At 25 wide the right handle's bar runs from 0 to 18
    // and the left one's from 8 to 25, so they are 18 and 17 wide. At 20.6 the left bar's outer
    // edge rounds to 21, beyond the frame.
    const Case cases[] = {
        { rightDrag, { 0, 0, 20, 40 }, { 0, 0, 14, 40 }, "right handle of a view 40 high" },
        { leftDrag, { 0, 0, 20, 40 }, { 6, 0, 14, 40 }, "left handle of a view 40 high" },
        { rightDrag, { 0, 0, 25, 50 }, { 0, 0, 18, 50 }, "right handle 25 wide" },
        { leftDrag, { 0, 0, 25, 50 }, { 8, 0, 17, 50 }, "left handle 25 wide" },
        { rightDrag, { 0, 0, 10.25, 20.5 }, { 0, 0, 7, 21 }, "a half rounds up" },
        { leftDrag, { 0, 0, 20.6, 40 }, { 6, 0, 15, 40 }, "the left bar reaches past the frame" },
        { rightDrag, { 5, 7, 20, 40 }, { 5, 7, 14, 40 }, "the frame's origin carries the bar" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Recording r = record(videoEdit, c.selector, c.frame);
        ASSERT_EQ(r.operations.size(), 2u);
        EXPECT_EQ(r.operations[0].color, ink);
        expectRect(r.operations[0].path.tightBounds(), c.bar, 1e-9);
        // The white chevron lies on the bar, over the middle half of the height, and is the colour left behind.
        EXPECT_EQ(r.operations[1].color, Color::white());
        EXPECT_EQ(r.fill, Color::white());
        Rect chevron = r.operations[1].path.tightBounds();
        // The chevron is measured from the unrounded frame, not from the bar: at 20.5 high it runs
        // from 5.125 to 15.375, although the bar is 21 high.
        EXPECT_NEAR(chevron.minY(), c.frame.minY() + c.frame.height() * 0.25, 1e-9);
        EXPECT_NEAR(chevron.maxY(), c.frame.minY() + c.frame.height() * 0.75, 1e-9);
        EXPECT_TRUE(c.bar.contains(chevron));
    }
    // At these widths both bars come out equally wide. That doesn't hold for every width: 25, in
    // the table above, gives 18 and 17.
    for (double width : { 10.0, 20.0, 30.0, 40.0, 45.0 }) {
        SCOPED_TRACE(width);
        Rect right = record(videoEdit, rightDrag, { 0, 0, width, 80 }).operations[0].path.tightBounds();
        Rect left = record(videoEdit, leftDrag, { 0, 0, width, 80 }).operations[0].path.tightBounds();
        EXPECT_EQ(right.width(), left.width());
    }
}

TEST(FramelineEditorArtTest, ChevronsPointOutwards)
{
    // The right handle's tip lies right of its inner corner, the left handle's left of it.
    Recording right = record(videoEdit, rightDrag, { 0, 0, 20, 40 });
    Recording left = record(videoEdit, leftDrag, { 0, 0, 20, 40 });
    const auto& r = right.operations[1].path.elements();
    const auto& l = left.operations[1].path.elements();
    ASSERT_EQ(r.size(), 8u);
    ASSERT_EQ(l.size(), 8u);
    // The two outlines start at different corners, so the tip is element 5 on the right and
    // element 1 on the left, compared with inner corners 2 and 4.
    EXPECT_GT(r[5].point.x, r[2].point.x);
    EXPECT_LT(l[1].point.x, l[4].point.x);
    EXPECT_NEAR(r[5].point.x, 14 * 0.76192, 1e-9);
    // The left fraction is not the exact mirror of the right one: 1 - 0.76192 is 0.23808, which
    // would put the tip at 9.33312 instead of 9.3334. Each side therefore has its own number.
    EXPECT_NEAR(l[1].point.x, 6 + 14 * 0.2381, 1e-9);
}

TEST(FramelineEditorArtTest, BubblePointerSitsOverTheFrameCentre)
{
    struct Case {
        Rect frame;
        double tipX;
        const char* why;
    };
    // The tip's distance from the frame's left edge. The numbers fit a 59-point box centred in the
    // frame, with its left edge rounded and the tip 29.5 further on: at 100 wide, 20.5 becomes 21
    // and the tip is at 50.5. At 40 wide, -9.5 becomes -10 and the tip is at 19.5.
    const Case cases[] = {
        { { 0, 0, 100, 50 }, 50.5, "the bubble view's bounds" },
        { { 0, 0, 59, 50 }, 29.5, "exactly as wide as the box" },
        { { 0, 0, 120, 50 }, 60.5, "half a point right of the centre" },
        { { 0, 0, 40, 50 }, 19.5, "the box starts left of the frame, rounded down" },
        { { 10, -50, 100, 50 }, 50.5, "moved with the frame" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Recording r = record(videoEdit, popUp, c.frame);
        ASSERT_EQ(r.operations.size(), 1u);
        // record passes ink here too, but the bubble's selector has no colour argument, and the
        // drawing is expected to use its own dark colour.
        EXPECT_EQ(r.operations[0].color, Color::rgba(0.103, 0.092, 0.095, 1));
        EXPECT_EQ(r.fill, Color::rgba(0.103, 0.092, 0.095, 1));
        const auto& elements = r.operations[0].path.elements();
        ASSERT_EQ(elements.size(), 13u);
        EXPECT_NEAR(elements[2].point.x, c.frame.minX() + c.tipX, 1e-9);
        EXPECT_NEAR(elements[2].point.y, c.frame.maxY() - 5, 1e-9);
    }
    Recording r = record(videoEdit, popUp, { 0, 0, 100, 50 });
    expectRect(r.operations[0].path.tightBounds(), { 6, 8, 89.5, 37 }, 1e-9);
    const auto& e = r.operations[0].path.elements();
    // The outline runs from the pointer's right root through the tip to its left root. The roots
    // lie 9.41 and 9.03 from the tip at 50.5, so the pointer is slightly lopsided.
    EXPECT_NEAR(e[1].point.x, 59.91, 1e-9);
    EXPECT_NEAR(e[3].point.x, 41.47, 1e-9);
    EXPECT_NEAR(e[3].point.y, 37.84, 1e-9);
}

TEST(FramelineEditorArtTest, ZeroSizedHandlesPaintNothing)
{
    for (const char* selector : { rightDrag, leftDrag }) {
        SCOPED_TRACE(selector);
        gfx::Image image = render(videoEdit, selector, { 0, 0, 0, 40 }, { 20, 40 });
        // Column 0 is where a frame of no width stands. The limit is stricter than in the other
        // pixel test, so even a faint hairline fails.
        for (int y = 0; y < 40; y += 4)
            EXPECT_LT(image.pixelColor(0, y).alpha(), 0.01);
    }
}

TEST(FramelineEditorArtTest, WritesAContactSheet)
{
    // Hides the file-wide colour of the same name inside this test. It holds the arguments shared
    // by the tiles, while each tile's frame is passed separately.
    DrawingArguments ink;
    ink.fillColor = Color::fromHex(0xffa800);
    auto tile = [&](const char* className, const char* selector, gfx::Rect frame) {
        return orv::test::Tile { selector, ink, {}, className, frame };
    };
    // The frames of the icons and the bubble are centred on (64, 64), for example 4 + 60 across
    // and 24 + 40 down. The sheet is for looking at, and nothing in this test is compared.
    orv::test::writeContactSheet("art-contact-sheet-misc2.png", "art-misc2",
        {
            tile(lineButtons, scale, { 4, 24, 120, 80 }),
            tile(lineButtons, shading, { 4, 24, 120, 80 }),
            tile(lineButtons, aspect, { 4, 24, 120, 80 }),
            tile(lineButtons, centerCross, { 4, 24, 120, 80 }),
            tile(lineButtons, noCross, { 4, 24, 120, 80 }),
            tile(videoEdit, leftDrag, { 24, 4, 60, 120 }),
            tile(videoEdit, rightDrag, { 54, 4, 60, 120 }),
            tile(videoEdit, popUp, { 14, 39, 100, 50 }),
        });
}
