#pragma once
// BasicFrameLines: the frame lines of one frame style stroked along the edges of the view's own bounds.

#include "app/cameradata/FramelineMarkings.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <vector>

namespace orv {

class CenterCross;

/// Strokes a closed rectangle, top and bottom bars, left and right bars or corner marks, solid or dashed (black
/// dashes over the colour), in the set-up's colour and width. Strokes are centred on the edges, so half of each shows.
/// Carries one inner centre marker, sized to the view at the last update. Main thread only.
class BasicFrameLines : public ui::View {
public:
    using Style = FramelineMarkings::Style;
    using LineStyle = FramelineMarkings::LineStyle;
    using StyleSize = FramelineMarkings::StyleSize;

    static std::shared_ptr<BasicFrameLines> create(gfx::Rect frame);

    /// Empty until the first update from a set-up.
    const std::shared_ptr<CenterCross>& centerCross() const { return m_centerCross; }
    /// The tick length per size step, as a fraction of the side the tick runs along.
    double verticalTickProp() const { return m_verticalTickProp; }
    // The width, line style and size ask for no redraw by themselves; the style and colour do.
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double value) { m_lineWidth = value; }
    Style style() const { return m_style; }
    void setStyle(Style);
    LineStyle lineStyle() const { return m_lineStyle; }
    void setLineStyle(LineStyle value) { m_lineStyle = value; }
    StyleSize styleSize() const { return m_styleSize; }
    void setStyleSize(StyleSize value) { m_styleSize = value; }
    const std::optional<gfx::Color>& linesColor() const { return m_linesColor; }
    void setLinesColor(std::optional<gfx::Color>);

    /// Takes the set-up's look and replaces the inner centre marker with a new one the size of the bounds.
    void updateWithFrameMarkings(const FramelineMarkings&);

    /// Tick lengths in points; the styles drawn as bars or a rectangle give half the side, the tickless axis 0.
    double heightTick() const;
    double widthTick() const;
    gfx::BezierPath topLeftLine() const;
    gfx::BezierPath topRightLine() const;
    gfx::BezierPath bottomLeftLine() const;
    gfx::BezierPath bottomRightLine() const;
    gfx::BezierPath leftBar() const;
    gfx::BezierPath rightbar() const;
    gfx::BezierPath topBar() const;
    gfx::BezierPath bottomBar() const;
    gfx::BezierPath fullRect() const;
    /// The paths the current style strokes, in drawing order.
    std::vector<gfx::BezierPath> stylePaths() const;

protected:
    explicit BasicFrameLines(gfx::Rect frame);
    void layoutSubviews() override;
    bool drawsContent() const override { return true; }
    bool drawsStrokes() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    gfx::BezierPath polyline(std::initializer_list<gfx::Point>) const;

    std::shared_ptr<CenterCross> m_centerCross;
    double m_verticalTickProp { 1.0 / 22 };
    double m_lineWidth { 1 };
    Style m_style { Style::corners };
    LineStyle m_lineStyle { LineStyle::solid };
    StyleSize m_styleSize { StyleSize::medium };
    std::optional<gfx::Color> m_linesColor;
};

}
