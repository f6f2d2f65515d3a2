#pragma once
// LUTParser: a 3D colour lookup table read from a ".cube" file and baked into the program's lookup-image form.

#include "platform/core/Result.h"
#include "platform/graphics/Image.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

/// A 3D lookup table of N³ RGB entries (red varying fastest). A value; any thread.
class LUTParser {
public:
    static constexpr int maximumSize = 512;
    /// The longest title kept, in bytes.
    static constexpr std::size_t maximumTitle = 200;

    /// Reads the text of a ".cube" file line by line (lines end at line feeds; fields are separated by any white
    /// space, and white space before the first is no part of the line): "#" lines are comments; a line starting
    /// with a character below ':' is a table entry of three numbers (any other count is skipped); "LUT_3D_SIZE N"
    /// sizes the table (2 to 512); "DOMAIN_MIN" and "DOMAIN_MAX" give the input range the table spans; other lines
    /// are ignored. Data before a size line, a size out of range and a "LUT_1D_SIZE" line stop the read, each with
    /// its console line; a read that found no size says "Did not parse LUT successfully" and gives
    /// Error{malformed}. Entries beyond N³ are ignored; a table with fewer than N³ entries is Error{malformed},
    /// its message saying how many it holds.
    static pf::Result<LUTParser> parse(std::string_view text);
    /// Reads a file of at most 64 MiB; text that is not UTF-8 is refused.
    static pf::Result<LUTParser> read(const std::filesystem::path&);

    int size() const { return m_size; }
    /// The name its "TITLE" line gives the table, empty without one: UTF-8 (ill-formed parts replaced by U+FFFD),
    /// cut at a character to at most `maximumTitle` bytes.
    const std::string& title() const { return m_title; }
    /// The colour for an input colour in 0…1, by trilinear interpolation.
    void apply(double& red, double& green, double& blue) const;
    /// The identity lookup image recoloured by this table.
    gfx::Image bakedLookupImage() const;

private:
    int m_size { 0 };
    double m_min[3] { 0, 0, 0 };
    double m_max[3] { 1, 1, 1 };
    std::vector<float> m_entries;
    std::string m_title;
};

}
