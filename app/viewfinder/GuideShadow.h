#pragma once
// GuideShadow: the hard shadow a composition guide's lines cast on the picture, stroked with the lines themselves.

#include "platform/graphics/Color.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Point.h"

#include <functional>
#include <optional>

namespace orv {

/// Unblurred, at `offset` points from the lines in the space they are stroked in.
struct GuideShadow {
    gfx::Color color { gfx::Color::black() };
    double opacity { 0.5 };
    gfx::Point offset { 1, 1 };
};

/// Strokes a guide over its shadow: `stroke(colour)` strokes all of the guide's lines in that colour. The shadow is
/// stroked first, moved by its offset and composited as one (where lines cross, it is cast once, as their union
/// casts it), then the lines in `lineColor` over it. Drawing the shadow with the lines keeps no picture of the guide:
/// the guide costs its strokes wherever it is drawn again, not a window-sized layer and its shadow held for it.
void strokeWithShadow(gfx::GraphicsContext&, const std::optional<GuideShadow>&, gfx::Color lineColor,
    const std::function<void(gfx::Color)>& stroke);

}
