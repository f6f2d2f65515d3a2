#pragma once
// CustomCameraList: the user's own cameras, each to choose, edit or delete, the one in use marked.

#include "platform/decl/AnyView.h"

#include <memory>

namespace orv {

class CustomCamera;

/// Reads the picker's state from the environment. Deleting asks first, and the camera in use is never deleted:
/// its trash button only warns. A value; main thread only.
struct CustomCameraList {
    decl::AnyView body(decl::Context&) const;
};

}
