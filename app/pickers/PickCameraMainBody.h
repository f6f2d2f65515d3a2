#pragma once
// PickCameraMainBody: the picker's content below its top menu: the list of the current stage and kind, with the
// search field and the new-custom-camera button where they apply.

#include "platform/decl/AnyView.h"

namespace orv {

/// Reads the picker's state from the environment. A value; main thread only.
struct PickCameraMainBody {
    decl::AnyView body(decl::Context&) const;
};

}
