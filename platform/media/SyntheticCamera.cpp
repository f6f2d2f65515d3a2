// The synthetic camera's scene, drawn row by row from per-row and per-column tables.

#include "platform/media/SyntheticCamera.h"

#include "platform/core/Mutex.h"
#include "platform/graphics/PixelBuffer.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace media {

namespace {

using Scene = SyntheticCamera::Scene;
using Rgb = Scene::Rgb;

}

std::vector<DeviceFormat> SyntheticCamera::standardFormats(double fieldOfView)
{
    std::vector<Dimensions> stills { { 2016, 1512 }, { 4032, 3024 } };
    return {
        { { 1280, 960 }, fieldOfView, { { 1, 30 } }, stills, 16 },
        { { 1920, 1440 }, fieldOfView, { { 1, 60 } }, stills, 16 },
    };
}

std::shared_ptr<SyntheticCamera> SyntheticCamera::create(DeviceType type, DevicePosition position, double fieldOfView)
{
    const char* kind = type == DeviceType::builtInTelephotoCamera ? "Telephoto"
        : type == DeviceType::builtInUltraWideCamera              ? "Ultra Wide"
                                                                  : "Wide";
    const char* side = position == DevicePosition::front ? "Front" : "Back";
    auto id = fmt::format("synthetic:{}:{}", side, kind);
    auto name = fmt::format("{} {} Camera", side, kind);
    return std::shared_ptr<SyntheticCamera>(new SyntheticCamera(id, name, type, position, fieldOfView));
}

SyntheticCamera::SyntheticCamera(
    std::string uniqueID, std::string name, DeviceType type, DevicePosition position, double fieldOfView)
    : CaptureDevice(std::move(uniqueID), std::move(name), type, position, standardFormats(fieldOfView))
    , m_fieldOfView(fieldOfView)
{
}

double SyntheticCamera::sceneFocusPosition(double, double y) const
{
    if (!std::isfinite(y))
        return 0.5;
    if (y < 0.4)
        return 0.5 + (0.4 - y) / 0.4 * 0.5;
    if (y <= 0.55)
        return 0.5;
    return 0.5 - (std::min(y, 1.0) - 0.55) / 0.45 * 0.3;
}

struct SyntheticCamera::Look {
    struct Key {
        int width, height;
        double reach, exposureGain;
        WhiteBalanceGains gains;
        bool operator==(const Key& other) const
        {
            return width == other.width && height == other.height && reach == other.reach
                && exposureGain == other.exposureGain && gains.redGain == other.gains.redGain
                && gains.greenGain == other.gains.greenGain && gains.blueGain == other.gains.blueGain;
        }
    };
    /// What a row shows beneath the marks; rows alike are drawn alike.
    struct Row {
        bool middleBand, bars, sky;
        std::uint32_t skyPixel;
        int checkerY;
        bool operator==(const Row&) const = default;
    };

    Key key;
    // Per column: where it looks, its checker, and in the middle band the bar and the ramp level it shows.
    std::vector<double> worldX;
    std::vector<std::uint8_t> checkerParity, middle;
    std::vector<std::uint32_t> barPixel, rampPixel, checkerRows[2];
    // Per row: where it looks and what it shows.
    std::vector<double> worldY;
    std::vector<Row> rows;
    std::uint32_t checkers[2], discPixel, tickPixel;
};

struct SyntheticCamera::Marks {
    double discX, tickX;
    Area disc, tick;
};

namespace {

constexpr double discY = 0.32, discRadius = 0.12, tickTop = 0.8, tickBottom = 0.86, tickWidth = 0.06;

}

std::shared_ptr<const SyntheticCamera::Look> SyntheticCamera::lookFor(
    int width, int height, double reach, const PictureState& state, bool keep)
{
    Look::Key key { width, height, reach, state.exposureGain, state.gainsOverNeutral };
    if (keep) {
        pf::MutexLocker lock(m_drawnMutex);
        if (m_look && m_look->key == key)
            return m_look;
    }
    auto look = std::make_shared<Look>();
    look->key = key;
    // Exposure and white balance act on linear light, through one table a channel; the scene's few colours are
    // exposed once each, as whole pixels.
    auto tone = toneTables(state);
    auto pixel = [&](Rgb c) {
        return std::uint32_t(tone[2][c[2]]) | std::uint32_t(tone[1][c[1]]) << 8 | std::uint32_t(tone[0][c[0]]) << 16
            | 0xff000000u;
    };
    look->checkers[0] = pixel({ 140, 160, 96 });
    look->checkers[1] = pixel({ 92, 128, 64 });
    look->discPixel = pixel({ 240, 140, 30 });
    look->tickPixel = pixel({ 255, 255, 255 });

    look->worldX.resize(std::size_t(width));
    look->checkerParity.resize(std::size_t(width));
    look->middle.resize(std::size_t(width));
    look->barPixel.resize(std::size_t(width));
    look->rampPixel.resize(std::size_t(width));
    for (int x = 0; x < width; ++x) {
        double wx = ((x + 0.5) / width * 2 - 1) * reach;
        look->worldX[x] = wx;
        look->checkerParity[x] = std::uint8_t(int(std::floor(wx / Scene::checkerSize)) & 1);
        look->middle[x] = wx >= Scene::barsLeft && wx < Scene::barsRight;
        if (look->middle[x]) {
            double across = (wx - Scene::barsLeft) / (Scene::barsRight - Scene::barsLeft);
            look->barPixel[x]
                = pixel(Scene::bars[std::min(Scene::bars.size() - 1, std::size_t(across * Scene::bars.size()))]);
            auto level = std::uint8_t(across * 255);
            look->rampPixel[x] = pixel({ level, level, level });
        }
    }
    for (int parity = 0; parity < 2; ++parity) {
        look->checkerRows[parity].resize(std::size_t(width));
        for (int x = 0; x < width; ++x)
            look->checkerRows[parity][x] = look->checkers[look->checkerParity[x] ^ parity];
    }
    look->worldY.resize(std::size_t(height));
    look->rows.resize(std::size_t(height));
    for (int y = 0; y < height; ++y) {
        double wy = ((y + 0.5) / height * 2 - 1) * (double(height) / width) * reach;
        look->worldY[y] = wy;
        bool inBars = wy >= Scene::barsTop && wy < Scene::rampTop;
        bool inRamp = wy >= Scene::rampTop && wy < Scene::rampBottom;
        bool sky = wy < Scene::horizon;
        double skyT = std::clamp((wy + 1) / 1.1, 0.0, 1.0);
        Rgb skyColour { std::uint8_t(70 + 110 * skyT), std::uint8_t(120 + 90 * skyT), std::uint8_t(200 + 40 * skyT) };
        look->rows[y] = { inBars || inRamp, inBars, sky, sky ? pixel(skyColour) : 0,
            sky ? 0 : int(std::floor(wy / Scene::checkerSize)) & 1 };
    }
    if (keep) {
        pf::MutexLocker lock(m_drawnMutex);
        m_look = look;
    }
    return look;
}

// The disc swings across the bars and the tick runs along the ground; each covers the columns and rows its test
// holds for (the world's coordinates grow along both, so they are spans).
SyntheticCamera::Marks SyntheticCamera::marksAt(const Look& look, double seconds)
{
    Marks marks { 0.55 * std::sin(seconds * 0.7), std::fmod(seconds * 0.25, 1.0) * 1.6 - 0.8, {}, {} };
    auto span = [](const std::vector<double>& world, auto inside) {
        int from = int(world.size()), to = 0;
        for (int i = 0; i < int(world.size()); ++i)
            if (inside(world[i])) {
                from = std::min(from, i);
                to = i + 1;
            }
        return std::pair { from, to };
    };
    auto [discLeft, discRight] = span(look.worldX, [&](double wx) {
        double dx = wx - marks.discX;
        return dx * dx < discRadius * discRadius;
    });
    auto [discTop, discBottom] = span(look.worldY, [](double wy) {
        double dy = wy - discY;
        return dy * dy < discRadius * discRadius;
    });
    auto [tickLeft, tickRight]
        = span(look.worldX, [&](double wx) { return wx > marks.tickX && wx < marks.tickX + tickWidth; });
    auto [tickRowsFrom, tickRowsTo] = span(look.worldY, [](double wy) { return wy > tickTop && wy < tickBottom; });
    marks.disc = { discLeft, discTop, discRight, discBottom };
    marks.tick = { tickLeft, tickRowsFrom, tickRight, tickRowsTo };
    return marks;
}

// A row plain of the marks repeats the one before when it is of the same kind.
void SyntheticCamera::draw(
    const Look& look, const Marks& marks, std::uint32_t* pixels, std::ptrdiff_t stride, Area origin, Area area)
{
    const int left = area.left, right = area.right, span = right - left;
    const std::uint32_t* previousRow = nullptr;
    const Look::Row* previous = nullptr;
    for (int y = area.top; y < area.bottom; ++y) {
        std::uint32_t* row = pixels + std::ptrdiff_t(y - origin.top) * stride + (left - origin.left);
        const auto& kind = look.rows[y];
        if (previousRow && kind == *previous) {
            std::memcpy(row, previousRow, std::size_t(span) * 4);
        } else if (!kind.middleBand && kind.sky) {
            std::fill(row, row + span, kind.skyPixel);
        } else if (!kind.middleBand) {
            std::memcpy(row, look.checkerRows[kind.checkerY].data() + left, std::size_t(span) * 4);
        } else {
            for (int x = left; x < right; ++x)
                row[x - left] = look.middle[x] ? (kind.bars ? look.barPixel[x] : look.rampPixel[x])
                    : kind.sky                 ? kind.skyPixel
                                               : look.checkers[look.checkerParity[x] ^ kind.checkerY];
        }
        previous = &kind;
        previousRow = row;
        bool discRow = y >= marks.disc.top && y < marks.disc.bottom && !marks.disc.empty();
        bool tickRow = y >= marks.tick.top && y < marks.tick.bottom && !marks.tick.empty();
        if (discRow) {
            // The row's chord: the columns look further from the disc's centre on either side of it, so the test
            // holds on one run of them, found from both ends.
            double dy = look.worldY[y] - discY;
            auto inside = [&](int x) {
                double dx = look.worldX[x] - marks.discX;
                return dx * dx + dy * dy < discRadius * discRadius;
            };
            int from = std::max(left, marks.disc.left), to = std::min(right, marks.disc.right);
            while (from < to && !inside(from))
                ++from;
            while (to > from && !inside(to - 1))
                --to;
            if (from < to)
                std::fill(row + (from - left), row + (to - left), look.discPixel);
        }
        if (tickRow)
            for (int x = std::max(left, marks.tick.left); x < std::min(right, marks.tick.right); ++x)
                row[x - left] = look.tickPixel;
        if (discRow || tickRow)
            previousRow = nullptr;
    }
}

std::optional<SyntheticCamera::Drawn> SyntheticCamera::takeDrawn(const std::shared_ptr<gfx::PixelBuffer>& frame)
{
    pf::MutexLocker lock(m_drawnMutex);
    std::erase_if(m_drawn, [](const Drawn& drawn) { return drawn.frame.expired(); });
    // The same buffer shares its owner with the record's pointer; a buffer made since never does, even at the
    // address of one let go, as the record's pointer keeps the old owner's place taken.
    auto found = std::find_if(m_drawn.begin(), m_drawn.end(),
        [&](const Drawn& drawn) { return !drawn.frame.owner_before(frame) && !frame.owner_before(drawn.frame); });
    if (found == m_drawn.end())
        return std::nullopt;
    // Taken out while the frame is drawn: a drawing cut short leaves no record to trust.
    Drawn drawn = std::move(*found);
    m_drawn.erase(found);
    return drawn;
}

void SyntheticCamera::keepDrawn(Drawn drawn)
{
    pf::MutexLocker lock(m_drawnMutex);
    m_drawn.push_back(std::move(drawn));
    // The pool keeps a few buffers; records of more are of frames made and dropped.
    if (m_drawn.size() > 8)
        m_drawn.erase(m_drawn.begin());
}

std::shared_ptr<const gfx::PixelBuffer> SyntheticCamera::renderFrame(
    double seconds, int width, int height, const PictureState& state)
{
    // Video frames come from the pool. A reused buffer still holds the picture it was drawn with: when only the
    // marks have moved since, just the areas they covered and cover now are drawn again; otherwise every pixel is.
    auto video = activeFormat().videoDimensions;
    bool pooled = video.width == width && video.height == height;
    auto buffer
        = pooled ? m_frames.take(width, height) : gfx::PixelBuffer::create(width, height, gfx::PixelFormat::bgra32);
    if (!buffer)
        return nullptr;
    constexpr double pi = 3.14159265358979323846;
    double reach = std::tan(m_fieldOfView * pi / 360) / std::tan(Scene::fieldOfView * pi / 360) / state.zoom;
    auto look = lookFor(width, height, reach, state, pooled);
    auto marks = marksAt(*look, seconds);
    int radius = int(std::lround(state.defocus * width / 60));
    // The first frame of a run is shown while the next one is made, with the full blur.
    bool rough = pooled && radius >= 4 && state.use == FrameUse::firstOfRun;
    bool roughlyBlurred = false;
    auto before = pooled ? takeDrawn(buffer) : std::nullopt;

    auto* pixels = reinterpret_cast<std::uint32_t*>(buffer->planeData(0));
    const std::ptrdiff_t stride = buffer->bytesPerRow(0) / 4;
    const Area whole { 0, 0, width, height };
    if (before && before->look->key == look->key && before->blurRadius == radius) {
        // Each mark's old and new places, as one area where they overlap.
        std::vector<Area> changed;
        for (auto [was, is] : { std::pair { before->disc, marks.disc }, std::pair { before->tick, marks.tick } }) {
            if (!was.empty() && !is.empty() && was.overlaps(is))
                changed.push_back(was.joined(is));
            else
                for (auto area : { was, is })
                    if (!area.empty())
                        changed.push_back(area);
        }
        std::vector<std::uint32_t> unblurred;
        for (auto area : changed) {
            if (radius == 0) {
                draw(*look, marks, pixels, stride, whole, area);
                continue;
            }
            // A blurred pixel reads the picture up to the radius away: the area grows by it, and what the grown
            // area reads by it again, drawn aside and blurred into the frame.
            auto blurred = area.grown(radius, width, height);
            auto read = blurred.grown(radius, width, height);
            int readWidth = read.right - read.left;
            unblurred.resize(std::size_t(readWidth) * std::size_t(read.bottom - read.top));
            draw(*look, marks, unblurred.data(), readWidth, read, read);
            blurArea(unblurred.data(), readWidth, read, *buffer, blurred, radius);
        }
    } else {
        draw(*look, marks, pixels, stride, whole, whole);
        if (rough)
            blurRoughly(*buffer, radius);
        else if (radius > 0)
            blurArea(pixels, stride, whole, *buffer, whole, radius);
        roughlyBlurred = rough;
    }
    // A roughly blurred frame is never drawn into again by areas: its record matches no later frame's radius.
    if (pooled)
        keepDrawn({ buffer, look, marks.disc, marks.tick, roughlyBlurred ? -1 : radius });
    return buffer;
}

namespace {

// The means of the picture's `factor` by `factor` blocks (those at the right and bottom edges as wide as the picture
// leaves them).
template <int factor> void shrink(const gfx::PixelBuffer& picture, gfx::PixelBuffer& small)
{
    const int w = picture.width(), h = picture.height();
    const int smallWidth = small.width(), smallHeight = small.height();
    std::vector<int> sums(std::size_t(smallWidth) * 4);
    for (int sy = 0; sy < smallHeight; ++sy) {
        const int top = sy * factor, bottom = std::min(top + factor, h);
#if defined(__SSE2__)
        if constexpr (factor == 4) {
            // Whole blocks a vector at a time: four pixels of four rows widened and added, then the two halves.
            if (bottom - top == 4) {
                const std::uint8_t* rows[4];
                for (int k = 0; k < 4; ++k)
                    rows[k] = picture.planeData(0) + std::ptrdiff_t(top + k) * picture.bytesPerRow(0);
                std::uint8_t* out = small.planeData(0) + std::ptrdiff_t(sy) * small.bytesPerRow(0);
                const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(8);
                for (int sx = 0; sx < w / 4; ++sx) {
                    __m128i sum = zero;
                    for (int k = 0; k < 4; ++k) {
                        __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[k] + sx * 16));
                        sum = _mm_add_epi16(
                            sum, _mm_add_epi16(_mm_unpacklo_epi8(four, zero), _mm_unpackhi_epi8(four, zero)));
                    }
                    sum = _mm_add_epi16(sum, _mm_srli_si128(sum, 8));
                    __m128i mean = _mm_srli_epi16(_mm_add_epi16(sum, half), 4);
                    std::uint32_t pixel = std::uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(mean, zero)));
                    std::memcpy(out + sx * 4, &pixel, 4);
                }
                if (w % 4 == 0)
                    continue;
            }
        }
#endif
        std::fill(sums.begin(), sums.end(), 0);
        for (int y = top; y < bottom; ++y) {
            const std::uint8_t* row = picture.planeData(0) + std::ptrdiff_t(y) * picture.bytesPerRow(0);
            int* sum = sums.data();
            const int whole = w / factor;
            for (int sx = 0; sx < whole; ++sx, sum += 4, row += 4 * factor)
                for (int k = 0; k < factor; ++k)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += row[4 * k + c];
            for (int x = whole * factor; x < w; ++x, row += 4)
                for (int c = 0; c < 4; ++c)
                    sum[c] += row[c];
        }
        std::uint8_t* out = small.planeData(0) + std::ptrdiff_t(sy) * small.bytesPerRow(0);
        const int rows = bottom - top;
        for (int sx = 0; sx < smallWidth; ++sx) {
            const int count = (std::min((sx + 1) * factor, w) - sx * factor) * rows;
            const int* sum = sums.data() + std::size_t(sx) * 4;
            if (count == factor * factor)
                for (int c = 0; c < 4; ++c)
                    out[sx * 4 + c] = std::uint8_t((sum[c] + factor * factor / 2) / (factor * factor));
            else
                for (int c = 0; c < 4; ++c)
                    out[sx * 4 + c] = std::uint8_t((sum[c] + count / 2) / count);
        }
    }
}

// The small picture enlarged back linearly over the picture: pixel i of a row lies at (i + 1/2) / f - 1/2 of the
// small picture, between two of its pixels at weights in 2f-ths; the rows likewise. Edge pixels stand for those
// beyond the edge.
template <int factor> void enlarge(const gfx::PixelBuffer& small, gfx::PixelBuffer& picture)
{
    constexpr int whole = 2 * factor;
    constexpr int shift = factor == 4 ? 6 : 4; // log2 of whole * whole
    static_assert((1 << shift) == whole * whole);
    // Two enlarged rows weighed into one of the picture, a vector of bytes at a time.
    auto blendRows = [](const std::uint16_t* __restrict upper, const std::uint16_t* __restrict lower, int upperWeight,
                         std::uint8_t* __restrict out, std::size_t count) {
        const std::uint16_t a = std::uint16_t(upperWeight), b = std::uint16_t(whole - upperWeight);
        std::size_t i = 0;
#if defined(__SSE2__)
        // Each sum stays below 2^15: weights of at most 2f times values of at most 2f * 255.
        const __m128i wa = _mm_set1_epi16(short(a)), wb = _mm_set1_epi16(short(b));
        const __m128i half = _mm_set1_epi16(short(1 << (shift - 1)));
        auto weighed = [&](std::size_t at) {
            __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + at));
            __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + at));
            return _mm_srli_epi16(
                _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(u, wa), _mm_mullo_epi16(l, wb)), half), shift);
        };
        for (; i + 16 <= count; i += 16)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(weighed(i), weighed(i + 8)));
#endif
        for (; i < count; ++i)
            out[i] = std::uint8_t((a * upper[i] + b * lower[i] + (1 << (shift - 1))) >> shift);
    };
    struct Tap {
        int first, second;
        int firstWeight; // In 2f-ths; the second has the rest.
    };
    auto tapFor = [](int i, int count) {
        int block = i / factor, phase = i % factor;
        bool before = 2 * phase + 1 < factor;
        int first = before ? block - 1 : block;
        int weight = before ? factor - 2 * phase - 1 : 3 * factor - 2 * phase - 1;
        return Tap { std::clamp(first, 0, count - 1), std::clamp(first + 1, 0, count - 1), weight };
    };
    const int w = picture.width(), h = picture.height();
    const int smallWidth = small.width(), smallHeight = small.height();
    std::vector<Tap> across(static_cast<std::size_t>(w));
    for (int x = 0; x < w; ++x)
        across[std::size_t(x)] = tapFor(x, smallWidth);
    // Rows of the small picture enlarged along, in 2f-ths, the two the output row reads kept.
    std::vector<std::uint16_t> along[2]
        = { std::vector<std::uint16_t>(std::size_t(w) * 4), std::vector<std::uint16_t>(std::size_t(w) * 4) };
    int alongRow[2] = { -1, -1 };
    auto enlarged = [&](int sy) -> const std::uint16_t* {
        for (int k = 0; k < 2; ++k)
            if (alongRow[k] == sy)
                return along[k].data();
        int k = alongRow[0] < alongRow[1] ? 0 : 1;
        alongRow[k] = sy;
        const std::uint8_t* in = small.planeData(0) + std::ptrdiff_t(sy) * small.bytesPerRow(0);
        std::uint16_t* out = along[k].data();
        auto weigh = [&](int x) {
            const Tap& tap = across[std::size_t(x)];
            for (int c = 0; c < 4; ++c)
                out[x * 4 + c] = std::uint16_t(
                    tap.firstWeight * in[tap.first * 4 + c] + (whole - tap.firstWeight) * in[tap.second * 4 + c]);
        };
        int x = 0;
#if defined(__SSE2__)
        // Between the edges, the f pixels from f/2 past the start of block b read blocks b and b + 1, the j-th of
        // them at weights 2f - 1 - 2j and 2j + 1: two pixels a vector, from one read of the two blocks.
        const int pairs = std::max(0, std::min(smallWidth - 1, (w - factor / 2) / factor));
        if (pairs > 0) {
            for (; x < factor / 2; ++x)
                weigh(x);
            const __m128i zero = _mm_setzero_si128();
            __m128i firstWeights[factor / 2], secondWeights[factor / 2];
            for (int j = 0; j < factor / 2; ++j) {
                const short lower = short(whole - 1 - 4 * j), upper = short(whole - 3 - 4 * j);
                firstWeights[j] = _mm_set_epi16(upper, upper, upper, upper, lower, lower, lower, lower);
                secondWeights[j] = _mm_sub_epi16(_mm_set1_epi16(short(whole)), firstWeights[j]);
            }
            for (int b = 0; b < pairs; ++b) {
                __m128i both = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + b * 4)), zero);
                __m128i first = _mm_unpacklo_epi64(both, both), second = _mm_unpackhi_epi64(both, both);
                std::uint16_t* to = out + std::ptrdiff_t(b * factor + factor / 2) * 4;
                for (int j = 0; j < factor / 2; ++j)
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 8 * j),
                        _mm_add_epi16(
                            _mm_mullo_epi16(first, firstWeights[j]), _mm_mullo_epi16(second, secondWeights[j])));
            }
            x = pairs * factor + factor / 2;
        }
#endif
        // What the vectors left (every pixel without them): the edges', whose taps stand for pixels beyond the edge.
        for (; x < w; ++x)
            weigh(x);
        return out;
    };
    for (int y = 0; y < h; ++y) {
        Tap down = tapFor(y, smallHeight);
        blendRows(enlarged(down.first), enlarged(down.second), down.firstWeight,
            picture.planeData(0) + std::ptrdiff_t(y) * picture.bytesPerRow(0), std::size_t(w) * 4);
    }
}

}

void SyntheticCamera::blurRoughly(gfx::PixelBuffer& buffer, int radius)
{
    // Blocks of 4 by 4 where the blur reaches 8 pixels or more, of 2 by 2 below that.
    const int factor = radius >= 8 ? 4 : 2;
    const int w = buffer.width(), h = buffer.height();
    auto small
        = gfx::PixelBuffer::create((w + factor - 1) / factor, (h + factor - 1) / factor, gfx::PixelFormat::bgra32);
    if (!small || buffer.format() != gfx::PixelFormat::bgra32) {
        blur(buffer, radius);
        return;
    }
    if (factor == 4)
        shrink<4>(buffer, *small);
    else
        shrink<2>(buffer, *small);
    // The small picture's radius spreads the picture as far as the full one does: the variances of the blocks'
    // mean (about f^2 / 12 for blocks of f), of the box (a window of f (2r' + 1)) and of the linear enlarging
    // (f^2 / 6) add up to the box's own, (2r + 1)^2 / 12.
    double window = 2.0 * radius + 1;
    double smallWindow = std::sqrt(std::max(0.0, window * window - 3.0 * factor * factor)) / factor;
    int smallRadius = std::max(0, int(std::lround((smallWindow - 1) / 2)));
    if (smallRadius > 0)
        blur(*small, smallRadius);
    if (factor == 4)
        enlarge<4>(*small, buffer);
    else
        enlarge<2>(*small, buffer);
}

}
