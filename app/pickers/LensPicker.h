#pragma once
// LensPicker: the lens list: every focal length of the lens bag in use with its angle-of-view wedge and tick.

#include "platform/decl/AnyView.h"
#include "platform/graphics/BezierPath.h"

namespace orv {

/// The wedge of a lens row: a sector of `fov` degrees opening upwards, radius w/2 about (w/2, 10 + w/2) for the
/// rectangle's width w; the rectangle's height plays no part.
gfx::BezierPath fovOvalPath(const gfx::Rect&, double fov);

/// Reads the picker's state from the environment: one row per lens row, named in red when the device cannot show
/// that focal length, custom ones with a delete button. Builds its rows at once; scrolls in its container. A value;
/// main thread only.
struct LensPicker {
    decl::AnyView body(decl::Context&) const;
};

}
