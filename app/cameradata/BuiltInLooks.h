#pragma once
// The looks that ship with the program and the identity lookup image they are drawn on, made in code.

#include "platform/graphics/Image.h"

#include <string>
#include <vector>

namespace orv {

/// One shipped look: its image stem and the name it is stored under.
struct BuiltInLook {
    std::string stem;
    std::string name;
};

/// The eight shipped looks in the order they are installed.
const std::vector<BuiltInLook>& builtInLooks();
/// The identity lookup image "lookup": 512 by 512 pixels, 8 by 8 tiles of 64 by 64, blue choosing the tile, red
/// rising to the right and green downwards inside it.
gfx::Image identityLookupImage();
/// The lookup image of a shipped look by its stem; the identity image for an unknown stem. Pure; any thread.
gfx::Image builtInLookImage(const std::string& stem);

/// The identity lookup as RGB triples in 0…1, for a pixel position of the lookup image.
struct LookupColour {
    double red, green, blue;
};
LookupColour identityColourAt(int x, int y);

}
