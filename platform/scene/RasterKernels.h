#pragma once
// The inner loops of the renderer: the rows of a triangle, and an opaque, untextured triangle shaded into
// premultiplied BGRA pixels and a depth buffer, in a plain form and, where the processor has AVX2, a vector form
// giving the same bytes. Internal to platform/scene.

#include <cstddef>
#include <cstdint>
#include <vector>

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

/// One row of a triangle: its pixels xs … xe (inclusive), exactly those of the row inside the triangle (see Edges),
/// the row's weights at px = 0, and where the row's pixel 0 lies in the colour and depth buffers.
struct Row {
    int xs, xe;
    float b0, b1;
    std::uint32_t* color;
    float* depth;
};

/// A triangle's edge functions, set up once for the whole triangle. The weight of corner i at the pixel centre
/// (px, py) of the picture is A_i·px + (B_i·py + C_i), for shading. Which pixels are drawn is decided exactly: with
/// the corners snapped to 1/256 of a pixel each edge function is a whole number, held exactly in a double, and the
/// pixel x, y is inside when X_i·x + Y_i·y + K_i ≥ 0 for every edge. An edge on the triangle's left, or a level
/// edge on its top, keeps the pixels exactly on it (K_i less 1 on the others), so that a pixel on an edge two
/// triangles share is drawn by exactly one of them. Exact while the corners lie within 2^17 pixels of the origin.
struct Edges {
    float A[3], B[3], C[3];
    double X[3], Y[3], K[3];
    /// −1 / X_i (0 where X_i is 0): where a row's edge value is v at x = 0, the edge crosses it near x = v · R_i.
    double R[3];

    /// Sets the exact edges up from the corners in pixels; false when the snapped triangle has no area.
    bool setExact(const float x[3], const float y[3]);
};

/// Where a triangle is drawn: the picture's rows ya … yb and columns xMin … xMax (inclusive) hold all of it that is
/// drawn here, and the buffers' row 0, pixel 0 is the picture's pixel (x0, y0).
struct Area {
    int ya, yb, xMin, xMax;
    int x0, y0;
    std::uint32_t* color;
    std::size_t stride;
    float* depth;
    std::size_t depthStride;
};

/// The triangle's rows in the area: on each, the pixels inside all three exact edges; rows with none are left out.
/// Replaces what `rows` held.
void findRows(const Edges&, const Area&, std::vector<Row>& rows);

/// Shades the pixels of the triangle in the area that are nearer than the depth there. `span` holds its weights
/// along a row (a0 and a1 are A_0 and A_1 of the edges) and its corners' values.
void opaqueTriangle(const Span&, const Edges&, const Area&);

/// The premultiplied BGRA word of straight colour parts from 0 to 1 (clamped) at full alpha.
inline std::uint32_t opaquePixel(float r, float g, float b)
{
    auto byte = [](float v) { return std::uint32_t((v < 0 ? 0 : v > 1 ? 1 : v) * 255 + 0.5f); };
    return 0xff000000u | byte(r) << 16 | byte(g) << 8 | byte(b);
}

}
