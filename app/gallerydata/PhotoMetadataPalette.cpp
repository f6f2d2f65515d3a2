// The colour palette and the sun data of a shot.
#include "app/gallerydata/PhotoMetadata.h"

#include "app/foundation/ColorConversions.h"
#include "app/foundation/Dispatch.h"
#include "app/foundation/ImageHelpers.h"
#include "app/location/DaysData.h"
#include "platform/core/DispatchQueue.h"

#include <algorithm>
#include <array>
#include <queue>

namespace orv {

namespace {

// Median cut over a 5-bit-per-channel histogram, as dominant-colour extractors do it: boxes are split at the median
// of their longest side, first by pixel count, then by count times volume, and the colours are the boxes' means.
constexpr int sigBits = 5;
// Quantising drops the low three bits of a channel, so values 0 to 255 become 0 to 31; 200 becomes
// 25.
constexpr int shift = 8 - sigBits;
// Cells per channel, 32. It is one above the highest quantised value, so it also serves as the
// "nothing seen yet" minimum in medianCut.
constexpr int side = 1 << sigBits;

// A block of histogram cells whose bounds are inclusive at both ends. The count is cached and not
// derived, so code that changes a bound must recount with countIn, as split does.
struct Box {
    int r1, r2, g1, g2, b1, b2;
    long long count { 0 };
    long long volume() const { return static_cast<long long>(r2 - r1 + 1) * (g2 - g1 + 1) * (b2 - b1 + 1); }
};

// Flattens three quantised channels, each 0 to 31, into one position: (1, 2, 3) gives 1024 + 64 +
// 3 = 1091. The histogram and the three sums share this layout.
int index(int r, int g, int b)
{
    return (r << (2 * sigBits)) + (g << sigBits) + b;
}

long long countIn(const Box& box, const std::vector<long long>& histogram)
{
    long long total = 0;
    for (int r = box.r1; r <= box.r2; ++r)
        for (int g = box.g1; g <= box.g2; ++g)
            for (int b = box.b1; b <= box.b2; ++b)
                total += histogram[index(r, g, b)];
    return total;
}

// Cuts a box in two along its longest side, with ties going to red, then green. Gives nothing when
// the box holds one pixel or one cell, or when one half would hold no pixels.
std::optional<std::pair<Box, Box>> split(const Box& box, const std::vector<long long>& histogram)
{
    if (box.count <= 1 || box.volume() <= 1)
        return std::nullopt;
    int rw = box.r2 - box.r1, gw = box.g2 - box.g1, bw = box.b2 - box.b1;
    int axis = rw >= gw && rw >= bw ? 0 : (gw >= bw ? 1 : 2);
    int low = axis == 0 ? box.r1 : axis == 1 ? box.g1 : box.b1;
    int high = axis == 0 ? box.r2 : axis == 1 ? box.g2 : box.b2;
    if (low == high)
        return std::nullopt;
    // Walks the slices until at least half of the pixels are passed. With slices of 1, 5 and 4
    // pixels the running count goes 1, 6 and stops, since 12 >= 10, giving halves of 6 and 4. The
    // loop ends before the last slice, so the second half keeps at least one.
    long long running = 0;
    int cut = low;
    for (int v = low; v < high; ++v) {
        Box slice = box;
        (axis == 0 ? slice.r1 : axis == 1 ? slice.g1 : slice.b1) = v;
        (axis == 0 ? slice.r2 : axis == 1 ? slice.g2 : slice.b2) = v;
        running += countIn(slice, histogram);
        cut = v;
        if (running * 2 >= box.count)
            break;
    }
    Box first = box, second = box;
    (axis == 0 ? first.r2 : axis == 1 ? first.g2 : first.b2) = cut;
    (axis == 0 ? second.r1 : axis == 1 ? second.g1 : second.b1) = cut + 1;
    first.count = countIn(first, histogram);
    second.count = countIn(second, histogram);
    // Halves are not shrunk to their pixels, so a later box can have all of them in an end slice;
    // such a cut separates nothing and is refused.
    if (first.count == 0 || second.count == 0)
        return std::nullopt;
    return std::make_pair(first, second);
}

std::vector<gfx::Color> medianCut(const std::vector<std::uint8_t>& rgba, int maxColors)
{
    std::vector<long long> histogram(side * side * side, 0);
    // The bounds start inverted, so the first counted pixel sets both ends of each channel and the
    // box fits the pixels tightly.
    Box all { side, -1, side, -1, side, -1 };
    std::array<std::vector<long long>, 3> sums;
    for (auto& sum : sums)
        sum.assign(side * side * side, 0);
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        int r = rgba[i], g = rgba[i + 1], b = rgba[i + 2], a = rgba[i + 3];
        // Mostly transparent and nearly white pixels are left out, so a plain white background
        // does not take up colours. A pixel is dropped as white only when all three channels
        // exceed 250.
        if (a < 125 || (r > 250 && g > 250 && b > 250))
            continue;
        int qr = r >> shift, qg = g >> shift, qb = b >> shift;
        int at = index(qr, qg, qb);
        ++histogram[at];
        // The sums keep the full 8-bit values, so a box's mean is not limited to the coarse 5-bit
        // steps.
        sums[0][at] += r;
        sums[1][at] += g;
        sums[2][at] += b;
        all.r1 = std::min(all.r1, qr);
        all.r2 = std::max(all.r2, qr);
        all.g1 = std::min(all.g1, qg);
        all.g2 = std::max(all.g2, qg);
        all.b1 = std::min(all.b1, qb);
        all.b2 = std::max(all.b2, qb);
        ++all.count;
    }
    if (all.count == 0)
        return {};
    std::vector<Box> boxes { all };
    // Splits the box with the highest priority until the target is reached. When that box cannot
    // be split, the phase ends, so fewer colours than asked for may result.
    auto grow = [&](int target, auto priority) {
        while (static_cast<int>(boxes.size()) < target) {
            auto best = std::max_element(
                boxes.begin(), boxes.end(), [&](const Box& a, const Box& b) { return priority(a) < priority(b); });
            auto halves = split(*best, histogram);
            if (!halves)
                break;
            *best = halves->first;
            // This comes after the first half is stored, because push_back may reallocate the
            // vector and invalidate the iterator.
            boxes.push_back(halves->second);
        }
    };
    // For 11 colours, 11 * 0.75 = 8.25, so the first phase aims at 8 boxes by pixel count; the
    // second goes on to 11 and favours boxes that also span many shades.
    grow(std::max(1, static_cast<int>(maxColors * 0.75)), [](const Box& box) { return box.count; });
    grow(maxColors, [](const Box& box) { return box.count * box.volume(); });
    std::stable_sort(boxes.begin(), boxes.end(),
        [](const Box& a, const Box& b) { return a.count * a.volume() > b.count * b.volume(); });
    std::vector<gfx::Color> colors;
    for (const auto& box : boxes) {
        long long n = 0, r = 0, g = 0, b = 0;
        for (int x = box.r1; x <= box.r2; ++x)
            for (int y = box.g1; y <= box.g2; ++y)
                for (int z = box.b1; z <= box.b2; ++z) {
                    int at = index(x, y, z);
                    n += histogram[at];
                    r += sums[0][at];
                    g += sums[1][at];
                    b += sums[2][at];
                }
        if (n == 0)
            continue;
        // Each mean is a whole number of at most 255, so the three bytes cannot run into each
        // other when packed as 0xRRGGBB.
        auto rgb = static_cast<unsigned>(((r / n) << 16) | ((g / n) << 8) | (b / n));
        colors.push_back(gfx::Color::fromHex(rgb));
    }
    return colors;
}

}

// Works on a copy 500 pixels wide, which bounds the counting work for large pictures. No result
// means a null image or one without a countable pixel.
std::optional<std::vector<gfx::Color>> paletteOfImage(const gfx::Image& image)
{
    if (image.isNull())
        return std::nullopt;
    auto small = imageWithWidth(image, 500);
    auto colors = medianCut(small.rgbaBytes(), 11);
    if (colors.empty())
        return std::nullopt;
    return colors;
}

// Reads the semicolon-separated list that setPaletteColors writes. A text without a semicolon
// counts as no saved palette; otherwise n semicolons give n + 1 colours.
std::optional<std::vector<gfx::Color>> PhotoMetadata::savedColors() const
{
    auto text = colours();
    if (!text || text->find(';') == std::string::npos)
        return std::nullopt;
    std::vector<gfx::Color> colors;
    std::size_t start = 0;
    while (true) {
        auto end = text->find(';', start);
        colors.push_back(colorFromHexString(text->substr(start, end == std::string::npos ? end : end - start)));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return colors;
}

// A saved palette wins; otherwise the colours are computed from the saved picture on each call and
// not stored.
std::optional<std::vector<gfx::Color>> PhotoMetadata::paletteColors()
{
    if (auto saved = savedColors())
        return saved;
    return autoColorPallette();
}

void PhotoMetadata::setPaletteColors(const std::vector<gfx::Color>& colors)
{
    std::string text;
    for (std::size_t i = 0; i < colors.size(); ++i)
        text += (i ? ";" : "") + hexString(colors[i]);
    setValue("colours", text);
    (void)save(); // discard: a failed save is told to the user by its store
}

std::optional<std::vector<gfx::Color>> PhotoMetadata::autoColorPallette()
{
    auto picture = savedImage();
    if (!picture)
        return std::nullopt;
    return paletteOfImage(*picture);
}

void PhotoMetadata::savePalleteFrom(const gfx::Image& image, pf::DispatchQueue* queue)
{
    // The strong reference keeps the row alive until the work ends. shared_from_this requires that
    // the row is already owned by a shared pointer.
    auto shot = std::static_pointer_cast<PhotoMetadata>(shared_from_this());
    (queue ? *queue : pf::DispatchQueue::global()).async([shot = std::move(shot), image]() mutable {
        auto colors = paletteOfImage(image);
        // The row goes back to the main thread in every case, so it is never released on this one.
        delay(0, [shot = std::move(shot), colors = std::move(colors)] {
            // The row may have been deleted while the colours were computed, so this is checked
            // here, just before writing. Without colours the stored palette stays as it was.
            if (colors && !shot->isDeleted())
                shot->setPaletteColors(*colors);
        });
    });
}

// A zone that cannot be used gives an error, and the data is then made again with an empty zone
// name. That second result is taken without a check, so the empty name must work.
DaysData PhotoMetadata::daysData() const
{
    auto data = DaysData::forDate(sunDate(), location(), timezone().value_or(""), 60);
    if (data.isError())
        return DaysData::forDate(sunDate(), location(), "", 60).value();
    return std::move(data.value());
}

DaysData PhotoMetadata::todaysData() const
{
    auto data = DaysData::forDate(pf::Date::now(), location(), timezone().value_or(""), 60);
    if (data.isError())
        return DaysData::forDate(pf::Date::now(), location(), "", 60).value();
    return std::move(data.value());
}

// Without sun information of its own, the shot is shown with today's sun at its location.
DaysData PhotoMetadata::sunData() const
{
    return hasSunInfo() ? daysData() : todaysData();
}

}
