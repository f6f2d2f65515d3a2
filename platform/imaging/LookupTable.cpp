// Lookup tables from lookup images and entry lists, applied with integer tetrahedral interpolation.

#include "platform/imaging/LookupTable.h"

#include "platform/graphics/Image.h"
#include "platform/imaging/PixelKernels.h"

#include <algorithm>
#include <cmath>

namespace img {

namespace {

// Builds immutable 3D colour tables and applies them through the pixel kernels. Both factories
// validate their input, fill m_rgb with red varying fastest, then call prepareLevels() before the
// table is shared as const; that order matters because prepareLevels() appends padding to the
// entries and derives the per-byte levels from m_size.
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
        // Blue 10 is in the third tile of the second row, so its tile starts at x 128, y 64.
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
    table->prepareLevels();
    return std::shared_ptr<const LookupTable>(std::move(table));
}

pf::Result<std::shared_ptr<const LookupTable>> LookupTable::fromEntries(int size, const std::vector<float>& rgb)
{
    // At least two levels are needed because a lookup works between a level and the one above it.
    if (size < 2 || size > 256 || rgb.size() != std::size_t(size) * size * size * 3)
        return pf::Error { pf::ErrorCode::malformed, "a lookup table needs size³ colours of a size from 2 to 256" };
    std::shared_ptr<LookupTable> table(new LookupTable);
    table->m_size = size;
    table->m_rgb.resize(rgb.size());
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        // NaN and both infinities become 0, so positive infinity does not clamp to 1.
        float v = std::isfinite(rgb[i]) ? std::clamp(rgb[i], 0.0f, 1.0f) : 0.0f;
        table->m_rgb[i] = std::uint8_t(std::lround(v * 255));
    }
    table->prepareLevels();
    return std::shared_ptr<const LookupTable>(std::move(table));
}

void LookupTable::prepareLevels()
{
    const int n = m_size;
    m_rgb.resize(std::size_t(n) * n * n * 3 + 4, 0);
    for (int v = 0; v < 256; ++v) {
        // Spreads 0…255 over n - 1 steps in 1/256ths. With 64 levels, byte 128 gives 8095: level
        // 31, fraction 159. Byte 255 gives 16128, whose level 63 is held at 62 with fraction 256,
        // so the upper neighbour always exists.
        int scaled = v * (n - 1) * 256 / 255;
        m_index[v] = std::uint16_t(std::min(scaled >> 8, n - 2));
        m_fraction[v] = std::uint16_t(scaled - m_index[v] * 256);
    }
    // The vector look computes the levels: find a multiplier that gives each byte value's 256 × level + fraction.
    const long long scale = (long long)(n - 1) * 256;
    // The + 1 makes up for the truncated division. For 64 levels this is 16579837, and 255 times
    // it still fits in 32 bits; from 65 levels up it does not, and m_levelMultiplier stays 0.
    const std::uint64_t multiplier = std::uint64_t(scale * (1LL << 18) / 255 + 1);
    if (multiplier * 255 >= (1ULL << 32) || 3LL * n * n * n >= (1LL << 30))
        return;
    // The multiplier is kept only if it reproduces the tables for all 256 byte values; one
    // mismatch leaves it at 0.
    for (int v = 0; v < 256; ++v)
        if (((v * multiplier) >> 18) != std::uint64_t(m_index[v] * 256 + m_fraction[v]))
            return;
    m_levelMultiplier = std::uint32_t(multiplier);
}

void LookupTable::apply(std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue, int mix) const
{
    kernels::lookPixel(*this, red, green, blue, mix);
}

void LookupTable::applyToRow(std::uint8_t* bgra, int count, int mix, bool opaque) const
{
    kernels::lookRow(*this, bgra, count, mix, opaque);
}

}
