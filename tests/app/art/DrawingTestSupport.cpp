// The shared helpers of the drawing tests.

#include "tests/app/art/DrawingTestSupport.h"

#include "platform/graphics/ImageRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace test {

// Sends drawings of the class MenuButtons by selector through the shared registry and hands back
// what they paint, as recorded operations or as pixels. The recorder writes into a local list, so
// it is attached and detached inside the rendering callback, before the list is returned. The
// point and subpath queries work on the paths of such a list. A selector the registry refuses
// fails the running test without stopping it.
std::vector<gfx::RecordedOperation> recordDrawing(const std::string& selector, const orv::DrawingArguments& arguments)
{
    std::vector<gfx::RecordedOperation> operations;
    gfx::ImageRenderer({ 300, 300 }).image([&](gfx::GraphicsContext& g) {
        g.setRecorder(&operations);
        EXPECT_TRUE(orv::DrawingRegistry::shared().send("MenuButtons", selector, arguments)) << selector;
        g.setRecorder(nullptr);
    });
    return operations;
}

gfx::Image renderDrawing(const std::string& selector, const orv::DrawingArguments& arguments, double scale)
{
    // A frame (10, 20, 30, 40) gives a canvas of 40 by 60 points; the floor of 1 keeps an empty
    // frame from asking for a canvas without area.
    gfx::Size canvas { std::max(1.0, arguments.frame.maxX()), std::max(1.0, arguments.frame.maxY()) };
    return gfx::ImageRenderer(canvas, scale).image([&](gfx::GraphicsContext&) {
        EXPECT_TRUE(orv::DrawingRegistry::shared().send("MenuButtons", selector, arguments)) << selector;
    });
}

bool hasPoint(const gfx::BezierPath& path, gfx::Point p)
{
    for (const auto& e : path.elements())
        if (e.kind != gfx::PathElement::Kind::close && std::abs(e.point.x - p.x) < 1e-6
            && std::abs(e.point.y - p.y) < 1e-6)
            return true;
    return false;
}

size_t subpathCount(const gfx::BezierPath& path)
{
    size_t count = 0;
    for (const auto& e : path.elements())
        count += e.kind == gfx::PathElement::Kind::moveTo;
    return count;
}

void writeContactSheet(const std::vector<std::string>& selectors, int columns,
    const std::function<orv::DrawingArguments(const gfx::Rect&, size_t)>& argumentsFor, const std::string& fileName)
{
    constexpr double cell = 256;
    // Rounds up, so 7 selectors in 3 columns take 3 rows; the column count divides here and must
    // not be 0.
    const int rows = int((selectors.size() + size_t(columns) - 1) / size_t(columns));
    gfx::Image sheet = gfx::ImageRenderer({ columns * cell, rows * cell }).image([&](gfx::GraphicsContext& g) {
        g.setFillColor(gfx::Color::white());
        g.fillRect({ 0, 0, columns * cell, rows * cell });
        for (size_t i = 0; i < selectors.size(); ++i) {
            gfx::Rect frame { double(i % size_t(columns)) * cell + 4, double(i / size_t(columns)) * cell + 4, cell - 8,
                cell - 8 };
            g.setFillColor(gfx::Color::rgba(0.85, 0.9, 1));
            g.fillRect(frame);
            EXPECT_TRUE(orv::DrawingRegistry::shared().send("MenuButtons", selectors[i], argumentsFor(frame, i)))
                << selectors[i];
        }
    });
    // The fatal check leaves this helper before a null sheet is written, but the calling test runs
    // on.
    ASSERT_FALSE(sheet.isNull());
    EXPECT_FALSE(sheet.writePng(std::string(ORV_BINARY_DIR) + "/" + fileName).isError());
}

}
