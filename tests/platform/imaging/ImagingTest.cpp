/*
 * Checks image sources, filters and overlays by rendering small made-up pictures and reading
 * single pixels back. Many tests use a frame whose bytes hold their own coordinates, so a pixel
 * tells which source position it came from. Filters turn one image into another, functions
 * composed from them run left to right, and pixels are computed when the result is rendered.
 * Several tests compare two ways to the same picture, such as bands against one pass, a part
 * against the whole, or an overlay kept as stretches against the full bitmap. Pixels are in B, G,
 * R, A order, with colours premultiplied where alpha is stored.
 */
#include "platform/graphics/Image.h"
#include "platform/imaging/ColorLookupFilter.h"
#include "platform/imaging/Context.h"
#include "platform/imaging/CropFilter.h"
#include "platform/imaging/ImageNode.h"
#include "platform/imaging/KernelFilter.h"
#include "platform/imaging/LookupTable.h"
#include "platform/imaging/MultilayerCompositingFilter.h"
#include "platform/imaging/ToneCurveFilter.h"
#include "platform/imaging/TransformFilter.h"
#include "tests/platform/imaging/ImagingTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using test::Bgra;

namespace {

// A frame whose blue byte is x and green byte is y: positions can be read back from pixels.
img::Image coordinateFrame(int w, int h)
{
    // A byte holds coordinates up to 255, so wider or taller frames would repeat their values.
    // Alpha is 255 throughout, which lets a test tell the frame from a clear border.
    return img::Image::fromPixelBuffer(test::makeFrame(w, h, [](int x, int y) {
        return Bgra { std::uint8_t(x), std::uint8_t(y), 100, 255 };
    }));
}

// Builds the lookup picture that maps each colour to itself: 8 by 8 tiles of 64 by 64 pixels. Red
// grows across a tile, green down it, and blue from tile to tile.
std::vector<std::uint8_t> identityLookupRgba()
{
    std::vector<std::uint8_t> rgba(512 * 512 * 4);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            // Tiles are counted along rows. Pixel (70, 130) lies in tile 2 * 8 + 1 = 17, at (6, 2)
            // within it, so it holds red 24, green 8 and blue 69.
            int tile = (y / 64) * 8 + x / 64;
            auto* p = &rgba[(y * 512 + x) * 4];
            p[0] = std::uint8_t(std::lround((x % 64) / 63.0 * 255));
            p[1] = std::uint8_t(std::lround((y % 64) / 63.0 * 255));
            p[2] = std::uint8_t(std::lround(tile / 63.0 * 255));
            p[3] = 255;
        }
    return rgba;
}

}

TEST(ImageTest, SourceKeepsPixelsAndTakesAlphaAsOneWhenAsked)
{
    auto frame = test::makeFrame(3, 2, [](int x, int y) { return Bgra { std::uint8_t(x), std::uint8_t(y), 7, 9 }; });
    auto opaque = test::render(img::Image::fromPixelBuffer(frame, img::Alpha::opaque));
    auto stored = test::render(img::Image::fromPixelBuffer(frame, img::Alpha::asStored));
    ASSERT_TRUE(opaque && stored);
    // Taking the frame as opaque replaces the alpha of 9 with 255 and leaves the colour bytes as
    // they were, neither multiplied nor divided by it.
    EXPECT_EQ(test::pixel(*opaque, 2, 1), (Bgra { 2, 1, 7, 255 }));
    EXPECT_EQ(test::pixel(*stored, 2, 1), (Bgra { 2, 1, 7, 9 }));
}

TEST(ImageTest, RenderingInBandsGivesTheSamePixelsAsOneBand)
{
    auto scale = img::TransformFilter::create();
    scale->setScale(1.7, 1.7);
    auto crop = img::CropFilter::create();
    // The crop is 140 by 80 pixels. Its 80 rows do not divide evenly into seven bands, so bands of
    // unequal height are covered too.
    crop->setRegion({ 0.1, 0.2, 0.7, 0.5 });
    auto chain = img::compose(scale->function(), crop->function());
    auto picture = chain(coordinateFrame(200, 160));
    auto one = test::render(picture, 1), many = test::render(picture, 7);
    ASSERT_TRUE(one && many);
    ASSERT_EQ(one->width(), many->width());
    for (int y = 0; y < one->height(); ++y)
        for (int x = 0; x < one->width(); ++x)
            ASSERT_EQ(test::pixel(*one, x, y), test::pixel(*many, x, y)) << x << "," << y;
}

TEST(ImageTest, APartRenderedIntoRowsHeldElsewhereIsThatPartOfTheWhole)
{
    // A camera frame stretched to a preview's size and laid over a colour, with a crop that leaves a clear rim; and
    // one shown through a lens wider than the camera, shrunk so that a clear rim surrounds it, laid over a colour and
    // not. Parts inside, across the rim's edge and wholly within the rim (strips at the sides, a single column).
    auto crop = img::CropFilter::create();
    crop->setRegion({ 0.1, 0.0, 0.8, 1.0 });
    auto shrink = img::TransformFilter::create();
    // The picture shrinks to 160 by 128 in a frame of 200 by 160, which leaves 20 clear columns at
    // each side and 16 clear rows above and below. Stretched to 310 by 170, the rim becomes 31
    // columns and 17 rows.
    shrink->setScale(0.8, 0.8);
    auto shrunk = shrink->outputImage(coordinateFrame(200, 160)).stretched(310, 170);
    struct Picture {
        img::Image image;
        const char* why;
    };
    const Picture pictures[] = {
        { crop->function()(coordinateFrame(200, 160)).stretched(310, 170).flattened(30, 40, 50), "cropped" },
        { shrunk.flattened(30, 40, 50), "shrunk, laid over a colour" },
        { shrunk, "shrunk, clear around" },
    };
    struct Part {
        int x, y, width, height;
    };
    // With a rim of 31 columns and 17 rows, the strips 20 wide, the last column and the top 6 rows
    // lie wholly inside it. The last part starts at column 25 and ends at 285, so it crosses the
    // rim on both sides.
    const Part parts[] = { { 0, 0, 310, 170 }, { 37, 5, 200, 100 }, { 300, 160, 10, 10 }, { 1, 150, 309, 20 },
        { 0, 0, 20, 170 }, { 309, 0, 1, 170 }, { 290, 3, 20, 5 }, { 0, 0, 310, 6 }, { 25, 6, 260, 158 } };
    for (const auto& picture : pictures) {
        auto whole = test::render(picture.image);
        ASSERT_TRUE(whole);
        for (Part part : parts) {
            SCOPED_TRACE(std::string(picture.why) + " at " + std::to_string(part.x) + "," + std::to_string(part.y) + " "
                + std::to_string(part.width) + "x" + std::to_string(part.height));
            // Rows wider than the part, with a margin around it that must stay as it was.
            const int stride = (part.width + 8) * 4;
            // The buffer has four spare pixels at each side of a row and two spare rows above and
            // below. They are filled with a known byte, so that a write outside the part can be
            // seen.
            std::vector<std::uint8_t> rows(std::size_t(stride) * (part.height + 4), 0xee);
            // Two rows down and four pixels in. For a part 10 wide the stride is 72 bytes, so the
            // part starts at byte 2 * 72 + 16 = 160.
            std::uint8_t* origin = rows.data() + 2 * stride + 4 * 4;
            // The target's last two numbers say where in the picture the part begins. The memory
            // it points to starts at the part's own first pixel, not at the picture's.
            auto done = img::Context().render(
                picture.image, img::BgraTarget { origin, stride, part.width, part.height, part.x, part.y });
            ASSERT_FALSE(done.isError()) << done.error().message;
            // The loops run from the margin's first pixel to its last, so the whole buffer is
            // checked and not just the part.
            for (int y = -2; y < part.height + 2; ++y) {
                for (int x = -4; x < part.width + 4; ++x) {
                    // The row is negative in the upper margin, so the offset has to be computed in
                    // a signed type.
                    const std::uint8_t* at = origin + std::ptrdiff_t(y) * stride + x * 4;
                    bool inPart = x >= 0 && y >= 0 && x < part.width && y < part.height;
                    Bgra got { at[0], at[1], at[2], at[3] };
                    if (inPart)
                        ASSERT_EQ(got, test::pixel(*whole, part.x + x, part.y + y)) << x << "," << y;
                    else
                        ASSERT_EQ(got, (Bgra { 0xee, 0xee, 0xee, 0xee })) << "outside the part at " << x << "," << y;
                }
            }
        }
    }
    // The strips of the rim are the colour, or clear.
    auto laid = test::render(pictures[1].image), clear = test::render(pictures[2].image);
    ASSERT_TRUE(laid && clear);
    // Column 309 is in the right rim and column 5 in the left one, both at mid height. The colour
    // shows fully where it was laid under the picture, and without it the pixel is wholly clear.
    EXPECT_EQ(test::pixel(*laid, 309, 80), (Bgra { 30, 40, 50, 255 }));
    EXPECT_EQ(test::pixel(*clear, 5, 80), (Bgra { 0, 0, 0, 0 }));
}

TEST(TransformFilterTest, ScalesAboutTheCentreKeepingTheFrameSize)
{
    auto filter = img::TransformFilter::create();
    filter->setScale(2, 2);
    auto out = test::render(filter->outputImage(coordinateFrame(100, 80)));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->width(), 100);
    EXPECT_EQ(out->height(), 80);
    // Output pixel (0, 0) shows input position (25, 20) at twice the size: blue ≈ 25, green ≈ 20.
    auto corner = test::pixel(*out, 0, 0);
    // The tolerance covers sampling at pixel centres: the centre of pixel 0, at 0.5, maps to 50 +
    // (0.5 - 50) / 2 = 25.25, which is 24.75 when counted in pixels.
    EXPECT_NEAR(corner[0], 25, 1);
    EXPECT_NEAR(corner[1], 20, 1);
    // The centre is the fixed point of the scaling, so it still shows itself.
    auto centre = test::pixel(*out, 50, 40);
    EXPECT_NEAR(centre[0], 50, 1);
    EXPECT_NEAR(centre[1], 40, 1);
}

TEST(TransformFilterTest, ShrinkingLeavesATransparentBorder)
{
    auto filter = img::TransformFilter::create();
    filter->setScale(0.5, 0.5);
    auto out = test::render(filter->outputImage(coordinateFrame(100, 80)));
    ASSERT_TRUE(out);
    // At half size the picture covers x 25 to 75 and y 20 to 60 of the frame. Both corners tested
    // lie outside that, and must be fully clear instead of repeating the edge.
    EXPECT_EQ(test::pixel(*out, 5, 5), (Bgra { 0, 0, 0, 0 }));
    EXPECT_EQ(test::pixel(*out, 95, 75), (Bgra { 0, 0, 0, 0 }));
    auto inside = test::pixel(*out, 50, 40);
    EXPECT_EQ(inside[3], 255);
    EXPECT_NEAR(inside[0], 50, 1);
}

TEST(TransformFilterTest, IdentityScaleIsTheInputItself)
{
    auto filter = img::TransformFilter::create();
    auto input = coordinateFrame(10, 10);
    // The same node means that no step was added, so an unscaled picture costs nothing extra to
    // render.
    EXPECT_EQ(filter->outputImage(input).node(), input.node());
    // A scale that is not a number or is negative must not reach the sampling. The filter goes on
    // handing its input through.
    filter->setScale(std::nan(""), -1);
    EXPECT_EQ(filter->outputImage(input).node(), input.node());
}

TEST(CropFilterTest, CutsTheRegionGivenInFractions)
{
    // The first pair is the source position expected in the output's top left pixel.
    struct Case {
        gfx::Rect region;
        int width, height, firstX, firstY;
        const char* why;
    };
    // On the 160 by 120 frame, 0.125 of the height is row 15 and 0.75 of it is 90 rows. The last
    // region runs from -0.5 to 2.5 and is cut to 0 to 1, giving the full frame.
    const Case cases[] = {
        { { 0, 0.125, 1, 0.75 }, 160, 90, 0, 15, "wide format: a band across the middle" },
        { { 0.125, 0, 0.75, 1 }, 120, 120, 20, 0, "narrow format: a column in the middle" },
        { { 0, 0, 1, 1 }, 160, 120, 0, 0, "the full frame" },
        { { -0.5, -0.5, 3, 3 }, 160, 120, 0, 0, "a region beyond the frame is cut to it" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto filter = img::CropFilter::create();
        filter->setRegion(c.region);
        auto out = test::render(filter->outputImage(coordinateFrame(160, 120)));
        ASSERT_TRUE(out);
        EXPECT_EQ(out->width(), c.width);
        EXPECT_EQ(out->height(), c.height);
        auto first = test::pixel(*out, 0, 0);
        // Compared exactly, since a crop at whole pixels moves the bytes without resampling them.
        EXPECT_EQ(first[0], c.firstX);
        EXPECT_EQ(first[1], c.firstY);
    }
}

TEST(ImageFunctionTest, ComposeAppliesTheLeftFunctionFirst)
{
    // Scale then crop: the crop takes the middle of the magnified frame. Crop then scale would magnify the strip.
    auto scale = img::TransformFilter::create();
    scale->setScale(2, 2);
    auto crop = img::CropFilter::create();
    crop->setRegion({ 0, 0, 0.5, 1 });
    auto out = test::render(img::compose(scale->function(), crop->function())(coordinateFrame(100, 100)));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->width(), 50);
    // Scaled first, the frame's left edge shows column 25, and the crop keeps it. Cropped first,
    // the strip would be 50 wide and scaled about its own centre, so this pixel would show about
    // 12.
    EXPECT_NEAR(test::pixel(*out, 0, 0)[0], 25, 1);
    // Parameters changed later apply to later calls of the same function.
    auto function = scale->function();
    // The function was taken before this change, yet gives the unscaled frame: it reads the
    // filter's values when called, not when made.
    scale->setScale(1, 1);
    auto unscaled = test::render(function(coordinateFrame(100, 100)));
    EXPECT_EQ(test::pixel(*unscaled, 0, 0)[0], 0);
}

TEST(LookupTableTest, IdentityLookupImageLeavesColoursAlone)
{
    auto rgba = identityLookupRgba();
    auto table = img::LookupTable::fromLookupImage(gfx::Image::fromRGBA(rgba.data(), 512, 512, 512 * 4));
    ASSERT_FALSE(table.isError());
    for (int v = 0; v < 256; v += 5) {
        std::uint8_t r = std::uint8_t(v), g = std::uint8_t(255 - v), b = std::uint8_t((v * 7) % 256);
        // The table writes its result over the three bytes, so the originals are kept for the
        // comparison.
        std::uint8_t r0 = r, g0 = g, b0 = b;
        table.value()->apply(r, g, b, 256);
        // The table holds 64 entries for 256 values, so most colours fall between entries. Value 5
        // lies at 1.24 steps, between entries holding 4 and 8, and comes back as about 4.94.
        EXPECT_NEAR(r, r0, 1);
        EXPECT_NEAR(g, g0, 1);
        EXPECT_NEAR(b, b0, 1);
    }
    // A picture that is not laid out as a lookup image must give an error, not a table.
    EXPECT_TRUE(img::LookupTable::fromLookupImage(gfx::Image::blank(64, 64)).isError());
}

TEST(ColorLookupFilterTest, IntensityMixesTheLookWithThePicture)
{
    // A table that makes everything white.
    std::vector<float> white(2 * 2 * 2 * 3, 1.0f);
    // Two entries a channel is just the corners of the colour cube: 2 * 2 * 2 colours of three
    // floats each.
    auto table = img::LookupTable::fromEntries(2, white);
    ASSERT_FALSE(table.isError());
    auto filter = img::ColorLookupFilter::create();
    filter->setLookupTable(table.value());
    auto input = img::Image::fromPixelBuffer(test::makeFrame(2, 2, [](int, int) { return Bgra { 0, 0, 0, 255 }; }));
    struct Case {
        double intensity;
        int expected;
        const char* why;
    };
    const Case cases[] = {
        { 1, 255, "full intensity: the table alone" },
        { 0.5, 128, "half way" },
        { 0, 0, "none: the picture unaltered" },
    };
    // Made once, outside the loop, so each case also shows that a later change of intensity
    // reaches a function already handed out.
    auto function = filter->function();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        filter->setIntensity(c.intensity);
        auto out = test::render(function(input));
        EXPECT_NEAR(test::pixel(*out, 1, 1)[2], c.expected, 1);
        EXPECT_EQ(test::pixel(*out, 1, 1)[3], 255);
    }
}

TEST(MultilayerCompositingFilterTest, OverlayCoversFromTheTopLeftAndShowsTheFrameWhereTransparent)
{
    auto background = img::Image::fromPixelBuffer(test::makeFrame(8, 6, [](int, int) {
        return Bgra { 0, 0, 200, 255 };
    }));
    // A 4 by 4 overlay: opaque green on its left half, half-transparent white on its right half.
    auto overlay
        = img::Image::fromPixelBuffer(test::makeFrame(4, 4,
                                          [](int x, int) {
                                              // The colours are premultiplied: white at alpha 128
                                              // is stored as 128 in every channel, not as 255.
                                              return x < 2 ? Bgra { 0, 255, 0, 255 } : Bgra { 128, 128, 128, 128 };
                                          }),
            img::Alpha::asStored);
    auto out = test::render(img::combine(background, overlay));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->width(), 8);
    EXPECT_EQ(test::pixel(*out, 0, 0), (Bgra { 0, 255, 0, 255 }));
    auto half = test::pixel(*out, 3, 3);
    // Premultiplied source over: each channel is the overlay's byte plus the background's times
    // (255 - 128) / 255. Blue is 128 + 0, and red is 128 + 99 = 227.
    EXPECT_NEAR(half[0], 128, 1);
    EXPECT_NEAR(half[2], 128 + 200 * 127 / 255, 1);
    EXPECT_EQ(half[3], 255);
    // Pixel (5, 5) is beyond the 4 by 4 overlay, which is laid at its own size and not stretched
    // over the frame.
    EXPECT_EQ(test::pixel(*out, 5, 5), (Bgra { 0, 0, 200, 255 }));

    auto filter = img::MultilayerCompositingFilter::create();
    auto layer = img::CompositingLayer::atTopLeft(overlay);
    // At opacity 0 even the opaque green corner must leave the background as it was.
    layer.opacity = 0;
    filter->setLayers({ layer });
    EXPECT_EQ(test::pixel(*test::render(filter->outputImage(background)), 0, 0), (Bgra { 0, 0, 200, 255 }));
}

TEST(MultilayerCompositingFilterTest, AWideOverlayLaysEachPixelAsAOnePixelOverlayWould)
{
    // Clear runs of every length up to nine between opaque and partly covering pixels, an odd width so runs end
    // anywhere: each column of the composite is that column's overlay laid over that column's background alone.
    const int width = 61, height = 3;
    const auto backgroundAt = [](int x, int y) {
        return Bgra { std::uint8_t(x * 4), std::uint8_t(200 - y * 30), std::uint8_t(x * 3 + y), 255 };
    };
    const auto overlayAt = [](int x, int y) {
        // In row 0, each group of ten starts with 9, 7 or 5 clear pixels, then 1 opaque white, 3
        // at alpha 100 or 5 at alpha 200. Adding the row shifts both patterns, so the runs break
        // at different columns further down.
        const int run = (x + y) % 10, kind = (x / 10 + y) % 3;
        if (run < 9 - kind * 2)
            return Bgra { 0, 0, 0, 0 };
        return kind == 0 ? Bgra { 255, 255, 255, 255 }
                         : Bgra { 20, std::uint8_t(60 * kind), 90, std::uint8_t(100 * kind) };
    };
    for (double opacity : { 1.0, 0.5 }) {
        SCOPED_TRACE(testing::Message() << "opacity " << opacity);
        // Builds background and overlay for a strip of columns that starts at the given one, then
        // lays one over the other. With a single column there are no neighbours, so no run of
        // pixels can be handled together, and the result serves as the reference.
        const auto laid = [&](int left, int columns) {
            auto background = img::Image::fromPixelBuffer(
                test::makeFrame(columns, height, [&](int x, int y) { return backgroundAt(left + x, y); }));
            auto overlay = img::Image::fromPixelBuffer(
                test::makeFrame(columns, height, [&](int x, int y) { return overlayAt(left + x, y); }),
                img::Alpha::asStored);
            auto filter = img::MultilayerCompositingFilter::create();
            auto layer = img::CompositingLayer::atTopLeft(overlay);
            layer.opacity = opacity;
            filter->setLayers({ layer });
            return test::render(filter->outputImage(background));
        };
        auto whole = laid(0, width);
        ASSERT_TRUE(whole);
        for (int x = 0; x < width; ++x) {
            auto column = laid(x, 1);
            ASSERT_TRUE(column);
            for (int y = 0; y < height; ++y)
                EXPECT_EQ(test::pixel(*whole, x, y), test::pixel(*column, 0, y)) << x << "," << y;
        }
    }
}

namespace {

// Shared by the bitmap and the tests that read it, so the sizes stay in step.
constexpr int linesWidth = 203, linesHeight = 40;

// Clear rows, a line across the whole width, columns down it, dashes with clear gaps shorter and longer than those
// a stretch of an overlay keeps inside it, partly covering pixels, and pixels at the first and last columns.
gfx::Image linesAndDashes()
{
    const int width = linesWidth, height = linesHeight;
    std::vector<std::uint8_t> rgba(std::size_t(width) * height * 4, 0);
    auto set = [&](int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
        auto* p = &rgba[(std::size_t(y) * width + x) * 4];
        p[0] = r, p[1] = g, p[2] = b, p[3] = a;
    };
    for (int x = 0; x < width; ++x) {
        set(x, 3, 255, 255, 255, 255);
        // Dashes of 4 pixels with clear gaps of 20 between them. The dashes in row 30 are 3 pixels
        // long with gaps of 57.
        if (x % 24 < 4)
            set(x, 20, 250, 10, 10, 200);
        if (x % 60 < 3)
            set(x, 30, 10, std::uint8_t(x), 90, 77);
    }
    // Drawn after the dashes, so the black first column replaces the dash pixel at x 0 in rows 20
    // and 30. The columns start at row 5 and leave the white line in row 3 unbroken.
    for (int y = 5; y < height - 2; ++y) {
        set(0, y, 0, 0, 0, 255);
        set(100, y, 30, 60, 90, std::uint8_t(4 * y));
        set(width - 1, y, 200, 100, 50, 128);
    }
    return gfx::Image::fromRGBA(rgba.data(), width, height, width * 4);
}

}

TEST(ImageTest, AnOverlayKeptAsItsRowsStretchesGivesTheWholeBitmapsPixelsInEveryPart)
{
    const int width = linesWidth, height = linesHeight;
    auto bitmap = linesAndDashes();
    auto overlay = img::Image::fromOverlay(bitmap);
    // The reference: the same bitmap kept in full, with its alpha as stored.
    auto whole = test::render(img::Image::fromImage(bitmap, img::Alpha::asStored));
    ASSERT_TRUE(whole);
    ASSERT_EQ(overlay.size(), (gfx::Size { double(width), double(height) }));
    struct Part {
        int x, y, width, height;
    };
    // The whole, bands, a column, parts across the stretches' ends, and parts reaching past the picture's edges.
    const Part parts[] = { { 0, 0, width, height }, { 0, 18, width, 5 }, { 100, 0, 1, height }, { 13, 19, 30, 3 },
        { 190, 25, 30, 20 }, { -5, -3, 20, 10 }, { 2, 29, 57, 2 } };
    for (Part part : parts) {
        SCOPED_TRACE(testing::Message() << part.x << "," << part.y << " " << part.width << "x" << part.height);
        // Filled with a known byte so that a clear pixel the overlay failed to write would not
        // pass for a zero.
        std::vector<std::uint8_t> rows(std::size_t(part.width) * part.height * 4, 0xee);
        // The node is asked directly, as a step reading its input would do, and the region may
        // begin before the picture or end after it.
        overlay.node()->render({ part.x, part.y, part.width, part.height }, { rows.data(), part.width * 4 });
        for (int y = 0; y < part.height; ++y) {
            for (int x = 0; x < part.width; ++x) {
                const std::uint8_t* at = rows.data() + (std::size_t(y) * part.width + x) * 4;
                const int wx = part.x + x, wy = part.y + y;
                const bool inside = wx >= 0 && wy >= 0 && wx < width && wy < height;
                // Positions outside the picture must be written as clear. Of the part at (-5, -3),
                // sized 20 by 10, just 15 columns and 7 rows lie inside.
                ASSERT_EQ((Bgra { at[0], at[1], at[2], at[3] }), inside ? test::pixel(*whole, wx, wy) : Bgra {})
                    << wx << "," << wy;
            }
        }
    }
    // An empty bitmap gives a null image instead of one with no size.
    EXPECT_TRUE(img::Image::fromOverlay(gfx::Image()).isNull());
}

TEST(ImageTest, AnOverlayKeptAsItsRowsStretchesLaysOverAPictureAsTheWholeBitmapWould)
{
    // The overlay laid at the top left and moved so that it reaches past each edge of the picture.
    const int width = linesWidth, height = linesHeight;
    auto bitmap = linesAndDashes();
    const img::Image stretches = img::Image::fromOverlay(bitmap);
    const img::Image whole = img::Image::fromImage(bitmap, img::Alpha::asStored);
    auto background = img::Image::fromPixelBuffer(test::makeFrame(width, height, [](int x, int y) {
        return Bgra { std::uint8_t(x * 2), std::uint8_t(255 - y * 7), std::uint8_t(x + y * 3), 255 };
    }));
    struct Placing {
        double dx, dy;
        const char* why;
    };
    const Placing placings[] = { { 0, 0, "at the top left" }, { -13, -5, "past the top and left edges" },
        { 21, 9, "past the bottom and right edges" } };
    for (const Placing& placing : placings) {
        for (double opacity : { 1.0, 0.5 }) {
            SCOPED_TRACE(testing::Message() << placing.why << ", opacity " << opacity);
            auto laid = [&](const img::Image& overlay) {
                auto filter = img::MultilayerCompositingFilter::create();
                img::CompositingLayer layer;
                layer.content = overlay;
                layer.size = { double(width), double(height) };
                // The position is the layer's centre. Half the size plus the offset therefore puts
                // its left edge at dx and its top edge at dy, and zero offsets put it at the top
                // left.
                layer.position = { width / 2.0 + placing.dx, height / 2.0 + placing.dy };
                layer.opacity = opacity;
                filter->setLayers({ layer });
                return filter->outputImage(background);
            };
            const img::Image fromStretches = laid(stretches), fromWhole = laid(whole);
            // The whole picture in one band and in several, and parts that cut the stretches' ends.
            for (int bands : { 1, 3 }) {
                auto expected = test::render(fromWhole, bands), got = test::render(fromStretches, bands);
                ASSERT_TRUE(expected && got);
                for (int y = 0; y < height; ++y)
                    for (int x = 0; x < width; ++x)
                        ASSERT_EQ(test::pixel(*got, x, y), test::pixel(*expected, x, y)) << x << "," << y;
                // Laid whole, the line across covers the picture with its own white wherever it lies over it.
                const int line = 3 + int(placing.dy);
                // At half opacity the background shows through, so the line is not pure white.
                // Moved up by 5, the line would be at row 3 - 5 = -2, outside the picture.
                if (opacity < 1 || line < 0 || line >= height)
                    continue;
                // The columns the moved line still covers: with dx 21 they run from 21 to 202.
                for (int x = std::max(0, int(placing.dx)); x < std::min(width, width + int(placing.dx)); ++x)
                    ASSERT_EQ(test::pixel(*got, x, line), (Bgra { 255, 255, 255, 255 })) << x;
            }
            for (img::Region part :
                { img::Region { 100, 0, 1, height }, img::Region { 13, 19, 30, 3 }, img::Region { 190, 25, 13, 15 } }) {
                // Both buffers start as zeros and the three parts lie wholly within the picture,
                // so they can be compared byte for byte.
                std::vector<std::uint8_t> expected(std::size_t(part.width) * part.height * 4), got(expected.size());
                fromWhole.node()->render(part, { expected.data(), part.width * 4 });
                fromStretches.node()->render(part, { got.data(), part.width * 4 });
                EXPECT_EQ(got, expected) << part.x << "," << part.y << " " << part.width << "x" << part.height;
            }
        }
    }
}

TEST(ImageTest, ResizingGivesExactAndAspectFitSizes)
{
    struct Case {
        gfx::Size source, target, expected;
        bool fit;
        const char* why;
    };
    // The smaller of the two ratios decides. For 4032 by 2268 it is 2000 / 4032, about 0.496,
    // which makes the height 2268 * 0.496 = 1125.
    const Case cases[] = {
        { { 4032, 2268 }, { 2000, 1500 }, { 2000, 1125 }, true, "wide picture into a 4:3 box" },
        { { 1000, 1000 }, { 2000, 1500 }, { 1500, 1500 }, true, "square picture: the height limits" },
        { { 400, 300 }, { 2000, 1500 }, { 2000, 1500 }, true, "equal ratios fill the box" },
        { { 4032, 2268 }, { 2000, 1500 }, { 2000, 1500 }, false, "exact resize stretches" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(c.fit ? img::aspectFitSize(c.source, c.target) : c.target, c.expected);
    }
    auto picture = img::Image::solid(40, 20, 10, 20, 30, 255);
    auto fitted = picture.resizedWithAspectFit({ 10, 10 });
    // The width limits here: 10 / 40 = 0.25 is less than 10 / 20, so the height becomes 5.
    EXPECT_EQ(fitted.size(), (gfx::Size { 10, 5 }));
    auto out = test::render(picture.resized(7, 9));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->width(), 7);
    EXPECT_EQ(out->height(), 9);
    // Every sample has the same colour, so resizing must give it back exactly, and opaque to the
    // edge. The solid's colour is given in B, G, R order.
    EXPECT_EQ(test::pixel(*out, 3, 4), (Bgra { 10, 20, 30, 255 }));
}

TEST(ToneCurveFilterTest, CurvesMapChannelsThenTheComposite)
{
    // With no control points the table leaves every value alone.
    EXPECT_EQ(img::toneCurveTable({})[77], 77);
    auto straight = img::toneCurveTable({ { 0, 0 }, { 1, 1 } });
    EXPECT_EQ(straight[128], 128);
    auto inverted = img::toneCurveTable({ { 0, 1 }, { 1, 0 } });
    EXPECT_EQ(inverted[0], 255);
    EXPECT_EQ(inverted[255], 0);
    auto lifted = img::toneCurveTable({ { 0, 0 }, { 0.5, 0.75 }, { 1, 1 } });
    // Input 128 is just above 0.5, where the curve passes through 0.75, and 0.75 * 255 is about
    // 191.
    EXPECT_NEAR(lifted[128], 191, 2);

    auto filter = img::ToneCurveFilter::create();
    filter->setRedControlPoints({ { 0, 1 }, { 1, 0 } });
    auto out = test::render(filter->outputImage(img::Image::solid(2, 2, 10, 20, 0, 255)));
    // The inverted curve takes red from 0 to 255. Blue and green have no points of their own and
    // stay at 10 and 20.
    EXPECT_EQ(test::pixel(*out, 0, 0), (Bgra { 10, 20, 255, 255 }));
}

TEST(KernelFilterTest, ColourAndWarpKernelsSeeTheirParameters)
{
    float gain = 2;
    auto doubler = img::KernelFilter::create(
        img::ColorKernel([](std::uint8_t* p, int count, int, int, int, int, const img::KernelParameters& params) {
            // The kernel gets a run of pixels of four bytes each and changes them in place. Index
            // i * 4 is the blue byte, and the result is capped at 255 before it goes back into a
            // byte.
            for (int i = 0; i < count; ++i)
                p[i * 4] = std::uint8_t(std::min(255.0f, p[i * 4] * params.at("gain")));
        }),
        [&] {
            return img::KernelParameters { { "gain", gain } };
        });
    auto out = test::render(doubler->outputImage(img::Image::solid(3, 3, 50, 0, 0, 255)));
    EXPECT_EQ(test::pixel(*out, 2, 2)[0], 100);
    // The parameters come from a function that reads this variable by reference. The same filter
    // therefore gives 50 * 3 = 150 the next time its output is asked for.
    gain = 3;
    EXPECT_EQ(test::pixel(*test::render(doubler->outputImage(img::Image::solid(3, 3, 50, 0, 0, 255))), 0, 0)[0], 150);

    auto shift = img::KernelFilter::create(
        img::WarpKernel([](double& x, double&, const img::KernelParameters& params) { x -= params.at("dx"); }), [] {
            return img::KernelParameters { { "dx", 0.1f } };
        });
    auto shifted = test::render(shift->outputImage(coordinateFrame(100, 10)));
    // A warp kernel turns an output position into the source position to read, in fractions of the
    // width. Taking 0.1 from x moves the picture 10 pixels to the right, so pixel 50 shows column
    // 40.
    EXPECT_NEAR(test::pixel(*shifted, 50, 5)[0], 40, 1);
    // Pixel 5 would read column -5, outside the source, and so comes out clear.
    EXPECT_EQ(test::pixel(*shifted, 5, 5)[3], 0);
}
