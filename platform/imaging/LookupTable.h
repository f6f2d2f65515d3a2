#pragma once
// LookupTable: a 3D colour table taken from a lookup image, applied with tetrahedral interpolation.

#include "platform/core/Result.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace gfx {
class Image;
}

namespace img {

/// 64 levels a channel, as the 512 by 512 lookup images hold them: 8 by 8 tiles of 64 by 64 pixels, the tile (left
/// to right, then top to bottom) giving the blue level, the position in the tile red (across) and green (down).
/// Immutable once made; any thread.
class LookupTable {
public:
    /// Refuses an image that is not 512 by 512 pixels.
    static pf::Result<std::shared_ptr<const LookupTable>> fromLookupImage(const gfx::Image&);
    /// A table of `size`³ entries, red varying fastest, then green, then blue; values in 0…1 (clamped).
    static pf::Result<std::shared_ptr<const LookupTable>> fromEntries(int size, const std::vector<float>& rgb);

    int size() const { return m_size; }
    /// Looks one opaque colour up; `mix` from 0 (the colour itself) to 256 (the table's colour alone).
    void apply(std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue, int mix) const;
    /// Applies the table to a row of premultiplied B, G, R, A pixels (with SIMD where the processor has it).
    void applyToRow(std::uint8_t* bgra, int count, int mix, bool opaque) const;

private:
    friend struct LookupTableAccess;
    LookupTable() = default;
    /// Fills the level tables once the entries are in place.
    void prepareLevels();

    int m_size { 0 };
    std::vector<std::uint8_t> m_rgb; // size³ entries of R, G, B, then 4 spare bytes so reads of an
                                     // entry and its neighbour (8 bytes from the one before the last) may end there.
    std::uint16_t m_index[256] {}; // Lower table level for a byte value.
    std::uint16_t m_fraction[256] {}; // Weight of the upper level, 0…256.
    // The level and fraction of byte value v, 256 × level + fraction, are (v × m_levelMultiplier) >> 18 for every
    // v, where such a multiplier exists; 0 otherwise. The vector look computes them so.
    std::uint32_t m_levelMultiplier { 0 };
};

}
