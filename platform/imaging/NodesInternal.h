#pragma once
// The nodes the imaging library's filters build recipes from. Internal to platform/imaging.

#include "platform/imaging/Image.h"
#include "platform/imaging/ImageNode.h"
#include "platform/imaging/KernelFilter.h"
#include "platform/imaging/MultilayerCompositingFilter.h"
#include "platform/imaging/YuvKernels.h"

#include <array>
#include <mutex>
#include <vector>

namespace gfx {
class PixelBuffer;
}

namespace img {

class LookupTable;
struct Yuv420Target;

/// Clears every pixel of `region` outside `extent` and returns the part inside (possibly empty).
Region clearOutside(const Region& region, const Region& extent, PixelTarget target);
/// The target moved to the pixel at (x, y) of the region it covers, that region starting at (originX, originY).
PixelTarget offsetTarget(PixelTarget target, int originX, int originY, int x, int y);

/// A BGRA frame; opaque when asked, or when every alpha byte is 255 anyway.
class SourceNode final : public ImageNode {
public:
    SourceNode(std::shared_ptr<const gfx::PixelBuffer> bgra, bool forceOpaque);
    void render(const Region&, PixelTarget) const override;
    const std::shared_ptr<const gfx::PixelBuffer>& buffer() const { return m_buffer; }

private:
    std::shared_ptr<const gfx::PixelBuffer> m_buffer;
    bool m_forceOpaque;
};

/// A mostly clear picture (lines and marks to lay over another) kept as the runs of each row that hold any pixel
/// not clear, premultiplied B, G, R, A bytes; clear between them. Frame lines across a movie's picture cost the
/// pixels of their lines rather than the whole picture's.
class RunsNode final : public ImageNode {
public:
    struct Run {
        int x { 0 };
        int width { 0 };
        std::size_t at { 0 }; // The run's first byte in the pixels.
    };
    /// `rowStarts` has a row's first run for each row and the number of runs last: the runs of row y are
    /// runs[rowStarts[y]] up to runs[rowStarts[y + 1]], left to right.
    RunsNode(int width, int height, std::vector<std::size_t> rowStarts, std::vector<Run> runs,
        std::vector<std::uint8_t> pixels);
    void render(const Region&, PixelTarget) const override;
    /// Lays its runs alone: the clear pixels between them are never touched.
    void layOver(const Region&, PixelTarget, int opacity) const override;

private:
    std::vector<std::size_t> m_rowStarts;
    std::vector<Run> m_runs;
    std::vector<std::uint8_t> m_pixels;
};

/// A camera frame in one of its own YUV layouts, converted to opaque BGRA only where and when a region is asked for
/// (by the chain, only the rows and columns a band samples).
class YuvSourceNode final : public ImageNode {
public:
    explicit YuvSourceNode(std::shared_ptr<const gfx::PixelBuffer> yuv);
    void render(const Region&, PixelTarget) const override;
    /// The region left unconverted, as kernels::yccRow gives it (luma, Cb, Cr, 255), for a chain that resamples
    /// first and converts the samples with these coefficients.
    void renderUnconverted(const Region&, PixelTarget) const;
    kernels::YuvCoefficients coefficients() const;
    /// Where the frame's bytes lie, for a chain that samples them in place.
    kernels::YuvPlanes planes() const;

private:
    void renderRows(
        const Region&, PixelTarget, void (*rowOf)(const kernels::YuvPlanes&, int, int, int, std::uint8_t*)) const;
    std::shared_ptr<const gfx::PixelBuffer> m_buffer;
};

class SolidNode final : public ImageNode {
public:
    SolidNode(int width, int height, std::array<std::uint8_t, 4> bgra);
    void render(const Region&, PixelTarget) const override;

private:
    std::array<std::uint8_t, 4> m_bgra;
};

/// A chain of steps rendered in one pass per output row: a source (a BGRA frame read in place, or any other node
/// rendered into a band-sized buffer), whole-pixel crops, at most one resampling (a scale about the centre, a
/// stretch to another size, or both, sampled once and bilinearly) and at most one colour look applied to the sampled
/// pixel. The crop, look and scale nodes each keep the plan of themselves and what lies under them.
struct FusedPlan {
    std::shared_ptr<const gfx::PixelBuffer> buffer; // The source when it is a frame…
    std::shared_ptr<const ImageNode> node; // …or else the node rendered as the source.
    Region window; // The part of the source the steps above see, in the source's pixels.
    bool opaque { false }; // Every alpha taken as 255.

    bool transform { false }; // A scale about the window's centre, then a shift in pixels.
    double scaleX { 1 }, scaleY { 1 }, shiftX { 0 }, shiftY { 0 };
    bool stretch { false }; // Above the transform: the picture stretched to another size.
    double stretchX { 1 }, stretchY { 1 }; // Input pixels per output pixel.
    int stretchWidth { 0 }, stretchHeight { 0 }; // The stretch's input size.
    int innerX { 0 }, innerY { 0 }; // Crops between the stretch and the transform.
    int outerX { 0 }, outerY { 0 }; // Crops above every resampling.

    std::shared_ptr<const LookupTable> table;
    int mix { 0 }; // 1…256 when there is a table.

    bool flattened { false }; // Last of all, laid over an opaque colour…
    std::uint32_t background { 0 }; // …of these B, G, R, A bytes (little-endian), A 255.

    bool resamples() const { return transform || stretch; }
    /// The plan of a node: its own for the nodes that keep one, else the node itself as a source.
    static FusedPlan of(const std::shared_ptr<const ImageNode>&);
    /// Renders `region` of `top` (the node owning the plan), every pixel of it.
    void render(const ImageNode& top, const Region& region, PixelTarget target) const;
    /// Whether renderYuv420 takes the plan: a stretch alone of an opaque frame read in place, its rows reduced two
    /// times or more.
    bool rendersYuv420() const;
    /// Rows [first, end) of `top` (first even), `width` pixels from its left edge, into 4:2:0 planes as the
    /// picture's BGRA rows converted: each pair of rows sampled into the cache and converted there at once.
    void renderYuv420(const ImageNode& top, int width, int first, int end, const Yuv420Target& into) const;

    /// Where output column x and row y sample the source, in its pixels (centres at whole numbers): through the
    /// stretch, then the transform.
    double stretchedX(int x) const;
    double stretchedY(int y) const;
    double sourceX(double u) const;
    double sourceY(double v) const;
};

/// Scale about the centre, then a shift in pixels; bilinear, transparent outside the input.
class TransformNode final : public ImageNode {
public:
    TransformNode(std::shared_ptr<const ImageNode> input, double scaleX, double scaleY, double shiftX, double shiftY);
    void render(const Region&, PixelTarget) const override;
    const FusedPlan& plan() const { return m_plan; }

private:
    FusedPlan m_plan;
};

/// The input stretched to another size, bilinear, its edge pixels repeated outward.
class StretchNode final : public ImageNode {
public:
    StretchNode(std::shared_ptr<const ImageNode> input, int width, int height);
    void render(const Region&, PixelTarget) const override;
    const FusedPlan& plan() const { return m_plan; }

private:
    FusedPlan m_plan;
};

class CropNode final : public ImageNode {
public:
    CropNode(std::shared_ptr<const ImageNode> input, Region region);
    void render(const Region&, PixelTarget) const override;
    const FusedPlan& plan() const { return m_plan; }

private:
    FusedPlan m_plan;
};

class LookupNode final : public ImageNode {
public:
    LookupNode(std::shared_ptr<const ImageNode> input, std::shared_ptr<const LookupTable>, int mix);
    void render(const Region&, PixelTarget) const override;
    const FusedPlan& plan() const { return m_plan; }

private:
    FusedPlan m_plan;
};

/// The input laid over an opaque colour: every pixel opaque.
class FlattenNode final : public ImageNode {
public:
    FlattenNode(std::shared_ptr<const ImageNode> input, std::uint32_t background);
    void render(const Region&, PixelTarget) const override;
    const FusedPlan& plan() const { return m_plan; }

private:
    FusedPlan m_plan;
};

class CompositeNode final : public ImageNode {
public:
    CompositeNode(std::shared_ptr<const ImageNode> background, std::vector<CompositingLayer>);
    void render(const Region&, PixelTarget) const override;

private:
    struct Placed {
        std::shared_ptr<const ImageNode> content; // Already at the drawn size.
        Region frame;
        int opacity; // 0…256.
    };
    std::shared_ptr<const ImageNode> m_background;
    std::vector<Placed> m_layers;
};

/// Lanczos resampling of the whole input, made once on first render and kept.
class ResizeNode final : public ImageNode {
public:
    ResizeNode(std::shared_ptr<const ImageNode> input, int width, int height);
    void render(const Region&, PixelTarget) const override;

private:
    std::shared_ptr<const ImageNode> m_input;
    mutable std::once_flag m_once;
    mutable std::vector<std::uint8_t> m_pixels;
};

class CurveNode final : public ImageNode {
public:
    /// Tables per byte value for blue, green and red, the composite already folded in.
    CurveNode(std::shared_ptr<const ImageNode> input, std::array<std::array<std::uint8_t, 256>, 3> tables);
    void render(const Region&, PixelTarget) const override;

private:
    std::shared_ptr<const ImageNode> m_input;
    std::array<std::array<std::uint8_t, 256>, 3> m_tables;
};

class ColorKernelNode final : public ImageNode {
public:
    ColorKernelNode(std::shared_ptr<const ImageNode> input, ColorKernel, KernelParameters);
    void render(const Region&, PixelTarget) const override;

private:
    std::shared_ptr<const ImageNode> m_input;
    ColorKernel m_kernel;
    KernelParameters m_parameters;
};

/// Samples the whole input (rendered once and kept) where the kernel says.
class WarpNode final : public ImageNode {
public:
    WarpNode(std::shared_ptr<const ImageNode> input, WarpKernel, KernelParameters);
    void render(const Region&, PixelTarget) const override;

private:
    std::shared_ptr<const ImageNode> m_input;
    WarpKernel m_kernel;
    KernelParameters m_parameters;
    mutable std::once_flag m_once;
    mutable std::vector<std::uint8_t> m_pixels;
};

/// One bilinear sample at a position in pixels (centres at +0.5) of a fully rendered BGRA picture.
void sampleBilinear(const std::uint8_t* pixels, int width, int height, double x, double y, std::uint8_t* out);
/// Renders a whole node into tightly packed rows.
std::vector<std::uint8_t> renderWhole(const ImageNode&);

}
