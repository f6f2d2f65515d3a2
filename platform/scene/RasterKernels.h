#pragma once
// The inner loops of the renderer: one row of an opaque, untextured triangle shaded into premultiplied BGRA pixels
// and a depth buffer, in a plain form and, where the processor has AVX2, a vector form giving the same bytes.
// Internal to platform/scene.

#include <cstdint>

namespace scene::raster {

/// One triangle's weights: along a row, w0 = a0·px + b0, w1 = a1·px + b1, w2 = 1 − w0 − w1 at the pixel centre
/// px = x + origin + 0.5 of the row's pixel x; the corners' 1 / depth and their colours already multiplied by it,
/// so that colours interpolate in perspective.
struct Span {
    float a0, a1;
    float inv[3];
    float r[3], g[3], b[3];
    int origin;
    /// Pixels 0 … width − 1 of each row are the caller's alone: a group of eight inside them may be read and
    /// written back whole, its pixels outside the triangle unchanged.
    int width;
    bool readDepth;
    bool writeDepth;
};

/// One row of a triangle: its pixels xs … xe (inclusive; pixels outside the triangle are passed over), the row's
/// weights at px = 0, and where the row's pixel 0 lies in the colour and depth buffers.
struct Row {
    int xs, xe;
    float b0, b1;
    std::uint32_t* color;
    float* depth;
};

/// Whether the vector form runs: the processor has it and it is allowed.
bool haveAvx2();
/// Lets tests compare the vector form with the plain one; allowed from the start.
void allowVectors(bool);

/// Shades the rows' pixels inside the triangle and nearer than the depth there.
void opaqueRows(const Span&, const Row*, int count);

/// The premultiplied BGRA word of straight colour parts from 0 to 1 (clamped) at full alpha.
inline std::uint32_t opaquePixel(float r, float g, float b)
{
    auto byte = [](float v) { return std::uint32_t((v < 0 ? 0 : v > 1 ? 1 : v) * 255 + 0.5f); };
    return 0xff000000u | byte(r) << 16 | byte(g) << 8 | byte(b);
}

}
