/*
 * Turns the text of a cube table into numbers and maps colours through them. parse hands out a
 * lookup only when the entry count and the domain fit, so apply can index the entries without
 * further tests. read puts the file handling in front of parse, and bakedLookupImage runs apply
 * over each pixel of an identity image.
 */
#include "app/cameradata/CubeLookup.h"

#include "app/cameradata/BuiltInLooks.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

namespace orv {

namespace {

pf::Error malformed(const std::string& message)
{
    return pf::Error { pf::ErrorCode::malformed, message };
}

}

pf::Result<CubeLookup> CubeLookup::parse(std::string_view text)
{
    CubeLookup lookup;
    std::istringstream lines { std::string(text) };
    std::string line;
    std::size_t expected = 0;
    while (std::getline(lines, line)) {
        if (auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::string first;
        if (!(words >> first))
            continue;
        if (first == "TITLE")
            continue;
        if (first == "LUT_3D_SIZE") {
            int size = 0;
            // A second LUT_3D_SIZE is refused too, because expected would change while entries may
            // already be stored.
            if (!(words >> size) || size < 2 || size > 128 || lookup.m_size != 0)
                return malformed("the table's size is missing or out of range");
            lookup.m_size = size;
            // The cast comes first so the whole product is worked out in std::size_t. A size of 33
            // expects 33 * 33 * 33 * 3 = 107811 numbers.
            expected = static_cast<std::size_t>(size) * size * size * 3;
            lookup.m_entries.reserve(expected);
            continue;
        }
        if (first == "DOMAIN_MIN" || first == "DOMAIN_MAX") {
            double* target = first == "DOMAIN_MIN" ? lookup.m_min : lookup.m_max;
            for (int i = 0; i < 3; ++i) {
                if (!(words >> target[i]) || !std::isfinite(target[i]))
                    return malformed("a domain bound does not read");
            }
            continue;
        }
        if (first == "LUT_1D_SIZE")
            return malformed("a 1D table is no 3D lookup");
        if (lookup.m_size == 0)
            return malformed("table entries come before the table's size");
        double values[3];
        // The first number already went into first, so the line is read again from its start.
        std::istringstream triple(line);
        for (double& value : values) {
            if (!(triple >> value) || !std::isfinite(value))
                return malformed("a table entry does not read");
        }
        // Entries grow by three at a time and expected is a multiple of three, so testing before
        // the push is enough.
        if (lookup.m_entries.size() >= expected)
            return malformed("the table holds more entries than its size");
        for (double value : values)
            lookup.m_entries.push_back(static_cast<float>(value));
    }
    if (lookup.m_size == 0 || lookup.m_entries.size() != expected)
        return malformed("the table holds fewer entries than its size");
    for (int i = 0; i < 3; ++i) {
        // Tested after the loop because the bounds may come in any order; apply divides by this
        // difference, so it must be above zero.
        if (!(lookup.m_max[i] > lookup.m_min[i]))
            return malformed("the table's domain is empty");
    }
    return lookup;
}

pf::Result<CubeLookup> CubeLookup::read(const std::filesystem::path& path)
{
    std::error_code error;
    auto bytes = std::filesystem::file_size(path, error);
    if (error)
        return pf::Error { pf::ErrorCode::notFound, error.message() };
    if (bytes > (64u << 20))
        return malformed("the table file is too large");
    std::ifstream file(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (!file && !file.eof())
        return pf::Error { pf::ErrorCode::io, "the table file does not read" };
    return parse(text);
}

void CubeLookup::apply(double& red, double& green, double& blue) const
{
    double input[3] = { red, green, blue };
    int low[3], high[3];
    double fraction[3];
    for (int i = 0; i < 3; ++i) {
        // Input outside the domain takes the value at its edge. With 33 entries a side over 0 to
        // 1, an input of 0.51 gives position 16.32: low 16, high 17, fraction 0.32.
        double position = std::clamp((input[i] - m_min[i]) / (m_max[i] - m_min[i]), 0.0, 1.0) * (m_size - 1);
        low[i] = static_cast<int>(std::floor(position));
        high[i] = std::min(low[i] + 1, m_size - 1);
        fraction[i] = position - low[i];
    }
    auto entry = [&](int r, int g, int b, int channel) {
        // With size 2, r 1, g 0 and b 1 this is entry (1 * 2 + 0) * 2 + 1 = 5, whose red lies at
        // index 15.
        return static_cast<double>(m_entries[((static_cast<std::size_t>(b) * m_size + g) * m_size + r) * 3 + channel]);
    };
    double output[3];
    for (int channel = 0; channel < 3; ++channel) {
        double value = 0;
        // The bits of corner pick low or high for red, green and blue: corner 5 is high red, low
        // green, high blue. The eight weights add up to 1.
        for (int corner = 0; corner < 8; ++corner) {
            int r = corner & 1 ? high[0] : low[0];
            int g = corner & 2 ? high[1] : low[1];
            int b = corner & 4 ? high[2] : low[2];
            double weight = (corner & 1 ? fraction[0] : 1 - fraction[0]) * (corner & 2 ? fraction[1] : 1 - fraction[1])
                * (corner & 4 ? fraction[2] : 1 - fraction[2]);
            value += weight * entry(r, g, b, channel);
        }
        output[channel] = value;
    }
    red = output[0];
    green = output[1];
    blue = output[2];
}

gfx::Image CubeLookup::bakedLookupImage() const
{
    constexpr int side = 512;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            auto colour = identityColourAt(x, y);
            apply(colour.red, colour.green, colour.blue);
            auto* pixel = &pixels[(static_cast<std::size_t>(y) * side + x) * 4];
            // Entries may lie outside 0 to 1, so the clamp keeps the value within a byte; 0.5
            // becomes 127.5 and rounds to 128.
            pixel[0] = static_cast<std::uint8_t>(std::lround(std::clamp(colour.red, 0.0, 1.0) * 255));
            pixel[1] = static_cast<std::uint8_t>(std::lround(std::clamp(colour.green, 0.0, 1.0) * 255));
            pixel[2] = static_cast<std::uint8_t>(std::lround(std::clamp(colour.blue, 0.0, 1.0) * 255));
            pixel[3] = 255;
        }
    }
    return gfx::Image::fromRGBA(pixels.data(), side, side, side * 4);
}

}
