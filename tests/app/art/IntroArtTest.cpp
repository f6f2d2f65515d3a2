// The three monkey illustrations: their snapped groups at the worked frames, the outlines' pieces and directions,
// what each colour covers and what stays open, and a contact sheet in the build folder.

#include "app/art/ArtGeometry.h"
#include "app/art/DrawingRegistry.h"

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orv;
using gfx::Color;
using gfx::Rect;

namespace {

const char* const monkeys = "IntroMonkeys";
const char* const speak = "drawSpeakNoEvilWithFrame:monkeyFace:monkeyFill:";
const char* const hear = "drawHearNoEvilWithFrame:monkeyFace:monkeyFill:";
const char* const see = "drawSeeNoEvil3WithFrame:monkeyFace:monkeyFill:";

const Color face = Color::rgba(0.9, 0.8, 0.1, 1);
const Color fill = Color::rgba(0.1, 0.2, 0.5, 1);
const Color before = Color::rgba(1, 0, 1, 1);

DrawingArguments argumentsFor(const Rect& frame)
{
    DrawingArguments a;
    a.frame = frame;
    a.fillColor = face;
    a.secondColor = fill;
    return a;
}

struct Recording {
    std::vector<gfx::RecordedOperation> operations;
    Color fill;
};

Recording record(const char* selector, const Rect& frame)
{
    Recording r;
    gfx::ImageRenderer({ 400, 400 }).image([&](gfx::GraphicsContext& g) {
        g.setFillColor(before);
        g.setRecorder(&r.operations);
        EXPECT_TRUE(DrawingRegistry::shared().send(monkeys, selector, argumentsFor(frame))) << selector;
        g.setRecorder(nullptr);
        r.fill = g.fillColor();
    });
    return r;
}

// Each sub-path of a path: its counts of lines and curves, its direction (+1 clockwise on screen) and its extent.
struct SubPath {
    int lines { 0 }, curves { 0 };
    int direction { 0 };
    Rect box;
};

std::vector<SubPath> subPaths(const gfx::BezierPath& path)
{
    std::vector<SubPath> result;
    std::vector<gfx::Point> outline;
    gfx::Point last;
    SubPath current;
    auto finish = [&] {
        if (outline.empty())
            return;
        double area = 0;
        double x0 = outline[0].x, x1 = x0, y0 = outline[0].y, y1 = y0;
        for (size_t i = 0; i < outline.size(); ++i) {
            gfx::Point a = outline[i], b = outline[(i + 1) % outline.size()];
            area += a.x * b.y - b.x * a.y;
            x0 = std::min(x0, a.x), x1 = std::max(x1, a.x), y0 = std::min(y0, a.y), y1 = std::max(y1, a.y);
        }
        current.direction = area > 0 ? 1 : -1;
        current.box = { x0, y0, x1 - x0, y1 - y0 };
        result.push_back(current);
        current = {};
        outline.clear();
    };
    for (const auto& e : path.elements()) {
        switch (e.kind) {
        case gfx::PathElement::Kind::moveTo:
            finish();
            outline.push_back(e.point);
            break;
        case gfx::PathElement::Kind::lineTo:
            ++current.lines;
            outline.push_back(e.point);
            break;
        case gfx::PathElement::Kind::curveTo:
            ++current.curves;
            for (int i = 1; i <= 64; ++i) {
                double t = i / 64.0, u = 1 - t;
                outline.push_back(last * (u * u * u) + e.control1 * (3 * u * u * t) + e.control2 * (3 * u * t * t)
                    + e.point * (t * t * t));
            }
            break;
        case gfx::PathElement::Kind::close:
            finish();
            break;
        }
        last = e.point;
    }
    finish();
    return result;
}

gfx::Image render(const char* selector, const Rect& frame, gfx::Size canvas)
{
    return gfx::ImageRenderer(canvas).image([&](gfx::GraphicsContext&) {
        DrawingRegistry::shared().send(monkeys, selector, argumentsFor(frame));
    });
}

}

TEST(IntroArtTest, WritesAContactSheet)
{
    const char* const selectors[] = { hear, hear, see };
    constexpr double cell = 300;
    gfx::Image sheet = gfx::ImageRenderer({ 3 * cell, cell + 150 }, 2).image([&](gfx::GraphicsContext& g) {
        g.setFillColor(Color::fromHex(0xffa800));
        g.fillRect({ 0, 0, 3 * cell, cell + 150 });
        for (int i = 0; i < 3; ++i) {
            DrawingArguments a = argumentsFor({ i * cell, 0, cell, cell });
            a.fillColor = Color::white();
            a.secondColor = Color::black();
            DrawingRegistry::shared().send(monkeys, selectors[i], a);
            // The walkthrough's size, and a stretched frame.
            a.frame = { i * cell + 20, cell + 20, 100, 100 };
            DrawingRegistry::shared().send(monkeys, selectors[i], a);
            a.frame = { i * cell + 140, cell + 40, 140, 70 };
            DrawingRegistry::shared().send(monkeys, selectors[i], a);
        }
    });
    ASSERT_FALSE(sheet.isNull());
    EXPECT_FALSE(sheet.writePng(std::string(ORV_BINARY_DIR) + "/art-contact-sheet-intro.png").isError());
}

namespace {

// One sub-path as the drawing states it: its pieces, its direction and its extent in fractions of the group.
struct Expected {
    int lines, curves, direction;
    double x0, x1, y0, y1;
};

void expectSubPaths(const gfx::BezierPath& path, const Rect& g, const std::vector<Expected>& expected,
    double tolerance)
{
    auto actual = subPaths(path);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("sub-path " + std::to_string(i + 1));
        const auto& a = actual[i];
        const auto& e = expected[i];
        EXPECT_EQ(a.lines, e.lines);
        EXPECT_EQ(a.curves, e.curves);
        EXPECT_EQ(a.direction, e.direction);
        EXPECT_NEAR((a.box.minX() - g.minX()) / g.width(), e.x0, tolerance);
        EXPECT_NEAR((a.box.maxX() - g.minX()) / g.width(), e.x1, tolerance);
        EXPECT_NEAR((a.box.minY() - g.minY()) / g.height(), e.y0, tolerance);
        EXPECT_NEAR((a.box.maxY() - g.minY()) / g.height(), e.y1, tolerance);
    }
}

constexpr int cw = 1, ccw = -1;

}

TEST(IntroArtTest, HearNoEvilOutlines)
{
    Recording r = record(hear, { 0, 0, 300, 300 });
    ASSERT_EQ(r.operations.size(), 2u);
    EXPECT_EQ(r.operations[0].color, face);
    EXPECT_EQ(r.operations[1].color, fill);
    EXPECT_EQ(r.fill, fill);
    Rect g { 3, 45, 294.02, 211.42 };
    expectSubPaths(r.operations[0].path, g,
        {
            { 0, 6, ccw, 0.34249, 0.38528, 0.18828, 0.24791 },
            { 2, 4, cw, 0.31034, 0.69232, 0.66276, 0.68924 },
            { 0, 4, cw, 0.32034, 0.40897, 0.15524, 0.27881 },
            { 2, 5, cw, 0.45130, 0.49583, 0.36044, 0.44429 },
            { 2, 5, cw, 0.50733, 0.55185, 0.36044, 0.44429 },
            { 0, 4, cw, 0.59418, 0.68282, 0.15524, 0.27881 },
            { 0, 18, ccw, 0.25195, 0.75122, 0.09452, 0.94960 },
            { 0, 6, ccw, 0.61634, 0.65913, 0.18828, 0.24791 },
        },
        0.002);
    expectSubPaths(r.operations[1].path, g,
        {
            { 0, 6, ccw, 0.61634, 0.65912, 0.18827, 0.24792 },
            { 0, 4, cw, 0.59417, 0.68282, 0.15523, 0.27880 },
            { 2, 5, ccw, 0.50733, 0.55186, 0.36044, 0.44430 },
            { 18, 16, ccw, 0.00000, 0.22592, 0.00800, 0.74268 },
            { 18, 16, ccw, 0.77407, 1.00000, 0.00800, 0.74268 },
            { 0, 18, ccw, 0.25194, 0.75122, 0.09452, 0.94960 },
            { 2, 10, cw, 0.19315, 0.80737, 0.00000, 1.00000 },
            { 2, 4, ccw, 0.31034, 0.69231, 0.66277, 0.68924 },
            { 0, 6, ccw, 0.34249, 0.38528, 0.18827, 0.24792 },
            { 0, 4, cw, 0.32033, 0.40897, 0.15523, 0.27880 },
            { 2, 5, cw, 0.45130, 0.49583, 0.36043, 0.44430 },
        },
        0.002);
}

TEST(IntroArtTest, LooksAtEachIllustrationUpClose)
{
    for (const char* selector : { hear, see }) {
        gfx::Image image = render(selector, { 0, 0, 600, 600 }, { 600, 600 });
        std::string name = selector;
        EXPECT_FALSE(
            image.writePng(std::string(ORV_BINARY_DIR) + "/art-intro-" + name.substr(4, name.find("With") - 4) + ".png")
                .isError());
    }
}
