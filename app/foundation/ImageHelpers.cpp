// Image helpers on the graphics layer's images and renderers.

#include "app/foundation/ImageHelpers.h"

#include "platform/core/Console.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace orv {

double prop(const gfx::Image& image)
{
    // Width over height, so 300 by 200 gives 1.5 and a portrait image gives less than 1.
    return image.size().width / image.size().height;
}

gfx::Image fixOrientation(const gfx::Image& image)
{
    if (image.isNull() || image.orientation() == gfx::ImageOrientation::up)
        return image;
    gfx::Size size = image.size();
    // The renderer below works at scale 1, so fractions of a pixel are cut off first: 100.6 by
    // 50.2 is drawn as 100 by 50.
    double w = std::trunc(size.width), h = std::trunc(size.height);
    gfx::Image result = gfx::ImageRenderer({ w, h }, 1).image([&](gfx::GraphicsContext& g) {
        g.drawImage(image, { 0, 0, w, h });
    });
    // If rendering yields nothing, the caller gets the input back, still with its old orientation.
    return result.isNull() ? image : result;
}

gfx::Image fixOrientationOrvane(const gfx::Image& image)
{
    if (image.isNull() || image.orientation() == gfx::ImageOrientation::up)
        return image;
    // Unlike fixOrientation(), this draws nothing: it only asks for the image with another
    // orientation and scale.
    return image.withOrientation(gfx::ImageOrientation::up).withScale(1);
}

gfx::Image rotate(const gfx::Image& image, double byDegrees)
{
    if (image.isNull())
        return image;
    // Stored pixel dimensions rather than size(), to match the copy below, whose orientation and
    // scale are reset.
    double w = image.pixelWidth(), h = image.pixelHeight();
    // Counter-clockwise as seen is a negative angle with y pointing down.
    auto turn = gfx::AffineTransform::rotation(-byDegrees * M_PI / 180);
    // The box around the turned image sizes the canvas. A 300 by 200 image turned by 90 degrees
    // needs 200 by 300 and lies at y from -300 to 0.
    gfx::Rect box = turn.apply(gfx::Rect { 0, 0, w, h });
    // Sine and cosine leave tiny residues at quarter turns; rounding to six decimals makes a side
    // exactly 200 again instead of a hair more or less.
    double bw = std::round(box.width() * 1e6) / 1e6, bh = std::round(box.height() * 1e6) / 1e6;
    gfx::Image upright = image.withOrientation(gfx::ImageOrientation::up).withScale(1);
    gfx::Image result = gfx::ImageRenderer({ bw, bh }, 1).image([&](gfx::GraphicsContext& g) {
        // The shift must precede the turn in code, because the transform added last acts on the
        // drawing first: the image is turned, then moved so that its box starts at (0, 0).
        g.translate(-box.minX(), -box.minY());
        g.concatenate(turn);
        g.drawImage(upright, { 0, 0, w, h });
    });
    return result.isNull() ? image : result;
}

gfx::Image scaled(const gfx::Image& image, gfx::Size to)
{
    // Stretches to the given size without keeping proportions; callers that want them kept must
    // pass a matching size, as imageWithWidth() does.
    return gfx::ImageRenderer(to, image.scale()).image([&](gfx::GraphicsContext& g) {
        g.drawImage(image, { 0, 0, to.width, to.height });
    });
}

gfx::Image imageWithWidth(const gfx::Image& image, double width)
{
    // A 300 by 200 image at width 150 gets the height 200 / 300 * 150 = 100.
    return scaled(image, { width, image.size().height / image.size().width * width });
}

gfx::Image imageWithSize(const gfx::Image& image, gfx::Size s)
{
    gfx::Size size = image.size();
    // The smaller ratio makes both sides fit. For 400 by 200 into 100 by 100 it is 0.25, so the
    // image is drawn 100 by 50 at y = 25; the canvas stays 100 by 100 and the bands above and
    // below are not drawn on.
    double factor = std::min(s.width / size.width, s.height / size.height);
    double dw = size.width * factor, dh = size.height * factor;
    return gfx::ImageRenderer(s, image.scale()).image([&](gfx::GraphicsContext& g) {
        g.drawImage(image, { (s.width - dw) / 2, (s.height - dh) / 2, dw, dh });
    });
}

gfx::Image scalePreservingAspectRatio(const gfx::Image& image, gfx::Size target, double screenScale)
{
    gfx::Size size = image.size();
    // Same factor as in imageWithSize(), but the canvas shrinks to the drawn size, so there are no
    // bands: 400 by 200 into 100 by 100 gives 100 by 50 points, or 200 by 100 pixels at a screen
    // scale of 2.
    double factor = std::min(target.width / size.width, target.height / size.height);
    gfx::Size drawn { size.width * factor, size.height * factor };
    return gfx::ImageRenderer(drawn, screenScale).image([&](gfx::GraphicsContext& g) {
        g.drawImage(image, { 0, 0, drawn.width, drawn.height });
    });
}

std::optional<std::vector<std::uint8_t>> asPNGData(const gfx::Image& image)
{
    auto data = image.pngData();
    // The reason for a failed encoding is dropped here; callers see only an empty result.
    if (data.isError())
        return std::nullopt;
    return std::move(data).value();
}

std::optional<std::vector<std::uint8_t>> asJPEGData(const gfx::Image& image, double quality)
{
    auto data = image.jpegData(quality);
    if (data.isError())
        return std::nullopt;
    return std::move(data).value();
}

std::optional<gfx::Image> asPNGImage(const gfx::Image& image)
{
    auto data = asPNGData(image);
    if (!data)
        return std::nullopt;
    // Encoding and decoding again yields an image built from the PNG bytes alone; a failure in
    // either step gives none.
    auto decoded = gfx::Image::decode(*data);
    if (decoded.isError())
        return std::nullopt;
    return decoded.value();
}

std::optional<gfx::Image> asJPGImage(const gfx::Image& image, double quality)
{
    auto data = asJPEGData(image, quality);
    if (!data)
        return std::nullopt;
    // JPEG is lossy and has no alpha, so the result can differ from the input.
    auto decoded = gfx::Image::decode(*data);
    if (decoded.isError())
        return std::nullopt;
    return decoded.value();
}

bool saveToURL(const gfx::Image& image, const std::filesystem::path& path)
{
    return !image.writeJpeg(path, 0.8).isError();
}

void saveToDocumentsDirectory(const gfx::Image& image, const std::string& name, const std::filesystem::path& documents)
{
    // The extension is appended to the name as text, so "v1.2" becomes "v1.2.png" and keeps its
    // dot.
    auto written = image.writePng(documents / (name + ".png"));
    if (written.isError())
        pf::console(fmt::format("Error saving file: {}", written.error().message));
}

void saveJpegToDocumentsDirectory(
    const gfx::Image& image, const std::string& name, const std::filesystem::path& documents)
{
    auto written = image.writeJpeg(documents / (name + ".jpg"), 0.8);
    if (written.isError())
        pf::console(fmt::format("Error saving file: {}", written.error().message));
}

gfx::Color getPixelColor(const gfx::Image& image, gfx::Point pos)
{
    if (image.isNull())
        return gfx::Color::clear();
    auto bytes = image.rgbaBytes();
    double width = std::trunc(image.size().width);
    // Pixels lie row by row, four bytes each: with width 100 the point (3.7, 2.1) gives (100 * 2 +
    // 3) * 4 = 812.
    double offset = (width * std::trunc(pos.y) + std::trunc(pos.x)) * 4;
    // A point outside the image reads as clear rather than past the pixels.
    if (pos.x < 0 || pos.y < 0 || pos.x >= width || offset < 0 || offset + 4 > double(bytes.size()))
        return gfx::Color::clear();
    // Converted only after the range test, since turning a negative double into an unsigned type
    // is undefined.
    auto i = static_cast<size_t>(offset);
    return gfx::Color::rgba(bytes[i] / 255.0, bytes[i + 1] / 255.0, bytes[i + 2] / 255.0, bytes[i + 3] / 255.0);
}

double heightFromColorAtPoint(const gfx::Image& image, gfx::Point point)
{
    gfx::Color c = getPixelColor(image, point);
    // Channels run from 0 to 1, so each is scaled back to a byte and weighted by 65536 (16711680
    // is 255 * 65536), 256 or 1. Bytes 1, 134, 160 make 100000, and 100000 * 0.1 - 10000 = 0. Zero
    // in all three gives -10000, the lowest result.
    return (c.red() * 16711680 + c.green() * 255 * 256 + c.blue() * 255) * 0.1 - 10000;
}

}
