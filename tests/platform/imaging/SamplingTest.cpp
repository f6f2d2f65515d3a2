// Rows blended from source rows weighted across once, or sampled whole in fours: the bytes of the rows sampled pixel
// by pixel, in every form.

#include "tests/platform/imaging/KernelForms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using img::kernels::Columns;
using img::kernels::RowSample;
using img::kernels::Source;
using img::kernels::WeightedRows;
using test::KernelsUpTo;
using test::nameOf;
using test::Vectors;

// Bytes of every value, alpha included (an opaque source reads it as 255 whatever it holds).
std::vector<std::uint8_t> noise(std::size_t count)
{
    std::vector<std::uint8_t> bytes(count);
    std::uint32_t h = 12345;
    for (auto& b : bytes) {
        h ^= h << 13;
        h ^= h >> 17;
        h ^= h << 5;
        b = std::uint8_t(h >> 11);
    }
    return bytes;
}

struct Case {
    const char* name;
    int width, height; // Of the source.
    int originX, originY; // Where the source's first pixel lies, as for a node rendered for a band.
    int outWidth;
    double firstX, stepX; // Output column i samples source column firstX + i · stepX.
    int outRows;
    double firstY, stepY;
};

std::vector<long long> positionsOf(const Case& c)
{
    std::vector<long long> positions(std::size_t(c.outWidth));
    for (int i = 0; i < c.outWidth; ++i)
        positions[std::size_t(i)] = std::llround((c.firstX + i * c.stepX) * 65536.0);
    return positions;
}

// A case's source inside a larger picture, as a frame read in place is, each row going on `beyond` pixels past the
// source's right edge (none for a frame read to its right edge).
struct Framed {
    std::vector<std::uint8_t> bytes;
    Source source;

    Framed(const Case& c, int beyond)
        : bytes(noise(std::size_t(c.width + 7) * (c.height + 2) * 4))
    {
        const int stridePixels = c.width + 7;
        source.stride = stridePixels * 4;
        source.data = bytes.data() + source.stride + std::ptrdiff_t(7 - beyond) * 4;
        source.originX = c.originX;
        source.originY = c.originY;
        source.width = c.originX + c.width;
        source.height = c.originY + c.height;
        source.rowPixels = c.width + beyond;
        source.opaque = true;
    }
};

// Kept rows told where the next output row lies (as a render's are) or not.
enum class Way { pixelByPixel, keptRows, keptRowsToldTheRowBelow, inFours };

// The case's rows, each band a fresh set of kept rows when they are kept; `forms` cycles the kernels row by row.
std::vector<std::uint8_t> sampled(
    const Case& c, const Source& source, const Columns& columns, int bands, Way way, const std::vector<Vectors>& forms)
{
    std::vector<std::uint8_t> out(std::size_t(c.outWidth) * c.outRows * 4);
    std::vector<std::uint8_t> memory(WeightedRows::bytesFor(source, columns));
    const std::ptrdiff_t below = way == Way::keptRowsToldTheRowBelow ? std::ptrdiff_t(c.outWidth) * 4 : 0;
    for (int band = 0; band < bands; ++band) {
        WeightedRows weighted(source, columns, memory.data(), below);
        for (int r = c.outRows * band / bands; r < c.outRows * (band + 1) / bands; ++r) {
            KernelsUpTo guard(forms[std::size_t(r) % forms.size()]);
            const auto row = RowSample::at(source, c.firstY + r * c.stepY);
            std::uint8_t* to = out.data() + std::size_t(r) * c.outWidth * 4;
            if (way == Way::inFours)
                img::kernels::sampleRowInFours(source, columns, columns.quadsWithin(source), row, to);
            else
                img::kernels::sampleRow(source, columns, row, to, way != Way::pixelByPixel ? &weighted : nullptr);
        }
    }
    return out;
}

const char* nameOf(Way way)
{
    switch (way) {
    case Way::pixelByPixel:
        return "pixel by pixel";
    case Way::keptRows:
        return "kept rows";
    case Way::keptRowsToldTheRowBelow:
        return "kept rows told the row below";
    case Way::inFours:
        return "in fours";
    }
    return "";
}

}

TEST(SamplingTest, RowsBlendedFromKeptRowsGiveTheBytesOfRowsSampledPixelByPixel)
{
    const Case cases[] = {
        // The camera's frame stretched to the preview: about 1.23 times each way.
        { "enlarged", 301, 90, 0, 0, 370, 0.81, 0.8126, 110, -0.1, 0.8126 },
        // Two thirds of the size (the stream's), and reductions whose sixteen columns span more than 32 pixels and
        // more than 64.
        { "reduced", 300, 120, 0, 0, 200, 0.25, 1.5, 79, 0.25, 1.5 },
        { "reduced far", 700, 100, 0, 0, 260, 0.3, 2.6, 37, 0.4, 2.6 },
        { "reduced farther", 1200, 100, 0, 0, 250, 0.3, 4.5, 20, 0.4, 4.5 },
        // Columns 2.35 pixels apart (a 4K frame in the preview) and 3 apart off the pixels' centres (the stream's
        // lowest quality): four columns reach past eight pixels.
        { "4K in the preview", 940, 60, 0, 0, 397, 0.45, 2.35, 25, 0.2, 2.35 },
        { "thirds between", 905, 60, 0, 0, 300, 1.37, 3.0, 19, 0.6, 3.0 },
        // A 3840 by 2160 frame in the 2360 by 1328 window: rows and columns 1.63 source pixels apart.
        { "4K in the window", 963, 70, 0, 0, 390, 0.3, 1.627, 41, 0.1, 1.627 },
        // Rows on source row centres (weight 0) and just short of the next one (weight 256), the reduction by 3
        // reading every row alone.
        { "row centres", 200, 80, 0, 0, 150, 0.5, 1.27, 70, 2.0, 1.0 },
        { "next row", 200, 80, 0, 0, 150, 0.5, 1.27, 70, 1.999, 1.0 },
        { "thirds", 330, 96, 0, 0, 110, 1.0, 3.0, 31, 1.0, 3.0 },
        // Odd widths with columns on both sides of the source's rim, and a source whose first pixel is not at 0.
        { "odd rim", 167, 61, 0, 0, 237, -1.6, 0.73, 93, -0.7, 0.67 },
        { "offset", 131, 53, 17, 9, 181, 17.3, 0.77, 64, 9.4, 0.81 },
        // Mirrored across and upside down: rows taken bottom to top.
        { "mirrored", 160, 70, 0, 0, 200, 158.7, -0.79, 88, 68.9, -0.77 },
        // An interior shorter than one block: nothing kept, all pixel by pixel.
        { "narrow", 40, 30, 0, 0, 31, 3.2, 0.9, 20, 2.1, 0.9 },
    };
    std::vector<std::vector<Vectors>> cycles;
    for (Vectors form : test::availableForms())
        cycles.push_back({ form });
    cycles.push_back(test::availableForms()); // Rows weighed in one form and blended in another.
    for (const auto& c : cases)
        for (int beyond : { 4, 0 }) {
            SCOPED_TRACE(testing::Message() << c.name << ", rows going on " << beyond << " pixels past the source");
            const Framed framed(c, beyond);
            const Source& source = framed.source;
            Columns columns;
            columns.build(source, positionsOf(c));
            if (std::string(c.name) == "narrow") {
                EXPECT_EQ(WeightedRows::bytesFor(source, columns), 0u);
            } else {
                std::vector<std::uint8_t> memory(WeightedRows::bytesFor(source, columns));
                EXPECT_GT(WeightedRows(source, columns, memory.data()).end(), columns.interiorBegin)
                    << "the case keeps no rows";
            }
            const auto expected = sampled(c, source, columns, 1, Way::pixelByPixel, { Vectors::plain });
            for (Way way : { Way::keptRows, Way::keptRowsToldTheRowBelow, Way::inFours })
                for (const auto& forms : cycles)
                    for (int bands : { 1, 3 }) {
                        SCOPED_TRACE(testing::Message()
                            << nameOf(way) << ", " << nameOf(forms.front()) << (forms.size() > 1 ? " and on" : "")
                            << ", " << bands << " bands");
                        const auto actual = sampled(c, source, columns, bands, way, forms);
                        std::size_t differ = 0;
                        while (differ < actual.size() && actual[differ] == expected[differ])
                            ++differ;
                        EXPECT_EQ(differ, actual.size()) << "first differs at pixel " << differ / 4 % c.outWidth
                                                         << ", row " << differ / 4 / c.outWidth;
                    }
        }
}

TEST(SamplingTest, ATranslucentSourceKeepsNoRows)
{
    // Its alpha is blended too, pixel by pixel.
    auto bytes = noise(64 * 16 * 4);
    Source source { bytes.data(), 64 * 4, 0, 0, 64, 16, 64, false };
    Columns columns;
    std::vector<long long> positions;
    for (int i = 0; i < 90; ++i)
        positions.push_back(i * 45000);
    columns.build(source, positions);
    EXPECT_EQ(WeightedRows::bytesFor(source, columns), 0u);
    EXPECT_EQ(WeightedRows(source, columns, nullptr).end(), columns.interiorBegin);
}

TEST(SamplingTest, KeptRowsInFoursReachTheInteriorsEndWhereverTheRowEnds)
{
    // Interiors of every length in fours and up to three columns over, ending on the source's last pixel of a frame
    // read to its right edge (as the program's preview does) or going on past it: the last four overlaps the one
    // before and the fours' reads end within the row, under each scale the fours take.
    struct Scale {
        const char* name;
        double step;
    };
    const Scale scales[]
        = { { "the program's preview", 1.1743 }, { "enlarged", 0.8126 }, { "4K in the preview", 2.35 } };
    for (const auto& scale : scales)
        for (int outWidth = 40; outWidth < 44; ++outWidth)
            for (int beyond : { 0, 4 }) {
                SCOPED_TRACE(testing::Message() << scale.name << ", " << outWidth << " columns, rows going on "
                                                << beyond << " pixels past the source");
                const int width = int(std::ceil((outWidth - 1) * scale.step)) + 3;
                // The last column just left of the source's last pixel, the first one a little way in.
                const Case c { "", width, 24, 0, 0, outWidth, width - 1.01 - (outWidth - 1) * scale.step, scale.step,
                    20, 0.3, scale.step };
                const Framed framed(c, beyond);
                Columns columns;
                columns.build(framed.source, positionsOf(c));
                ASSERT_EQ(columns.interiorEnd, outWidth);
                const auto expected = sampled(c, framed.source, columns, 1, Way::pixelByPixel, { Vectors::plain });
                for (Vectors form : test::availableForms()) {
                    SCOPED_TRACE(nameOf(form));
                    if (form == Vectors::avx2) {
                        KernelsUpTo guard(form);
                        std::vector<std::uint8_t> memory(WeightedRows::bytesFor(framed.source, columns));
                        EXPECT_EQ(WeightedRows(framed.source, columns, memory.data()).end(), columns.interiorEnd);
                    }
                    for (Way way : { Way::keptRows, Way::keptRowsToldTheRowBelow, Way::inFours })
                        EXPECT_EQ(sampled(c, framed.source, columns, 1, way, { form }), expected) << nameOf(way);
                }
            }
}
