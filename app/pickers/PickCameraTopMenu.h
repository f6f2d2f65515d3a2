#pragma once
// PickCameraTopMenu: the picker's top bar: the kind selector or the breadcrumb, the A / B camera choice, the lens
// list's buttons and the close button.

#include "platform/decl/AnyView.h"

namespace orv {

/// Reads the picker's state from the environment; its two selections are its own state and start at 0 ("DIGITAL",
/// "A Cam"). A value; main thread only.
struct PickCameraTopMenu {
    decl::AnyView body(decl::Context&) const;
};

}
