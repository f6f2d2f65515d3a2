#pragma once
// How cached drawing or an image is placed in a view's bounds when the two sizes differ.

#include "platform/graphics/Rect.h"

namespace ui {

enum class ContentMode {
    scaleToFill,
    scaleAspectFit,
    scaleAspectFill,
    center,
    topLeft,
};

/// The rectangle content of the given size takes in the bounds under the mode.
gfx::Rect placeContent(gfx::Size content, const gfx::Rect& bounds, ContentMode);

}
