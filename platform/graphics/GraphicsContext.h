#pragma once
// A drawing surface on Cairo with the saved graphics state of the platform's drawing model and a current-context stack.

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/BlendMode.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Gradient.h"
#include "platform/graphics/Rect.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace gfx {

class Image;

/// One fill or stroke as a recording context logs it: the path in base space (the CTM applied), the paint colour
/// and the state it was painted under.
struct RecordedOperation {
    enum class Kind { fill, stroke, image, gradient, text };
    Kind kind { Kind::fill };
    BezierPath path;
    Color color;
    double alpha { 1 };
    bool shadowed { false };
};

/// A part of a picture to paint into pixels held elsewhere: `pixels` is where the picture's pixel (x, y) goes, in
/// premultiplied BGRA rows `bytesPerRow` apart, and the part is `width` by `height` pixels from there.
struct PixelArea {
    std::uint8_t* pixels { nullptr };
    int bytesPerRow { 0 };
    int x { 0 }, y { 0 }, width { 0 }, height { 0 };
};

struct Shadow {
    Point offset; // In the context's base space (not turned or scaled by the CTM); +y is down.
    double blur { 0 };
    std::optional<Color> color; // None: no shadow at all.

    bool isVisible() const { return color && color->alpha() > 0; }
    bool operator==(const Shadow&) const = default;
};

/// Draws paths, images, gradients and text into a surface. The graphics state (transform, clip, fill and stroke
/// colours, line dash, alpha, blend mode, shadow) is saved and restored as one. Confined to the thread that draws
/// with it; the current-context stack is per thread.
class GraphicsContext {
public:
    ~GraphicsContext();
    GraphicsContext(const GraphicsContext&) = delete;
    GraphicsContext& operator=(const GraphicsContext&) = delete;

    /// A context over caller-owned pixels: premultiplied BGRA bytes (Cairo's ARGB32 on this machine), `stride` bytes
    /// a row. One point is `scale` pixels. The pixels must outlive the context.
    static std::unique_ptr<GraphicsContext> forPixels(
        std::uint8_t* pixels, int width, int height, int stride, double scale = 1);

    /// The innermost pushed context of this thread, or null outside a drawing pass.
    static GraphicsContext* current();
    static void push(GraphicsContext&);
    static void pop();

    double baseScale() const;
    /// Whether images drawn smaller than their pixels are sampled from the pixels nearest each drawn one (as when
    /// drawn larger) rather than filtered over all they cover: for a drawing that is blurred after, where the
    /// filter's cost would be wasted. Off by default.
    bool samplesImagesCoarsely() const;
    void setSamplesImagesCoarsely(bool);

    void saveState();
    void restoreState();
    int stateDepth() const; // Saves not yet restored, transparency layers included.

    void translate(double dx, double dy);
    void scale(double sx, double sy);
    void rotate(double radians);
    void concatenate(const AffineTransform&);
    AffineTransform ctm() const; // User space to base space, without the base scale.

    void clipToRect(const Rect&);
    /// Clips to a rectangle of base space (points at the base scale, as ctm() maps to), whatever the transform.
    void clipToBaseRect(const Rect&);
    void clipToPath(const BezierPath&);
    Rect clipBoundingBox() const; // In user space.

    void setFillColor(const Color&);
    void setStrokeColor(const Color&);
    Color fillColor() const;
    Color strokeColor() const;
    void setLineDash(double phase, std::vector<double> lengths);
    const std::vector<double>& lineDash() const;
    void setAlpha(double);
    double alpha() const;
    void setBlendMode(BlendMode);
    BlendMode blendMode() const;
    /// A shadow of the default colour, black at a third of full opacity.
    void setShadow(Point offset, double blur);
    void setShadow(Point offset, double blur, std::optional<Color>);
    const Shadow& shadow() const;

    /// Everything drawn until the matching end is composited as one image, with the alpha, blend mode and shadow
    /// in force at the begin; inside the layer those three start reset.
    void beginTransparencyLayer();
    void endTransparencyLayer();

    void fillPath(const BezierPath&);
    void strokePath(const BezierPath&);
    /// Strokes the rectangle's outline as strokePath strokes `BezierPath::rect` of it with this line width. On a
    /// bitmap, where the transform only scales and moves, the line is painted side by side in pieces of whole pixels,
    /// each pixel once, so the painting spans the line's own pixels, not the whole rectangle's; the bytes are those
    /// of the single stroke unclipped, within the clip (even where the clip is several rectangles, through which
    /// the single stroke rounds its blending a little differently).
    void strokeRect(const Rect&, double lineWidth);
    void fillRect(const Rect&);
    void clearRect(const Rect&);
    void drawLinearGradient(const std::vector<GradientStop>&, Point start, Point end, unsigned options = 0);
    void drawRadialGradient(const std::vector<GradientStop>&, Point startCenter, double startRadius, Point endCenter,
        double endRadius, unsigned options = 0);
    /// The image stretched into the rectangle, with its orientation applied.
    void drawImage(const Image&, const Rect&);
    /// The image at its own size with its top left corner at `origin`. Where the transform maps its pixels to the
    /// target's bitmap one for one, unturned (within half a pixel across the image), each lands on a whole pixel:
    /// the corner moves to the nearest pixel's corner and nothing is resampled. Elsewhere (turned, scaled, on paper)
    /// it is drawn as drawImage draws it there.
    void drawImageOnPixels(const Image&, Point origin);
    /// Hands `paint` the target's own pixels under the rectangle to write an opaque picture of `pixelWidth` by
    /// `pixelHeight` straight into, where the rectangle falls on exactly those whole pixels of a bitmap and is
    /// painted plainly (no alpha, shadow or layer) under a clip of rectangles: one call for each part of the
    /// picture the clip leaves. False, and nothing painted, where it cannot (the caller draws otherwise) or `paint`
    /// fails.
    bool paintPixels(const Rect&, int pixelWidth, int pixelHeight, const std::function<bool(const PixelArea&)>& paint);

    /// Logs every later paint operation into the list as well as painting it; null stops logging. The list must
    /// outlive the logging. Tests read drawings back through it.
    void setRecorder(std::vector<RecordedOperation>*);
    /// Adds an operation to the log when one is set; for this library's painters.
    void record(RecordedOperation::Kind, const BezierPath&, const Color&);

private:
    friend struct GraphicsContextAccess;
    struct Impl;
    explicit GraphicsContext(std::unique_ptr<Impl>);
    void paintStroke(const BezierPath&);
    std::unique_ptr<Impl> m_impl;
};

/// Pushes a context as current for its lifetime.
class CurrentContextScope {
public:
    explicit CurrentContextScope(GraphicsContext& context) { GraphicsContext::push(context); }
    ~CurrentContextScope() { GraphicsContext::pop(); }
    CurrentContextScope(const CurrentContextScope&) = delete;
    CurrentContextScope& operator=(const CurrentContextScope&) = delete;
};

}
