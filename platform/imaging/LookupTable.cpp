// Lookup tables from lookup images and entry lists, applied with integer trilinear interpolation.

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
    const int n = m_size;
    int r0 = m_index[red], g0 = m_index[green], b0 = m_index[blue];
    int fr = m_fraction[red], fg = m_fraction[green], fb = m_fraction[blue];
    const std::uint8_t* base = &m_rgb[((std::size_t(b0) * n + g0) * n + r0) * 3];
    const std::ptrdiff_t dr = 3, dg = std::ptrdiff_t(n) * 3, db = std::ptrdiff_t(n) * n * 3;
    int out[3];
    for (int c = 0; c < 3; ++c) {
        const std::uint8_t* p = base + c;
        int c00 = p[0] * (256 - fr) + p[dr] * fr;
        int c10 = p[dg] * (256 - fr) + p[dg + dr] * fr;
        int c01 = p[db] * (256 - fr) + p[db + dr] * fr;
        int c11 = p[db + dg] * (256 - fr) + p[db + dg + dr] * fr;
        int c0 = (c00 * (256 - fg) + c10 * fg) >> 8;
        int c1 = (c01 * (256 - fg) + c11 * fg) >> 8;
        out[c] = (c0 * (256 - fb) + c1 * fb + 32768) >> 16;
    }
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
