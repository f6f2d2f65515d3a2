#pragma once
// ShapeView: a view that paints a path, filled and stroked, with the stroke trimmed to a fraction of its length.

#include "platform/ui/View.h"

#include "platform/graphics/BezierPath.h"

#include <optional>

namespace ui {

/// The path is in the view's bounds space and is painted every frame from the presented values, so its
/// "strokeStart", "strokeEnd" and "lineWidth" animate like any key path. Trim values outside 0 to 1 are clamped
/// when drawing. The fill is black and the stroke none until set. Shape views take no touches by default.
/// Main thread only.
class ShapeView : public View {
public:
    static std::shared_ptr<ShapeView> create(gfx::Rect frame = {});

    const gfx::BezierPath& path() const { return m_path; }
    void setPath(gfx::BezierPath);
    const std::optional<gfx::Color>& fillColor() const { return m_fillColor; }
    void setFillColor(std::optional<gfx::Color>);
    const std::optional<gfx::Color>& strokeColor() const { return m_strokeColor; }
    void setStrokeColor(std::optional<gfx::Color>);
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double);
    gfx::LineCap lineCap() const { return m_lineCap; }
    void setLineCap(gfx::LineCap);
    gfx::LineJoin lineJoin() const { return m_lineJoin; }
    void setLineJoin(gfx::LineJoin);
    double strokeStart() const { return m_strokeStart; }
    void setStrokeStart(double);
    double strokeEnd() const { return m_strokeEnd; }
    void setStrokeEnd(double);

    /// The part of a path between two fractions of its length, curves flattened; the whole path for 0 and 1.
    static gfx::BezierPath trimmed(const gfx::BezierPath&, double start, double end);
    /// The length of the path with its curves flattened.
    static double length(const gfx::BezierPath&);

protected:
    explicit ShapeView(gfx::Rect frame);
    std::optional<AnimationValue> modelValue(std::string_view keyPath) const override;
    void drawPresentation(gfx::GraphicsContext&) override;
    gfx::Rect drawingExtent() const override;
    bool drawsStrokes() const override;

private:
    gfx::BezierPath m_path;
    std::optional<gfx::Color> m_fillColor { gfx::Color::black() };
    std::optional<gfx::Color> m_strokeColor;
    double m_lineWidth { 1 };
    gfx::LineCap m_lineCap { gfx::LineCap::butt };
    gfx::LineJoin m_lineJoin { gfx::LineJoin::miter };
    double m_strokeStart { 0 };
    double m_strokeEnd { 1 };
};

}
