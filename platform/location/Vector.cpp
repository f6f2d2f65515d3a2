// Printing of vector and matrix values.
#include "platform/location/Vector.h"

namespace loc {

std::ostream& operator<<(std::ostream& out, const Vector3& v)
{
    return out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

std::ostream& operator<<(std::ostream& out, const Vector4& v)
{
    return out << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}

// Goes column by column, not row by row: the default matrix starts "[(1, 0, 0, 0), (0, 1, 0, 0)",
// and a translation held in columns[3] comes out as the last group.
std::ostream& operator<<(std::ostream& out, const Matrix4& matrix)
{
    out << "[";
    for (int c = 0; c < 4; c++)
        out << (c ? ", " : "") << matrix.columns[c];
    return out << "]";
}

}
