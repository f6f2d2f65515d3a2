#pragma once
// SnailView: the golden-section squares of a golden rectangle and, over them, the golden spiral.

#include "app/viewfinder/GuideShadow.h"

#include "platform/ui/View.h"

#include <array>
#include <optional>

namespace orv {

/// Always drawn in one orientation (largest square on the left, the spiral from the bottom-left corner winding
/// clockwise inwards), stretched to the bounds; the guide view mirrors the whole view for the others. Edges are
/// snapped to whole points. Made afresh by the guide view on each of its layout passes. Main thread only.
class SnailView : public ui::View {
public:
    static std::shared_ptr<SnailView> create(gfx::Rect frame, bool showSnail, gfx::Color color);

    bool showSnail() const { return m_showSnail; }
    const gfx::Color& color() const { return m_color; }
    void setColor(gfx::Color);
    const std::optional<GuideShadow>& lineShadow() const { return m_lineShadow; }
    /// The shadow the figure casts, stroked with it (its offset in the view's own space); none by default.
    void setLineShadow(std::optional<GuideShadow>);

    /// The box the figure fills, snapped inside the given bounds.
    static gfx::Rect drawingBox(const gfx::Rect& bounds);
    /// The eight squares, largest first, each following the previous one clockwise.
    static std::array<gfx::Rect, 8> squares(const gfx::Rect& bounds);
    /// The spiral: eight quarter arcs, one a square, joined by three short lines.
    static gfx::BezierPath spiral(const gfx::Rect& bounds);
    /// Strokes the figure into the current graphics context with the line width in points, in the view's colour
    /// or the one given.
    void drawShell(double stroke = 1, std::optional<gfx::Color> color = std::nullopt) const;

protected:
    SnailView(gfx::Rect frame, bool showSnail, gfx::Color color);
    bool drawsContent() const override { return true; }
    bool drawsStrokes() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    bool m_showSnail { true };
    gfx::Color m_color;
    std::optional<GuideShadow> m_lineShadow;
};

}
