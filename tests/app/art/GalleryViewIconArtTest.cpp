// The all-images, full strip, full photo, metadata-editing, zoom and pen icons: their snapped groups and fitted
// designs, their holes and fills, the state they leave, and a contact sheet in the build folder.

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

// Sends eight menu icons through the drawing registry and checks the recorded fills, the pixels of
// a render and the context state left behind. The tests build their input with argumentsFor;
// record then gives back paths with their colours, and render gives an image. Points are written
// as fractions of an expected group, so one fraction can serve several frame sizes. The ink has a
// blue of 0.8, which lets the coloured label be told from the black letters drawn over it.
const gfx::Color ink = gfx::Color::rgba(0.2, 0.45, 0.8, 1);

// The order must match Index below, since record and render pick a selector by position. Each
// string has to agree letter for letter with the registered name; the zoom-in one has no "With".
const char* const selectors[] = {
    "drawAllImagesWithFrame:fillColor:",
    "drawFullStripWithFrame:resizing:fillColor:",
    "drawFullPhotoWithFrame:resizing:fillColor:",
    "drawEditMetaDataWithFrame:fillColor:",
    "drawEditLocationMetadataWithFrame:fillColor:",
    "drawZoomInFrame:fillColor:",
    "drawZoomOutWithFrame:fillColor:",
    "drawPenWithFrame:fillColor:",
};

enum Index {
    allImages,
    fullStrip,
    fullPhoto,
    editMetaData,
    editLocationMetadata,
    zoomIn,
    zoomOut,
    pen,
};

// The resizing rule is filled in even for selectors that have no resizing part. Only the strip and
// photo cases pass a rule of their own.
DrawingArguments argumentsFor(const Rect& frame, ResizingBehavior resizing = ResizingBehavior::fitInside)
{
    DrawingArguments a;
    a.frame = frame;
    a.fillColor = ink;
    a.resizing = resizing;
    return a;
}

std::vector<gfx::RecordedOperation> record(
    Index drawing, const Rect& frame, ResizingBehavior resizing = ResizingBehavior::fitInside)
{
    return orv::test::recordDrawing(selectors[drawing], argumentsFor(frame, resizing));
}

// Takes no resizing rule, so the strip and the photo are rendered with fitInside. A point (x, y)
// of the frame is found at pixel (x * scale, y * scale).
gfx::Image render(Index drawing, const Rect& frame, double scale)
{
    return orv::test::renderDrawing(selectors[drawing], argumentsFor(frame), scale);
}

using orv::test::hasPoint;

}

// Each group edge is rounded by itself, so a square frame need not give a square group: the pen
// gets 22 by 22 at 30 points but 28 by 29 at 40.
TEST(GalleryViewIconArtTest, GroupsSnapAsTheirEdgesSay)
{
    struct Case {
        Index drawing;
        Rect frame;
        Rect group;
        // Fractions of the group, not of the frame. A value of 1 is allowed and means the far
        // edge.
        double fx, fy;
        const char* why;
        // Index of the fill whose path is searched. Rows that leave it out look at the first fill;
        // the L of the all-images icon needs 2, the letters' fill.
        size_t operation = 0;
    };
    // Edges may keep a fixed part after rounding. The all-images group starts at 1.62 and 2.62 but
    // ends on whole points: 1.62 + 27.38 = 29 and 2.62 + 55.38 = 58. With an empty frame only
    // these parts are left, which is why the location group at zero runs from -0.06 to 0 and the
    // zoom group lies just above the frame's y of 4.
    const Case cases[] = {
        { allImages, { 0, 0, 30, 30 }, { 1.62, 1, 27.38, 27 }, 0.00025 + 0.00966, 0.22736, "all images at 30" },
        { allImages, { 0, 0, 60, 60 }, { 2.62, 3, 55.38, 54 }, 0.43352, 0.36122, "all images at 60: an L", 2 },
        { editMetaData, { 0, 0, 24, 24 }, { 1.94, 3.88, 20.06, 17.12 }, 0.43729, 0.5152, "edit metadata at 24" },
        { editMetaData, { 0, 0, 44, 44 }, { 3.94, 6.88, 37.06, 31.12 }, 0.03077, 0.04461, "at 44: the top line", 1 },
        { editMetaData, { 0, 0, 40, 20 }, { 2.94, 2.88, 34.06, 14.12 }, 0.68837, 0.9016, "edit metadata stretched" },
        { editLocationMetadata, { 0, 0, 24, 24 }, { 1.94, 2.88, 20.06, 15.12 }, 0.74422, 0.08911, "location at 24" },
        { editLocationMetadata, { 0, 0, 44, 44 }, { 3.94, 5.88, 36.06, 28.12 }, 0.01924, 0.05027, "at 44", 1 },
        { editLocationMetadata, { 0, 0, 40, 20 }, { 2.94, 2.88, 33.06, 12.12 }, 1, 0.41369, "location stretched" },
        { editLocationMetadata, { 0, 0, 0, 0 }, { -0.06, -0.12, 0.06, 0.12 }, 0.74422, 1, "location at zero" },
        { zoomIn, { 0, 0, 30, 30 }, { 4, 6, 22.4, 18.71 }, 0.39649, 0.21444, "zoom in at 30" },
        { zoomIn, { 0, 0, 85, 85 }, { 10, 16, 65.4, 52.71 }, 0.9886, 0.9391, "zoom in at 85: the handle" },
        { zoomIn, { 0, 0, 60, 30 }, { 7, 6, 46.4, 18.71 }, 0.64097, 0.66757, "zoom in stretched" },
        { zoomOut, { 0, 0, 30, 30 }, { 3, 5, 23.4, 18.71 }, 0.53829, 0.47449, "zoom out at 30" },
        { zoomOut, { 0, 0, 85, 85 }, { 8, 14, 65.4, 52.71 }, 0.22032, 0.04041, "zoom out at 85" },
        { zoomOut, { 0, 0, 60, 30 }, { 6, 5, 45.4, 18.71 }, 0.69422, 0.45382, "zoom out stretched" },
        { zoomIn, { 3, 4, 0, 0 }, { 3, 3.71, 0.4, 0.29 }, 0.39649, 0.21444, "zoom at zero: a speck above" },
        { pen, { 0, 0, 30, 30 }, { 4, 4, 22, 22 }, 0.18287, 0.65049, "pen at 30" },
        { pen, { 0, 0, 40, 40 }, { 6, 6, 28, 29 }, 0.97089, 0.95726, "pen at 40" },
        { pen, { 0, 0, 100, 50 }, { 14, 7, 71, 37 }, 0.40049, 0.40814, "pen stretched" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto operations = record(c.drawing, c.frame);
        // Stops the whole test when the fill is absent, because the index below would run past the
        // end of the list.
        ASSERT_GT(operations.size(), c.operation);
        // For the pen at 40 this gives x = 6 + 0.97089 * 28 = 33.18492 and y = 6 + 0.95726 * 29 =
        // 33.76054.
        gfx::Point expected { c.group.minX() + c.fx * c.group.width(), c.group.minY() + c.fy * c.group.height() };
        EXPECT_TRUE(hasPoint(operations[c.operation].path, expected)) << expected;
    }
}

TEST(GalleryViewIconArtTest, TheAllImagesLabelKeepsTenPointCornersAsFarAsItsHeightAllows)
{
    struct Case {
        Rect frame;
        Rect label;
    };
    // Width and height are snapped independently: the 60 by 30 frame takes its x and width from
    // the 60-point row and its y and height from the 30-point row.
    const Case cases[] = {
        { { 0, 0, 30, 30 }, { 3, 10, 25, 11 } },
        { { 0, 0, 60, 60 }, { 6, 20, 50, 22 } },
        { { 0, 0, 60, 30 }, { 6, 10, 50, 11 } },
    };
    for (const auto& c : cases) {
        auto operations = record(allImages, c.frame);
        // The order of the fills matters: tiles first, then the label, then the letters on top in
        // fixed black.
        ASSERT_EQ(operations.size(), 3u);
        EXPECT_EQ(operations[1].path.bounds(), c.label);
        EXPECT_EQ(operations[0].color, ink);
        EXPECT_EQ(operations[1].color, ink);
        EXPECT_EQ(operations[2].color, gfx::Color::black());
    }
    // Whole-point heights of 50 and 51 give labels 19 and 18 points tall.
    EXPECT_EQ(record(allImages, { 0, 0, 50, 50 })[1].path.bounds().height(), 19);
    // The label loses a point although the frame gains one. A height rounded from a single
    // fraction of the frame could not do that, so it has to come from two separately rounded
    // edges.
    EXPECT_EQ(record(allImages, { 0, 0, 51, 51 })[1].path.bounds().height(), 18);
}

TEST(GalleryViewIconArtTest, FixedSizeDrawingsFitTheirDesignsByTheRule)
{
    struct Case {
        Index drawing;
        Rect frame;
        ResizingBehavior resizing;
        Rect fitted; // Where the design rectangle lands.
        const char* why;
    };
    // The strip's design is 78 by 66 and the photo's 53 by 40. Fitting the strip into 44 by 44
    // scales by 44 / 78, giving a height of 37.23077 and a top margin of (44 - 37.23077) / 2 =
    // 3.38462. Covering scales by 44 / 66 instead, so the width is 52 and hangs out 4 on each
    // side. Keeping the size centres the photo: 10 + (106 - 53) / 2 = 36.5. An empty frame falls
    // back to the design size.
    const Case cases[] = {
        { fullStrip, { 0, 0, 44, 44 }, ResizingBehavior::fitInside, { 0, 3.38462, 44, 37.23077 }, "strip fit at 44" },
        { fullStrip, { 0, 0, 30, 30 }, ResizingBehavior::fitInside, { 0, 2.30769, 30, 25.38462 }, "strip fit at 30" },
        { fullStrip, { 0, 0, 44, 44 }, ResizingBehavior::stretchAxes, { 0, 0, 44, 44 }, "strip stretched" },
        { fullStrip, { 0, 0, 44, 44 }, ResizingBehavior::coverTarget, { -4, 0, 52, 44 }, "strip covering" },
        { fullStrip, { 0, 0, 0, 0 }, ResizingBehavior::fitInside, { 0, 0, 78, 66 }, "strip at its design size" },
        { fullPhoto, { 0, 0, 44, 44 }, ResizingBehavior::fitInside, { 0, 5.39623, 44, 33.20755 }, "photo fit at 44" },
        { fullPhoto, { 0, 0, 30, 30 }, ResizingBehavior::fitInside, { 0, 3.67925, 30, 22.64151 }, "photo at 30" },
        { fullPhoto, { 10, 20, 106, 40 }, ResizingBehavior::keepSize, { 36.5, 20, 53, 40 }, "photo kept" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto operations = record(c.drawing, c.frame, c.resizing);
        ASSERT_EQ(operations.size(), 1u);
        // The recorded path is already in the caller's coordinates, with the fit applied, so it
        // can be compared with the frame directly.
        Rect box = operations[0].path.bounds();
        // The strip's border stops 0.8 design units short of the design's right edge.
        double designWidth = c.drawing == fullStrip ? 78 : 53, borderWidth = c.drawing == fullStrip ? 77.2 : 53;
        EXPECT_NEAR(box.minX(), c.fitted.minX(), 1e-4);
        EXPECT_NEAR(box.minY(), c.fitted.minY(), 1e-4);
        // At 44 points the strip's border is 44 * 77.2 / 78 = 43.54872 wide, while the photo's
        // spans the full width.
        EXPECT_NEAR(box.width(), c.fitted.width() * borderWidth / designWidth, 1e-4);
        EXPECT_NEAR(box.height(), c.fitted.height(), 1e-4);
        EXPECT_FALSE(operations[0].path.usesEvenOddFillRule());
    }
    // The state comes back as it was, the fill colour included.
    for (Index drawing : { fullStrip, fullPhoto }) {
        gfx::ImageRenderer({ 50, 50 }).image([&](gfx::GraphicsContext& g) {
            // Red differs from the ink, so a drawing that left its own fill colour behind would
            // show up in the last check.
            g.setFillColor(gfx::Color::pureRed());
            auto ctm = g.ctm();
            // The context is not passed on: send draws into the one the renderer has made current
            // for this closure.
            DrawingRegistry::shared().send("MenuButtons", selectors[drawing], argumentsFor({ 0, 0, 44, 44 }));
            EXPECT_EQ(g.ctm(), ctm);
            // A depth of zero means that each state saved during the drawing was popped again.
            EXPECT_EQ(g.stateDepth(), 0);
            EXPECT_EQ(g.fillColor(), gfx::Color::pureRed());
        });
    }
}

TEST(GalleryViewIconArtTest, PathsAndFills)
{
    struct Case {
        Index drawing;
        size_t fills;
        size_t subpaths; // Of the first path.
        bool evenOdd;
    };
    const Case cases[] = {
        { allImages, 3, 16, false },
        { fullStrip, 1, 10, false },
        { fullPhoto, 1, 4, false },
        { editMetaData, 2, 8, false },
        { editLocationMetadata, 2, 3, true },
        { zoomIn, 1, 3, false },
        { zoomOut, 1, 3, false },
        { pen, 1, 6, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(selectors[c.drawing]);
        auto operations = record(c.drawing, { 0, 0, 80, 80 });
        ASSERT_EQ(operations.size(), c.fills);
        EXPECT_EQ(orv::test::subpaths(operations[0].path), c.subpaths);
        // Without even-odd filling, a hole depends on its outline running against the shape around
        // it, so reversing a subpath can close a window.
        EXPECT_EQ(operations[0].path.usesEvenOddFillRule(), c.evenOdd);
        // Even the thin lines are filled outlines; nothing is stroked.
        for (const auto& o : operations)
            EXPECT_EQ(o.kind, gfx::RecordedOperation::Kind::fill);
    }
}

TEST(GalleryViewIconArtTest, PixelsInsideAndOutsideTheShapes)
{
    struct Probe {
        Index drawing;
        Rect frame, group; // For the fixed-size drawings, the fitted design and its design size as the group.
        // Strip and photo fractions are design units over the design size. One operand has to be a
        // double: 33 / 66 in integers would be 0, not 0.5.
        double fx, fy;
        bool painted;
        const char* why;
    };
    const Rect f40 { 0, 0, 40, 40 }, f44 { 0, 0, 44, 44 }, f60 { 0, 0, 60, 60 }, f85 { 0, 0, 85, 85 };
    // These repeat the groups and fitted rectangles expected by the tests above for the same
    // frames; a change there has to be carried over here.
    const Rect all { 2.62, 3, 55.38, 54 }, strip { 0, 3.38462, 44, 37.23077 }, photo { 0, 5.39623, 44, 33.20755 },
        edit { 3.94, 6.88, 37.06, 31.12 }, place { 3.94, 5.88, 36.06, 28.12 }, in { 10, 16, 65.4, 52.71 },
        out { 8, 14, 65.4, 52.71 }, penGroup { 6, 6, 28, 29 };
    const Probe probes[] = {
        { allImages, f60, all, 0.1, 0.1, true, "all images: a tile" },
        { allImages, f60, all, 0.24, 0.1, false, "all images: between tiles" },
        { allImages, f60, all, 0.25, 0.5, true, "all images: the A's counter shows the label" },
        { allImages, f60, all, 0.46, 0.5, true, "all images: an L" },
        { fullStrip, f44, strip, 38.6 / 78, 33 / 66.0, false, "full strip: the window" },
        { fullStrip, f44, strip, 11.03 / 78, 8.25 / 66, false, "full strip: a sprocket hole" },
        { fullStrip, f44, strip, 3 / 78.0, 33 / 66.0, true, "full strip: the strip" },
        { fullStrip, f44, strip, 77.7 / 78, 33 / 66.0, false, "full strip: short of the right edge" },
        { fullPhoto, f44, photo, 20 / 53.0, 10 / 40.0, false, "full photo: the window" },
        { fullPhoto, f44, photo, 39.75 / 53, 12.07 / 40, true, "full photo: the sun" },
        { fullPhoto, f44, photo, 18.55 / 53, 25 / 40.0, true, "full photo: a mountain" },
        { fullPhoto, f44, photo, 2 / 53.0, 20 / 40.0, true, "full photo: the border" },
        { editMetaData, f44, edit, 0.62, 0.47, false, "edit metadata: inside the pencil's body" },
        { editMetaData, f44, edit, 0.88, 0.17, false, "edit metadata: inside the cap" },
        { editMetaData, f44, edit, 0.7664, 0.3042, true, "edit metadata: the wall between body and band" },
        { editMetaData, f44, edit, 0.42, 0.71, true, "edit metadata: the point" },
        { editMetaData, f44, edit, 0.2, 0.458, true, "edit metadata: a line" },
        { editLocationMetadata, f44, place, 0.74422, 0.26, false, "location metadata: the ring" },
        { editLocationMetadata, f44, place, 0.74422, 0.3905, true, "location metadata: the dot" },
        { editLocationMetadata, f44, place, 0.74422, 0.75, true, "location metadata: the lower pin" },
        { zoomIn, f85, in, 0.38255, 0.44, true, "zoom in: the plus" },
        { zoomIn, f85, in, 0.25, 0.3, false, "zoom in: the opening" },
        { zoomIn, f85, in, 0.37494, 0.03, true, "zoom in: the ring" },
        { zoomIn, f85, in, 0.83, 0.83, true, "zoom in: the handle" },
        { zoomIn, f85, in, 0.9, 0.1, false, "zoom in: outside" },
        { zoomOut, f85, out, 0.38, 0.44, true, "zoom out: the minus" },
        { zoomOut, f85, out, 0.38, 0.3, false, "zoom out: above the minus" },
        { pen, f40, penGroup, 0.62, 0.36, true, "pen: the body" },
        { pen, f40, penGroup, 0.15, 0.8, true, "pen: the tip" },
        { pen, f40, penGroup, 0.5, 0.98, true, "pen: the base line" },
        { pen, f40, penGroup, 0.5, 0.92, false, "pen: above the base line" },
        { pen, f40, penGroup, 0.2, 0.2, false, "pen: beside it" },
    };
    for (const auto& p : probes) {
        SCOPED_TRACE(p.why);
        gfx::Image image = render(p.drawing, p.frame, 4);
        double x = p.group.minX() + p.fx * p.group.width(), y = p.group.minY() + p.fy * p.group.height();
        // The cast drops the fraction and so picks the pixel that holds the point. The pen's tip
        // is at (10.2, 29.2), which at four pixels a point is pixel (40, 116).
        gfx::Color c = image.pixelColor(int(x * 4), int(y * 4));
        // A probe too close to an edge gets a partial alpha and can fail either way, so new points
        // belong well inside a shape or a gap.
        if (p.painted)
            EXPECT_GT(c.alpha(), 0.9);
        else
            EXPECT_LT(c.alpha(), 0.1);
    }
    // The letters are black over the label, whatever the colour.
    gfx::Image image = render(allImages, f60, 4);
    // Alpha cannot tell a letter from the label beneath it, so blue decides: 0 on the L at pixel
    // (112, 120), 0.8 on the label seen through the A at (65, 120).
    EXPECT_NEAR(image.pixelColor(int((2.62 + 0.46 * 55.38) * 4), int((3 + 0.5 * 54) * 4)).blue(), 0, 0.02);
    EXPECT_NEAR(image.pixelColor(int((2.62 + 0.25 * 55.38) * 4), int((3 + 0.5 * 54) * 4)).blue(), ink.blue(), 0.02);
}

TEST(GalleryViewIconArtTest, WritesAContactSheet)
{
    // The second argument of the callback is ignored because the tiles differ only in their frame
    // and selector.
    orv::test::writeContactSheet("art-contact-sheet-10.png", "art-10",
        orv::test::tilesFor({ std::begin(selectors), std::end(selectors) },
            [](const Rect& frame, size_t) { return argumentsFor(frame); }));
}
