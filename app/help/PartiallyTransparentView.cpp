/*
 * Dims a screen with a translucent black background and cuts the holes with a mask. The mask is
 * built from the bounds and the stored parts, so it is made again when either the parts or the
 * layout change.
 */
#include "app/help/PartiallyTransparentView.h"

#include "app/foundation/ColorConversions.h"
#include "platform/graphics/BezierPath.h"
#include "platform/ui/ShapeView.h"

namespace orv {

PartiallyTransparentView::PartiallyTransparentView(gfx::Rect frame)
    : ui::View(frame)
{
}

std::shared_ptr<PartiallyTransparentView> PartiallyTransparentView::create(
    gfx::Rect frame, std::vector<TransparentPart> parts)
{
    std::shared_ptr<PartiallyTransparentView> view(new PartiallyTransparentView(frame));
    view->setBackgroundColor(colorByChangingAlphaTo(gfx::Color::black(), 0.8));
    // Going through the setter gives the view its mask at once, before any layout pass.
    view->setTransparentParts(std::move(parts));
    return view;
}

void PartiallyTransparentView::setTransparentParts(std::vector<TransparentPart> parts)
{
    m_transparentParts = std::move(parts);
    updateMask();
    setNeedsDisplay();
}

void PartiallyTransparentView::layoutSubviews()
{
    // The mask has the size of the bounds it was built from, so after a resize the old one would
    // no longer fit the view.
    updateMask();
}

void PartiallyTransparentView::updateMask()
{
    // The bounds and every hole in one even-odd path: inside a hole the path winds twice and shows nothing.
    auto path = gfx::BezierPath::rect(bounds());
    for (const auto& part : m_transparentParts)
        path.append(gfx::BezierPath::roundedRect(part.rect, part.cornerRadius));
    path.setUsesEvenOddFillRule(true);
    auto shape = ui::ShapeView::create(bounds());
    shape->setPath(std::move(path));
    // This black only marks what stays visible; the 0.8 dimming comes from the background colour
    // set in create().
    shape->setFillColor(gfx::Color::black());
    setMaskView(shape);
    setClipsToBounds(true);
}

}
