// YUV rows to BGRA: the plain loop and the AVX2 and AVX-512 forms, whose 16-bit arithmetic the plain one repeats
// exactly (the one sum that can pass 16 bits, blue's, only does so where the byte is 255 anyway). And BGRA rows to
// 4:2:0 for the video encoder: the plain loop and an AVX2 form, the same bytes again.

#include "platform/imaging/YuvKernels.h"

#include "platform/graphics/PixelBuffer.h"
#include "platform/imaging/PixelKernels.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ORV_HAVE_X86 1
#endif

namespace img::kernels {

YuvPlanes YuvPlanes::of(const gfx::PixelBuffer& frame)
{
    YuvPlanes planes;
    planes.coefficients = frame.yuvRange() == gfx::YuvRange::full ? YuvCoefficients::full() : YuvCoefficients::video();
    planes.luma = frame.planeData(0);
    planes.lumaStride = frame.bytesPerRow(0);
    switch (frame.format()) {
    case gfx::PixelFormat::yuv422Packed:
        planes.layout = Layout::packed;
        planes.lumaStep = 2;
        planes.cb = planes.luma + 1;
        planes.cr = planes.luma + 3;
        planes.cbStride = planes.crStride = planes.lumaStride;
        planes.chromaStep = 4;
        break;
    case gfx::PixelFormat::yuv420BiPlanar:
        planes.layout = Layout::biPlanar;
        planes.cb = frame.planeData(1);
        planes.cr = planes.cb + 1;
        planes.cbStride = planes.crStride = frame.bytesPerRow(1);
        planes.chromaStep = 2;
        planes.halfHeight = true;
        break;
    default:
        planes.layout = Layout::planar;
        planes.cb = frame.planeData(1);
        planes.cr = frame.planeData(2);
        planes.cbStride = frame.bytesPerRow(1);
        planes.crStride = frame.bytesPerRow(2);
        planes.halfHeight = frame.format() == gfx::PixelFormat::yuv420Planar;
        break;
    }
    return planes;
}

namespace {

struct Row {
    const std::uint8_t* luma;
    const std::uint8_t* cb;
    const std::uint8_t* cr;
};

Row rowOf(const YuvPlanes& p, int y)
{
    const int chromaRow = p.halfHeight ? y / 2 : y;
    return { p.luma + std::ptrdiff_t(y) * p.lumaStride, p.cb + std::ptrdiff_t(chromaRow) * p.cbStride,
        p.cr + std::ptrdiff_t(chromaRow) * p.crStride };
}

void plainPixels(const YuvPlanes& p, const Row& row, int from, int to, std::uint8_t* out)
{
    for (int x = from; x < to; ++x, out += 4) {
        const std::ptrdiff_t chroma = std::ptrdiff_t(x / 2) * p.chromaStep;
        yuvPixel(p.coefficients, row.luma[std::ptrdiff_t(x) * p.lumaStep], row.cb[chroma], row.cr[chroma], out);
    }
}

#if ORV_HAVE_X86

#define ORV_AVX2 __attribute__((target("avx2")))
#define ORV_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl")))

// The sixteen pixels' bytes, each lane of luma, Cb and Cr (0…255) in pixel order, as B, G and R sums in 64ths.
ORV_AVX2 inline void convert16(
    const YuvCoefficients& k, __m256i y, __m256i cb, __m256i cr, __m256i& b, __m256i& g, __m256i& r)
{
    const __m256i y257 = _mm256_or_si256(_mm256_slli_epi16(y, 8), y);
    const __m256i luma = _mm256_add_epi16(_mm256_mulhi_epu16(y257, _mm256_set1_epi16(std::int16_t(k.luma))),
        _mm256_set1_epi16(std::int16_t(32 - k.lumaBias)));
    const __m256i k128 = _mm256_set1_epi16(128);
    const __m256i u = _mm256_sub_epi16(cb, k128), v = _mm256_sub_epi16(cr, k128);
    b = _mm256_srai_epi16(_mm256_adds_epi16(luma, _mm256_mullo_epi16(u, _mm256_set1_epi16(std::int16_t(k.blueCb)))), 6);
    g = _mm256_srai_epi16(
        _mm256_sub_epi16(_mm256_sub_epi16(luma, _mm256_mullo_epi16(u, _mm256_set1_epi16(std::int16_t(k.greenCb)))),
            _mm256_mullo_epi16(v, _mm256_set1_epi16(std::int16_t(k.greenCr)))),
        6);
    r = _mm256_srai_epi16(_mm256_add_epi16(luma, _mm256_mullo_epi16(v, _mm256_set1_epi16(std::int16_t(k.redCr)))), 6);
}

// Chroma of pixel pairs, Cb in each 32-bit lane's low half and Cr in its high one, spread to both pixels of a pair.
ORV_AVX2 inline void spreadPairs(__m256i pairs, __m256i& cb, __m256i& cr)
{
    const __m256i low = _mm256_set1_epi32(0xffff);
    cb = _mm256_or_si256(_mm256_and_si256(pairs, low), _mm256_slli_epi32(pairs, 16));
    cr = _mm256_or_si256(_mm256_srli_epi32(pairs, 16), _mm256_andnot_si256(low, pairs));
}

// Sixteen pixels' B, G, R sums clamped to bytes and stored as B, G, R, 255.
ORV_AVX2 inline void store16(__m256i b, __m256i g, __m256i r, std::uint8_t* out)
{
    // Within each 128-bit half: eight B bytes then eight G (eight R, eight 255), interleaved into pairs.
    const __m256i interleave = _mm256_setr_epi8(
        0, 8, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15, 0, 8, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15);
    const __m256i bg = _mm256_shuffle_epi8(_mm256_packus_epi16(b, g), interleave);
    const __m256i ra = _mm256_shuffle_epi8(_mm256_packus_epi16(r, _mm256_set1_epi16(255)), interleave);
    const __m256i low = _mm256_unpacklo_epi16(bg, ra), high = _mm256_unpackhi_epi16(bg, ra);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_permute2x128_si256(low, high, 0x20));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 32), _mm256_permute2x128_si256(low, high, 0x31));
}

// Sixteen pixels at a time from an even x; returns where it stopped.
template <YuvPlanes::Layout layout>
ORV_AVX2 int yuvRowAvx2(const YuvPlanes& p, const Row& row, int x, int end, std::uint8_t* out)
{
    const __m256i byte = _mm256_set1_epi16(0xff);
    for (; x + 16 <= end; x += 16, out += 64) {
        __m256i y, cb, cr;
        if constexpr (layout == YuvPlanes::Layout::packed) {
            const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row.luma + std::ptrdiff_t(x) * 2));
            y = _mm256_and_si256(w, byte);
            spreadPairs(_mm256_srli_epi16(w, 8), cb, cr);
        } else if constexpr (layout == YuvPlanes::Layout::biPlanar) {
            y = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row.luma + x)));
            spreadPairs(_mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row.cb + x))), cb, cr);
        } else {
            y = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row.luma + x)));
            const __m256i u = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row.cb + x / 2)));
            const __m256i v = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row.cr + x / 2)));
            cb = _mm256_or_si256(u, _mm256_slli_epi32(u, 16));
            cr = _mm256_or_si256(v, _mm256_slli_epi32(v, 16));
        }
        __m256i b, g, r;
        convert16(p.coefficients, y, cb, cr, b, g, r);
        store16(b, g, r, out);
    }
    return x;
}

// Eight pixels at a time from an even x, unconverted: sixteen bytes holding their luma and chroma (the packed
// frame's own; else eight lumas, then four Cb Cr pairs or four Cb and four Cr) spread by one shuffle into luma, Cb,
// Cr and 255. Returns where it stopped.
template <YuvPlanes::Layout layout> ORV_AVX2 int yccRowAvx2(const Row& row, int x, int end, std::uint8_t* out)
{
    __m256i spread;
    if constexpr (layout == YuvPlanes::Layout::packed)
        spread = _mm256_setr_epi8(0, 1, 3, -1, 2, 1, 3, -1, 4, 5, 7, -1, 6, 5, 7, -1, 8, 9, 11, -1, 10, 9, 11, -1, 12,
            13, 15, -1, 14, 13, 15, -1);
    else if constexpr (layout == YuvPlanes::Layout::biPlanar)
        spread = _mm256_setr_epi8(0, 8, 9, -1, 1, 8, 9, -1, 2, 10, 11, -1, 3, 10, 11, -1, 4, 12, 13, -1, 5, 12, 13, -1,
            6, 14, 15, -1, 7, 14, 15, -1);
    else
        spread = _mm256_setr_epi8(0, 8, 12, -1, 1, 8, 12, -1, 2, 9, 13, -1, 3, 9, 13, -1, 4, 10, 14, -1, 5, 10, 14, -1,
            6, 11, 15, -1, 7, 11, 15, -1);
    const __m256i opaque = _mm256_set1_epi32(std::int32_t(0xff000000u));
    for (; x + 8 <= end; x += 8, out += 32) {
        __m128i bytes;
        if constexpr (layout == YuvPlanes::Layout::packed) {
            bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row.luma + std::ptrdiff_t(x) * 2));
        } else if constexpr (layout == YuvPlanes::Layout::biPlanar) {
            bytes = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row.luma + x)),
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row.cb + x)));
        } else {
            std::int32_t cb, cr;
            std::memcpy(&cb, row.cb + x / 2, 4);
            std::memcpy(&cr, row.cr + x / 2, 4);
            bytes = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row.luma + x)),
                _mm_unpacklo_epi32(_mm_cvtsi32_si128(cb), _mm_cvtsi32_si128(cr)));
        }
        const __m256i pixels = _mm256_or_si256(_mm256_shuffle_epi8(_mm256_broadcastsi128_si256(bytes), spread), opaque);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), pixels);
    }
    return x;
}

// One byte of each of sixteen pixels (two loads of eight) in 16-bit lanes in pixel order: the pack interleaves the
// two loads' halves, the permutation puts them back.
ORV_AVX2 inline __m256i channelOf16(__m256i first, __m256i second, int shift, __m256i byte)
{
    return _mm256_permute4x64_epi64(_mm256_packus_epi32(_mm256_and_si256(_mm256_srli_epi32(first, shift), byte),
                                        _mm256_and_si256(_mm256_srli_epi32(second, shift), byte)),
        0xd8);
}

// Sixteen opaque luma, Cb, Cr pixels at a time converted in place; a run of sixteen with any pixel not opaque is left
// for the plain loop, from where it returns.
ORV_AVX2 int bgraFromYccAvx2(const YuvCoefficients& k, std::uint8_t* row, int count)
{
    const __m256i alpha = _mm256_set1_epi32(std::int32_t(0xff000000u)), byte = _mm256_set1_epi32(0xff);
    int x = 0;
    for (; x + 16 <= count; x += 16) {
        std::uint8_t* at = row + std::ptrdiff_t(x) * 4;
        const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
        const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32));
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(_mm256_and_si256(first, second), alpha), alpha))
            != -1)
            break;
        __m256i b, g, r;
        convert16(k, channelOf16(first, second, 0, byte), channelOf16(first, second, 8, byte),
            channelOf16(first, second, 16, byte), b, g, r);
        store16(b, g, r, at);
    }
    return x;
}

// Thirty-two pixels of two rows at a time into 4:2:0. Each channel goes to 16-bit lanes, eight pixels of the first
// load and eight of the second in each 128-bit half, where luma's sum stays below 2^16 and chroma's within ±2^15;
// the results are put back in pixel order at the end.
struct Channels {
    __m256i red, green, blue;
};

ORV_AVX2 inline __m256i channelOf(__m256i first, __m256i second, int shift)
{
    const __m256i byte = _mm256_set1_epi32(0xff);
    return _mm256_packus_epi32(_mm256_and_si256(_mm256_srli_epi32(first, shift), byte),
        _mm256_and_si256(_mm256_srli_epi32(second, shift), byte));
}

ORV_AVX2 inline Channels channels(const std::uint8_t* row, int x)
{
    const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + std::ptrdiff_t(x) * 4));
    const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + std::ptrdiff_t(x + 8) * 4));
    return { channelOf(first, second, 16), channelOf(first, second, 8), channelOf(first, second, 0) };
}

ORV_AVX2 inline __m256i luma16(const Channels& c)
{
    const __m256i sum = _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(c.red, _mm256_set1_epi16(66)),
                                             _mm256_mullo_epi16(c.green, _mm256_set1_epi16(129))),
        _mm256_add_epi16(_mm256_mullo_epi16(c.blue, _mm256_set1_epi16(25)), _mm256_set1_epi16(128)));
    return _mm256_add_epi16(_mm256_srli_epi16(sum, 8), _mm256_set1_epi16(16));
}

// Each block's mean of one channel, in 32-bit lanes: pairs across, then the two rows.
ORV_AVX2 inline __m256i blockMeans(__m256i top, __m256i bottom)
{
    const __m256i ones = _mm256_set1_epi16(1);
    const __m256i sum = _mm256_add_epi32(_mm256_madd_epi16(top, ones), _mm256_madd_epi16(bottom, ones));
    return _mm256_srli_epi32(_mm256_add_epi32(sum, _mm256_set1_epi32(2)), 2);
}

ORV_AVX2 inline __m256i chroma16(const Channels& mean, int kr, int kg, int kb)
{
    const __m256i sum = _mm256_add_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(mean.red, _mm256_set1_epi16(std::int16_t(kr))),
            _mm256_mullo_epi16(mean.green, _mm256_set1_epi16(std::int16_t(kg)))),
        _mm256_add_epi16(_mm256_mullo_epi16(mean.blue, _mm256_set1_epi16(std::int16_t(kb))), _mm256_set1_epi16(128)));
    return _mm256_add_epi16(_mm256_srai_epi16(sum, 8), _mm256_set1_epi16(128));
}

// The blocks' means of one channel of the thirty-two pixels, in 16-bit lanes.
ORV_AVX2 inline __m256i means16(__m256i topFirst, __m256i bottomFirst, __m256i topSecond, __m256i bottomSecond)
{
    return _mm256_packs_epi32(blockMeans(topFirst, bottomFirst), blockMeans(topSecond, bottomSecond));
}

ORV_AVX2 int yuv420FromBgraAvx2(const std::uint8_t* top, const std::uint8_t* bottom, int width, std::uint8_t* lumaTop,
    std::uint8_t* lumaBottom, std::uint8_t* cb, std::uint8_t* cr)
{
    // Packed luma holds, in each 128-bit half, four pixels of each of the four loads: dwords back in load order.
    const __m256i inOrder = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    int x = 0;
    for (; x + 32 <= width; x += 32) {
        const Channels topFirst = channels(top, x), topSecond = channels(top, x + 16);
        const Channels bottomFirst = channels(bottom, x), bottomSecond = channels(bottom, x + 16);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(lumaTop + x),
            _mm256_permutevar8x32_epi32(_mm256_packus_epi16(luma16(topFirst), luma16(topSecond)), inOrder));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(lumaBottom + x),
            _mm256_permutevar8x32_epi32(_mm256_packus_epi16(luma16(bottomFirst), luma16(bottomSecond)), inOrder));
        const Channels mean { means16(topFirst.red, bottomFirst.red, topSecond.red, bottomSecond.red),
            means16(topFirst.green, bottomFirst.green, topSecond.green, bottomSecond.green),
            means16(topFirst.blue, bottomFirst.blue, topSecond.blue, bottomSecond.blue) };
        // Words of two chroma bytes: Cb then Cr in each half, the first half holding each load's first two pairs.
        const __m256i packed = _mm256_packus_epi16(chroma16(mean, -38, -74, 112), chroma16(mean, 112, -94, -18));
        const __m256i swapped = _mm256_permute2x128_si256(packed, packed, 0x01);
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(cb + x / 2), _mm256_castsi256_si128(_mm256_unpacklo_epi16(packed, swapped)));
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(cr + x / 2), _mm256_castsi256_si128(_mm256_unpackhi_epi16(packed, swapped)));
    }
    return x;
}

// Asks for the two rows after `bottom` (those the next output row is likely to blend, which would otherwise each wait
// on memory: a 4K frame is far larger than the caches near the core), some way ahead of where the row is read, into
// the second level: a hint only, never a fault, wherever it points.
inline void prefetchRowsAfter(const std::uint8_t* bottom, std::ptrdiff_t stride, std::ptrdiff_t at)
{
    const auto next = reinterpret_cast<std::uintptr_t>(bottom) + std::uintptr_t(stride + at + 512);
    __builtin_prefetch(reinterpret_cast<const void*>(next), 0, 2);
    __builtin_prefetch(reinterpret_cast<const void*>(next + std::uintptr_t(stride)), 0, 2);
}

// Rows blended down for PlanesSampler: t·(256 − wy) + b·wy of two rows' bytes, which fits 16 bits, taken as
// t·256 + (b − t)·wy modulo 2^16, less 32768 so that a signed multiply-add weighs it across.
ORV_AVX2 inline __m256i down16(__m128i top, __m128i bottom, __m256i wy)
{
    const __m256i t = _mm256_cvtepu8_epi16(top), b = _mm256_cvtepu8_epi16(bottom);
    const __m256i v = _mm256_add_epi16(_mm256_slli_epi16(t, 8), _mm256_mullo_epi16(_mm256_sub_epi16(b, t), wy));
    return _mm256_xor_si256(v, _mm256_set1_epi16(std::int16_t(0x8000)));
}

// Bytes of one plane; returns how many it did, sixteen at a time.
ORV_AVX2 int downBytesAvx2(
    const std::uint8_t* top, const std::uint8_t* bottom, std::ptrdiff_t stride, int count, int wy, std::uint16_t* into)
{
    const __m256i w = _mm256_set1_epi16(std::int16_t(wy));
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        if (i % 64 == 0)
            prefetchRowsAfter(bottom, stride, i);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(into + i),
            down16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(top + i)),
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + i)), w));
    }
    return i;
}

// Cb Cr pairs into a row of each; returns how many pairs it did, sixteen at a time.
ORV_AVX2 int downPairsAvx2(const std::uint8_t* top, const std::uint8_t* bottom, std::ptrdiff_t stride, int pairs,
    int wy, std::uint16_t* cb, std::uint16_t* cr)
{
    const __m256i w = _mm256_set1_epi16(std::int16_t(wy));
    // Within each 128-bit half: its eight Cb, then its eight Cr; the halves' quarters then put Cb before Cr.
    const __m256i apart = _mm256_setr_epi8(
        0, 2, 4, 6, 8, 10, 12, 14, 1, 3, 5, 7, 9, 11, 13, 15, 0, 2, 4, 6, 8, 10, 12, 14, 1, 3, 5, 7, 9, 11, 13, 15);
    int j = 0;
    for (; j + 16 <= pairs; j += 16) {
        if (j % 32 == 0)
            prefetchRowsAfter(bottom, stride, 2 * j);
        const __m256i t = _mm256_permute4x64_epi64(
            _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(top + 2 * j)), apart), 0xd8);
        const __m256i b = _mm256_permute4x64_epi64(
            _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom + 2 * j)), apart), 0xd8);
        _mm256_storeu_si256(
            reinterpret_cast<__m256i*>(cb + j), down16(_mm256_castsi256_si128(t), _mm256_castsi256_si128(b), w));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(cr + j),
            down16(_mm256_extracti128_si256(t, 1), _mm256_extracti128_si256(b, 1), w));
    }
    return j;
}

// Y0 Cb Y1 Cr from an even pixel into rows of luma, Cb and Cr; returns how many pixels it did, sixteen at a time.
ORV_AVX2 int downPackedAvx2(const std::uint8_t* top, const std::uint8_t* bottom, std::ptrdiff_t stride, int pixels,
    int wy, std::uint16_t* luma, std::uint16_t* cb, std::uint16_t* cr)
{
    const __m256i w = _mm256_set1_epi16(std::int16_t(wy));
    // Within each 128-bit half: eight lumas, four Cb, four Cr; then the lumas of both halves, their Cb and their Cr.
    const __m256i apart = _mm256_setr_epi8(
        0, 2, 4, 6, 8, 10, 12, 14, 1, 5, 9, 13, 3, 7, 11, 15, 0, 2, 4, 6, 8, 10, 12, 14, 1, 5, 9, 13, 3, 7, 11, 15);
    const __m256i order = _mm256_setr_epi32(0, 1, 4, 5, 2, 6, 3, 7);
    int p = 0;
    for (; p + 16 <= pixels; p += 16) {
        if (p % 32 == 0)
            prefetchRowsAfter(bottom, stride, 2 * p);
        const __m256i t = _mm256_permutevar8x32_epi32(
            _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(top + 2 * p)), apart), order);
        const __m256i b = _mm256_permutevar8x32_epi32(
            _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom + 2 * p)), apart), order);
        _mm256_storeu_si256(
            reinterpret_cast<__m256i*>(luma + p), down16(_mm256_castsi256_si128(t), _mm256_castsi256_si128(b), w));
        const __m256i chroma = down16(_mm256_extracti128_si256(t, 1), _mm256_extracti128_si256(b, 1), w);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cb + p / 2), _mm256_castsi256_si128(chroma));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cr + p / 2), _mm256_extracti128_si256(chroma, 1));
    }
    return p;
}

// Each of eight columns' two neighbouring values, `index` (of a pair) and one more from `from`, as one 32-bit lane: a
// 32-byte read from there holds the pairs at even offsets, one a value further those at odd ones.
ORV_AVX2 inline __m256 pairsFrom(const std::uint16_t* from, __m256i index, __m256 odd)
{
    return _mm256_blendv_ps(_mm256_castsi256_ps(_mm256_permutevar8x32_epi32(
                                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from)), index)),
        _mm256_castsi256_ps(
            _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + 1)), index)),
        odd);
}

// The values at offsets[k] and offsets[k] + 1 from `values` for offsets up to 15; with `wide`, up to 31 from the next
// 32 bytes' pairs as well.
template <bool wide> ORV_AVX2 inline __m256i neighbourPairs(const std::uint16_t* values, __m256i offsets)
{
    // The permutes take an index's low three bits: the pair within whichever 32 bytes.
    const __m256i index = _mm256_srli_epi32(offsets, 1);
    const __m256 odd = _mm256_castsi256_ps(_mm256_slli_epi32(offsets, 31));
    __m256 pairs = pairsFrom(values, index, odd);
    if constexpr (wide)
        pairs = _mm256_blendv_ps(
            pairs, pairsFrom(values + 16, index, odd), _mm256_castsi256_ps(_mm256_slli_epi32(offsets, 27)));
    return _mm256_castps_si256(pairs);
}

// Eight columns' values weighted across and rounded to bytes, in 32-bit lanes: (a − 32768)(256 − wx) + (b − 32768)wx
// is the sum less 2^23, exactly, in one multiply-add. The pairs picked by bytes from each four's 16 bytes, or else by
// 32-bit lanes from the group's 64.
template <bool lanes>
ORV_AVX2 inline __m256i across8(
    const std::uint16_t* values, const std::int32_t (&first)[2], const std::uint8_t* pick, const std::int32_t* weights)
{
    const __m256i at = _mm256_load_si256(reinterpret_cast<const __m256i*>(pick));
    __m256i pairs;
    if constexpr (lanes)
        pairs = _mm256_shuffle_epi8(_mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(
                                                                reinterpret_cast<const __m128i*>(values + first[0]))),
                                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + first[1])), 1),
            at);
    else
        pairs = neighbourPairs<true>(values + first[0], at);
    const __m256i sum = _mm256_madd_epi16(pairs, _mm256_load_si256(reinterpret_cast<const __m256i*>(weights)));
    return _mm256_srli_epi32(_mm256_add_epi32(sum, _mm256_set1_epi32((1 << 23) + (1 << 15))), 16);
}

// Two groups' bytes in 16-bit lanes in column order.
ORV_AVX2 inline __m256i inOrder16(__m256i first, __m256i second)
{
    return _mm256_permute4x64_epi64(_mm256_packus_epi32(first, second), 0xd8);
}

// Groups of eight columns two at a time, weighted across, converted and stored.
template <bool lumaLanes, bool chromaLanes>
ORV_AVX2 void acrossGroupsAvx2(const YuvCoefficients& k, const PlanesSampler::Group* groups, int count,
    const std::uint16_t* luma, const std::uint16_t* cb, const std::uint16_t* cr, std::uint8_t* out)
{
    for (int g = 0; g + 2 <= count; g += 2, out += 64) {
        const PlanesSampler::Group& a = groups[g];
        const PlanesSampler::Group& b = groups[g + 1];
        const __m256i y = inOrder16(across8<lumaLanes>(luma, a.luma, a.lumaPick, a.lumaWeights),
            across8<lumaLanes>(luma, b.luma, b.lumaPick, b.lumaWeights));
        const __m256i u = inOrder16(across8<chromaLanes>(cb, a.chroma, a.chromaPick, a.chromaWeights),
            across8<chromaLanes>(cb, b.chroma, b.chromaPick, b.chromaWeights));
        const __m256i v = inOrder16(across8<chromaLanes>(cr, a.chroma, a.chromaPick, a.chromaWeights),
            across8<chromaLanes>(cr, b.chroma, b.chromaPick, b.chromaWeights));
        __m256i blue, green, red;
        convert16(k, y, u, v, blue, green, red);
        store16(blue, green, red, out);
    }
}

// The AVX-512 forms: the AVX2 ones' arithmetic over thirty-two pixels. GCC 12 takes the intrinsics' own undefined
// starting values for uninitialised ones (clang has no such warning).
#pragma GCC diagnostic push
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

ORV_AVX512 inline void convert32(
    const YuvCoefficients& k, __m512i y, __m512i cb, __m512i cr, __m512i& b, __m512i& g, __m512i& r)
{
    const __m512i y257 = _mm512_or_si512(_mm512_slli_epi16(y, 8), y);
    const __m512i luma = _mm512_add_epi16(_mm512_mulhi_epu16(y257, _mm512_set1_epi16(std::int16_t(k.luma))),
        _mm512_set1_epi16(std::int16_t(32 - k.lumaBias)));
    const __m512i k128 = _mm512_set1_epi16(128);
    const __m512i u = _mm512_sub_epi16(cb, k128), v = _mm512_sub_epi16(cr, k128);
    b = _mm512_srai_epi16(_mm512_adds_epi16(luma, _mm512_mullo_epi16(u, _mm512_set1_epi16(std::int16_t(k.blueCb)))), 6);
    g = _mm512_srai_epi16(
        _mm512_sub_epi16(_mm512_sub_epi16(luma, _mm512_mullo_epi16(u, _mm512_set1_epi16(std::int16_t(k.greenCb)))),
            _mm512_mullo_epi16(v, _mm512_set1_epi16(std::int16_t(k.greenCr)))),
        6);
    r = _mm512_srai_epi16(_mm512_add_epi16(luma, _mm512_mullo_epi16(v, _mm512_set1_epi16(std::int16_t(k.redCr)))), 6);
}

ORV_AVX512 inline void spreadPairs512(__m512i pairs, __m512i& cb, __m512i& cr)
{
    const __m512i low = _mm512_set1_epi32(0xffff);
    cb = _mm512_or_si512(_mm512_and_si512(pairs, low), _mm512_slli_epi32(pairs, 16));
    cr = _mm512_or_si512(_mm512_srli_epi32(pairs, 16), _mm512_andnot_si512(low, pairs));
}

ORV_AVX512 inline void store32(__m512i b, __m512i g, __m512i r, std::uint8_t* out)
{
    const __m512i interleave
        = _mm512_broadcast_i32x4(_mm_setr_epi8(0, 8, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15));
    const __m512i bg = _mm512_shuffle_epi8(_mm512_packus_epi16(b, g), interleave);
    const __m512i ra = _mm512_shuffle_epi8(_mm512_packus_epi16(r, _mm512_set1_epi16(255)), interleave);
    // Each 128-bit quarter holds pixels 8q … 8q + 3 (low) and 8q + 4 … 8q + 7 (high).
    const __m512i low = _mm512_unpacklo_epi16(bg, ra), high = _mm512_unpackhi_epi16(bg, ra);
    const __m512i first = _mm512_setr_epi64(0, 1, 8, 9, 2, 3, 10, 11);
    const __m512i second = _mm512_setr_epi64(4, 5, 12, 13, 6, 7, 14, 15);
    _mm512_storeu_si512(out, _mm512_permutex2var_epi64(low, first, high));
    _mm512_storeu_si512(out + 64, _mm512_permutex2var_epi64(low, second, high));
}

// Thirty-two pixels at a time from an even x.
template <YuvPlanes::Layout layout>
ORV_AVX512 int yuvRowAvx512(const YuvPlanes& p, const Row& row, int x, int end, std::uint8_t* out)
{
    const __m512i byte = _mm512_set1_epi16(0xff);
    for (; x + 32 <= end; x += 32, out += 128) {
        __m512i y, cb, cr;
        if constexpr (layout == YuvPlanes::Layout::packed) {
            const __m512i w = _mm512_loadu_si512(row.luma + std::ptrdiff_t(x) * 2);
            y = _mm512_and_si512(w, byte);
            spreadPairs512(_mm512_srli_epi16(w, 8), cb, cr);
        } else if constexpr (layout == YuvPlanes::Layout::biPlanar) {
            y = _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(row.luma + x)));
            spreadPairs512(
                _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(row.cb + x))), cb, cr);
        } else {
            y = _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(row.luma + x)));
            const __m512i u = _mm512_cvtepu8_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row.cb + x / 2)));
            const __m512i v = _mm512_cvtepu8_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row.cr + x / 2)));
            cb = _mm512_or_si512(u, _mm512_slli_epi32(u, 16));
            cr = _mm512_or_si512(v, _mm512_slli_epi32(v, 16));
        }
        __m512i b, g, r;
        convert32(p.coefficients, y, cb, cr, b, g, r);
        store32(b, g, r, out);
    }
    return x;
}

#pragma GCC diagnostic pop

// The widest form that runs over as much of the row as it can, then AVX2 over what it leaves.
template <YuvPlanes::Layout layout>
int yuvRowVectors(const YuvPlanes& p, const Row& row, int x, int end, std::uint8_t* out, Vectors widest)
{
    int at = x;
    if (widest >= Vectors::avx512)
        at = yuvRowAvx512<layout>(p, row, at, end, out);
    return yuvRowAvx2<layout>(p, row, at, end, out + std::ptrdiff_t(at - x) * 4);
}

#endif

}

void yuvRow(const YuvPlanes& p, int y, int x, int count, std::uint8_t* bgra)
{
    const Row row = rowOf(p, y);
    const int end = x + count;
    int at = x;
#if ORV_HAVE_X86
    const Vectors widest = vectors();
    if (widest >= Vectors::avx2) {
        // The vector forms start on a pixel pair.
        if (at % 2 != 0 && at < end) {
            plainPixels(p, row, at, at + 1, bgra);
            ++at;
        }
        std::uint8_t* out = bgra + std::ptrdiff_t(at - x) * 4;
        switch (p.layout) {
        case YuvPlanes::Layout::packed:
            at = yuvRowVectors<YuvPlanes::Layout::packed>(p, row, at, end, out, widest);
            break;
        case YuvPlanes::Layout::biPlanar:
            at = yuvRowVectors<YuvPlanes::Layout::biPlanar>(p, row, at, end, out, widest);
            break;
        case YuvPlanes::Layout::planar:
            at = yuvRowVectors<YuvPlanes::Layout::planar>(p, row, at, end, out, widest);
            break;
        }
    }
#endif
    plainPixels(p, row, at, end, bgra + std::ptrdiff_t(at - x) * 4);
}

void yccRow(const YuvPlanes& p, int y, int x, int count, std::uint8_t* ycc)
{
    const Row row = rowOf(p, y);
    const int end = x + count;
    int at = x;
    auto plain = [&](int from, int to) {
        std::uint8_t* out = ycc + std::ptrdiff_t(from - x) * 4;
        for (int i = from; i < to; ++i, out += 4) {
            const std::ptrdiff_t chroma = std::ptrdiff_t(i / 2) * p.chromaStep;
            out[0] = row.luma[std::ptrdiff_t(i) * p.lumaStep];
            out[1] = row.cb[chroma];
            out[2] = row.cr[chroma];
            out[3] = 255;
        }
    };
#if ORV_HAVE_X86
    if (vectors() >= Vectors::avx2) {
        if (at % 2 != 0 && at < end) {
            plain(at, at + 1);
            ++at;
        }
        std::uint8_t* out = ycc + std::ptrdiff_t(at - x) * 4;
        switch (p.layout) {
        case YuvPlanes::Layout::packed:
            at = yccRowAvx2<YuvPlanes::Layout::packed>(row, at, end, out);
            break;
        case YuvPlanes::Layout::biPlanar:
            at = yccRowAvx2<YuvPlanes::Layout::biPlanar>(row, at, end, out);
            break;
        case YuvPlanes::Layout::planar:
            at = yccRowAvx2<YuvPlanes::Layout::planar>(row, at, end, out);
            break;
        }
    }
#endif
    plain(at, end);
}

void bgraFromYccRow(const YuvCoefficients& k, std::uint8_t* row, int count)
{
    int x = 0;
    while (x < count) {
#if ORV_HAVE_X86
        if (vectors() >= Vectors::avx2) {
            const int done = bgraFromYccAvx2(k, row + std::ptrdiff_t(x) * 4, count - x);
            x += done;
            if (x >= count)
                break;
        }
#endif
        // Pixel by pixel to the end of a run of sixteen (or of the row).
        const int to = std::min(count, x + 16);
        for (; x < to; ++x) {
            std::uint8_t* p = row + std::ptrdiff_t(x) * 4;
            const int a = p[3];
            if (a == 255) {
                yuvPixel(k, p[0], p[1], p[2], p);
            } else if (a > 0) {
                auto straight = [a](int v) { return std::min(255, (v * 255 + a / 2) / a); };
                yuvPixel(k, straight(p[0]), straight(p[1]), straight(p[2]), p);
                for (int c = 0; c < 3; ++c)
                    p[c] = std::uint8_t((p[c] * a + 127) / 255);
                p[3] = std::uint8_t(a);
            }
        }
    }
}

void yuv420FromBgra(const std::uint8_t* top, const std::uint8_t* bottom, int width, std::uint8_t* lumaTop,
    std::uint8_t* lumaBottom, std::uint8_t* cb, std::uint8_t* cr)
{
    int x = 0;
#if ORV_HAVE_X86
    if (vectors() >= Vectors::avx2)
        x = yuv420FromBgraAvx2(top, bottom, width, lumaTop, lumaBottom, cb, cr);
#endif
    for (; x < width; x += 2) {
        const int next = std::min(x + 1, width - 1);
        const std::uint8_t* pixels[4] = { top + x * 4, top + next * 4, bottom + x * 4, bottom + next * 4 };
        lumaTop[x] = lumaOf(pixels[0][2], pixels[0][1], pixels[0][0]);
        lumaBottom[x] = lumaOf(pixels[2][2], pixels[2][1], pixels[2][0]);
        if (next != x) {
            lumaTop[next] = lumaOf(pixels[1][2], pixels[1][1], pixels[1][0]);
            lumaBottom[next] = lumaOf(pixels[3][2], pixels[3][1], pixels[3][0]);
        }
        int sums[3] = { 0, 0, 0 };
        for (const std::uint8_t* p : pixels)
            for (int c = 0; c < 3; ++c)
                sums[c] += p[2 - c];
        chromaOfBlock(sums[0], sums[1], sums[2], cb[x / 2], cr[x / 2]);
    }
}

namespace {

// A value of a blended row as it is kept, and one blended back from it.
inline std::uint16_t kept(int t, int b, int wy)
{
    return std::uint16_t((t * (256 - wy) + b * wy) ^ 0x8000);
}

inline int valueOf(std::uint16_t keptValue)
{
    return keptValue ^ 0x8000;
}

}

bool PlanesSampler::covers(const Columns& columns)
{
#if ORV_HAVE_X86
    if (vectors() < Vectors::avx2 || !columns.increasing || columns.interiorEnd - columns.interiorBegin < 16)
        return false;
    for (int x = columns.interiorBegin; x + 8 <= columns.interiorEnd; x += 8)
        if (columns.index[std::size_t(x) + 7] - columns.index[std::size_t(x)] > 31)
            return false;
    return true;
#else
    (void)columns;
    return false;
#endif
}

void PlanesSampler::build(const Columns& columns, int windowX, int width)
{
    m_columns = &columns;
    m_windowX = windowX;
    m_width = width;
    m_lumaLanes = m_chromaLanes = true;
    const int begin = columns.interiorBegin, end = columns.interiorEnd;
    m_lumaBase = (columns.index[std::size_t(begin)] + windowX) & ~1;
    m_lumaEnd = columns.index[std::size_t(end) - 1] + windowX + 2;
    // The last pixel's pair is the last read: a pixel at the start of a pair weighs its own pair's sample alone.
    m_chromaEnd = (m_lumaEnd - 1) / 2 + 1;
    const int chromaBase = m_lumaBase / 2;
    m_groups.resize(std::size_t((end - begin) / 16 * 2));
    auto lumaAt = [&](std::size_t x) { return columns.index[x] + windowX - m_lumaBase; };
    auto chromaAt = [&](std::size_t x) { return (columns.index[x] + windowX) / 2 - chromaBase; };
    for (std::size_t g = 0; g < m_groups.size(); ++g)
        for (std::size_t x = std::size_t(begin) + 8 * g; x < std::size_t(begin) + 8 * g + 8; x += 4) {
            m_lumaLanes = m_lumaLanes && lumaAt(x + 3) - lumaAt(x) <= 6;
            m_chromaLanes = m_chromaLanes && chromaAt(x + 3) - chromaAt(x) <= 6;
        }
    // A column's pick: the four bytes of its two values within its four's 16, or its offset from the group's first.
    auto picks = [](std::uint8_t* pick, std::int32_t(&first)[2], const int(&at)[8], bool lanes) {
        first[0] = at[0];
        first[1] = at[4];
        for (int k = 0; k < 8; ++k) {
            if (!lanes) {
                const std::int32_t offset = at[k] - at[0];
                std::memcpy(pick + 4 * k, &offset, 4);
                continue;
            }
            const int byte = 2 * (at[k] - first[k / 4]);
            for (int b = 0; b < 4; ++b)
                pick[4 * k + b] = std::uint8_t(byte + b);
        }
    };
    for (std::size_t g = 0; g < m_groups.size(); ++g) {
        Group& group = m_groups[g];
        const std::size_t x = std::size_t(begin) + 8 * g;
        int luma[8], chroma[8];
        for (std::size_t k = 0; k < 8; ++k) {
            const int at = columns.index[x + k] + windowX, w = columns.weight[x + k];
            luma[k] = lumaAt(x + k);
            chroma[k] = chromaAt(x + k);
            group.lumaWeights[k] = (256 - w) | (w << 16);
            group.chromaWeights[k] = at % 2 ? group.lumaWeights[k] : 256;
        }
        picks(group.lumaPick, group.luma, luma, m_lumaLanes);
        picks(group.chromaPick, group.chroma, chroma, m_chromaLanes);
    }
    m_left = rimOf(0, begin);
    m_right = rimOf(end, int(columns.index.size()));
    m_whole = rimOf(0, int(columns.index.size()));
    // Room for the widest read past the last value (33 values) and the lanes of a last sixteen.
    const std::size_t room = 48;
    m_luma.assign(std::size_t(m_lumaEnd - m_lumaBase) + room, 0);
    m_cb.assign(std::size_t(m_chromaEnd - chromaBase) + room, 0);
    m_cr.assign(m_cb.size(), 0);
}

void PlanesSampler::blendDown(const YuvPlanes& p, int windowY, const RowSample& row)
{
    const int wy = row.weight;
    const int frameRow = row.index + windowY;
    const int chromaTop = p.halfHeight ? frameRow / 2 : frameRow;
    const int chromaBottom = p.halfHeight ? (frameRow + 1) / 2 : frameRow + 1;
    const std::uint8_t* top = p.luma + std::ptrdiff_t(frameRow) * p.lumaStride;
    const std::uint8_t* bottom = top + p.lumaStride;
    const int chromaBase = m_lumaBase / 2;
    const int pixels = m_lumaEnd - m_lumaBase, pairs = m_chromaEnd - chromaBase;
    std::uint16_t *luma = m_luma.data(), *cb = m_cb.data(), *cr = m_cr.data();
    int done = 0;
    if (p.layout == YuvPlanes::Layout::packed) {
        top += std::ptrdiff_t(m_lumaBase) * 2;
        bottom += std::ptrdiff_t(m_lumaBase) * 2;
#if ORV_HAVE_X86
        done = downPackedAvx2(top, bottom, p.lumaStride, pixels, wy, luma, cb, cr);
#endif
        for (int i = done; i < pixels; ++i)
            luma[i] = kept(top[2 * i], bottom[2 * i], wy);
        for (int j = done / 2; j < pairs; ++j) {
            cb[j] = kept(top[4 * j + 1], bottom[4 * j + 1], wy);
            cr[j] = kept(top[4 * j + 3], bottom[4 * j + 3], wy);
        }
        return;
    }
    top += m_lumaBase;
    bottom += m_lumaBase;
#if ORV_HAVE_X86
    done = downBytesAvx2(top, bottom, p.lumaStride, pixels, wy, luma);
#endif
    for (int i = done; i < pixels; ++i)
        luma[i] = kept(top[i], bottom[i], wy);
    if (p.layout == YuvPlanes::Layout::biPlanar) {
        const std::uint8_t* cbcrTop = p.cb + std::ptrdiff_t(chromaTop) * p.cbStride + std::ptrdiff_t(chromaBase) * 2;
        const std::uint8_t* cbcrBottom
            = p.cb + std::ptrdiff_t(chromaBottom) * p.cbStride + std::ptrdiff_t(chromaBase) * 2;
        done = 0;
#if ORV_HAVE_X86
        done = downPairsAvx2(cbcrTop, cbcrBottom, p.cbStride, pairs, wy, cb, cr);
#endif
        for (int j = done; j < pairs; ++j) {
            cb[j] = kept(cbcrTop[2 * j], cbcrBottom[2 * j], wy);
            cr[j] = kept(cbcrTop[2 * j + 1], cbcrBottom[2 * j + 1], wy);
        }
        return;
    }
    const std::uint8_t* planesTop[2] = { p.cb + std::ptrdiff_t(chromaTop) * p.cbStride + chromaBase,
        p.cr + std::ptrdiff_t(chromaTop) * p.crStride + chromaBase };
    const std::uint8_t* planesBottom[2] = { p.cb + std::ptrdiff_t(chromaBottom) * p.cbStride + chromaBase,
        p.cr + std::ptrdiff_t(chromaBottom) * p.crStride + chromaBase };
    std::uint16_t* into[2] = { cb, cr };
    for (int c = 0; c < 2; ++c) {
        done = 0;
#if ORV_HAVE_X86
        done = downBytesAvx2(planesTop[c], planesBottom[c], c ? p.crStride : p.cbStride, pairs, wy, into[c]);
#endif
        for (int j = done; j < pairs; ++j)
            into[c][j] = kept(planesTop[c][j], planesBottom[c][j], wy);
    }
}

PlanesSampler::Rim PlanesSampler::rimOf(int from, int to) const
{
    const Columns& columns = *m_columns;
    Rim rim;
    rim.from = from;
    rim.to = to;
    rim.first = m_width;
    for (int x = from; x < to;) {
        while (x < to && columns.transparent[std::size_t(x)])
            ++x;
        const int begin = x;
        for (; x < to && !columns.transparent[std::size_t(x)]; ++x) {
            rim.first = std::min(rim.first, columns.index[std::size_t(x)]);
            rim.last = std::max(rim.last, columns.index[std::size_t(x)] + 1);
        }
        if (x > begin)
            rim.runs.emplace_back(begin, x);
    }
    rim.first = std::max(rim.first, 0);
    rim.last = std::min(rim.last, m_width - 1);
    return rim;
}

void PlanesSampler::sampleRim(const YuvPlanes& planes, int windowY, const Source& window, const Rim& rim,
    const RowSample& row, std::uint8_t* out, std::uint32_t clear)
{
    if (rim.from >= rim.to)
        return;
    Source patch = window;
    if (!row.transparent && rim.first <= rim.last) {
        // The unconverted pixels of the two rows the samples read, where the window has them.
        const int pixels = rim.last - rim.first + 1;
        m_patch.resize(std::size_t(pixels) * 8);
        patch.data = m_patch.data();
        patch.stride = std::ptrdiff_t(pixels) * 4;
        patch.originX = rim.first;
        patch.originY = row.index;
        patch.rowPixels = pixels;
        for (int j = std::max(row.index, 0); j <= std::min(row.index + 1, window.height - 1); ++j)
            yccRow(planes, j + windowY, rim.first + m_windowX, pixels, m_patch.data() + (j - row.index) * patch.stride);
    }
    sampleColumns(patch, *m_columns, row, out, rim.from, rim.to, clear);
    if (!row.transparent)
        for (const auto& [begin, end] : rim.runs)
            bgraFromYccRow(planes.coefficients, out + std::ptrdiff_t(begin) * 4, end - begin);
}

void PlanesSampler::row(const YuvPlanes& planes, int windowY, const Source& source, const RowSample& row,
    std::uint8_t* out, std::uint32_t clear)
{
    const Columns& columns = *m_columns;
    if (row.transparent || !row.interior) {
        sampleRim(planes, windowY, source, m_whole, row, out, clear);
        return;
    }
    blendDown(planes, windowY, row);
    const int begin = columns.interiorBegin, end = columns.interiorEnd;
    int x = begin;
#if ORV_HAVE_X86
    const int groups = int(m_groups.size());
    auto across = [&](auto kernel) {
        kernel(planes.coefficients, m_groups.data(), groups, m_luma.data(), m_cb.data(), m_cr.data(),
            out + std::ptrdiff_t(begin) * 4);
    };
    if (m_lumaLanes && m_chromaLanes)
        across(acrossGroupsAvx2<true, true>);
    else if (m_chromaLanes)
        across(acrossGroupsAvx2<false, true>);
    else if (m_lumaLanes)
        across(acrossGroupsAvx2<true, false>);
    else
        across(acrossGroupsAvx2<false, false>);
    x += 8 * groups;
#endif
    const int chromaBase = m_lumaBase / 2;
    for (; x < end; ++x) {
        const int at = columns.index[std::size_t(x)] + m_windowX, w = columns.weight[std::size_t(x)];
        const int i = at - m_lumaBase, c = at / 2 - chromaBase, chromaWeight = at % 2 ? w : 0;
        auto across = [](const std::uint16_t* values, int weight) {
            return (valueOf(values[0]) * (256 - weight) + valueOf(values[1]) * weight + 32768) >> 16;
        };
        yuvPixel(planes.coefficients, across(m_luma.data() + i, w), across(m_cb.data() + c, chromaWeight),
            across(m_cr.data() + c, chromaWeight), out + std::ptrdiff_t(x) * 4);
    }
    sampleRim(planes, windowY, source, m_left, row, out, clear);
    sampleRim(planes, windowY, source, m_right, row, out, clear);
}

}
