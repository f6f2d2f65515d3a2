#pragma once
// What the drawing tests share: a drawing run by its selector on a recording context or into pixels, points and
// subpaths of a recorded path, and a contact sheet of a group written to the build folder.

#include "app/art/DrawingRegistry.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"

#include <functional>
#include <string>
#include <vector>

namespace test {

/// The operations a drawing paints, on a 300-point canvas.
std::vector<gfx::RecordedOperation> recordDrawing(const std::string& selector, const orv::DrawingArguments&);

/// The drawing painted on a transparent canvas reaching to the frame's far corner, `scale` pixels a point.
gfx::Image renderDrawing(const std::string& selector, const orv::DrawingArguments&, double scale);

/// Whether an end point of one of the path's elements lies at p (to a millionth).
bool hasPoint(const gfx::BezierPath&, gfx::Point p);

size_t subpathCount(const gfx::BezierPath&);

/// Draws each selector in a 248-point cell of a sheet `columns` wide, with the arguments made for its frame and
/// index, and writes the sheet as a PNG under `fileName` in the build folder.
void writeContactSheet(const std::vector<std::string>& selectors, int columns,
    const std::function<orv::DrawingArguments(const gfx::Rect&, size_t)>& argumentsFor, const std::string& fileName);

}
