#pragma once
// What the drawing tests share: a drawing's recorded fills and strokes, its outlines and their winding, rendered
// pixels, boxes compared edge by edge, and contact sheets written to the build folder.

#include "app/art/DrawingRegistry.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"

#include <string>
#include <vector>

namespace orv::test {

/// The fills and strokes of one drawing sent by class and selector into a fresh 300 by 300 context.
std::vector<gfx::RecordedOperation> recordDrawing(const char* className, const char* selector, const DrawingArguments&);

/// The drawing rendered alone into a transparent image of the given size.
gfx::Image renderDrawing(const char* className, const char* selector, const DrawingArguments&, gfx::Size);

/// The sub-paths of a path as lists of their on-curve points, a repeated first point dropped.
std::vector<std::vector<gfx::Point>> outlinesOf(const gfx::BezierPath&);

/// Twice the signed area of an outline: positive for one running clockwise on the screen (y down).
double signedArea(const std::vector<gfx::Point>&);

/// Expects the box to run from (x0, y0) to (x1, y1).
void expectBox(const gfx::Rect&, double x0, double y0, double x1, double y1, double tolerance);

/// A pixel at the fractions of a group, expected painted (alpha above `paintedAbove`) or clear (below 0.1).
struct PixelProbe {
    double fx, fy;
    bool painted;
    const char* why;
};

void expectPixels(const gfx::Image&, const gfx::Rect& group, const std::vector<PixelProbe>&, double paintedAbove = 0.5);

/// One drawing on a contact sheet: sent into a frame of the canvas's proportions, fitted to the cell.
struct SheetTile {
    const char* className;
    const char* selector;
    gfx::Size canvas { 1, 1 };
    std::string note {};
    gfx::Color fill { gfx::Color::black() };
    bool flag { false };
    bool secondFlag { false };
    double inset { 0 }; // Points between the cell's frame and the drawing's, for marks that reach beyond theirs.
};

/// Writes the tiles as a sheet of labelled cells, at twice the size, to the build folder; false when it cannot.
bool writeContactSheet(const std::string& fileName, const std::vector<SheetTile>&, double cell = 128, int columns = 4);

}
