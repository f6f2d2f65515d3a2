#pragma once
// CameraList: one of the picker's lists: the cameras among the search results, each by its sensor name and format; a
// tap selects the camera.

#include "platform/decl/AnyView.h"

namespace orv {

/// Reads the picker's state from the environment; rows are left-aligned accent texts with 10 points round them,
/// and only the padded text takes taps. A value; main thread only.
struct CameraList {
    decl::AnyView body(decl::Context&) const;
};

}
