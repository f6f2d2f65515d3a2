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
    Vector3 transformPoint(Vector3 p) const
    {
        auto r = transform4(p);
        if (r[3] != 0 && r[3] != 1)
            return { r[0] / r[3], r[1] / r[3], r[2] / r[3] };
        return { r[0], r[1], r[2] };
    }
    /// The direction transformed (w = 0).
    Vector3 transformDirection(Vector3 d) const
    {
        return {
            m[0][0] * d.x + m[1][0] * d.y + m[2][0] * d.z,
            m[0][1] * d.x + m[1][1] * d.y + m[2][1] * d.z,
            m[0][2] * d.x + m[1][2] * d.y + m[2][2] * d.z,
        };
    }
    /// Full (x, y, z, w) of the point with w = 1.
    std::array<float, 4> transform4(Vector3 p) const
    {
        // Inline: the renderer places every corner of a mesh with it, each picture.
        std::array<float, 4> r {};
        for (int row = 0; row < 4; ++row)
            r[row] = m[0][row] * p.x + m[1][row] * p.y + m[2][row] * p.z + m[3][row];
        return r;
    }
    /// None for a singular matrix.
    std::optional<Matrix4> inverted() const;
};

}
