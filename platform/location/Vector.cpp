// Printing of vector and matrix values.
#include "platform/location/Vector.h"

namespace loc {

std::ostream& operator<<(std::ostream& out, const Vector3& v) { return out << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }

std::ostream& operator<<(std::ostream& out, const Matrix3& matrix)
{
    out << "[";
    for (int row = 0; row < 3; row++)
        out << (row ? "; " : "") << matrix.m[row][0] << ", " << matrix.m[row][1] << ", " << matrix.m[row][2];
    return out << "]";
}

}
