#pragma once
// Vector3: three 32-bit float components, the position, angle and scale type of the scene graph.

#include <cmath>

namespace scene {

/// A plain value; x to the right, y up, z toward the viewer.
struct Vector3 {
    float x { 0 };
    float y { 0 };
    float z { 0 };

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return { a.x + b.x, a.y + b.y, a.z + b.z }; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return { a.x - b.x, a.y - b.y, a.z - b.z }; }
    friend constexpr Vector3 operator-(Vector3 a) { return { -a.x, -a.y, -a.z }; }
    friend constexpr Vector3 operator*(Vector3 a, float s) { return { a.x * s, a.y * s, a.z * s }; }
    friend constexpr Vector3 operator/(Vector3 a, float s) { return { a.x / s, a.y / s, a.z / s }; }
    constexpr Vector3& operator*=(float s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    friend constexpr bool operator==(Vector3, Vector3) = default;

    /// The cross product this × other.
    constexpr Vector3 cross(Vector3 o) const { return { y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x }; }
    constexpr float dot(Vector3 o) const { return x * o.x + y * o.y + z * o.z; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    /// The same direction at length 1; the zero vector stays zero.
    Vector3 normalized() const
    {
        float l = length();
        return l > 0 ? *this / l : Vector3 {};
    }
    bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
};

}
