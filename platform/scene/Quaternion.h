#pragma once
// Quaternion: a rotation as a unit quaternion.

#include "platform/scene/Vector3.h"

namespace scene {

/// A plain value (x, y, z, w); the identity is (0, 0, 0, 1).
struct Quaternion {
    float x { 0 };
    float y { 0 };
    float z { 0 };
    float w { 1 };

    /// A turn of `radians` about `axis` (normalised here).
    static Quaternion fromAxisAngle(Vector3 axis, float radians);
    friend Quaternion operator*(Quaternion a, Quaternion b);
    /// The vector turned by this rotation.
    Vector3 rotate(Vector3) const;
    Quaternion normalized() const;
};

}
