#pragma once
// HexagonView: one white regular hexagon, vertices at top and bottom, that also clips what it holds to its shape.

#include "platform/graphics/BezierPath.h"
#include "platform/ui/View.h"

namespace orv {

/// A square view; the hexagon is inscribed in the circle of half its side, and everything inside the view, subviews
/// included, is cut to it. Main thread only.
class HexagonView : public ui::View {
public:
    static std::shared_ptr<HexagonView> create(double width);

    /// The outline in the view's own coordinates: top, upper right, lower right, bottom, lower left, upper left.
    const gfx::BezierPath& bezier() const { return m_bezier; }

protected:
    explicit HexagonView(double width);
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    gfx::BezierPath m_bezier;
};

}
