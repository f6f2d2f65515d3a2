// The resizing rule of the fixed-size drawings.

#include "app/art/ResizingBehavior.h"

#include <algorithm>
#include <cmath>

namespace orv {

// Validates a raw resizing rule and fits a drawing's rectangle into a target by scaling it under
// that rule and centring the result.
std::optional<ResizingBehavior> resizingBehaviorFromRawValue(std::int64_t raw)
{
    if (raw < 0 || raw > 3)
        return std::nullopt;
    return static_cast<ResizingBehavior>(raw);
}

gfx::Rect apply(ResizingBehavior behavior, const gfx::Rect& rect, const gfx::Rect& target)
{
    // An all-zero target means no resizing; rect comes back as given, not standardized.
    if (rect == target || target == gfx::Rect(0, 0, 0, 0))
        return rect;
    double sx = std::fabs(target.width() / rect.width());
    double sy = std::fabs(target.height() / rect.height());
    switch (behavior) {
    case ResizingBehavior::fitInside:
        sx = sy = std::min(sx, sy);
        break;
    case ResizingBehavior::coverTarget:
        sx = sy = std::max(sx, sy);
        break;
    case ResizingBehavior::stretchAxes:
        break;
    case ResizingBehavior::keepSize:
        sx = sy = 1;
        break;
    }
    gfx::Rect result = rect.standardized();
    double w = result.width() * sx, h = result.height() * sy;
    // Centres on both axes, so an oversized result overhangs equally: 100x50 covering 200x200
    // scales by 4 to 400x200 and starts 100 left of the target.
    return { target.minX() + (target.width() - w) / 2, target.minY() + (target.height() - h) / 2, w, h };
}

}
