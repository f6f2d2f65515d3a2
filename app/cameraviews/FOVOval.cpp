/*
 * Draws an angle of view as a filled sector that points straight up. The static wedge() builds the
 * path from a width and an angle alone, so other views can draw the same shape without an
 * instance.
 */
#include "app/cameraviews/FOVOval.h"

#include "app/foundation/NumberRounding.h"
#include "platform/core/Assert.h"
#include "platform/graphics/GraphicsContext.h"

namespace orv {

std::shared_ptr<FOVOval> FOVOval::create(gfx::Rect frame, gfx::Color color)
{
    return std::shared_ptr<FOVOval>(new FOVOval(frame, color));
}

FOVOval::FOVOval(gfx::Rect frame, gfx::Color color)
    : View(frame)
{
    setFrame({ frame.minX(), frame.minY(), frame.width(), frame.width() / 2 });
    m_color = color;
    setBackgroundColor(gfx::Color::clear());
}

void FOVOval::setFov(double degrees)
{
    ORV_ASSERT_MAIN_THREAD();
    m_fov = degrees;
    setNeedsDisplay();
}

gfx::BezierPath FOVOval::wedge(double width, double degrees)
{
    // In a view 200 wide the apex is (100, 100). An angle of 60 gives an arc from -120 to -60
    // degrees, 30 to each side of straight up.
    gfx::Point apex { width / 2, width / 2 };
    // Angles grow clockwise on screen in y-down coordinates, so -90 degrees points straight up.
    auto path = gfx::BezierPath::arc(
        apex, width / 2, degreesToRadians(-(90 + degrees / 2)), degreesToRadians(-(90 - degrees / 2)), true);
    path.lineTo(apex);
    path.close();
    return path;
}

void FOVOval::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    // Without a colour nothing is painted.
    if (!m_color)
        return;
    context.setFillColor(*m_color);
    context.fillPath(wedge(bounds().width(), m_fov));
}

}
