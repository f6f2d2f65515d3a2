#pragma once
// AddCustomLens: the panel over the picker through which the user adds a focal length of their own.

#include "platform/decl/AnyView.h"

namespace orv {

/// Reads the picker's state from the environment: the marked and the real focal length as typed, an explanation,
/// "Add Custom Focal Length" (adds, then closes the panel) and "Cancel" (closes it, keeping the texts). A value;
/// main thread only.
struct AddCustomLens {
    decl::AnyView body(decl::Context&) const;
};

}
