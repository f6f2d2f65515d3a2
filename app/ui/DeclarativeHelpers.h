#pragma once
// Helpers for the declarative screens: the safe-area insets as an environment value, and snapshots of a view.

#include "platform/decl/Layout.h"

#include "platform/graphics/Image.h"

#include <optional>

namespace decl {
class AnyView;
class EnvironmentValues;
}

namespace orv {

/// The environment's safe-area insets: read-only. Unless an ancestor says otherwise they are the key window's, as
/// they are at the moment of reading (top to top, left to leading, bottom to bottom, right to trailing), and all
/// zero while there is no key window (before launch, in the background).
decl::EdgeInsets safeAreaInsets(const decl::EnvironmentValues&);

/// The view drawn at its ideal size in a hosting controller's view, on a clear background, at the screen's scale;
/// none when that size has no width or no height. The view never enters a window.
std::optional<gfx::Image> snapshot(const decl::AnyView&);

}
