#pragma once
// AnimatedCheckmarkView: the round tick box of a lens row, which draws its tick on and writes the row's inclusion
// half a second after each change.

#include "app/cameradata/DisplayLens.h"
#include "platform/decl/AnyView.h"
#include "platform/decl/Binding.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/Color.h"

namespace orv {

/// The tick: one open polyline from (0, h/2) to (0.4 w, h) to (w, 0) in the rectangle.
gfx::BezierPath checkmarkPath(const gfx::Rect&);

/// A ring inscribed in `size`, and inside it, while ticked, the tick in a frame `innerShapeSizeRatio` of the size,
/// both in `toColor` while ticked and `fromColor` otherwise. On screen it takes its state from the row; a tap flips
/// it and redraws ring, tick and a small pop over `animationDuration`. Every change of state (on screen and by
/// tap) writes the state into the row 0.5 s later, on the main queue, even when the box has left the screen by
/// then. A value; main thread only.
struct AnimatedCheckmarkView {
    double animationDuration { 0.75 };
    gfx::Size size { 300, 300 };
    double innerShapeSizeRatio { 1.0 / 3 };
    gfx::Color fromColor { gfx::Color::gray() };
    gfx::Color toColor;
    double lineWidth { 2 };
    decl::Binding<DisplayLens> lens;

    explicit AnimatedCheckmarkView(decl::Binding<DisplayLens> lens, gfx::Size size = { 300, 300 });

    decl::AnyView body(decl::Context&) const;
};

}
