#pragma once
// The live frame chain's cases (lens scale, colour look, format crop) whose outputs are kept in
// tests/fixtures/imaging as rendered by the step-by-step chain, before the chain was rendered in one pass.

#include "platform/imaging/ColorLookupFilter.h"
#include "platform/imaging/CropFilter.h"
#include "platform/imaging/ImageFunction.h"
#include "platform/imaging/LookupTable.h"
#include "platform/imaging/TransformFilter.h"
#include "tests/platform/imaging/ImagingTestSupport.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace test {

struct ChainCase {
    const char* name;
    int width, height;
    bool withAlpha; // The source read as stored, with alpha varying; otherwise taken as opaque.
    double scale;
    int tableSize; // 0: no look.
    double mix;
    gfx::Rect crop;
};

inline const std::vector<ChainCase>& chainCases()
{
    static const std::vector<ChainCase> cases = {
        { "zoom", 160, 120, false, 1.32, 64, 0.8, { 0, 0.125, 1, 0.75 } }, // The viewfinder's usual chain.
        { "wide", 150, 112, false, 0.8, 64, 1.0, { 0.05, 0.1, 0.9, 0.8 } }, // Wider than the camera: clear borders.
        { "nolook", 133, 100, false, 1.5, 0, 1.0, { 0, 0.125, 1, 0.75 } },
        { "alpha", 120, 90, true, 1.2, 17, 0.5, { 0, 0, 1, 1 } },
        { "unscaled", 97, 80, false, 1.0, 33, 1.0, { 0.125, 0, 0.75, 1 } }, // No resampling: look and crop alone.
        { "odd", 211, 157, false, 1.07, 64, 0.37, { 0.03, 0.11, 0.91, 0.71 } },
    };
    return cases;
}

/// Smooth ramps with a grain of hashed noise and one hard edge, so every order of the three channels' fractions
/// and every tetrahedron of the look is visited.
inline std::shared_ptr<gfx::PixelBuffer> chainSource(const ChainCase& c)
{
    return makeFrame(c.width, c.height, [&](int x, int y) {
        std::uint32_t h = std::uint32_t(x) * 2654435761u ^ std::uint32_t(y) * 40503u;
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        int noise = int(h & 31) - 16;
        auto clampByte = [](int v) { return std::uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); };
        int b = x * 255 / c.width + noise, g = y * 255 / c.height - noise / 2, r = (x + y) * 2 % 256 + noise;
        if (x > c.width * 2 / 3 && y < c.height / 3)
            r = 255 - r; // The hard edge.
        int a = c.withAlpha ? 64 + (x * 191) / c.width : 255;
        auto premultiplied = [&](int v) { return std::uint8_t(clampByte(v) * a / 255); };
        return Bgra { premultiplied(b), premultiplied(g), premultiplied(r), std::uint8_t(a) };
    });
}

/// A look that bends and crosses the channels, so interpolation errors would show.
inline std::shared_ptr<const img::LookupTable> chainTable(int n)
{
    std::vector<float> rgb;
    for (int b = 0; b < n; ++b)
        for (int g = 0; g < n; ++g)
            for (int r = 0; r < n; ++r) {
                float fr = r / float(n - 1), fg = g / float(n - 1), fb = b / float(n - 1);
                rgb.push_back(std::pow(fr, 0.8f) * 0.9f + fb * 0.1f);
                rgb.push_back(fg * 0.7f + fr * 0.2f + fb * fb * 0.1f);
                rgb.push_back(1.0f - std::pow(1.0f - fb, 1.3f) * 0.95f);
            }
    return img::LookupTable::fromEntries(n, rgb).value();
}

/// The chain the viewfinder builds: scale, then the look, then the crop.
inline img::Image chainOutput(const ChainCase& c)
{
    auto scale = img::TransformFilter::create();
    scale->setScale(c.scale, c.scale);
    auto crop = img::CropFilter::create();
    crop->setRegion(c.crop);
    img::ImageFunction steps = scale->function();
    if (c.tableSize) {
        auto look = img::ColorLookupFilter::create();
        look->setLookupTable(chainTable(c.tableSize));
        look->setIntensity(c.mix);
        steps = img::compose(steps, look->function());
    }
    steps = img::compose(steps, crop->function());
    return steps(img::Image::fromPixelBuffer(chainSource(c), c.withAlpha ? img::Alpha::asStored : img::Alpha::opaque));
}

inline std::string chainFixturePath(const ChainCase& c)
{
    return std::string(ORV_SOURCE_DIR) + "/tests/fixtures/imaging/chain-" + c.name + ".bgra";
}

}
