// The lens wedge.
#include "app/locationpages/DirectionView.h"

#include "app/gallerydata/PhotoMetadata.h"
#include "app/viewkit/Palette.h"
#include "platform/graphics/GraphicsContext.h"

#include <numbers>

namespace orv {

namespace {

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

}

std::shared_ptr<DirectionView> DirectionView::create(gfx::Rect frame, std::shared_ptr<PhotoMetadata> metaData)
{
    auto view = std::shared_ptr<DirectionView>(new DirectionView(frame, std::move(metaData)));
    view->applyDirection();
    return view;
}

DirectionView::DirectionView(gfx::Rect frame, std::shared_ptr<PhotoMetadata> metaData)
    : View(frame)
    , m_meta(metaData)
{
    setBackgroundColor(gfx::Color::clear());
    setUserInteractionEnabled(false);
}

void DirectionView::setMeta(std::shared_ptr<PhotoMetadata> meta)
{
    // The angle is held by the view's transform and the wedge's width by its drawing, so a new
    // shot needs both steps: applyDirection() turns the view, and the redraw picks up the new
    // angle of view.
    m_meta = meta;
    applyDirection();
    setNeedsDisplay();
}

void DirectionView::applyDirection()
{
    auto meta = m_meta.lock();
    setTransform(gfx::AffineTransform::rotation(meta ? radians(meta->compassDirection()) : 0));
}

gfx::BezierPath DirectionView::wedgePath(double width, double angleOfView)
{
    // For a width of 100 and an angle of 60 the centre is (50, 50), the radius 48, and the arc
    // runs from -120 to -60 degrees. With y growing downwards, -90 points up, so the sector is
    // symmetrical about the vertical.
    gfx::Point centre { width / 2, width / 2 };
    double radius = (width - 4) / 2;
    auto path = gfx::BezierPath::arc(
        centre, radius, radians(-(90 + angleOfView / 2)), radians(-(90 - angleOfView / 2)), true);
    path.lineTo(centre);
    path.close();
    return path;
}

void DirectionView::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    // A view without a shot, or for a shot taken without a heading, draws nothing.
    auto meta = m_meta.lock();
    if (!meta || !meta->hasCompassDirection())
        return;
    auto path = wedgePath(bounds().width(), meta->angleOfView());
    context.saveState();
    context.setFillColor(gfx::Color::white().withAlpha(0.4));
    // The outline is stroked after the fill so that the translucent white does not lie over it.
    context.fillPath(path);
    context.setStrokeColor(appColor());
    context.strokePath(path);
    context.restoreState();
}

}
