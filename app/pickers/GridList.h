#pragma once
// GridList: one of the picker's lists: the names of the current stage in three columns, row by row; a tap acts on the
// name for the stage.

#include "platform/decl/AnyView.h"

namespace orv {

/// Reads the picker's state from the environment; rows are left-aligned accent texts with 10 points round them,
/// and only the padded text takes taps. A value; main thread only.
struct GridList {
    decl::AnyView body(decl::Context&) const;
};

}
