#pragma once
// PantoneColors: the colour book and the look-up of its entry nearest to a colour.

#include "platform/graphics/Color.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

/// A sample of the dominant-colour extractor: red, green and blue, 0 to 255.
struct ColourSample {
    std::uint8_t red { 0 };
    std::uint8_t green { 0 };
    std::uint8_t blue { 0 };
};

/// One entry of the colour book: its number as printed, its red, green and blue (0 to 255) and "#RRGGBB".
struct Pant {
    std::string name;
    std::int64_t r { 0 };
    std::int64_t g { 0 };
    std::int64_t b { 0 };
    std::string hex;

    gfx::Color color() const;
    /// The weighted square distance of red, green and blue (0.3, 0.59, 0.11), without a root.
    double difference(const ColourSample&) const;
};

/// The colour book, read when made. The book itself is licensed data the program does not ship: the user can
/// supply it as a text file (`userTablePath()`, format in the README), which then replaces the few sample entries
/// the program carries. The nearest entry to a colour is the one of least CIE94 difference (graphic-arts weights,
/// those of the colour matched) among the entries within 29 of it on each of red, green and blue, or among all
/// when none is that close. Each user makes its own object; one thread at a time.
class PantoneColors {
public:
    /// The user's table when there is a usable one, else the sample entries.
    PantoneColors();
    /// The largest table file read: a full book of some two thousand lines is under 64 KiB.
    static constexpr std::uint64_t largestTableBytes = std::uint64_t(1) << 20;
    /// The entries of the table file; the lines that cannot be read are skipped and reported on the console. A file
    /// past largestTableBytes, or anything but a regular file, is refused whole with a warning: no entries.
    static std::vector<Pant> readTable(const std::filesystem::path&);
    /// The entries of a table's text, the lines that cannot be read reported under the table's name.
    static std::vector<Pant> parseTable(std::string_view text, std::string_view name);
    /// Documents / "ColourBook.txt".
    static std::filesystem::path userTablePath();
    /// The entries the program carries when the user has given no table.
    static std::vector<Pant> sampleEntries();

    std::vector<Pant> colors;

    virtual ~PantoneColors() = default;
    virtual std::optional<gfx::Color> closestColor(const std::vector<Pant>& palette, const gfx::Color&) const;
    virtual std::optional<Pant> closestPantone(const std::vector<Pant>& palette, const gfx::Color&) const;
    /// One entry a colour, in order.
    virtual std::vector<Pant> pantones(const std::vector<gfx::Color>&) const;
    /// At most one colour a colour, in order: none for a colour with no entry within 29 on every channel.
    virtual std::vector<gfx::Color> colorsFor(const std::vector<gfx::Color>&) const;

private:
    std::vector<Pant> window(const gfx::Color&) const;
};

}
