#pragma once
// 4 × 4 single-precision transformation matrices built and combined in place, fixed-function pipeline style.

namespace orv {

/// Sixteen floats; m[i][j] is the value at 4·i + j, so translations live in m[3][0..2].
struct EsMatrix {
    float m[4][4];
};

void esMatrixLoadIdentity(EsMatrix* result);
/// result = a · b; result may be a or b.
void esMatrixMultiply(EsMatrix* result, const EsMatrix* a, const EsMatrix* b);
void esScale(EsMatrix* result, float sx, float sy, float sz);
void esTranslate(EsMatrix* result, float tx, float ty, float tz);
/// Angle in degrees about the axis (x, y, z); a zero axis changes nothing.
void esRotate(EsMatrix* result, float angle, float x, float y, float z);
void esFrustum(EsMatrix* result, float left, float right, float bottom, float top, float nearZ, float farZ);
void esPerspective(EsMatrix* result, float fovy, float aspect, float nearZ, float farZ);
void esOrtho(EsMatrix* result, float left, float right, float bottom, float top, float nearZ, float farZ);

}
