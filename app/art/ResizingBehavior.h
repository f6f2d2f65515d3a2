#pragma once
// How a drawing of fixed design size is fitted into a target rectangle.

#include "platform/graphics/Rect.h"

#include <cstdint>
#include <optional>

namespace orv {

enum class ResizingBehavior : std::int64_t {
    fitInside = 0,
    coverTarget = 1,
    stretchAxes = 2,
    keepSize = 3,
};

std::optional<ResizingBehavior> resizingBehaviorFromRawValue(std::int64_t);
inline std::int64_t rawValue(ResizingBehavior b)
{
    return static_cast<std::int64_t>(b);
}

/// The rectangle the design `rect` is drawn into: scaled by the behaviour and centred in `target`; `rect` itself
/// when it equals `target` or `target` is the zero rectangle.
gfx::Rect apply(ResizingBehavior, const gfx::Rect& rect, const gfx::Rect& target);

}
