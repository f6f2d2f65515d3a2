// The drawing tests' shared probes.

#include "tests/app/art/DrawingProbe.h"

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/ImageRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orv::test {

// Runs registered drawings by class name and selector and turns them into something a test can
// check: recorded operations, an image, or a labelled sheet on disk. The other helpers measure
// such results: outlinesOf reduces a path to point lists that signedArea can take, and
// expectPixels samples an image at fractions of a rectangle. Here a send that returns false fails
// the calling test, and the operations are returned in either case.
std::vector<gfx::RecordedOperation> recordDrawing(
    const char* className, const char* selector, const DrawingArguments& arguments)
{
    std::vector<gfx::RecordedOperation> operations;
    gfx::ImageRenderer({ 300, 300 }).image([&](gfx::GraphicsContext& g) {
        g.setRecorder(&operations);
        EXPECT_TRUE(DrawingRegistry::shared().send(className, selector, arguments)) << className << " " << selector;
        // Detaches the recorder before the callback ends, so the context holds no pointer to the
        // local vector once it is returned.
        g.setRecorder(nullptr);
    });
    return operations;
}

gfx::Image renderDrawing(const char* className, const char* selector, const DrawingArguments& arguments, gfx::Size size)
{
    return gfx::ImageRenderer(size).image(
        [&](gfx::GraphicsContext&) { DrawingRegistry::shared().send(className, selector, arguments); });
}

std::vector<std::vector<gfx::Point>> outlinesOf(const gfx::BezierPath& path)
{
    std::vector<std::vector<gfx::Point>> result;
    // Each moveTo starts a new outline. Other elements add only their point, so a curve counts as
    // a single vertex, and elements before the first moveTo are dropped.
    for (const auto& e : path.elements()) {
        if (e.kind == gfx::PathElement::Kind::moveTo)
            result.push_back({ e.point });
        else if (e.kind != gfx::PathElement::Kind::close && !result.empty())
            result.back().push_back(e.point);
    }
    // A path that returns to its start would list that corner twice; a square drawn with five
    // points is left with four.
    for (auto& o : result)
        if (o.size() > 1 && o.back() == o.front())
            o.pop_back();
    return result;
}

double signedArea(const std::vector<gfx::Point>& o)
{
    double sum = 0;
    for (size_t i = 0; i < o.size(); ++i) {
        const auto& a = o[i];
        const auto& b = o[(i + 1) % o.size()];
        // The sum is not halved, so it is twice the enclosed area: the square (0,0), (10,0),
        // (10,10), (0,10) gives 200, and the reverse order gives -200. The modulo above joins the
        // last point to the first.
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

void expectBox(const gfx::Rect& box, double x0, double y0, double x1, double y1, double tolerance)
{
    EXPECT_NEAR(box.minX(), x0, tolerance);
    EXPECT_NEAR(box.minY(), y0, tolerance);
    EXPECT_NEAR(box.maxX(), x1, tolerance);
    EXPECT_NEAR(box.maxY(), y1, tolerance);
}

void expectPixels(
    const gfx::Image& image, const gfx::Rect& group, const std::vector<PixelProbe>& probes, double paintedAbove)
{
    for (const auto& probe : probes) {
        SCOPED_TRACE(probe.why);
        // The position is used directly as a pixel index, so group must be in the image's pixel
        // units. With minX 10 and width 100, fx 0.25 samples column 35.
        gfx::Point p { group.minX() + probe.fx * group.width(), group.minY() + probe.fy * group.height() };
        double alpha = image.pixelColor(int(p.x), int(p.y)).alpha();
        if (probe.painted)
            EXPECT_GT(alpha, paintedAbove) << p;
        else
            EXPECT_LT(alpha, 0.1) << p;
    }
}

bool writeContactSheet(const std::string& fileName, const std::vector<SheetTile>& tiles, double cell, int columns)
{
    constexpr double label = 16;
    const int rows = (int(tiles.size()) + columns - 1) / columns;
    gfx::Image sheet
        = gfx::ImageRenderer({ columns * cell, rows * (cell + label) }, 2).image([&](gfx::GraphicsContext& g) {
              g.setFillColor(gfx::Color::white());
              g.fillRect({ 0, 0, columns * cell, rows * (cell + label) });
              for (size_t i = 0; i < tiles.size(); ++i) {
                  const SheetTile& tile = tiles[i];
                  double x = double(i % size_t(columns)) * cell, y = double(i / size_t(columns)) * (cell + label);
                  double side = cell - 8;
                  // Fits the canvas into the square without distortion. With side 120, a 200 by
                  // 100 canvas becomes 120 by 60; a 100 by 200 one first gets h = 240, so it is
                  // refitted to 60 by 120.
                  double w = side, h = side * tile.canvas.height / tile.canvas.width;
                  if (h > side)
                      w = side * tile.canvas.width / tile.canvas.height, h = side;
                  gfx::Rect frame { x + 4 + (side - w) / 2, y + 4 + (side - h) / 2, w, h };
                  g.setFillColor(gfx::Color::rgba(0.85, 0.9, 1));
                  g.fillRect(frame);
                  DrawingArguments arguments;
                  arguments.frame = frame.insetBy(tile.inset, tile.inset);
                  arguments.fillColor = tile.fill;
                  arguments.secondColor = gfx::Color::rgba(0.9, 0.1, 0.1, 1);
                  arguments.flag = tile.flag;
                  arguments.secondFlag = tile.secondFlag;
                  DrawingRegistry::shared().send(tile.className, tile.selector, arguments);
                  std::string name = tile.selector;
                  // A missing marker yields npos, the largest value, so min picks whichever marker
                  // occurs first, and a selector with neither stays whole.
                  name = name.substr(0, std::min(name.find("With"), name.find("Frame:")));
                  gfx::AttributedString text(std::string(tile.className) + "." + name + tile.note,
                      { gfx::Font::systemFont(8), gfx::Color::darkGray(), {} });
                  text.draw(gfx::Point { x + 4, y + cell });
              }
          });
    return !sheet.isNull() && !sheet.writePng(std::string(ORV_BINARY_DIR) + "/" + fileName).isError();
}

}
