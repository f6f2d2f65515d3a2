#pragma once
// CenterCross: the centre marker of a frame-line set-up, a cross with an open middle or a filled square.

#include "app/cameradata/FramelineMarkings.h"
#include "platform/ui/View.h"

#include <optional>

namespace orv {

/// Draws at the centre of its own bounds; every size follows the view's height. A view wider than 1000 points
/// belongs to a full-resolution overlay image and strokes four times as wide. Main thread only.
class CenterCross : public ui::View {
public:
    using Marker = FramelineMarkings::CenterMarker;

    static std::shared_ptr<CenterCross> create(gfx::Rect frame);

    /// The marker unit as a fraction of the view's height.
    double verticalTickProp() const { return m_verticalTickProp; }
    /// Points; asks for no redraw by itself.
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double value) { m_lineWidth = value; }
    Marker style() const { return m_style; }
    void setStyle(Marker);
    const std::optional<gfx::Color>& linesColor() const { return m_linesColor; }
    void setLinesColor(std::optional<gfx::Color>);

    /// The set-up's marker kind and marker line width; the marker is always white.
    void updateWithFrameMarkings(const FramelineMarkings&);

    /// The marker unit g, in points.
    double fullTick() const;
    /// The arm length: g, or g / 2 for the small kinds.
    double heightTick() const;
    gfx::BezierPath leftLine() const;
    gfx::BezierPath rightLine() const;
    gfx::BezierPath bottomLine() const;
    gfx::BezierPath topLine() const;
    gfx::BezierPath centerDot() const;

protected:
    explicit CenterCross(gfx::Rect frame);
    void layoutSubviews() override;
    bool drawsContent() const override { return true; }
    bool drawsStrokes() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    gfx::BezierPath line(gfx::Point from, gfx::Point to) const;

    double m_verticalTickProp { 1.0 / 57.5 };
    double m_lineWidth { 1 };
    Marker m_style { Marker::cross };
    std::optional<gfx::Color> m_linesColor;
};

}
