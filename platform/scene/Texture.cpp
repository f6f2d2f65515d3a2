/*
 * Turns a picture into a chain of ever smaller copies and reads colours back from it. fromImage()
 * reorders the channels, halves an oversized picture down to the limit, then halves on until a
 * copy is 1 × 1. sample() picks one or two copies by level of detail and has bilinear() read each,
 * while wrapIndex() brings outside texels back in. The chain is complete before the pointer is
 * handed out as const, so reading needs no lock.
 */
#include "platform/scene/Texture.h"

#include <algorithm>
#include <cmath>

namespace scene {

namespace {

constexpr int largestSide = 4096;

/// A texel index inside 0 … size − 1 as the wrap mode reads one outside.
int wrapIndex(int i, int size, WrapMode mode)
{
    switch (mode) {
    case WrapMode::repeat:
        // In C++ the remainder keeps the sign of i, so a negative one needs one size added: at
        // size 4, −1 reads texel 3.
        i %= size;
        return i < 0 ? i + size : i;
    case WrapMode::mirror: {
        // One period is the picture followed by its reflection, so the edge texel is read twice:
        // at size 4, 4 reads texel 3 again, 5 reads 2, and −1 becomes 7 and reads 0.
        int period = 2 * size;
        i %= period;
        if (i < 0)
            i += period;
        return i < size ? i : period - 1 - i;
    }
    case WrapMode::clamp:
        break;
    }
    return std::clamp(i, 0, size - 1);
}

}

std::shared_ptr<const Texture> Texture::fromImage(const gfx::Image& image)
{
    if (image.isNull() || image.pixelWidth() < 1 || image.pixelHeight() < 1)
        return nullptr;
    auto texture = std::shared_ptr<Texture>(new Texture);
    texture->m_image = image;
    Level first { image.pixelWidth(), image.pixelHeight(), {} };
    first.rgba.resize(std::size_t(first.width) * first.height * 4);
    const auto* bytes = image.pixelBytes();
    for (int y = 0; y < first.height; ++y) {
        const auto* row = bytes + std::size_t(y) * image.bytesPerRow();
        auto* out = &first.rgba[std::size_t(y) * first.width * 4];
        for (int x = 0; x < first.width; ++x) {
            // Stored as premultiplied B, G, R, A.
            out[x * 4 + 0] = row[x * 4 + 2];
            out[x * 4 + 1] = row[x * 4 + 1];
            out[x * 4 + 2] = row[x * 4 + 0];
            out[x * 4 + 3] = row[x * 4 + 3];
        }
    }
    auto halve = [](const Level& from) {
        Level to { std::max(1, from.width / 2), std::max(1, from.height / 2), {} };
        to.rgba.resize(std::size_t(to.width) * to.height * 4);
        for (int y = 0; y < to.height; ++y)
            for (int x = 0; x < to.width; ++x) {
                // A side already at 1 has no second texel, so both reads fall on the same one: a 4
                // × 1 copy still averages to 2 × 1.
                int x0 = std::min(2 * x, from.width - 1), x1 = std::min(2 * x + 1, from.width - 1);
                int y0 = std::min(2 * y, from.height - 1), y1 = std::min(2 * y + 1, from.height - 1);
                for (int k = 0; k < 4; ++k) {
                    auto at
                        = [&](int px, int py) { return int(from.rgba[(std::size_t(py) * from.width + px) * 4 + k]); };
                    to.rgba[(std::size_t(y) * to.width + x) * 4 + k]
                        = std::uint8_t((at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1) + 2) / 4);
                }
            }
        return to;
    };
    while (first.width > largestSide || first.height > largestSide)
        first = halve(first);
    texture->m_levels.push_back(std::move(first));
    while (texture->m_levels.back().width > 1 || texture->m_levels.back().height > 1)
        texture->m_levels.push_back(halve(texture->m_levels.back()));
    return texture;
}

std::array<float, 4> Texture::bilinear(const Level& level, float u, float v, WrapMode wrapS, WrapMode wrapT) const
{
    // Texel centres lie at halves: at width 4, u = 0.125 gives x = 0, texel 0 alone, while u = 0
    // gives −0.5, an even mix of texels −1 and 0 before wrapping.
    float x = u * float(level.width) - 0.5f, y = v * float(level.height) - 0.5f;
    float fx0 = std::floor(x), fy0 = std::floor(y);
    // Far outside the picture a coordinate is still read as its wrap mode says, without overflowing.
    fx0 = std::clamp(fx0, -1e6f, 1e6f);
    fy0 = std::clamp(fy0, -1e6f, 1e6f);
    // Holding fx0 at a million can leave x far from it, so the weights are kept within 0 and 1
    // separately.
    float fx = std::clamp(x - fx0, 0.0f, 1.0f), fy = std::clamp(y - fy0, 0.0f, 1.0f);
    int x0 = int(fx0), y0 = int(fy0);
    int xa = wrapIndex(x0, level.width, wrapS), xb = wrapIndex(x0 + 1, level.width, wrapS);
    int ya = wrapIndex(y0, level.height, wrapT), yb = wrapIndex(y0 + 1, level.height, wrapT);
    const auto* top = &level.rgba[std::size_t(ya) * level.width * 4];
    const auto* bottom = &level.rgba[std::size_t(yb) * level.width * 4];
    std::array<float, 4> out;
    for (int k = 0; k < 4; ++k) {
        float t = float(top[xa * 4 + k]) + (float(top[xb * 4 + k]) - float(top[xa * 4 + k])) * fx;
        float b = float(bottom[xa * 4 + k]) + (float(bottom[xb * 4 + k]) - float(bottom[xa * 4 + k])) * fx;
        out[std::size_t(k)] = (t + (b - t) * fy) * (1.0f / 255);
    }
    return out;
}

std::array<float, 4> Texture::sample(float u, float v, float lod, WrapMode wrapS, WrapMode wrapT) const
{
    if (!std::isfinite(u) || !std::isfinite(v))
        return { 0, 0, 0, 0 };
    int last = int(m_levels.size()) - 1;
    // Written this way round so that a NaN level of detail also reads the first copy.
    if (!(lod > 0))
        return bilinear(m_levels.front(), u, v, wrapS, wrapT);
    if (lod >= float(last))
        return bilinear(m_levels.back(), u, v, wrapS, wrapT);
    // Here lod lies above 0 and below the last index, so level + 1 exists; 1.25 gives copy 1 moved
    // a quarter of the way to copy 2.
    int level = int(lod);
    float f = lod - float(level);
    auto a = bilinear(m_levels[std::size_t(level)], u, v, wrapS, wrapT);
    if (f <= 0)
        return a;
    auto b = bilinear(m_levels[std::size_t(level + 1)], u, v, wrapS, wrapT);
    for (std::size_t k = 0; k < 4; ++k)
        a[k] += (b[k] - a[k]) * f;
    return a;
}

const gfx::Image& MaterialProperty::contents() const
{
    // The caller gets a reference, so the empty picture has to be static; a reference into a
    // texture lasts only while something holds that texture.
    static const gfx::Image none;
    return m_texture ? m_texture->image() : none;
}

void MaterialProperty::setContents(const gfx::Image& image)
{
    m_texture = Texture::fromImage(image);
}

}
