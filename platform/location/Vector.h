#pragma once
// Vector3 and Matrix3: the small vector and matrix values that motion readings and their stored forms use.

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

/// Row-major: m[row][column].
struct Matrix3 {
    std::array<std::array<double, 3>, 3> m { { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } } };

    bool operator==(const Matrix3&) const = default;
};

std::ostream& operator<<(std::ostream&, const Vector3&);
std::ostream& operator<<(std::ostream&, const Matrix3&);

}
