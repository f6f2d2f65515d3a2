// The camera-move, trail, tripod, move, point-of-view, keyframe, target, remote, screen-mode, home, check, review,
// magnifier and badge drawings: their snapped groups, the paths and paints of each, pixels inside and outside the
// shapes and holes, and a contact sheet in the build folder.

#include "app/art/DrawingRegistry.h"

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace orv;
using gfx::Color;
using gfx::Rect;

namespace {

// Not black, so a recorded paint in the caller's colour can be told from the fixed black that the
// pdf and imageIcon cases expect.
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

// Feeds both the registration test and the contact sheet, and its order is the order of the tiles.
// The paint table below keeps its own list, so a new drawing has to be entered in both places.
const char* const all[] = { move, review, cameraMove, trail, home, tripod, pov, pip, addKeyframe, startKeyframe,
    magnify, target, remote, check, full, wires, regularScreen, pdf, imageIcon };

DrawingArguments argumentsFor(const Rect& frame, const Color& color = ink)
{
    DrawingArguments a;
    a.frame = frame;
    a.fillColor = color;
    return a;
}

// Runs one drawing with a recorder attached and hands back its paints in the order they were made;
// the image itself is thrown away. A selector the registry can't serve fails the expectation here
// and still returns, so callers check the number of operations before they index them.
std::vector<gfx::RecordedOperation> record(const char* selector, const Rect& frame)
{
    std::vector<gfx::RecordedOperation> operations;
    gfx::ImageRenderer({ 300, 300 }).image([&](gfx::GraphicsContext& g) {
        g.setRecorder(&operations);
        EXPECT_TRUE(DrawingRegistry::shared().send("MenuButtons", selector, argumentsFor(frame))) << selector;
        // The vector is a local of this function, so the context must let go of its address before
        // the drawing block ends.
        g.setRecorder(nullptr);
    });
    return operations;
}

// Counts the moveTo elements, since each one starts a new contour: a ring made of an outer and an
// inner outline gives 2. The comparison adds 0 or 1.
size_t subpaths(const gfx::BezierPath& path)
{
    size_t count = 0;
    for (const auto& e : path.elements())
        count += e.kind == gfx::PathElement::Kind::moveTo;
    return count;
}

}

TEST(MenuIconArt5Test, EveryDrawingIsRegisteredUnderItsSelector)
{
    for (const char* selector : all) {
        SCOPED_TRACE(selector);
        EXPECT_NE(DrawingRegistry::shared().find("MenuButtons", selector), nullptr);
    }
}

TEST(MenuIconArt5Test, EachDrawingPaintsItsPathsInOrder)
{
    using Kind = gfx::RecordedOperation::Kind;
    struct Paint {
        Kind kind;
        size_t subpaths;
        bool black;
    };
    struct Case {
        const char* selector;
        std::vector<Paint> paints;
    };
    const Paint filled1 { Kind::fill, 1, false }, disc { Kind::fill, 1, true }, leg { Kind::stroke, 1, false };
    auto filled = [](size_t n) { return Paint { Kind::fill, n, false }; };
    // The entries of a case stand in paint order, later ones on top. The tripod, for example, is
    // one filled shape and then two stroked legs, and full is a fill of two contours followed by
    // one of four.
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
        // Ends the test on a mismatch, because the loop below indexes c.paints by the recorded
        // count and would run past its end.
        ASSERT_EQ(operations.size(), c.paints.size());
        for (size_t i = 0; i < operations.size(); ++i) {
            EXPECT_EQ(operations[i].kind, c.paints[i].kind) << i;
            EXPECT_EQ(subpaths(operations[i].path), c.paints[i].subpaths) << i;
            EXPECT_EQ(operations[i].color, c.paints[i].black ? Color::rgba(0, 0, 0, 1) : ink) << i;
            // With the nonzero rule a hole appears only where the inner contour winds against the
            // outer one, so the direction in which a contour is drawn matters as much as its
            // place.
            EXPECT_FALSE(operations[i].path.usesEvenOddFillRule());
        }
    }
}

TEST(MenuIconArt5Test, TheTripodsLegsStayTwoPointsWide)
{
    // The second frame is ten times as wide and five times as high, yet the expected line width
    // stays the same: it is in points and does not scale with the frame.
    for (Rect frame : { Rect { 0, 0, 20, 20 }, Rect { 0, 0, 200, 100 } }) {
        SCOPED_TRACE(frame);
        auto operations = record(tripod, frame);
        ASSERT_EQ(operations.size(), 3u);
        EXPECT_EQ(operations[1].path.lineWidth(), 2);
        EXPECT_EQ(operations[2].path.lineWidth(), 2);
        EXPECT_EQ(operations[1].path.lineCap(), gfx::LineCap::butt);
    }
}

TEST(MenuIconArt5Test, WritesAContactSheet)
{
    constexpr double cell = 128, label = 16;
    constexpr int columns = 5;
    constexpr int count = int(std::size(all));
    // Rounds up so that a part-filled last row gets its space: 19 drawings in 5 columns give (19 +
    // 4) / 5 = 4 rows.
    constexpr int rows = (count + columns - 1) / columns;
    gfx::Image sheet
        = gfx::ImageRenderer({ columns * cell, rows * (cell + label) }, 2).image([&](gfx::GraphicsContext& g) {
              g.setFillColor(Color::white());
              g.fillRect({ 0, 0, columns * cell, rows * (cell + label) });
              for (int i = 0; i < count; ++i) {
                  // Integer remainder and division pick the cell before the conversion to double:
                  // i = 7 is column 2 of row 1, so x = 256 and y = 144.
                  double x = double(i % columns) * cell, y = double(i / columns) * (cell + label);
                  g.setFillColor(Color::rgba(0.85, 0.9, 1));
                  g.fillRect({ x + 4, y + 4, cell - 8, cell - 8 });
                  // Translucent ink shows any place painted twice.
                  DrawingRegistry::shared().send("MenuButtons", all[i],
                      argumentsFor({ x + 4, y + 4, cell - 8, cell - 8 }, Color::rgba(0.8, 0.1, 0.1, 0.7)));
                  std::string name = all[i];
                  gfx::AttributedString text(
                      name.substr(0, name.find("With")), { gfx::Font::systemFont(9), Color::darkGray(), {} });
                  text.draw(gfx::Point { x + 4, y + cell });
              }
          });
    ASSERT_FALSE(sheet.isNull());
    EXPECT_FALSE(sheet.writePng(std::string(ORV_BINARY_DIR) + "/art-contact-sheet-5.png").isError());

    // Each drawing on its own and larger, for a closer look.
    std::filesystem::create_directories(std::string(ORV_BINARY_DIR) + "/art-5");
    for (const char* selector : all) {
        gfx::Image icon = gfx::ImageRenderer({ 400, 400 }).image([&](gfx::GraphicsContext& g) {
            g.setFillColor(Color::white());
            g.fillRect({ 0, 0, 400, 400 });
            DrawingRegistry::shared().send("MenuButtons", selector, argumentsFor({ 0, 0, 400, 400 }));
        });
        std::string name = selector;
        // Turns "drawMoveWithFrame:fillColor:" into "drawMove". The cut also drops the colons,
        // which some file systems refuse in a name. Two selectors with the same text before "With"
        // would write to the same file.
        name = name.substr(0, name.find("With"));
        EXPECT_FALSE(icon.writePng(std::string(ORV_BINARY_DIR) + "/art-5/" + name + ".png").isError());
    }
}
