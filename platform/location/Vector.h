#pragma once
// Vector3, Vector4 and Matrix4: the small vector and matrix values of motion readings and placed 3D objects.

#include <array>
#include <cmath>
#include <ostream>

namespace loc {

struct Vector3 {
    double x { 0 };
    double y { 0 };
    double z { 0 };

    double length() const { return std::sqrt(x * x + y * y + z * z); }
    bool operator==(const Vector3&) const = default;
};

struct Vector4 {
    float x { 0 };
    float y { 0 };
    float z { 0 };
    float w { 0 };

    bool operator==(const Vector4&) const = default;
};

/// Column-major 4×4 matrix of 32-bit floats: columns[c] is column c.
struct Matrix4 {
    std::array<Vector4, 4> columns { { { 1, 0, 0, 0 }, { 0, 1, 0, 0 }, { 0, 0, 1, 0 }, { 0, 0, 0, 1 } } };

    bool operator==(const Matrix4&) const = default;
};

std::ostream& operator<<(std::ostream&, const Vector3&);
std::ostream& operator<<(std::ostream&, const Vector4&);
std::ostream& operator<<(std::ostream&, const Matrix4&);

}
