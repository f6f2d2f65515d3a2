#pragma once
// A contact sheet of drawings for the drawing tests: one tile per drawing, each labelled, written as a PNG in the
// build folder for a person to look at.

#include "app/art/DrawingRegistry.h"

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv::testing {

/// One tile: the drawing's class and selector and the frame it draws in, within a cell of 128 points.
struct SheetTile {
    std::string className;
    std::string selector;
    gfx::Rect frame { 4, 4, 120, 120 };
};

inline void writeContactSheet(
    const std::string& fileName, const std::vector<SheetTile>& tiles, int columns, const gfx::Color& ink)
{
    constexpr double cell = 128, label = 16;
    int rows = (int(tiles.size()) + columns - 1) / columns;
    gfx::Image sheet
        = gfx::ImageRenderer({ columns * cell, rows * (cell + label) }, 2).image([&](gfx::GraphicsContext& g) {
              g.setFillColor(gfx::Color::white());
              g.fillRect({ 0, 0, columns * cell, rows * (cell + label) });
              for (size_t i = 0; i < tiles.size(); ++i) {
                  double x = double(i % size_t(columns)) * cell, y = double(i / size_t(columns)) * (cell + label);
                  g.setFillColor(gfx::Color::rgba(0.85, 0.9, 1));
                  g.fillRect({ x + 2, y + 2, cell - 4, cell - 4 });
                  DrawingArguments a;
                  a.frame = tiles[i].frame.offsetBy(x, y);
                  a.fillColor = ink;
                  EXPECT_TRUE(DrawingRegistry::shared().send(tiles[i].className, tiles[i].selector, a))
                      << tiles[i].selector;
                  gfx::AttributedString text(tiles[i].selector.substr(0, tiles[i].selector.find("With")),
                      { gfx::Font::systemFont(9), gfx::Color::darkGray(), {} });
                  text.draw(gfx::Point { x + 4, y + cell });
              }
          });
    ASSERT_FALSE(sheet.isNull());
    EXPECT_FALSE(sheet.writePng(std::string(ORV_BINARY_DIR) + "/" + fileName).isError());
}

}
