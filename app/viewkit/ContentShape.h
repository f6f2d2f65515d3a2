#pragma once
// contentShape: limits where a view takes touches to a shape laid out in its bounds.

#include "platform/decl/Shapes.h"

namespace orv {

/// The view, taking touches only inside the path `shape` makes for its bounds: a touch outside goes to what lies
/// behind, as if the view were not there. Layout and drawing are the view's own. Main thread only.
decl::AnyView contentShape(const decl::AnyView& view, decl::Shape::PathMaker shape);

}
