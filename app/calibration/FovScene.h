#pragma once
// FovScene: the 3D scene of the measurement helps: a device on a tripod facing a framed picture on a wall.

#include "platform/scene/Scene.h"

#include <memory>

namespace orv {

/// Built in code: "camera" (the overview), "phone" (the device, at the origin, looking along −z) with "camera2"
/// (what the device sees), "picture" on the wall 4 units ahead, "lines" (the detected corners drawn round the
/// picture), "distance" (a marker from the device to the picture whose y scale 0.33 spans it) and "width" (a marker
/// across the picture whose y scale 0.45 spans it). Main thread only.
std::shared_ptr<scene::Scene> makeFovScene();

}
