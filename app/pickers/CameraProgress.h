#pragma once
// CameraProgress: the picker's breadcrumb: the prompt of the stage and the chosen maker and sensor as chips that
// slide in and step back when tapped.

#include "platform/decl/AnyView.h"

namespace orv {

/// Reads the picker's state from the environment. A maker chip steps back to its family's first stage, the sensor
/// chip to the sensor stage. A value; main thread only.
struct CameraProgress {
    decl::AnyView body(decl::Context&) const;
};

}
