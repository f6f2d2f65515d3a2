/*
 * Does the quaternion and matrix arithmetic behind node transforms and projections. Rotations are
 * combined as quaternions and become a matrix by turning the three unit axes; in both kinds of
 * product the right-hand factor acts first. Results are returned as new values, and no state is
 * shared.
 */
#include "platform/scene/Matrix4.h"

#include <cmath>

namespace scene {

Quaternion Quaternion::fromAxisAngle(Vector3 axis, float radians)
{
    Vector3 a = axis.normalized();
    float s = std::sin(radians / 2);
    return { a.x * s, a.y * s, a.z * s, std::cos(radians / 2) };
}

Quaternion operator*(Quaternion a, Quaternion b)
{
    return {
        a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
        a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
        a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
        a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
    };
}

// Expects a unit quaternion, since this shortcut for q·v·q⁻¹ leaves out the division by the
// squared length. A quarter turn about z takes (1, 0, 0) to (0, 1, 0): t is (0, 1.414, 0), t·w
// adds (0, 1, 0) and u×t adds (−1, 0, 0).
Vector3 Quaternion::rotate(Vector3 v) const
{
    Vector3 u { x, y, z };
    Vector3 t = u.cross(v) * 2.0f;
    return v + t * w + u.cross(t);
}

Quaternion Quaternion::normalized() const
{
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    // Written as !(l > 0) so that NaN is caught along with zero.
    if (!(l > 0) || !std::isfinite(l))
        return {};
    return { x / l, y / l, z / l, w / l };
}

Matrix4 Matrix4::translation(Vector3 t)
{
    Matrix4 r;
    r.m[3] = { t.x, t.y, t.z, 1 };
    return r;
}

Matrix4 Matrix4::scaling(Vector3 s)
{
    Matrix4 r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
}

Matrix4 Matrix4::rotation(Quaternion q)
{
    Matrix4 r;
    Vector3 c0 = q.rotate({ 1, 0, 0 }), c1 = q.rotate({ 0, 1, 0 }), c2 = q.rotate({ 0, 0, 1 });
    r.m[0] = { c0.x, c0.y, c0.z, 0 };
    r.m[1] = { c1.x, c1.y, c1.z, 0 };
    r.m[2] = { c2.x, c2.y, c2.z, 0 };
    return r;
}

Matrix4 Matrix4::perspective(double fovY, double aspect, double zNear, double zFar)
{
    // Dividing by 360 rather than 180 gives half the angle in radians: 90 degrees gives tan 45°
    // and f = 1.
    double f = 1.0 / std::tan(fovY * M_PI / 360.0);
    Matrix4 r;
    r.m[0][0] = float(f / aspect);
    r.m[1][1] = float(f);
    r.m[2][2] = float(zFar / (zNear - zFar));
    // Puts −z into w, so the later divide by w shrinks what is far off. With near 1 and far 101, z
    // = −1 gives depth 0/1 = 0 and z = −101 gives 101/101 = 1.
    r.m[2][3] = -1;
    r.m[3][2] = float(zNear * zFar / (zNear - zFar));
    r.m[3][3] = 0;
    return r;
}

Matrix4 operator*(const Matrix4& a, const Matrix4& b)
{
    Matrix4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += a.m[k][row] * b.m[c][k];
            r.m[c][row] = s;
        }
    return r;
}

std::optional<Matrix4> Matrix4::inverted() const
{
    // Gauss-Jordan on a row-major copy, in double precision.
    double a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            a[r][c] = m[c][r];
            a[r][c + 4] = r == c ? 1 : 0;
        }
    for (int col = 0; col < 4; ++col) {
        // The largest entry left in the column becomes the pivot, which avoids dividing by a zero
        // on the diagonal and keeps rounding errors small.
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::abs(a[r][col]) > std::abs(a[pivot][col]))
                pivot = r;
        if (std::abs(a[pivot][col]) < 1e-12)
            return std::nullopt;
        if (pivot != col)
            for (int c = 0; c < 8; ++c)
                std::swap(a[pivot][c], a[col][c]);
        double d = a[col][col];
        for (int c = 0; c < 8; ++c)
            a[col][c] /= d;
        // Clearing the column above the pivot as well as below turns the left half into the
        // identity, so the right half ends up as the inverse.
        for (int r = 0; r < 4; ++r)
            if (r != col) {
                double f = a[r][col];
                for (int c = 0; c < 8; ++c)
                    a[r][c] -= f * a[col][c];
            }
    }
    Matrix4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.m[c][r] = float(a[r][c + 4]);
    return out;
}

}
