#pragma once
// AnimationValue: a value an animation moves between (number, point, size, rectangle, colour or transform).

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Rect.h"

#include <variant>

namespace ui {

using AnimationValue = std::variant<double, gfx::Point, gfx::Size, gfx::Rect, gfx::Color, gfx::AffineTransform>;

/// Component-wise straight interpolation; `fraction` may leave 0 to 1 (springs overshoot). Values of different
/// kinds jump to `to` at the end.
AnimationValue interpolate(const AnimationValue& from, const AnimationValue& to, double fraction);
/// A distance between two values of one kind, for paced key frames: Euclidean over the components.
double distance(const AnimationValue&, const AnimationValue&);

}
