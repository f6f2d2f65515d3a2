#pragma once
// The row kernels behind the live chain: bilinear sampling of a BGRA source and the colour look, each in a plain
// form and, where the processor has them, AVX2 and AVX-512 forms giving the same bytes. Internal to platform/imaging.

#include "platform/imaging/LookupTable.h"

#include "platform/core/Vectors.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace img {

/// What the kernels read of a table.
struct LookupTableAccess {
    static int size(const LookupTable& t) { return t.m_size; }
    static const std::uint8_t* entries(const LookupTable& t) { return t.m_rgb.data(); }
    static const std::uint16_t* index(const LookupTable& t) { return t.m_index; }
    static const std::uint16_t* fraction(const LookupTable& t) { return t.m_fraction; }
    static std::uint32_t levelMultiplier(const LookupTable& t) { return t.m_levelMultiplier; }
};

namespace kernels {

// The kernels have plain, AVX2 and AVX-512 forms; each runs the widest of them vectors() allows.
using pf::Vectors;
using pf::vectors;

/// One opaque colour through the table with tetrahedral interpolation: four of the cube's corners, chosen by the
/// order of the three fractions, weighted by their differences. `mix` 0…256 blends back towards the colour.
inline void lookPixel(const LookupTable& table, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue, int mix)
{
    const int n = LookupTableAccess::size(table);
    const std::uint16_t* level = LookupTableAccess::index(table);
    const std::uint16_t* fraction = LookupTableAccess::fraction(table);
    int fr = fraction[red], fg = fraction[green], fb = fraction[blue];
    const std::uint8_t* c000
        = LookupTableAccess::entries(table) + ((std::size_t(level[blue]) * n + level[green]) * n + level[red]) * 3;
    const std::ptrdiff_t dr = 3, dg = std::ptrdiff_t(n) * 3, db = std::ptrdiff_t(n) * n * 3;
    const std::uint8_t *a, *b;
    int w0, w1, w2, w3;
    if (fr > fg) {
        if (fg > fb) {
            a = c000 + dr, b = c000 + dr + dg, w0 = 256 - fr, w1 = fr - fg, w2 = fg - fb, w3 = fb;
        } else if (fr > fb) {
            a = c000 + dr, b = c000 + dr + db, w0 = 256 - fr, w1 = fr - fb, w2 = fb - fg, w3 = fg;
        } else {
            a = c000 + db, b = c000 + dr + db, w0 = 256 - fb, w1 = fb - fr, w2 = fr - fg, w3 = fg;
        }
    } else {
        if (fb > fg) {
            a = c000 + db, b = c000 + dg + db, w0 = 256 - fb, w1 = fb - fg, w2 = fg - fr, w3 = fr;
        } else if (fb > fr) {
            a = c000 + dg, b = c000 + dg + db, w0 = 256 - fg, w1 = fg - fb, w2 = fb - fr, w3 = fr;
        } else {
            a = c000 + dg, b = c000 + dr + dg, w0 = 256 - fg, w1 = fg - fr, w2 = fr - fb, w3 = fb;
        }
    }
    const std::uint8_t* c111 = c000 + dr + dg + db;
    int out[3];
    for (int c = 0; c < 3; ++c)
        out[c] = (c000[c] * w0 + a[c] * w1 + b[c] * w2 + c111[c] * w3 + 128) >> 8;
    if (mix >= 256) {
        red = std::uint8_t(out[0]);
        green = std::uint8_t(out[1]);
        blue = std::uint8_t(out[2]);
        return;
    }
    red = std::uint8_t((red * (256 - mix) + out[0] * mix + 128) >> 8);
    green = std::uint8_t((green * (256 - mix) + out[1] * mix + 128) >> 8);
    blue = std::uint8_t((blue * (256 - mix) + out[2] * mix + 128) >> 8);
}

/// One premultiplied pixel through the table: opaque ones directly, translucent ones as their straight colour.
inline void lookBgra(const LookupTable& table, std::uint8_t* p, int mix)
{
    int a = p[3];
    if (a == 255) {
        lookPixel(table, p[2], p[1], p[0], mix);
        return;
    }
    if (a == 0)
        return;
    auto straight = [a](int v) { return std::uint8_t(std::min(255, (v * 255 + a / 2) / a)); };
    std::uint8_t r = straight(p[2]), g = straight(p[1]), b = straight(p[0]);
    lookPixel(table, r, g, b, mix);
    p[2] = std::uint8_t((r * a + 127) / 255);
    p[1] = std::uint8_t((g * a + 127) / 255);
    p[0] = std::uint8_t((b * a + 127) / 255);
}

/// The table over a row of premultiplied pixels; `opaque` promises every alpha is 255.
void lookRow(const LookupTable&, std::uint8_t* bgra, int count, int mix, bool opaque);

/// Lays a row of premultiplied pixels over an opaque colour (B, G, R, A bytes, little-endian): every alpha 255.
void flattenRow(std::uint8_t* bgra, int count, std::uint32_t background);

/// A BGRA picture read in place: pixel (i, j) lives at data + (j - originY) * stride + (i - originX) * 4 and only
/// pixels inside 0…width × 0…height exist; those outside are transparent. `opaque` takes every alpha as 255.
struct Source {
    const std::uint8_t* data { nullptr };
    std::ptrdiff_t stride { 0 };
    int originX { 0 }, originY { 0 };
    int width { 0 }, height { 0 };
    /// Pixels that may be read on each row from originX (a frame read in place goes on past the window it shows).
    int rowPixels { 0 };
    bool opaque { false };

    const std::uint8_t* at(int i, int j) const
    {
        return data + std::ptrdiff_t(j - originY) * stride + std::ptrdiff_t(i - originX) * 4;
    }
};

/// The source columns a band's output columns sample: 16.16 fixed-point positions split into the left pixel and the
/// right pixel's weight (0…256). `transparent` columns fall outside the source's rim; [interiorBegin, interiorEnd)
/// have both pixels inside the source.
struct Columns {
    std::vector<std::int32_t> index;
    std::vector<std::int32_t> weight;
    std::vector<std::uint8_t> transparent;
    int interiorBegin { 0 }, interiorEnd { 0 };
    bool increasing { true }; // No interior column's pixel lies left of the one before (a picture not mirrored).

    /// The interior's columns in fours from interiorBegin, as far as each four's pixels and their right-hand
    /// neighbours lie within sixteen pixels from the first one's (any scale down to about a fifth): four columns
    /// are then weighted across from one 32-byte read of the source row, or from two where some four reaches past
    /// eight pixels (reductions past about a half); `quadReach` is the pixels each four's read takes, 8 or 16. For
    /// four k: `quadFirst[k]`, its first column's left pixel; `quadPick[8k…8k+7]`, the pixels each of its columns
    /// blends (left, right, left, right…) counted from there; `quadWeights[32k…32k+31]`, each column's two weights,
    /// 256 − wx and wx, once for each channel. A column on a pixel's centre blends that pixel with itself at 128
    /// and 128, so that every weight fits a byte.
    ///
    /// Where the interior's columns are not a whole number of fours, one more four ends at the interior's end,
    /// overlapping the one before with the same values, so that no column of the interior is left to go pixel by
    /// pixel; `quadLast` is the first column of the last four. The fours' reads end at the interior's last right-hand
    /// neighbour: those that would pass it read from further left, their picks counted from there.
    std::vector<std::int32_t> quadFirst;
    std::vector<std::uint8_t> quadPick;
    std::vector<std::uint8_t> quadWeights;
    int quadReach { 8 };
    int quadLast { 0 };
    int quads() const { return int(quadFirst.size()); }
    /// The column after the first `quads` fours.
    int quadsEnd(int quads) const
    {
        return quads > 0 && quads == this->quads() ? quadLast + 4 : interiorBegin + 4 * quads;
    }
    /// The fours whose reads stay within the source's rows.
    int quadsWithin(const Source&) const;

    /// Column x at the fixed-point position positions[x] (pixel centres at whole numbers).
    void build(const Source&, const std::vector<long long>& positions);
};

/// The source row an output row samples: rows `index` and `index + 1` with the lower one's weight (0…256).
struct RowSample {
    bool transparent { false };
    bool interior { false }; // Both rows inside the source.
    int index { 0 };
    int weight { 0 };

    /// The row at a position in source pixels (centres at whole numbers).
    static RowSample at(const Source&, double position);
};

/// Source rows weighted across a band's columns, each once, and kept while the band's output rows sample them. The
/// across step is exact in 16 bits and only the blend down rounds, so an output row blended from two kept rows has
/// the bytes of one sampled pixel by pixel; an enlargement then weighs about 0.8 source rows an output row instead
/// of two. Covers interior columns of an opaque source: the columns' fours where they have them and the widest
/// kernels are AVX2 when the rows are set up, otherwise whole blocks of `block`. One band's own, never shared
/// between threads.
class WeightedRows {
public:
    static constexpr int block = 32;

    /// The bytes the rows of a source and its columns take: none where nothing is covered.
    static std::size_t bytesFor(const Source&, const Columns&);
    /// Over `memory` of bytesFor(source, columns) bytes, which must outlive this. `below`: the bytes from an output
    /// row blended to the one blended after it, whose lines are then asked for ahead (0 where it is not known).
    WeightedRows(const Source&, const Columns&, std::uint8_t* memory, std::ptrdiff_t below = 0);

    /// Output columns [begin, end) are covered, for interior rows.
    int begin() const { return m_begin; }
    int end() const { return m_end; }
    /// The covered columns of an interior row blended down from the kept rows it lies between, weighing what is
    /// missing, into `out` (the whole output row).
    void blend(const RowSample&, std::uint8_t* out);

private:
    const Source* m_source;
    const Columns* m_columns;
    int m_begin { 0 }, m_end { 0 };
    int m_quads { 0 }, m_blocks { 0 }; // The columns covered in fours, or else in blocks.
    std::ptrdiff_t m_below { 0 };
    std::uint16_t* m_rows[2] { nullptr, nullptr };
    int m_index[2] { -1, -1 };

    /// The kept rows a row blends (the same one twice where it lies on a row's centre).
    void rowsFor(const RowSample&, const std::uint16_t*& top, const std::uint16_t*& bottom);
    const std::uint16_t* weighed(int index, int keep);
};

/// Output columns [from, to) of a row by bilinear sampling, pixel by pixel, anywhere in the source or its rim: those
/// outside both, or all of a transparent row, are `clear` (as sampleRow writes them).
void sampleColumns(
    const Source&, const Columns&, const RowSample&, std::uint8_t* out, int from, int to, std::uint32_t clear = 0);

/// One output row by bilinear sampling: every pixel of `out`, `columns.index.size()` of them. With `rows`, the
/// columns they cover are blended from them. Pixels outside the source and its rim are `clear` (B, G, R, A bytes,
/// little-endian): transparent, or the colour they will be laid over.
void sampleRow(const Source&, const Columns&, const RowSample&, std::uint8_t* out, WeightedRows* rows = nullptr,
    std::uint32_t clear = 0);

/// As sampleRow without kept rows, the same bytes, for a picture no other row samples the same source rows of (a
/// reduction by two or more): an opaque source's first `quads` fours (at most columns.quadsWithin) weighted across
/// both source rows and blended down at once, where the processor can; nothing outside the source is laid over a
/// colour.
void sampleRowInFours(const Source&, const Columns&, int quads, const RowSample&, std::uint8_t* out);

}

}
