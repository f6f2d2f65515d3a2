// The matrix helpers, all in single precision.

#include "app/foundation/MatrixHelpers.h"

#include <cmath>
#include <cstring>

namespace orv {

namespace {

constexpr float pi = 3.14159274f;

}

void esMatrixLoadIdentity(EsMatrix* result)
{
    std::memset(result, 0, sizeof(EsMatrix));
    result->m[0][0] = result->m[1][1] = result->m[2][2] = result->m[3][3] = 1.0f;
}

// The product is built in a local and copied at the end. Callers below pass the same matrix as b
// and result, and writing directly would overwrite entries that later sums still read.
void esMatrixMultiply(EsMatrix* result, const EsMatrix* a, const EsMatrix* b)
{
    EsMatrix tmp;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            tmp.m[i][j]
                = a->m[i][0] * b->m[0][j] + a->m[i][1] * b->m[1][j] + a->m[i][2] * b->m[2][j] + a->m[i][3] * b->m[3][j];
    std::memcpy(result, &tmp, sizeof(EsMatrix));
}

// Multiplies the first three rows in place, which equals putting a scale matrix on the left of the
// current one. Row 3, the translation, stays as it is.
void esScale(EsMatrix* result, float sx, float sy, float sz)
{
    for (int j = 0; j < 4; ++j) {
        result->m[0][j] *= sx;
        result->m[1][j] *= sy;
        result->m[2][j] *= sz;
    }
}

// Adds the offset along the current rows, so earlier scales and rotations act on it: after scaling
// the identity by 2, a translation of 1 in x adds 2 to m[3][0].
void esTranslate(EsMatrix* result, float tx, float ty, float tz)
{
    for (int j = 0; j < 4; ++j)
        result->m[3][j] += result->m[0][j] * tx + result->m[1][j] * ty + result->m[2][j] * tz;
}

void esRotate(EsMatrix* result, float angle, float x, float y, float z)
{
    float mag = std::sqrt(x * x + y * y + z * z);
    float s = std::sin(angle * pi / 180.0f);
    float c = std::cos(angle * pi / 180.0f);
    // Written as a negated comparison so that a NaN length returns as well; dividing by either
    // would spoil the matrix.
    if (!(mag > 0.0f))
        return;
    // The formula below needs a unit axis; after this, (0, 0, 2) turns exactly like (0, 0, 1).
    x /= mag;
    y /= mag;
    z /= mag;
    float t = 1.0f - c;
    EsMatrix r;
    r.m[0][0] = t * x * x + c;
    r.m[0][1] = t * x * y - z * s;
    r.m[0][2] = t * z * x + y * s;
    r.m[0][3] = 0;
    r.m[1][0] = t * x * y + z * s;
    r.m[1][1] = t * y * y + c;
    r.m[1][2] = t * y * z - x * s;
    r.m[1][3] = 0;
    r.m[2][0] = t * z * x - y * s;
    r.m[2][1] = t * y * z + x * s;
    r.m[2][2] = t * z * z + c;
    r.m[2][3] = 0;
    r.m[3][0] = r.m[3][1] = r.m[3][2] = 0;
    r.m[3][3] = 1;
    esMatrixMultiply(result, &r, result);
}

void esFrustum(EsMatrix* result, float left, float right, float bottom, float top, float nearZ, float farZ)
{
    float dx = right - left, dy = top - bottom, dz = farZ - nearZ;
    // Planes that are not positive or not in increasing order leave the result untouched, with no
    // sign to the caller.
    if (nearZ <= 0 || farZ <= 0 || dx <= 0 || dy <= 0 || dz <= 0)
        return;
    EsMatrix f;
    std::memset(&f, 0, sizeof f);
    f.m[0][0] = 2.0f * nearZ / dx;
    f.m[1][1] = 2.0f * nearZ / dy;
    f.m[2][0] = (right + left) / dx;
    f.m[2][1] = (top + bottom) / dy;
    f.m[2][2] = -(nearZ + farZ) / dz;
    // Copies the negated z into w, so the later division by w shrinks distant points. With m[2][2]
    // and m[3][2], z = -nearZ lands on -1 and z = -farZ on 1.
    f.m[2][3] = -1.0f;
    f.m[3][2] = -2.0f * nearZ * farZ / dz;
    esMatrixMultiply(result, &f, result);
}

void esPerspective(EsMatrix* result, float fovy, float aspect, float nearZ, float farZ)
{
    // Dividing by 360 rather than 180 halves the angle while converting it to radians: 90 degrees
    // gives tan(45°) = 1, so the half height equals nearZ.
    float frustumH = std::tan(fovy / 360.0f * pi) * nearZ;
    float frustumW = frustumH * aspect;
    esFrustum(result, -frustumW, frustumW, -frustumH, frustumH, nearZ, farZ);
}

void esOrtho(EsMatrix* result, float left, float right, float bottom, float top, float nearZ, float farZ)
{
    float dx = right - left, dy = top - bottom, dz = farZ - nearZ;
    // Just zero extents are refused, as they would divide by zero. Reversed bounds pass and flip
    // that axis.
    if (dx == 0 || dy == 0 || dz == 0)
        return;
    EsMatrix o;
    esMatrixLoadIdentity(&o);
    o.m[0][0] = 2.0f / dx;
    // Moves the centre of the box to 0: for left 0 and right 200 the scale is 0.01 and the offset
    // -1, so x runs from -1 to 1.
    o.m[3][0] = -(right + left) / dx;
    o.m[1][1] = 2.0f / dy;
    o.m[3][1] = -(top + bottom) / dy;
    o.m[2][2] = -2.0f / dz;
    o.m[3][2] = -(nearZ + farZ) / dz;
    esMatrixMultiply(result, &o, result);
}

}
