#pragma once
// SwatchType: the four colour lists of the swatch shelf.

#include "platform/graphics/Color.h"

#include <array>
#include <string>
#include <vector>

namespace orv {

/// In the order of the shelf's buttons.
enum class SwatchType { normal, skin, hair, custom };
inline constexpr std::array allSwatchTypes { SwatchType::normal, SwatchType::skin, SwatchType::hair,
    SwatchType::custom };

/// "PALETTE", "SKIN", "HAIR", "CUSTOM".
std::string swatchTitle(SwatchType);
/// Read afresh at each call; the custom list is the user's stored colours, newest first, at most 10.
std::vector<gfx::Color> swatchColors(SwatchType);

}
