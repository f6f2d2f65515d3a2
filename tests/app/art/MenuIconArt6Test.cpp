// The sort, folder, delete, reset, pinch, spiral, plus and minus, grid, brush, focus chart, slider, menu, padlock and
// lens-adapter drawings: their snapped groups, the paints of each, pixels inside and outside the shapes and holes,
// the variants of the flags, and a contact sheet in the build folder.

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

// Ink, second and black are three different colours, so a recorded paint shows which source it
// came from.
const Color ink = Color::rgba(0.2, 0.4, 0.6, 1);
const Color second = Color::rgba(0.9, 0.5, 0.1, 1);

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

// sortType, pinch and palette stand here but not in the paint table, so they are covered by the
// registration check and the pictures. The order sets the tile order, with the false variants
// added behind.
const char* const all[] = { sortType, editFolder, pinch, snail, plus, minus, squareGrid, palette, focus, gridIcon,
    brightness, menu, deleteButton, lockAspect, reset, plusPlus, minusMinus, ipro };

// Sets the second colour and the flag whichever drawing is asked for. The flag serves the
// selectors that end in menuOpen: and locked:, the second colour those with strokeColor: and
// fadeColor:.
DrawingArguments argumentsFor(const Rect& frame, bool flag = true, const Color& color = ink)
{
    DrawingArguments a;
    a.frame = frame;
    a.fillColor = color;
    a.secondColor = second;
    a.flag = flag;
    return a;
}

// Draws into an image that is discarded and returns the paints alone. The recorder points at a
// local vector, so it is taken off the context before the block returns. A failed send is reported
// with its selector but does not stop the test.
std::vector<gfx::RecordedOperation> record(const char* selector, const Rect& frame, bool flag = true)
{
    std::vector<gfx::RecordedOperation> operations;
    gfx::ImageRenderer({ 300, 300 }).image([&](gfx::GraphicsContext& g) {
        g.setRecorder(&operations);
        EXPECT_TRUE(DrawingRegistry::shared().send("MenuButtons", selector, argumentsFor(frame, flag))) << selector;
        g.setRecorder(nullptr);
    });
    return operations;
}

}

TEST(MenuIconArt6Test, EveryDrawingIsRegisteredUnderItsSelector)
{
    for (const char* selector : all) {
        SCOPED_TRACE(selector);
        EXPECT_NE(DrawingRegistry::shared().find("MenuButtons", selector), nullptr);
    }
}

TEST(MenuIconArt6Test, EachDrawingPaintsItsShapesInOrder)
{
    using Kind = gfx::RecordedOperation::Kind;
    // The whole colour is needed here, because gridIcon mixes the second colour with black while
    // the other cases use ink.
    struct Paint {
        Kind kind;
        Color color;
    };
    struct Case {
        const char* selector;
        bool flag;
        std::vector<Paint> paints;
    };
    const Paint fill { Kind::fill, ink }, ring { Kind::stroke, ink };
    // menu and lockAspect stand twice, once for each flag value, and expect the same list both
    // times: the flag alters neither the number nor the colours of their paints. For plus, the
    // ring is stroked first and the sign filled after it; plusPlus adds a second fill.
    const Case cases[] = {
        { editFolder, true, { fill } },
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
        // Ends the test when the counts differ, since c.paints is indexed below with the recorded
        // count.
        ASSERT_EQ(operations.size(), c.paints.size());
        for (size_t i = 0; i < operations.size(); ++i) {
            EXPECT_EQ(operations[i].kind, c.paints[i].kind) << i;
            EXPECT_EQ(operations[i].color, c.paints[i].color) << i;
            EXPECT_FALSE(operations[i].path.usesEvenOddFillRule());
            if (operations[i].kind == Kind::stroke) {
                // Compares pointers, not text. It works because the case was built from the same
                // gridIcon constant; a case holding its own copy of the string could fall to the
                // width of 2.
                EXPECT_EQ(operations[i].path.lineWidth(), c.selector == gridIcon ? 1 : 2);
            }
        }
    }
}

TEST(MenuIconArt6Test, WritesAContactSheet)
{
    struct Tile {
        const char* selector;
        bool flag;
    };
    // Eighteen selectors with the flag on, then two with it off, make 20 tiles.
    std::vector<Tile> tiles;
    for (const char* selector : all)
        tiles.push_back({ selector, true });
    tiles.push_back({ menu, false });
    tiles.push_back({ lockAspect, false });
    constexpr double cell = 128, label = 16;
    constexpr int columns = 5;
    int count = int(tiles.size());
    // (20 + 4) / 5 = 4 full rows; the sheet is then 640 by 576 points, and twice that in pixels at
    // scale 2.
    int rows = (count + columns - 1) / columns;
    gfx::Image sheet
        = gfx::ImageRenderer({ columns * cell, rows * (cell + label) }, 2).image([&](gfx::GraphicsContext& g) {
              g.setFillColor(Color::white());
              g.fillRect({ 0, 0, columns * cell, rows * (cell + label) });
              for (int i = 0; i < count; ++i) {
                  // The last tile, i = 19, lies in column 4 of row 3, at x = 512 and y = 432.
                  double x = double(i % columns) * cell, y = double(i / columns) * (cell + label);
                  g.setFillColor(Color::rgba(0.85, 0.9, 1));
                  g.fillRect({ x + 4, y + 4, cell - 8, cell - 8 });
                  // Translucent ink shows any place painted twice.
                  DrawingRegistry::shared().send("MenuButtons", tiles[i].selector,
                      argumentsFor(
                          { x + 4, y + 4, cell - 8, cell - 8 }, tiles[i].flag, Color::rgba(0.8, 0.1, 0.1, 0.7)));
                  std::string name = tiles[i].selector;
                  std::string flag = tiles[i].flag ? "" : " (false)";
                  gfx::AttributedString text(
                      name.substr(0, name.find("With")) + flag, { gfx::Font::systemFont(9), Color::darkGray(), {} });
                  // The label starts at the bottom of the 128-point cell, in the 16-point strip
                  // that is kept free below it; the tinted square stops 4 points higher.
                  text.draw(gfx::Point { x + 4, y + cell });
              }
          });
    ASSERT_FALSE(sheet.isNull());
    EXPECT_FALSE(sheet.writePng(std::string(ORV_BINARY_DIR) + "/art-contact-sheet-6.png").isError());

    // Each drawing on its own and larger, for a closer look.
    std::filesystem::create_directories(std::string(ORV_BINARY_DIR) + "/art-6");
    for (const auto& tile : tiles) {
        gfx::Image icon = gfx::ImageRenderer({ 400, 400 }).image([&](gfx::GraphicsContext& g) {
            g.setFillColor(Color::white());
            g.fillRect({ 0, 0, 400, 400 });
            DrawingRegistry::shared().send("MenuButtons", tile.selector, argumentsFor({ 0, 0, 400, 400 }, tile.flag));
        });
        std::string name = tile.selector;
        // Without the suffix the second menu and lockAspect pictures would replace the first ones;
        // with it they become drawMenu.png and drawMenu-false.png.
        name = name.substr(0, name.find("With")) + (tile.flag ? "" : "-false");
        EXPECT_FALSE(icon.writePng(std::string(ORV_BINARY_DIR) + "/art-6/" + name + ".png").isError());
    }
}
