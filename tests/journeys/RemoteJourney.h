#pragma once
// What both devices of the remote-viewing journey read off their screens: the pairing code an alert shows, and
// whether a picture holds the synthetic camera's colour bars.

#include "platform/graphics/Image.h"
#include "platform/graphics/Rect.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <sstream>
#include <string>

namespace test {

/// The line of a pairing alert's message that is the six-digit code ("123 456"); empty when it shows none.
inline std::string pairingCodeShown(const std::string& message)
{
    std::istringstream lines(message);
    for (std::string line; std::getline(lines, line);) {
        bool code = line.size() == 7 && line[3] == ' '
            && std::all_of(line.begin(), line.begin() + 3, [](char c) { return c >= '0' && c <= '9'; })
            && std::all_of(line.begin() + 4, line.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (code)
            return line;
    }
    return {};
}

/// How many of the synthetic camera's saturated bars (yellow, cyan, green, magenta, red, blue) show inside the
/// rectangle (window points at `scale` pixels a point), each over at least a thousandth of it; a plain, black or
/// other camera's picture shows none.
inline int colourBarsShown(const gfx::Image& image, const gfx::Rect& points, double scale)
{
    constexpr std::array<std::array<int, 3>, 6> bars { { { 235, 235, 16 }, { 16, 235, 235 }, { 16, 235, 16 },
        { 235, 16, 235 }, { 235, 16, 16 }, { 16, 16, 235 } } };
    std::array<int, 6> hits {};
    int samples = 0;
    int left = std::max(0, int(points.minX() * scale)),
        right = std::min(image.pixelWidth(), int(points.maxX() * scale));
    int top = std::max(0, int(points.minY() * scale)),
        bottom = std::min(image.pixelHeight(), int(points.maxY() * scale));
    for (int y = top; y < bottom; y += 2)
        for (int x = left; x < right; x += 2) {
            auto colour = image.pixelColor(x, y);
            int rgb[3] = { int(colour.red() * 255), int(colour.green() * 255), int(colour.blue() * 255) };
            ++samples;
            for (size_t bar = 0; bar < bars.size(); ++bar)
                if (std::abs(rgb[0] - bars[bar][0]) < 48 && std::abs(rgb[1] - bars[bar][1]) < 48
                    && std::abs(rgb[2] - bars[bar][2]) < 48)
                    ++hits[bar];
        }
    return samples == 0 ? 0 : int(std::count_if(hits.begin(), hits.end(), [&](int n) { return n * 1000 >= samples; }));
}

}
