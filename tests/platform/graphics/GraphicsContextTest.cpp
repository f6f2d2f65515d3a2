#include "platform/graphics/GraphicsContextInternal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The shadow blur by its plain definition, every tap of every pixel: a Gaussian of 2 ceil(3 sigma) + 1 float
// weights along each row of the ink widened by the reach (the row's ends clear), each result rounded to a byte, then
// down each column, the taps past the widened ink left out.
std::vector<std::uint8_t> blurredByDefinition(
    std::vector<std::uint8_t> pixels, int width, int height, double sigma, gfx::PixelRegion ink)
{
    int radius = std::max(1, int(std::ceil(3 * sigma)));
    int left = std::max(0, ink.x - radius), top = std::max(0, ink.y - radius);
    int right = std::min(width, ink.x + ink.width + radius), bottom = std::min(height, ink.y + ink.height + radius);
    int w = right - left, h = bottom - top, taps = 2 * radius + 1;
    std::vector<double> weights(static_cast<std::size_t>(taps));
    double sum = 0;
    for (int i = -radius; i <= radius; ++i)
        sum += weights[std::size_t(i + radius)] = std::exp(-(i * i) / (2 * sigma * sigma));
    std::vector<float> kernel(static_cast<std::size_t>(taps));
    for (int i = 0; i < taps; ++i)
        kernel[std::size_t(i)] = float(weights[std::size_t(i)] / sum);
    auto toByte = [](float value) { return std::uint8_t(std::clamp(std::lround(value), 0L, 255L)); };
    auto at = [&](int x, int y) -> std::uint8_t& { return pixels[std::size_t((top + y) * width + left + x)]; };
    std::vector<float> rows(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float acc = 0;
            for (int i = 0; i < taps; ++i) {
                int from = x + i - radius;
                acc += kernel[std::size_t(i)] * (from >= 0 && from < w ? float(at(from, y)) : 0.0f);
            }
            rows[std::size_t(y * w + x)] = float(toByte(acc));
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float acc = 0;
            for (int yy = std::max(0, y - radius); yy <= std::min(h - 1, y + radius); ++yy)
                acc += kernel[std::size_t(yy - y + radius)] * rows[std::size_t(yy * w + x)];
            at(x, y) = toByte(acc);
        }
    return pixels;
}

}

// Shadows take windows of one value and rows like the one before as they are; every byte must still be the blur's
// by its definition. Casters: a bar across the surface (mostly such windows), a rounded bar with soft edges, noise
// (no such windows), a lone pixel, a surface all ink, one row, one column; blurs below, about and well beyond a
// pixel, and the large ones that run in bands.
TEST(GraphicsContextTest, TheShadowBlurIsTheGaussianByItsDefinition)
{
    struct Caster {
        std::string name;
        int width, height;
        std::uint8_t (*alpha)(int x, int y, int width, int height);
    };
    const std::vector<Caster> casters {
        { "bar", 900, 120,
            [](int x, int y, int w, int h) {
                return std::uint8_t(x >= 20 && x < w - 20 && y >= 35 && y < h - 35 ? 255 : 0);
            } },
        { "soft rounded bar", 300, 80,
            [](int x, int y, int w, int h) {
                double dx = std::max({ 30.0 - x, 0.0, x - (w - 31.0) }),
                       dy = std::max({ 25.0 - y, 0.0, y - (h - 26.0) });
                double outside = std::sqrt(dx * dx + dy * dy) - 8;
                return std::uint8_t(std::clamp(128 - outside * 64, 0.0, 255.0));
            } },
        { "noise", 97, 61,
            [](int x, int y, int, int) {
                return std::uint8_t((std::uint32_t(x * 7919 + y * 104729) * 2654435761u) >> 24);
            } },
        { "lone pixel", 40, 40, [](int x, int y, int, int) { return std::uint8_t(x == 20 && y == 19 ? 255 : 0); } },
        { "all ink", 64, 48, [](int, int, int, int) { return std::uint8_t(200); } },
        { "one row", 120, 1, [](int x, int, int, int) { return std::uint8_t(x % 37 < 20 ? 255 : 0); } },
        { "one column", 1, 120, [](int, int y, int, int) { return std::uint8_t(y > 30 ? 90 : 0); } },
    };
    for (const auto& caster : casters)
        for (double sigma : { 0.4, 1.0, 2.5, 5.0, 12.0 }) {
            SCOPED_TRACE(caster.name + ", sigma " + std::to_string(sigma));
            gfx::CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_A8, caster.width, caster.height));
            ASSERT_EQ(cairo_surface_status(surface.get()), CAIRO_STATUS_SUCCESS);
            cairo_surface_flush(surface.get());
            unsigned char* data = cairo_image_surface_get_data(surface.get());
            int stride = cairo_image_surface_get_stride(surface.get());
            std::vector<std::uint8_t> pixels(static_cast<std::size_t>(caster.width * caster.height));
            for (int y = 0; y < caster.height; ++y)
                for (int x = 0; x < caster.width; ++x)
                    pixels[std::size_t(y * caster.width + x)] = data[y * stride + x]
                        = caster.alpha(x, y, caster.width, caster.height);
            cairo_surface_mark_dirty(surface.get());
            auto ink = gfx::inkBounds(surface.get());
            ASSERT_TRUE(ink);
            auto expected = blurredByDefinition(pixels, caster.width, caster.height, sigma, *ink);
            gfx::blurAlphaSurface(surface.get(), sigma, *ink);
            cairo_surface_flush(surface.get());
            int wrong = 0;
            for (int y = 0; y < caster.height; ++y)
                for (int x = 0; x < caster.width; ++x)
                    wrong += data[y * stride + x] != expected[std::size_t(y * caster.width + x)];
            EXPECT_EQ(wrong, 0);
        }
}

// The ink found word by word must be the ink every byte shows: lone bytes at each edge and in the middle of a word,
// widths that are and are not whole words, ink that only later rows widen, an empty mask, a row inked only inside
// the span found before it.
TEST(GraphicsContextTest, TheInkBoundsAreThoseOfEveryInkedByte)
{
    struct Case {
        std::string name;
        int width, height;
        std::vector<std::pair<int, int>> inked;
    };
    std::vector<Case> cases {
        { "empty", 37, 9, {} },
        { "top left byte", 37, 9, { { 0, 0 } } },
        { "bottom right byte", 37, 9, { { 36, 8 } } },
        { "inside a word", 64, 4, { { 19, 2 } } },
        { "one byte wide", 1, 5, { { 0, 3 } } },
        { "widened row by row", 41, 7, { { 20, 1 }, { 13, 2 }, { 29, 3 }, { 2, 5 }, { 40, 6 } } },
        { "later rows inside the span", 50, 6, { { 3, 0 }, { 45, 0 }, { 24, 3 }, { 10, 5 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gfx::CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_A8, c.width, c.height));
        ASSERT_EQ(cairo_surface_status(surface.get()), CAIRO_STATUS_SUCCESS);
        cairo_surface_flush(surface.get());
        unsigned char* data = cairo_image_surface_get_data(surface.get());
        int stride = cairo_image_surface_get_stride(surface.get());
        int x0 = c.width, y0 = c.height, x1 = -1, y1 = -1;
        for (auto [x, y] : c.inked) {
            data[y * stride + x] = 1;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
        cairo_surface_mark_dirty(surface.get());
        auto ink = gfx::inkBounds(surface.get());
        if (c.inked.empty()) {
            EXPECT_FALSE(ink);
            continue;
        }
        ASSERT_TRUE(ink);
        EXPECT_EQ(ink->x, x0);
        EXPECT_EQ(ink->y, y0);
        EXPECT_EQ(ink->width, x1 - x0 + 1);
        EXPECT_EQ(ink->height, y1 - y0 + 1);
    }
}
