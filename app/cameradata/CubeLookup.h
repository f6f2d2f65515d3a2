#pragma once
// CubeLookup: a 3D colour lookup table read from a ".cube" file and baked into the program's lookup-image form.

#include "platform/core/Result.h"
#include "platform/graphics/Image.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace orv {

/// A 3D lookup table of N³ RGB entries (red varying fastest). A value; any thread.
class CubeLookup {
public:
    /// Reads the text of a ".cube" file: LUT_3D_SIZE from 2 to 128, optional TITLE, DOMAIN_MIN and DOMAIN_MAX,
    /// then exactly N³ finite triples. Anything else is refused with Error{malformed}.
    static pf::Result<CubeLookup> parse(std::string_view text);
    /// Reads a file of at most 64 MiB.
    static pf::Result<CubeLookup> read(const std::filesystem::path&);

    int size() const { return m_size; }
    /// The colour for an input colour in 0…1, by trilinear interpolation.
    void apply(double& red, double& green, double& blue) const;
    /// The identity lookup image recoloured by this table.
    gfx::Image bakedLookupImage() const;

private:
    int m_size { 0 };
    double m_min[3] { 0, 0, 0 };
    double m_max[3] { 1, 1, 1 };
    std::vector<float> m_entries;
};

}
