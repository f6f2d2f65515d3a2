#pragma once
// Light: the light a node casts: ambient, directional or from a point.

#include "platform/graphics/Color.h"

namespace scene {

/// A plain value carried by a node. A directional light shines along its node's −z; an omnidirectional one from
/// the node's position; ambient light lights every surface alike. Intensity 1 is full strength.
struct Light {
    enum class Type { ambient, directional, omni };
    Type type { Type::directional };
    gfx::Color color { gfx::Color::white() };
    double intensity { 1 };
};

}
