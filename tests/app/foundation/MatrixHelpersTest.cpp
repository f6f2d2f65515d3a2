// The 4 × 4 matrix helpers.

#include "app/foundation/MatrixHelpers.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace orv;

TEST(MatrixHelpersTest, RotationFrustumAndOrthoGuards)
{
    EsMatrix m;
    esMatrixLoadIdentity(&m);
    // A copy for comparing bytes, which shows that a refused call writes nothing at all.
    EsMatrix before = m;
    esRotate(&m, 45, 0, 0, 0);
    EXPECT_EQ(std::memcmp(&m, &before, sizeof m), 0) << "a zero axis changes nothing";
    // Starting from the identity, the result is the rotation itself; the signs of the two sines
    // fix its direction.
    esRotate(&m, 90, 0, 0, 1);
    EXPECT_NEAR(m.m[0][0], 0, 1e-6);
    EXPECT_NEAR(m.m[0][1], -1, 1e-6);
    EXPECT_NEAR(m.m[1][0], 1, 1e-6);
    EXPECT_NEAR(m.m[1][1], 0, 1e-6);

    esMatrixLoadIdentity(&m);
    before = m;
    // A near distance of 0, equal left and right, then equal near and far: each call must leave
    // the matrix alone.
    esFrustum(&m, -1, 1, -1, 1, 0, 10);
    esFrustum(&m, 1, 1, -1, 1, 1, 10);
    esOrtho(&m, -1, 1, -1, 1, 5, 5);
    EXPECT_EQ(std::memcmp(&m, &before, sizeof m), 0);
    esOrtho(&m, 1, -1, -1, 1, 0, 1);
    // 2 / (right − left) = 2 / −2 = −1.
    EXPECT_FLOAT_EQ(m.m[0][0], -1) << "right < left is accepted";
}

TEST(MatrixHelpersTest, PerspectiveScaleTranslateAndMultiply)
{
    EsMatrix m;
    esMatrixLoadIdentity(&m);
    esPerspective(&m, 90, 1, 1, 10);
    EXPECT_NEAR(m.m[0][0], 1, 1e-6);
    EXPECT_NEAR(m.m[1][1], 1, 1e-6);
    // With near 1 and far 10: −(10 + 1) / (10 − 1), and below −2 × 10 × 1 / 9.
    EXPECT_NEAR(m.m[2][2], -11.0f / 9, 1e-6);
    EXPECT_EQ(m.m[2][3], -1);
    EXPECT_NEAR(m.m[3][2], -20.0f / 9, 1e-6);
    EXPECT_EQ(m.m[3][3], 0);

    esMatrixLoadIdentity(&m);
    esScale(&m, 2, 3, 4);
    // The move is applied inside the scaled space, so (1, 1, 1) lands as (2, 3, 4).
    esTranslate(&m, 1, 1, 1);
    EXPECT_EQ(m.m[3][0], 2);
    EXPECT_EQ(m.m[3][1], 3);
    EXPECT_EQ(m.m[3][2], 4);
    EsMatrix expected;
    esMatrixMultiply(&expected, &m, &m);
    esMatrixMultiply(&m, &m, &m);
    EXPECT_EQ(std::memcmp(&m, &expected, sizeof m), 0) << "squaring in place uses a temporary";
    EXPECT_EQ(m.m[0][0], 4);
    // 2 × 2 + 2 = 6: the first offset is scaled, then the second added.
    EXPECT_EQ(m.m[3][0], 6);
}
