/*
 * Paints a half disc and, over it, a wedge centred on the vertical. setFov() stores the angle and
 * asks for a redraw, and draw() hands it with the current width to the static drawOval(), which
 * keeps no state of its own and puts the context's state back when done.
 */
#include "app/export/FOVOvalGreyBack.h"

#include "app/viewkit/Palette.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"

#include <numbers>

namespace orv {

namespace {

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

}

std::shared_ptr<FOVOvalGreyBack> FOVOvalGreyBack::create(gfx::Rect frame)
{
    return std::shared_ptr<FOVOvalGreyBack>(new FOVOvalGreyBack(frame));
}

FOVOvalGreyBack::FOVOvalGreyBack(gfx::Rect frame)
    : View({ frame.minX(), frame.minY(), frame.width(), frame.width() / 2 })
{
    setBackgroundColor(gfx::Color::clear());
}

void FOVOvalGreyBack::setFov(double fov)
{
    m_fov = fov;
    setNeedsDisplay();
}

void FOVOvalGreyBack::drawOval(gfx::GraphicsContext& context, double width, double fov, const gfx::Color& back)
{
    gfx::Point c { width / 2, width / 2 };
    double radius = width / 2;
    gfx::BezierPath disc;
    disc.addArc(c, radius, radians(-180), 0, true);
    disc.lineTo(c);
    disc.close();
    context.saveState();
    context.setFillColor(back);
    context.fillPath(disc);
    gfx::BezierPath wedge;
    // Negative angles point up and straight up is -90, so half the angle goes to either side: 50
    // degrees runs from -115 to -65, and 180 fills the half disc.
    wedge.addArc(c, radius, radians(-(90 + fov / 2)), radians(-(90 - fov / 2)), true);
    wedge.lineTo(c);
    wedge.close();
    context.setFillColor(appColor());
    context.fillPath(wedge);
    context.restoreState();
}

void FOVOvalGreyBack::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    drawOval(context, bounds().width(), m_fov, gfx::Color::lightGray());
}

}
