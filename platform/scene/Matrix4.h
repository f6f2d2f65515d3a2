#pragma once
// Matrix4: a 4 by 4 float matrix for node transforms and the camera's projection.

#include "platform/scene/Quaternion.h"
#include "platform/scene/Vector3.h"

#include <array>
#include <optional>

namespace scene {

/// Column-major, acting on column vectors: m[column][row]. A plain value.
struct Matrix4 {
    std::array<std::array<float, 4>, 4> m { { { 1, 0, 0, 0 }, { 0, 1, 0, 0 }, { 0, 0, 1, 0 }, { 0, 0, 0, 1 } } };

    static Matrix4 identity() { return {}; }
    static Matrix4 translation(Vector3);
    static Matrix4 scaling(Vector3);
    static Matrix4 rotation(Quaternion);
    /// Right-handed perspective looking along −z; `fovY` in degrees, depth mapped to 0 (near) … 1 (far).
    static Matrix4 perspective(double fovY, double aspect, double zNear, double zFar);

    friend Matrix4 operator*(const Matrix4& a, const Matrix4& b);
    /// The point transformed (w = 1), divided by the resulting w.
    Vector3 transformPoint(Vector3) const;
    /// The direction transformed (w = 0).
    Vector3 transformDirection(Vector3) const;
    /// Full (x, y, z, w) of the point with w = 1.
    std::array<float, 4> transform4(Vector3) const;
    /// None for a singular matrix.
    std::optional<Matrix4> inverted() const;
};

}
