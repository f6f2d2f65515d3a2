#include "platform/ui/BlurView.h"

#include "platform/ui/Window.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"

#include "platform/core/Vectors.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace ui {

namespace {

constexpr double backdropScale = 0.25;

// Divides the sums of a box `window` pixels wide by its width, exactly: n / window is n times the reciprocal rounded
// up, shifted, for every n below 2^bits / window. A box of at most 16 pixels takes 16 bits (n < 256 * 16).
struct BoxDivision {
    explicit BoxDivision(int window)
        : wide(window > 16)
        , reciprocal(((std::uint64_t(1) << (wide ? 32 : 16)) + std::uint64_t(window) - 1) / std::uint64_t(window))
    {
    }
    std::uint8_t operator()(std::uint32_t n) const { return std::uint8_t((n * reciprocal) >> (wide ? 32 : 16)); }
    bool wide;
    std::uint64_t reciprocal;
};

// One pass of a running-sum box blur along each row, the four parts of a pixel at once; the edge pixels stand for
// what lies past them. `line` is room for a row and its reach either side.
void rowPass(std::uint8_t* pixels, int width, int height, int radius, std::vector<std::uint8_t>& line)
{
    const int window = 2 * radius + 1;
    const BoxDivision divide(window);
    [[maybe_unused]] const bool sixteenBytes = pf::vectors() >= pf::Vectors::sse2;
    line.resize(size_t(width + 2 * radius + 1) * 4);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = pixels + size_t(y) * size_t(width) * 4;
        std::uint8_t* padded = line.data();
        for (int i = 0; i < radius; ++i)
            std::memcpy(padded + size_t(i) * 4, row, 4);
        std::memcpy(padded + size_t(radius) * 4, row, size_t(width) * 4);
        for (int i = width + radius; i <= width + 2 * radius; ++i)
            std::memcpy(padded + size_t(i) * 4, row + size_t(width - 1) * 4, 4);
#if defined(__SSE2__)
        if (!divide.wide && sixteenBytes) {
            // A pixel's four sums side by side in 16-bit lanes (below 255 * 16), divided as the column pass does.
            const __m128i zero = _mm_setzero_si128();
            const __m128i reciprocal = _mm_set1_epi16(short(divide.reciprocal));
            auto parts = [&](const std::uint8_t* pixel) {
                std::int32_t bytes;
                std::memcpy(&bytes, pixel, 4);
                return _mm_unpacklo_epi8(_mm_cvtsi32_si128(bytes), zero);
            };
            __m128i sum = zero;
            for (int i = 0; i < window; ++i)
                sum = _mm_add_epi16(sum, parts(padded + size_t(i) * 4));
            for (int i = 0; i < width; ++i) {
                const std::int32_t mean = _mm_cvtsi128_si32(_mm_packus_epi16(_mm_mulhi_epu16(sum, reciprocal), zero));
                std::memcpy(row + size_t(i) * 4, &mean, 4);
                sum = _mm_add_epi16(
                    sum, _mm_sub_epi16(parts(padded + size_t(i + window) * 4), parts(padded + size_t(i) * 4)));
            }
            continue;
        }
#endif
        std::uint32_t sum[4] = {};
        for (int i = 0; i < window; ++i)
            for (int k = 0; k < 4; ++k)
                sum[k] += padded[size_t(i) * 4 + size_t(k)];
        for (int i = 0; i < width; ++i) {
            const std::uint8_t* entering = padded + size_t(i + window) * 4;
            const std::uint8_t* leaving = padded + size_t(i) * 4;
            for (int k = 0; k < 4; ++k) {
                row[size_t(i) * 4 + size_t(k)] = divide(sum[k]);
                sum[k] += std::uint32_t(entering[k]) - leaving[k];
            }
        }
    }
}

// The same down each column, a whole row at a time: every row of the result the mean of the rows within the
// radius. `sums` and `rows` are room for a row's sums and a copy of the pixels.
void columnPass(std::uint8_t* pixels, int width, int height, int radius, std::vector<std::uint32_t>& sums,
    std::vector<std::uint8_t>& rows)
{
    const int window = 2 * radius + 1;
    const BoxDivision divide(window);
    [[maybe_unused]] const bool sixteenBytes = pf::vectors() >= pf::Vectors::sse2;
    const size_t n = size_t(width) * 4;
    rows.assign(pixels, pixels + n * size_t(height));
    auto row = [&](int y) { return rows.data() + size_t(std::clamp(y, 0, height - 1)) * n; };
    sums.assign(n, 0);
    for (int y = -radius; y <= radius; ++y) {
        const std::uint8_t* from = row(y);
        for (size_t i = 0; i < n; ++i)
            sums[i] += from[i];
    }
    for (int y = 0; y < height; ++y) {
        std::uint8_t* out = pixels + size_t(y) * n;
        const std::uint8_t* entering = row(y + radius + 1);
        const std::uint8_t* leaving = row(y - radius);
        size_t i = 0;
#if defined(__SSE2__)
        if (!divide.wide && sixteenBytes) {
            // Sums below 2^16 here: sixteen lanes of them at a time.
            const __m128i zero = _mm_setzero_si128();
            const __m128i reciprocal = _mm_set1_epi16(short(divide.reciprocal));
            for (; i + 8 <= n; i += 8) {
                auto* at = reinterpret_cast<__m128i*>(sums.data() + i);
                __m128i low = _mm_loadu_si128(at), high = _mm_loadu_si128(at + 1);
                // 32-bit sums below 2^16 packed to 16 bits (signed saturation is safe below 2^15; the sums reach
                // 255 * 16 at most).
                __m128i packed = _mm_packs_epi32(low, high);
                __m128i quotient = _mm_mulhi_epu16(packed, reciprocal);
                _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(quotient, zero));
                __m128i in = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(entering + i)), zero);
                __m128i off = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(leaving + i)), zero);
                __m128i change = _mm_sub_epi16(in, off);
                // Widened with its sign to 32 bits and added.
                __m128i sign = _mm_srai_epi16(change, 15);
                _mm_storeu_si128(at, _mm_add_epi32(low, _mm_unpacklo_epi16(change, sign)));
                _mm_storeu_si128(at + 1, _mm_add_epi32(high, _mm_unpackhi_epi16(change, sign)));
            }
        }
#endif
        for (; i < n; ++i) {
            out[i] = divide(sums[i]);
            sums[i] += std::uint32_t(entering[i]) - leaving[i];
        }
    }
}

void blurPixels(std::uint8_t* pixels, int width, int height, int radius)
{
    std::vector<std::uint8_t> line, rows;
    std::vector<std::uint32_t> sums;
    for (int pass = 0; pass < 3; ++pass) {
        rowPass(pixels, width, height, radius, line);
        columnPass(pixels, width, height, radius, sums, rows);
    }
}

#if defined(__x86_64__)
// Two of the passes below 32 bytes at a time, computed as their 16-byte forms compute them; each returns how many
// bytes it did.
__attribute__((target("avx2"))) size_t addBytesAvx2(std::uint16_t* sums, const std::uint8_t* row, size_t count)
{
    size_t i = 0;
    for (; i + 32 <= count; i += 32) {
        // The row's quarters reordered so that widening within each 16-byte lane gives bytes 0-15, then 16-31.
        const __m256i bytes
            = _mm256_permute4x64_epi64(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + i)), 0xd8);
        const __m256i zero = _mm256_setzero_si256();
        auto* at = reinterpret_cast<__m256i*>(sums + i);
        _mm256_storeu_si256(at, _mm256_add_epi16(_mm256_loadu_si256(at), _mm256_unpacklo_epi8(bytes, zero)));
        _mm256_storeu_si256(at + 1, _mm256_add_epi16(_mm256_loadu_si256(at + 1), _mm256_unpackhi_epi8(bytes, zero)));
    }
    return i;
}

__attribute__((target("avx2"))) inline __m256i blendWords(__m256i x, __m256i y, __m256i a, __m256i b)
{
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(x, a), _mm256_mullo_epi16(y, b)), _mm256_set1_epi16(128)),
        8);
}

__attribute__((target("avx2"))) size_t blendRowsAvx2(std::uint8_t* out, const std::uint8_t* first,
    const std::uint8_t* second, std::uint16_t firstWeight, std::uint16_t secondWeight, size_t count)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i a = _mm256_set1_epi16(short(firstWeight)), b = _mm256_set1_epi16(short(secondWeight));
    size_t i = 0;
    for (; i + 32 <= count; i += 32) {
        // Unpacked and packed again within each lane, so the bytes keep their places.
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(first + i));
        const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(second + i));
        const __m256i low = blendWords(_mm256_unpacklo_epi8(x, zero), _mm256_unpacklo_epi8(y, zero), a, b);
        const __m256i high = blendWords(_mm256_unpackhi_epi8(x, zero), _mm256_unpackhi_epi8(y, zero), a, b);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi16(low, high));
    }
    return i;
}
#endif

// Adds each byte of a row to the sum kept for it.
void addBytes(std::uint16_t* sums, const std::uint8_t* row, size_t count)
{
    size_t i = 0;
    [[maybe_unused]] const pf::Vectors widest = pf::vectors();
#if defined(__x86_64__)
    if (widest >= pf::Vectors::avx2)
        i = addBytesAvx2(sums, row, count);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const size_t sixteens = widest >= pf::Vectors::sse2 ? count : 0;
    for (; i + 16 <= sixteens; i += 16) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        auto* at = reinterpret_cast<__m128i*>(sums + i);
        _mm_storeu_si128(at, _mm_add_epi16(_mm_loadu_si128(at), _mm_unpacklo_epi8(bytes, zero)));
        _mm_storeu_si128(at + 1, _mm_add_epi16(_mm_loadu_si128(at + 1), _mm_unpackhi_epi8(bytes, zero)));
    }
#endif
    for (; i < count; ++i)
        sums[i] = std::uint16_t(sums[i] + row[i]);
}

// A translucent colour filled over opaque pixels, as the graphics context fills it: each colour part d becomes
// add + d·keep/255, rounded as the drawing rounds it (t = d·keep + 128, (t + t/256) / 256); alpha stays. The colour's
// parts are premultiplied by its alpha and, like the alpha, made 16-bit levels rounded, of which the drawing takes
// the high byte: add is the part's, keep 255 less the alpha's.
struct Dim {
    explicit Dim(const gfx::Color& colour)
    {
        auto level
            = [](double value) { return std::uint8_t(std::uint32_t(std::clamp(value, 0.0, 1.0) * 65535 + 0.5) >> 8); };
        const double alpha = std::clamp(colour.alpha(), 0.0, 1.0);
        add[0] = level(std::clamp(colour.blue(), 0.0, 1.0) * alpha);
        add[1] = level(std::clamp(colour.green(), 0.0, 1.0) * alpha);
        add[2] = level(std::clamp(colour.red(), 0.0, 1.0) * alpha);
        keep = std::uint16_t(255 - level(alpha));
    }
    std::uint8_t add[3];
    std::uint16_t keep;
    std::uint8_t operator()(int part, std::uint8_t value) const
    {
        const std::uint32_t t = std::uint32_t(value) * keep + 128;
        return std::uint8_t(std::min<std::uint32_t>(255, add[part] + ((t + (t >> 8)) >> 8)));
    }
};

// Each byte of `out` the blend of the two rows' by weights of 256 in all, rounded.
void blendRows(std::uint8_t* out, const std::uint8_t* first, const std::uint8_t* second, std::uint16_t firstWeight,
    std::uint16_t secondWeight, size_t count)
{
    size_t i = 0;
    [[maybe_unused]] const pf::Vectors widest = pf::vectors();
#if defined(__x86_64__)
    if (widest >= pf::Vectors::avx2)
        i = blendRowsAvx2(out, first, second, firstWeight, secondWeight, count);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    const __m128i a = _mm_set1_epi16(short(firstWeight)), b = _mm_set1_epi16(short(secondWeight));
    auto blend = [&](__m128i x, __m128i y) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(x, a), _mm_mullo_epi16(y, b)), half), 8);
    };
    const size_t sixteens = widest >= pf::Vectors::sse2 ? count : 0;
    for (; i + 16 <= sixteens; i += 16) {
        __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first + i));
        __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(second + i));
        __m128i low = blend(_mm_unpacklo_epi8(x, zero), _mm_unpacklo_epi8(y, zero));
        __m128i high = blend(_mm_unpackhi_epi8(x, zero), _mm_unpackhi_epi8(y, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < count; ++i)
        out[i] = std::uint8_t((first[i] * firstWeight + second[i] * secondWeight + 128) >> 8);
}

// Each pixel of `pixels` (`count` bytes) dimmed, its alpha as it is.
void dimPixels(std::uint8_t* pixels, size_t count, const Dim& dim)
{
    size_t i = 0;
#if defined(__SSE2__)
    // Two pixels' parts in 16-bit lanes, blue, green, red, alpha; alpha kept by 255 of 255, which leaves any value.
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128), spread = _mm_set1_epi16(257);
    const short k = short(dim.keep);
    const __m128i keep = _mm_setr_epi16(k, k, k, 255, k, k, k, 255);
    const __m128i add = _mm_setr_epi16(dim.add[0], dim.add[1], dim.add[2], 0, dim.add[0], dim.add[1], dim.add[2], 0);
    auto dimmed = [&](__m128i x) {
        return _mm_adds_epu16(_mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(x, keep), half), spread), add);
    };
    const size_t sixteens = pf::vectors() >= pf::Vectors::sse2 ? count : 0;
    for (; i + 16 <= sixteens; i += 16) {
        __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i),
            _mm_packus_epi16(dimmed(_mm_unpacklo_epi8(x, zero)), dimmed(_mm_unpackhi_epi8(x, zero))));
    }
#endif
    for (; i < count; ++i) {
        if (i % 4 != 3)
            pixels[i] = dim(int(i % 4), pixels[i]);
    }
}

// How much of the pixels along each edge of the shown part the view covers, 0 to 1.
struct EdgeCover {
    double left { 1 }, top { 1 }, right { 1 }, bottom { 1 };
};

// The reduced backdrop's means kept from a read of the same pixels, and the boxes of pixels (from the area's top
// left, end exclusive) that changed since; none when all must be reduced again.
struct PixelBox {
    int x0, y0, x1, y1;
};
struct ReducedKeep {
    std::vector<std::uint8_t>& means;
    std::optional<std::vector<PixelBox>> changed;
};

// The means of the squares of `factor` pixels a side of an area, as its reduced backdrop's pixel grid falls from its
// top left (the last squares cut by the area's edge), written into `means` (`rw` reduced pixels a row).
class SquareMeans {
public:
    SquareMeans(const gfx::PixelArea& area, int factor, int rw, std::vector<std::uint8_t>& means)
        : m_area(area)
        , m_factor(factor)
        , m_rw(rw)
        , m_means(means)
        , m_columns(size_t(area.width) * 4)
    {
    }

    /// The means of the squares in columns rx0 to rx1 and rows ry0 to ry1 (exclusive) of the reduced backdrop.
    void reduce(int rx0, int rx1, int ry0, int ry1)
    {
        const int w = m_area.width, h = m_area.height, factor = m_factor;
        const size_t first = size_t(rx0 * factor) * 4, bytes = size_t(std::min(w, rx1 * factor)) * 4 - first;
        for (int ry = ry0; ry < ry1; ++ry) {
            const int y0 = ry * factor, y1 = std::min(h, y0 + factor);
            std::fill_n(m_columns.begin() + std::ptrdiff_t(first), bytes, std::uint16_t(0));
            for (int y = y0; y < y1; ++y)
                addBytes(
                    m_columns.data() + first, m_area.pixels + std::ptrdiff_t(y) * m_area.bytesPerRow + first, bytes);
            for (int rx = rx0; rx < rx1; ++rx) {
                const int x0 = rx * factor, x1 = std::min(w, x0 + factor);
                const std::uint32_t count = std::uint32_t((x1 - x0) * (y1 - y0));
                // The mean rounded, as the sum plus half the count times the count's reciprocal rounded up (exact
                // for sums below 2^32 / count); worked out again only where the squares are cut by the area's edge.
                if (count != m_lastCount) {
                    m_reciprocal = ((std::uint64_t(1) << 32) + count - 1) / count;
                    m_lastCount = count;
                }
                std::uint32_t sum[4] = {};
                columnSums(x0, x1, sum);
                for (int k = 0; k < 4; ++k)
                    m_means[(size_t(ry) * size_t(m_rw) + size_t(rx)) * 4 + size_t(k)]
                        = std::uint8_t(((sum[k] + count / 2) * m_reciprocal) >> 32);
            }
        }
    }

private:
    // The four parts' sums of the column sums x0 to x1 (exclusive) of the square's rows.
    void columnSums(int x0, int x1, std::uint32_t (&sum)[4]) const
    {
        if (m_factor <= 16) {
            // A pixel's four sums side by side in 64 bits: a square of up to 16 by 16 stays below 2^16 a part.
            std::uint64_t total = 0;
            for (int x = x0; x < x1; ++x) {
                std::uint64_t parts;
                std::memcpy(&parts, m_columns.data() + size_t(x) * 4, sizeof parts);
                total += parts;
            }
            for (int k = 0; k < 4; ++k)
                sum[k] = std::uint32_t((total >> (16 * k)) & 0xffff);
        } else {
            for (int x = x0; x < x1; ++x)
                for (int k = 0; k < 4; ++k)
                    sum[k] += m_columns[size_t(x) * 4 + size_t(k)];
        }
    }

    const gfx::PixelArea& m_area;
    const int m_factor, m_rw;
    std::vector<std::uint8_t>& m_means;
    std::vector<std::uint16_t> m_columns; // Each pixel's parts summed down the rows of a row of squares.
    std::uint32_t m_lastCount { 0 };
    std::uint64_t m_reciprocal { 0 };
};

// The backdrop made from the target's own pixels, which hold what lies behind the view: `area` is the part the blur
// reads, `shown` the part the view covers (pixels from the area's top left; it may reach a pixel past the area, one
// the window covers only in part, which is drawn but not read), its edge pixels mixed with what they held by
// `cover`. Reduced by `factor` (the mean of each square of pixels, as the backdrop's pixel grid falls from the
// area's top left, the last squares cut by the area's edge), blurred, washed with the tint, and stretched back over
// the view's part as the reduced backdrop drawn over it would be (sampled between the reduced pixels, the edges
// padded). With `kept`, the squares whose pixels did not change keep the means held there, and it is left holding
// them all.
void spreadBlurred(std::vector<std::uint8_t> reduced, int rw, int rh, int factor, int radius, const gfx::Color& tint,
    const gfx::PixelArea& shown, const EdgeCover& cover, const Dim* dim);

void blurInPlace(const gfx::PixelArea& area, int factor, int radius, const gfx::Color& tint,
    const gfx::PixelArea& shown, const EdgeCover& cover = {}, const Dim* dim = nullptr, ReducedKeep* kept = nullptr)
{
    const int w = area.width, h = area.height;
    const int rw = (w + factor - 1) / factor, rh = (h + factor - 1) / factor;
    // A pixel more than the reduced backdrop, so that a pixel and the one after it can be read together anywhere.
    const size_t reducedSize = size_t(rw) * size_t(rh) * 4 + 4;
    std::vector<std::uint8_t> made;
    std::vector<std::uint8_t>& means = kept ? kept->means : made;
    SquareMeans squares(area, factor, rw, means);
    // Squares the pixels did not change in since the means were kept keep their means.
    if (kept && kept->changed && means.size() == reducedSize) {
        for (const auto& box : *kept->changed) {
            const int rx0 = std::max(0, box.x0 / factor), rx1 = std::min(rw, (box.x1 + factor - 1) / factor);
            const int ry0 = std::max(0, box.y0 / factor), ry1 = std::min(rh, (box.y1 + factor - 1) / factor);
            if (rx0 < rx1 && ry0 < ry1)
                squares.reduce(rx0, rx1, ry0, ry1);
        }
    } else {
        means.assign(reducedSize, 0);
        squares.reduce(0, rw, 0, rh);
    }
    spreadBlurred(kept ? means : std::move(made), rw, rh, factor, radius, tint, shown, cover, dim);
}

// The tint laid over an opaque picture: each colour part moves towards the tint's by its alpha (BGRA bytes).
void washWithTint(std::vector<std::uint8_t>& pixels, const gfx::Color& tint)
{
    const double a = tint.alpha();
    const double over[3] = { tint.blue() * a * 255, tint.green() * a * 255, tint.red() * a * 255 };
    std::uint8_t washed[3][256];
    for (int k = 0; k < 3; ++k)
        for (int v = 0; v < 256; ++v)
            washed[k][v] = std::uint8_t(std::lround(over[k] + v * (1 - a)));
    for (size_t i = 0; i + 4 <= pixels.size(); i += 4)
        for (size_t k = 0; k < 3; ++k)
            pixels[i + k] = washed[k][pixels[i + k]];
}

// Where an output pixel's centre falls between two reduced ones, and its weight of the second (of 256).
struct Tap {
    int first, second;
    std::uint16_t weight;
};

// The taps of `count` output pixels from `from` over `reducedCount` reduced ones. A reduced pixel's centre lies in
// the middle of its whole square, cut by the area's edge or not, so that any part of a window read from the same
// grid samples it alike.
std::vector<Tap> tapsOf(int factor, int from, int count, int reducedCount)
{
    std::vector<Tap> found(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        double u = (from + i + 0.5) / factor - 0.5;
        double below = std::floor(u);
        int first = std::clamp(int(below), 0, reducedCount - 1);
        int second = std::clamp(int(below) + 1, 0, reducedCount - 1);
        found[size_t(i)] = { first, second, std::uint16_t(std::lround((u - below) * 256)) };
    }
    return found;
}

// The reduced rows firstRow to lastRow (of `rw` pixels, `rh` rows) stretched across to the taps' width, each once,
// into rows of the same numbers; the other rows are left clear.
std::vector<std::uint8_t> stretchAcross(
    const std::vector<std::uint8_t>& reduced, int rw, int rh, const std::vector<Tap>& across, int firstRow, int lastRow)
{
    const int width = int(across.size());
    std::vector<std::uint8_t> stretched(size_t(rh) * size_t(width) * 4);
#if defined(__SSE2__)
    // Each output pixel's two reduced pixels read at once, side by side, with their weights in the 16-bit lanes of
    // each (a tap that stays on one pixel weighs the next by nothing).
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    const int sixteenWidth = pf::vectors() >= pf::Vectors::sse2 ? width : 0;
    std::vector<std::uint16_t> weights(size_t(width) * 8);
    for (int x = 0; x < width; ++x) {
        const Tap& tap = across[size_t(x)];
        const std::uint16_t second = tap.second == tap.first ? 0 : tap.weight;
        std::fill_n(weights.data() + size_t(x) * 8, 4, std::uint16_t(256 - second));
        std::fill_n(weights.data() + size_t(x) * 8 + 4, 4, second);
    }
#endif
    for (int ry = firstRow; ry <= lastRow; ++ry) {
        const std::uint8_t* from = reduced.data() + size_t(ry) * size_t(rw) * 4;
        std::uint8_t* to = stretched.data() + size_t(ry) * size_t(width) * 4;
        int x = 0;
#if defined(__SSE2__)
        for (; x < sixteenWidth; ++x) {
            __m128i pair = _mm_unpacklo_epi8(
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from + size_t(across[size_t(x)].first) * 4)), zero);
            __m128i weighed = _mm_mullo_epi16(
                pair, _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights.data() + size_t(x) * 8)));
            weighed = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(weighed, _mm_srli_si128(weighed, 8)), half), 8);
            const std::int32_t blended = _mm_cvtsi128_si32(_mm_packus_epi16(weighed, zero));
            std::memcpy(to + size_t(x) * 4, &blended, 4);
        }
#endif
        for (; x < width; ++x) {
            // Both pixels' parts weighed at once, two at a time in 16-bit fields (255 * 256 + 128 fits).
            const Tap& tap = across[size_t(x)];
            const std::uint32_t second = tap.weight, first = 256 - second;
            std::uint32_t a, b;
            std::memcpy(&a, from + size_t(tap.first) * 4, 4);
            std::memcpy(&b, from + size_t(tap.second) * 4, 4);
            const std::uint32_t evens
                = (((a & 0x00ff00ffu) * first + (b & 0x00ff00ffu) * second + 0x00800080u) >> 8) & 0x00ff00ffu;
            const std::uint32_t odds
                = (((a >> 8) & 0x00ff00ffu) * first + ((b >> 8) & 0x00ff00ffu) * second + 0x00800080u) & 0xff00ff00u;
            const std::uint32_t blended = evens | odds;
            std::memcpy(to + size_t(x) * 4, &blended, 4);
        }
    }
    return stretched;
}

// The stretched rows the output rows are blended from. With a dim, they are dimmed before the rows down are blended
// from them (each output pixel a blend of two dimmed values, not the blend dimmed, so it may differ from the dim laid
// over it by a rounding); the rows the view covers in part are blended from them undimmed, and dimmed by the dim's
// own fill.
class StretchedRows {
public:
    StretchedRows(std::vector<std::uint8_t> stretched, size_t rowBytes)
        : m_stretched(std::move(stretched))
        , m_rowBytes(rowBytes)
    {
    }

    /// Dims rows firstRow to lastRow, keeping undimmed copies of those the output's first and last rows blend when
    /// the view covers them in part.
    void dim(const Dim& dim, const std::vector<Tap>& down, const EdgeCover& cover, int firstRow, int lastRow)
    {
        const int height = int(down.size());
        for (int y : { 0, height - 1 }) {
            const double part = (y == 0 ? cover.top : 1) * (y == height - 1 ? cover.bottom : 1);
            for (int ry : { down[size_t(y)].first, down[size_t(y)].second }) {
                if (part < 1 && std::find(m_undimmedRows.begin(), m_undimmedRows.end(), ry) == m_undimmedRows.end()) {
                    m_undimmedRows.push_back(ry);
                    const std::uint8_t* row = m_stretched.data() + size_t(ry) * m_rowBytes;
                    m_undimmed.insert(m_undimmed.end(), row, row + m_rowBytes);
                }
            }
        }
        dimPixels(m_stretched.data() + size_t(firstRow) * m_rowBytes, size_t(lastRow - firstRow + 1) * m_rowBytes, dim);
    }

    /// Reduced row `ry` stretched; undimmed for an output row the view covers in part (`cut`).
    const std::uint8_t* row(int ry, bool cut) const
    {
        auto at = std::find(m_undimmedRows.begin(), m_undimmedRows.end(), ry);
        if (cut && at != m_undimmedRows.end())
            return m_undimmed.data() + size_t(at - m_undimmedRows.begin()) * m_rowBytes;
        return m_stretched.data() + size_t(ry) * m_rowBytes;
    }

private:
    std::vector<std::uint8_t> m_stretched;
    const size_t m_rowBytes;
    std::vector<std::uint8_t> m_undimmed;
    std::vector<int> m_undimmedRows;
};

// Every row of `shown` the blend of the two stretched rows its tap down takes. A pixel the view covers in part keeps
// the rest of what it held, as the picture drawn under the view's outline leaves it (weights of 256).
void blendDown(
    const StretchedRows& rows, const std::vector<Tap>& down, const gfx::PixelArea& shown, const EdgeCover& cover)
{
    const size_t rowBytes = size_t(shown.width) * 4;
    auto weight = [](double part) { return std::uint16_t(std::lround(std::clamp(part, 0.0, 1.0) * 256)); };
    const bool cutSides = cover.left < 1 || cover.right < 1;
    std::vector<std::uint8_t> held(rowBytes);
    auto keep = [&](std::uint8_t* pixel, const std::uint8_t* before, std::uint16_t part) {
        for (int k = 0; k < 4; ++k)
            pixel[k] = std::uint8_t((pixel[k] * part + before[k] * (256 - part) + 128) >> 8);
    };
    for (int y = 0; y < shown.height; ++y) {
        const Tap& tap = down[size_t(y)];
        const double rowPart = (y == 0 ? cover.top : 1) * (y == shown.height - 1 ? cover.bottom : 1);
        const std::uint8_t* upper = rows.row(tap.first, rowPart < 1);
        const std::uint8_t* lower = rows.row(tap.second, rowPart < 1);
        std::uint8_t* out = shown.pixels + std::ptrdiff_t(y) * shown.bytesPerRow;
        if (rowPart < 1)
            std::copy_n(out, rowBytes, held.data());
        else if (cutSides) {
            std::copy_n(out, 4, held.data());
            std::copy_n(out + rowBytes - 4, 4, held.data() + rowBytes - 4);
        }
        blendRows(out, upper, lower, std::uint16_t(256 - tap.weight), tap.weight, rowBytes);
        if (rowPart < 1) {
            for (int x = 0; x < shown.width; ++x) {
                double part = rowPart * (x == 0 ? cover.left : 1) * (x == shown.width - 1 ? cover.right : 1);
                keep(out + size_t(x) * 4, held.data() + size_t(x) * 4, weight(part));
            }
        } else if (cutSides) {
            if (shown.width == 1) {
                keep(out, held.data(), weight(cover.left * cover.right));
            } else {
                keep(out, held.data(), weight(cover.left));
                keep(out + rowBytes - 4, held.data() + rowBytes - 4, weight(cover.right));
            }
        }
    }
}

// The reduced backdrop (`rw` by `rh` pixels and a pixel more, each a square of `factor` pixels a side from the area's
// top left) blurred, washed with the tint and stretched back over the view's part, as `blurInPlace` describes.
void spreadBlurred(std::vector<std::uint8_t> reduced, int rw, int rh, int factor, int radius, const gfx::Color& tint,
    const gfx::PixelArea& shown, const EdgeCover& cover, const Dim* dim)
{
    if (radius >= 1)
        blurPixels(reduced.data(), rw, rh, radius);
    washWithTint(reduced, tint);
    const auto across = tapsOf(factor, shown.x, shown.width, rw);
    const auto down = tapsOf(factor, shown.y, shown.height, rh);
    // The reduced rows stretched across first, each once, then every output row a blend of two of them.
    const int firstRow = down.front().first, lastRow = down.back().second;
    StretchedRows rows(stretchAcross(reduced, rw, rh, across, firstRow, lastRow), size_t(shown.width) * 4);
    if (dim)
        rows.dim(*dim, down, cover, firstRow, lastRow);
    blendDown(rows, down, shown, cover);
}

}

std::uint8_t BlurView::dimmedLevel(const gfx::Color& colour, int part, std::uint8_t level)
{
    return Dim(colour)(std::clamp(part, 0, 2), level);
}

std::shared_ptr<BlurView> BlurView::create(gfx::Rect frame, BlurStyle style)
{
    return std::shared_ptr<BlurView>(new BlurView(frame, style));
}

BlurView::BlurView(gfx::Rect frame, BlurStyle style)
    : View(frame)
    , m_style(style)
{
    setUserInteractionEnabled(false);
}

void BlurView::setRadius(double radius)
{
    m_radius = std::max(0.0, radius);
    setNeedsDisplay();
}

gfx::Image BlurView::blurred(const gfx::Image& image, int radius)
{
    if (image.isNull() || radius < 1)
        return image;
    int w = image.pixelWidth(), h = image.pixelHeight();
    auto pixels = image.rgbaBytes();
    blurPixels(pixels.data(), w, h, radius);
    return gfx::Image::fromRGBA(pixels.data(), w, h, w * 4, image.scale());
}

double BlurView::backdropReach() const
{
    // As far as the blur reads at the window's scale, or at a quarter of a point's where the target's pixels
    // cannot be reduced in squares.
    double reach = reachOf(blockAt(backdropScale));
    if (const Window* window = this->window(); window && window->scale() >= backdropScale)
        reach = std::max(reach, reachOf(blockAt(window->scale())));
    return reach;
}

BlurView::Block BlurView::blockAt(double scale) const
{
    // The blur's look is its reach in points: the box passes' radius over pixels a quarter of a point's, held in
    // points over squares of another size.
    const int factor = std::max(1, int(std::lround(scale / backdropScale)));
    const double quarterRadius = double(std::lround(m_radius * backdropScale / 2));
    return { scale, factor, int(std::lround(quarterRadius * scale / (backdropScale * factor))) };
}

double BlurView::reachOf(const Block& block)
{
    // Three box passes of the radius over the reduced backdrop, plus a reduced pixel and its smoothing either side.
    return (3 * block.radius + 2) * block.factor / block.scale;
}

gfx::Color BlurView::tint() const
{
    return m_style == BlurStyle::light ? gfx::Color::white().withAlpha(0.35) : gfx::Color::black().withAlpha(0.45);
}

std::optional<BlurView::Block> BlurView::blockFor(const gfx::GraphicsContext& context) const
{
    // Square pixels placed without a turn, no fewer of them to a point than of the reduced backdrop's.
    gfx::AffineTransform ctm = context.ctm();
    if (ctm.b != 0 || ctm.c != 0 || ctm.a <= 0 || std::fabs(ctm.a - ctm.d) > 1e-9)
        return std::nullopt;
    double scale = context.baseScale() * ctm.a;
    if (scale < backdropScale)
        return std::nullopt;
    return blockAt(scale);
}

namespace {

constexpr double pixelSlack = 1e-6;

// The whole pixels of an extent, and the pixels it touches.
int wholePixels(double extent)
{
    return int(std::floor(extent + pixelSlack));
}

int touchedPixels(double extent)
{
    return int(std::ceil(extent - pixelSlack));
}

}

bool BlurView::drawInPlace(gfx::GraphicsContext& context, const gfx::Rect& read, const gfx::Rect& shown,
    const Block& block, const gfx::Image* scene, gfx::Point sceneOrigin, const View* dimView, const Reduced* reduced)
{
    const double scale = block.scale;
    // The blur reads the whole pixels under `read`; where it ends at the window's edge between pixels, the one cut
    // there is drawn but not read (it still holds some of the last frame). The view's part is out to the pixels it
    // touches.
    const int w = wholePixels(read.width() * scale), h = wholePixels(read.height() * scale);
    const int paintedWidth = touchedPixels(read.width() * scale), paintedHeight = touchedPixels(read.height() * scale);
    const double left = (shown.minX() - read.minX()) * scale, top = (shown.minY() - read.minY()) * scale;
    const double right = (shown.maxX() - read.minX()) * scale, bottom = (shown.maxY() - read.minY()) * scale;
    const int sx = wholePixels(left), sy = wholePixels(top);
    const int sw = touchedPixels(right) - sx, sh = touchedPixels(bottom) - sy;
    if (w < 1 || h < 1 || sw < 1 || sh < 1 || sx < 0 || sy < 0 || sx + sw > paintedWidth || sy + sh > paintedHeight)
        return false;
    EdgeCover cover { sx + 1 - left, sy + 1 - top, right - (sx + sw - 1), bottom - (sy + sh - 1) };
    // Whole pixels count as wholly covered, not a hair short.
    for (double* part : { &cover.left, &cover.top, &cover.right, &cover.bottom })
        *part = *part > 1 - pixelSlack ? 1 : *part;
    const gfx::Color wash = tint();
    // From a scene kept elsewhere only where the view writes every pixel it paints: those it covers in part keep
    // some of what lies behind, which is the scene's there, and are taken from it before they are drawn over.
    const std::uint8_t* from = nullptr;
    int fromStride = 0, sceneX = 0, sceneY = 0;
    if (scene) {
        const int x = int(std::lround(sceneOrigin.x * scale)), y = int(std::lround(sceneOrigin.y * scale));
        sceneX = x;
        sceneY = y;
        bool whole = sx == 0 && sy == 0 && sw == paintedWidth && sh == paintedHeight;
        if (!whole || scene->isNull() || std::fabs(scene->scale() - scale) > 1e-9 || x < 0 || y < 0
            || x + paintedWidth > scene->pixelWidth() || y + paintedHeight > scene->pixelHeight())
            return false;
        fromStride = scene->bytesPerRow();
        from = scene->pixelBytes() + std::ptrdiff_t(y) * fromStride + std::ptrdiff_t(x) * 4;
    }
    // A drawing at the reduced backdrop's own scale holds its pixels: where it begins, by them, and how many of
    // them the blur reads. Its last column or row, where the read area ends within one of its pixels (at the
    // window's edge), holds only part of that pixel's drawing; it takes the one before instead, as a square cut by
    // the edge takes the mean of what it holds.
    const int rw = (w + block.factor - 1) / block.factor, rh = (h + block.factor - 1) / block.factor;
    int reducedX = 0, reducedY = 0;
    bool cutColumn = false, cutRow = false;
    if (reduced) {
        const gfx::Image& drawing = reduced->drawing;
        const double drawingScale = scale / block.factor;
        reducedX = int(std::lround((sceneOrigin.x - reduced->origin.x) * drawingScale));
        reducedY = int(std::lround((sceneOrigin.y - reduced->origin.y) * drawingScale));
        if (drawing.isNull() || std::fabs(drawing.scale() - drawingScale) > 1e-9 || reducedX < 0 || reducedY < 0
            || reducedX + rw > drawing.pixelWidth() || reducedY + rh > drawing.pixelHeight())
            return false;
        // Only what the view covers whole can be written over what the scene's pass left in the target's pixels.
        const bool whole = sx == 0 && sy == 0 && sw == paintedWidth && sh == paintedHeight && cover.left == 1
            && cover.top == 1 && cover.right == 1 && cover.bottom == 1;
        if (reduced->overKeptScene && !whole)
            return false;
        auto cut = [](double extent) { return std::fabs(extent - std::round(extent)) > pixelSlack; };
        cutColumn = rw > 1 && cut(read.width() * drawingScale);
        cutRow = rh > 1 && cut(read.height() * drawingScale);
    }
    // A dim over the view is folded into what it writes where it covers whole pixels across (its rows cut by the
    // view's edge are dimmed as the dim's own fill dims them, after the blur is written).
    std::optional<Dim> dim;
    if (Window* window = this->window(); dimView && window && cover.left == 1 && cover.right == 1)
        dim.emplace(dimView->presentedBackgroundColor().value_or(gfx::Color::clear()));
    gfx::Rect pixels { read.minX(), read.minY(), paintedWidth / scale, paintedHeight / scale };
    bool drawn = context.paintPixels(pixels, paintedWidth, paintedHeight, [&](const gfx::PixelArea& part) {
        // All of what the blur reads must be there: a clip that leaves out some of it cannot be read this way. Read
        // from the scene, only the part the clip leaves is written.
        if (!from && !reduced
            && (part.x != 0 || part.y != 0 || part.width != paintedWidth || part.height != paintedHeight))
            return false;
        const int x0 = std::max(sx, part.x), y0 = std::max(sy, part.y);
        const int x1 = std::min(sx + sw, part.x + part.width), y1 = std::min(sy + sh, part.y + part.height);
        if (x1 <= x0 || y1 <= y0)
            return true;
        // The part's pixel at (x, y) of the painted area.
        auto at = [&](int x, int y) {
            return part.pixels + std::ptrdiff_t(y - part.y) * part.bytesPerRow + std::ptrdiff_t(x - part.x) * 4;
        };
        if (from) {
            auto take = [&](int x, int y, int across, int down) {
                const int left = std::max(x, x0), right = std::min(x + across, x1);
                for (int row = std::max(y, y0); row < std::min(y + down, y1) && left < right; ++row)
                    std::memcpy(at(left, row), from + std::ptrdiff_t(row) * fromStride + std::ptrdiff_t(left) * 4,
                        size_t(right - left) * 4);
            };
            if (cover.top < 1)
                take(0, 0, sw, 1);
            if (cover.bottom < 1)
                take(0, sh - 1, sw, 1);
            if (cover.left < 1)
                take(0, 0, 1, sh);
            if (cover.right < 1)
                take(sw - 1, 0, 1, sh);
        }
        gfx::PixelArea over { at(x0, y0), part.bytesPerRow, x0, y0, x1 - x0, y1 - y0 };
        // The view's edges are cut only where the part reaches them.
        const EdgeCover overCover { x0 == sx ? cover.left : 1, y0 == sy ? cover.top : 1,
            x1 == sx + sw ? cover.right : 1, y1 == sy + sh ? cover.bottom : 1 };
        if (reduced) {
            const gfx::Image& drawing = reduced->drawing;
            std::vector<std::uint8_t> means(size_t(rw) * size_t(rh) * 4 + 4);
            const size_t rowBytes = size_t(rw) * 4;
            for (int ry = 0; ry < rh; ++ry) {
                const int fromRow = cutRow && ry == rh - 1 ? ry - 1 : ry;
                std::uint8_t* to = means.data() + size_t(ry) * rowBytes;
                std::memcpy(to,
                    drawing.pixelBytes() + std::ptrdiff_t(reducedY + fromRow) * drawing.bytesPerRow()
                        + std::ptrdiff_t(reducedX) * 4,
                    rowBytes);
                if (cutColumn)
                    std::memcpy(to + rowBytes - 4, to + rowBytes - 8, 4);
            }
            spreadBlurred(
                std::move(means), rw, rh, block.factor, block.radius, wash, over, overCover, dim ? &*dim : nullptr);
            return true;
        }
        // The scene's pixels are only read.
        gfx::PixelArea whole { from ? const_cast<std::uint8_t*>(from) : part.pixels,
            from ? fromStride : part.bytesPerRow, 0, 0, w, h };
        // The scene changes between frames only where the window redraws it: the means of the squares elsewhere
        // are kept from the last read of the same part of it.
        std::optional<ReducedKeep> keep;
        if (from) {
            const SceneRead now { window()->serial(), window()->keptSceneVersion(), sceneX, sceneY, w, h,
                block.factor };
            keep.emplace(ReducedKeep { m_sceneMeans, std::nullopt });
            if (m_sceneRead && m_sceneRead->sameArea(now)) {
                if (auto changes = window()->keptSceneChangesSince(m_sceneRead->version)) {
                    keep->changed.emplace();
                    for (const auto& change : *changes)
                        keep->changed->push_back({ int(std::floor(change.minX() * scale + pixelSlack)) - sceneX,
                            int(std::floor(change.minY() * scale + pixelSlack)) - sceneY,
                            int(std::ceil(change.maxX() * scale - pixelSlack)) - sceneX,
                            int(std::ceil(change.maxY() * scale - pixelSlack)) - sceneY });
                }
            }
            m_sceneRead = now;
        }
        blurInPlace(
            whole, block.factor, block.radius, wash, over, overCover, dim ? &*dim : nullptr, keep ? &*keep : nullptr);
        return true;
    });
    if (!drawn || !dim)
        return drawn;
    for (int row : { cover.top < 1 ? sy : -1, cover.bottom < 1 && (sh > 1 || cover.top == 1) ? sy + sh - 1 : -1 }) {
        if (row < 0)
            continue;
        context.saveState();
        context.clipToRect({ read.minX() + sx / scale, read.minY() + row / scale, sw / scale, 1 / scale });
        context.setFillColor(dimView->presentedBackgroundColor().value_or(gfx::Color::clear()));
        context.fillRect(shown);
        context.restoreState();
    }
    window()->leaveOut(context, *dimView);
    return true;
}

bool BlurView::drawFromBackdrop(gfx::GraphicsContext& context, Window& window, const gfx::Rect& area,
    const gfx::Rect& read, const gfx::BezierPath& shape, const Block& block)
{
    gfx::Image behind = window.renderBackdrop(*this, block.scale, area);
    if (behind.isNull())
        return false;
    // Read as in place: a pixel cut by the window's edge is drawn but not read.
    const int w = behind.pixelWidth(), h = behind.pixelHeight(), stride = behind.bytesPerRow();
    const int readWidth = std::min(w, wholePixels(area.width() * block.scale));
    const int readHeight = std::min(h, wholePixels(area.height() * block.scale));
    if (readWidth < 1 || readHeight < 1)
        return false;
    std::vector<std::uint8_t> pixels(behind.pixelBytes(), behind.pixelBytes() + std::ptrdiff_t(stride) * h);
    gfx::PixelArea all { pixels.data(), stride, 0, 0, w, h };
    blurInPlace({ pixels.data(), stride, 0, 0, readWidth, readHeight }, block.factor, block.radius, tint(), all);
    gfx::Image soft = gfx::Image::overPixels(pixels.data(), w, h, stride, block.scale);
    if (soft.isNull())
        return false;
    context.saveState();
    context.clipToPath(shape);
    // Pixel for pixel where it was drawn: an area that ends between pixels at the window's edge was drawn out to
    // the next whole one.
    context.drawImage(soft, { read.minX(), read.minY(), w / block.scale, h / block.scale });
    context.restoreState();
    return true;
}

void BlurView::drawPresentation(gfx::GraphicsContext& context)
{
    Window* window = this->window();
    gfx::Rect b = presentedBounds();
    auto shape = cornerRadius() > 0 ? gfx::BezierPath::roundedRect(b, cornerRadius()) : gfx::BezierPath::rect(b);
    if (window && !window->isRenderingBackdrop()) {
        const gfx::Image* scene = window->takeKeptScene(context, *this);
        gfx::Rect inWindow = convertRectTo(b, nullptr);
        // Only the part of the window the blur reads: the view's area and the blur's reach around it, out to whole
        // pixels of the reduced backdrop so that they fall where the whole window's would. Past the reach the box
        // passes change nothing the view shows.
        auto readFor = [&](const Block& block) -> std::optional<std::pair<gfx::Rect, gfx::Rect>> {
            double pixel = block.factor / block.scale, reach = reachOf(block);
            auto out = [&](double v, bool up) {
                return (up ? std::ceil(v / pixel - 1e-9) : std::floor(v / pixel + 1e-9)) * pixel;
            };
            double x0 = std::max(0.0, out(inWindow.minX() - reach, false));
            double y0 = std::max(0.0, out(inWindow.minY() - reach, false));
            double x1 = std::min(window->bounds().width(), out(inWindow.maxX() + reach, true));
            double y1 = std::min(window->bounds().height(), out(inWindow.maxY() + reach, true));
            if (x1 <= x0 || y1 <= y0)
                return std::nullopt;
            gfx::Rect area { x0, y0, x1 - x0, y1 - y0 };
            gfx::Rect read { b.minX() - inWindow.minX() + x0, b.minY() - inWindow.minY() + y0, area.width(),
                area.height() };
            return std::pair { area, read };
        };
        // The backdrop is reduced from what lies behind at the target's own resolution, tint and all: where the
        // window's own pass has just drawn it, from those pixels (a square view), so that nothing behind is drawn
        // twice; else from a drawing of it.
        auto block = blockFor(context);
        auto found = block ? readFor(*block) : std::nullopt;
        // The window may keep what lies behind for the next frames before it is blurred here.
        const bool inPlace = found && cornerRadius() <= 0 && window->holdsBackdropInPlace(context, found->first, *this);
        const View* dim = inPlace ? window->dimOver(*this) : nullptr;
        // Over a live picture, drawn anew every frame, the reduced backdrop of a blur over the whole window on whole
        // pixels (an alert's) is drawn at its own scale rather than reduced from the target's pixels: the picture is
        // sampled once, at the blur's size. The window keeps that drawing, and draws what changes behind into it.
        auto onWholePixels = [&](double edge) { return std::fabs(edge - std::round(edge)) <= pixelSlack; };
        const bool onPixelGrid = block && onWholePixels(inWindow.minX() * block->scale)
            && onWholePixels(inWindow.minY() * block->scale) && onWholePixels(inWindow.maxX() * block->scale)
            && onWholePixels(inWindow.maxY() * block->scale);
        if (inPlace && onPixelGrid && window->leavesSceneTo(*this) && window->livePictureBehind(*this, found->first)) {
            if (auto origin = window->keptReducedOrigin(); scene && origin) {
                const Reduced kept { *scene, *origin, true };
                if (drawInPlace(context, found->second, b, *block, nullptr, found->first.origin, dim, &kept))
                    return;
            }
            // A reduced scene cannot be laid: the window then draws the frame whole.
            if (scene)
                window->layKeptScene(context);
            gfx::Image drawing = window->renderBackdrop(*this, block->scale / block->factor, found->first);
            const Reduced fresh { drawing, found->first.origin, false };
            if (drawInPlace(context, found->second, b, *block, nullptr, found->first.origin, dim, &fresh)) {
                window->keepReducedSceneBehind(context, *this, std::move(drawing), found->first.origin);
                return;
            }
        }
        if (inPlace)
            window->keepSceneBehind(context, *this);
        if (scene) {
            // Read where the window keeps it, or laid on the window to be read as any other backdrop.
            if (inPlace && drawInPlace(context, found->second, b, *block, scene, found->first.origin, dim))
                return;
            window->layKeptScene(context);
        }
        if (inPlace && drawInPlace(context, found->second, b, *block, nullptr, {}, dim))
            return;
        if (found && drawFromBackdrop(context, *window, found->first, found->second, shape, *block))
            return;
        const Block quarter = blockAt(backdropScale);
        if (auto quarterRead = readFor(quarter)) {
            auto [area, read] = *quarterRead;
            gfx::Image behind = window->renderBackdrop(*this, backdropScale, area);
            gfx::Image soft = blurred(behind, quarter.radius);
            context.saveState();
            context.clipToPath(shape);
            context.drawImage(soft, read);
            context.restoreState();
        }
    }
    context.setFillColor(tint());
    context.fillPath(shape);
}

}
