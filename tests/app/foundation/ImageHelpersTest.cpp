// Orientation fixes, resizing, files and pixel reading of the image helpers; the pixel-buffer conversions.

#include "app/foundation/ImageHelpers.h"
#include "app/foundation/PixelBufferConversions.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace orv;
using gfx::Color;
using gfx::Image;
using gfx::ImageOrientation;
using gfx::Size;

namespace {

// Left half red, right half blue.
Image halves(double w, double h, double scale = 1)
{
    // The rectangles use the same units as the size, so the seam stays at w / 2 at either scale,
    // and together they cover the whole opaque canvas.
    return gfx::ImageRenderer({ w, h }, scale, gfx::ImageOpacity::opaque).image([&](gfx::GraphicsContext& g) {
        g.setFillColor(Color::rgba(1, 0, 0));
        g.fillRect({ 0, 0, w / 2, h });
        g.setFillColor(Color::rgba(0, 0, 1));
        g.fillRect({ w / 2, 0, w / 2, h });
    });
}

}

TEST(ImageHelpersTest, OrientationFixes)
{
    // The 300 × 400 bitmap carries a `right` tag, so it reads as 400 × 300 once turned upright.
    Image stored = halves(300, 400).withOrientation(ImageOrientation::right);
    // The two fixes differ: this one resets the tag and keeps 300 × 400, while fixOrientation
    // below turns the picture as well.
    Image kept = fixOrientationOrvane(stored);
    EXPECT_EQ(kept.orientation(), ImageOrientation::up);
    EXPECT_EQ(kept.size(), (Size { 300, 400 })) << "the bitmap's size, not swapped";
    Image upright = fixOrientation(stored);
    EXPECT_EQ(upright.orientation(), ImageOrientation::up);
    EXPECT_EQ(upright.size(), (Size { 400, 300 }));
    // The seam now runs across at y = 150, so y = 10 and y = 290 sit well inside the red and the
    // blue half.
    EXPECT_EQ(upright.pixelColor(200, 10), Color::rgba(1, 0, 0)) << "the red left half turned to the top";
    EXPECT_EQ(upright.pixelColor(200, 290), Color::rgba(0, 0, 1));
    Image up = halves(4, 4);
    // An image that is already upright must come back byte for byte, with no visible trace of a
    // redraw.
    EXPECT_EQ(fixOrientation(up).rgbaBytes(), up.rgbaBytes());
    // Red covers x 0 to 10 of 20; after the quarter turn it covers y 10 to 20, so (5, 17) tells
    // this direction from a clockwise turn, which would put blue there.
    Image turned = rotate(halves(20, 10), 90);
    EXPECT_EQ(turned.size(), (Size { 10, 20 }));
    EXPECT_EQ(turned.pixelColor(5, 17), Color::rgba(1, 0, 0))
        << "a counter-clockwise turn brings the left to the bottom";
}

TEST(ImageHelpersTest, ResizingHelpers)
{
    Image big = halves(400, 300, 2);
    // The height follows the width: 300 × 200 / 400 = 150, and the scale of 2 is kept.
    Image thumb = imageWithWidth(big, 200);
    EXPECT_EQ(thumb.size(), (Size { 200, 150 }));
    EXPECT_EQ(thumb.scale(), 2);
    // The picture is halved to 100 × 50 and centred, which leaves 25 above and below; y = 10 and y
    // = 90 fall in those margins, y = 50 in the picture.
    Image boxed = imageWithSize(halves(200, 100), { 100, 100 });
    EXPECT_EQ(boxed.size(), (Size { 100, 100 }));
    EXPECT_LT(boxed.pixelColor(50, 10).alpha(), 0.01) << "transparent margin above";
    EXPECT_EQ(boxed.pixelColor(10, 50), Color::rgba(1, 0, 0));
    EXPECT_LT(boxed.pixelColor(50, 90).alpha(), 0.01);
    // The same fit without the margins: the result takes the picture's own 100 × 50.
    EXPECT_EQ(scalePreservingAspectRatio(halves(200, 100), { 100, 100 }).size(), (Size { 100, 50 }));
    // Width divided by height.
    EXPECT_NEAR(prop(halves(1920, 1080)), 1.7777, 1e-4);
}

TEST(ImageHelpersTest, FilesAndEncodings)
{
    test::TempHome home;
    Image image = halves(40, 20);
    EXPECT_TRUE(saveToURL(image, home.path() / "a.jpg"));
    // A missing parent directory makes the save report false.
    EXPECT_FALSE(saveToURL(image, home.path() / "missing" / "a.jpg"));
    saveToDocumentsDirectory(image, "snapShot", home.path());
    // Same name, different width: reading back 10 instead of 40 proves which save won.
    saveToDocumentsDirectory(halves(10, 10), "snapShot", home.path());
    auto back = Image::readFile(home.path() / "snapShot.png");
    ASSERT_FALSE(back.isError());
    EXPECT_EQ(back.value().pixelWidth(), 10) << "the older file is replaced";
    saveJpegToDocumentsDirectory(image, "shot", home.path());
    EXPECT_TRUE(std::filesystem::exists(home.path() / "shot.jpg"));
    {
        // Captured in its own block, so that the single line counted belongs to this failed save.
        test::ConsoleCapture console;
        saveToDocumentsDirectory(image, "x", home.path() / "nowhere");
        EXPECT_EQ(console.lines().size(), 1u);
    }
    EXPECT_TRUE(asPNGImage(image));
    EXPECT_TRUE(asJPGImage(image, 0.5));
    // An empty image has nothing to encode, so no data comes back.
    EXPECT_FALSE(asPNGData(Image()));
}

TEST(ImageHelpersTest, PixelColourAndHeight)
{
    // One row of two RGBA pixels, 8 bytes to the row.
    const std::uint8_t pixels[] = { 1, 134, 160, 255, 9, 9, 9, 255 };
    Image image = Image::fromRGBA(pixels, 2, 1, 8);
    EXPECT_NEAR(heightFromColorAtPoint(image, { 0, 0 }), 0, 1e-6);
    // Coordinates are cut down to the pixel (1, 0); rounding 1.7 to 2 would already be outside the
    // width of 2.
    EXPECT_EQ(getPixelColor(image, { 1.7, 0.2 }), Color::rgba(9 / 255.0, 9 / 255.0, 9 / 255.0, 1));
    // A point outside the image gives the clear colour, not an error.
    EXPECT_EQ(getPixelColor(image, { 5, 5 }), Color::clear());
}

TEST(PixelBufferConversionsTest, ConvertsUprightImagesOnly)
{
    Image image = halves(100, 50);
    // The 100 × 50 picture fills the square without keeping its ratio, so the seam lands at x =
    // 25, between the two points read below.
    auto buffer = pixelBuffer(image, 50, 50, ImageOrientation::up);
    ASSERT_TRUE(buffer);
    EXPECT_EQ(buffer->format(), gfx::PixelFormat::argb32);
    EXPECT_EQ(buffer->width(), 50);
    auto back = createImage(*buffer);
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->pixelColor(5, 25).red(), 1, 0.02) << "the whole picture squeezed in";
    EXPECT_NEAR(back->pixelColor(45, 25).blue(), 1, 0.02);
    // A `left` orientation is refused with a null buffer, not turned, so callers must check the
    // result.
    EXPECT_EQ(pixelBuffer(image, 50, 50, ImageOrientation::left), nullptr);
    auto grey = pixelBufferGray(image, 10, 10, ImageOrientation::up);
    ASSERT_TRUE(grey);
    EXPECT_EQ(grey->format(), gfx::PixelFormat::oneComponent8);
}
