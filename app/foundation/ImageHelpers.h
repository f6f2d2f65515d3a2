#pragma once
// Orientation fixes, rotation, resizing, encoding and file writing of images, and reading one pixel's colour.

#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Size.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orv {

/// Width over height of the image's size in points.
double prop(const gfx::Image&);

/// The pixels redrawn upright: orientation up, scale 1, the size in points truncated to whole pixels.
gfx::Image fixOrientation(const gfx::Image&);
/// The same pixels with the orientation flag dropped (not applied) and scale 1; the image itself when it is up.
gfx::Image fixOrientationOrvane(const gfx::Image&);
/// The stored pixels turned counter-clockwise as seen by the angle, on the bounding box of the turned picture.
gfx::Image rotate(const gfx::Image&, double byDegrees);

/// Exactly the given size, stretched, at the image's scale.
gfx::Image scaled(const gfx::Image&, gfx::Size to);
gfx::Image imageWithWidth(const gfx::Image&, double width);
/// Fitted inside the size, centred, with transparent margins, at the image's scale.
gfx::Image imageWithSize(const gfx::Image&, gfx::Size);
/// Fitted inside the target without margins, at the screen's scale.
gfx::Image scalePreservingAspectRatio(const gfx::Image&, gfx::Size targetSize, double screenScale = 1);

std::optional<std::vector<std::uint8_t>> asPNGData(const gfx::Image&);
std::optional<std::vector<std::uint8_t>> asJPEGData(const gfx::Image&, double quality);
std::optional<gfx::Image> asPNGImage(const gfx::Image&);
std::optional<gfx::Image> asJPGImage(const gfx::Image&, double quality);

/// Writes a JPEG of quality 0.8; false when the encoding or the write fails.
bool saveToURL(const gfx::Image&, const std::filesystem::path&);
/// Writes `name`.png (or `name`.jpg at quality 0.8) into the documents folder, replacing an older file; a failure is
/// printed to the console.
void saveToDocumentsDirectory(const gfx::Image&, const std::string& name, const std::filesystem::path& documents);
void saveJpegToDocumentsDirectory(const gfx::Image&, const std::string& name, const std::filesystem::path& documents);

/// The colour of the pixel at a point, indexed through the size in points; clear outside the image.
gfx::Color getPixelColor(const gfx::Image&, gfx::Point pos);
/// A height in metres encoded in a pixel's colour: (R·65536 + G·256 + B)·0.1 − 10000.
double heightFromColorAtPoint(const gfx::Image&, gfx::Point point);

}
