#pragma once
// The colour stops of a gradient and how far it paints beyond its ends.

#include "platform/graphics/Color.h"

#include <vector>

namespace gfx {

struct GradientStop {
    Color color;
    double location { 0 }; // 0 at the start point, 1 at the end; two stops may share a location.

    bool operator==(const GradientStop&) const = default;
};

/// Options of a gradient draw; without either flag nothing is painted before the start or after the end.
enum GradientDrawingOptions : unsigned {
    gradientDrawsNone = 0,
    gradientDrawsBeforeStart = 1,
    gradientDrawsAfterEnd = 2,
};

}
