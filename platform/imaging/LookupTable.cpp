// Lookup tables from lookup images and entry lists, applied with integer tetrahedral interpolation.

#include "platform/imaging/LookupTable.h"

#include "platform/graphics/Image.h"

#include <algorithm>
#include <cmath>

namespace img {

namespace {

constexpr int imageSize = 512;
constexpr int tileSize = 64;

}

pf::Result<std::shared_ptr<const LookupTable>> LookupTable::fromLookupImage(const gfx::Image& image)
{
    if (image.isNull() || image.pixelWidth() != imageSize || image.pixelHeight() != imageSize)
        return pf::Error { pf::ErrorCode::malformed, "a lookup image is 512 by 512 pixels" };
    auto rgba = image.rgbaBytes();
    std::shared_ptr<LookupTable> table(new LookupTable);
    table->m_size = tileSize;
    table->m_rgb.resize(std::size_t(tileSize) * tileSize * tileSize * 3);
    for (int blue = 0; blue < tileSize; ++blue) {
        int tileX = (blue % 8) * tileSize, tileY = (blue / 8) * tileSize;
        for (int green = 0; green < tileSize; ++green)
            for (int red = 0; red < tileSize; ++red) {
                const std::uint8_t* p = &rgba[(std::size_t(tileY + green) * imageSize + tileX + red) * 4];
                std::uint8_t* e = &table->m_rgb[((std::size_t(blue) * tileSize + green) * tileSize + red) * 3];
                e[0] = p[0];
                e[1] = p[1];
                e[2] = p[2];
            }
    }
    for (int v = 0; v < 256; ++v) {
        int scaled = v * (tileSize - 1) * 256 / 255;
        table->m_index[v] = std::uint16_t(std::min(scaled >> 8, tileSize - 2));
        table->m_fraction[v] = std::uint16_t(scaled - table->m_index[v] * 256);
    }
    return std::shared_ptr<const LookupTable>(std::move(table));
}

pf::Result<std::shared_ptr<const LookupTable>> LookupTable::fromEntries(int size, const std::vector<float>& rgb)
{
    if (size < 2 || size > 256 || rgb.size() != std::size_t(size) * size * size * 3)
        return pf::Error { pf::ErrorCode::malformed, "a lookup table needs size³ colours of a size from 2 to 256" };
    std::shared_ptr<LookupTable> table(new LookupTable);
    table->m_size = size;
    table->m_rgb.resize(rgb.size());
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        float v = std::isfinite(rgb[i]) ? std::clamp(rgb[i], 0.0f, 1.0f) : 0.0f;
        table->m_rgb[i] = std::uint8_t(std::lround(v * 255));
    }
    for (int v = 0; v < 256; ++v) {
        int scaled = v * (size - 1) * 256 / 255;
        table->m_index[v] = std::uint16_t(std::min(scaled >> 8, size - 2));
        table->m_fraction[v] = std::uint16_t(scaled - table->m_index[v] * 256);
    }
    return std::shared_ptr<const LookupTable>(std::move(table));
}

void LookupTable::apply(std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue, int mix) const
{
    // Tetrahedral interpolation: four of the cube's corners, chosen by the order of the three fractions. Exact for
    // tables that are linear inside a cell, as the identity is.
    const int n = m_size;
    int fr = m_fraction[red], fg = m_fraction[green], fb = m_fraction[blue];
    const std::uint8_t* c000 = &m_rgb[((std::size_t(m_index[blue]) * n + m_index[green]) * n + m_index[red]) * 3];
    const std::ptrdiff_t dr = 3, dg = std::ptrdiff_t(n) * 3, db = std::ptrdiff_t(n) * n * 3;
    const std::uint8_t *a, *b;
    int w0, w1, w2, w3;
    if (fr > fg) {
        if (fg > fb) {
            a = c000 + dr, b = c000 + dr + dg, w0 = 256 - fr, w1 = fr - fg, w2 = fg - fb, w3 = fb;
        } else if (fr > fb) {
            a = c000 + dr, b = c000 + dr + db, w0 = 256 - fr, w1 = fr - fb, w2 = fb - fg, w3 = fg;
        } else {
            a = c000 + db, b = c000 + dr + db, w0 = 256 - fb, w1 = fb - fr, w2 = fr - fg, w3 = fg;
        }
    } else {
        if (fb > fg) {
            a = c000 + db, b = c000 + dg + db, w0 = 256 - fb, w1 = fb - fg, w2 = fg - fr, w3 = fr;
        } else if (fb > fr) {
            a = c000 + dg, b = c000 + dg + db, w0 = 256 - fg, w1 = fg - fb, w2 = fb - fr, w3 = fr;
        } else {
            a = c000 + dg, b = c000 + dr + dg, w0 = 256 - fg, w1 = fg - fr, w2 = fr - fb, w3 = fb;
        }
    }
    const std::uint8_t* c111 = c000 + dr + dg + db;
    int out[3];
    for (int c = 0; c < 3; ++c)
        out[c] = (c000[c] * w0 + a[c] * w1 + b[c] * w2 + c111[c] * w3 + 128) >> 8;
    if (mix >= 256) {
        red = std::uint8_t(out[0]);
        green = std::uint8_t(out[1]);
        blue = std::uint8_t(out[2]);
        return;
    }
    red = std::uint8_t((red * (256 - mix) + out[0] * mix + 128) >> 8);
    green = std::uint8_t((green * (256 - mix) + out[1] * mix + 128) >> 8);
    blue = std::uint8_t((blue * (256 - mix) + out[2] * mix + 128) >> 8);
}

void LookupTable::applyToRow(std::uint8_t* bgra, int count, int mix, bool opaque) const
{
    if (mix <= 0)
        return;
    for (int x = 0; x < count; ++x, bgra += 4) {
        int a = bgra[3];
        if (opaque || a == 255) {
            apply(bgra[2], bgra[1], bgra[0], mix);
            continue;
        }
        if (a == 0)
            continue;
        auto straight = [a](int v) { return std::uint8_t(std::min(255, (v * 255 + a / 2) / a)); };
        std::uint8_t r = straight(bgra[2]), g = straight(bgra[1]), b = straight(bgra[0]);
        apply(r, g, b, mix);
        bgra[2] = std::uint8_t((r * a + 127) / 255);
        bgra[1] = std::uint8_t((g * a + 127) / 255);
        bgra[0] = std::uint8_t((b * a + 127) / 255);
    }
}

}
