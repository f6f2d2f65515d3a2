// The camera-move, trail, tripod, move, point-of-view, keyframe, target, remote, screen-mode, home, check, review,
// magnifier and badge drawings: their snapped groups, the paths and paints of each, pixels inside and outside the
// shapes and holes, and a contact sheet in the build folder.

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
using orv::test::subpaths;
using orv::test::windings;

namespace {

// Draws icons by sending their selectors to the registry and checks the results in two ways.
// Recorded operations give the paints, their order, winding, extents and key points, while a
// rendered bitmap shows which pixels end up inked, clear or black. argumentsFor supplies the frame
// and colour, record turns a drawing into a list of operations, and the tables pair a selector
// with expected values. An operation's index is its place in the painting order, so reordering a
// drawing's paints changes what several tables refer to. Fractions are measured in the group, the
// rectangle the frame snaps to, and not in the frame itself.
const Color ink = Color::rgba(0.2, 0.4, 0.6, 1);

const char* const move = "drawMoveWithFrame:fillColor:";
const char* const review = "drawReviewWithFrame:fillColor:";
const char* const cameraMove = "drawCameraMoveWithFrame:fillColor:";
const char* const trail = "drawTrailWithFrame:fillColor:";
const char* const home = "drawHomeWithFrame:fillColor:";
const char* const tripod = "drawTripodWithFrame:fillColor:";
const char* const pov = "drawPovWithFrame:fillColor:";
const char* const pip = "drawPipWithFrame:fillColor:";
const char* const addKeyframe = "drawAddkeyFrameWithFrame:fillColor:";
const char* const startKeyframe = "drawStartKeyframeWithFrame:fillColor:";
const char* const magnify = "drawMagnifyWithFrame:fillColor:";
const char* const target = "drawTargetWithFrame:fillColor:";
const char* const remote = "drawRemoteWithFrame:fillColor:";
const char* const check = "drawCheckWithFrame:fillColor:";
const char* const full = "drawFullWithFrame:fillColor:";
const char* const wires = "drawWiresWithFrame:fillColor:";
const char* const regularScreen = "drawRegularScreenWithFrame:fillColor:";
const char* const pdf = "drawPdfWithFrame:fillColor:";
const char* const imageIcon = "drawImageIconWithFrame:fillColor:";

// Drives both the registry check and the contact sheet, so a selector declared above but left out
// here gets neither. The other tests keep tables of their own.
const char* const all[] = { move, review, cameraMove, trail, home, tripod, pov, pip, addKeyframe, startKeyframe,
    magnify, target, remote, check, full, wires, regularScreen, pdf, imageIcon };

// Sets the frame and the colour and leaves the other arguments at their defaults, which is enough
// because the selectors above name no label but frame and fillColor.
DrawingArguments argumentsFor(const Rect& frame, const Color& color = ink)
{
    DrawingArguments a;
    a.frame = frame;
    a.fillColor = color;
    return a;
}

// Gives one entry per paint in painting order, drawn in the default ink, so the tests can compare
// colours with ink directly.
std::vector<gfx::RecordedOperation> record(const char* selector, const Rect& frame)
{
    return orv::test::recordDrawing(selector, argumentsFor(frame));
}

}

TEST(CameraMoveIconArtTest, EveryDrawingIsRegisteredUnderItsSelector)
{
    for (const char* selector : all) {
        SCOPED_TRACE(selector);
        // The lookup needs the class as well as the selector; the same selector under another
        // class can be a different drawing.
        EXPECT_NE(DrawingRegistry::shared().find("MenuButtons", selector), nullptr);
    }
}

TEST(CameraMoveIconArtTest, EachDrawingPaintsItsPathsInOrder)
{
    using Kind = gfx::RecordedOperation::Kind;
    struct Paint {
        Kind kind;
        size_t subpaths;
        // Marks a paint that is opaque black whatever fill colour is passed. In this table that is
        // the disc behind pdf and imageIcon.
        bool black;
    };
    struct Case {
        const char* selector;
        std::vector<Paint> paints;
    };
    // A leg is a stroke and not a fill, so its thickness is a setting of the path and not part of
    // its outline; TheTripodsLegsStayTwoPointsWide checks that setting.
    const Paint filled1 { Kind::fill, 1, false }, disc { Kind::fill, 1, true }, leg { Kind::stroke, 1, false };
    auto filled = [](size_t n) { return Paint { Kind::fill, n, false }; };
    // The number counts every subpath in one paint, holes included: wires has 5, two frames with a
    // hole each and a dot. Where a drawing has several paints their order matters, as later ones
    // lie on top: the badges need the disc first, or it would cover the glyph.
    const Case cases[] = {
        { move, { filled(10) } },
        { review, { filled(5) } },
        { cameraMove, { filled(25), filled1 } },
        { trail, { filled(9) } },
        { home, { filled(2) } },
        { tripod, { filled1, leg, leg } },
        { pov, { filled(7) } },
        { pip, { filled(6) } },
        { addKeyframe, { filled(2) } },
        { startKeyframe, { filled(2) } },
        { magnify, { filled(2) } },
        { target, { filled(2) } },
        { remote, { filled(4) } },
        { check, { filled(3) } },
        { full, { filled(2), filled(4) } },
        { wires, { filled(5) } },
        { regularScreen, { filled(3) } },
        { pdf, { disc, filled(8) } },
        { imageIcon, { disc, filled(3) } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selector);
        auto operations = record(c.selector, { 0, 0, 100, 100 });
        // An assertion and not an expectation, because the loop below uses the operation's index
        // in c.paints.
        ASSERT_EQ(operations.size(), c.paints.size());
        for (size_t i = 0; i < operations.size(); ++i) {
            EXPECT_EQ(operations[i].kind, c.paints[i].kind) << i;
            EXPECT_EQ(subpaths(operations[i].path), c.paints[i].subpaths) << i;
            EXPECT_EQ(operations[i].color, c.paints[i].black ? Color::rgba(0, 0, 0, 1) : ink) << i;
            // Without the even-odd rule, a hole stays open only if its subpath runs against the
            // outline around it. SubpathsWindAsTheirHolesNeed checks those directions.
            EXPECT_FALSE(operations[i].path.usesEvenOddFillRule());
        }
    }
}

TEST(CameraMoveIconArtTest, SubpathsWindAsTheirHolesNeed)
{
    // '-' anticlockwise on screen, '+' clockwise, one letter a subpath, one string a paint.
    struct Case {
        const char* selector;
        std::vector<std::string> windings;
    };
    // Under the nonzero rule a point is filled when the signed turns around it don't add up to
    // zero. For wires, +-+-+ read from the outside in sums to 1, 0, 1, 0, 1: frame, gap, inner
    // frame, gap, dot. The two subpaths of home share a sign and so can't cut a hole in each
    // other. Reversing one subpath can fill a hole while leaving every extent as it was. The
    // tripod has no row, as its body is a single subpath and its legs are strokes, to which
    // winding means nothing.
    const Case cases[] = {
        { move, { "-+-+-+-+-+" } },
        { review, { "-----" } },
        { cameraMove, { "-------------------------", "-" } },
        { trail, { "---------" } },
        { home, { "--" } },
        { pov, { "+-+----" } },
        { pip, { "++++++" } },
        { addKeyframe, { "--" } },
        { startKeyframe, { "-+" } },
        { magnify, { "+-" } },
        { target, { "+-" } },
        { remote, { "--+-" } },
        { check, { "-+-" } },
        { full, { "-+", "++++" } },
        { wires, { "+-+-+" } },
        { regularScreen, { "+-+" } },
        { pdf, { "+", "-++++---" } },
        { imageIcon, { "+", "+-+" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selector);
        auto operations = record(c.selector, { 0, 0, 100, 100 });
        ASSERT_EQ(operations.size(), c.windings.size());
        for (size_t i = 0; i < operations.size(); ++i) {
            // Comparing whole strings checks the number of subpaths and their order along with
            // their directions.
            EXPECT_EQ(windings(operations[i].path), c.windings[i]) << i;
        }
    }
}

TEST(CameraMoveIconArtTest, TheTrailsPiecesKeepTheirPlaces)
{
    // Each piece's extent in fractions of the group, in the order the path holds them.
    struct Extent {
        double x0, x1, y0, y1;
        const char* why;
    };
    // The dash numbers don't follow the rows: after dash 3 come 6, 5 and 4. Rows and pieces are
    // paired by index, so sorting the table by name would compare the wrong pairs.
    const Extent pieces[] = {
        { 0.13951, 0.29534, 0.93041, 1, "dash 1" },
        { 0, 0.12185, 0.81638, 0.95555, "x-mark" },
        { 0.34769, 0.41321, 0.73581, 0.91509, "dash 2" },
        { 0.28687, 0.36679, 0.48183, 0.65697, "dash 3" },
        { 0.69792, 0.85931, 0.42639, 0.48563, "dash 6" },
        { 0.51187, 0.64251, 0.26667, 0.40306, "dash 5" },
        { 0.30512, 0.43701, 0.26385, 0.40400, "dash 4" },
        { 0.91563, 1, 0.22277, 0.39653, "dash 7" },
        { 0.87362, 0.99285, 0, 0.14007, "arrow head" },
    };
    // The group that a 100-point frame snaps to, as in the first trail row of
    // ShapesFillTheirSnappedGroups. With it dash 1 should run from 12 + 0.13951 * 76 = 22.60 to 12
    // + 0.29534 * 76 = 34.45 across.
    const Rect g { 12, 16, 76, 65 };
    auto operations = record(trail, { 0, 0, 100, 100 });
    ASSERT_EQ(operations.size(), 1u);
    // Split the path at its moves.
    std::vector<gfx::BezierPath> parts;
    for (const auto& e : operations[0].path.elements()) {
        // A moveTo opens a new part before anything is appended, so that back() has a part to
        // return. This relies on the path beginning with a moveTo.
        if (e.kind == gfx::PathElement::Kind::moveTo)
            parts.emplace_back();
        // Taken as a reference so that the elements land in the vector, and taken after
        // emplace_back, which may move the parts and leave an earlier reference dangling.
        gfx::BezierPath& part = parts.back();
        switch (e.kind) {
        case gfx::PathElement::Kind::moveTo:
            part.moveTo(e.point);
            break;
        case gfx::PathElement::Kind::lineTo:
            part.lineTo(e.point);
            break;
        case gfx::PathElement::Kind::curveTo:
            // The end point goes first and the two control points after it.
            part.curveTo(e.point, e.control1, e.control2);
            break;
        case gfx::PathElement::Kind::close:
            part.close();
            break;
        }
    }
    // Two dashes joined into one subpath, or a stray extra one, stop the test here, before the
    // rows are read by index.
    ASSERT_EQ(parts.size(), std::size(pieces));
    for (size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(pieces[i].why);
        Rect box = parts[i].tightBounds();
        // Within a quarter of a point in a 100-point frame.
        EXPECT_NEAR(box.minX(), g.minX() + pieces[i].x0 * g.width(), 0.25);
        EXPECT_NEAR(box.maxX(), g.minX() + pieces[i].x1 * g.width(), 0.25);
        EXPECT_NEAR(box.minY(), g.minY() + pieces[i].y0 * g.height(), 0.25);
        EXPECT_NEAR(box.maxY(), g.minY() + pieces[i].y1 * g.height(), 0.25);
    }
}

TEST(CameraMoveIconArtTest, TheTripodsLegsStayTwoPointsWide)
{
    // The frames differ in both size and shape, so a width scaled from either side of the frame
    // could not be 2 in both.
    for (Rect frame : { Rect { 0, 0, 20, 20 }, Rect { 0, 0, 200, 100 } }) {
        SCOPED_TRACE(frame);
        auto operations = record(tripod, frame);
        ASSERT_EQ(operations.size(), 3u);
        // Operation 0 is the filled body; 1 and 2 are the legs.
        EXPECT_EQ(operations[1].path.lineWidth(), 2);
        EXPECT_EQ(operations[2].path.lineWidth(), 2);
        // A butt cap ends the ink where the line ends. A square or round cap would carry it half
        // the line width further, a point past the leg's foot.
        EXPECT_EQ(operations[1].path.lineCap(), gfx::LineCap::butt);
    }
}

TEST(CameraMoveIconArtTest, ShapesFillTheirSnappedGroups)
{
    // Each case names a group rectangle the frame snaps to and the box, in fractions of that group, that one paint
    // of the drawing covers; a negative tolerance skips the right and bottom sides.
    struct Case {
        const char* selector;
        Rect frame;
        // Picks the paint by its place in the painting order: cameraMove has the x-mark and the
        // route at 0 and the camera at 1, and the badges have the disc at 0 and the glyph at 1.
        size_t operation;
        // Given as plain numbers and not worked out with snapGroup, so an edge that snaps wrongly
        // in a drawing can't shift the expected value along with it.
        Rect group;
        // The order is left, top, right, bottom, unlike Extent in the trail test, which keeps both
        // x values together. For the camera in a 100-point frame, 0.27105 means 7 + 0.27105 *
        // 87.82 = 30.80 and 1 means 94.82.
        double fx0, fy0, fx1, fy1;
        double tolerance; // In fractions of the group.
        const char* why;
    };
    // The frames separate ways of snapping that agree on a large square at the origin. The left
    // edge of move keeps its fraction at any size: 12.9 at 100 points, 2.9 at 20 and -0.1 at 0,
    // with right edges at 87, 17 and 0. A frame at 10.3 adds its 0.3 to the snapped offsets, so
    // the review there runs from 10.3 + 4.24 to 10.3 + 39. Between 59 and 60 the badge's inset
    // steps from 1 to 2 while the disc stays 57 wide.
    const Case cases[] = {
        { move, { 0, 0, 100, 100 }, 0, { 12.9, 12.79, 74.1, 74.21 }, 0, 0, 1, 1, 1e-5, "move" },
        { move, { 0, 0, 20, 20 }, 0, { 2.9, 2.79, 14.1, 14.21 }, 0, 0, 1, 1, 1e-5, "move, 20" },
        { move, { 0, 0, 0, 0 }, 0, { -0.1, -0.21, 0.1, 0.21 }, 0, 0, 1, 1, 1e-5, "move in an empty frame" },
        { review, { 0, 0, 100, 100 }, 0, { 9.24, 43.8, 79.76, 13.2 }, 0, 0, 1, 1, 5e-4, "review" },
        { review, { 10.3, 20.7, 44, 30 }, 0, { 14.54, 33.5, 34.76, 4.2 }, 0, 0, 1, 1, 5e-4,
            "review snapped from the frame's own edges" },
        { review, { 0, 0, 100, 0 }, 0, { 9.24, -0.2, 79.76, 0.2 }, 0, 0, 1, 1, 5e-4,
            "review in a frame of no height lies just above it" },
        { cameraMove, { 0, 0, 100, 100 }, 1, { 7, 10, 87.82, 71.37 }, 0.27105, 0.624, 1, 1, 1e-4, "camera" },
        { cameraMove, { 0, 0, 20, 20 }, 1, { 1, 2, 17.82, 14.37 }, 0.27105, 0.624, 1, 1, 1e-4, "camera, 20" },
        { cameraMove, { 0, 0, 0, 100 }, 1, { -0.18, 10, 0.18, 71.37 }, 0.27105, 0.624, 1, 1, 1e-4,
            "a frame of no width draws the camera into the 0.18 points left of it" },
        { cameraMove, { 0, 0, 100, 100 }, 0, { 7, 10, 87.82, 71.37 }, 0, 0, 0.72137, 0.8142, 1e-3,
            "the x-mark and the route" },
        { tripod, { 0, 0, 100, 100 }, 0, { 28, 18, 50, 65.5 }, 0, 0, 1, 0.42975, 1e-5, "tripod body" },
        { tripod, { 0, 0, 100, 100 }, 1, { 28, 18, 50, 65.5 }, 0.38749, 0.42856, 0.7125, 1, 1e-5,
            "the right leg reaches the bottom on the half point" },
        { tripod, { 0, 0, 20, 20 }, 0, { 6, 4, 10, 12.5 }, 0, 0, 1, 0.42975, 1e-5, "tripod, 20" },
        { tripod, { 0, 0, 200, 100 }, 0, { 55, 18, 100, 65.5 }, 0, 0, 1, 0.42975, 1e-5, "tripod stretched" },
        { tripod, { 10.25, 20.5, 40, 40 }, 1, { 21.25, 27.5, 20, 26.5 }, 0.38749, 0.42856, 0.7125, 1, 1e-5,
            "tripod keeps the fractions of its frame's origin" },
        { tripod, { 100, 0, -100, 100 }, 0, { 28, 18, 50, 65.5 }, 0, 0, 1, 0.42975, 1e-5,
            "a negative width draws as the standardised frame" },
        { trail, { 0, 0, 100, 100 }, 0, { 12, 16, 76, 65 }, 0, 0, 1, 1, 0.01, "trail" },
        { trail, { 0, 0, 200, 100 }, 0, { 24, 16, 152, 65 }, 0, 0, 1, 1, 0.01, "trail stretched" },
        { trail, { 10.25, 20.5, 40, 40 }, 0, { 15.25, 26.5, 30, 27 }, 0, 0, 1, 1, 0.01, "trail off the origin" },
        { trail, { 0.5, 0.25, 50, 50 }, 0, { 6.5, 8.25, 38, 33 }, 0, 0, 1, 1, 0.01, "trail, fractional origin" },
        { trail, { 0, 0, 30, 30 }, 0, { 4, 5, 22, 19 }, 0, 0, 1, 1, 0.01, "trail, 30" },
        { trail, { 0, 0, 5, 5 }, 0, { 1, 1, 3, 3 }, 0, 0, 1, 1, 0.01, "trail squared by rounding" },
        { addKeyframe, { 0, 0, 100, 100 }, 0, { 24, 24, 52, 52 }, 0, 0, 1, 1, 1e-5, "tag" },
        { addKeyframe, { 0, 0, 30, 30 }, 0, { 7, 7, 16, 16 }, 0, 0, 1, 1, 1e-5, "tag, 30" },
        { addKeyframe, { 0, 0, 3, 3 }, 0, { 1, 1, 1, 1 }, 0, 0, 1, 1, 1e-5, "tag, 3" },
        { startKeyframe, { 0, 0, 100, 100 }, 0, { 12, 15, 73, 73 }, 0, 0, 1, 1, 1e-5, "disc" },
        { startKeyframe, { 0, 0, 30, 30 }, 0, { 4, 4, 22, 22 }, 0, 0, 1, 1, 1e-5, "disc, 30" },
        { startKeyframe, { 0, 0, 10.5, 10.5 }, 0, { 1, 2, 8, 7 }, 0, 0, 1, 1, 1e-5, "disc a point wider than tall" },
        { startKeyframe, { 0, 0, 60, 40 }, 0, { 7, 6, 44, 29 }, 0, 0, 1, 1, 1e-5, "disc stretched" },
        { pdf, { 0, 0, 100, 100 }, 0, { 3, 3, 95, 95 }, 0, 0, 1, 1, 1e-9, "badge disc" },
        { pdf, { 0.5, 0.25, 44, 44 }, 0, { 1.5, 1.25, 42, 42 }, 0, 0, 1, 1, 1e-9, "badge off the origin" },
        { imageIcon, { 0, 0, 20, 20 }, 0, { 1, 1, 19, 19 }, 0, 0, 1, 1, 1e-9, "badge, 20" },
        { imageIcon, { 0, 0, 10, 10 }, 0, { 0, 0, 10, 10 }, 0, 0, 1, 1, 1e-9, "badge without inset" },
        { pdf, { 0, 0, 59, 59 }, 0, { 1, 1, 57, 57 }, 0, 0, 1, 1, 1e-9, "badge, 59" },
        { pdf, { 0, 0, 60, 60 }, 0, { 2, 2, 57, 57 }, 0, 0, 1, 1, 1e-9, "badge, 60" },
        { imageIcon, { 0, 0, 200, 100 }, 0, { 5, 3, 190, 95 }, 0, 0, 1, 1, 1e-9, "badge stretched" },
        { pdf, { 0, 0, 100, 100 }, 1, { 3, 3, 95, 95 }, 0.17977, 0.11541, 0.78947, 0.81579, 1e-5, "document" },
        { imageIcon, { 0, 0, 100, 100 }, 1, { 3, 3, 95, 95 }, 0.23698, 0.23684, 0.76316, 0.76316, 1e-3, "picture" },
        { pip, { 0, 0, 100, 100 }, 0, { 22.56, 22.56, 57.44, 57.44 }, 0, 0, 1, 1, 1e-5, "merge" },
        { pip, { 0, 0, 44, 44 }, 0, { 9.56, 9.56, 25.44, 25.44 }, 0, 0, 1, 1, 1e-5, "merge, 44" },
        { pip, { 10.5, 20.25, 44, 44 }, 0, { 20.06, 29.81, 25.44, 25.44 }, 0, 0, 1, 1, 1e-5, "merge off the origin" },
        { pip, { 0, 0, 100, 50 }, 0, { 22.56, 10.56, 57.44, 29.44 }, 0, 0, 1, 1, 1e-5, "merge squeezed" },
        { pip, { 0, 0, 0, 0 }, 0, { -0.44, -0.44, 0.44, 0.44 }, 0, 0, 1, 1, 1e-5, "merge in an empty frame" },
        { full, { 0, 0, 100, 100 }, 0, { 5, 16.62, 88.23, 71.38 }, 0, 0, 1, 1, 1e-5, "full screen brackets" },
        { full, { 0, 0, 100, 100 }, 1, { 5, 16.62, 88.23, 71.38 }, 0.15924, 0.34364, 0.92096, 0.64405, 1e-5,
            "the letters, the U dipping below the base line" },
        { full, { 0, 0, 44, 44 }, 0, { 2, 7.62, 39.23, 31.38 }, 0, 0, 1, 1, 1e-5, "full screen, 44" },
        { full, { 10.5, 20.25, 44, 44 }, 0, { 12.5, 27.87, 39.23, 31.38 }, 0, 0, 1, 1, 1e-5, "full off the origin" },
        { full, { 0, 0, 100, 50 }, 0, { 5, 8.62, 88.23, 35.38 }, 0, 0, 1, 1, 1e-5, "full squeezed" },
        { full, { 0, 0, 0, 0 }, 0, { 0, -0.38, 0.23, 0.38 }, 0, 0, 1, 1, 1e-5, "full in an empty frame" },
        { remote, { 0, 0, 100, 100 }, 0, { 21, 21, 62, 55 }, 0, 0, 1, 1, 2e-3, "remote" },
        { remote, { 0, 0, 200, 100 }, 0, { 43, 21, 122, 55 }, 0, 0, 1, 1, 2e-3, "remote stretched" },
        { pov, { 0, 0, 100, 100 }, 0, { 8.33, 25.23, 82.67, 43.77 }, 0, 0, 1, 1, 1e-5, "point of view" },
        { pov, { 0, 0, 0, 0 }, 0, { 0, 0, 0.33, 0.23 }, 0, 0, 1, 1, 1e-5, "point of view in an empty frame" },
        { target, { 0, 0, 100, 100 }, 0, { 13, 13, 74.25, 74.19 }, 0, 0, 1, 1, 1e-5, "target" },
        { target, { 0, 0, 0, 0 }, 0, { 0, 0, 0.25, 0.19 }, 0, 0, 1, 1, 1e-5, "target in an empty frame" },
        { magnify, { 0, 0, 100, 100 }, 0, { 11, 10, 78, 79 }, 0, 0, 1, 1, 2e-3, "magnifier" },
        { home, { 0, 0, 100, 100 }, 0, { 7.95, 14.57, 84.05, 68.43 }, 0, 0, 1, 1, 3e-3, "house" },
        { home, { 0, 0, 5, 5 }, 0, { -0.05, 0.57, 5.05, 3.43 }, 0, 0, 1, 1, 3e-3, "a narrow house starts left of it" },
        { check, { 0, 0, 100, 100 }, 0, { 8, 8, 83, 83 }, 0, 0, 1, 1, 1e-5, "check" },
        { check, { 10.3, 20.7, 44, 30 }, 0, { 13.3, 22.7, 37, 25 }, 0, 0, 1, 1, 1e-5, "check off the origin" },
        { check, { 0, 0, 200, 100 }, 0, { 16, 8, 166, 83 }, 0, 0, 1, 1, 1e-5, "check stretched" },
        { wires, { 0, 0, 100, 100 }, 0, { 13, 20, 74, 52 }, 0, 0, 1, 1, 1e-9, "wires" },
        { regularScreen, { 0, 0, 100, 100 }, 0, { 13.44, 13, 71.56, 72.08 }, 0, 0, 1, 1, 1e-9, "regular screen" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto operations = record(c.selector, c.frame);
        // Stops a drawing with too few paints before its missing operation is indexed.
        ASSERT_GT(operations.size(), c.operation);
        // As a share of the group, a tolerance of 0.01 allows the trail 0.76 points across its 76
        // and 0.65 down its 65; the same number is tighter in a smaller frame.
        expectCovers(operations[c.operation].path, c.group, c.fx0, c.fy0, c.fx1, c.fy1, c.tolerance);
    }
}

TEST(CameraMoveIconArtTest, TheHouseAndTheCheckRingMeetTheirWorkedPoints)
{
    // The ridge's top and the four points where the ring touches its group, in a 100-point frame.
    auto house = record(home, { 0, 0, 100, 100 });
    ASSERT_EQ(house.size(), 1u);
    // Element 0 is the ridge only while the path starts there. The same outline begun at another
    // corner would fill the same pixels and still fail here.
    gfx::Point ridge = house[0].path.elements()[0].point;
    EXPECT_NEAR(ridge.x, 49.917, 5e-4);
    EXPECT_NEAR(ridge.y, 14.571, 5e-4);
    auto ring = record(check, { 0, 0, 100, 100 });
    ASSERT_EQ(ring.size(), 1u);
    const auto& e = ring[0].path.elements();
    ASSERT_GE(e.size(), 5u);
    // The ring's group is 8, 8, 83, 83, so its centre is at 8 + 41.5 = 49.5. The points touch top,
    // left, bottom and right in turn, which is anticlockwise on screen and matches the first '-'
    // in this drawing's winding string. Whole and half numbers are held exactly in binary, so
    // plain equality can be asked for.
    EXPECT_EQ(e[0].point, (gfx::Point { 49.5, 8 }));
    EXPECT_EQ(e[1].point, (gfx::Point { 8, 49.5 }));
    EXPECT_EQ(e[2].point, (gfx::Point { 49.5, 91 }));
    EXPECT_EQ(e[3].point, (gfx::Point { 91, 49.5 }));
    // The review's first point, on the second star.
    auto stars = record(review, { 0, 0, 100, 100 });
    ASSERT_EQ(stars.size(), 1u);
    // The group starts at 9.24 and is 79.76 wide, so this point lies 0.2923 of the way across,
    // well past the first star, which the pixel test samples at 0.09.
    EXPECT_NEAR(stars[0].path.elements()[0].point.x, 32.5523, 5e-4);
    EXPECT_NEAR(stars[0].path.elements()[0].point.y, 43.8805, 5e-4);
}

TEST(CameraMoveIconArtTest, PixelsInsideAndOutsideTheShapes)
{
    // clear is for places with no paint at all. On pdf and imageIcon the disc lies behind the
    // glyph, so the glyph's holes come out black and their rows expect black where other drawings
    // expect clear.
    enum Paint { clear, inked, black };
    struct Case {
        const char* selector;
        double fx, fy; // Fractions of the group.
        Paint paint;
        const char* why;
    };
    // The groups of a 100-point frame at the origin, drawn four pixels a point.
    auto group = [](const std::string& s) -> Rect {
        // The parameter is a std::string so that == compares text; two plain character pointers
        // would be compared by address. The rectangles repeat the groups listed for 100-point
        // frames in ShapesFillTheirSnappedGroups, so a changed group has to be updated in both
        // places.
        if (s == move)
            return { 12.9, 12.79, 74.1, 74.21 };
        if (s == review)
            return { 9.24, 43.8, 79.76, 13.2 };
        if (s == cameraMove)
            return { 7, 10, 87.82, 71.37 };
        if (s == tripod)
            return { 28, 18, 50, 65.5 };
        if (s == trail)
            return { 12, 16, 76, 65 };
        if (s == addKeyframe)
            return { 24, 24, 52, 52 };
        if (s == startKeyframe)
            return { 12, 15, 73, 73 };
        if (s == pdf || s == imageIcon)
            return { 3, 3, 95, 95 };
        if (s == pip)
            return { 22.56, 22.56, 57.44, 57.44 };
        if (s == full)
            return { 5, 16.62, 88.23, 71.38 };
        if (s == remote)
            return { 21, 21, 62, 55 };
        if (s == pov)
            return { 8.33, 25.23, 82.67, 43.77 };
        if (s == target)
            return { 13, 13, 74.25, 74.19 };
        if (s == magnify)
            return { 11, 10, 78, 79 };
        if (s == home)
            return { 7.95, 14.57, 84.05, 68.43 };
        if (s == check)
            return { 8, 8, 83, 83 };
        if (s == wires)
            return { 13, 20, 74, 52 };
        // What is left among the cases is regularScreen. A selector added to the table without a
        // branch above would have its fractions measured in this group.
        return { 13.44, 13, 71.56, 72.08 };
    };
    // Many points are paired across an edge. In the ring of move, 0.58 is inked and 0.50161 clear,
    // so a ring filled solid fails the second and a missing ring the first. In pdf the letters are
    // holes in the band: the P's stem expects black, and the counter inside it expects ink again.
    const Case cases[] = {
        { move, 0.5, 0.21, inked, "move: the up triangle's base" },
        { move, 0.5, 0.15, clear, "move: inside the up triangle" },
        { move, 0.85, 0.5, clear, "move: inside the right triangle" },
        { move, 0.97, 0.5, inked, "move: the right triangle's tip" },
        { move, 0.58, 0.5, inked, "move: the ring" },
        { move, 0.50161, 0.5, clear, "move: inside the ring" },
        { move, 0.3, 0.3, clear, "move: between the triangles" },
        { review, 0.09, 0.5, inked, "review: the first star" },
        { review, 0.91, 0.5, inked, "review: the last star" },
        { review, 0.1925, 0.37, clear, "review: between two stars' arms" },
        { review, 0.25, 0.1, clear, "review: beside the second star's top tip" },
        { review, 0.09, 0.9, clear, "review: between the first star's lower tips" },
        { cameraMove, 0.6, 0.7, inked, "camera move: the camera body" },
        { cameraMove, 0.95, 0.8, inked, "camera move: the hood" },
        { cameraMove, 0.07529, 0.08768, inked, "camera move: the x-mark's crossing" },
        { cameraMove, 0.07529, 0.02, clear, "camera move: between the x-mark's upper arms" },
        { cameraMove, 0.2895, 0.0877, inked, "camera move: a dash of the top run" },
        { cameraMove, 0.2443, 0.0877, clear, "camera move: the gap before it" },
        { cameraMove, 0.698, 0.2067, inked, "camera move: a dash of the right turn" },
        { cameraMove, 0.5647, 0.2647, clear, "camera move: inside the right turn" },
        { cameraMove, 0.015, 0.6186, inked, "camera move: the leftmost dash of the left turn" },
        { cameraMove, 0.1586, 0.6186, clear, "camera move: inside the left turn" },
        { tripod, 0.3, 0.2, inked, "tripod: the body" },
        { tripod, 0.9, 0.2, inked, "tripod: the hood" },
        { tripod, 0.75, 0.03, clear, "tripod: above the hood's narrow end" },
        { tripod, 0.55, 0.7143, inked, "tripod: the right leg" },
        { tripod, 0.38749, 0.8, clear, "tripod: between the legs" },
        { trail, 0.216, 0.975, inked, "trail: the first dash" },
        { trail, 0.06091, 0.88575, inked, "trail: the x-mark's crossing" },
        { trail, 0.06091, 0.82, clear, "trail: between the x-mark's upper arms" },
        { trail, 0.322, 0.93, clear, "trail: the gap between the first two dashes" },
        { trail, 0.321, 0.572, inked, "trail: the third dash" },
        { trail, 0.779, 0.462, inked, "trail: the sixth dash" },
        { trail, 0.89, 0.07, inked, "trail: the arrow's down arm" },
        { trail, 0.93, 0.02, inked, "trail: the arrow's right arm" },
        { trail, 0.5, 0.5, clear, "trail: inside the S" },
        { home, 0.5, 0.035, inked, "house: the ridge" },
        { home, 0.5, 0.2, clear, "house: under the roof's inner apex" },
        { home, 0.16, 0.7, inked, "house: the left wall" },
        { home, 0.3, 0.7, clear, "house: inside" },
        { home, 0.16, 0.427, clear, "house: the gap between the wall and the roof" },
        { home, 0.5, 0.85, clear, "house: the door opening" },
        { home, 0.5, 0.655, inked, "house: the band over the door" },
        { home, 0.3, 0.97, inked, "house: the floor line" },
        { check, 0.5, 0.02, inked, "check: the ring" },
        { check, 0.5, 0.3, clear, "check: inside the ring" },
        { check, 0.4318, 0.63, inked, "check: the check's corner" },
        { check, 0.5867, 0.48845, inked, "check: the long leg" },
        { check, 0.6, 0.6, clear, "check: below the long leg" },
        { wires, 0.03, 0.5, inked, "wires: the outer frame" },
        { wires, 0.11, 0.5, clear, "wires: between the frames" },
        { wires, 0.19, 0.5, inked, "wires: the inner frame" },
        { wires, 0.35, 0.5, clear, "wires: inside the inner frame" },
        { wires, 0.49, 0.5, inked, "wires: the dot" },
        { regularScreen, 0.04, 0.5, inked, "regular screen: the frame" },
        { regularScreen, 0.3, 0.5, clear, "regular screen: inside" },
        { regularScreen, 0.505, 0.496, inked, "regular screen: the dot" },
        { pip, 0.975, 0.3, inked, "merge: the back frame's right side" },
        { pip, 0.8, 0.3, clear, "merge: inside the back frame" },
        { pip, 0.025, 0.7, inked, "merge: the front frame's left side" },
        { pip, 0.2, 0.7, clear, "merge: inside the front frame" },
        { pip, 0.66, 0.33, inked, "merge: a corner dash" },
        { pip, 0.5, 0.5, clear, "merge: the middle of the overlap" },
        { pip, 0.5, 0.33, clear, "merge: between two dashes" },
        { full, 0.175, 0.5, inked, "full: the F's stem" },
        { full, 0.25, 0.43, clear, "full: between the F's arms" },
        { full, 0.03, 0.8, inked, "full: the lower bracket" },
        { full, 0.2, 0.8, clear, "full: inside the lower bracket" },
        { full, 0.446, 0.625, inked, "full: the U's bowl" },
        { full, 0.446, 0.5, clear, "full: inside the U" },
        { full, 0.97, 0.2, inked, "full: the upper bracket" },
        { remote, 0.5, 0.035, inked, "remote: the screen's top" },
        { remote, 0.5, 0.5, clear, "remote: the screen" },
        { remote, 0.058, 0.936, inked, "remote: the dot" },
        { remote, 0.2035, 0.776, inked, "remote: the inner wave" },
        { remote, 0.267, 0.7066, clear, "remote: between the waves" },
        { remote, 0.3303, 0.6361, inked, "remote: the outer wave" },
        { remote, 0.058, 0.4, clear, "remote: the opening at the lower left" },
        { pov, 0.56, 0.4954, inked, "point of view: the pupil ring" },
        { pov, 0.59, 0.4954, clear, "point of view: the pupil's hole" },
        { pov, 0.387, 0.495, inked, "point of view: the front arc" },
        { pov, 0.2, 0.495, clear, "point of view: inside the eye" },
        { pov, 0.5, 0.495, clear, "point of view: between the arc and the pupil" },
        { pov, 0.9, 0.498, inked, "point of view: the middle ray" },
        { pov, 0.757, 0.12, inked, "point of view: the upper ray" },
        { target, 0.5, 0.86, inked, "target: the ring" },
        { target, 0.5, 0.5, clear, "target: inside the ring" },
        { target, 0.5, 0.04, inked, "target: the top tick" },
        { target, 0.3, 0.04, clear, "target: beside the tick" },
        { magnify, 0.02, 0.4, inked, "magnifier: the rim" },
        { magnify, 0.38, 0.38, clear, "magnifier: the lens" },
        { magnify, 0.85, 0.85, inked, "magnifier: the handle" },
        { magnify, 0.9, 0.6, clear, "magnifier: beside the handle" },
        { addKeyframe, 0.5, 0.5, inked, "tag" },
        { addKeyframe, 0.1, 0.9, clear, "tag: beside its point" },
        { startKeyframe, 0.15, 0.5, inked, "disc" },
        { startKeyframe, 0.6, 0.5, clear, "disc: the chevron" },
        { startKeyframe, 0.5, 0.3, clear, "disc: the chevron's upper arm" },
        { startKeyframe, 0.3, 0.5, inked, "disc: the notch" },
        { pdf, 0.05, 0.5, black, "pdf: the disc" },
        { pdf, 0.2, 0.5, inked, "pdf: the band" },
        { pdf, 0.3, 0.5, black, "pdf: the P's stem" },
        { pdf, 0.34, 0.507, inked, "pdf: the P's counter" },
        { pdf, 0.44, 0.53, black, "pdf: the D's stem" },
        { pdf, 0.49, 0.53, inked, "pdf: the D's counter" },
        { pdf, 0.65, 0.472, black, "pdf: the F's top arm" },
        { pdf, 0.5, 0.72, black, "pdf: the opening of the lower part" },
        { pdf, 0.24, 0.72, inked, "pdf: the document's wall" },
        { pdf, 0.5, 0.3, black, "pdf: inside the upper part" },
        { pdf, 0.5, 0.13, inked, "pdf: the document's top" },
        { pdf, 0.3, 0.25, inked, "pdf: the folded corner" },
        { pdf, 0.5, 0.395, black, "pdf: between the upper part and the band" },
        { imageIcon, 0.25, 0.5, inked, "image: the frame" },
        { imageIcon, 0.6, 0.35, black, "image: the sky" },
        { imageIcon, 0.4075, 0.407, inked, "image: the sun" },
        { imageIcon, 0.5, 0.7, inked, "image: the land" },
        { imageIcon, 0.49, 0.57, black, "image: above the valley" },
        { imageIcon, 0.1, 0.5, black, "image: the disc" },
    };
    // Together these keep the latest render, so neighbouring rows for one selector share it. Rows
    // out of order would still be checked against the right drawing, at the cost of another
    // render.
    std::string last;
    gfx::Image image;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        if (last != c.selector) {
            // A canvas of 100 points at scale 4 is 400 pixels on a side. The callback doesn't use
            // its context parameter and send is handed none, so the drawing has to be sent while
            // the callback runs.
            image = gfx::ImageRenderer({ 100, 100 }, 4).image([&](gfx::GraphicsContext&) {
                DrawingRegistry::shared().send("MenuButtons", c.selector, argumentsFor({ 0, 0, 100, 100 }));
            });
            last = c.selector;
        }
        Rect g = group(c.selector);
        gfx::Point p { g.minX() + c.fx * g.width(), g.minY() + c.fy * g.height() };
        // The cast drops the fraction and so picks the pixel that holds the point, as the
        // coordinates are positive. For the up triangle's base, x is 12.9 + 0.5 * 74.1 = 49.95,
        // pixel 199, and y is 12.79 + 0.21 * 74.21 = 28.37, pixel 113.
        Color colour = image.pixelColor(int(p.x * 4), int(p.y * 4));
        // A pixel cut by an edge has an alpha somewhere in the middle and fails both clear and
        // inked, so sample points need to keep away from edges. Once alpha shows paint, the blue
        // channel tells the ink, at 0.6, from the disc, at 0.
        switch (c.paint) {
        case clear:
            EXPECT_LT(colour.alpha(), 0.1) << p;
            break;
        case inked:
            EXPECT_GT(colour.alpha(), 0.9) << p;
            EXPECT_NEAR(colour.blue(), 0.6, 0.02) << p;
            break;
        case black:
            EXPECT_GT(colour.alpha(), 0.9) << p;
            EXPECT_LT(colour.blue(), 0.02) << p;
            break;
        }
    }
}

TEST(CameraMoveIconArtTest, ATranslucentGlyphShowsTheBadgesDisc)
{
    // Opaque ink would look the same with or without a disc behind it; white at half strength lets
    // the disc show in the mixture.
    const Color translucent = Color::rgba(1, 1, 1, 0.5);
    gfx::Image image = gfx::ImageRenderer({ 100, 100 }, 2).image([&](gfx::GraphicsContext&) {
        DrawingRegistry::shared().send("MenuButtons", pdf, argumentsFor({ 0, 0, 100, 100 }, translucent));
    });
    // Maps fractions of the badge's group, 3, 3, 95, 95, to pixels at scale 2: an fx of 0.3 gives
    // (3 + 28.5) * 2 = 63.
    auto at = [&](double fx, double fy) { return image.pixelColor(int((3 + fx * 95) * 2), int((3 + fy * 95) * 2)); };
    Color letter = at(0.3, 0.5), band = at(0.2, 0.5);
    // The P is a hole in the glyph, so only the disc paints here. An alpha of 1 shows that the
    // disc stays opaque and does not take the fill colour's 0.5.
    EXPECT_NEAR(letter.alpha(), 1, 0.01);
    EXPECT_LT(letter.red(), 0.02); // The P shows pure black.
    // Half-strength white over an opaque disc leaves an alpha of 0.5 + 0.5 * 1 = 1.
    EXPECT_NEAR(band.alpha(), 1, 0.01);
    EXPECT_NEAR(band.red(), 0.5, 0.02); // Half white over black.
}

TEST(CameraMoveIconArtTest, WritesAContactSheet)
{
    std::vector<orv::test::Tile> tiles;
    // One tile per selector, in the order of the list at the top. The test states no expectation
    // of its own; the sheet is there to be looked at.
    for (const char* selector : all)
        tiles.push_back({ selector, argumentsFor({}), "" });
    orv::test::writeContactSheet("art-contact-sheet-5.png", "art-5", tiles);
}
