#pragma once
// Camera: the perspective of a node that the scene is seen from.

namespace scene {

/// A plain value carried by a node; it looks along the node's −z with y up. The field of view is vertical, in
/// degrees. With `automaticDepthRange` the renderer fits the near and far planes around what it draws.
struct Camera {
    double fieldOfView { 60 };
    double zNear { 1 };
    double zFar { 100 };
    bool automaticDepthRange { false };
};

}
