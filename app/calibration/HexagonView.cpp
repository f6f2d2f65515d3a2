// One hexagon: its outline, its white fill and its clipping.

#include "app/calibration/HexagonView.h"

#include "app/foundation/GeometryHelpers.h"
#include "app/foundation/NumberRounding.h"
#include "app/viewkit/ViewLook.h"
#include "platform/graphics/GraphicsContext.h"

namespace orv {

// The clip is set from the finished outline, so both the white fill and the subviews are held to
// the same path.
std::shared_ptr<HexagonView> HexagonView::create(double width)
{
    auto view = std::shared_ptr<HexagonView>(new HexagonView(width));
    mask(*view, view->m_bezier);
    return view;
}

HexagonView::HexagonView(double width)
    : ui::View({ 0, 0, width, width })
{
    setBackgroundColor(gfx::Color::clear());
    gfx::Point top { width / 2, 0 };
    gfx::Point centre { width / 2, width / 2 };
    m_bezier.moveTo(top);
    // Five turns of the top point are enough, since the sixth would land on the start and closing
    // the path supplies the last edge. For a width of 100, k = 3 turns (50, 0) about (50, 50) into
    // (50, 100).
    for (int k = 1; k <= 5; ++k)
        m_bezier.lineTo(pointRotated(top, centre, degreesToRadians(60.0 * k)));
    m_bezier.close();
}

void HexagonView::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    context.setFillColor(gfx::Color::white());
    context.fillPath(m_bezier);
}

}
