// Renders every drawing of the group onto one contact sheet in the build folder, for a person to look at.

#include "app/art/DrawingRegistry.h"
#include "app/art/MenuButtons.h"

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace orv;

// Draws each registered entry twice: first as a tile on one labelled sheet, then alone in a 256
// point image of its own. Both passes walk the same registry list and hand each entry a fresh
// DrawingArguments, so nothing set for one drawing carries over to the next. A null sheet ends the
// test before the single images are made.
TEST(ContactSheetTest, WritesEveryDrawingOfTheGroup)
{
    const auto& entries = DrawingRegistry::shared().entries();
    constexpr double cell = 128, label = 16;
    int columns = 6;
    // Rounds up so that a partly filled last row still gets its space: 25 entries in 6 columns
    // give (25 + 5) / 6 = 5 rows.
    int rows = int((entries.size() + columns - 1) / columns);
    gfx::Image sheet
        = gfx::ImageRenderer({ columns * cell, rows * (cell + label) }, 2).image([&](gfx::GraphicsContext& g) {
              g.setFillColor(gfx::Color::white());
              g.fillRect({ 0, 0, columns * cell, rows * (cell + label) });
              for (size_t i = 0; i < entries.size(); ++i) {
                  // Tiles fill row by row: entry 7 lands in column 1 of row 1, at x = 128 and y =
                  // 144.
                  double x = double(i % columns) * cell, y = double(i / columns) * (cell + label);
                  g.setFillColor(gfx::Color::rgba(0.85, 0.9, 1));
                  g.fillRect({ x + 4, y + 4, cell - 8, cell - 8 });
                  DrawingArguments arguments;
                  arguments.frame = { x + 4, y + 4, cell - 8, cell - 8 };
                  arguments.fillColor = gfx::Color::black();
                  // The face draws in two rectangles, as its button passes them.
                  arguments.rectangle = arguments.frame;
                  // The face is centred and takes 0.6875 of the tile's width: 82.5 of 120 points,
                  // with 18.75 left on either side. The 256 point pass keeps the same proportion,
                  // 176 wide starting at 40.
                  arguments.faceRect = { x + 4 + (cell - 8) * (1 - 0.6875) / 2, y + 4, (cell - 8) * 0.6875, cell - 8 };
                  entries[i].draw(arguments);
                  gfx::AttributedString name(entries[i].selector.substr(0, entries[i].selector.find("With")),
                      { gfx::Font::systemFont(9), gfx::Color::darkGray(), {} });
                  name.draw(gfx::Point { x + 4, y + cell });
              }
          });
    ASSERT_FALSE(sheet.isNull());
    auto written = sheet.writePng(std::string(ORV_BINARY_DIR) + "/art-contact-sheet.png");
    EXPECT_FALSE(written.isError());
    EXPECT_GE(entries.size(), 25u);

    // Each drawing on its own at 256 points, for a closer look.
    std::filesystem::create_directories(std::string(ORV_BINARY_DIR) + "/art");
    for (const auto& entry : entries) {
        gfx::Image icon = gfx::ImageRenderer({ 256, 256 }).image([&](gfx::GraphicsContext&) {
            DrawingArguments arguments;
            arguments.frame = arguments.rectangle = { 0, 0, 256, 256 };
            arguments.faceRect = { 40, 0, 176, 256 };
            arguments.fillColor = gfx::Color::black();
            entry.draw(arguments);
        });
        std::string name = entry.selector.substr(0, entry.selector.find("With"));
        EXPECT_FALSE(icon.writePng(std::string(ORV_BINARY_DIR) + "/art/" + name + ".png").isError());
    }
}
