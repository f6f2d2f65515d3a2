#include "app/cameradata/LUTParser.h"

#include "app/cameradata/BuiltInLooks.h"

#include "platform/core/Console.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Utf8.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace orv {

namespace {

pf::Error malformed(const std::string& message)
{
    return pf::Error { pf::ErrorCode::malformed, message };
}

/// The fields between runs of white space (spaces, tabs, carriage returns), empty ones left out.
std::vector<std::string_view> splitAtWhiteSpace(std::string_view line)
{
    constexpr std::string_view blank = " \t\r\v\f";
    std::vector<std::string_view> fields;
    std::size_t start = line.find_first_not_of(blank);
    while (start != std::string_view::npos) {
        std::size_t end = line.find_first_of(blank, start);
        fields.push_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        start = end == std::string_view::npos ? end : line.find_first_not_of(blank, end);
    }
    return fields;
}

/// The longest leading decimal number after white space; 0 when there is none.
float leadingFloat(std::string_view field)
{
    std::string text(field);
    char* end = nullptr;
    float value = std::strtof(text.c_str(), &end);
    return end == text.c_str() ? 0.0f : value;
}

long long leadingInteger(std::string_view field)
{
    std::string text(field);
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    return end == text.c_str() ? 0 : value;
}

}

pf::Result<LUTParser> LUTParser::parse(std::string_view text)
{
    // Lines end at line feeds; a carriage return before one is white space like any other.
    LUTParser lookup;
    std::size_t filled = 0;
    std::size_t capacity = 0;
    bool sized = false;
    bool stopped = false;
    std::size_t pos = 0;
    while (!stopped && pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // White space before a line's first field is no part of it.
        std::size_t first = line.find_first_not_of(" \t\r\v\f");
        if (first == std::string_view::npos)
            continue;
        line.remove_prefix(first);
        if (line.front() == '#')
            continue;
        if (static_cast<unsigned char>(line.front()) < ':') {
            if (!sized) {
                pf::console("Error: Got data before size in LUT");
                stopped = true;
                break;
            }
            auto fields = splitAtWhiteSpace(line);
            if (fields.size() != 3)
                continue;
            // Lines beyond the table's size are ignored: they cannot be placed.
            if (filled >= capacity)
                continue;
            for (int c = 0; c < 3; ++c) {
                float value = leadingFloat(fields[std::size_t(c)]);
                // NaN has no colour; an infinity is clamped like any value out of range when the look is baked.
                lookup.m_entries.push_back(std::isnan(value) ? 0.0f : value);
            }
            ++filled;
            continue;
        }
        if (line.starts_with("LUT_3D_SIZE")) {
            auto fields = splitAtWhiteSpace(line);
            long long size = fields.size() > 1 ? leadingInteger(fields[1]) : 0;
            if (size < 2 || size > maximumSize) {
                pf::console("Error: insane LUT size: " + std::to_string(size));
                stopped = true;
                break;
            }
            // A second size line starts the table over. Entries are kept as they come, so memory follows the file
            // and not the size it claims.
            lookup.m_size = int(size);
            capacity = std::size_t(size) * std::size_t(size) * std::size_t(size);
            lookup.m_entries.clear();
            filled = 0;
            sized = true;
            continue;
        }
        if (line.starts_with("TITLE")) {
            // TITLE "Night Exterior": the name the table's author gave it, offered when it is named as a look.
            auto open = line.find('"');
            auto close = open == std::string_view::npos ? open : line.find('"', open + 1);
            // A title is offered as a name: ill-formed text in it is replaced, and a long one is cut at a character.
            if (close != std::string_view::npos)
                lookup.m_title = std::string(
                    pf::utf8Prefix(pf::replacingIllFormedUtf8(line.substr(open + 1, close - open - 1)), maximumTitle));
            continue;
        }
        if (line.starts_with("LUT_1D_SIZE")) {
            pf::console("Error: 1D LUTs not supported");
            stopped = true;
            break;
        }
        if (line.starts_with("DOMAIN_MIN") || line.starts_with("DOMAIN_MAX")) {
            // The domain says which input range the table spans; a table read as 0 to 1 would recolour the wrong
            // inputs, so it is kept when it reads as three finite numbers each with a larger maximum.
            auto fields = splitAtWhiteSpace(line);
            double* target = line.starts_with("DOMAIN_MIN") ? lookup.m_min : lookup.m_max;
            if (fields.size() >= 4) {
                double values[3];
                bool good = true;
                for (int i = 0; i < 3; ++i) {
                    values[i] = leadingFloat(fields[std::size_t(i) + 1]);
                    good = good && std::isfinite(values[i]);
                }
                if (good)
                    std::copy(values, values + 3, target);
            }
            continue;
        }
        // Titles and any other keyword lines are ignored.
    }
    if (!sized) {
        pf::console("Did not parse LUT successfully");
        return malformed("Did not parse LUT successfully");
    }
    if (filled < capacity) {
        // A short table would leave part of the colours unchanged and the rest moved: refused, not guessed at.
        auto message = fmt::format(
            "The table holds {} of the {} colours its size of {} calls for.", filled, capacity, lookup.m_size);
        pf::console(message);
        return malformed(message);
    }
    for (int i = 0; i < 3; ++i) {
        if (!(lookup.m_max[i] > lookup.m_min[i])) {
            // An empty domain cannot be spread over the table: the table is read as 0 to 1.
            std::fill(lookup.m_min, lookup.m_min + 3, 0.0);
            std::fill(lookup.m_max, lookup.m_max + 3, 1.0);
            break;
        }
    }
    return lookup;
}

pf::Result<LUTParser> LUTParser::read(const std::filesystem::path& path)
{
    auto read = pf::readTextFile(path, std::uint64_t(64) << 20);
    if (read.isError()) {
        if (read.error().code == pf::ErrorCode::malformed)
            return malformed("the table file is too large");
        return read.error();
    }
    const std::string& text = read.value();
    if (!pf::isUtf8(text)) {
        pf::console("Did not parse LUT successfully");
        return malformed("the table file is not text");
    }
    return parse(text);
}

void LUTParser::apply(double& red, double& green, double& blue) const
{
    double input[3] = { red, green, blue };
    int low[3], high[3];
    double fraction[3];
    for (int i = 0; i < 3; ++i) {
        double position = std::clamp((input[i] - m_min[i]) / (m_max[i] - m_min[i]), 0.0, 1.0) * (m_size - 1);
        low[i] = static_cast<int>(std::floor(position));
        high[i] = std::min(low[i] + 1, m_size - 1);
        fraction[i] = position - low[i];
    }
    auto entry = [&](int r, int g, int b, int channel) {
        std::size_t index = ((static_cast<std::size_t>(b) * m_size + g) * m_size + r) * 3 + channel;
        if (index < m_entries.size())
            return static_cast<double>(m_entries[index]);
        // An entry the file did not fill leaves its colour as it is.
        int own[3] = { r, g, b };
        return double(own[channel]) / double(m_size - 1);
    };
    double output[3];
    for (int channel = 0; channel < 3; ++channel) {
        double value = 0;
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

gfx::Image LUTParser::bakedLookupImage() const
{
    constexpr int side = 512;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            auto colour = identityColourAt(x, y);
            apply(colour.red, colour.green, colour.blue);
            auto* pixel = &pixels[(static_cast<std::size_t>(y) * side + x) * 4];
            pixel[0] = static_cast<std::uint8_t>(std::lround(std::clamp(colour.red, 0.0, 1.0) * 255));
            pixel[1] = static_cast<std::uint8_t>(std::lround(std::clamp(colour.green, 0.0, 1.0) * 255));
            pixel[2] = static_cast<std::uint8_t>(std::lround(std::clamp(colour.blue, 0.0, 1.0) * 255));
            pixel[3] = 255;
        }
    }
    return gfx::Image::fromRGBA(pixels.data(), side, side, side * 4);
}

}
