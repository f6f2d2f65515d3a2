// The renderer's inner loops. The plain and the vector form do the same float operations in the same order (no
// fused multiply-adds), so they give the same bytes.

#include "platform/scene/RasterKernels.h"

#include "platform/core/Vectors.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ORV_HAVE_X86 1
#endif

namespace scene::raster {

namespace {

/// One pixel of the plain form, inside the triangle. The comparison is written as the vector form makes it (a
/// not-a-number fails it), so that the two agree on every input.
inline void shadePixel(const Span& s, float b0, float b1, int x, std::uint32_t* color, float* depth)
{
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

/// Calls `row(xs, xe, b0, b1, y)` for each row of the triangle in the area with pixels inside: the row's first and
/// last pixel inside all three exact edges and its buffer row y (from the area's y0), and the weights at px = 0.
/// Inlined into each form, so that the vector one finds its rows with the vector instructions too.
template <class RowFunction>
__attribute__((always_inline)) inline void eachRow(const Edges& e, const Area& a, RowFunction&& row)
{
    if (a.xMin > a.xMax)
        return;
    for (int y = a.ya; y <= a.yb; ++y) {
        float py = float(y) + 0.5f;
        // The pixels of this row inside all three exact edges, each linear in x: an edge rising along x keeps
        // the pixels from where it crosses the row, a falling one those up to there. The crossing from the
        // reciprocal is off by a rounding at most; the edge's exact value at the pixels beside it settles it.
        double lo = a.xMin, hi = a.xMax;
        bool empty = false;
        for (int i = 0; i < 3 && !empty; ++i) {
            double exact = e.Y[i] * double(y) + e.K[i];
            auto inside = [&](double x) { return e.X[i] * x + exact >= 0; };
            if (e.X[i] > 0) {
                double from = std::clamp(std::ceil(exact * e.R[i]), lo, hi + 1);
                while (from > lo && inside(from - 1))
                    from -= 1;
                while (from <= hi && !inside(from))
                    from += 1;
                lo = from;
            } else if (e.X[i] < 0) {
                double to = std::clamp(std::floor(exact * e.R[i]), lo - 1, hi);
                while (to < hi && inside(to + 1))
                    to += 1;
                while (to >= lo && !inside(to))
                    to -= 1;
                hi = to;
            } else if (!(exact >= 0)) {
                empty = true;
            }
            empty = empty || lo > hi;
        }
        if (empty)
            continue;
        row(int(lo) - a.x0, int(hi) - a.x0, e.B[0] * py + e.C[0], e.B[1] * py + e.C[1], y - a.y0);
    }
}

void opaqueTrianglePlain(const Span& s, const Edges& e, const Area& a)
{
    eachRow(e, a, [&](int xs, int xe, float b0, float b1, int y) {
        auto* color = a.color + std::size_t(y) * a.stride;
        auto* depth = a.depth + std::size_t(y) * a.depthStride;
        for (int x = xs; x <= xe; ++x)
            shadePixel(s, b0, b1, x, color, depth);
    });
}

#if ORV_HAVE_X86
__attribute__((target("avx2"))) inline __m256i channel(__m256 v, __m256 zero, __m256 one, __m256 scale, __m256 half)
{
    v = _mm256_min_ps(_mm256_max_ps(v, zero), one);
    return _mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(v, scale), half));
}

/// A small triangle's exact edges as 32-bit whole numbers over its box: the value of edge i at pixel (x, y) of the
/// box is `start[i]` + X_i·(x − xMin) + Y_i·(y − ya). False when a value anywhere in the box, or in the last group
/// of eight past its right side, might not fit (a large triangle, or one far from the origin).
struct BoxEdges {
    std::int32_t start[3], across[3], down[3];

    bool setUp(const Edges& e, const Area& a)
    {
        constexpr double limit = 2147483647.0;
        const double right = double(a.xMax) + 7;
        for (int i = 0; i < 3; ++i) {
            if (!(std::fabs(e.X[i]) * 8 < limit && std::fabs(e.Y[i]) < limit))
                return false;
            // A linear function is largest and smallest at the box's corners.
            for (double x : { double(a.xMin), right })
                for (double y : { double(a.ya), double(a.yb) })
                    if (!(std::fabs(e.X[i] * x + e.Y[i] * y + e.K[i]) < limit))
                        return false;
            start[i] = std::int32_t(e.X[i] * double(a.xMin) + e.Y[i] * double(a.ya) + e.K[i]);
            across[i] = std::int32_t(e.X[i]);
            down[i] = std::int32_t(e.Y[i]);
        }
        return true;
    }
};

/// Boxes at most this many pixels wide are tested group by group rather than row by row: a row of a few groups costs
/// less to test whole than to find its ends.
constexpr int widestTestedBox = 32;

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
    // Shades the group of eight from buffer pixel x of a row whose lanes under `inside` are the triangle's.
    auto group = [&](int x, __m256 inside, __m256 b0, __m256 b1, float* depth, std::uint32_t* color)
        __attribute__((always_inline, target("avx2")))
    {
        __m256 px = _mm256_add_ps(_mm256_cvtepi32_ps(_mm256_add_epi32(_mm256_set1_epi32(x + s.origin), lanes)), half);
        __m256 w0 = _mm256_add_ps(_mm256_mul_ps(a0, px), b0);
        __m256 w1 = _mm256_add_ps(_mm256_mul_ps(a1, px), b1);
        __m256 w2 = _mm256_sub_ps(_mm256_sub_ps(one, w0), w1);
        __m256 inv = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(w0, i0), _mm256_mul_ps(w1, i1)), _mm256_mul_ps(w2, i2));
        // Masked stores are slow on some processors: a group wholly inside the row is written back whole.
        const bool whole = x + 8 <= s.width;
        __m256 stored = whole ? _mm256_loadu_ps(depth + x) : _mm256_maskload_ps(depth + x, _mm256_castps_si256(inside));
        __m256 draw = s.readDepth ? _mm256_and_ps(inside, _mm256_cmp_ps(inv, stored, _CMP_GT_OQ)) : inside;
        if (!_mm256_movemask_ps(draw))
            return;
        if (s.writeDepth) {
            if (whole)
                _mm256_storeu_ps(depth + x, _mm256_blendv_ps(stored, inv, draw));
            else
                _mm256_maskstore_ps(depth + x, _mm256_castps_si256(draw), inv);
        }
        __m256 z = _mm256_div_ps(one, inv);
        __m256 r = _mm256_mul_ps(
            _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(w0, r0), _mm256_mul_ps(w1, r1)), _mm256_mul_ps(w2, r2)), z);
        __m256 g = _mm256_mul_ps(
            _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(w0, g0), _mm256_mul_ps(w1, g1)), _mm256_mul_ps(w2, g2)), z);
        __m256 b = _mm256_mul_ps(
            _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(w0, c0), _mm256_mul_ps(w1, c1)), _mm256_mul_ps(w2, c2)), z);
        __m256i word = _mm256_or_si256(alpha,
            _mm256_or_si256(_mm256_slli_epi32(channel(r, zero, one, scale, half), 16),
                _mm256_or_si256(
                    _mm256_slli_epi32(channel(g, zero, one, scale, half), 8), channel(b, zero, one, scale, half))));
        auto* out = reinterpret_cast<int*>(color + x);
        if (whole) {
            __m256 under = _mm256_loadu_ps(reinterpret_cast<const float*>(out));
            _mm256_storeu_ps(reinterpret_cast<float*>(out), _mm256_blendv_ps(under, _mm256_castsi256_ps(word), draw));
        } else {
            _mm256_maskstore_epi32(out, _mm256_castps_si256(draw), word);
        }
    };

    BoxEdges box;
    if (area.xMax - area.xMin < widestTestedBox && area.ya <= area.yb && box.setUp(e, area)) {
        // Each group of eight across the box, its pixels inside where all three edge values are at least 0, the
        // lanes past the box's right side left out.
        const __m256i across[3] = { _mm256_set1_epi32(box.across[0] * 8), _mm256_set1_epi32(box.across[1] * 8),
            _mm256_set1_epi32(box.across[2] * 8) };
        __m256i rowStart[3];
        for (int i = 0; i < 3; ++i)
            rowStart[i] = _mm256_add_epi32(
                _mm256_set1_epi32(box.start[i]), _mm256_mullo_epi32(_mm256_set1_epi32(box.across[i]), lanes));
        const __m256i minusOne = _mm256_set1_epi32(-1);
        for (int y = area.ya; y <= area.yb; ++y) {
            float py = float(y) + 0.5f;
            const __m256 b0 = _mm256_set1_ps(e.B[0] * py + e.C[0]), b1 = _mm256_set1_ps(e.B[1] * py + e.C[1]);
            float* depth = area.depth + std::size_t(y - area.y0) * area.depthStride;
            std::uint32_t* color = area.color + std::size_t(y - area.y0) * area.stride;
            __m256i v0 = rowStart[0], v1 = rowStart[1], v2 = rowStart[2];
            for (int x = area.xMin; x <= area.xMax; x += 8) {
                __m256i edges = _mm256_or_si256(_mm256_or_si256(v0, v1), v2);
                __m256i inBox = _mm256_cmpgt_epi32(_mm256_set1_epi32(area.xMax - x + 1), lanes);
                __m256i inside = _mm256_and_si256(_mm256_cmpgt_epi32(edges, minusOne), inBox);
                if (_mm256_movemask_epi8(inside))
                    group(x - area.x0, _mm256_castsi256_ps(inside), b0, b1, depth, color);
                v0 = _mm256_add_epi32(v0, across[0]);
                v1 = _mm256_add_epi32(v1, across[1]);
                v2 = _mm256_add_epi32(v2, across[2]);
            }
            for (int i = 0; i < 3; ++i)
                rowStart[i] = _mm256_add_epi32(rowStart[i], _mm256_set1_epi32(box.down[i]));
        }
        return;
    }
    eachRow(
        e, area, [&](int xs, int xe, float rowB0, float rowB1, int y) __attribute__((target("avx2"))) {
            const __m256 b0 = _mm256_set1_ps(rowB0), b1 = _mm256_set1_ps(rowB1);
            float* depth = area.depth + std::size_t(y) * area.depthStride;
            std::uint32_t* color = area.color + std::size_t(y) * area.stride;
            // Whole groups of eight, then the last few under a mask: lanes past the end are neither read nor written.
            for (int x = xs; x <= xe; x += 8) {
                __m256i active = _mm256_cmpgt_epi32(_mm256_set1_epi32(std::min(8, xe - x + 1)), lanes);
                group(x, _mm256_castsi256_ps(active), b0, b1, depth, color);
            }
        });
}
#endif

}

void findRows(const Edges& e, const Area& a, std::vector<Row>& rows)
{
    rows.clear();
    eachRow(e, a, [&](int xs, int xe, float b0, float b1, int y) {
        rows.push_back(
            { xs, xe, b0, b1, a.color + std::size_t(y) * a.stride, a.depth + std::size_t(y) * a.depthStride });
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
    if (pf::vectors() >= pf::Vectors::avx2) {
        opaqueTriangleAvx2(s, e, a);
        return;
    }
#endif
    opaqueTrianglePlain(s, e, a);
}

}
