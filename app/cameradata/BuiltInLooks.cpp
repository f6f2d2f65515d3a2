/*
 * Makes lookup images in code by running a colour function over every pixel of an identity table.
 * The position of a pixel gives its input colour, the chosen grade changes that colour, and the
 * result is rounded to bytes in an opaque RGBA buffer. The identity image takes the same path with
 * a function that changes nothing.
 */
#include "app/cameradata/BuiltInLooks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace orv {

namespace {

constexpr int lookupSize = 512;
constexpr int tileSize = 64;

double clamp01(double value)
{
    return std::clamp(value, 0.0, 1.0);
}
double luma(const LookupColour& c)
{
    return 0.2126 * c.red + 0.7152 * c.green + 0.0722 * c.blue;
}
double contrast(double value, double amount)
{
    return clamp01((value - 0.5) * amount + 0.5);
}

// Stems are matched exactly, including capitals, and an unmatched stem returns the colour
// unchanged.
LookupColour grade(const std::string& stem, LookupColour c)
{
    double y = luma(c);
    if (stem == "bitchin")
        return { contrast(c.red * 1.08, 1.2), contrast(c.green, 1.15), contrast(c.blue * 0.9 + 0.05, 1.2) };
    if (stem == "bleach") {
        // Blending each channel with 60 percent luma drains colour before the contrast is raised.
        auto mix = [&](double v) { return contrast(v * 0.4 + y * 0.6, 1.35); };
        return { mix(c.red), mix(c.green), mix(c.blue) };
    }
    if (stem == "bleak") {
        auto mix = [&](double v) { return clamp01((v * 0.3 + y * 0.7) * 0.9 + 0.03); };
        return { mix(c.red) * 0.95, mix(c.green), clamp01(mix(c.blue) * 1.08) };
    }
    if (stem == "sunset")
        return { clamp01(c.red * 1.12 + 0.04), clamp01(c.green * 0.98 + 0.02), clamp01(c.blue * 0.78) };
    if (stem == "filmstock")
        return { clamp01(c.red * 1.06 + 0.03), clamp01(c.green * 1.0 + 0.015), clamp01(c.blue * 0.88 + 0.03) };
    if (stem == "GreatWhite") {
        double g = contrast(y, 1.1);
        return { g, g, g };
    }
    if (stem == "horrorBlue")
        return { clamp01(c.red * 0.78), clamp01(c.green * 0.92 + 0.02), clamp01(c.blue * 1.15 + 0.06) };
    if (stem == "Yesteryear") {
        double sepiaR = clamp01(y * 1.07 + 0.08), sepiaG = clamp01(y * 0.95 + 0.04), sepiaB = clamp01(y * 0.75);
        return { c.red * 0.35 + sepiaR * 0.65, c.green * 0.35 + sepiaG * 0.65, c.blue * 0.35 + sepiaB * 0.65 };
    }
    return c;
}

gfx::Image render(const std::function<LookupColour(LookupColour)>& transform)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(lookupSize) * lookupSize * 4);
    for (int y = 0; y < lookupSize; ++y) {
        for (int x = 0; x < lookupSize; ++x) {
            auto colour = transform(identityColourAt(x, y));
            auto* pixel = &pixels[(static_cast<std::size_t>(y) * lookupSize + x) * 4];
            // Clamping before the conversion keeps any grade's result within a byte; 0.5 becomes
            // 127.5 and rounds to 128.
            pixel[0] = static_cast<std::uint8_t>(std::lround(clamp01(colour.red) * 255));
            pixel[1] = static_cast<std::uint8_t>(std::lround(clamp01(colour.green) * 255));
            pixel[2] = static_cast<std::uint8_t>(std::lround(clamp01(colour.blue) * 255));
            pixel[3] = 255;
        }
    }
    return gfx::Image::fromRGBA(pixels.data(), lookupSize, lookupSize, lookupSize * 4);
}

}

const std::vector<BuiltInLook>& builtInLooks()
{
    static const std::vector<BuiltInLook> looks {
        { "bitchin", "Bitchin" },
        { "bleach", "Bleach Bypass" },
        { "bleak", "Bleak as hell" },
        { "sunset", "Sunset" },
        { "filmstock", "Warm Filmstock" },
        { "GreatWhite", "Black and white" },
        { "horrorBlue", "The Blues" },
        { "Yesteryear", "Yesteryear" },
    };
    return looks;
}

LookupColour identityColourAt(int x, int y)
{
    // Tiles count along a row, then down. Pixel (130, 70) lies in tile 1 * 8 + 2 = 10 and gives
    // red 2/63, green 6/63 and blue 10/63. Dividing by 63, the last index, lets each channel reach
    // exactly 1.
    int tile = (y / tileSize) * (lookupSize / tileSize) + x / tileSize;
    return { (x % tileSize) / 63.0, (y % tileSize) / 63.0, tile / 63.0 };
}

gfx::Image identityLookupImage()
{
    return render([](LookupColour c) { return c; });
}

gfx::Image builtInLookImage(const std::string& stem)
{
    return render([&](LookupColour c) { return grade(stem, c); });
}

}
