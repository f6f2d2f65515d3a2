// Camera frames in their own YUV layouts through the live chain: the colours BT.601 gives, and the same picture as
// converting the whole frame first and then running the chain, for every layout, odd sizes and crops, with and
// without the vector kernels.

#include "platform/imaging/YuvKernels.h"
#include "platform/imaging/CropFilter.h"
#include "platform/imaging/ImageNode.h"
#include "platform/imaging/MultilayerCompositingFilter.h"
#include "platform/imaging/TransformFilter.h"
#include "tests/platform/imaging/FrameChainCases.h"
#include "tests/platform/imaging/KernelForms.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>

using test::Vectors;

namespace {

using test::availableForms;
using test::compare;
using test::KernelsUpTo;
using test::nameOf;
using test::Pixels;
using test::pixelsOf;

const char* nameOf(gfx::PixelFormat f)
{
    switch (f) {
    case gfx::PixelFormat::yuv422Packed:
        return "YUYV";
    case gfx::PixelFormat::yuv420BiPlanar:
        return "NV12";
    case gfx::PixelFormat::yuv420Planar:
        return "I420";
    case gfx::PixelFormat::yuv422Planar:
        return "planar 4:2:2";
    default:
        return "other";
    }
}

std::uint32_t hashOf(int x, int y, std::uint32_t salt)
{
    std::uint32_t h = std::uint32_t(x) * 2654435761u ^ std::uint32_t(y) * 40503u ^ salt * 97u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

std::uint8_t clampByte(int v)
{
    return std::uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
}

// Ramps with grain and a hard edge, reaching past the video range so the clamps are visited too.
std::uint8_t lumaAt(int x, int y, int w, int h)
{
    int v = 4 + x * 247 / w + int(hashOf(x, y, 1) & 15) - 8;
    if (x > w * 2 / 3 && y < h / 3)
        v = 255 - v;
    return clampByte(v);
}

std::uint8_t chromaAt(int i, int j, int w, int h, int which)
{
    int v = which == 0 ? 10 + i * 470 / std::max(1, w) : 245 - j * 470 / std::max(1, h);
    return clampByte(v + int(hashOf(i, j, 2 + which) & 31) - 16);
}

// A frame of the format whose luma is luma(x, y) and chroma chroma(i, j, Cb 0 or Cr 1) (in the chroma plane's own
// grid, of cw by ch samples), in the range given.
std::shared_ptr<gfx::PixelBuffer> frameOf(gfx::PixelFormat format, int w, int h, gfx::YuvRange range,
    const std::function<std::uint8_t(int, int)>& lumaAt,
    const std::function<std::uint8_t(int, int, int, int, int)>& chromaAt)
{
    auto frame = gfx::PixelBuffer::create(w, h, format, range);
    const int cw = (w + 1) / 2;
    const int ch
        = format == gfx::PixelFormat::yuv420BiPlanar || format == gfx::PixelFormat::yuv420Planar ? (h + 1) / 2 : h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* row = frame->planeData(0) + std::ptrdiff_t(y) * frame->bytesPerRow(0);
            if (format == gfx::PixelFormat::yuv422Packed)
                row[x * 2] = lumaAt(x, y);
            else
                row[x] = lumaAt(x, y);
        }
    for (int j = 0; j < ch; ++j)
        for (int i = 0; i < cw; ++i) {
            std::uint8_t cb = chromaAt(i, j, cw, ch, 0), cr = chromaAt(i, j, cw, ch, 1);
            switch (format) {
            case gfx::PixelFormat::yuv422Packed: {
                std::uint8_t* pair = frame->planeData(0) + std::ptrdiff_t(j) * frame->bytesPerRow(0) + i * 4;
                pair[1] = cb;
                pair[3] = cr;
                break;
            }
            case gfx::PixelFormat::yuv420BiPlanar: {
                std::uint8_t* pair = frame->planeData(1) + std::ptrdiff_t(j) * frame->bytesPerRow(1) + i * 2;
                pair[0] = cb;
                pair[1] = cr;
                break;
            }
            default:
                frame->planeData(1)[std::ptrdiff_t(j) * frame->bytesPerRow(1) + i] = cb;
                frame->planeData(2)[std::ptrdiff_t(j) * frame->bytesPerRow(2) + i] = cr;
                break;
            }
        }
    return frame;
}

// A frame of the format whose samples come from the functions above, in the range given.
std::shared_ptr<gfx::PixelBuffer> yuvFrame(gfx::PixelFormat format, int w, int h, gfx::YuvRange range)
{
    return frameOf(
        format, w, h, range, [&](int x, int y) { return lumaAt(x, y, w, h); }, chromaAt);
}

// Smooth colours well inside what RGB shows, with a grain of luma: the frame a camera gives of an ordinary scene.
// Each pixel's luma and its pair's chroma are those of its own colour and of the pair's first pixel's, in BT.601.
std::shared_ptr<gfx::PixelBuffer> sceneFrame(gfx::PixelFormat format, int w, int h, gfx::YuvRange range)
{
    const bool video = range == gfx::YuvRange::video;
    const bool half = format == gfx::PixelFormat::yuv420BiPlanar || format == gfx::PixelFormat::yuv420Planar;
    auto colour = [w, h](int x, int y, double& r, double& g, double& b) {
        r = 40 + 170.0 * x / w;
        g = 40 + 170.0 * y / h;
        b = 200 - 150.0 * (x + y) / (w + h);
    };
    auto luma = [&](int x, int y) {
        double r, g, b;
        colour(x, y, r, g, b);
        const double l = 0.299 * r + 0.587 * g + 0.114 * b;
        return clampByte(int(std::lround(video ? 16 + l * 219 / 255 : l)) + int(hashOf(x, y, 7) & 7) - 4);
    };
    auto chroma = [&](int i, int j, int, int, int which) {
        double r, g, b;
        colour(i * 2, half ? j * 2 : j, r, g, b);
        const double c = which == 0 ? -0.168736 * r - 0.331264 * g + 0.5 * b : 0.5 * r - 0.418688 * g - 0.081312 * b;
        return clampByte(int(std::lround(128 + (video ? c * 224 / 255 : c))));
    };
    return frameOf(format, w, h, range, luma, chroma);
}

// A frame made by frameOf converted first, pixel by pixel, each pixel taking the chroma sample its pair (and for
// 4:2:0 its pair of rows) shares.
std::shared_ptr<gfx::PixelBuffer> convertedFirst(const gfx::PixelBuffer& frame)
{
    const auto planes = img::kernels::YuvPlanes::of(frame);
    auto out = gfx::PixelBuffer::create(frame.width(), frame.height(), gfx::PixelFormat::bgra32);
    for (int y = 0; y < frame.height(); ++y) {
        KernelsUpTo guard(Vectors::plain);
        img::kernels::yuvRow(planes, y, 0, frame.width(), out->planeData(0) + std::ptrdiff_t(y) * out->bytesPerRow(0));
    }
    return out;
}

// The whole frame converted first, pixel by pixel, each pixel taking the chroma sample its pair (and for 4:2:0 its
// pair of rows) shares.
std::shared_ptr<gfx::PixelBuffer> convertedFirst(gfx::PixelFormat format, int w, int h, gfx::YuvRange range)
{
    const int cw = (w + 1) / 2;
    const bool half = format == gfx::PixelFormat::yuv420BiPlanar || format == gfx::PixelFormat::yuv420Planar;
    const int ch = half ? (h + 1) / 2 : h;
    const auto k
        = range == gfx::YuvRange::full ? img::kernels::YuvCoefficients::full() : img::kernels::YuvCoefficients::video();
    return test::makeFrame(w, h, [&](int x, int y) {
        int i = x / 2, j = half ? y / 2 : y;
        test::Bgra out {};
        img::kernels::yuvPixel(k, lumaAt(x, y, w, h), chromaAt(i, j, cw, ch, 0), chromaAt(i, j, cw, ch, 1), out.data());
        return out;
    });
}

const gfx::PixelFormat yuvFormats[] = { gfx::PixelFormat::yuv422Packed, gfx::PixelFormat::yuv420BiPlanar,
    gfx::PixelFormat::yuv420Planar, gfx::PixelFormat::yuv422Planar };

}

TEST(YuvKernelsTest, ColoursAreThoseOfBt601InEitherRange)
{
    // Every 7th luma and chroma value against the formula in floating point: within 1.5 of 255 where the colour is
    // inside the cube (the fixed point is in 64ths), and clamped where it is not.
    for (auto range : { gfx::YuvRange::video, gfx::YuvRange::full }) {
        SCOPED_TRACE(range == gfx::YuvRange::video ? "video range" : "full range");
        const bool video = range == gfx::YuvRange::video;
        const auto k = video ? img::kernels::YuvCoefficients::video() : img::kernels::YuvCoefficients::full();
        double worst = 0;
        for (int y = 0; y < 256; y += 7)
            for (int cb = 0; cb < 256; cb += 7)
                for (int cr = 0; cr < 256; cr += 7) {
                    const double luma = video ? (y - 16) * 255.0 / 219 : y;
                    const double u = (cb - 128) * (video ? 255.0 / 224 : 1), v = (cr - 128) * (video ? 255.0 / 224 : 1);
                    const double expected[3]
                        = { luma + 1.772 * u, luma - 0.344136 * u - 0.714136 * v, luma + 1.402 * v };
                    std::uint8_t out[4];
                    img::kernels::yuvPixel(k, y, cb, cr, out);
                    ASSERT_EQ(out[3], 255);
                    for (int c = 0; c < 3; ++c)
                        worst = std::max(worst, std::abs(out[c] - std::clamp(expected[c], 0.0, 255.0)));
                }
        EXPECT_LE(worst, 1.5);
    }
    // The ends of the video range are black and white, not a step inside them.
    std::uint8_t black[4], white[4];
    img::kernels::yuvPixel(img::kernels::YuvCoefficients::video(), 16, 128, 128, black);
    img::kernels::yuvPixel(img::kernels::YuvCoefficients::video(), 235, 128, 128, white);
    EXPECT_EQ((test::Bgra { black[0], black[1], black[2], black[3] }), (test::Bgra { 0, 0, 0, 255 }));
    EXPECT_EQ((test::Bgra { white[0], white[1], white[2], white[3] }), (test::Bgra { 255, 255, 255, 255 }));
}

TEST(YuvKernelsTest, TheChainOverAYuvFrameGivesThePictureOfTheFrameConvertedFirst)
{
    // Each layout, odd and even sizes, whole pixels and resampled, crops at odd offsets and bands of uneven rows:
    // within 1 of 255 each byte, for every kernel form this processor runs.
    struct Size {
        int width, height;
    };
    const Size sizes[] = { { 211, 157 }, { 160, 90 }, { 67, 33 } };
    const test::ChainCase chains[] = {
        { "unscaled", 0, 0, false, 1.0, 0, 1.0, { 0, 0, 1, 1 } },
        { "cropped", 0, 0, false, 1.0, 17, 1.0, { 0.13, 0.07, 0.71, 0.8 } },
        { "zoom", 0, 0, false, 1.32, 64, 0.8, { 0, 0.125, 1, 0.75 } },
        { "wide", 0, 0, false, 0.8, 0, 1.0, { 0.05, 0.1, 0.9, 0.8 } },
    };
    for (auto format : yuvFormats)
        for (auto range : { gfx::YuvRange::video, gfx::YuvRange::full })
            for (const auto& size : sizes) {
                auto yuv = img::Image::fromPixelBuffer(yuvFrame(format, size.width, size.height, range));
                auto bgra = img::Image::fromPixelBuffer(convertedFirst(format, size.width, size.height, range));
                ASSERT_FALSE(yuv.isNull());
                EXPECT_TRUE(yuv.node()->isOpaque());
                for (const auto& c : chains) {
                    auto steps = [&](const img::Image& source) {
                        auto scale = img::TransformFilter::create();
                        scale->setScale(c.scale, c.scale);
                        auto crop = img::CropFilter::create();
                        crop->setRegion(c.crop);
                        img::ImageFunction chain = scale->function();
                        if (c.tableSize) {
                            auto look = img::ColorLookupFilter::create();
                            look->setLookupTable(test::chainTable(c.tableSize));
                            look->setIntensity(c.mix);
                            chain = img::compose(chain, look->function());
                        }
                        chain = img::compose(chain, crop->function());
                        auto out = chain(source);
                        return std::vector<img::Image> { out, out.stretched(size.width * 3 / 2 + 1, size.height - 5) };
                    };
                    auto fromYuv = steps(yuv), fromBgra = steps(bgra);
                    for (std::size_t shown = 0; shown < fromYuv.size(); ++shown) {
                        Pixels expected;
                        {
                            KernelsUpTo guard(Vectors::plain);
                            expected = pixelsOf(*test::render(fromBgra[shown], 1));
                        }
                        for (Vectors form : availableForms()) {
                            KernelsUpTo guard(form);
                            SCOPED_TRACE(testing::Message()
                                << nameOf(format) << " " << size.width << "x" << size.height << " " << c.name
                                << (shown ? " stretched" : "") << (range == gfx::YuvRange::full ? " full" : " video")
                                << " " << nameOf(form));
                            for (int bands : { 1, 7 }) {
                                auto out = test::render(fromYuv[shown], bands);
                                ASSERT_TRUE(out);
                                auto d = compare(pixelsOf(*out), expected);
                                EXPECT_LE(d.most, 1) << "at " << d.x << "," << d.y << " in " << bands << " bands";
                            }
                        }
                    }
                }
            }
}

TEST(YuvKernelsTest, AFrameReducedToLessThanHalfItsPixelsIsSampledFirstWithinTwoOfConvertingFirst)
{
    // A 4K camera's frame shown in the preview is sampled in its luma and chroma and only the samples are converted.
    // Bilinear sampling and the conversion commute but for rounding: the blended luma and chroma are rounded to bytes
    // before the conversion (half a step each), whose gains (up to about 2, blue from Cb) carry that into the bytes,
    // besides the conversion's own rounding on either side. So within 2 of 255 of the frame converted first and
    // sampled, for an ordinary scene's colours (where a conversion clamps, the two ways blend before or after it).
    // Reduced by a stretch, by the scale with clear rims around, laid over a colour and through a look (whose table
    // steepens some colours about twofold, and the difference with them), in frames wide enough that a band's rows
    // are taken a few at a time, in bands of uneven rows and in every kernel form.
    struct Shown {
        const char* name;
        double scale; // Of the transform; 1 for none.
        double stretch; // The stretch's output size against the frame's.
        bool look, flattened;
    };
    const Shown shown[] = {
        { "a 4K frame in the preview", 1, 0.61, false, false },
        { "a third", 1, 0.34, false, false },
        { "scaled inside clear rims", 0.45, 1, false, false },
        { "scaled and laid over a colour", 0.45, 1, false, true },
        { "scaled, looked and stretched", 0.8, 0.55, true, true },
    };
    struct Size {
        int width, height;
    };
    for (auto format : yuvFormats)
        for (auto range : { gfx::YuvRange::video, gfx::YuvRange::full })
            for (const Size size : { Size { 480, 270 }, Size { 211, 157 } }) {
                auto frame = sceneFrame(format, size.width, size.height, range);
                auto yuv = img::Image::fromPixelBuffer(frame);
                auto bgra = img::Image::fromPixelBuffer(convertedFirst(*frame));
                for (const auto& c : shown) {
                    auto steps = [&](img::Image picture) {
                        if (c.scale != 1) {
                            auto scale = img::TransformFilter::create();
                            scale->setScale(c.scale, c.scale);
                            picture = scale->function()(picture);
                        }
                        if (c.look) {
                            auto look = img::ColorLookupFilter::create();
                            look->setLookupTable(test::chainTable(17));
                            look->setIntensity(0.8);
                            picture = look->function()(picture);
                        }
                        if (c.stretch != 1)
                            picture = picture.stretched(
                                int(size.width * c.stretch + 0.5), int(size.height * c.stretch + 0.5));
                        return c.flattened ? picture.flattened(0x20, 0x40, 0x60) : picture;
                    };
                    Pixels expected;
                    {
                        KernelsUpTo guard(Vectors::plain);
                        expected = pixelsOf(*test::render(steps(bgra), 1));
                    }
                    for (Vectors form : availableForms()) {
                        KernelsUpTo guard(form);
                        SCOPED_TRACE(testing::Message()
                            << nameOf(format) << " " << size.width << "x" << size.height << " " << c.name
                            << (range == gfx::YuvRange::full ? " full" : " video") << " " << nameOf(form));
                        for (int bands : { 1, 7 }) {
                            auto out = test::render(steps(yuv), bands);
                            ASSERT_TRUE(out);
                            auto d = compare(pixelsOf(*out), expected);
                            EXPECT_LE(d.most, c.look ? 4 : 2)
                                << "at " << d.x << "," << d.y << " in " << bands << " bands";
                        }
                    }
                }
            }
}

TEST(YuvKernelsTest, AReducedFrameSampledInItsPlanesHasTheBytesOfItsUnconvertedPixelsSampled)
{
    // The vector forms blend a reduced frame's rows down straight from its planes, then across, where the plain one
    // samples its unconverted pixels held a few rows at a time: the same products of the same values, rounded once,
    // so the same bytes exactly. Every layout and range, odd sizes, crops at odd offsets (a window starting inside a
    // chroma pair), rims clear and laid over a colour, reductions where eight columns lie within 16 source pixels
    // and where they reach further, the last columns of a row that make no group of sixteen, bands of uneven rows.
    struct Shown {
        const char* name;
        double scale; // Of the transform; 1 for none.
        gfx::Rect crop; // Of the frame, before the scale.
        double stretch; // The stretch's output size against the frame's.
        bool flattened;
    };
    const Shown shown[] = {
        { "a 4K frame in the preview", 1, { 0, 0, 1, 1 }, 0.61, false },
        { "a movie's frame in the program", 0.89, { 0, 0, 1, 1 }, 0.48, true },
        { "a third", 1, { 0, 0, 1, 1 }, 0.34, false },
        { "scaled inside clear rims", 0.45, { 0, 0, 1, 1 }, 1, false },
        { "cropped at odd offsets", 1, { 0.107, 0.13, 0.77, 0.81 }, 0.4, true },
        { "scaled, cropped and stretched", 0.7, { 0.203, 0.05, 0.61, 0.9 }, 0.5, false },
    };
    struct Size {
        int width, height;
    };
    for (auto format : yuvFormats)
        for (auto range : { gfx::YuvRange::video, gfx::YuvRange::full })
            for (const Size size : { Size { 963, 271 }, Size { 418, 157 } }) {
                auto yuv = img::Image::fromPixelBuffer(yuvFrame(format, size.width, size.height, range));
                for (const auto& c : shown) {
                    img::Image picture = yuv;
                    if (c.crop != gfx::Rect { 0, 0, 1, 1 }) {
                        auto crop = img::CropFilter::create();
                        crop->setRegion(c.crop);
                        picture = crop->function()(picture);
                    }
                    if (c.scale != 1) {
                        auto scale = img::TransformFilter::create();
                        scale->setScale(c.scale, c.scale);
                        picture = scale->function()(picture);
                    }
                    if (c.stretch != 1)
                        picture = picture.stretched(
                            int(picture.width() * c.stretch + 0.5), int(picture.height() * c.stretch + 0.5));
                    if (c.flattened)
                        picture = picture.flattened(0x20, 0x40, 0x60);
                    Pixels expected;
                    {
                        KernelsUpTo guard(Vectors::plain);
                        expected = pixelsOf(*test::render(picture, 1));
                    }
                    for (Vectors form : availableForms()) {
                        KernelsUpTo guard(form);
                        SCOPED_TRACE(testing::Message()
                            << nameOf(format) << " " << size.width << "x" << size.height << " " << c.name
                            << (range == gfx::YuvRange::full ? " full" : " video") << " " << nameOf(form));
                        for (int bands : { 1, 7 }) {
                            auto out = test::render(picture, bands);
                            ASSERT_TRUE(out);
                            auto d = compare(pixelsOf(*out), expected);
                            EXPECT_EQ(d.most, 0) << "at " << d.x << "," << d.y << " in " << bands << " bands";
                        }
                    }
                }
            }
}

TEST(YuvKernelsTest, SamplesAreConvertedToTheBytesOfEachPixelConvertedInEveryForm)
{
    // Opaque samples as yuvPixel converts them; translucent ones (a rim blended with the clear outside) as their
    // straight values converted and premultiplied again; clear ones left clear. Runs of sixteen with and without a
    // pixel that is not opaque, and tails, in every form.
    const auto k = img::kernels::YuvCoefficients::video();
    std::vector<std::uint8_t> row;
    for (int x = 0; x < 53; ++x) {
        const int alpha = x == 20 ? 0 : x == 21 || x == 40 ? 128 : x == 52 ? 9 : 255;
        const int scale = alpha;
        auto premultiplied = [&](int v) { return std::uint8_t((v * scale + 127) / 255); };
        row.insert(row.end(),
            { premultiplied(16 + x * 4), premultiplied(40 + x * 3), premultiplied(230 - x * 3), std::uint8_t(alpha) });
    }
    std::vector<std::uint8_t> expected = row;
    for (std::size_t x = 0; x < expected.size() / 4; ++x) {
        std::uint8_t* p = expected.data() + x * 4;
        const int a = p[3];
        if (a == 0)
            continue;
        auto straight = [a](int v) { return std::min(255, (v * 255 + a / 2) / a); };
        img::kernels::yuvPixel(k, straight(p[0]), straight(p[1]), straight(p[2]), p);
        if (a < 255)
            for (int c = 0; c < 3; ++c)
                p[c] = std::uint8_t((p[c] * a + 127) / 255);
        p[3] = std::uint8_t(a);
    }
    for (Vectors form : availableForms()) {
        KernelsUpTo guard(form);
        for (int count : { 53, 16, 7 }) {
            std::vector<std::uint8_t> converted(row.begin(), row.begin() + count * 4);
            img::kernels::bgraFromYccRow(k, converted.data(), count);
            EXPECT_EQ(converted, std::vector<std::uint8_t>(expected.begin(), expected.begin() + count * 4))
                << nameOf(form) << " for " << count;
        }
    }
}

TEST(YuvKernelsTest, RowsStartingAnywhereGiveTheSameBytesInEveryForm)
{
    // Every start and length over a row long enough for the widest form's thirty-two pixels and the tails after it.
    for (auto format : yuvFormats) {
        auto frame = yuvFrame(format, 101, 3, gfx::YuvRange::video);
        const auto planes = img::kernels::YuvPlanes::of(*frame);
        for (int x = 0; x < 101; x += 3)
            for (int count : { 1, 2, 17, 33, 64 }) {
                if (x + count > 101)
                    continue;
                std::vector<std::uint8_t> plain(std::size_t(count) * 4), vector(plain.size());
                {
                    KernelsUpTo guard(Vectors::plain);
                    img::kernels::yuvRow(planes, 1, x, count, plain.data());
                }
                for (Vectors form : availableForms()) {
                    KernelsUpTo guard(form);
                    img::kernels::yuvRow(planes, 1, x, count, vector.data());
                    EXPECT_EQ(vector, plain)
                        << nameOf(format) << " " << nameOf(form) << " from " << x << " for " << count;
                }
                // Unconverted: each pixel's luma, its pair's chroma and 255.
                std::vector<std::uint8_t> unconverted;
                for (int i = x; i < x + count; ++i)
                    unconverted.insert(unconverted.end(),
                        { lumaAt(i, 1, 101, 3),
                            chromaAt(i / 2, 1 / (planes.halfHeight ? 2 : 1), 51, planes.halfHeight ? 2 : 3, 0),
                            chromaAt(i / 2, 1 / (planes.halfHeight ? 2 : 1), 51, planes.halfHeight ? 2 : 3, 1), 255 });
                for (Vectors form : availableForms()) {
                    KernelsUpTo guard(form);
                    img::kernels::yccRow(planes, 1, x, count, vector.data());
                    EXPECT_EQ(vector, unconverted)
                        << nameOf(format) << " unconverted " << nameOf(form) << " from " << x << " for " << count;
                }
            }
    }
}

TEST(YuvKernelsTest, AFrameWrappedOverItsOwnersPixelsReadsThemAndKeepsTheOwnerAlive)
{
    // A decoder's frame: the picture reads the owner's bytes, which live as long as the picture does.
    auto source = yuvFrame(gfx::PixelFormat::yuv420Planar, 40, 20, gfx::YuvRange::full);
    const std::uint8_t* planes[3] = { source->planeData(0), source->planeData(1), source->planeData(2) };
    const int strides[3] = { source->bytesPerRow(0), source->bytesPerRow(1), source->bytesPerRow(2) };
    std::weak_ptr<gfx::PixelBuffer> owner = source;
    auto wrapped = gfx::PixelBuffer::wrap(
        40, 20, gfx::PixelFormat::yuv420Planar, gfx::YuvRange::full, planes, strides, std::move(source));
    ASSERT_TRUE(wrapped);
    EXPECT_FALSE(owner.expired());
    auto picture = img::Image::fromPixelBuffer(wrapped);
    wrapped.reset();
    EXPECT_FALSE(owner.expired()) << "the picture holds the frame";
    auto d = compare(pixelsOf(*test::render(picture)),
        pixelsOf(*convertedFirst(gfx::PixelFormat::yuv420Planar, 40, 20, gfx::YuvRange::full)));
    EXPECT_EQ(d.most, 0) << "at " << d.x << "," << d.y;
    picture = {};
    EXPECT_TRUE(owner.expired());

    // Strides too short for the rows are refused rather than read past.
    const int tooShort[3] = { 10, 20, 20 };
    EXPECT_FALSE(
        gfx::PixelBuffer::wrap(40, 20, gfx::PixelFormat::yuv420Planar, gfx::YuvRange::full, planes, tooShort, {}));
}

namespace {

// Planes of a 4:2:0 picture with padded rows, as an encoder's frame has.
struct Planes420 {
    int width, height;
    std::vector<std::uint8_t> bytes[3];
    int strides[3];

    Planes420(int w, int h)
        : width(w)
        , height(h)
        , strides { w + 13, (w + 1) / 2 + 7, (w + 1) / 2 + 7 }
    {
        bytes[0].assign(std::size_t(strides[0]) * h, 0);
        for (int p = 1; p < 3; ++p)
            bytes[p].assign(std::size_t(strides[p]) * ((h + 1) / 2), 0);
    }
    img::Yuv420Target target()
    {
        img::Yuv420Target t;
        for (int p = 0; p < 3; ++p) {
            t.planes[p] = bytes[p].data();
            t.strides[p] = strides[p];
        }
        t.width = width;
        t.height = height;
        return t;
    }
    std::uint8_t at(int plane, int x, int y) const { return bytes[plane][std::size_t(y) * strides[plane] + x]; }
};

// A stream's picture of a frame: the frame's size and the picture's.
struct CopyCase {
    int frameWidth, frameHeight, copyWidth, copyHeight;
};

// The stream's sizes of a 1080p frame (a third, every sample on a source pixel's centre; 2.25 and 2.26 times; 1.5
// times) and of a 4K frame; reductions by fractions and hardly at all; shapes cut at the sides or top and bottom;
// odd sizes; an enlargement. The last columns of each read to the frame's right edge.
const CopyCase copyCases[] = {
    { 1920, 1080, 640, 360 },
    { 1920, 1080, 848, 480 },
    { 1920, 1080, 852, 480 },
    { 1920, 1080, 1280, 720 },
    { 3840, 2160, 852, 480 },
    { 1835, 1260, 524, 360 },
    { 1835, 1260, 640, 360 },
    { 640, 480, 640, 360 },
    { 1921, 1083, 639, 359 },
    { 211, 157, 64, 40 },
    { 200, 100, 198, 98 },
    { 90, 40, 30, 200 },
    { 64, 36, 100, 60 },
};

// The largest difference between the planes and the formulas over a BGRA picture of their size: each pixel's luma,
// each 2 by 2 block's chroma from its sums, a last odd row or column standing in for its missing neighbour.
int worstAgainstFormulas(const gfx::PixelBuffer& source, const Planes420& planes)
{
    const int w = planes.width, h = planes.height;
    int worst = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto p = test::pixel(source, x, y);
            worst = std::max(worst, std::abs(planes.at(0, x, y) - img::kernels::lumaOf(p[2], p[1], p[0])));
        }
    for (int j = 0; j < (h + 1) / 2; ++j)
        for (int i = 0; i < (w + 1) / 2; ++i) {
            int sums[3] = { 0, 0, 0 };
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    auto p = test::pixel(source, std::min(2 * i + dx, w - 1), std::min(2 * j + dy, h - 1));
                    for (int k = 0; k < 3; ++k)
                        sums[k] += p[2 - k];
                }
            std::uint8_t cb, cr;
            img::kernels::chromaOfBlock(sums[0], sums[1], sums[2], cb, cr);
            worst = std::max({ worst, std::abs(planes.at(1, i, j) - cb), std::abs(planes.at(2, i, j) - cr) });
        }
    return worst;
}

}

TEST(YuvKernelsTest, RenderingInto420PlanesGivesEachPixelsLumaAndEachBlocksChroma)
{
    // Odd and even sizes, one band and several, every form: the bytes of the formulas, a last odd row or column
    // standing in for its missing neighbour.
    for (auto [w, h] : { std::pair { 211, 157 }, std::pair { 64, 36 }, std::pair { 33, 3 } }) {
        test::ChainCase c { "encoder", w, h, false, 1.0, 0, 1.0, { 0, 0, 1, 1 } };
        auto source = test::chainSource(c);
        auto picture = img::Image::fromPixelBuffer(source);
        for (Vectors form : availableForms())
            for (int bands : { 1, 6 }) {
                SCOPED_TRACE(testing::Message() << w << "x" << h << " " << nameOf(form) << " " << bands << " bands");
                KernelsUpTo guard(form);
                Planes420 planes(w, h);
                ASSERT_FALSE(img::Context(bands).render(picture, planes.target()).isError());
                const int worst = worstAgainstFormulas(*source, planes);
                EXPECT_EQ(worst, 0);
            }
    }
    EXPECT_TRUE(img::Context(1).render(img::Image(), Planes420(4, 4).target()).isError());
}

// A picture of one colour that notes the tallest part it was asked to draw at once.
class TallestPartNoted : public img::ImageNode {
public:
    TallestPartNoted(int width, int height)
        : ImageNode(width, height, true)
    {
    }
    void render(const img::Region& region, img::PixelTarget target) const override
    {
        for (int y = 0; y < region.height; ++y)
            for (int x = 0; x < region.width; ++x) {
                std::uint8_t* pixel = target.data + std::ptrdiff_t(y) * target.stride + std::ptrdiff_t(x) * 4;
                pixel[0] = 40, pixel[1] = 90, pixel[2] = 200, pixel[3] = 255;
            }
        int seen = tallest.load();
        while (region.height > seen && !tallest.compare_exchange_weak(seen, region.height)) { }
    }
    mutable std::atomic<int> tallest { 0 };
};

TEST(YuvKernelsTest, APictureGoesInto420PlanesABandOfRowsAtATimeOnAnyThreads)
{
    // A movie's picture drawn into BGRA rows and converted: on one thread as on several, the rows drawn at once
    // (and the scratch they take) are a band's, never the whole picture's, and every pixel is written.
    for (int threads : { 1, 2, 8 }) {
        SCOPED_TRACE(testing::Message() << threads << " threads");
        auto node = std::make_shared<TallestPartNoted>(48, 1318);
        Planes420 planes(48, 1318);
        ASSERT_FALSE(img::Context(threads).render(img::Image(node), planes.target()).isError());
        EXPECT_GE(node->tallest.load(), 32);
        EXPECT_LE(node->tallest.load(), 2 * img::Context::maxBandPairs);
        const auto solid = test::makeFrame(48, 1318, [](int, int) { return test::Bgra { 40, 90, 200, 255 }; });
        EXPECT_EQ(worstAgainstFormulas(*solid, planes), 0);
    }
}

TEST(YuvKernelsTest, AnOverlayLaidOverTheChainStraightInto420PlanesHasTheBytesOfTheCompositeConverted)
{
    // A movie's picture: a camera frame scaled about its centre and cut to the format, at the movie's size or
    // stretched to another, with an overlay (clear, partly covering and opaque pixels) laid over it, written into
    // the encoder's planes in the one pass. Its bytes are those of the same picture rendered in BGRA and converted.
    struct Case {
        int frameWidth, frameHeight, movieWidth, movieHeight;
        double scale;
    };
    const Case cases[] = {
        { 192, 144, 192, 132, 0.89 },
        { 211, 157, 200, 120, 1.0 },
        { 192, 144, 183, 126, 0.89 },
        { 64, 48, 64, 44, 1.25 },
    };
    const auto at = [](int x, int y) {
        return test::Bgra { std::uint8_t(x * 5 + y), std::uint8_t(x ^ (y * 3)), std::uint8_t(y * 7 + (x >> 1)), 255 };
    };
    for (const auto& c : cases) {
        const auto frame = img::Image::fromPixelBuffer(test::makeFrame(c.frameWidth, c.frameHeight, at));
        auto scale = img::TransformFilter::create();
        scale->setScale(c.scale, c.scale);
        auto crop = img::CropFilter::create();
        const double kept = double(c.movieHeight) * c.frameWidth / c.movieWidth / c.frameHeight;
        crop->setRegion({ 0, (1 - kept) / 2, 1, kept });
        const auto output = crop->outputImage(scale->outputImage(frame)).stretched(c.movieWidth, c.movieHeight);
        // Premultiplied: clear at the top, lines of a frame marking half covering, a block of opaque white.
        const auto overlay = test::makeFrame(c.movieWidth, c.movieHeight, [&](int x, int y) {
            if (y < c.movieHeight / 4)
                return test::Bgra { 0, 0, 0, 0 };
            if (x % 9 == 0 || y % 7 == 0)
                return test::Bgra { 20, 100, 60, 128 };
            return x > c.movieWidth / 2 ? test::Bgra { 255, 255, 255, 255 } : test::Bgra { 0, 0, 0, 0 };
        });
        auto blend = img::MultilayerCompositingFilter::create();
        blend->setLayers(
            { img::CompositingLayer::atTopLeft(img::Image::fromPixelBuffer(overlay, img::Alpha::asStored)) });
        const auto movie = blend->outputImage(output);
        const auto reference = test::render(movie, 1);
        for (Vectors form : availableForms())
            for (int threads : { 1, 8 }) {
                SCOPED_TRACE(testing::Message()
                    << c.frameWidth << "x" << c.frameHeight << " to " << c.movieWidth << "x" << c.movieHeight << ", "
                    << nameOf(form) << ", " << threads << " threads");
                KernelsUpTo guard(form);
                Planes420 planes(c.movieWidth, c.movieHeight);
                ASSERT_FALSE(img::Context(threads).render(movie, planes.target()).isError());
                EXPECT_LE(worstAgainstFormulas(*reference, planes), 1);
            }
    }
}

TEST(YuvKernelsTest, AStretchedCopyHasTheBytesOfItsStretchedPictureConverted)
{
    // The planes hold the formulas over the part the copy takes stretched in BGRA, in every form, on one thread and
    // several.
    const auto at = [](int x, int y) {
        return test::Bgra { std::uint8_t(x * 7 + y), std::uint8_t(x ^ y), std::uint8_t(y * 3 + (x >> 2)), 255 };
    };
    for (const auto& c : copyCases) {
        const auto picture
            = img::Image::fromPixelBuffer(test::makeFrame(c.frameWidth, c.frameHeight, at), img::Alpha::opaque);
        Planes420 planes(c.copyWidth, c.copyHeight);
        const auto copy = img::Yuv420Copy::filling(planes.target(), c.frameWidth, c.frameHeight);
        // The part the copy takes as a picture of its own, stretched to the planes' size.
        const auto part
            = test::makeFrame(copy.width, copy.height, [&](int x, int y) { return at(x + copy.x, y + copy.y); });
        const auto stretched = test::render(
            img::Image::fromPixelBuffer(part, img::Alpha::opaque).stretched(c.copyWidth, c.copyHeight), 1);
        for (Vectors form : availableForms())
            for (int threads : { 1, 8 }) {
                SCOPED_TRACE(testing::Message()
                    << c.frameWidth << "x" << c.frameHeight << " to " << c.copyWidth << "x" << c.copyHeight << ", "
                    << nameOf(form) << ", " << threads << " threads");
                KernelsUpTo guard(form);
                ASSERT_FALSE(img::Context(threads).render(picture, copy).isError());
                EXPECT_EQ(worstAgainstFormulas(*stretched, planes), 0);
            }
    }
}

TEST(YuvKernelsTest, APictureTurnedTo420AndBackKeepsItsColours)
{
    // A smooth picture (4:2:0 keeps no finer colour) through the encoder's planes and read back as a camera frame.
    const int w = 96, h = 54;
    auto source = test::makeFrame(w, h, [&](int x, int y) {
        return test::Bgra { std::uint8_t(30 + x * 2), std::uint8_t(200 - y * 3), std::uint8_t(60 + x + y), 255 };
    });
    Planes420 planes(w, h);
    ASSERT_FALSE(img::Context(1).render(img::Image::fromPixelBuffer(source), planes.target()).isError());
    const std::uint8_t* pointers[3] = { planes.bytes[0].data(), planes.bytes[1].data(), planes.bytes[2].data() };
    auto frame = gfx::PixelBuffer::wrap(
        w, h, gfx::PixelFormat::yuv420Planar, gfx::YuvRange::video, pointers, planes.strides, nullptr);
    ASSERT_TRUE(frame);
    auto d = compare(pixelsOf(*test::render(img::Image::fromPixelBuffer(frame))), pixelsOf(*source));
    EXPECT_LE(d.most, 4) << "at " << d.x << "," << d.y;
}

TEST(YuvKernelsTest, ACopyMadeWithTheFrameHasTheBytesOfOneMadeAfterIt)
{
    // A stream's picture made in the frame's own pass, on one thread (bands in order, so a pair of the copy that
    // read a row before its band wrote it would show the pool buffer's old bytes) and several.
    for (const auto& c : copyCases) {
        auto picture = img::Image::fromPixelBuffer(test::makeFrame(c.frameWidth, c.frameHeight, [](int x, int y) {
            return test::Bgra { std::uint8_t(x * 7 + y), std::uint8_t(x ^ y), std::uint8_t(y * 3 + (x >> 2)), 255 };
        }));
        for (int threads : { 1, 8 }) {
            SCOPED_TRACE(testing::Message() << c.frameWidth << "x" << c.frameHeight << " to " << c.copyWidth << "x"
                                            << c.copyHeight << ", " << threads << " threads");
            img::Context context(threads);
            img::FramePool pool(1);
            // The pool's buffer first holds a different picture, as a buffer used for an earlier frame does.
            ASSERT_FALSE(
                context.render(img::Image::solid(c.frameWidth, c.frameHeight, 255, 0, 255, 255), pool).isError());
            Planes420 together(c.copyWidth, c.copyHeight), after(c.copyWidth, c.copyHeight);
            auto copy = img::Yuv420Copy::filling(together.target(), c.frameWidth, c.frameHeight);
            auto frame = context.render(picture, pool, copy);
            ASSERT_FALSE(frame.isError());
            EXPECT_EQ(compare(pixelsOf(*frame.value()), pixelsOf(*test::render(picture))).most, 0);
            copy.planes = after.target();
            ASSERT_FALSE(context.render(img::Image::fromPixelBuffer(frame.value()), copy).isError());
            for (int p = 0; p < 3; ++p)
                EXPECT_EQ(together.bytes[p], after.bytes[p]) << "plane " << p;
        }
    }
}

TEST(YuvKernelsTest, ACopyFillsItsPlanesFromTheMiddleOfThePicture)
{
    struct Case {
        int width, height, planesWidth, planesHeight;
        img::Yuv420Copy part; // Only x, y, width and height.
    };
    const Case cases[] = {
        { 1920, 1080, 640, 360, { {}, 0, 0, 1920, 1080 } },
        { 1920, 1440, 640, 360, { {}, 0, 180, 1920, 1080 } },
        { 1835, 1260, 640, 360, { {}, 0, 114, 1835, 1032 } },
        { 2000, 800, 640, 360, { {}, 288, 0, 1422, 800 } },
        { 1, 1, 640, 360, { {}, 0, 0, 1, 1 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Planes420 planes(c.planesWidth, c.planesHeight);
        auto made = img::Yuv420Copy::filling(planes.target(), c.width, c.height);
        EXPECT_EQ(made.x, c.part.x);
        EXPECT_EQ(made.y, c.part.y);
        EXPECT_EQ(made.width, c.part.width);
        EXPECT_EQ(made.height, c.part.height);
    }
    // A part outside the picture is refused, and the frame with it.
    Planes420 planes(64, 36);
    auto picture = img::Image::solid(128, 72, 10, 20, 30, 255);
    auto outside = img::Yuv420Copy::filling(planes.target(), 128, 72);
    outside.x = 100;
    img::FramePool pool;
    EXPECT_TRUE(img::Context(1).render(picture, outside).isError());
    EXPECT_TRUE(img::Context(1).render(picture, pool, outside).isError());
}
