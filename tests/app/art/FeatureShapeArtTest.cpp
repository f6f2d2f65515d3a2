// The triangle pointer, panel shapes, striped back arrow, monitor, storyboard arrows and frame-line editor icons:
// their selectors and classes, snapped groups at the worked examples, the state they leave behind, pixels inside
// and outside their shapes, and a contact sheet in the build folder.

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

// Sends drawings through the shared registry by class and selector and compares what they paint
// with numbers worked out beforehand. Many checks read recorded operations, which keep paint
// order, colours and paths; others render an image and read single pixels, or inspect a context
// after the call. One table of drawings drives the lookup, state and contact sheet tests, while
// the box, point and pixel tests keep rows of their own. Each recording or image has its own
// context, so no test depends on another having run.
const Color ink = Color::rgba(0.2, 0.4, 0.6, 1);
// Passed as the second colour. It differs from the ink in every channel but alpha, and neither is
// black, the fill a context starts with, so a recorded colour tells which argument it came from.
const Color accent = Color::rgba(0.9, 0.1, 0.1, 1);

struct Drawing {
    const char* className;
    const char* selector;
};

// A row added here is looked up, checked for the state it leaves and put on the contact sheet. The
// state test expects the ink as the last fill colour unless the selector has a branch of its own
// there.
const Drawing drawings[] = {
    { "OrvaneIcons", "drawTextInputBackWithFrame:" },
    { "OrvaneIcons", "drawTriangleWithFrame:fillColor:" },
    { "OrvaneIcons", "drawTopSliderArrowWithFrame:fillColor:highight:" },
    { "OrvaneIcons", "drawTrippleBackWithFrame:fillColor:highight:" },
    { "OrvaneIcons", "drawMonitorWithFrame:fillColor:" },
    { "OrvanePro", "drawBackArrowWithFrame:fillColor:" },
    { "Storyboard", "drawTowardsArrowWithFrame:fillColor:" },
    { "Storyboard", "drawLongAwayWithFrame:fillColor:" },
    { "Storyboard", "drawRightArrowWithFrame:fillColor:" },
    { "Storyboard", "drawLongTowardsWithFrame:fillColor:" },
    { "Storyboard", "drawTiltArrowWithFrame:fillColor:" },
    { "Storyboard", "drawAwayArrowWithFrame:fillColor:" },
    { "Storyboard", "drawButtonBackWithFrame:fillColor:" },
    { "Storyboard", "drawUpArrowWithFrame:fillColor:" },
    { "FrameLineButtons", "drawLargeCrossWithFrame:color:" },
    { "FrameLineButtons", "drawSmallCrossWithFrame:color:" },
    { "FrameLineButtons", "drawDotWithFrame:color:" },
    { "FrameLineButtons", "drawSmallDotWithFrame:color:" },
    { "FrameLineButtons", "drawFrameLinesWithFrame:color:" },
    { "FrameLineButtons", "drawLineThicknessWithFrame:color:" },
    { "FrameLineButtons", "drawLineStyleWithFrame:color:" },
    { "FrameLineButtons", "drawMoveWithFrame:color:" },
};

// Fills in both colours whatever the selector, so a drawing that takes only a frame gets them too.
DrawingArguments argumentsFor(const Rect& frame, const Color& fill = ink)
{
    DrawingArguments a;
    a.frame = frame;
    a.fillColor = fill;
    a.secondColor = accent;
    return a;
}

std::vector<gfx::RecordedOperation> record(
    const char* className, const char* selector, const Rect& frame, const Color& fill = ink)
{
    return test::recordDrawing(className, selector, argumentsFor(frame, fill));
}

// The box around all filled paths, curves included. Strokes and gradients are passed over, so an
// outline's or a glare's extent does not count; without a single fill the result is the default
// box.
Rect unionOfFills(const std::vector<gfx::RecordedOperation>& operations)
{
    Rect box;
    bool first = true;
    for (const auto& op : operations) {
        if (op.kind != gfx::RecordedOperation::Kind::fill)
            continue;
        Rect r = op.path.tightBounds();
        // The first fill replaces the default box instead of being joined to it, so that box
        // cannot stretch the result.
        box = first ? r : box.unionWith(r);
        first = false;
    }
    return box;
}

// Adds a default tolerance to the shared check. The call inside must keep its qualifier:
// unqualified, the name would find this function again and recurse without end.
void expectBox(const Rect& box, double x0, double y0, double x1, double y1, double tolerance = 1e-4)
{
    test::expectBox(box, x0, y0, x1, y1, tolerance);
}

}

TEST(FeatureShapeArtTest, EveryDrawingAnswersItsClassAndSelector)
{
    for (const auto& d : drawings) {
        SCOPED_TRACE(d.selector);
        // Only the registration is checked here; nothing is drawn.
        EXPECT_NE(DrawingRegistry::shared().find(d.className, d.selector), nullptr);
    }
    // One selector, two drawings: the receiving class decides.
    auto stripe = DrawingRegistry::shared().find("OrvanePro", "drawBackArrowWithFrame:fillColor:");
    auto menu = DrawingRegistry::shared().find("MenuButtons", "drawBackArrowWithFrame:fillColor:");
    EXPECT_NE(stripe, nullptr);
    EXPECT_NE(menu, nullptr);
    EXPECT_NE(stripe, menu);
    // The two move drawings differ in class and in keyword, color: against fillColor:, and must be
    // separate entries.
    EXPECT_NE(DrawingRegistry::shared().find("FrameLineButtons", "drawMoveWithFrame:color:"),
        DrawingRegistry::shared().find("MenuButtons", "drawMoveWithFrame:fillColor:"));
    // The keyword is part of the key: the class has a move drawing, but asking with fillColor:
    // must find nothing, neither that one nor the one of another class.
    EXPECT_EQ(DrawingRegistry::shared().find("FrameLineButtons", "drawMoveWithFrame:fillColor:"), nullptr);
}

TEST(FeatureShapeArtTest, ShapesFillTheirSnappedGroups)
{
    // The corners are canvas points, not fractions of the frame. The frame (10, 20, 150, 75) ends
    // at (160, 95), and its row expects 16 to 154 across and 23 to 92 down: 6 points in at either
    // side and 3 at top and bottom.
    struct Case {
        const char* className;
        const char* selector;
        Rect frame;
        double x0, y0, x1, y1;
        const char* why;
    };
    // Shifted frames show what is snapped. Moving the small triangle's frame by 0.5 moves its box
    // from 2.97–17.21 to 3.47–17.71 and keeps the width of 14.24. Both sizes of the editor icons
    // are needed since one is not the other halved: the large cross is 37 by 35 in the 120 by 80
    // frame and 18 by 18 in the 60 by 40 one.
    const Case cases[] = {
        { "OrvaneIcons", "drawTriangleWithFrame:fillColor:", { 0, 0, 124, 101 }, 18.97, 17, 108.21, 80.4,
            "triangle at its readout's size" },
        { "OrvaneIcons", "drawTriangleWithFrame:fillColor:", { 0, 0, 20, 20 }, 2.97, 3, 17.21, 16.4, "small triangle" },
        { "OrvaneIcons", "drawTriangleWithFrame:fillColor:", { 0.5, 0, 20, 20 }, 3.47, 3, 17.71, 16.4,
            "only the origin moves" },
        { "OrvanePro", "drawBackArrowWithFrame:fillColor:", { 0, 0, 50, 50 }, 3, 3, 48, 48, "stripe arrow" },
        { "OrvanePro", "drawBackArrowWithFrame:fillColor:", { 0, 0, 20, 20 }, 1, 1, 19, 19, "small stripe arrow" },
        { "OrvanePro", "drawBackArrowWithFrame:fillColor:", { 0.5, 0.5, 20, 20 }, 1.5, 1.5, 19.5, 19.5,
            "margins snapped, origin not" },
        { "Storyboard", "drawTowardsArrowWithFrame:fillColor:", { 0, 0, 100, 100 }, 4, 4, 96, 96, "towards" },
        { "Storyboard", "drawTowardsArrowWithFrame:fillColor:", { 10, 20, 150, 75 }, 16, 23, 154, 92,
            "towards off the origin" },
        { "Storyboard", "drawAwayArrowWithFrame:fillColor:", { 0, 0, 100, 100 }, 8, 7, 93, 92, "away" },
        { "Storyboard", "drawLongAwayWithFrame:fillColor:", { 0, 0, 100, 100 }, 10.71, 7, 88.7, 92.59, "long away" },
        { "Storyboard", "drawLongTowardsWithFrame:fillColor:", { 0, 0, 100, 100 }, 7, 11, 93.85, 89.18,
            "long towards" },
        { "Storyboard", "drawRightArrowWithFrame:fillColor:", { 0, 0, 100, 100 }, 4.5, 9.37, 95.43, 89.75, "right" },
        { "Storyboard", "drawUpArrowWithFrame:fillColor:", { 0, 0, 100, 100 }, 7.16, 3.74, 92.5, 94.5, "up" },
        { "FrameLineButtons", "drawLargeCrossWithFrame:color:", { 0, 0, 120, 80 }, 42, 22, 79, 57, "large cross" },
        { "FrameLineButtons", "drawSmallCrossWithFrame:color:", { 0, 0, 120, 80 }, 47, 28, 73, 52, "small cross" },
        { "FrameLineButtons", "drawDotWithFrame:color:", { 0, 0, 120, 80 }, 51, 30, 70, 49, "dot" },
        { "FrameLineButtons", "drawSmallDotWithFrame:color:", { 0, 0, 120, 80 }, 54, 33, 67, 46, "small dot" },
        { "FrameLineButtons", "drawFrameLinesWithFrame:color:", { 0, 0, 120, 80 }, 17, 14, 104, 66, "frame lines" },
        { "FrameLineButtons", "drawMoveWithFrame:color:", { 0, 0, 120, 80 }, 38, 18, 81.86, 62, "move" },
        { "FrameLineButtons", "drawDotWithFrame:color:", { 0, 0, 60, 40 }, 26, 15, 35, 25, "a dot that is not square" },
        { "FrameLineButtons", "drawSmallDotWithFrame:color:", { 0, 0, 60, 40 }, 27, 17, 33, 23, "small dot, 60" },
        { "FrameLineButtons", "drawLargeCrossWithFrame:color:", { 0, 0, 60, 40 }, 21, 11, 39, 29, "large cross, 60" },
        { "FrameLineButtons", "drawSmallCrossWithFrame:color:", { 0, 0, 60, 40 }, 24, 14, 36, 26, "small cross, 60" },
        { "FrameLineButtons", "drawFrameLinesWithFrame:color:", { 0, 0, 60, 40 }, 9, 7, 52, 33, "frame lines, 60" },
        { "FrameLineButtons", "drawMoveWithFrame:color:", { 0, 0, 60, 40 }, 19, 9, 40.86, 31, "move, 60" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto operations = record(c.className, c.selector, c.frame);
        // Without any operation the union would be a default box and the corner mismatches would
        // mislead. Being fatal, this check ends the whole test, so later rows are not tried.
        ASSERT_FALSE(operations.empty());
        // The fractions are given to five places, so the corners land within a thousandth of a point.
        expectBox(unionOfFills(operations), c.x0, c.y0, c.x1, c.y1, 1e-3);
    }
}

// Pins single points of the paths, which a matching bounding box would not catch. The indices
// follow the order in which each drawing builds its path, so reordering its elements breaks these
// checks even if the shape stays the same.
TEST(FeatureShapeArtTest, PointsAtTheWorkedExamples)
{
    auto triangle = record("OrvaneIcons", "drawTriangleWithFrame:fillColor:", { 0, 0, 124, 101 });
    // Fatal, because the next line indexes the list and would read past its end if nothing was
    // recorded.
    ASSERT_EQ(triangle.size(), 1u);
    const auto& t = triangle[0].path.elements();
    ASSERT_EQ(t.size(), 5u);
    // The group is 89.24 wide from x 18.97 and 63.4 high from y 17. The apex lies 0.493 of the way
    // across, at 18.97 + 0.493 * 89.24 = 62.96532, so it is slightly left of the middle.
    EXPECT_NEAR(t[0].point.x, 62.96532, 1e-9);
    EXPECT_NEAR(t[0].point.y, 17, 1e-9);
    EXPECT_NEAR(t[1].point.x, 108.21, 1e-9);
    // The right corner sits at 0.99071 of the height, 17 + 0.99071 * 63.4 = 79.811014, a little
    // above the left corner at 80.4. The base therefore slopes and must not be taken for a level
    // line.
    EXPECT_NEAR(t[1].point.y, 79.811014, 1e-9);
    EXPECT_NEAR(t[2].point.x, 18.97, 1e-9);
    EXPECT_NEAR(t[2].point.y, 80.4, 1e-9);
    // The path returns to its first point with an element of its own before it closes, which is
    // why a triangle has five elements.
    EXPECT_EQ(t[3].point, t[0].point);
    EXPECT_EQ(t[4].kind, gfx::PathElement::Kind::close);

    auto arrow = record("OrvanePro", "drawBackArrowWithFrame:fillColor:", { 0, 0, 50, 50 });
    ASSERT_EQ(arrow.size(), 1u);
    const auto& a = arrow[0].path.elements();
    // The count is fixed first because the points below are picked by index.
    ASSERT_EQ(a.size(), 15u);
    // The group runs from 3 to 48, so a fraction f lands at 3 + f * 45: the apex at 0.50131 gives
    // 25.55895. The barbs, at 0.99804 and 0.99795 of the height, differ by less than a hundredth
    // of a point, which the tight tolerance still tells apart.
    EXPECT_NEAR(a[4].point.x, 25.55895, 1e-9); // The apex.
    EXPECT_NEAR(a[4].point.y, 3, 1e-9);
    EXPECT_NEAR(a[0].point.y, 47.9118, 1e-9); // The left barb.
    EXPECT_NEAR(a[5].point.y, 47.90775, 1e-9); // The right barb.
    EXPECT_NEAR(a[8].point.x, 25.7007, 1e-9); // The middle of the arch.
    EXPECT_NEAR(a[8].point.y, 38.36595, 1e-9);

    auto lineStyle = record("FrameLineButtons", "drawLineStyleWithFrame:color:", { 0, 0, 120, 80 });
    ASSERT_EQ(lineStyle.size(), 2u); // The bar first, then the dashes.
    expectBox(lineStyle[1].path.tightBounds(), 21, 48.99988, 99, 55);
    // The bar ends above y 34 and the dashes begin at about 49, so swapping the two operations
    // fails both checks.
    EXPECT_LT(lineStyle[0].path.tightBounds().maxY(), 34);

    auto cross = record("FrameLineButtons", "drawLargeCrossWithFrame:color:", { 0, 0, 120, 80 });
    ASSERT_EQ(cross.size(), 1u);
    const auto& upper = cross[0].path.elements();
    // The group runs from 22 to 57 down, with its middle at 39.5. This first point of the path, at
    // y 35.611, stays above that, in keeping with the open middle that the pixel test probes.
    EXPECT_NEAR(upper[0].point.x, 57.857, 1e-3);
    EXPECT_NEAR(upper[1].point.x, 62.746, 1e-3);
    EXPECT_NEAR(upper[0].point.y, 35.611, 1e-3);

    auto thickness = record("FrameLineButtons", "drawLineThicknessWithFrame:color:", { 0, 0, 120, 80 });
    // All the bars share one operation, so a single path gives the box of the whole icon.
    ASSERT_EQ(thickness.size(), 1u);
    // The top bar's upper edge bows above the group by a hair.
    expectBox(thickness[0].path.tightBounds(), 21, 20.94, 99, 56, 1e-3);

    auto move = record("FrameLineButtons", "drawMoveWithFrame:color:", { 0, 0, 120, 80 });
    const auto& m = move[0].path.elements();
    // The group's centre is (59.93, 40). The four tips miss it by about a tenth of a point or
    // less, up and down to opposite sides, so the arms are not mirror images and each tip has its
    // own number. The indices are not evenly spaced either: 2, 8, 14, then 21.
    EXPECT_NEAR(m[2].point.x, 60.044, 1e-3); // Up.
    EXPECT_NEAR(m[8].point.y, 40.098, 1e-3); // Right.
    EXPECT_NEAR(m[14].point.x, 59.855, 1e-3); // Down.
    EXPECT_NEAR(m[21].point.y, 40.010, 1e-3); // Left.
}

TEST(FeatureShapeArtTest, TheTrackWithThreeDots)
{
    // The five operations are the track's fill, its outline in the second colour and one for each
    // dot.
    auto operations = record("OrvaneIcons", "drawTrippleBackWithFrame:fillColor:highight:", { 0, 0, 190, 28 });
    ASSERT_EQ(operations.size(), 5u);
    EXPECT_EQ(operations[0].kind, gfx::RecordedOperation::Kind::fill);
    EXPECT_EQ(operations[0].color, ink);
    EXPECT_EQ(operations[1].kind, gfx::RecordedOperation::Kind::stroke);
    EXPECT_EQ(operations[1].color, accent);
    struct Dot {
        double x;
        const char* why;
    };
    // The rows must stay in paint order, right to left, since row i is compared with operation 2 +
    // i. Each dot is 5 points square: the right one runs from 174 to 179, which leaves 11 points
    // to the frame's edge at 190.
    const Dot dots[] = { { 174, "right dot, painted first" }, { 94, "middle dot" }, { 13, "left dot" } };
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(dots[i].why);
        EXPECT_EQ(operations[2 + i].color, Color::white());
        expectBox(operations[2 + i].path.tightBounds(), dots[i].x, 12, dots[i].x + 5, 17);
    }
    // Too narrow for the left dot's fixed margin: still draws, the dot comes out empty.
    auto narrow = record("OrvaneIcons", "drawTrippleBackWithFrame:fillColor:highight:", { 0, 0, 8, 28 });
    // The left dot's margin of 13 is wider than this 8-point frame. Only the number of operations
    // is checked, so a drawing that skipped the dot would fail.
    EXPECT_EQ(narrow.size(), 5u);
}

TEST(FeatureShapeArtTest, TheSliderArrowsPointerIsPaintedOverItsOutline)
{
    auto operations = record("OrvaneIcons", "drawTopSliderArrowWithFrame:fillColor:highight:", { 0, 0, 100, 40 });
    // The order is body, black outline, pointer. Painted last, the pointer covers the part of the
    // outline that runs beneath it; moved before the stroke it would have the line across it.
    ASSERT_EQ(operations.size(), 3u);
    EXPECT_EQ(operations[0].color, ink);
    EXPECT_EQ(operations[1].kind, gfx::RecordedOperation::Kind::stroke);
    EXPECT_EQ(operations[1].color, Color::black());
    EXPECT_EQ(operations[2].color, accent);
    Rect box = operations[0].path.tightBounds();
    EXPECT_NEAR(box.minX(), 0, 1e-9);
    // The body begins on the frame's left edge but stops 0.11 short of the right one, at 99.89 of
    // 100.
    EXPECT_NEAR(box.maxX(), 99.89, 1e-9);
}

TEST(FeatureShapeArtTest, TheThickArrowsShadeThePassedColour)
{
    struct Case {
        Color fill;
        Color dark, light;
        const char* why;
    };
    // In each row the dark shade has 0.5 as its largest channel and the light one has 1, with the
    // proportions and alpha kept: (0, 0.25, 0.5) is its own dark shade and doubles to (0, 0.5, 1).
    // The rows complement each other, as in the first two the light shade equals the passed colour
    // and in the last the dark one does, so no single row tells all three apart.
    const Case cases[] = {
        { Color::white(), Color::rgba(0.5, 0.5, 0.5, 1), Color::white(), "white gives a mid grey and white" },
        { Color::rgba(1, 0, 0, 0.5), Color::rgba(0.5, 0, 0, 0.5), Color::rgba(1, 0, 0, 0.5),
            "the alpha of the passed colour" },
        { Color::rgba(0, 0.25, 0.5, 1), Color::rgba(0, 0.25, 0.5, 1), Color::rgba(0, 0.5, 1, 1),
            "hue and saturation kept" },
    };
    // The shades are results of arithmetic and are compared to a millionth a channel. The passed
    // colour has to come through unchanged, so it is compared exactly below.
    auto near = [](const Color& a, const Color& b) {
        return std::abs(a.red() - b.red()) < 1e-6 && std::abs(a.green() - b.green()) < 1e-6
            && std::abs(a.blue() - b.blue()) < 1e-6 && std::abs(a.alpha() - b.alpha()) < 1e-6;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto away = record("Storyboard", "drawLongAwayWithFrame:fillColor:", { 0, 0, 100, 100 }, c.fill);
        // From back to front: dark, light, the passed colour, light again. The towards arrow has
        // one operation fewer and begins with the passed colour.
        ASSERT_EQ(away.size(), 4u);
        EXPECT_TRUE(near(away[0].color, c.dark)) << away[0].color;
        EXPECT_TRUE(near(away[1].color, c.light)) << away[1].color;
        EXPECT_EQ(away[2].color, c.fill);
        EXPECT_TRUE(near(away[3].color, c.light));
        auto towards = record("Storyboard", "drawLongTowardsWithFrame:fillColor:", { 0, 0, 100, 100 }, c.fill);
        ASSERT_EQ(towards.size(), 3u);
        EXPECT_EQ(towards[0].color, c.fill);
        EXPECT_TRUE(near(towards[1].color, c.dark));
        EXPECT_TRUE(near(towards[2].color, c.light));
    }
}

TEST(FeatureShapeArtTest, TheButtonBackDrawsTheTowardsArrowInsideItsBand)
{
    // In a frame 100 wide the band starts at 19 and is 63 wide, so the arrow drawn directly into
    // (19, 0, 63, 100) serves as the reference.
    auto back = record("Storyboard", "drawButtonBackWithFrame:fillColor:", { 0, 0, 100, 100 });
    auto towards = record("Storyboard", "drawLongTowardsWithFrame:fillColor:", { 19, 0, 63, 100 });
    ASSERT_EQ(back.size(), 3u);
    ASSERT_EQ(towards.size(), 3u);
    // Drawn at the origin into (0, 0, 63, 100) and moved by 19: the same snapped edges as a frame at x 19.
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The boxes can be compared directly because recorded paths are in canvas coordinates,
        // with the move by 19 already applied.
        Rect a = back[i].path.tightBounds(), b = towards[i].path.tightBounds();
        expectBox(a, b.minX(), b.minY(), b.maxX(), b.maxY(), 1e-9);
    }
    Rect band = unionOfFills(back);
    // Checks the band on its own, from 19 to 19 + 63 = 82, as agreement with the other drawing
    // says nothing about staying inside it.
    EXPECT_GE(band.minX(), 19);
    EXPECT_LE(band.maxX(), 82);

    auto offset = record("Storyboard", "drawButtonBackWithFrame:fillColor:", { 10, 20, 150, 75 });
    // The band takes whole points: in a frame 150 wide it starts 29 in, at x 39, and is 94 wide,
    // where 0.19 and 0.63 of the width would be 28.5 and 94.5.
    auto offsetTowards = record("Storyboard", "drawLongTowardsWithFrame:fillColor:", { 39, 20, 94, 75 });
    expectBox(unionOfFills(offset), unionOfFills(offsetTowards).minX(), unionOfFills(offsetTowards).minY(),
        unionOfFills(offsetTowards).maxX(), unionOfFills(offsetTowards).maxY(), 1e-9);
}

TEST(FeatureShapeArtTest, DrawingsLeaveTheStateAsTheCallerHadIt)
{
    for (const auto& d : drawings) {
        SCOPED_TRACE(d.selector);
        // A new context for each drawing, so what one leaves behind cannot hide or cause a failure
        // in the next.
        gfx::ImageRenderer({ 120, 120 }).image([&](gfx::GraphicsContext& g) {
            // The clip is smaller than the canvas but holds the whole frame, (5, 5) to (105, 105).
            // A drawing that resets the clip, or leaves a narrower one behind, then changes the
            // bounding box.
            g.clipToRect({ 0, 0, 110, 110 });
            Rect clip = g.clipBoundingBox();
            // Read before the call, so an unmatched save or restore inside the drawing shows up as
            // a different depth.
            int depth = g.stateDepth();
            DrawingRegistry::shared().send(d.className, d.selector, argumentsFor({ 5, 5, 100, 100 }));
            EXPECT_EQ(g.stateDepth(), depth);
            EXPECT_EQ(g.clipBoundingBox(), clip);
            EXPECT_EQ(g.alpha(), 1);
            EXPECT_EQ(g.blendMode(), gfx::BlendMode::normal);
            EXPECT_FALSE(g.shadow().isVisible());
            EXPECT_TRUE(g.ctm().isIdentity());
            // Made a string because == on the table's character pointers would compare addresses.
            // The branches below record which fill colour outlives each drawing; the long arrows
            // end on a computed shade, so there it is only required to differ from the ink.
            std::string selector = d.selector;
            // The fill colour is the last one set outside a bracket.
            if (selector == "drawTextInputBackWithFrame:")
                EXPECT_EQ(g.fillColor(), Color::rgba(0.129, 0.129, 0.129, 1));
            else if (selector == "drawTrippleBackWithFrame:fillColor:highight:")
                EXPECT_EQ(g.fillColor(), Color::rgba(1, 1, 1, 1));
            else if (selector == "drawTopSliderArrowWithFrame:fillColor:highight:")
                EXPECT_EQ(g.fillColor(), accent);
            else if (selector == "drawLongAwayWithFrame:fillColor:"
                || selector == "drawLongTowardsWithFrame:fillColor:")
                EXPECT_NE(g.fillColor(), ink);
            else if (selector == "drawButtonBackWithFrame:fillColor:")
                EXPECT_EQ(g.fillColor(), Color::black()); // Untouched: its painting lies inside its bracket.
            else
                EXPECT_EQ(g.fillColor(), ink);
        });
    }
}

TEST(FeatureShapeArtTest, TheTextInputBackCastsItsShadowInwards)
{
    gfx::Image image = test::renderDrawing(
        "OrvaneIcons", "drawTextInputBackWithFrame:", argumentsFor({ 0, 0, 100, 60 }), { 100, 60 });
    // The middle lies beyond the shadow's reach and shows the plain fill; the edges are measured
    // against it rather than against fixed numbers.
    Color middle = image.pixelColor(50, 30);
    EXPECT_NEAR(middle.red(), 0.129, 0.01);
    EXPECT_NEAR(middle.alpha(), 1, 1e-6);
    // The shadow falls down and to the left, so it darkens the inside of the top and right edges.
    EXPECT_LT(image.pixelColor(50, 1).red(), middle.red() - 0.02);
    // A shaded edge must be over 0.02 darker than the middle and a plain one within 0.01 of it.
    // The two ranges do not overlap, so a shadow cast to the wrong side fails at both edges.
    EXPECT_LT(image.pixelColor(98, 30).red(), middle.red() - 0.02);
    EXPECT_NEAR(image.pixelColor(1, 30).red(), middle.red(), 0.01);
    EXPECT_NEAR(image.pixelColor(50, 58).red(), middle.red(), 0.01);
}

TEST(FeatureShapeArtTest, TheMonitorsGlareStaysOnItsScreen)
{
    // A 100 by 100 frame: the group (4, 17.01, 92.92, 75.99).
    const Rect g { 4, 17.01, 92.92, 75.99 };
    auto operations = record("OrvaneIcons", "drawMonitorWithFrame:fillColor:", { 0, 0, 100, 100 });
    // The bezel with its screen cut out, the stand, then the glare as a gradient.
    ASSERT_EQ(operations.size(), 3u);
    EXPECT_EQ(operations[0].color, ink);
    EXPECT_EQ(operations[1].color, ink);
    EXPECT_EQ(operations[2].kind, gfx::RecordedOperation::Kind::gradient);
    // The bezel ends at 17.01 + 0.79241 * 75.99 = 77.23 and the stand starts at 17.01 + 0.83569 *
    // 75.99 = 80.51, which leaves a gap of about three points.
    expectBox(operations[0].path.tightBounds(), g.minX(), g.minY(), g.maxX(), g.minY() + 0.79241 * g.height(), 0.01);
    expectBox(operations[1].path.tightBounds(), g.minX() + 0.33342 * g.width(), g.minY() + 0.83569 * g.height(),
        g.minX() + 0.66645 * g.width(), g.maxY(), 0.01);
    // At the button's size.
    auto small = record("OrvaneIcons", "drawMonitorWithFrame:fillColor:", { 20, 5, 20, 20 });
    // The union leaves out the gradient, so this is the box of bezel and stand alone.
    expectBox(unionOfFills(small), 21, 8.01, 38.92, 24, 0.01);

    gfx::Image image = test::renderDrawing(
        "OrvaneIcons", "drawMonitorWithFrame:fillColor:", argumentsFor({ 0, 0, 100, 100 }), { 100, 100 });
    // Turns fractions of the group into a pixel by cutting off the decimals. For (0.5, 0.815) the
    // point is (50.46, 78.94), hence pixel (50, 78), whose row lies wholly within the gap from
    // 77.23 to 80.51; that is why its alpha can be expected to be exactly 0.
    auto at = [&](double fx, double fy) {
        gfx::Point p = groupPoint(g, fx, fy);
        return image.pixelColor(int(p.x), int(p.y));
    };
    Color left = at(0.075, 0.4), right = at(0.92, 0.4);
    // The canvas is transparent and the screen is a hole in the bezel, so the alpha read here is
    // the glare's own. It is white and fades from about 0.13 at the left to almost nothing at the
    // right.
    EXPECT_NEAR(left.alpha(), 0.1315, 0.02) << left;
    EXPECT_NEAR(left.red(), 1, 0.02);
    EXPECT_LT(right.alpha(), 0.03);
    EXPECT_GT(at(0.5, 0.4).alpha(), right.alpha());
    EXPECT_NEAR(at(0.03, 0.4).alpha(), 1, 1e-6); // The bezel.
    EXPECT_EQ(at(0.5, 0.815).alpha(), 0); // Between bezel and stand.
    EXPECT_NEAR(at(0.5, 0.9).alpha(), 1, 1e-6); // The neck.
    EXPECT_EQ(at(0.2, 0.9).alpha(), 0); // Beside the neck.
}

// Each selector listed has at least one painted and one clear point, so neither an empty drawing
// nor one that floods its frame can pass.
TEST(FeatureShapeArtTest, PixelsInsideAndOutsideTheShapes)
{
    // Frame and image have the same size and origin, so x and y serve both as frame points and as
    // pixel positions.
    struct Case {
        const char* className;
        const char* selector;
        double x, y; // In a 256-point frame at the origin.
        bool painted;
        const char* why;
    };
    const Case cases[] = {
        { "OrvaneIcons", "drawTriangleWithFrame:fillColor:", 128, 150, true, "triangle: inside" },
        { "OrvaneIcons", "drawTriangleWithFrame:fillColor:", 60, 80, false, "triangle: beside the apex" },
        { "OrvanePro", "drawBackArrowWithFrame:fillColor:", 128, 120, true, "stripe arrow: body" },
        { "OrvanePro", "drawBackArrowWithFrame:fillColor:", 128, 225, false, "stripe arrow: under the arch" },
        { "OrvanePro", "drawBackArrowWithFrame:fillColor:", 40, 60, false, "stripe arrow: beside the apex" },
        { "Storyboard", "drawTowardsArrowWithFrame:fillColor:", 160, 160, true, "towards: shaft" },
        { "Storyboard", "drawTowardsArrowWithFrame:fillColor:", 230, 40, false, "towards: opposite corner" },
        { "Storyboard", "drawAwayArrowWithFrame:fillColor:", 200, 200, true, "away: head" },
        { "Storyboard", "drawAwayArrowWithFrame:fillColor:", 40, 200, false, "away: off the shaft" },
        { "Storyboard", "drawRightArrowWithFrame:fillColor:", 100, 128, true, "right: shaft" },
        { "Storyboard", "drawRightArrowWithFrame:fillColor:", 100, 40, false, "right: above the shaft" },
        { "Storyboard", "drawUpArrowWithFrame:fillColor:", 128, 150, true, "up: shaft" },
        { "Storyboard", "drawUpArrowWithFrame:fillColor:", 40, 150, false, "up: beside the shaft" },
        { "Storyboard", "drawTiltArrowWithFrame:fillColor:", 90, 80, true, "tilt: head" },
        { "Storyboard", "drawTiltArrowWithFrame:fillColor:", 200, 80, false, "tilt: above the body" },
        { "Storyboard", "drawLongAwayWithFrame:fillColor:", 128, 150, true, "long away: top face" },
        { "Storyboard", "drawLongAwayWithFrame:fillColor:", 40, 150, false, "long away: beside the shaft" },
        { "Storyboard", "drawLongTowardsWithFrame:fillColor:", 128, 100, true, "long towards: top face" },
        { "Storyboard", "drawLongTowardsWithFrame:fillColor:", 40, 60, false, "long towards: beside the tail" },
        { "Storyboard", "drawButtonBackWithFrame:fillColor:", 128, 100, true, "button back: the arrow" },
        { "Storyboard", "drawButtonBackWithFrame:fillColor:", 30, 100, false, "button back: left of its band" },
        { "FrameLineButtons", "drawLargeCrossWithFrame:color:", 127, 80, true, "large cross: upper arm" },
        { "FrameLineButtons", "drawLargeCrossWithFrame:color:", 127, 128, false, "large cross: open middle" },
        { "FrameLineButtons", "drawDotWithFrame:color:", 128, 128, true, "dot" },
        { "FrameLineButtons", "drawDotWithFrame:color:", 100, 128, false, "beside the dot" },
        { "FrameLineButtons", "drawFrameLinesWithFrame:color:", 37, 50, true, "frame lines: top-left bracket" },
        { "FrameLineButtons", "drawFrameLinesWithFrame:color:", 128, 128, false, "frame lines: inside" },
        { "FrameLineButtons", "drawLineThicknessWithFrame:color:", 128, 172, true, "thickness: thickest bar" },
        { "FrameLineButtons", "drawLineThicknessWithFrame:color:", 128, 150, false, "thickness: gap" },
        { "FrameLineButtons", "drawLineStyleWithFrame:color:", 50, 170, true, "style: end dash" },
        { "FrameLineButtons", "drawLineStyleWithFrame:color:", 62, 170, false, "style: gap between dashes" },
        { "FrameLineButtons", "drawMoveWithFrame:color:", 128, 128, true, "move: the crossing" },
        { "FrameLineButtons", "drawMoveWithFrame:color:", 100, 90, false, "move: between the arms" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        gfx::Image image = test::renderDrawing(c.className, c.selector, argumentsFor({ 0, 0, 256, 256 }), { 256, 256 });
        double alpha = image.pixelColor(int(c.x), int(c.y)).alpha();
        // An edge pixel, partly covered, can fall between the two limits and fail either way, so a
        // probe has to be placed well inside or well outside the shape.
        if (c.painted)
            EXPECT_GT(alpha, 0.9);
        else
            EXPECT_LT(alpha, 0.1);
    }
}

TEST(FeatureShapeArtTest, WritesAContactSheet)
{
    // The frame is left empty because the sheet sets its own for each tile. It also replaces the
    // fill with translucent red on the sheet, while the close-ups keep the ink. The class must be
    // given, since a tile otherwise goes to MenuButtons.
    std::vector<test::Tile> tiles;
    for (const auto& d : drawings)
        tiles.push_back({ d.selector, argumentsFor({}), "", d.className });
    // The 22 drawings fill five rows of five columns. This test can fail on a drawing too, when
    // all the pixels sampled from it are clear. Close-ups are named by the selector up to "With"
    // plus the note, so two drawings sharing that name need different notes or one overwrites the
    // other.
    test::writeContactSheet("art-contact-sheet-misc1.png", "art-misc1", tiles);
}
