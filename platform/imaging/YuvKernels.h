#pragma once
// Camera frames in their own YUV layouts turned into rows of opaque BGRA pixels: a plain form and AVX2 and AVX-512
// forms giving the same bytes, chosen as the other row kernels are. Internal to platform/imaging.

#include "platform/imaging/PixelKernels.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace gfx {
class PixelBuffer;
}

namespace img::kernels {

/// The fixed-point BT.601 conversion of one range, in 64ths: luma term ((Y · 257 · luma) >> 16) − lumaBias, and the
/// chroma terms of Cb − 128 and Cr − 128 added to it.
struct YuvCoefficients {
    int luma, lumaBias;
    int redCr, greenCb, greenCr, blueCb;

    static YuvCoefficients video() { return { 19003, 1192, 102, 25, 52, 129 }; }
    static YuvCoefficients full() { return { 16320, 0, 90, 22, 46, 113 }; }
};

/// Where a YUV frame's bytes lie: pixel (x, y)'s luma at luma + y · lumaStride + x · lumaStep; its chroma at
/// cb (cr) + (halfHeight ? y / 2 : y) · cbStride (crStride) + (x / 2) · chromaStep.
struct YuvPlanes {
    enum class Layout {
        packed, // Y0 Cb Y1 Cr.
        biPlanar, // A luma plane and one of Cb Cr pairs.
        planar, // Three planes.
    };
    Layout layout { Layout::planar };
    const std::uint8_t* luma { nullptr };
    const std::uint8_t* cb { nullptr };
    const std::uint8_t* cr { nullptr };
    std::ptrdiff_t lumaStride { 0 }, cbStride { 0 }, crStride { 0 };
    int lumaStep { 1 }, chromaStep { 1 };
    bool halfHeight { false };
    YuvCoefficients coefficients { YuvCoefficients::video() };

    /// The planes of a frame in one of the YUV formats.
    static YuvPlanes of(const gfx::PixelBuffer&);
};

/// One opaque pixel from its luma and chroma bytes.
inline void yuvPixel(const YuvCoefficients& k, int y, int cb, int cr, std::uint8_t* bgra)
{
    const int luma = ((y * 257 * k.luma) >> 16) - k.lumaBias + 32;
    const int u = cb - 128, v = cr - 128;
    auto clampByte = [](int value) { return std::uint8_t(value < 0 ? 0 : value > 255 ? 255 : value); };
    bgra[0] = clampByte((luma + k.blueCb * u) >> 6);
    bgra[1] = clampByte((luma - k.greenCb * u - k.greenCr * v) >> 6);
    bgra[2] = clampByte((luma + k.redCr * v) >> 6);
    bgra[3] = 255;
}

/// Pixels x … x + count − 1 of row y as opaque BGRA; all of them must lie inside the frame.
void yuvRow(const YuvPlanes&, int y, int x, int count, std::uint8_t* bgra);

/// Pixels x … x + count − 1 of row y left unconverted: luma, Cb, Cr and 255 in each pixel's four bytes, the chroma
/// that of its pair (as yuvRow takes it). A frame reduced by the chain is resampled in these and only the samples
/// are converted (bgraFromYccRow): bilinear sampling commutes with the conversion but for rounding and clamping.
void yccRow(const YuvPlanes&, int y, int x, int count, std::uint8_t* ycc);

/// A row of premultiplied pixels holding luma, Cb, Cr and alpha turned in place into BGRA: an opaque one as
/// yuvPixel converts it, a translucent one as its straight values converted and premultiplied again, a clear one
/// left clear.
void bgraFromYccRow(const YuvCoefficients&, std::uint8_t* row, int count);

/// A frame reduced by the chain sampled straight from its planes, a band's output row at a time: each row's two
/// source rows blended down into 16-bit luma and chroma (exact, as the across step is), then blended across and
/// converted, with no pixel of the frame written out first. The bytes are those of sampling the frame's unconverted
/// pixels (yccRow) and converting the samples (bgraFromYccRow): the two blends weigh the same four values by the same
/// products and round once. The rim, where the window's edge meets the clear outside, is sampled pixel by pixel
/// from its few unconverted pixels. AVX2 only: elsewhere the chain holds the unconverted rows as before.
class PlanesSampler {
public:
    /// Whether the sampler takes these columns: AVX2 runs, the picture is not mirrored, its interior is sixteen
    /// columns wide or more and eight columns never reach past 32 source pixels (a reduction to about a fourth).
    static bool covers(const Columns&);

    /// Works out what sampling a window starting at frame column windowX, of `width` pixels, at `columns` takes
    /// (which covers() must take, and which must outlive this); kept while they stay the same, frame after frame.
    void build(const Columns& columns, int windowX, int width);
    /// Whether it was built for these.
    bool builtFor(const Columns& columns, int windowX, int width) const
    {
        return m_columns == &columns && m_windowX == windowX && m_width == width;
    }
    /// No longer built for its columns, which are worked out again.
    void forget() { m_columns = nullptr; }

    /// Every pixel of `out` as BGRA from a frame's planes, its window starting at row windowY and of the size of
    /// `source` (which only says the size): the sampled ones converted, those outside the window and its rim `clear`.
    void row(
        const YuvPlanes&, int windowY, const Source& source, const RowSample&, std::uint8_t* out, std::uint32_t clear);

    /// One group of eight interior columns: where the first column of each four has its luma and chroma in the
    /// blended rows, how each column picks its two neighbouring values from there, and its weights across (256 − wx
    /// and wx in a 32-bit lane's halves; chroma's 256 and 0 where both pixels share their pair's sample). A channel
    /// whose fours each lie within seven values picks them by bytes from the 16 bytes at each four's first (`lanes`);
    /// otherwise by 32-bit lanes from the 64 bytes at the group's first, `pick` then holding each column's offset.
    struct alignas(32) Group {
        std::uint8_t lumaPick[32], chromaPick[32];
        std::int32_t lumaWeights[8], chromaWeights[8];
        std::int32_t luma[2], chroma[2];
    };

private:
    void blendDown(const YuvPlanes&, int windowY, const RowSample&);
    /// Columns sampled pixel by pixel: the source columns they read (first…last, within the window) and the runs of
    /// them not outside the source's rim.
    struct Rim {
        int from { 0 }, to { 0 }, first { 0 }, last { -1 };
        std::vector<std::pair<int, int>> runs;
    };
    Rim rimOf(int from, int to) const;
    void sampleRim(const YuvPlanes&, int windowY, const Source&, const Rim&, const RowSample&, std::uint8_t* out,
        std::uint32_t clear);

    const Columns* m_columns { nullptr };
    int m_windowX { 0 }, m_width { 0 };
    bool m_lumaLanes { true }, m_chromaLanes { true };
    int m_lumaBase { 0 }, m_lumaEnd { 0 }; // The frame's luma columns blended, from an even one.
    int m_chromaEnd { 0 }; // Its chroma pairs blended: m_lumaBase / 2 up to this.
    std::vector<Group> m_groups;
    // Blended rows, 16 bits a value less 32768, with room after them for the widest read.
    std::vector<std::uint16_t> m_luma, m_cb, m_cr;
    Rim m_left, m_right, m_whole; // Either side of the interior, and whole rows on the window's edge.
    std::vector<std::uint8_t> m_patch; // Unconverted pixels the rim samples.
};

/// The video-range BT.601 luma of a colour.
inline std::uint8_t lumaOf(int red, int green, int blue)
{
    return std::uint8_t(((66 * red + 129 * green + 25 * blue + 128) >> 8) + 16);
}

/// The video-range BT.601 Cb and Cr of a 2 by 2 block from the sums of its four reds, greens and blues.
inline void chromaOfBlock(int reds, int greens, int blues, std::uint8_t& cb, std::uint8_t& cr)
{
    const int red = (reds + 2) >> 2, green = (greens + 2) >> 2, blue = (blues + 2) >> 2;
    cb = std::uint8_t(((-38 * red - 74 * green + 112 * blue + 128) >> 8) + 128);
    cr = std::uint8_t(((112 * red - 94 * green - 18 * blue + 128) >> 8) + 128);
}

/// Two rows of `width` BGRA pixels (`bottom` the same as `top` for a last odd row) as two rows of luma and one of
/// Cb and Cr (a last odd column's block is that column twice). Alpha is not read.
void yuv420FromBgra(const std::uint8_t* top, const std::uint8_t* bottom, int width, std::uint8_t* lumaTop,
    std::uint8_t* lumaBottom, std::uint8_t* cb, std::uint8_t* cr);

}
