// Bilinear sampling and the colour look over rows of BGRA pixels: plain loops, and AVX2 and AVX-512 forms chosen at
// run time that give the same bytes.

#include "platform/imaging/PixelKernels.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ORV_HAVE_X86 1
#endif

namespace img::kernels {

namespace {

std::atomic<Vectors> s_widestAllowed { Vectors::avx512 };

}

Vectors vectorsAvailable()
{
#if ORV_HAVE_X86
    static const Vectors have
        = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl")
        ? Vectors::avx512
        : __builtin_cpu_supports("avx2") ? Vectors::avx2
                                         : Vectors::plain;
    return have;
#else
    return Vectors::plain;
#endif
}

Vectors vectors()
{
    return std::min(vectorsAvailable(), s_widestAllowed.load(std::memory_order_relaxed));
}

void allowVectors(Vectors widest)
{
    s_widestAllowed = widest;
}

void Columns::build(const Source& source, const std::vector<long long>& positions)
{
    const std::size_t count = positions.size();
    index.assign(count, 0);
    weight.assign(count, 0);
    transparent.assign(count, 0);
    interiorBegin = interiorEnd = 0;
    const long long right = (long long)source.width << 16;
    bool inInterior = false, interiorDone = false;
    for (std::size_t x = 0; x < count; ++x) {
        long long fx = positions[x];
        // Only the source and a one-pixel transparent rim around it contribute.
        if (fx < -65536 || fx > right || source.width <= 0) {
            transparent[x] = 1;
        } else {
            int ix = std::min(int(fx >> 16), source.width - 1);
            index[x] = ix;
            weight[x] = int((fx - ((long long)ix << 16)) >> 8);
        }
        bool interior = !transparent[x] && index[x] >= 0 && index[x] + 1 <= source.width - 1;
        if (interior && !inInterior && !interiorDone) {
            interiorBegin = int(x);
            inInterior = true;
        }
        if (inInterior && !interior) {
            interiorEnd = int(x);
            inInterior = false;
            interiorDone = true;
        }
    }
    if (inInterior)
        interiorEnd = int(count);
    increasing = std::is_sorted(index.begin(), index.end());
}

RowSample RowSample::at(const Source& source, double position)
{
    RowSample row;
    if (!(position >= -1 && position <= source.height) || source.height <= 0) {
        row.transparent = true;
        return row;
    }
    row.index = std::min(int(std::floor(position)), source.height - 1);
    row.weight = int((position - row.index) * 256 + 0.5);
    row.interior = row.index >= 0 && row.index + 1 <= source.height - 1;
    return row;
}

namespace {

inline void fetch(const Source& s, int i, int j, std::uint8_t* out)
{
    if (i < 0 || j < 0 || i >= s.width || j >= s.height) {
        std::memset(out, 0, 4);
        return;
    }
    std::memcpy(out, s.at(i, j), 4);
    if (s.opaque)
        out[3] = 255;
}

// Any pixel, the rim and the outside taken as transparent.
inline void sampleAnywhere(const Source& s, int ix, int wx, const RowSample& row, std::uint8_t* out)
{
    std::uint8_t p00[4], p01[4], p10[4], p11[4];
    fetch(s, ix, row.index, p00);
    fetch(s, ix + 1, row.index, p01);
    fetch(s, ix, row.index + 1, p10);
    fetch(s, ix + 1, row.index + 1, p11);
    int wy = row.weight;
    for (int c = 0; c < 4; ++c) {
        int top = p00[c] * (256 - wx) + p01[c] * wx;
        int bottom = p10[c] * (256 - wx) + p11[c] * wx;
        out[c] = std::uint8_t((top * (256 - wy) + bottom * wy + 32768) >> 16);
    }
}

// A pixel whose four neighbours all lie inside the source.
inline void sampleInside(
    const std::uint8_t* row0, const std::uint8_t* row1, int ix, int wx, int wy, bool opaque, std::uint8_t* out)
{
    const std::uint8_t* a = row0 + std::ptrdiff_t(ix) * 4;
    const std::uint8_t* b = row1 + std::ptrdiff_t(ix) * 4;
    for (int c = 0; c < 3; ++c) {
        int top = a[c] * (256 - wx) + a[c + 4] * wx;
        int bottom = b[c] * (256 - wx) + b[c + 4] * wx;
        out[c] = std::uint8_t((top * (256 - wy) + bottom * wy + 32768) >> 16);
    }
    if (opaque) {
        out[3] = 255;
        return;
    }
    int top = a[3] * (256 - wx) + a[7] * wx;
    int bottom = b[3] * (256 - wx) + b[7] * wx;
    out[3] = std::uint8_t((top * (256 - wy) + bottom * wy + 32768) >> 16);
}

#if ORV_HAVE_X86

// Four pixels' left and right neighbours, each pair one 8-byte load, in the lanes (a, b | c, d).
__attribute__((target("avx2"))) inline __m256i pairs(
    const std::uint8_t* row, const std::int32_t* offsets, int a, int b, int c, int d)
{
    long long q[4];
    std::memcpy(&q[0], row + offsets[a], 8);
    std::memcpy(&q[1], row + offsets[b], 8);
    std::memcpy(&q[2], row + offsets[c], 8);
    std::memcpy(&q[3], row + offsets[d], 8);
    return _mm256_set_epi64x(q[3], q[2], q[1], q[0]);
}

// a·keep + b·weight in 16-bit lanes: bytes under weights summing to 256 stay below 65 536.
__attribute__((target("avx2"))) inline __m256i across(__m256i a, __m256i b, __m256i keep, __m256i weight)
{
    return _mm256_add_epi16(_mm256_mullo_epi16(a, keep), _mm256_mullo_epi16(b, weight));
}

// (top·(256 − wy) + bottom·wy + 32768) >> 16 exactly, in 16-bit lanes: with top = 256·th + tl and bottom likewise,
// the sum is 256·H + L for H = th·(256 − wy) + bh·wy and L = tl·(256 − wy) + bl·wy, so the result is
// (H + 128 + (L >> 8)) >> 8, which never exceeds 16 bits.
__attribute__((target("avx2"))) inline __m256i down(__m256i top, __m256i bottom, __m256i keep, __m256i weight)
{
    const __m256i low = _mm256_set1_epi16(0xff);
    __m256i high = across(_mm256_srli_epi16(top, 8), _mm256_srli_epi16(bottom, 8), keep, weight);
    __m256i rest = across(_mm256_and_si256(top, low), _mm256_and_si256(bottom, low), keep, weight);
    __m256i sum = _mm256_add_epi16(_mm256_add_epi16(high, _mm256_srli_epi16(rest, 8)), _mm256_set1_epi16(128));
    return _mm256_and_si256(_mm256_srli_epi16(sum, 8), low);
}

// Eight pixels at a time of an opaque source's interior; returns where it stopped.
__attribute__((target("avx2"))) int sampleInteriorAvx2(
    const Source& s, const Columns& columns, const RowSample& row, std::uint8_t* out, int begin, int end)
{
    if (end - begin < 8)
        return begin;
    const int first = columns.index[begin];
    const std::uint8_t* row0b = s.at(first, row.index);
    // A row sampled on a source row's centre reads that row alone (as every row of a reduction by 3 does).
    const std::uint8_t* row1b = row.weight == 0 ? row0b : s.at(first, row.index + 1);
    const __m256i k256 = _mm256_set1_epi32(256), pairMask = _mm256_set1_epi32(0x00ff00ff);
    const __m256i wy16 = _mm256_set1_epi16(std::int16_t(row.weight));
    const __m256i wyKeep16 = _mm256_set1_epi16(std::int16_t(256 - row.weight));
    const __m256i firstIndex = _mm256_set1_epi32(first), alpha = _mm256_set1_epi32(int(0xff000000u));
    int x = begin;
    for (; x + 8 <= end; x += 8) {
        __m256i ix = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns.index.data() + x));
        __m256i offset = _mm256_slli_epi32(_mm256_sub_epi32(ix, firstIndex), 2);
        __m256i wx = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns.weight.data() + x));
        __m256i wxKeep = _mm256_sub_epi32(k256, wx);
        // Loads rather than gathers, which are slow on some processors.
        alignas(32) std::int32_t at[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(at), offset);
        __m256i top0 = pairs(row0b, at, 0, 1, 4, 5), top1 = pairs(row0b, at, 2, 3, 6, 7);
        __m256i bottom0 = pairs(row1b, at, 0, 1, 4, 5), bottom1 = pairs(row1b, at, 2, 3, 6, 7);
        __m256i p00 = _mm256_castps_si256(
            _mm256_shuffle_ps(_mm256_castsi256_ps(top0), _mm256_castsi256_ps(top1), _MM_SHUFFLE(2, 0, 2, 0)));
        __m256i p01 = _mm256_castps_si256(
            _mm256_shuffle_ps(_mm256_castsi256_ps(top0), _mm256_castsi256_ps(top1), _MM_SHUFFLE(3, 1, 3, 1)));
        __m256i p10 = _mm256_castps_si256(
            _mm256_shuffle_ps(_mm256_castsi256_ps(bottom0), _mm256_castsi256_ps(bottom1), _MM_SHUFFLE(2, 0, 2, 0)));
        __m256i p11 = _mm256_castps_si256(
            _mm256_shuffle_ps(_mm256_castsi256_ps(bottom0), _mm256_castsi256_ps(bottom1), _MM_SHUFFLE(3, 1, 3, 1)));
        // Two channels a lane in 16-bit halves: blue and red, green and alpha. Across: top = a·(256 − wx) + b·wx.
        __m256i wx2 = _mm256_or_si256(wx, _mm256_slli_epi32(wx, 16));
        __m256i wxKeep2 = _mm256_or_si256(wxKeep, _mm256_slli_epi32(wxKeep, 16));
        __m256i topBR = across(_mm256_and_si256(p00, pairMask), _mm256_and_si256(p01, pairMask), wxKeep2, wx2);
        __m256i topGA = across(_mm256_and_si256(_mm256_srli_epi32(p00, 8), pairMask),
            _mm256_and_si256(_mm256_srli_epi32(p01, 8), pairMask), wxKeep2, wx2);
        __m256i bottomBR = across(_mm256_and_si256(p10, pairMask), _mm256_and_si256(p11, pairMask), wxKeep2, wx2);
        __m256i bottomGA = across(_mm256_and_si256(_mm256_srli_epi32(p10, 8), pairMask),
            _mm256_and_si256(_mm256_srli_epi32(p11, 8), pairMask), wxKeep2, wx2);
        __m256i result = _mm256_or_si256(_mm256_or_si256(down(topBR, bottomBR, wyKeep16, wy16), alpha),
            _mm256_slli_epi32(down(topGA, bottomGA, wyKeep16, wy16), 8));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + std::ptrdiff_t(x) * 4), result);
    }
    return x;
}

// Four corners weighted, two channels at once in 16-bit lanes: values up to 255 under weights summing to 256 fit.
__attribute__((target("avx2"))) inline __m256i weighted(
    __m256i c000, __m256i c1, __m256i c2, __m256i c111, __m256i w0, __m256i w1, __m256i w2, __m256i w3)
{
    __m256i sum = _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(c000, w0), _mm256_mullo_epi16(c1, w1)),
        _mm256_add_epi16(_mm256_mullo_epi16(c2, w2), _mm256_mullo_epi16(c111, w3)));
    return _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_set1_epi16(128)), 8);
}

// A lower level and its fraction for eight byte values of one channel, computed as the level table holds them.
__attribute__((target("avx2"))) inline void levels(
    __m256i values, __m256i multiplier, __m256i top, __m256i step, __m256i& offset, __m256i& fraction)
{
    __m256i scaled = _mm256_srli_epi32(_mm256_mullo_epi32(values, multiplier), 18);
    __m256i index = _mm256_min_epi32(_mm256_srli_epi32(scaled, 8), top);
    fraction = _mm256_sub_epi32(scaled, _mm256_slli_epi32(index, 8));
    offset = _mm256_mullo_epi32(index, step);
}

// Eight pixels at a time; translucent groups go pixel by pixel.
__attribute__((target("avx2"))) int lookRowAvx2(
    const LookupTable& table, std::uint8_t* bgra, int count, int mix, bool opaque)
{
    const auto* entries = reinterpret_cast<const int*>(LookupTableAccess::entries(table));
    const int n = LookupTableAccess::size(table);
    const __m256i byteMask = _mm256_set1_epi32(0xff), pairMask = _mm256_set1_epi32(0x00ff00ff);
    const __m256i dr = _mm256_set1_epi32(3), dg = _mm256_set1_epi32(3 * n), db = _mm256_set1_epi32(3 * n * n);
    const __m256i all = _mm256_add_epi32(dr, _mm256_add_epi32(dg, db));
    const __m256i k256 = _mm256_set1_epi32(256), top = _mm256_set1_epi32(n - 2);
    const __m256i multiplier = _mm256_set1_epi32(int(LookupTableAccess::levelMultiplier(table)));
    const __m256i mixWeight = _mm256_set1_epi16(std::int16_t(mix)),
                  keepWeight = _mm256_set1_epi16(std::int16_t(256 - mix));
    const __m256i alphaMask = _mm256_set1_epi32(int(0xff000000u)), ones = _mm256_set1_epi32(-1);
    const __m256i round = _mm256_set1_epi16(128);
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        std::uint8_t* p = bgra + std::ptrdiff_t(x) * 4;
        __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        __m256i alpha = _mm256_and_si256(pixels, alphaMask);
        if (!opaque && _mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, alphaMask)) != -1) {
            for (int i = 0; i < 8; ++i)
                lookBgra(table, p + i * 4, mix);
            continue;
        }
        __m256i b = _mm256_and_si256(pixels, byteMask);
        __m256i g = _mm256_and_si256(_mm256_srli_epi32(pixels, 8), byteMask);
        __m256i r = _mm256_and_si256(_mm256_srli_epi32(pixels, 16), byteMask);
        __m256i offsetR, offsetG, offsetB, fr, fg, fb;
        levels(r, multiplier, top, dr, offsetR, fr);
        levels(g, multiplier, top, dg, offsetG, fg);
        levels(b, multiplier, top, db, offsetB, fb);
        __m256i base = _mm256_add_epi32(_mm256_add_epi32(offsetR, offsetG), offsetB);
        // The corners: the largest fraction's axis first, the smallest's last (ties give zero weights).
        __m256i high = _mm256_max_epi32(fr, _mm256_max_epi32(fg, fb));
        __m256i low = _mm256_min_epi32(fr, _mm256_min_epi32(fg, fb));
        __m256i middle = _mm256_sub_epi32(_mm256_sub_epi32(_mm256_add_epi32(_mm256_add_epi32(fr, fg), fb), high), low);
        __m256i gOverR = _mm256_cmpgt_epi32(fg, fr), bOverR = _mm256_cmpgt_epi32(fb, fr),
                bOverG = _mm256_cmpgt_epi32(fb, fg);
        __m256i redHighest = _mm256_xor_si256(_mm256_or_si256(gOverR, bOverR), ones);
        __m256i greenHighest = _mm256_andnot_si256(redHighest, _mm256_xor_si256(bOverG, ones));
        __m256i highStep = _mm256_blendv_epi8(_mm256_blendv_epi8(db, dg, greenHighest), dr, redHighest);
        __m256i blueLowest = _mm256_xor_si256(_mm256_or_si256(bOverG, bOverR), ones);
        __m256i greenLowest = _mm256_andnot_si256(blueLowest, _mm256_xor_si256(gOverR, ones));
        __m256i lowStep = _mm256_blendv_epi8(_mm256_blendv_epi8(dr, dg, greenLowest), db, blueLowest);
        __m256i c000 = _mm256_i32gather_epi32(entries, base, 1);
        __m256i c1 = _mm256_i32gather_epi32(entries, _mm256_add_epi32(base, highStep), 1);
        __m256i c2 = _mm256_i32gather_epi32(entries, _mm256_sub_epi32(_mm256_add_epi32(base, all), lowStep), 1);
        __m256i c111 = _mm256_i32gather_epi32(entries, _mm256_add_epi32(base, all), 1);
        // Weights in both 16-bit halves of each lane.
        __m256i w0 = _mm256_sub_epi32(k256, high), w1 = _mm256_sub_epi32(high, middle),
                w2 = _mm256_sub_epi32(middle, low), w3 = low;
        w0 = _mm256_or_si256(w0, _mm256_slli_epi32(w0, 16));
        w1 = _mm256_or_si256(w1, _mm256_slli_epi32(w1, 16));
        w2 = _mm256_or_si256(w2, _mm256_slli_epi32(w2, 16));
        w3 = _mm256_or_si256(w3, _mm256_slli_epi32(w3, 16));
        // Entries hold R, G, B: red and blue as one pair of 16-bit lanes, green (and the spare byte) as another.
        __m256i redBlue = weighted(_mm256_and_si256(c000, pairMask), _mm256_and_si256(c1, pairMask),
            _mm256_and_si256(c2, pairMask), _mm256_and_si256(c111, pairMask), w0, w1, w2, w3);
        __m256i green = weighted(_mm256_and_si256(_mm256_srli_epi32(c000, 8), pairMask),
            _mm256_and_si256(_mm256_srli_epi32(c1, 8), pairMask), _mm256_and_si256(_mm256_srli_epi32(c2, 8), pairMask),
            _mm256_and_si256(_mm256_srli_epi32(c111, 8), pairMask), w0, w1, w2, w3);
        // To the pixel's order: blue in the low half, red in the high one.
        __m256i blueRed = _mm256_or_si256(_mm256_srli_epi32(redBlue, 16), _mm256_slli_epi32(redBlue, 16));
        if (mix < 256) {
            __m256i before = _mm256_and_si256(pixels, pairMask);
            blueRed = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(before, keepWeight),
                                                             _mm256_mullo_epi16(blueRed, mixWeight)),
                                            round),
                8);
            green = _mm256_srli_epi16(
                _mm256_add_epi16(
                    _mm256_add_epi16(_mm256_mullo_epi16(g, keepWeight), _mm256_mullo_epi16(green, mixWeight)), round),
                8);
        }
        __m256i result
            = _mm256_or_si256(_mm256_or_si256(blueRed, alpha), _mm256_slli_epi32(_mm256_and_si256(green, byteMask), 8));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), result);
    }
    return x;
}

#define ORV_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl")))

// The AVX-512 forms: the AVX2 ones' arithmetic over sixteen pixels. GCC 12 takes the intrinsics' own undefined
// starting values for uninitialised ones (clang has no such warning).
#pragma GCC diagnostic push
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

ORV_AVX512 inline __m512i across512(__m512i a, __m512i b, __m512i keep, __m512i weight)
{
    return _mm512_add_epi16(_mm512_mullo_epi16(a, keep), _mm512_mullo_epi16(b, weight));
}

// As `down`: (top·(256 − wy) + bottom·wy + 32768) >> 16 exactly, in 16-bit lanes.
ORV_AVX512 inline __m512i down512(__m512i top, __m512i bottom, __m512i keep, __m512i weight)
{
    const __m512i low = _mm512_set1_epi16(0xff);
    __m512i high = across512(_mm512_srli_epi16(top, 8), _mm512_srli_epi16(bottom, 8), keep, weight);
    __m512i rest = across512(_mm512_and_si512(top, low), _mm512_and_si512(bottom, low), keep, weight);
    __m512i sum = _mm512_add_epi16(_mm512_add_epi16(high, _mm512_srli_epi16(rest, 8)), _mm512_set1_epi16(128));
    return _mm512_and_si512(_mm512_srli_epi16(sum, 8), low);
}

// Up to 64 pixels from `from` as four 64-byte loads, masked to the `span` pixels wanted near the row's end.
ORV_AVX512 inline void load64(const std::uint8_t* from, int span, bool whole, __m512i (&into)[4])
{
    for (int k = 0; k < 4; ++k) {
        const int count = std::clamp(span - 16 * k, 0, 16);
        if (whole)
            into[k] = _mm512_loadu_si512(from + 64 * k);
        else
            into[k] = _mm512_maskz_loadu_epi32(__mmask16(count == 16 ? 0xffff : (1u << count) - 1), from + 64 * k);
    }
}

// The pixels at sixteen indices 0…63 into four registers of sixteen.
ORV_AVX512 inline __m512i pick64(const __m512i (&from)[4], __m512i index)
{
    const __mmask16 upper = _mm512_test_epi32_mask(index, _mm512_set1_epi32(32));
    return _mm512_mask_blend_epi32(
        upper, _mm512_permutex2var_epi32(from[0], index, from[1]), _mm512_permutex2var_epi32(from[2], index, from[3]));
}

// Sixteen pixels at a time of an opaque source's interior; returns where it stopped. When sixteen output pixels
// sample at most 32 source pixels (any enlargement, and reductions to about half), the two rows' pixels are read as
// four 64-byte loads and each pixel's neighbours picked out of them; up to 64 (reductions to about a quarter), as
// eight; otherwise each pair is one 8-byte load.
ORV_AVX512 int sampleInteriorAvx512(
    const Source& s, const Columns& columns, const RowSample& row, std::uint8_t* out, int begin, int end)
{
    const std::uint8_t* row0 = s.at(s.originX, row.index);
    // A row sampled on a source row's centre reads that row alone (as every row of a reduction by 3 does).
    const std::uint8_t* row1 = row.weight == 0 ? row0 : s.at(s.originX, row.index + 1);
    const __m512i k256 = _mm512_set1_epi32(256), pairMask = _mm512_set1_epi32(0x00ff00ff);
    const __m512i wy16 = _mm512_set1_epi16(std::int16_t(row.weight));
    const __m512i wyKeep16 = _mm512_set1_epi16(std::int16_t(256 - row.weight));
    const __m512i alpha = _mm512_set1_epi32(int(0xff000000u)), one = _mm512_set1_epi32(1);
    const __m512i origin = _mm512_set1_epi32(s.originX);
    const __m512i even = _mm512_setr_epi32(0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30);
    const __m512i odd = _mm512_add_epi32(even, one);
    int x = begin;
    for (; x + 16 <= end; x += 16) {
        __m512i ix = _mm512_sub_epi32(_mm512_loadu_si512(columns.index.data() + x), origin);
        __m512i wx = _mm512_loadu_si512(columns.weight.data() + x);
        __m512i p00, p01, p10, p11;
        const int lowest = columns.increasing ? columns.index[x] - s.originX : _mm512_reduce_min_epi32(ix);
        const int highest = columns.increasing ? columns.index[x + 15] - s.originX : _mm512_reduce_max_epi32(ix);
        const int span = highest + 2 - lowest;
        if (span <= 32) {
            // Near the row's end the masks stop the loads at the last right-hand neighbour.
            const __mmask16 first = span >= 16 ? 0xffff : __mmask16((1u << span) - 1);
            const __mmask16 second = span >= 32 ? 0xffff : span > 16 ? __mmask16((1u << (span - 16)) - 1) : 0;
            const std::uint8_t* top = row0 + std::ptrdiff_t(lowest) * 4;
            const std::uint8_t* bottom = row1 + std::ptrdiff_t(lowest) * 4;
            __m512i top0, top1, bottom0, bottom1;
            if (lowest + 32 <= s.rowPixels) {
                // Masked loads are slow on some processors: whole ones wherever the row goes on far enough.
                top0 = _mm512_loadu_si512(top), top1 = _mm512_loadu_si512(top + 64);
                bottom0 = _mm512_loadu_si512(bottom), bottom1 = _mm512_loadu_si512(bottom + 64);
            } else {
                top0 = _mm512_maskz_loadu_epi32(first, top), top1 = _mm512_maskz_loadu_epi32(second, top + 64);
                bottom0 = _mm512_maskz_loadu_epi32(first, bottom);
                bottom1 = _mm512_maskz_loadu_epi32(second, bottom + 64);
            }
            __m512i left = _mm512_sub_epi32(ix, _mm512_set1_epi32(lowest)), right = _mm512_add_epi32(left, one);
            p00 = _mm512_permutex2var_epi32(top0, left, top1);
            p01 = _mm512_permutex2var_epi32(top0, right, top1);
            p10 = _mm512_permutex2var_epi32(bottom0, left, bottom1);
            p11 = _mm512_permutex2var_epi32(bottom0, right, bottom1);
        } else if (span <= 64) {
            __m512i top[4], bottom[4];
            const bool whole = lowest + 64 <= s.rowPixels;
            load64(row0 + std::ptrdiff_t(lowest) * 4, span, whole, top);
            load64(row1 + std::ptrdiff_t(lowest) * 4, span, whole, bottom);
            __m512i left = _mm512_sub_epi32(ix, _mm512_set1_epi32(lowest)), right = _mm512_add_epi32(left, one);
            p00 = pick64(top, left);
            p01 = pick64(top, right);
            p10 = pick64(bottom, left);
            p11 = pick64(bottom, right);
        } else {
            alignas(64) std::int32_t at[16];
            alignas(64) long long top[16], bottom[16];
            _mm512_store_si512(at, _mm512_slli_epi32(ix, 2));
            for (int k = 0; k < 16; ++k) {
                std::memcpy(&top[k], row0 + at[k], 8);
                std::memcpy(&bottom[k], row1 + at[k], 8);
            }
            __m512i top0 = _mm512_load_si512(top), top1 = _mm512_load_si512(top + 8);
            __m512i bottom0 = _mm512_load_si512(bottom), bottom1 = _mm512_load_si512(bottom + 8);
            p00 = _mm512_permutex2var_epi32(top0, even, top1);
            p01 = _mm512_permutex2var_epi32(top0, odd, top1);
            p10 = _mm512_permutex2var_epi32(bottom0, even, bottom1);
            p11 = _mm512_permutex2var_epi32(bottom0, odd, bottom1);
        }
        __m512i wxKeep = _mm512_sub_epi32(k256, wx);
        __m512i wx2 = _mm512_or_si512(wx, _mm512_slli_epi32(wx, 16));
        __m512i wxKeep2 = _mm512_or_si512(wxKeep, _mm512_slli_epi32(wxKeep, 16));
        __m512i topBR = across512(_mm512_and_si512(p00, pairMask), _mm512_and_si512(p01, pairMask), wxKeep2, wx2);
        __m512i topGA = across512(_mm512_and_si512(_mm512_srli_epi32(p00, 8), pairMask),
            _mm512_and_si512(_mm512_srli_epi32(p01, 8), pairMask), wxKeep2, wx2);
        __m512i bottomBR = across512(_mm512_and_si512(p10, pairMask), _mm512_and_si512(p11, pairMask), wxKeep2, wx2);
        __m512i bottomGA = across512(_mm512_and_si512(_mm512_srli_epi32(p10, 8), pairMask),
            _mm512_and_si512(_mm512_srli_epi32(p11, 8), pairMask), wxKeep2, wx2);
        __m512i result = _mm512_or_si512(_mm512_or_si512(down512(topBR, bottomBR, wyKeep16, wy16), alpha),
            _mm512_slli_epi32(down512(topGA, bottomGA, wyKeep16, wy16), 8));
        _mm512_storeu_si512(out + std::ptrdiff_t(x) * 4, result);
    }
    return x;
}

ORV_AVX512 inline __m512i weighted512(
    __m512i c000, __m512i c1, __m512i c2, __m512i c111, __m512i w0, __m512i w1, __m512i w2, __m512i w3)
{
    __m512i sum = _mm512_add_epi16(_mm512_add_epi16(_mm512_mullo_epi16(c000, w0), _mm512_mullo_epi16(c1, w1)),
        _mm512_add_epi16(_mm512_mullo_epi16(c2, w2), _mm512_mullo_epi16(c111, w3)));
    return _mm512_srli_epi16(_mm512_add_epi16(sum, _mm512_set1_epi16(128)), 8);
}

ORV_AVX512 inline void levels512(
    __m512i values, __m512i multiplier, __m512i top, __m512i step, __m512i& offset, __m512i& fraction)
{
    __m512i scaled = _mm512_srli_epi32(_mm512_mullo_epi32(values, multiplier), 18);
    __m512i index = _mm512_min_epi32(_mm512_srli_epi32(scaled, 8), top);
    fraction = _mm512_sub_epi32(scaled, _mm512_slli_epi32(index, 8));
    offset = _mm512_mullo_epi32(index, step);
}

// Sixteen pairs of neighbouring table entries, one 8-byte read at each byte offset: an entry's R, G, B and then the
// next red level's. Returns the first entries, as 4-byte reads would give them, and the second ones in `next`.
// Measured a little faster here than plain loads put into lanes (a 4-byte gather was the slower of the two).
ORV_AVX512 inline __m512i cornerPairs16(const std::uint8_t* entries, __m512i offsets, __m512i& next)
{
    const __m512i even = _mm512_setr_epi32(0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30);
    __m512i first = _mm512_i32gather_epi64(_mm512_castsi512_si256(offsets), entries, 1);
    __m512i second = _mm512_i32gather_epi64(_mm512_extracti64x4_epi64(offsets, 1), entries, 1);
    next = _mm512_permutex2var_epi32(_mm512_srli_epi64(first, 24), even, _mm512_srli_epi64(second, 24));
    return _mm512_permutex2var_epi32(first, even, second);
}

// Sixteen pixels at a time; translucent groups go pixel by pixel.
ORV_AVX512 int lookRowAvx512(const LookupTable& table, std::uint8_t* bgra, int count, int mix, bool opaque)
{
    const auto* entries = LookupTableAccess::entries(table);
    const int n = LookupTableAccess::size(table);
    const __m512i byteMask = _mm512_set1_epi32(0xff), pairMask = _mm512_set1_epi32(0x00ff00ff);
    const __m512i dr = _mm512_set1_epi32(3), dg = _mm512_set1_epi32(3 * n), db = _mm512_set1_epi32(3 * n * n);
    const __m512i greenBlue = _mm512_add_epi32(dg, db);
    const __m512i k256 = _mm512_set1_epi32(256), top = _mm512_set1_epi32(n - 2);
    const __m512i multiplier = _mm512_set1_epi32(int(LookupTableAccess::levelMultiplier(table)));
    const __m512i mixWeight = _mm512_set1_epi16(std::int16_t(mix));
    const __m512i keepWeight = _mm512_set1_epi16(std::int16_t(256 - mix));
    const __m512i alphaMask = _mm512_set1_epi32(int(0xff000000u)), round = _mm512_set1_epi16(128);
    int x = 0;
    for (; x + 16 <= count; x += 16) {
        std::uint8_t* p = bgra + std::ptrdiff_t(x) * 4;
        __m512i pixels = _mm512_loadu_si512(p);
        __m512i alpha = _mm512_and_si512(pixels, alphaMask);
        if (!opaque && _mm512_cmpneq_epi32_mask(alpha, alphaMask)) {
            for (int i = 0; i < 16; ++i)
                lookBgra(table, p + i * 4, mix);
            continue;
        }
        __m512i b = _mm512_and_si512(pixels, byteMask);
        __m512i g = _mm512_and_si512(_mm512_srli_epi32(pixels, 8), byteMask);
        __m512i r = _mm512_and_si512(_mm512_srli_epi32(pixels, 16), byteMask);
        __m512i offsetR, offsetG, offsetB, fr, fg, fb;
        levels512(r, multiplier, top, dr, offsetR, fr);
        levels512(g, multiplier, top, dg, offsetG, fg);
        levels512(b, multiplier, top, db, offsetB, fb);
        __m512i base = _mm512_add_epi32(_mm512_add_epi32(offsetR, offsetG), offsetB);
        __m512i high = _mm512_max_epi32(fr, _mm512_max_epi32(fg, fb));
        __m512i low = _mm512_min_epi32(fr, _mm512_min_epi32(fg, fb));
        __m512i middle = _mm512_sub_epi32(_mm512_sub_epi32(_mm512_add_epi32(_mm512_add_epi32(fr, fg), fb), high), low);
        const __mmask16 gOverR = _mm512_cmpgt_epi32_mask(fg, fr), bOverR = _mm512_cmpgt_epi32_mask(fb, fr),
                        bOverG = _mm512_cmpgt_epi32_mask(fb, fg);
        const __mmask16 redHighest = __mmask16(~(gOverR | bOverR));
        const __mmask16 greenHighest = __mmask16(~redHighest & ~bOverG);
        __m512i highStep = _mm512_mask_blend_epi32(redHighest, _mm512_mask_blend_epi32(greenHighest, db, dg), dr);
        const __mmask16 blueLowest = __mmask16(~(bOverG | bOverR));
        const __mmask16 greenLowest = __mmask16(~blueLowest & ~gOverR);
        __m512i lowStep = _mm512_mask_blend_epi32(blueLowest, _mm512_mask_blend_epi32(greenLowest, dr, dg), db);
        // Three 8-byte reads give the four corners: c000 with c100, c011 with c111, and the pair whose base is the
        // corner on the highest fraction's axis (green or blue), or else the one the lowest fraction's axis leaves.
        const __mmask16 redLowest = __mmask16(~blueLowest & ~greenLowest);
        __m512i c100, c111, thirdNext;
        __m512i c000 = cornerPairs16(entries, base, c100);
        __m512i c011 = cornerPairs16(entries, _mm512_add_epi32(base, greenBlue), c111);
        __m512i third = _mm512_add_epi32(
            base, _mm512_mask_blend_epi32(redHighest, highStep, _mm512_sub_epi32(greenBlue, lowStep)));
        __m512i thirdFirst = cornerPairs16(entries, third, thirdNext);
        __m512i c1 = _mm512_mask_blend_epi32(redHighest, thirdFirst, c100);
        __m512i c2 = _mm512_mask_blend_epi32(redLowest, thirdNext, c011);
        __m512i w0 = _mm512_sub_epi32(k256, high), w1 = _mm512_sub_epi32(high, middle),
                w2 = _mm512_sub_epi32(middle, low), w3 = low;
        w0 = _mm512_or_si512(w0, _mm512_slli_epi32(w0, 16));
        w1 = _mm512_or_si512(w1, _mm512_slli_epi32(w1, 16));
        w2 = _mm512_or_si512(w2, _mm512_slli_epi32(w2, 16));
        w3 = _mm512_or_si512(w3, _mm512_slli_epi32(w3, 16));
        __m512i redBlue = weighted512(_mm512_and_si512(c000, pairMask), _mm512_and_si512(c1, pairMask),
            _mm512_and_si512(c2, pairMask), _mm512_and_si512(c111, pairMask), w0, w1, w2, w3);
        __m512i green = weighted512(_mm512_and_si512(_mm512_srli_epi32(c000, 8), pairMask),
            _mm512_and_si512(_mm512_srli_epi32(c1, 8), pairMask), _mm512_and_si512(_mm512_srli_epi32(c2, 8), pairMask),
            _mm512_and_si512(_mm512_srli_epi32(c111, 8), pairMask), w0, w1, w2, w3);
        __m512i blueRed = _mm512_or_si512(_mm512_srli_epi32(redBlue, 16), _mm512_slli_epi32(redBlue, 16));
        if (mix < 256) {
            __m512i before = _mm512_and_si512(pixels, pairMask);
            blueRed = _mm512_srli_epi16(_mm512_add_epi16(_mm512_add_epi16(_mm512_mullo_epi16(before, keepWeight),
                                                             _mm512_mullo_epi16(blueRed, mixWeight)),
                                            round),
                8);
            green = _mm512_srli_epi16(
                _mm512_add_epi16(
                    _mm512_add_epi16(_mm512_mullo_epi16(g, keepWeight), _mm512_mullo_epi16(green, mixWeight)), round),
                8);
        }
        __m512i result
            = _mm512_or_si512(_mm512_or_si512(blueRed, alpha), _mm512_slli_epi32(_mm512_and_si512(green, byteMask), 8));
        _mm512_storeu_si512(p, result);
    }
    return x;
}

#pragma GCC diagnostic pop

#endif

}

void lookRow(const LookupTable& table, std::uint8_t* bgra, int count, int mix, bool opaque)
{
    if (mix <= 0)
        return;
    int x = 0;
#if ORV_HAVE_X86
    const Vectors widest = vectors();
    if (LookupTableAccess::levelMultiplier(table)) {
        if (widest >= Vectors::avx512)
            x = lookRowAvx512(table, bgra, count, mix, opaque);
        if (widest >= Vectors::avx2)
            x += lookRowAvx2(table, bgra + std::ptrdiff_t(x) * 4, count - x, mix, opaque);
    }
#endif
    for (std::uint8_t* p = bgra + std::ptrdiff_t(x) * 4; x < count; ++x, p += 4) {
        if (opaque)
            lookPixel(table, p[2], p[1], p[0], mix);
        else
            lookBgra(table, p, mix);
    }
}

void flattenRow(std::uint8_t* bgra, int count, std::uint32_t background)
{
    std::uint8_t colour[4];
    std::memcpy(colour, &background, 4);
    for (std::uint8_t* p = bgra; p < bgra + std::ptrdiff_t(count) * 4; p += 4) {
        const int a = p[3];
        if (a == 255)
            continue;
        if (a == 0) {
            std::memcpy(p, &background, 4);
            continue;
        }
        for (int c = 0; c < 3; ++c)
            p[c] = std::uint8_t(std::min(255, p[c] + (colour[c] * (255 - a) + 127) / 255));
        p[3] = 255;
    }
}

void sampleRow(const Source& s, const Columns& columns, const RowSample& row, std::uint8_t* out)
{
    const int count = int(columns.index.size());
    if (row.transparent) {
        std::memset(out, 0, std::size_t(count) * 4);
        return;
    }
    auto anywhere = [&](int from, int to) {
        for (int x = from; x < to; ++x) {
            if (columns.transparent[x])
                std::memset(out + std::ptrdiff_t(x) * 4, 0, 4);
            else
                sampleAnywhere(s, columns.index[x], columns.weight[x], row, out + std::ptrdiff_t(x) * 4);
        }
    };
    if (!row.interior || columns.interiorEnd <= columns.interiorBegin) {
        anywhere(0, count);
        return;
    }
    anywhere(0, columns.interiorBegin);
    int x = columns.interiorBegin;
#if ORV_HAVE_X86
    const Vectors widest = s.opaque ? vectors() : Vectors::plain;
    if (widest >= Vectors::avx512)
        x = sampleInteriorAvx512(s, columns, row, out, x, columns.interiorEnd);
    if (widest >= Vectors::avx2)
        x = sampleInteriorAvx2(s, columns, row, out, x, columns.interiorEnd);
#endif
    const std::uint8_t* row0 = s.at(s.originX, row.index);
    const std::uint8_t* row1 = row.weight == 0 ? row0 : s.at(s.originX, row.index + 1);
    for (; x < columns.interiorEnd; ++x)
        sampleInside(row0, row1, columns.index[x] - s.originX, columns.weight[x], row.weight, s.opaque,
            out + std::ptrdiff_t(x) * 4);
    anywhere(columns.interiorEnd, count);
}

}
