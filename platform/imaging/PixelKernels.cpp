// Bilinear sampling and the colour look over rows of BGRA pixels: plain loops, and AVX2 and AVX-512 forms chosen at
// run time that give the same bytes.

#include "platform/imaging/PixelKernels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ORV_HAVE_X86 1
#endif

namespace img::kernels {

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
    // Transparent columns hold index 0 and lie outside the interior, where only this is asked.
    increasing = std::is_sorted(index.begin() + interiorBegin, index.begin() + interiorEnd);
    quadFirst.clear();
    quadPick.clear();
    quadWeights.clear();
    quadReach = 8;
    quadLast = interiorBegin;
    // The four of columns x…x + 3, unless they lie too far apart.
    auto addFour = [&](int x) {
        const int first = index[std::size_t(x)];
        const int span = index[std::size_t(x) + 3] + 1 - first;
        if (span > 15)
            return false;
        if (span > 7)
            quadReach = 16;
        quadFirst.push_back(first);
        quadLast = x;
        for (int k = 0; k < 4; ++k) {
            const int w = weight[std::size_t(x + k)], left = index[std::size_t(x + k)] - first;
            quadPick.push_back(std::uint8_t(left));
            quadPick.push_back(std::uint8_t(w ? left + 1 : left));
            for (int c = 0; c < 4; ++c) {
                quadWeights.push_back(std::uint8_t(w ? 256 - w : 128));
                quadWeights.push_back(std::uint8_t(w ? w : 128));
            }
        }
        return true;
    };
    int x = interiorBegin;
    while (increasing && x + 4 <= interiorEnd && addFour(x))
        x += 4;
    if (quads() > 0 && x + 4 > interiorEnd && x < interiorEnd)
        addFour(interiorEnd - 4);
    if (quads() == 0)
        return;
    // Reads that would pass the interior's last right-hand neighbour start further left, where the interior reaches
    // that far: each four's pixels then lie between the read's start and that neighbour.
    const int end = index[std::size_t(interiorEnd) - 1] + 2;
    const int start = end - quadReach;
    if (start < index[std::size_t(interiorBegin)])
        return;
    for (int k = quads() - 1; k >= 0 && quadFirst[std::size_t(k)] > start; --k) {
        const int shift = quadFirst[std::size_t(k)] - start;
        quadFirst[std::size_t(k)] = start;
        for (int p = 0; p < 8; ++p)
            quadPick[8 * std::size_t(k) + std::size_t(p)]
                = std::uint8_t(quadPick[8 * std::size_t(k) + std::size_t(p)] + shift);
    }
}

int Columns::quadsWithin(const Source& source) const
{
    int quads = this->quads();
    while (quads > 0 && quadFirst[std::size_t(quads) - 1] - source.originX + quadReach > source.rowPixels)
        --quads;
    return quads;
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

// Any pixel, the rim and the outside taken as transparent. The pixel is made in a register and stored whole, once:
// the output row is seldom cached yet and each store waits its turn behind those before it for the row's lines (a
// pixel put together in memory byte by byte and read back whole would wait for all of them).
inline void sampleAnywhere(const Source& s, int ix, int wx, const RowSample& row, std::uint8_t* out)
{
    std::uint8_t p00[4], p01[4], p10[4], p11[4];
    fetch(s, ix, row.index, p00);
    fetch(s, ix + 1, row.index, p01);
    fetch(s, ix, row.index + 1, p10);
    fetch(s, ix + 1, row.index + 1, p11);
    int wy = row.weight;
    std::uint32_t pixel = 0; // B, G, R, A bytes, little-endian.
    for (int c = 0; c < 4; ++c) {
        int top = p00[c] * (256 - wx) + p01[c] * wx;
        int bottom = p10[c] * (256 - wx) + p11[c] * wx;
        pixel |= std::uint32_t((top * (256 - wy) + bottom * wy + 32768) >> 16) << (8 * c);
    }
    std::memcpy(out, &pixel, 4);
}

// A pixel whose four neighbours all lie inside the source.
inline void sampleInside(
    const std::uint8_t* row0, const std::uint8_t* row1, int ix, int wx, int wy, bool opaque, std::uint8_t* out)
{
    const std::uint8_t* a = row0 + std::ptrdiff_t(ix) * 4;
    const std::uint8_t* b = row1 + std::ptrdiff_t(ix) * 4;
    // Made in a register and stored whole, as sampleAnywhere stores its pixel.
    std::uint32_t pixel = opaque ? 0xff000000u : 0;
    for (int c = 0; c < (opaque ? 3 : 4); ++c) {
        int top = a[c] * (256 - wx) + a[c + 4] * wx;
        int bottom = b[c] * (256 - wx) + b[c + 4] * wx;
        pixel |= std::uint32_t((top * (256 - wy) + bottom * wy + 32768) >> 16) << (8 * c);
    }
    std::memcpy(out, &pixel, 4);
}

// A kept row holds, for each block of 32 output columns, 96 values of 16 bits: the blue and red of columns 0…31 in
// turn (as the pixels' 32-bit lanes hold them with green and alpha taken out), then their greens in the order the
// blend down takes them apart again within 128-bit lanes: columns 4k…4k+3, then 16 + 4k…16 + 4k + 3, for k = 0…3.
// Each value is the across sum a·(256 − wx) + b·wx less 32768, so that it fits a signed 16-bit lane. Every form
// writes and reads the same layout; kept rows in fours have one of their own (see acrossQuadsPlain), which the
// plain and AVX2 forms share.
constexpr int valuesPerBlock = 96;
static_assert(WeightedRows::block == 32);

// The values a kept row of `interior` columns may take: four a column in fours, whole cache lines of them.
constexpr std::size_t rowValues(int interior)
{
    return std::size_t((interior + 7) & ~7) * 4;
}

// Asks for the output's cache lines some way ahead of the blend's stores, which otherwise wait on each line in turn
// (the row is not yet cached: a picture the size of the preview is far larger than the caches near the core). A hint
// only: never a fault, wherever it points.
constexpr std::ptrdiff_t writeAhead = 768;

inline void prefetchForWriting(const std::uint8_t* out)
{
    const auto at = reinterpret_cast<std::uintptr_t>(out) + std::uintptr_t(writeAhead);
    __builtin_prefetch(reinterpret_cast<const void*>(at), 1);
    __builtin_prefetch(reinterpret_cast<const void*>(at + 64), 1);
}

// As prefetchForWriting, `ahead` bytes on, each line asked for to be owned (a processor without the instruction takes
// it as no operation): the window's rows were last read by the display server, and a store to a line another core
// holds waits for it to let go. The blend asks for the next output row's lines where it is known, which then come
// from the row's first line on, not only some way into it.
__attribute__((target("avx2,prfchw"))) inline void prefetchAheadForWriting(
    const std::uint8_t* out, std::ptrdiff_t ahead)
{
    const auto at = reinterpret_cast<std::uintptr_t>(out) + std::uintptr_t(ahead);
    __builtin_prefetch(reinterpret_cast<const void*>(at), 1);
    __builtin_prefetch(reinterpret_cast<const void*>(at + 64), 1);
}

// Asks for the row below's pixels while this row is weighed: the next row weighed is nearly always that one, and
// its loads would otherwise each wait on memory (a frame is far larger than the caches near the core).
inline void prefetchBelow(const std::uint8_t* at, std::ptrdiff_t stride)
{
    const auto below = reinterpret_cast<std::uintptr_t>(at) + std::uintptr_t(stride);
    __builtin_prefetch(reinterpret_cast<const void*>(below));
    __builtin_prefetch(reinterpret_cast<const void*>(below + 64));
}

inline int greenSlot(int p)
{
    const int q = p & 15;
    return 64 + 8 * (q >> 2) + (p >= 16 ? 4 : 0) + (q & 3);
}

void acrossPlain(
    const std::uint8_t* row, const Columns& columns, int originX, int begin, int blocks, std::uint16_t* into)
{
    for (int b = 0; b < blocks; ++b, into += valuesPerBlock)
        for (int p = 0; p < WeightedRows::block; ++p) {
            const int x = begin + b * WeightedRows::block + p;
            const std::uint8_t* a = row + std::ptrdiff_t(columns.index[x] - originX) * 4;
            const int wx = columns.weight[x];
            auto across = [&](int c) { return std::uint16_t((a[c] * (256 - wx) + a[c + 4] * wx) ^ 0x8000); };
            into[2 * p] = across(0);
            into[2 * p + 1] = across(2);
            into[greenSlot(p)] = across(1);
        }
}

void downPlain(const std::uint16_t* top, const std::uint16_t* bottom, int wy, int blocks, std::uint8_t* out)
{
    for (int b = 0; b < blocks; ++b, top += valuesPerBlock, bottom += valuesPerBlock)
        for (int p = 0; p < WeightedRows::block; ++p, out += 4) {
            auto down = [&](int slot) {
                const int t = top[slot] ^ 0x8000, u = bottom[slot] ^ 0x8000;
                return std::uint8_t((t * (256 - wy) + u * wy + 32768) >> 16);
            };
            out[0] = down(2 * p);
            out[1] = down(greenSlot(p));
            out[2] = down(2 * p + 1);
            out[3] = 255;
        }
}

// Kept rows in fours hold each column's blue, green, red and alpha in turn, 16 bits each, as the blocks' values are:
// the across sum less 32768.
void acrossQuadsPlain(const std::uint8_t* row, const Columns& columns, int originX, int quads, std::uint16_t* into)
{
    for (int k = 0; k < quads; ++k) {
        const std::uint8_t* from = row + std::ptrdiff_t(columns.quadFirst[std::size_t(k)] - originX) * 4;
        const std::uint8_t* pick = columns.quadPick.data() + 8 * std::size_t(k);
        const std::uint8_t* weights = columns.quadWeights.data() + 32 * std::size_t(k);
        for (int p = 0; p < 4; ++p, into += 4)
            for (int c = 0; c < 4; ++c) {
                const int sum = from[pick[2 * p] * 4 + c] * weights[8 * p + 2 * c]
                    + from[pick[2 * p + 1] * 4 + c] * weights[8 * p + 2 * c + 1];
                into[c] = std::uint16_t(sum ^ 0x8000);
            }
    }
}

// `lastAt`: the last four's first column, counted from the first four's.
void downQuadsPlain(
    const std::uint16_t* top, const std::uint16_t* bottom, int wy, int quads, int lastAt, std::uint8_t* out)
{
    for (int p = 0; p < 4 * quads; ++p, top += 4, bottom += 4) {
        std::uint8_t* to = out + std::ptrdiff_t(p < 4 * (quads - 1) ? p : lastAt + p % 4) * 4;
        for (int c = 0; c < 3; ++c) {
            const int t = top[c] ^ 0x8000, u = bottom[c] ^ 0x8000;
            to[c] = std::uint8_t((t * (256 - wy) + u * wy + 32768) >> 16);
        }
        to[3] = 255;
    }
}

#if ORV_HAVE_X86

// Four columns at a time from one 32-byte read each: the eight pixels from the four's first, flipped to signed
// bytes (v − 128), each column's two picked into a 128-bit lane and their bytes interleaved channel by channel, then
// one multiply-add of byte pairs under the unsigned weights: (256 − wx)(a − 128) + wx(b − 128) is the across sum less
// 32768, exactly, in 16 bits. Where the fours reach sixteen pixels, two reads: each pixel picked from both and the
// second's taken where its index is 8 or more.
struct QuadsAvx2 {
    const std::int32_t* first;
    const std::uint8_t* pick;
    const std::uint8_t* weights;
    bool wide;

    explicit QuadsAvx2(const Columns& columns)
        : first(columns.quadFirst.data())
        , pick(columns.quadPick.data())
        , weights(columns.quadWeights.data())
        , wide(columns.quadReach > 8)
    {
    }

    // Four k's sums from a row whose pixel 0 is at `start`.
    __attribute__((target("avx2"))) __m256i across(const std::uint8_t* start, int k) const
    {
        const __m256i flip = _mm256_set1_epi8(char(0x80));
        const __m256i interleave = _mm256_setr_epi8(
            0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15, 0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15);
        const auto* from = reinterpret_cast<const __m256i*>(start + std::ptrdiff_t(first[k]) * 4);
        const __m256i lanes = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pick + 8 * k)));
        __m256i picked = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(from), lanes);
        if (wide) {
            // The index's bit 3 moved to the sign bit, which chooses between the two reads.
            picked = _mm256_castps_si256(_mm256_blendv_ps(_mm256_castsi256_ps(picked),
                _mm256_castsi256_ps(_mm256_permutevar8x32_epi32(_mm256_loadu_si256(from + 1), lanes)),
                _mm256_castsi256_ps(_mm256_slli_epi32(lanes, 28))));
        }
        const __m256i pairs = _mm256_shuffle_epi8(_mm256_xor_si256(picked, flip), interleave);
        return _mm256_maddubs_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + 32 * k)), pairs);
    }
};

__attribute__((target("avx2"))) void acrossQuadsAvx2(
    const Source& s, const std::uint8_t* row, const Columns& columns, int quads, std::uint16_t* into)
{
    const std::uint8_t* start = row - std::ptrdiff_t(s.originX) * 4;
    const QuadsAvx2 fours(columns);
    if (fours.wide) {
        for (int k = 0; k < quads; ++k, into += 16) {
            if (k % 2 == 0)
                prefetchBelow(start + std::ptrdiff_t(fours.first[k]) * 4, s.stride);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(into), fours.across(start, k));
        }
        return;
    }
    // Four fours a turn, the row below asked for once for them.
    int k = 0;
    for (; k + 4 <= quads; k += 4, into += 64) {
        prefetchBelow(start + std::ptrdiff_t(fours.first[k]) * 4, s.stride);
#pragma GCC unroll 4
        for (int q = 0; q < 4; ++q)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(into + 16 * q), fours.across(start, k + q));
    }
    if (k < quads)
        prefetchBelow(start + std::ptrdiff_t(fours.first[k]) * 4, s.stride);
    for (; k < quads; ++k, into += 16)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(into), fours.across(start, k));
}

// Four columns' values blended down, in 32-bit lanes exactly as `blend` does, and back to 16 bits in their order.
__attribute__((target("avx2"))) inline __m256i downFour(__m256i t, __m256i u, __m256i weights)
{
    const __m256i round = _mm256_set1_epi32((1 << 23) + (1 << 15));
    // The first and third column, then the second and fourth.
    const __m256i low
        = _mm256_srli_epi32(_mm256_add_epi32(_mm256_madd_epi16(_mm256_unpacklo_epi16(t, u), weights), round), 16);
    const __m256i high
        = _mm256_srli_epi32(_mm256_add_epi32(_mm256_madd_epi16(_mm256_unpackhi_epi16(t, u), weights), round), 16);
    return _mm256_packus_epi32(low, high);
}

__attribute__((target("avx2"))) inline __m256i downFour(
    const std::uint16_t* top, const std::uint16_t* bottom, __m256i weights)
{
    return downFour(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(top)),
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom)), weights);
}

// A four's values on a source row's centre, the row taken alone: (sum · 256 + 32768) >> 16 is (sum + 128) >> 8, as
// downFour gives it under either weight, 0 or 256, in 16-bit lanes without unpacking.
__attribute__((target("avx2"))) inline __m256i aloneFour(__m256i t)
{
    const __m256i sum = _mm256_xor_si256(t, _mm256_set1_epi16(std::int16_t(0x8000)));
    return _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_set1_epi16(128)), 8);
}

// Two fours' values in 16-bit lanes stored as eight opaque pixels; returns where the next go.
__attribute__((target("avx2"))) inline std::uint8_t* storeEight(__m256i first, __m256i second, std::uint8_t* out)
{
    const __m256i bytes = _mm256_permute4x64_epi64(_mm256_packus_epi16(first, second), 0xd8);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_or_si256(bytes, _mm256_set1_epi32(int(0xff000000u))));
    return out + 32;
}

__attribute__((target("avx2"))) inline void storeFour(__m256i four, std::uint8_t* out)
{
    const __m256i bytes = _mm256_permute4x64_epi64(_mm256_packus_epi16(four, four), 0xd8);
    _mm_storeu_si128(
        reinterpret_cast<__m128i*>(out), _mm_or_si128(_mm256_castsi256_si128(bytes), _mm_set1_epi32(int(0xff000000u))));
}

// The fours a row stores eight columns at a time, before the last one where it overlaps the one before (at
// `lastAt` columns from the first four's first, not 4 · (quads − 1)): it is stored on its own.
inline int foursTogether(int quads, int lastAt)
{
    return quads > 0 && lastAt != 4 * (quads - 1) ? quads - 1 : quads;
}

// Eight columns at a time: two fours to bytes, their halves put back in order.
__attribute__((target("avx2,prfchw"))) void downQuadsAvx2(const std::uint16_t* top, const std::uint16_t* bottom, int wy,
    int quads, int lastAt, std::uint8_t* out, std::ptrdiff_t below)
{
    const __m256i weights = _mm256_set1_epi32((wy << 16) | (256 - wy));
    const int together = foursTogether(quads, lastAt);
    const std::ptrdiff_t ahead = below ? below : writeAhead;
    std::uint8_t* to = out;
    int k = 0;
    // Four eights a turn, their lines asked for once for them.
    for (; k + 8 <= together; k += 8) {
        prefetchAheadForWriting(to, ahead);
#pragma GCC unroll 4
        for (int e = 0; e < 8; e += 2)
            to = storeEight(downFour(top + 16 * (k + e), bottom + 16 * (k + e), weights),
                downFour(top + 16 * (k + e) + 16, bottom + 16 * (k + e) + 16, weights), to);
    }
    if (k + 2 <= together)
        prefetchAheadForWriting(to, ahead);
    for (; k + 2 <= together; k += 2)
        to = storeEight(downFour(top + 16 * k, bottom + 16 * k, weights),
            downFour(top + 16 * k + 16, bottom + 16 * k + 16, weights), to);
    if (k < together)
        storeFour(downFour(top + 16 * k, bottom + 16 * k, weights), to);
    if (together < quads)
        storeFour(downFour(top + 16 * together, bottom + 16 * together, weights), out + std::ptrdiff_t(lastAt) * 4);
}

// The first `quads` fours of an interior row sampled in registers, eight columns at a time: each four weighted
// across both source rows (the one row alone where it lies on a row's centre) and blended down at once, the bytes
// kept rows give them, without keeping rows that no other output row takes.
__attribute__((target("avx2"))) void sampleFoursAvx2(
    const Source& s, const Columns& columns, const RowSample& row, int quads, std::uint8_t* out)
{
    const QuadsAvx2 fours(columns);
    std::uint8_t* to = out + std::ptrdiff_t(columns.interiorBegin) * 4;
    const int together = foursTogether(quads, columns.quadsEnd(quads) - 4 - columns.interiorBegin);
    std::uint8_t* last = out + std::ptrdiff_t(columns.quadsEnd(quads) - 4) * 4;
    int k = 0;
    if (row.weight <= 0 || row.weight >= 256) {
        const std::uint8_t* alone = s.at(0, row.weight <= 0 ? row.index : row.index + 1);
        for (; k + 2 <= together; k += 2)
            to = storeEight(aloneFour(fours.across(alone, k)), aloneFour(fours.across(alone, k + 1)), to);
        for (; k < quads; ++k)
            storeFour(aloneFour(fours.across(alone, k)), k < together ? to : last);
        return;
    }
    const std::uint8_t* upper = s.at(0, row.index);
    const std::uint8_t* lower = s.at(0, row.index + 1);
    const __m256i weights = _mm256_set1_epi32((row.weight << 16) | (256 - row.weight));
    for (; k + 2 <= together; k += 2)
        to = storeEight(downFour(fours.across(upper, k), fours.across(lower, k), weights),
            downFour(fours.across(upper, k + 1), fours.across(lower, k + 1), weights), to);
    for (; k < quads; ++k)
        storeFour(downFour(fours.across(upper, k), fours.across(lower, k), weights), k < together ? to : last);
}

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

// Eight columns' left and right pixels in one row, `at` their byte offsets from it.
__attribute__((target("avx2"))) inline void neighbours(
    const std::uint8_t* row, const std::int32_t* at, __m256i& left, __m256i& right)
{
    __m256i first = pairs(row, at, 0, 1, 4, 5), second = pairs(row, at, 2, 3, 6, 7);
    left = _mm256_castps_si256(
        _mm256_shuffle_ps(_mm256_castsi256_ps(first), _mm256_castsi256_ps(second), _MM_SHUFFLE(2, 0, 2, 0)));
    right = _mm256_castps_si256(
        _mm256_shuffle_ps(_mm256_castsi256_ps(first), _mm256_castsi256_ps(second), _MM_SHUFFLE(3, 1, 3, 1)));
}

// As `neighbours`, for eight columns at `ix` pixels from the row's start, none lower than `lowest` nor higher than
// `highest`: when they lie within 16 pixels (any enlargement, and reductions to about half) and the row goes on that
// far, the row's pixels are read as two 32-byte loads and each pixel picked out of them.
__attribute__((target("avx2"))) inline void neighboursNear(
    const Source& s, const std::uint8_t* row, __m256i ix, int lowest, int highest, __m256i& left, __m256i& right)
{
    if (highest + 2 - lowest > 16 || lowest + 16 > s.rowPixels) {
        alignas(32) std::int32_t at[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(at), _mm256_slli_epi32(ix, 2));
        neighbours(row, at, left, right);
        return;
    }
    const auto* from = reinterpret_cast<const __m256i*>(row + std::ptrdiff_t(lowest) * 4);
    const __m256i first = _mm256_loadu_si256(from), second = _mm256_loadu_si256(from + 1);
    const __m256i seven = _mm256_set1_epi32(7);
    // Each pick takes its index's low three bits: the second load's pixels where the index is 8 or more.
    const __m256i at = _mm256_sub_epi32(ix, _mm256_set1_epi32(lowest));
    const __m256i next = _mm256_add_epi32(at, _mm256_set1_epi32(1));
    left = _mm256_blendv_epi8(
        _mm256_permutevar8x32_epi32(first, at), _mm256_permutevar8x32_epi32(second, at), _mm256_cmpgt_epi32(at, seven));
    right = _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(first, next), _mm256_permutevar8x32_epi32(second, next),
        _mm256_cmpgt_epi32(next, seven));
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
        __m256i p00, p01, p10, p11;
        neighbours(row0b, at, p00, p01);
        neighbours(row1b, at, p10, p11);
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

// One row weighted across whole blocks, eight columns at a time.
__attribute__((target("avx2"))) void acrossAvx2(
    const Source& s, const std::uint8_t* row, const Columns& columns, int begin, int blocks, std::uint16_t* into)
{
    const int originX = s.originX;
    const __m256i k256 = _mm256_set1_epi32(256), pairMask = _mm256_set1_epi32(0x00ff00ff);
    const __m256i byteMask = _mm256_set1_epi32(0xff), bias = _mm256_set1_epi16(std::int16_t(0x8000));
    const __m256i origin = _mm256_set1_epi32(originX);
    for (int b = 0; b < blocks; ++b, into += valuesPerBlock) {
        __m256i green[4];
        for (int g = 0; g < 4; ++g) {
            const int x = begin + b * WeightedRows::block + g * 8;
            __m256i ix = _mm256_sub_epi32(
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns.index.data() + x)), origin);
            __m256i wx = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns.weight.data() + x));
            // Mirrored columns go pair by pair.
            const int lowest = columns.increasing ? columns.index[x] - originX : 0;
            const int highest = columns.increasing ? columns.index[x + 7] - originX : s.rowPixels;
            if (g % 2 == 0)
                prefetchBelow(row + std::ptrdiff_t(lowest) * 4, s.stride);
            __m256i left, right;
            neighboursNear(s, row, ix, lowest, highest, left, right);
            __m256i wxKeep = _mm256_sub_epi32(k256, wx);
            __m256i wx2 = _mm256_or_si256(wx, _mm256_slli_epi32(wx, 16));
            __m256i wxKeep2 = _mm256_or_si256(wxKeep, _mm256_slli_epi32(wxKeep, 16));
            __m256i blueRed = across(_mm256_and_si256(left, pairMask), _mm256_and_si256(right, pairMask), wxKeep2, wx2);
            green[g] = across(_mm256_and_si256(_mm256_srli_epi32(left, 8), byteMask),
                _mm256_and_si256(_mm256_srli_epi32(right, 8), byteMask), wxKeep2, wx2);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(into + 16 * g), _mm256_xor_si256(blueRed, bias));
        }
        // Greens of at most 65 280 in 32-bit lanes pack to 16 bits unchanged.
        _mm256_storeu_si256(
            reinterpret_cast<__m256i*>(into + 64), _mm256_xor_si256(_mm256_packus_epi32(green[0], green[2]), bias));
        _mm256_storeu_si256(
            reinterpret_cast<__m256i*>(into + 80), _mm256_xor_si256(_mm256_packus_epi32(green[1], green[3]), bias));
    }
}

// (top·(256 − wy) + bottom·wy + 32768) >> 16 of sixteen kept values, in 32-bit lanes: the first four of each 128-bit
// lane in `low`, the last four in `high`. With t = top − 32768 and u likewise, the sum is t·(256 − wy) + u·wy +
// 2^23 + 2^15, and one multiply-add of the interleaved pairs gives the first two terms exactly.
__attribute__((target("avx2"))) inline void blend(
    const std::uint16_t* top, const std::uint16_t* bottom, __m256i weights, __m256i& low, __m256i& high)
{
    const __m256i round = _mm256_set1_epi32((1 << 23) + (1 << 15));
    __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top));
    __m256i u = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom));
    low = _mm256_srli_epi32(_mm256_add_epi32(_mm256_madd_epi16(_mm256_unpacklo_epi16(t, u), weights), round), 16);
    high = _mm256_srli_epi32(_mm256_add_epi32(_mm256_madd_epi16(_mm256_unpackhi_epi16(t, u), weights), round), 16);
}

// Whole blocks blended down from two kept rows, eight pixels at a time.
__attribute__((target("avx2"))) void downAvx2(
    const std::uint16_t* top, const std::uint16_t* bottom, int wy, int blocks, std::uint8_t* out)
{
    const __m256i weights = _mm256_set1_epi32((wy << 16) | (256 - wy));
    const __m256i alpha = _mm256_set1_epi32(int(0xff000000u));
    for (int b = 0; b < blocks; ++b, top += valuesPerBlock, bottom += valuesPerBlock) {
        prefetchForWriting(out);
        // Columns 0…7 and 16…23, then 8…15 and 24…31.
        __m256i green[4];
        blend(top + 64, bottom + 64, weights, green[0], green[2]);
        blend(top + 80, bottom + 80, weights, green[1], green[3]);
        for (int g = 0; g < 4; ++g, out += 32) {
            __m256i low, high;
            blend(top + 16 * g, bottom + 16 * g, weights, low, high);
            __m256i result = _mm256_or_si256(
                _mm256_or_si256(_mm256_packus_epi32(low, high), alpha), _mm256_slli_epi32(green[g], 8));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), result);
        }
    }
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

// The left and right neighbours of sixteen output pixels in one row, `ix` pixels from its start and none lower than
// `lowest` nor higher than `highest`. When they lie within 32 pixels (any enlargement, and reductions to about half),
// the row's pixels are read as two 64-byte loads and each pixel's neighbours picked out of them; within 64
// (reductions to about a quarter), as four; otherwise each pair is one 8-byte load.
ORV_AVX512 inline void neighbours512(
    const Source& s, const std::uint8_t* row, __m512i ix, int lowest, int highest, __m512i& left, __m512i& right)
{
    const __m512i one = _mm512_set1_epi32(1);
    const int span = highest + 2 - lowest;
    if (span <= 32) {
        const std::uint8_t* from = row + std::ptrdiff_t(lowest) * 4;
        __m512i first, second;
        if (lowest + 32 <= s.rowPixels) {
            // Masked loads are slow on some processors: whole ones wherever the row goes on far enough.
            first = _mm512_loadu_si512(from), second = _mm512_loadu_si512(from + 64);
        } else {
            // Near the row's end the masks stop the loads at the last right-hand neighbour.
            const __mmask16 firstMask = span >= 16 ? 0xffff : __mmask16((1u << span) - 1);
            const __mmask16 secondMask = span >= 32 ? 0xffff : span > 16 ? __mmask16((1u << (span - 16)) - 1) : 0;
            first = _mm512_maskz_loadu_epi32(firstMask, from);
            second = _mm512_maskz_loadu_epi32(secondMask, from + 64);
        }
        __m512i at = _mm512_sub_epi32(ix, _mm512_set1_epi32(lowest));
        left = _mm512_permutex2var_epi32(first, at, second);
        right = _mm512_permutex2var_epi32(first, _mm512_add_epi32(at, one), second);
        return;
    }
    if (span <= 64) {
        __m512i pixels[4];
        load64(row + std::ptrdiff_t(lowest) * 4, span, lowest + 64 <= s.rowPixels, pixels);
        const __m512i at = _mm512_sub_epi32(ix, _mm512_set1_epi32(lowest));
        left = pick64(pixels, at);
        right = pick64(pixels, _mm512_add_epi32(at, one));
        return;
    }
    const __m512i even = _mm512_setr_epi32(0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30);
    alignas(64) std::int32_t at[16];
    alignas(64) long long pairs[16];
    _mm512_store_si512(at, _mm512_slli_epi32(ix, 2));
    for (int k = 0; k < 16; ++k)
        std::memcpy(&pairs[k], row + at[k], 8);
    __m512i first = _mm512_load_si512(pairs), second = _mm512_load_si512(pairs + 8);
    left = _mm512_permutex2var_epi32(first, even, second);
    right = _mm512_permutex2var_epi32(first, _mm512_add_epi32(even, one), second);
}

// The least and greatest of sixteen columns' left pixels, from the row's start.
ORV_AVX512 inline void extent512(const Columns& columns, int x, int originX, __m512i ix, int& lowest, int& highest)
{
    lowest = columns.increasing ? columns.index[x] - originX : _mm512_reduce_min_epi32(ix);
    highest = columns.increasing ? columns.index[x + 15] - originX : _mm512_reduce_max_epi32(ix);
}

// Sixteen pixels at a time of an opaque source's interior; returns where it stopped.
ORV_AVX512 int sampleInteriorAvx512(
    const Source& s, const Columns& columns, const RowSample& row, std::uint8_t* out, int begin, int end)
{
    const std::uint8_t* row0 = s.at(s.originX, row.index);
    // A row sampled on a source row's centre reads that row alone (as every row of a reduction by 3 does).
    const std::uint8_t* row1 = row.weight == 0 ? row0 : s.at(s.originX, row.index + 1);
    const __m512i k256 = _mm512_set1_epi32(256), pairMask = _mm512_set1_epi32(0x00ff00ff);
    const __m512i wy16 = _mm512_set1_epi16(std::int16_t(row.weight));
    const __m512i wyKeep16 = _mm512_set1_epi16(std::int16_t(256 - row.weight));
    const __m512i alpha = _mm512_set1_epi32(int(0xff000000u));
    const __m512i origin = _mm512_set1_epi32(s.originX);
    int x = begin;
    for (; x + 16 <= end; x += 16) {
        __m512i ix = _mm512_sub_epi32(_mm512_loadu_si512(columns.index.data() + x), origin);
        __m512i wx = _mm512_loadu_si512(columns.weight.data() + x);
        int lowest, highest;
        extent512(columns, x, s.originX, ix, lowest, highest);
        __m512i p00, p01, p10, p11;
        neighbours512(s, row0, ix, lowest, highest, p00, p01);
        neighbours512(s, row1, ix, lowest, highest, p10, p11);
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

// One row weighted across whole blocks, sixteen columns at a time.
ORV_AVX512 void acrossAvx512(
    const Source& s, const std::uint8_t* row, const Columns& columns, int begin, int blocks, std::uint16_t* into)
{
    const __m512i k256 = _mm512_set1_epi32(256), pairMask = _mm512_set1_epi32(0x00ff00ff);
    const __m512i byteMask = _mm512_set1_epi32(0xff), bias = _mm512_set1_epi16(std::int16_t(0x8000));
    const __m512i origin = _mm512_set1_epi32(s.originX);
    for (int b = 0; b < blocks; ++b, into += valuesPerBlock) {
        __m512i green[2];
        for (int g = 0; g < 2; ++g) {
            const int x = begin + b * WeightedRows::block + g * 16;
            __m512i ix = _mm512_sub_epi32(_mm512_loadu_si512(columns.index.data() + x), origin);
            __m512i wx = _mm512_loadu_si512(columns.weight.data() + x);
            int lowest, highest;
            extent512(columns, x, s.originX, ix, lowest, highest);
            prefetchBelow(row + std::ptrdiff_t(lowest) * 4, s.stride);
            __m512i left, right;
            neighbours512(s, row, ix, lowest, highest, left, right);
            __m512i wxKeep = _mm512_sub_epi32(k256, wx);
            __m512i wx2 = _mm512_or_si512(wx, _mm512_slli_epi32(wx, 16));
            __m512i wxKeep2 = _mm512_or_si512(wxKeep, _mm512_slli_epi32(wxKeep, 16));
            __m512i blueRed
                = across512(_mm512_and_si512(left, pairMask), _mm512_and_si512(right, pairMask), wxKeep2, wx2);
            green[g] = across512(_mm512_and_si512(_mm512_srli_epi32(left, 8), byteMask),
                _mm512_and_si512(_mm512_srli_epi32(right, 8), byteMask), wxKeep2, wx2);
            _mm512_storeu_si512(into + 32 * g, _mm512_xor_si512(blueRed, bias));
        }
        _mm512_storeu_si512(into + 64, _mm512_xor_si512(_mm512_packus_epi32(green[0], green[1]), bias));
    }
}

// As `blend`, over 32 kept values.
ORV_AVX512 inline void blend512(
    const std::uint16_t* top, const std::uint16_t* bottom, __m512i weights, __m512i& low, __m512i& high)
{
    const __m512i round = _mm512_set1_epi32((1 << 23) + (1 << 15));
    __m512i t = _mm512_loadu_si512(top), u = _mm512_loadu_si512(bottom);
    low = _mm512_srli_epi32(_mm512_add_epi32(_mm512_madd_epi16(_mm512_unpacklo_epi16(t, u), weights), round), 16);
    high = _mm512_srli_epi32(_mm512_add_epi32(_mm512_madd_epi16(_mm512_unpackhi_epi16(t, u), weights), round), 16);
}

// Whole blocks blended down from two kept rows, sixteen pixels at a time.
ORV_AVX512 void downAvx512(const std::uint16_t* top, const std::uint16_t* bottom, int wy, int blocks, std::uint8_t* out)
{
    const __m512i weights = _mm512_set1_epi32((wy << 16) | (256 - wy));
    const __m512i alpha = _mm512_set1_epi32(int(0xff000000u));
    for (int b = 0; b < blocks; ++b, top += valuesPerBlock, bottom += valuesPerBlock) {
        prefetchForWriting(out);
        __m512i green[2];
        blend512(top + 64, bottom + 64, weights, green[0], green[1]);
        for (int g = 0; g < 2; ++g, out += 64) {
            __m512i low, high;
            blend512(top + 32 * g, bottom + 32 * g, weights, low, high);
            // Blue and red, green moved up a byte, and alpha: one three-way or.
            __m512i result = _mm512_ternarylogic_epi32(
                _mm512_packus_epi32(low, high), _mm512_slli_epi32(green[g], 8), alpha, 0xfe);
            _mm512_storeu_si512(out, result);
        }
    }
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
    const std::uint8_t* end = bgra + std::ptrdiff_t(count) * 4;
    for (std::uint8_t* p = bgra; p < end;) {
        // Opaque pixels, which most rows are made of, eight at a time.
        if (end - p >= 32) {
            std::uint64_t eight[4];
            std::memcpy(eight, p, 32);
            constexpr std::uint64_t alphas = 0xff000000ff000000ull;
            if ((eight[0] & eight[1] & eight[2] & eight[3] & alphas) == alphas) {
                p += 32;
                continue;
            }
        }
        const int a = p[3];
        if (a == 0) {
            std::memcpy(p, &background, 4);
        } else if (a < 255) {
            for (int c = 0; c < 3; ++c)
                p[c] = std::uint8_t(std::min(255, p[c] + (colour[c] * (255 - a) + 127) / 255));
            p[3] = 255;
        }
        p += 4;
    }
}

std::size_t WeightedRows::bytesFor(const Source& source, const Columns& columns)
{
    // Rows are kept where the interior holds a block at least, in fours or in blocks: room for four values a
    // column, which is more than a block's three, and the cache lines the vector loads want.
    const int interior = source.opaque ? columns.interiorEnd - columns.interiorBegin : 0;
    return interior >= block ? 2 * rowValues(interior) * sizeof(std::uint16_t) + 64 : 0;
}

WeightedRows::WeightedRows(const Source& source, const Columns& columns, std::uint8_t* memory, std::ptrdiff_t below)
    : m_source(&source)
    , m_columns(&columns)
    , m_begin(columns.interiorBegin)
    , m_end(columns.interiorBegin)
    , m_below(below)
{
    if (!bytesFor(source, columns))
        return;
    const int interior = columns.interiorEnd - columns.interiorBegin;
    if (vectors() == Vectors::avx2) {
        // Fours whose 32-byte read stays within the row (the last few of a frame read to its right edge go pixel
        // by pixel), unless blocks would cover a block more.
        const int quads = columns.quadsWithin(source);
        if (quads > 0 && columns.quadsEnd(quads) - m_begin + block > interior / block * block)
            m_quads = quads;
    }
    if (!m_quads)
        m_blocks = interior / block;
    m_end = m_quads ? columns.quadsEnd(m_quads) : m_begin + block * m_blocks;
    auto* aligned
        = reinterpret_cast<std::uint16_t*>((reinterpret_cast<std::uintptr_t>(memory) + 63) & ~std::uintptr_t(63));
    m_rows[0] = aligned;
    m_rows[1] = aligned + rowValues(interior);
}

void WeightedRows::rowsFor(const RowSample& row, const std::uint16_t*& top, const std::uint16_t*& bottom)
{
    if (row.weight <= 0 || row.weight >= 256) {
        top = bottom = weighed(row.weight <= 0 ? row.index : row.index + 1, -1);
        return;
    }
    top = weighed(row.index, row.index + 1);
    bottom = weighed(row.index + 1, row.index);
}

// Source row `index` weighted across, kept where the row `keep` is not (the farther of the two kept rows from it
// where neither is).
const std::uint16_t* WeightedRows::weighed(int index, int keep)
{
    for (int k = 0; k < 2; ++k)
        if (m_index[k] == index)
            return m_rows[k];
    int slot = std::abs(m_index[0] - index) >= std::abs(m_index[1] - index) ? 0 : 1;
    if (m_index[slot] == keep)
        slot = 1 - slot;
    m_index[slot] = index;
    const Source& s = *m_source;
    const std::uint8_t* row = s.at(s.originX, index);
#if ORV_HAVE_X86
    const Vectors widest = vectors();
    if (m_quads && widest >= Vectors::avx2) {
        acrossQuadsAvx2(s, row, *m_columns, m_quads, m_rows[slot]);
        return m_rows[slot];
    }
    if (m_blocks && widest >= Vectors::avx512) {
        acrossAvx512(s, row, *m_columns, m_begin, m_blocks, m_rows[slot]);
        return m_rows[slot];
    }
    if (m_blocks && widest >= Vectors::avx2) {
        acrossAvx2(s, row, *m_columns, m_begin, m_blocks, m_rows[slot]);
        return m_rows[slot];
    }
#endif
    if (m_quads)
        acrossQuadsPlain(row, *m_columns, s.originX, m_quads, m_rows[slot]);
    else
        acrossPlain(row, *m_columns, s.originX, m_begin, m_blocks, m_rows[slot]);
    return m_rows[slot];
}

void WeightedRows::blend(const RowSample& row, std::uint8_t* out)
{
    if (m_end <= m_begin)
        return;
    const std::uint16_t *top, *bottom;
    rowsFor(row, top, bottom);
    std::uint8_t* to = out + std::ptrdiff_t(m_begin) * 4;
    // The last four's first column, counted from the first four's.
    const int lastAt = m_end - 4 - m_begin;
#if ORV_HAVE_X86
    const Vectors widest = vectors();
    if (m_quads && widest >= Vectors::avx2) {
        downQuadsAvx2(top, bottom, row.weight, m_quads, lastAt, to, m_below);
        return;
    }
    if (m_blocks && widest >= Vectors::avx512) {
        downAvx512(top, bottom, row.weight, m_blocks, to);
        return;
    }
    if (m_blocks && widest >= Vectors::avx2) {
        downAvx2(top, bottom, row.weight, m_blocks, to);
        return;
    }
#endif
    if (m_quads)
        downQuadsPlain(top, bottom, row.weight, m_quads, lastAt, to);
    else
        downPlain(top, bottom, row.weight, m_blocks, to);
}

void sampleColumns(const Source& s, const Columns& columns, const RowSample& row, std::uint8_t* out, int from, int to,
    std::uint32_t clear)
{
    auto fill = [&](int begin, int end) {
        std::uint8_t* p = out + std::ptrdiff_t(begin) * 4;
        const std::size_t bytes = std::size_t(end - begin) * 4;
        if (!clear || !bytes) {
            std::memset(p, 0, bytes);
            return;
        }
        // One pixel, then what is written so far copied after itself.
        std::memcpy(p, &clear, 4);
        for (std::size_t done = 4; done < bytes;) {
            const std::size_t more = std::min(done, bytes - done);
            std::memcpy(p + done, p, more);
            done += more;
        }
    };
    if (row.transparent) {
        fill(from, to);
        return;
    }
    for (int x = from; x < to;) {
        if (!columns.transparent[x]) {
            sampleAnywhere(s, columns.index[x], columns.weight[x], row, out + std::ptrdiff_t(x) * 4);
            ++x;
            continue;
        }
        const auto* flags = columns.transparent.data();
        const void* seen = std::memchr(flags + x, 0, std::size_t(to - x));
        const int run = seen ? int(static_cast<const std::uint8_t*>(seen) - flags) : to;
        fill(x, run);
        x = run;
    }
}

namespace {

// Columns x… of an interior row up to the interior's end pixel by pixel (eight at a time where the processor can),
// then the rest of the row, as sampleRow samples them.
void sampleRest(
    const Source& s, const Columns& columns, const RowSample& row, std::uint8_t* out, int x, std::uint32_t clear)
{
#if ORV_HAVE_X86
    [[maybe_unused]] const Vectors widest = s.opaque ? vectors() : Vectors::plain;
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
    sampleColumns(s, columns, row, out, columns.interiorEnd, int(columns.index.size()), clear);
}

}

void sampleRow(const Source& s, const Columns& columns, const RowSample& row, std::uint8_t* out, WeightedRows* rows,
    std::uint32_t clear)
{
    const int count = int(columns.index.size());
    auto anywhere = [&](int from, int to) { sampleColumns(s, columns, row, out, from, to, clear); };
    if (row.transparent) {
        anywhere(0, count);
        return;
    }
    if (!row.interior || columns.interiorEnd <= columns.interiorBegin) {
        anywhere(0, count);
        return;
    }
    anywhere(0, columns.interiorBegin);
    int x = columns.interiorBegin;
    if (rows && rows->end() > rows->begin()) {
        // The covered columns blended down from the kept rows, the rest of the interior pixel by pixel.
        rows->blend(row, out);
        x = rows->end();
    }
    sampleRest(s, columns, row, out, x, clear);
}

void sampleRowInFours(const Source& s, const Columns& columns, int quads, const RowSample& row, std::uint8_t* out)
{
#if ORV_HAVE_X86
    if (s.opaque && quads > 0 && row.interior && !row.transparent && vectors() >= Vectors::avx2) {
        sampleColumns(s, columns, row, out, 0, columns.interiorBegin);
        sampleFoursAvx2(s, columns, row, quads, out);
        sampleRest(s, columns, row, out, columns.quadsEnd(quads), 0);
        return;
    }
#endif
    (void)quads;
    sampleRow(s, columns, row, out);
}

}
