// Image encoding, decoding, resizing, cropping and conversion to pixel buffers.

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"
#include "platform/graphics/PixelBuffer.h"

#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

using namespace gfx;

namespace {

Image quarters()
{
    return ImageRenderer({ 40, 20 }).image([](GraphicsContext& g) {
        g.setFillColor(Color::rgba(1, 0, 0));
        g.fillRect({ 0, 0, 20, 20 });
        g.setFillColor(Color::rgba(0, 0.5, 1, 0.5));
        g.fillRect({ 20, 0, 20, 20 });
    });
}

void expectNear(const Color& a, const Color& b, double tolerance)
{
    EXPECT_NEAR(a.red(), b.red(), tolerance);
    EXPECT_NEAR(a.green(), b.green(), tolerance);
    EXPECT_NEAR(a.blue(), b.blue(), tolerance);
    EXPECT_NEAR(a.alpha(), b.alpha(), tolerance);
}

}

TEST(ImageTest, PngRoundTripKeepsPixelsAndAlpha)
{
    test::TempHome home;
    Image image = quarters();
    auto path = home.path() / "q.png";
    ASSERT_FALSE(image.writePng(path).isError());
    auto back = Image::readFile(path);
    ASSERT_FALSE(back.isError());
    EXPECT_EQ(back.value().pixelWidth(), 40);
    expectNear(back.value().pixelColor(5, 5), Color::rgba(1, 0, 0), 0.005);
    expectNear(back.value().pixelColor(30, 5), Color::rgba(0, 0.5, 1, 0.5), 0.01);
    EXPECT_EQ(back.value().rgbaBytes(), image.rgbaBytes());
}

TEST(ImageTest, JpegRoundTripIsCloseAndQualityMatters)
{
    test::TempHome home;
    Image image = ImageRenderer({ 64, 64 }, 1, ImageOpacity::opaque).image([](GraphicsContext& g) {
        g.setFillColor(Color::rgba(0.2, 0.6, 0.4));
        g.fillRect({ 0, 0, 64, 64 });
    });
    auto path = home.path() / "x.jpg";
    ASSERT_FALSE(image.writeJpeg(path, 0.8).isError());
    auto back = Image::readFile(path);
    ASSERT_FALSE(back.isError());
    expectNear(back.value().pixelColor(32, 32), Color::rgba(0.2, 0.6, 0.4), 0.03);
    auto low = image.jpegData(0.1), high = image.jpegData(1);
    ASSERT_FALSE(low.isError());
    ASSERT_FALSE(high.isError());
    EXPECT_LT(low.value().size(), high.value().size());
}

TEST(ImageTest, BadInputGivesErrors)
{
    test::TempHome home;
    const std::uint8_t junk[] = { 1, 2, 3, 4 };
    EXPECT_EQ(Image::decode(junk).error().code, pf::ErrorCode::malformed);
    const std::uint8_t truncatedPng[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0 };
    EXPECT_EQ(Image::decode(truncatedPng).error().code, pf::ErrorCode::malformed);
    const std::uint8_t truncatedJpeg[] = { 0xff, 0xd8, 0xff, 0xe0, 0, 0x10 };
    EXPECT_EQ(Image::decode(truncatedJpeg).error().code, pf::ErrorCode::malformed);
    EXPECT_EQ(Image::readFile(home.path() / "missing.png").error().code, pf::ErrorCode::notFound);
    EXPECT_TRUE(quarters().writeJpeg(home.path() / "no" / "such.jpg", 0.8).isError());
    EXPECT_TRUE(Image().pngData().isError());
}

TEST(ImageTest, ResizeAndCrop)
{
    Image image = quarters().withScale(2);
    EXPECT_EQ(image.size(), (Size { 20, 10 }));
    Image small = image.resized({ 10, 5 });
    EXPECT_EQ(small.pixelWidth(), 20);
    EXPECT_EQ(small.scale(), 2);
    expectNear(small.pixelColor(2, 5), Color::rgba(1, 0, 0), 0.01);
    Image right = quarters().cropped({ 20, 0, 100, 100 });
    EXPECT_EQ(right.pixelWidth(), 20) << "the crop is clipped to the image";
    expectNear(right.pixelColor(0, 0), Color::rgba(0, 0.5, 1, 0.5), 0.01);
    EXPECT_TRUE(quarters().cropped({ 50, 50, 5, 5 }).isNull());
}

TEST(PixelBufferTest, ConvertsToEveryFormatAndBack)
{
    Image image = ImageRenderer({ 32, 16 }, 1, ImageOpacity::opaque).image([](GraphicsContext& g) {
        g.setFillColor(Color::rgba(1, 0, 0));
        g.fillRect({ 0, 0, 16, 16 });
        g.setFillColor(Color::rgba(0.2, 0.8, 0.4));
        g.fillRect({ 16, 0, 16, 16 });
    });
    struct Case {
        PixelFormat format;
        double tolerance;
        const char* why;
    };
    const Case cases[] = {
        { PixelFormat::bgra32, 0.01, "BGRA" },
        { PixelFormat::argb32, 0.01, "ARGB, alpha ignored" },
        { PixelFormat::yuv420BiPlanar, 0.06, "bi-planar 4:2:0" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto buffer = PixelBuffer::fromImage(image, 32, 16, c.format);
        ASSERT_FALSE(buffer.isError());
        EXPECT_EQ(buffer.value()->width(), 32);
        auto back = buffer.value()->toImage();
        ASSERT_FALSE(back.isError());
        expectNear(back.value().pixelColor(4, 8), Color::rgba(1, 0, 0), c.tolerance);
        expectNear(back.value().pixelColor(28, 8), Color::rgba(0.2, 0.8, 0.4), c.tolerance);
    }
    auto argb = PixelBuffer::fromImage(image, 32, 16, PixelFormat::argb32).value();
    EXPECT_EQ(argb->planeData(0)[0], 0xff);
    EXPECT_EQ(argb->planeData(0)[1], 0xff) << "byte order A, R, G, B";
    auto grey = PixelBuffer::fromImage(image, 16, 16, PixelFormat::oneComponent8).value();
    EXPECT_EQ(grey->width(), 16) << "a 32 x 16 image squeezed into 16 x 16";
    int luma = grey->planeData(0)[2];
    EXPECT_NEAR(luma, 76, 4) << "red's luminance";
    EXPECT_FALSE(PixelBuffer::fromImage(Image(), 4, 4, PixelFormat::bgra32));
    EXPECT_EQ(PixelBuffer::create(0, 4, PixelFormat::bgra32), nullptr);
}
