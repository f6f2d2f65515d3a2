#pragma once
// What the picture tests ask of a rendered picture: whether colours agree, how much of a region, in the view's
// points, shows a colour, and how many rows two pictures differ in.

#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/Rect.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace test {

/// Whether two opaque colours agree to within `tolerance` (by default a few steps of 255) on every channel.
inline bool closeColors(const gfx::Color& a, const gfx::Color& b, double tolerance = 6.0 / 255)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

/// The share (0 to 1) of the pixels of `region`, in points of the picture, whose colour passes `test`.
template <class Test> double pixelShare(const gfx::Image& picture, const gfx::Rect& region, Test test)
{
    double scale = picture.scale();
    int left = std::max(0, int(std::floor(region.minX() * scale)));
    int top = std::max(0, int(std::floor(region.minY() * scale)));
    int right = std::min(picture.pixelWidth(), int(std::ceil(region.maxX() * scale)));
    int bottom = std::min(picture.pixelHeight(), int(std::ceil(region.maxY() * scale)));
    long passed = 0, all = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            ++all;
            passed += test(picture.pixelColor(x, y)) ? 1 : 0;
        }
    return all ? double(passed) / double(all) : 0;
}

/// The share (0 to 1) of the pixels of `region`, in points of the picture, that show `colour`.
inline double colorShare(
    const gfx::Image& picture, const gfx::Rect& region, const gfx::Color& colour, double tolerance = 6.0 / 255)
{
    return pixelShare(picture, region, [&](const gfx::Color& shown) { return closeColors(shown, colour, tolerance); });
}

/// How many pixel rows of two pictures of one size differ in any byte.
inline int differentRows(const gfx::Image& a, const gfx::Image& b)
{
    int different = 0;
    for (int y = 0; y < a.pixelHeight(); ++y)
        different
            += std::memcmp(a.pixelBytes() + std::size_t(y) * std::size_t(a.bytesPerRow()),
                   b.pixelBytes() + std::size_t(y) * std::size_t(b.bytesPerRow()), std::size_t(a.pixelWidth()) * 4)
            != 0;
    return different;
}

}
