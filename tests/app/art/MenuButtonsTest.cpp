// Every drawing of the group run through the registry: state left behind, standardised frames, extents on the
// recording context, and pixels inside and outside the shapes.

#include "app/art/MenuButtons.h"
#include "app/art/ArtGeometry.h"
#include "app/art/DrawingRegistry.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace orv;
using gfx::Color;
using gfx::Rect;
using gfx::Size;

namespace {

// Differs from the magenta below and from black, so the colour checks can tell a fill that the
// drawing set from one that was there before it or one fixed in its code.
const Color ink = Color::rgba(0.2, 0.4, 0.6, 1);
const Color before = Color::rgba(1, 0, 1, 1);

// Builds one argument set that serves any registry entry. The face drawing takes two rectangles
// instead of a frame, so both get the same value here. Fields not set below, such as the second
// colour, keep their defaults, and a test that needs one reads it back from this function.
DrawingArguments argumentsFor(const Rect& frame)
{
    DrawingArguments a;
    a.frame = frame;
    a.fillColor = ink;
    a.faceRect = frame;
    a.rectangle = frame;
    return a;
}

// What one drawing did to a fresh context: the operations it recorded, and the colours and state
// depth it left. The depth starts at −1, so a drawing block that never ran can't pass a check for
// depth 0.
struct Recording {
    std::vector<gfx::RecordedOperation> operations;
    Color fill, stroke;
    int depth { -1 };
};

// Runs one entry by calling its function directly and keeps the recorded paths; the image itself
// is dropped. The marker colours are set before the recorder is attached, and the recorder is
// detached before the state is read, so the operations come from the drawing alone. The recorder
// writes straight into the local result, which is another reason to detach it before the block
// ends.
Recording record(const DrawingRegistry::Entry& entry, const Rect& frame, Size canvas = { 300, 300 })
{
    Recording r;
    gfx::ImageRenderer(canvas).image([&](gfx::GraphicsContext& g) {
        g.setFillColor(before);
        g.setStrokeColor(before);
        g.setRecorder(&r.operations);
        entry.draw(argumentsFor(frame));
        g.setRecorder(nullptr);
        r.fill = g.fillColor();
        r.stroke = g.strokeColor();
        r.depth = g.stateDepth();
    });
    return r;
}

// Draws by selector name through the registry, unlike the function above, and keeps the pixels. An
// unknown selector fails the expectation but does not stop the run: the caller still gets an
// image, with nothing drawn on it.
gfx::Image render(const char* selector, const Rect& frame, gfx::Size canvas)
{
    return gfx::ImageRenderer(canvas).image([&](gfx::GraphicsContext&) {
        EXPECT_TRUE(DrawingRegistry::shared().send("MenuButtons", selector, argumentsFor(frame))) << selector;
    });
}

}

TEST(MenuButtonsTest, EveryDrawingLeavesOnlyItsColoursBehind)
{
    // A plain square, an offset oblong, an origin on half points, an empty frame and a one-point
    // frame. The empty one is no exemption: the checks below still want at least one recorded
    // operation and the same final colours.
    const Rect frames[]
        = { { 0, 0, 80, 80 }, { 10, 20, 40, 30 }, { 0.5, 0.5, 44, 44 }, { 0, 0, 0, 0 }, { 3, 3, 1, 1 } };
    for (const auto& entry : DrawingRegistry::shared().entries()) {
        // The other drawing classes, and the icons that paint fixed colours last, leave colours of their own;
        // their tests check them.
        if (entry.className != MenuButtons::className || entry.selector == "drawBurnedInFrame:fillColor:"
            || entry.selector == "drawFolder2WithFrame:fillColor:selected:filmFolder:")
            continue;
        for (const auto& frame : frames) {
            SCOPED_TRACE(entry.selector);
            Recording r = record(entry, frame);
            // Depth 0 means that each state the drawing saved was restored again. An unbalanced
            // save would carry its clip, transform and colours into whatever is drawn next.
            EXPECT_EQ(r.depth, 0);
            EXPECT_FALSE(r.operations.empty());
            bool dots = entry.selector == "drawPositionDotsWithFrame:fillColor:";
            // Selectors that set the stroke colour to the given colour and leave it set. A new
            // drawing that strokes outside a saved state has to be added here, or the stroke check
            // below expects the magenta marker and fails.
            static const std::set<std::string> stroking { "drawFOVWithFrame:fillColor:",
                "drawTripodWithFrame:fillColor:", "drawPlusButtonWithFrame:fillColor:",
                "drawMinusButtonWithFrame:fillColor:", "drawPlusPlusButtonWithFrame:fillColor:",
                "drawMinusMinusButtonWithFrame:fillColor:", "drawArrowsWithFrame:fillColor:",
                "drawSquiggleWithFrame:fillColor:lineWidth:" };
            bool strokes = dots || stroking.count(entry.selector);
            // The dashed grid frame paints its outline and plus in black, whatever the colours it is given.
            bool black = entry.selector == "drawGridIconWithFrame:fillColor:fadeColor:";
            // The brush fills its tip last, in its second colour.
            bool tip = entry.selector == "drawPaletteWithFrame:fillColor:strokeColor:";
            // The squiggle only strokes; the drop-down panel and the fixed-size drawings set their colour inside
            // the state they save.
            bool keepsFill = entry.selector == "drawSquiggleWithFrame:fillColor:lineWidth:"
                || entry.selector == "drawDropDownBackWithFrame:fillColor:"
                || entry.selector == "drawFullStripWithFrame:resizing:fillColor:"
                || entry.selector == "drawFullPhotoWithFrame:resizing:fillColor:";
            bool blackLast = entry.selector == "drawAllImagesWithFrame:fillColor:"; // Its letters come last.
            // The first matching case wins, and ink is the default for a drawing that simply fills
            // with the colour it was given. The second colour is read from a fresh argument set
            // because it is whatever default that type has, not a value chosen in these tests.
            Color lastFill = dots    ? Color::rgba(0.005, 0.005, 0.005, 0.098)
                : black || blackLast ? Color::black()
                : tip                ? argumentsFor(frame).secondColor
                : keepsFill          ? before
                                     : ink;
            EXPECT_EQ(r.fill, lastFill);
            // The dots count as stroking, so they leave ink as the stroke although their last fill
            // is another colour. Only the grid icon leaves black here; the drawing whose letters
            // come last in black changes the fill alone and must keep the marker as its stroke.
            EXPECT_EQ(r.stroke, strokes ? ink : black ? Color::black() : before);
        }
    }
}

// A negative size means that the origin is the far corner. { 100, 80, −90, −60 } runs from 100
// back to 10 and from 80 back to 20, so it covers the same area as { 10, 20, 90, 60 } and must
// give the same path elements, exactly and in the same order.
TEST(MenuButtonsTest, NegativeFramesDrawAsTheirStandardisedFrames)
{
    // There is no class filter here, so the rule binds the drawings of every registered class, not
    // just the menu buttons.
    for (const auto& entry : DrawingRegistry::shared().entries()) {
        SCOPED_TRACE(entry.selector);
        Recording standard = record(entry, { 10, 20, 90, 60 });
        Recording negative = record(entry, { 100, 80, -90, -60 });
        // Fatal, because the loop below indexes both lists by the length of the first.
        ASSERT_EQ(standard.operations.size(), negative.operations.size());
        for (size_t i = 0; i < standard.operations.size(); ++i)
            EXPECT_EQ(standard.operations[i].path.elements(), negative.operations[i].path.elements());
    }
}

TEST(MenuButtonsTest, ShapesReachTheEdgesOfTheirGroups)
{
    const auto& registry = DrawingRegistry::shared();
    // One expected bounding box. The edges are absolute canvas coordinates, not offsets into the
    // frame: play in a frame at (10, 20) is expected from x = 21, which is 11 points into it. The
    // operation picks which recorded fill to measure, counted from 0.
    struct Case {
        const char* selector;
        Rect frame;
        size_t operation;
        double x0, y0, x1, y1;
        const char* why;
    };
    // Most edges are plain numbers, but the pencil's are written as group origin plus fraction
    // times group size. Its group starts at (54, 38) and measures 170.18 by 176, so the right edge
    // is 54 + 170.18 = 224.18 and the top is 38 + 0.14381 × 176, about 63.31.
    const Case cases[] = {
        { "drawPlayWithFrame:fillColor:", { 10, 20, 40, 30 }, 0, 21, 26, 41, 43.95, "play fills its group" },
        { "drawStopWithFrame:fillColor:", { 0, 0, 40, 30 }, 0, 11, 8, 31, 23, "stop" },
        { "drawPauseWithFrame:fillColor:", { 0, 0, 30, 30 }, 0, 10, 6, 20, 22, "pause" },
        { "drawRecordWithFrame:fillColor:", { 0, 0, 80, 80 }, 0, 16, 17, 62, 63, "record dot" },
        { "drawRecordWithFrame:fillColor:", { 0, 0, 40, 30 }, 0, 8, 6, 31, 24, "record dot, wide frame" },
        { "drawCameraWithFrame:fillColor:", { 0, 0, 75, 75 }, 0, 12, 16, 63, 56, "camera" },
        { "drawFilmCameraWithFrame:fillColor:", { 0, 0, 44, 44 }, 0, 7, 11, 39, 32.8, "film camera" },
        { "drawEffectsButtonWithFrame:fillColor:", { 10, 20, 44, 44 }, 0, 14, 31, 51, 54, "eye" },
        { "drawLutWithFrame:fillColor:", { 10, 20, 44, 44 }, 0, 15.58, 32.5, 49, 50, "letters" },
        { "drawHelpWithFrame:fillColor:", { 10, 20, 44, 44 }, 0, 24.73, 29, 39, 52, "question mark" },
        { "drawLocationWarningWithFrame:fillColor:", { 10, 20, 44, 44 }, 0, 20, 24, 44, 60, "pin" },
        { "drawPeopleButtonWithFrame:fillColor:", { 0, 0, 44, 44 }, 0, 10.62, 10, 34.39, 34, "people" },
        { "drawGalleryButtonWithFrame:fillColor:", { 0, 0, 60, 60 }, 0, 5, 10, 56, 49, "gallery" },
        { "drawItemCopyWithFrame:fillColor:", { 0, 0, 60, 60 }, 0, 8, 7, 52.92, 52.92, "copy" },
        { "drawPencilButtonWithFrame:fillColor:", { 0, 0, 256, 256 }, 1, 54 + 0.1692 * 170.18, 38 + 0.14381 * 176,
            224.18, 38 + 0.82849 * 176, "pencil reaches the group's right edge" },
        { "drawWideWithFrame:fillColor:", { 0, 0, 30, 30 }, 0, 4, 4, 26, 26, "wide ring" },
        { "drawCobButtonWithFrame:fillColor:", { 0, 0, 80, 80 }, 0, 15, 16, 64, 65, "cog" },
        { "drawListWithFrame:fillColor:", { 0, 0, 80, 80 }, 0, 18, 22, 63, 58, "list" },
        { "drawMoustacheWithFrame:fillColor:", { 0, 0, 256, 256 }, 0, 27.94, 102.64, 227.2, 153.6, "moustache" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // An entry is put together by hand from the class name, the selector and the function
        // looked up for them, so the selector text must match a registered one exactly.
        Recording r = record({ "MenuButtons", c.selector, registry.find("MenuButtons", c.selector) }, c.frame);
        // Guards the index below. A fatal failure leaves the whole test, so the cases after it are
        // not run.
        ASSERT_GT(r.operations.size(), c.operation);
        Rect box = r.operations[c.operation].path.tightBounds();
        // Authored outlines (their control points are ours) are held to a looser bound than transcribed ones.
        std::string why = c.why;
        // The tolerance hangs on the label text: rewording "moustache" or "people" in the table
        // silently drops that case to the strict 0.01. The label is copied into a string first
        // because comparing two char pointers would compare addresses.
        double tolerance = why == "moustache" ? 0.6 : why == "people" ? 0.1 : 0.01;
        EXPECT_NEAR(box.minX(), c.x0, tolerance);
        EXPECT_NEAR(box.minY(), c.y0, tolerance);
        EXPECT_NEAR(box.maxX(), c.x1, tolerance);
        EXPECT_NEAR(box.maxY(), c.y1, tolerance);
    }
}

TEST(MenuButtonsTest, PixelsInsideAndOutsideTheShapes)
{
    struct Probe {
        const char* selector;
        double fx, fy; // Fractions of the group given below.
        bool painted;
        const char* why;
    };
    // Groups at a 256 x 256 frame at the origin.
    const Rect cog { 48, 51, 157, 157 }, pin { 58, 22, 140, 212 }, eye { 22, 64, 215, 134 };
    // The frame fractions for left, right, top and bottom, in that order. In a 75-point frame the
    // same fractions give 12, 63, 16 and 56, the camera edges expected in the extents test.
    const Rect camera
        = snapGroup({ 0, 0, 256, 256 }, { 0.16, 0.5, 0 }, { 0.84, 0.5, 0 }, { 0.21333, 0.5, 0 }, { 0.74667, 0.5, 0 });
    const Rect wide { 34, 34, 188, 188 }, frame { 0, 0, 256, 256 };
    struct Case {
        Probe probe;
        Rect group;
    };
    // Probes sit in the middle of bands and holes, away from edges. For the cog's ring, (0.5,
    // 0.31) becomes x = 48 + 78.5 = 126.5 and y = 51 + 48.67 = 99.67, so pixel (126, 99) is read.
    // Painted and empty probes are paired for most shapes, since a solid blob would pass the
    // painted ones alone.
    const Case cases[] = {
        { { "drawCobButtonWithFrame:fillColor:", 0.5, 0.02, true, "cog: top tooth's band" }, cog },
        { { "drawCobButtonWithFrame:fillColor:", 0.98, 0.5, true, "cog: right tooth's band" }, cog },
        { { "drawCobButtonWithFrame:fillColor:", 0.5, 0.31, true, "cog: ring" }, cog },
        { { "drawCobButtonWithFrame:fillColor:", 0.5, 0.2, false, "cog: body" }, cog },
        { { "drawCobButtonWithFrame:fillColor:", 0.5, 0.5, false, "cog: hole" }, cog },
        { { "drawCobButtonWithFrame:fillColor:", 0.02, 0.2, false, "cog: between teeth" }, cog },
        { { "drawLocationWarningWithFrame:fillColor:", 0.25, 0.35, true, "pin" }, pin },
        { { "drawLocationWarningWithFrame:fillColor:", 0.511, 0.3, false, "pin: the bar cut out" }, pin },
        { { "drawLocationWarningWithFrame:fillColor:", 0.511, 0.536, false, "pin: the dot cut out" }, pin },
        { { "drawEffectsButtonWithFrame:fillColor:", 0.5, 0.5, false, "eye: pupil" }, eye },
        { { "drawEffectsButtonWithFrame:fillColor:", 0.5, 0.2, true, "eye: iris ring" }, eye },
        { { "drawEffectsButtonWithFrame:fillColor:", 0.2, 0.5, false, "eye: white" }, eye },
        { { "drawEffectsButtonWithFrame:fillColor:", 0.02, 0.5, true, "eye: rim" }, eye },
        { { "drawCameraWithFrame:fillColor:", 0.5, 0.55, true, "camera: lens" }, camera },
        { { "drawCameraWithFrame:fillColor:", 0.5, 0.29, false, "camera: ring" }, camera },
        { { "drawCameraWithFrame:fillColor:", 0.851, 0.315, false, "camera: flash window" }, camera },
        { { "drawCameraWithFrame:fillColor:", 0.1, 0.9, true, "camera: body" }, camera },
        { { "drawWideWithFrame:fillColor:", 0.5, 0.03, true, "wide: band" }, wide },
        { { "drawWideWithFrame:fillColor:", 0.5, 0.25, false, "wide: inside the ring" }, wide },
        { { "drawWideWithFrame:fillColor:", 0.476, 0.5, true, "wide: the I" }, wide },
        { { "drawWideWithFrame:fillColor:", 0.62, 0.5, false, "wide: the D's counter" }, wide },
        { { "drawMoustacheWithFrame:fillColor:", 0.4985, 0.48, true, "moustache: waist" }, frame },
        { { "drawMoustacheWithFrame:fillColor:", 0.86, 0.46, true, "moustache: right end" }, frame },
        { { "drawMoustacheWithFrame:fillColor:", 0.14, 0.46, true, "moustache: left end" }, frame },
        { { "drawMoustacheWithFrame:fillColor:", 0.4985, 0.42, false, "moustache: above the top notch" }, frame },
        { { "drawMoustacheWithFrame:fillColor:", 0.4985, 0.53, false, "moustache: below the bottom notch" }, frame },
        { { "drawMoustacheWithFrame:fillColor:", 0.8043, 0.4637, false, "moustache: right eye" }, frame },
        { { "drawMoustacheWithFrame:fillColor:", 0.1923, 0.4634, false, "moustache: left eye" }, frame },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.probe.why);
        gfx::Image image = render(c.probe.selector, { 0, 0, 256, 256 }, { 256, 256 });
        gfx::Point p = groupPoint(c.group, c.probe.fx, c.probe.fy);
        // Truncation picks the pixel that contains the point, which holds because the coordinates
        // are positive and the image has one pixel per point. Alpha is enough to decide, as
        // nothing is painted behind the shape.
        double alpha = image.pixelColor(int(p.x), int(p.y)).alpha();
        if (c.probe.painted)
            EXPECT_GT(alpha, 0.9) << p;
        else
            EXPECT_LT(alpha, 0.1) << p;
    }
}

// The registry tests pass one frame for both rectangles, so only here do they differ: x and width
// are 10 and 44 in one, 0 and 64 in the other. Both run from 0 to 44 vertically, so the x checks
// on the eyes are what tells them apart, while the y checks hold the offsets.
TEST(MenuButtonsTest, FaceDrawsInItsTwoRectangles)
{
    Recording r;
    gfx::ImageRenderer({ 64, 44 }).image([&](gfx::GraphicsContext& g) {
        g.setRecorder(&r.operations);
        MenuButtons::drawMumps(ink, { 10, 0, 44, 44 }, { 0, 0, 64, 44 });
        g.setRecorder(nullptr);
    });
    ASSERT_EQ(r.operations.size(), 2u);
    Rect hair = r.operations[0].path.tightBounds();
    EXPECT_NEAR(hair.minY(), 4.8, 0.05) << "the hair rectangle is moved 4 points up";
    Rect eyes = r.operations[1].path.tightBounds();
    EXPECT_NEAR(eyes.minX(), 26.25, 1e-6);
    EXPECT_NEAR(eyes.maxX(), 39.45, 1e-6);
    EXPECT_NEAR(eyes.minY(), 19.9, 1e-6);
    EXPECT_NEAR(eyes.maxY(), 23.8, 1e-6);
}

TEST(MenuButtonsTest, FieldOfViewIgnoresTheFrameSize)
{
    // Starts at the first entry so that the pointer is never null; the loop then moves it to the
    // matching one. This needs a registry with at least one entry, and entries that stay in place
    // after the call returns.
    const auto* entry = &DrawingRegistry::shared().entries()[0];
    for (const auto& e : DrawingRegistry::shared().entries())
        if (e.selector == "drawFOVWithFrame:fillColor:")
            entry = &e;
    // Same origin, but one frame is empty. The wedge is drawn at a fixed size from the origin, so
    // its elements must match exactly and its vertical extent is the origin's 5 plus constants:
    // 17.5 to 48.
    Recording small = record(*entry, { 5, 5, 0, 0 });
    Recording large = record(*entry, { 5, 5, 200, 100 });
    ASSERT_EQ(small.operations.size(), 3u);
    EXPECT_EQ(small.operations[0].path.elements(), large.operations[0].path.elements());
    Rect wedge = small.operations[0].path.tightBounds();
    EXPECT_NEAR(wedge.minY(), 5 + 12.5, 1e-4) << "the arc runs over the top of its circle";
    EXPECT_NEAR(wedge.maxY(), 5 + 43, 1e-4);
}

// Recorded paths are in canvas coordinates, with the context's transform applied. That is why the
// second drawing, made at (0, 0) inside its callback, can be checked at its final place.
TEST(MenuButtonsTest, DrawingInsideAndAtFixedSizeRestoreTheState)
{
    Recording r;
    gfx::ImageRenderer({ 100, 100 }).image([&](gfx::GraphicsContext& g) {
        g.setRecorder(&r.operations);
        MenuButtons::drawInside(Rect { 10, 20, 30, 30 }, [](const Rect& inner) { MenuButtons::drawStop(inner, ink); });
        // A 53 × 40 drawing fitted inside 106 × 40 is limited by the height, so its scale is
        // min(2, 1) = 1. The spare 53 points of width are split evenly, which gives the 26.5
        // checked below; the stop shape starts 14 points into its own frame, so its left edge
        // lands at 40.5.
        MenuButtons::drawFixedSize({ 0, 0, 106, 40 }, ResizingBehavior::fitInside, 53, 40, [] {
            MenuButtons::drawStop({ 0, 0, 53, 40 }, ink);
        });
        g.setRecorder(nullptr);
        // Read while the context is still alive, after both helpers have run. The identity
        // transform shows that neither the move nor the fit leaks out to the caller.
        EXPECT_EQ(g.stateDepth(), 0);
        EXPECT_EQ(g.ctm(), gfx::AffineTransform {});
    });
    ASSERT_EQ(r.operations.size(), 2u);
    Rect inside = r.operations[0].path.bounds();
    EXPECT_NEAR(inside.minX(), 10 + 8, 1e-9) << "the stop group of a 30-point frame, moved to the inner rectangle";
    Rect fixed = r.operations[1].path.bounds();
    EXPECT_NEAR(fixed.minX(), 26.5 + 14, 1e-9);
}

namespace {

// The direction of each sub-path of a recorded path: +1 clockwise on screen, −1 counter-clockwise, by the signed
// area of the outline with its curves sampled.
std::vector<int> windings(const gfx::BezierPath& path)
{
    std::vector<int> result;
    std::vector<gfx::Point> outline;
    gfx::Point last;
    // Closes off the outline collected so far and appends its direction. Fewer than three points
    // enclose nothing and add no entry, so calling this again on an emptied outline, as happens
    // when a move follows a close, is harmless.
    auto finish = [&] {
        if (outline.size() < 3) {
            outline.clear();
            return;
        }
        double area = 0;
        for (size_t i = 0; i < outline.size(); ++i) {
            // The modulo joins the last point back to the first, so an outline without an explicit
            // close is measured as if closed.
            gfx::Point a = outline[i], b = outline[(i + 1) % outline.size()];
            area += a.x * b.y - b.x * a.y;
        }
        // The sum is twice the signed area, and only its sign matters. With y growing downwards,
        // (0, 0), (1, 0), (1, 1) sums to +1 and runs clockwise on screen. An area of exactly zero
        // counts as −1.
        result.push_back(area > 0 ? 1 : -1);
        outline.clear();
    };
    for (const auto& e : path.elements()) {
        switch (e.kind) {
        case gfx::PathElement::Kind::moveTo:
            // A move can start a new sub-path while the previous one is still open, so that one is
            // measured first.
            finish();
            outline.push_back(e.point);
            break;
        case gfx::PathElement::Kind::lineTo:
            outline.push_back(e.point);
            break;
        case gfx::PathElement::Kind::curveTo:
            // Starts at 1 because the point at t = 0 is already the last one in the outline. The
            // final step has t = 1 and u = 0, so it lands exactly on the curve's end point.
            for (int i = 1; i <= 16; ++i) {
                double t = i / 16.0, u = 1 - t;
                outline.push_back(last * (u * u * u) + e.control1 * (3 * u * u * t) + e.control2 * (3 * u * t * t)
                    + e.point * (t * t * t));
            }
            break;
        case gfx::PathElement::Kind::close:
            finish();
            break;
        }
        // A curve element holds its two controls and its end but not its start, so the end of the
        // previous element has to be carried along.
        last = e.point;
    }
    finish();
    return result;
}

}

// With non-zero winding, a point inside one +1 and one −1 outline sums to 0 and stays empty, and a
// further +1 outline inside that hole fills it again. Reversing one sub-path would fill a hole
// without changing any extent, so the extents test could not notice it. The comparison also fixes
// the number and order of the sub-paths.
TEST(MenuButtonsTest, SubPathsRunInTheDirectionsThatCutTheHoles)
{
    struct Case {
        const char* selector;
        std::vector<std::vector<int>> paths; // Per fill, per sub-path.
    };
    const Case cases[] = {
        { "drawCameraWithFrame:fillColor:", { { 1, -1, 1, -1 } } },
        { "drawFilmCameraWithFrame:fillColor:", { { 1, -1, 1 } } },
        { "drawRecordingWithFrame:fillColor:", { { -1, 1, -1, -1 }, { 1 } } },
        { "drawWideWithFrame:fillColor:", { { -1, 1, 1, -1, -1, 1, 1 } } },
        { "drawEffectsButtonWithFrame:fillColor:", { { -1, 1, -1, 1 } } },
        { "drawLocationWarningWithFrame:fillColor:", { { 1, 1, -1 } } },
        { "drawCobButtonWithFrame:fillColor:", { { -1, 1, -1, 1 } } },
        { "drawGalleryButtonWithFrame:fillColor:", { { -1, 1, 1, 1 } } },
        { "drawItemCopyWithFrame:fillColor:", { { -1, 1 }, { 1 } } },
        { "drawPencilButtonWithFrame:fillColor:", { { 1, -1 }, { 1, 1, 1, -1 } } },
        { "drawHelpWithFrame:fillColor:", { { 1, -1 } } },
        { "drawLutWithFrame:fillColor:", { { 1, 1, 1 } } },
        { "drawPeopleButtonWithFrame:fillColor:", { { -1 } } },
        { "drawMoustacheWithFrame:fillColor:", { { 1 } } },
        { "drawPauseWithFrame:fillColor:", { { 1, 1 } } },
        { "drawListWithFrame:fillColor:", { { 1, 1, 1, 1, 1, 1 } } },
        { "drawMumpsWithFillColor:faceRect:rectangle:", { { 1, -1 }, { 1, 1 } } },
    };
    const auto& registry = DrawingRegistry::shared();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selector);
        Recording r = record({ "MenuButtons", c.selector, registry.find("MenuButtons", c.selector) }, { 0, 0, 80, 80 });
        ASSERT_EQ(r.operations.size(), c.paths.size());
        for (size_t i = 0; i < c.paths.size(); ++i)
            EXPECT_EQ(windings(r.operations[i].path), c.paths[i]) << "fill " << i;
    }
}

TEST(MenuButtonsTest, CogHasTheStatedElementsAndStraightTips)
{
    Recording r;
    gfx::ImageRenderer({ 256, 256 }).image([&](gfx::GraphicsContext& g) {
        g.setRecorder(&r.operations);
        MenuButtons::drawCobButton({ 0, 0, 256, 256 }, ink);
        g.setRecorder(nullptr);
    });
    ASSERT_EQ(r.operations.size(), 1u);
    int moves = 0, curves = 0, lines = 0, closes = 0;
    // Holds both ends of each straight line, start then end, so three lines give six points.
    std::vector<gfx::Point> lineEnds;
    gfx::Point last;
    for (const auto& e : r.operations[0].path.elements()) {
        switch (e.kind) {
        case gfx::PathElement::Kind::moveTo:
            ++moves;
            break;
        case gfx::PathElement::Kind::curveTo:
            ++curves;
            break;
        case gfx::PathElement::Kind::lineTo:
            ++lines;
            lineEnds.push_back(last);
            lineEnds.push_back(e.point);
            break;
        case gfx::PathElement::Kind::close:
            ++closes;
            break;
        }
        last = e.point;
    }
    EXPECT_EQ(moves, 4);
    EXPECT_EQ(curves, 126);
    EXPECT_EQ(lines, 3);
    EXPECT_EQ(closes, 4);
    // G1 is (48, 51, 157, 157); the three straight tips run 0.44141 to 0.55859 across their teeth.
    Rect g { 48, 51, 157, 157 };
    // Pairs in drawing order: down the right tooth, right to left along the bottom one, then up
    // the left one, which is clockwise on screen. On the right tooth, y runs from 51 + 0.44141 ×
    // 157, about 120.30, to 51 + 0.55859 × 157, about 138.70.
    std::vector<gfx::Point> expected { groupPoint(g, 1, 0.44141), groupPoint(g, 1, 0.55859), groupPoint(g, 0.55859, 1),
        groupPoint(g, 0.44141, 1), groupPoint(g, 0, 0.55859), groupPoint(g, 0, 0.44141) };
    ASSERT_EQ(lineEnds.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(lineEnds[i].x, expected[i].x, 1e-3) << i;
        EXPECT_NEAR(lineEnds[i].y, expected[i].y, 1e-3) << i;
    }
    gfx::Point start = r.operations[0].path.elements()[0].point;
    EXPECT_NEAR(start.x, g.minX() + 0.88812 * 157, 0.5) << "the inner outline starts on the right tooth's lower flank";
    EXPECT_NEAR(start.y, g.minY() + 0.5625 * 157, 0.05);
}

// Counts moves, lines and curves per fill, which catches a dropped or doubled segment too small to
// shift the bounds or a probed pixel. Closes are not counted, so a side drawn only by closing the
// path does not appear among the lines.
TEST(MenuButtonsTest, OutlinesHaveTheirStatedSegments)
{
    struct Case {
        const char* selector;
        size_t operation;
        int moves, lines, curves;
        const char* why;
    };
    // Sums are left unadded so that each term can be matched to a part of the outline: the
    // recording letters have 7 + 3 + 12 + 2 = 24 lines and 20 + 6 + 28 = 54 curves.
    const Case cases[] = {
        { "drawMoustacheWithFrame:fillColor:", 0, 1, 0, 56, "moustache: 56 curves" },
        { "drawPeopleButtonWithFrame:fillColor:", 0, 1, 13, 31, "people: 31 curves and 13 lines" },
        { "drawMumpsWithFillColor:faceRect:rectangle:", 0, 2, 0, 20, "hair 13 curves, face 7" },
        { "drawMumpsWithFillColor:faceRect:rectangle:", 1, 2, 0, 8, "eyes" },
        { "drawRecordingWithFrame:fillColor:", 0, 4, 7 + 3 + 12 + 2, 20 + 6 + 28, "R, counter, E and C" },
        { "drawEffectsButtonWithFrame:fillColor:", 0, 4, 3, 9 + 10 + 4 + 4, "eye" },
        { "drawHelpWithFrame:fillColor:", 0, 2, 2, 12 + 4, "question mark" },
        { "drawLutWithFrame:fillColor:", 0, 3, 6 + 6 + 8, 12, "letters" },
        { "drawItemCopyWithFrame:fillColor:", 0, 2, 10 + 8, 7, "copy: hollow and outline" },
        { "drawPencilButtonWithFrame:fillColor:", 0, 2, 3 + 13, 1 + 13, "page" },
        { "drawPencilButtonWithFrame:fillColor:", 1, 4, 4 + 3 + 4 + 12, 2 + 12, "pencil" },
    };
    const auto& registry = DrawingRegistry::shared();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Recording r = record({ "MenuButtons", c.selector, registry.find("MenuButtons", c.selector) }, { 0, 0, 80, 80 });
        ASSERT_GT(r.operations.size(), c.operation);
        int moves = 0, lines = 0, curves = 0;
        for (const auto& e : r.operations[c.operation].path.elements()) {
            // Each comparison adds 1 when true and 0 when false.
            moves += e.kind == gfx::PathElement::Kind::moveTo;
            lines += e.kind == gfx::PathElement::Kind::lineTo;
            curves += e.kind == gfx::PathElement::Kind::curveTo;
        }
        EXPECT_EQ(moves, c.moves);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(curves, c.curves);
    }
    // An offset, oblong frame shows that x and y scale separately and that the moustache uses the
    // frame itself, without rounding. The start lies at fractions 0.57898 and 0.4013, so x = 10 +
    // 0.57898 × 40 = 33.1592 and y = 20 + 0.4013 × 30 = 32.039.
    Recording moustache = record({ "MenuButtons", "drawMoustacheWithFrame:fillColor:",
                                     registry.find("MenuButtons", "drawMoustacheWithFrame:fillColor:") },
        { 10, 20, 40, 30 });
    gfx::Point start = moustache.operations[0].path.elements()[0].point;
    EXPECT_NEAR(start.x, 33.1592, 1e-9);
    EXPECT_NEAR(start.y, 32.039, 1e-9);
}
