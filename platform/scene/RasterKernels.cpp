// The renderer's inner loops. The plain and the vector form do the same float operations in the same order (no
// fused multiply-adds), so they give the same bytes.

#include "platform/scene/RasterKernels.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ORV_HAVE_X86 1
#endif

namespace scene::raster {

namespace {

std::atomic<bool> s_vectorsAllowed { true };

/// One pixel of the plain form. The comparisons are written as the vector form makes them (a not-a-number fails
/// each), so that the two agree on every input.
/// Whether the picture's pixel x of a row with the exact edge values `exact` lies inside the triangle.
inline bool isInside(const Edges& e, const double exact[3], int x)
{
    return e.X[0] * double(x) + exact[0] >= 0 && e.X[1] * double(x) + exact[1] >= 0
        && e.X[2] * double(x) + exact[2] >= 0;
}

inline void shadePixel(
    const Span& s, const Edges& e, const double exact[3], float b0, float b1, int x, std::uint32_t* color, float* depth)
{
    if (!isInside(e, exact, x + s.origin))
        return;
    float px = float(x + s.origin) + 0.5f;
    float w0 = s.a0 * px + b0, w1 = s.a1 * px + b1;
    float w2 = 1 - w0 - w1;
    float inv = w0 * s.inv[0] + w1 * s.inv[1] + w2 * s.inv[2];
    if (s.readDepth && !(inv > depth[x]))
        return;
    if (s.writeDepth)
        depth[x] = inv;
    float z = 1 / inv;
    float r = (w0 * s.r[0] + w1 * s.r[1] + w2 * s.r[2]) * z;
    float g = (w0 * s.g[0] + w1 * s.g[1] + w2 * s.g[2]) * z;
    float b = (w0 * s.b[0] + w1 * s.b[1] + w2 * s.b[2]) * z;
    color[x] = opaquePixel(r, g, b);
}

/// Calls `row(xs, xe, b0, b1, exact, y)` for each row of the triangle in the area with pixels inside: the row's
/// first and last pixel and its buffer row y (from the area's y0), the weights at px = 0 and the exact edge values
/// at pixel x = 0. Inlined into each form, so that the vector one finds its rows with the vector instructions too.
template <class RowFunction>
__attribute__((always_inline)) inline void eachRow(const Edges& e, const Area& a, RowFunction&& row)
{
    for (int y = a.ya; y <= a.yb; ++y) {
        float py = float(y) + 0.5f;
        // The span of this row inside all three exact edges, each linear in x.
        double lo = a.xMin, hi = a.xMax;
        bool empty = false;
        double exact[3];
        for (int i = 0; i < 3; ++i) {
            exact[i] = e.Y[i] * double(y) + e.K[i];
            if (e.X[i] > 0)
                lo = std::max(lo, exact[i] * e.R[i]);
            else if (e.X[i] < 0)
                hi = std::min(hi, exact[i] * e.R[i]);
            else if (exact[i] < 0)
                empty = true;
        }
        if (empty || lo > hi + 2)
            continue;
        // A pixel either way for the reciprocal's rounding; the pixels' own exact values decide.
        int xs = std::max(a.xMin, int(std::ceil(lo)) - 1);
        int xe = std::min(a.xMax, int(std::floor(hi)) + 1);
        if (xs > xe)
            continue;
        row(xs - a.x0, xe - a.x0, e.B[0] * py + e.C[0], e.B[1] * py + e.C[1], exact, y - a.y0);
    }
}

void opaqueTrianglePlain(const Span& s, const Edges& e, const Area& a)
{
    eachRow(e, a, [&](int xs, int xe, float b0, float b1, const double* exact, int y) {
        auto* color = a.color + std::size_t(y) * a.stride;
        auto* depth = a.depth + std::size_t(y) * a.depthStride;
        for (int x = xs; x <= xe; ++x)
            shadePixel(s, e, exact, b0, b1, x, color, depth);
    });
}

#if ORV_HAVE_X86
__attribute__((target("avx2"))) inline __m256i channel(__m256 v, __m256 zero, __m256 one, __m256 scale, __m256 half)
{
    v = _mm256_min_ps(_mm256_max_ps(v, zero), one);
    return _mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(v, scale), half));
}

__attribute__((target("avx2"))) void opaqueTriangleAvx2(const Span& s, const Edges& e, const Area& area)
{
    const __m256 zero = _mm256_setzero_ps(), one = _mm256_set1_ps(1), half = _mm256_set1_ps(0.5f),
                 scale = _mm256_set1_ps(255);
    const __m256 a0 = _mm256_set1_ps(s.a0), a1 = _mm256_set1_ps(s.a1);
    const __m256 i0 = _mm256_set1_ps(s.inv[0]), i1 = _mm256_set1_ps(s.inv[1]), i2 = _mm256_set1_ps(s.inv[2]);
    const __m256 r0 = _mm256_set1_ps(s.r[0]), r1 = _mm256_set1_ps(s.r[1]), r2 = _mm256_set1_ps(s.r[2]);
    const __m256 g0 = _mm256_set1_ps(s.g[0]), g1 = _mm256_set1_ps(s.g[1]), g2 = _mm256_set1_ps(s.g[2]);
    const __m256 c0 = _mm256_set1_ps(s.b[0]), c1 = _mm256_set1_ps(s.b[1]), c2 = _mm256_set1_ps(s.b[2]);
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i alpha = _mm256_set1_epi32(int(0xff000000u));
    const __m256i bits = _mm256_setr_epi32(1, 2, 4, 8, 16, 32, 64, 128);
    const __m256d ex0 = _mm256_set1_pd(e.X[0]), ex1 = _mm256_set1_pd(e.X[1]), ex2 = _mm256_set1_pd(e.X[2]);
    const __m256d dzero = _mm256_setzero_pd(), quad = _mm256_setr_pd(0, 1, 2, 3);
    eachRow(
        e, area,
        [&](int xs, int xe, float rowB0, float rowB1, const double* exact, int y) __attribute__((target("avx2"))) {
            const __m256 b0 = _mm256_set1_ps(rowB0), b1 = _mm256_set1_ps(rowB1);
            const __m256d k0 = _mm256_set1_pd(exact[0]), k1 = _mm256_set1_pd(exact[1]), k2 = _mm256_set1_pd(exact[2]);
            // The lanes of four pixels from x inside all three exact edges, as four bits.
            auto insideFour = [&](double x) __attribute__((target("avx2")))
            {
                __m256d px = _mm256_add_pd(_mm256_set1_pd(x), quad);
                __m256d in0 = _mm256_cmp_pd(_mm256_add_pd(_mm256_mul_pd(ex0, px), k0), dzero, _CMP_GE_OQ);
                __m256d in1 = _mm256_cmp_pd(_mm256_add_pd(_mm256_mul_pd(ex1, px), k1), dzero, _CMP_GE_OQ);
                __m256d in2 = _mm256_cmp_pd(_mm256_add_pd(_mm256_mul_pd(ex2, px), k2), dzero, _CMP_GE_OQ);
                return _mm256_movemask_pd(_mm256_and_pd(_mm256_and_pd(in0, in1), in2));
            };
            float* depth = area.depth + std::size_t(y) * area.depthStride;
            std::uint32_t* color = area.color + std::size_t(y) * area.stride;
            // Whole groups of eight, then the last few under a mask: lanes past the end are neither read nor written.
            for (int x = xs; x <= xe; x += 8) {
                int count = std::min(8, xe - x + 1);
                __m256i active = _mm256_cmpgt_epi32(_mm256_set1_epi32(count), lanes);
                double first = double(x + s.origin);
                int in = insideFour(first) | insideFour(first + 4) << 4;
                if (!in)
                    continue;
                __m256i inBits = _mm256_and_si256(_mm256_set1_epi32(in), bits);
                __m256 inside
                    = _mm256_and_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(inBits, bits)), _mm256_castsi256_ps(active));
                __m256 px
                    = _mm256_add_ps(_mm256_cvtepi32_ps(_mm256_add_epi32(_mm256_set1_epi32(x + s.origin), lanes)), half);
                __m256 w0 = _mm256_add_ps(_mm256_mul_ps(a0, px), b0);
                __m256 w1 = _mm256_add_ps(_mm256_mul_ps(a1, px), b1);
                __m256 w2 = _mm256_sub_ps(_mm256_sub_ps(one, w0), w1);
                __m256 inv
                    = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(w0, i0), _mm256_mul_ps(w1, i1)), _mm256_mul_ps(w2, i2));
                // Masked stores are slow on some processors: a group wholly inside the row is written back whole.
                const bool whole = x + 8 <= s.width;
                __m256 stored = whole ? _mm256_loadu_ps(depth + x) : _mm256_maskload_ps(depth + x, active);
                __m256 draw = s.readDepth ? _mm256_and_ps(inside, _mm256_cmp_ps(inv, stored, _CMP_GT_OQ)) : inside;
                int mask = _mm256_movemask_ps(draw);
                if (!mask)
                    continue;
                if (s.writeDepth) {
                    if (whole)
                        _mm256_storeu_ps(depth + x, _mm256_blendv_ps(stored, inv, draw));
                    else
                        _mm256_maskstore_ps(depth + x, _mm256_castps_si256(draw), inv);
                }
                __m256 z = _mm256_div_ps(one, inv);
                __m256 r = _mm256_mul_ps(
                    _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(w0, r0), _mm256_mul_ps(w1, r1)), _mm256_mul_ps(w2, r2)),
                    z);
                __m256 g = _mm256_mul_ps(
                    _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(w0, g0), _mm256_mul_ps(w1, g1)), _mm256_mul_ps(w2, g2)),
                    z);
                __m256 b = _mm256_mul_ps(
                    _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(w0, c0), _mm256_mul_ps(w1, c1)), _mm256_mul_ps(w2, c2)),
                    z);
                __m256i word = _mm256_or_si256(alpha,
                    _mm256_or_si256(_mm256_slli_epi32(channel(r, zero, one, scale, half), 16),
                        _mm256_or_si256(_mm256_slli_epi32(channel(g, zero, one, scale, half), 8),
                            channel(b, zero, one, scale, half))));
                auto* out = reinterpret_cast<int*>(color + x);
                if (whole) {
                    __m256 under = _mm256_loadu_ps(reinterpret_cast<const float*>(out));
                    _mm256_storeu_ps(
                        reinterpret_cast<float*>(out), _mm256_blendv_ps(under, _mm256_castsi256_ps(word), draw));
                } else {
                    _mm256_maskstore_epi32(out, _mm256_castps_si256(draw), word);
                }
            }
        });
}
#endif

}

bool haveAvx2()
{
#if ORV_HAVE_X86
    static const bool have = __builtin_cpu_supports("avx2");
    return have && s_vectorsAllowed.load(std::memory_order_relaxed);
#else
    return false;
#endif
}

void allowVectors(bool allowed)
{
    s_vectorsAllowed = allowed;
}

void findRows(const Edges& e, const Area& a, std::vector<Row>& rows)
{
    rows.clear();
    eachRow(e, a, [&](int xs, int xe, float b0, float b1, const double* exact, int y) {
        rows.push_back({ xs, xe, b0, b1, { exact[0], exact[1], exact[2] }, a.color + std::size_t(y) * a.stride,
            a.depth + std::size_t(y) * a.depthStride });
    });
}

bool Edges::setExact(const float x[3], const float y[3])
{
    constexpr double subpixels = 256;
    double sx[3], sy[3];
    for (int i = 0; i < 3; ++i) {
        sx[i] = std::nearbyint(double(x[i]) * subpixels);
        sy[i] = std::nearbyint(double(y[i]) * subpixels);
    }
    double twice = (sx[1] - sx[0]) * (sy[2] - sy[0]) - (sy[1] - sy[0]) * (sx[2] - sx[0]);
    if (!(twice != 0))
        return false;
    double sign = twice > 0 ? 1 : -1;
    for (int i = 0; i < 3; ++i) {
        int j = (i + 1) % 3, k = (i + 2) % 3;
        // Positive inside; its value at the snapped point (u, v) is a·u + b·v + c.
        double a = sign * (sy[j] - sy[k]), b = sign * (sx[k] - sx[j]), c = sign * (sx[j] * sy[k] - sx[k] * sy[j]);
        bool keepsItsPixels = a > 0 || (a == 0 && b > 0);
        // The centre of pixel x, y is the snapped point (256·x + 128, 256·y + 128).
        X[i] = a * subpixels;
        Y[i] = b * subpixels;
        K[i] = c + (a + b) * (subpixels / 2) - (keepsItsPixels ? 0 : 1);
        R[i] = X[i] != 0 ? -1 / X[i] : 0;
    }
    return true;
}

void opaqueTriangle(const Span& s, const Edges& e, const Area& a)
{
#if ORV_HAVE_X86
    if (haveAvx2()) {
        opaqueTriangleAvx2(s, e, a);
        return;
    }
#endif
    opaqueTrianglePlain(s, e, a);
}

}
