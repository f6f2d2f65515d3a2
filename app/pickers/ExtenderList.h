#pragma once
// ExtenderList: one of the picker's lists: the extenders among the search results by model; a tap puts the extender
// into the set-up in use and closes the picker.

#include "platform/decl/AnyView.h"

namespace orv {

/// Reads the picker's state from the environment; rows are left-aligned accent texts with 10 points round them,
/// and only the padded text takes taps. A value; main thread only.
struct ExtenderList {
    decl::AnyView body(decl::Context&) const;
};

}
