/*
 * Finds the entries of a colour book nearest to given colours. Construction fills the book from
 * the user's file, or from the built-in samples when the file yields no entry. The list look-ups
 * first narrow the book to entries close on red, green and blue, then compare those in Lab, so
 * fewer entries need the conversion. They differ when nothing is close: pantones searches the
 * whole book, colorsFor leaves the colour out.
 */
#include "app/looks/PantoneColors.h"

#include "app/foundation/ColorConversions.h"
#include "app/shell/FileOperations.h"

#include "platform/core/Console.h"
#include "platform/core/FileSystem.h"

#include <cmath>
#include <cstdlib>
#include <fmt/core.h>
#include <sstream>

namespace orv {

namespace {

std::string hexOf(std::int64_t r, std::int64_t g, std::int64_t b)
{
    return fmt::format("#{:02X}{:02X}{:02X}", r, g, b);
}

/// The CIE94 difference from the target (its Lab and chroma) to the entry.
double distance(const LabComponents& target, double c1, const Pant& entry)
{
    auto lab = CIE_LAB(entry.color());
    double c2 = std::sqrt(lab.a * lab.a + lab.b * lab.b);
    double dL = target.l - lab.l;
    double dC = c1 - c2;
    double da = target.a - lab.a;
    double db = target.b - lab.b;
    // The a and b differences hold chroma and hue together, so hue is what remains once the chroma
    // part is taken out. For a target of a 30, b 40 and an entry of a 0, b 50 both chromas are 50,
    // dC is 0 and dH is the root of 1000, about 31.6.
    double dH = std::sqrt(da * da + db * db - dC * dC);
    // The divisors grow with the target's chroma, so a difference counts less for a strong colour:
    // at c1 = 50 they are 3.25 and 1.75.
    double wC = dC / (1 + 0.045 * c1);
    double wH = dH / (1 + 0.015 * c1);
    return std::sqrt(dL * dL + wC * wC + wH * wH);
}

std::string trimmed(const std::string& text)
{
    // The carriage return is in the set because getline takes off only the newline, and CRLF line
    // ends would otherwise leave it on the blue field.
    auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}

gfx::Color Pant::color() const
{
    return gfx::Color::rgba(static_cast<double>(r) / 255, static_cast<double>(g) / 255, static_cast<double>(b) / 255);
}

double Pant::difference(const ColourSample& sample) const
{
    double dr = 0.3 * static_cast<double>(r - sample.red);
    double dg = 0.59 * static_cast<double>(g - sample.green);
    double db = 0.11 * static_cast<double>(b - sample.blue);
    return dr * dr + dg * dg + db * db;
}

std::vector<Pant> PantoneColors::sampleEntries()
{
    return {
        { "100", 244, 237, 124, "#F4ED7C" },
        { "101", 244, 237, 71, "#F4ED47" },
        { "116", 252, 209, 22, "#FCD116" },
        { "116 2x", 247, 181, 12, "#F7B50C" },
        { "1205", 247, 232, 170, "#F7E8AA" },
        { "1788 2x", 214, 33, 0, "#D62100" },
        { "303", 0, 63, 84, "#003F54" },
        { "307", 0, 122, 165, "#007AA5" },
        { "327", 0, 140, 130, "#008C82" },
        { "3282", 0, 140, 130, "#008C82" },
        { "547", 0, 63, 84, "#003F54" },
        { "641", 0, 122, 165, "#007AA5" },
        { "814 2x", 112, 63, 175, "#703FAF" },
    };
}

std::filesystem::path PantoneColors::userTablePath()
{
    return shell::applicationDocumentsDirectory() / "ColourBook.txt";
}

std::vector<Pant> PantoneColors::readTable(const std::filesystem::path& path)
{
    auto text = pf::readTextFile(path, largestTableBytes);
    if (text.isError()) {
        // The table is optional, so its absence is silent while other failures are reported. Both
        // give an empty list, which makes the constructor use the samples.
        if (text.error().code != pf::ErrorCode::notFound)
            pf::warning(fmt::format("The colour book is not read, the sample colours serve: {}", text.error().message));
        return {};
    }
    return parseTable(text.value(), path.string());
}

std::vector<Pant> PantoneColors::parseTable(std::string_view text, std::string_view name)
{
    std::vector<Pant> entries;
    std::istringstream file { std::string(text) };
    std::string line;
    int number = 0;
    while (std::getline(file, line)) {
        ++number;
        line = trimmed(line);
        if (line.empty() || line.front() == '#')
            continue;
        // name,red,green,blue — the name may hold blanks ("116 2x") but no comma.
        std::vector<std::string> fields;
        std::stringstream split(line);
        std::string field;
        while (std::getline(split, field, ','))
            fields.push_back(trimmed(field));
        bool usable = fields.size() == 4 && !fields[0].empty();
        std::int64_t values[3] = { 0, 0, 0 };
        for (size_t i = 0; usable && i < 3; ++i) {
            const std::string& text = fields[i + 1];
            char* end = nullptr;
            long value = std::strtol(text.c_str(), &end, 10);
            // Empty text needs its own test because strtol then leaves end on the terminator, as
            // after a full read. "12a" stops at the a and fails; a number too big for long comes
            // back as the largest long and fails the range.
            usable = !text.empty() && end && *end == '\0' && value >= 0 && value <= 255;
            values[i] = value;
        }
        if (!usable) {
            pf::console(
                fmt::format("Colour book {}: line {} skipped, expected name,red,green,blue (0 to 255)", name, number));
            continue;
        }
        entries.push_back({ fields[0], values[0], values[1], values[2], hexOf(values[0], values[1], values[2]) });
    }
    return entries;
}

PantoneColors::PantoneColors()
{
    colors = readTable(userTablePath());
    if (colors.empty())
        colors = sampleEntries();
}

std::optional<Pant> PantoneColors::closestPantone(const std::vector<Pant>& palette, const gfx::Color& color) const
{
    if (palette.empty())
        return std::nullopt;
    auto target = CIE_LAB(color);
    double c1 = std::sqrt(target.a * target.a + target.b * target.b);
    Pant result = palette.front();
    double best = 100000;
    for (const auto& entry : palette) {
        double d = distance(target, c1, entry);
        // The strict comparison keeps the earlier of equal entries: of the samples 327 and 3282,
        // both 0, 140, 130, the result is 327.
        if (d < best) {
            best = d;
            result = entry;
        }
    }
    return result;
}

std::optional<gfx::Color> PantoneColors::closestColor(const std::vector<Pant>& palette, const gfx::Color& color) const
{
    auto target = CIE_LAB(color);
    double c1 = std::sqrt(target.a * target.a + target.b * target.b);
    std::optional<gfx::Color> result;
    double best = 100000;
    for (const auto& entry : palette) {
        double d = distance(target, c1, entry);
        if (d < best) {
            best = d;
            result = entry.color();
        }
    }
    return result;
}

// An entry must be near on all three channels. For 240, 200, 40 the sample 116 (252, 209, 22)
// stays with differences of 12, 9 and 18, while 101 (244, 237, 71) drops out on green, 37 away.
std::vector<Pant> PantoneColors::window(const gfx::Color& color) const
{
    std::int64_t red = r(color), green = g(color), blue = b(color);
    std::vector<Pant> near;
    for (const auto& entry : colors)
        if (std::abs(entry.r - red) < 30 && std::abs(entry.g - green) < 30 && std::abs(entry.b - blue) < 30)
            near.push_back(entry);
    return near;
}

std::vector<Pant> PantoneColors::pantones(const std::vector<gfx::Color>& list) const
{
    std::vector<Pant> found;
    for (const auto& color : list) {
        auto candidates = window(color);
        if (candidates.empty())
            candidates = colors;
        if (auto entry = closestPantone(candidates, color))
            found.push_back(*entry);
    }
    return found;
}

std::vector<gfx::Color> PantoneColors::colorsFor(const std::vector<gfx::Color>& list) const
{
    std::vector<gfx::Color> found;
    // An empty window gives no colour here, so the result can be shorter than the list and its
    // positions need not match.
    for (const auto& color : list)
        if (auto nearest = closestColor(window(color), color))
            found.push_back(*nearest);
    return found;
}

}
