#pragma once
// What the drawing tests measure of a drawing: the paints it records, the windings of their subpaths, the box a
// paint covers in its group, and the contact sheet and close-ups written for a person to look at.

#include "app/art/DrawingRegistry.h"

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orv::test {

/// The paints of one drawing sent by its class and selector.
inline std::vector<gfx::RecordedOperation> recordDrawing(
    const std::string& className, const std::string& selector, const DrawingArguments& arguments)
{
    std::vector<gfx::RecordedOperation> operations;
    gfx::ImageRenderer({ 300, 300 }).image([&](gfx::GraphicsContext& g) {
        g.setRecorder(&operations);
        EXPECT_TRUE(DrawingRegistry::shared().send(className, selector, arguments)) << className << " " << selector;
        g.setRecorder(nullptr);
    });
    return operations;
}

/// The paints of one drawing sent by its selector to the drawing class of the menu icons.
inline std::vector<gfx::RecordedOperation> recordDrawing(const std::string& selector, const DrawingArguments& arguments)
{
    return recordDrawing("MenuButtons", selector, arguments);
}

/// The drawing rendered alone into a transparent image of the given size.
inline gfx::Image renderDrawing(
    const std::string& className, const std::string& selector, const DrawingArguments& arguments, gfx::Size size)
{
    return gfx::ImageRenderer(size).image(
        [&](gfx::GraphicsContext&) { DrawingRegistry::shared().send(className, selector, arguments); });
}

/// A menu icon painted on a transparent canvas reaching to its frame's far corner, `scale` pixels a point.
inline gfx::Image renderDrawing(const std::string& selector, const DrawingArguments& arguments, double scale)
{
    gfx::Size canvas { std::max(1.0, arguments.frame.maxX()), std::max(1.0, arguments.frame.maxY()) };
    return gfx::ImageRenderer(canvas, scale).image([&](gfx::GraphicsContext&) {
        EXPECT_TRUE(DrawingRegistry::shared().send("MenuButtons", selector, arguments)) << selector;
    });
}

/// Whether an end point of one of the path's elements lies at p (to a millionth).
inline bool hasPoint(const gfx::BezierPath& path, gfx::Point p)
{
    for (const auto& e : path.elements())
        if (e.kind != gfx::PathElement::Kind::close && std::abs(e.point.x - p.x) < 1e-6
            && std::abs(e.point.y - p.y) < 1e-6)
            return true;
    return false;
}

/// The subpaths of a path as lists of their on-curve points, a repeated first point dropped.
inline std::vector<std::vector<gfx::Point>> outlinesOf(const gfx::BezierPath& path)
{
    std::vector<std::vector<gfx::Point>> result;
    for (const auto& e : path.elements()) {
        if (e.kind == gfx::PathElement::Kind::moveTo)
            result.push_back({ e.point });
        else if (e.kind != gfx::PathElement::Kind::close && !result.empty())
            result.back().push_back(e.point);
    }
    for (auto& o : result)
        if (o.size() > 1 && o.back() == o.front())
            o.pop_back();
    return result;
}

/// Twice the signed area of a polygon: positive where it runs clockwise on screen (y down).
inline double signedArea(const std::vector<gfx::Point>& polygon)
{
    double sum = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const auto& a = polygon[i];
        const auto& b = polygon[(i + 1) % polygon.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

/// Expects the box to run from (x0, y0) to (x1, y1), in points.
inline void expectBox(const gfx::Rect& box, double x0, double y0, double x1, double y1, double tolerance)
{
    EXPECT_NEAR(box.minX(), x0, tolerance);
    EXPECT_NEAR(box.minY(), y0, tolerance);
    EXPECT_NEAR(box.maxX(), x1, tolerance);
    EXPECT_NEAR(box.maxY(), y1, tolerance);
}

/// A pixel at fractions of a group, expected painted (alpha above the threshold given) or clear (below 0.1).
struct PixelProbe {
    double fx, fy;
    bool painted;
    const char* why;
};

inline void expectPixels(
    const gfx::Image& image, const gfx::Rect& group, const std::vector<PixelProbe>& probes, double paintedAbove = 0.5)
{
    for (const auto& probe : probes) {
        SCOPED_TRACE(probe.why);
        gfx::Point p { group.minX() + probe.fx * group.width(), group.minY() + probe.fy * group.height() };
        double alpha = image.pixelColor(int(p.x), int(p.y)).alpha();
        if (probe.painted)
            EXPECT_GT(alpha, paintedAbove) << p;
        else
            EXPECT_LT(alpha, 0.1) << p;
    }
}

/// One letter a subpath: '-' where it runs anticlockwise on screen (y down), '+' where clockwise, by its signed
/// area with its curves followed closely.
inline std::string windings(const gfx::BezierPath& path)
{
    std::string result;
    std::vector<gfx::Point> ring;
    auto finish = [&] {
        double area = 0;
        for (size_t i = 0; i < ring.size(); ++i) {
            gfx::Point a = ring[i], b = ring[(i + 1) % ring.size()];
            area += a.x * b.y - b.x * a.y;
        }
        if (!ring.empty())
            result += area < 0 ? '-' : '+';
        ring.clear();
    };
    gfx::Point current;
    for (const auto& e : path.elements()) {
        switch (e.kind) {
        case gfx::PathElement::Kind::moveTo:
            finish();
            ring.push_back(current = e.point);
            break;
        case gfx::PathElement::Kind::lineTo:
            ring.push_back(current = e.point);
            break;
        case gfx::PathElement::Kind::curveTo:
            for (int k = 1; k <= 16; ++k) {
                double t = k / 16.0, u = 1 - t;
                ring.push_back(current * (u * u * u) + e.control1 * (3 * u * u * t) + e.control2 * (3 * u * t * t)
                    + e.point * (t * t * t));
            }
            current = e.point;
            break;
        case gfx::PathElement::Kind::close:
            break;
        }
    }
    finish();
    return result;
}

/// The number of subpaths of a path.
inline size_t subpaths(const gfx::BezierPath& path)
{
    size_t count = 0;
    for (const auto& e : path.elements())
        count += e.kind == gfx::PathElement::Kind::moveTo;
    return count;
}

/// Expects the path to cover exactly the box (fx0, fy0)–(fx1, fy1) of fractions of the group, curves included,
/// to within `tolerance` of the group's size.
inline void expectCovers(
    const gfx::BezierPath& path, const gfx::Rect& g, double fx0, double fy0, double fx1, double fy1, double tolerance)
{
    gfx::Rect box = path.tightBounds();
    double tx = tolerance * g.width() + 1e-9, ty = tolerance * g.height() + 1e-9;
    EXPECT_NEAR(box.minX(), g.minX() + fx0 * g.width(), tx);
    EXPECT_NEAR(box.minY(), g.minY() + fy0 * g.height(), ty);
    EXPECT_NEAR(box.maxX(), g.minX() + fx1 * g.width(), tx);
    EXPECT_NEAR(box.maxY(), g.minY() + fy1 * g.height(), ty);
}

/// One drawing on a contact sheet: its selector, the arguments it is drawn with (its frame is set by the sheet)
/// and a note after its name.
struct Tile {
    std::string selector;
    DrawingArguments arguments;
    std::string note;
    std::string className { "MenuButtons" };
    /// Where in its 120-point cell the drawing goes; the whole cell when empty (for drawings that are not square).
    std::optional<gfx::Rect> frame;
};

/// Tiles of menu icons whose arguments are made for a cell's frame and the tile's index.
inline std::vector<Tile> tilesFor(const std::vector<std::string>& selectors,
    const std::function<DrawingArguments(const gfx::Rect&, size_t)>& argumentsFor)
{
    std::vector<Tile> tiles;
    for (size_t i = 0; i < selectors.size(); ++i)
        tiles.push_back({ selectors[i], argumentsFor({ 0, 0, 120, 120 }, i), {} });
    return tiles;
}

/// Writes the tiles onto `sheetName` in the build folder in translucent ink, which shows any place painted twice,
/// and each one larger into the folder `closeUps` there in its own colours.
inline void writeContactSheet(const std::string& sheetName, const std::string& closeUps, const std::vector<Tile>& tiles)
{
    constexpr double cell = 128, label = 16;
    constexpr int columns = 5;
    int count = int(tiles.size());
    int rows = (count + columns - 1) / columns;
    auto name = [](const Tile& tile) {
        return tile.selector.substr(0, std::min(tile.selector.find("With"), tile.selector.find(':'))) + tile.note;
    };
    gfx::Image sheet
        = gfx::ImageRenderer({ columns * cell, rows * (cell + label) }, 2).image([&](gfx::GraphicsContext& g) {
              g.setFillColor(gfx::Color::white());
              g.fillRect({ 0, 0, columns * cell, rows * (cell + label) });
              for (int i = 0; i < count; ++i) {
                  double x = double(i % columns) * cell, y = double(i / columns) * (cell + label);
                  g.setFillColor(gfx::Color::rgba(0.85, 0.9, 1));
                  g.fillRect({ x + 4, y + 4, cell - 8, cell - 8 });
                  DrawingArguments arguments = tiles[i].arguments;
                  arguments.frame = tiles[i].frame ? tiles[i].frame->offsetBy(x, y)
                                                   : gfx::Rect { x + 4, y + 4, cell - 8, cell - 8 };
                  arguments.fillColor = gfx::Color::rgba(0.8, 0.1, 0.1, 0.7);
                  DrawingRegistry::shared().send(tiles[i].className, tiles[i].selector, arguments);
                  gfx::AttributedString text(name(tiles[i]), { gfx::Font::systemFont(9), gfx::Color::darkGray(), {} });
                  text.draw(gfx::Point { x + 4, y + cell });
              }
          });
    ASSERT_FALSE(sheet.isNull());
    EXPECT_FALSE(sheet.writePng(std::string(ORV_BINARY_DIR) + "/" + sheetName).isError());

    std::filesystem::create_directories(std::string(ORV_BINARY_DIR) + "/" + closeUps);
    for (const auto& tile : tiles) {
        gfx::Image icon = gfx::ImageRenderer({ 400, 400 }).image([&](gfx::GraphicsContext& g) {
            g.setFillColor(gfx::Color::white());
            g.fillRect({ 0, 0, 400, 400 });
            DrawingArguments arguments = tile.arguments;
            arguments.frame = tile.frame ? gfx::Rect { tile.frame->minX() * 400 / 128, tile.frame->minY() * 400 / 128,
                tile.frame->width() * 400 / 128, tile.frame->height() * 400 / 128 }
                                         : gfx::Rect { 0, 0, 400, 400 };
            DrawingRegistry::shared().send(tile.className, tile.selector, arguments);
        });
        std::string file = std::string(ORV_BINARY_DIR) + "/" + closeUps + "/" + name(tile) + ".png";
        EXPECT_FALSE(icon.writePng(file).isError());

        // Every registered drawing paints something: on a clear page some pixel is no longer clear.
        gfx::Image alone = gfx::ImageRenderer({ 128, 128 }).image([&](gfx::GraphicsContext&) {
            DrawingArguments arguments = tile.arguments;
            arguments.frame = tile.frame ? *tile.frame : gfx::Rect { 0, 0, 128, 128 };
            DrawingRegistry::shared().send(tile.className, tile.selector, arguments);
        });
        bool painted = false;
        for (int y = 0; y < alone.pixelHeight() && !painted; y += 2)
            for (int x = 0; x < alone.pixelWidth() && !painted; x += 2)
                painted = alone.pixelColor(x, y).alpha() > 0.02;
        EXPECT_TRUE(painted) << tile.className << " " << tile.selector << " drew nothing";
    }
}

}
