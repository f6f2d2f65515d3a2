/*
 * Draws a line mark made of thin filled bars at a fixed size around the middle of the view. Each
 * group of bars comes from one horizontal bar repeated at equal turns about a point, so a regular
 * polygon needs just its first side, its centre and its turning angle. The frame moves the mark
 * but does not scale it.
 */
#include "app/export/QXLogo.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"

#include <cmath>
#include <numbers>

namespace orv {

namespace {

double radians(double degrees) { return degrees * std::numbers::pi / 180; }

}

std::shared_ptr<QXLogo> QXLogo::create(gfx::Rect frame, gfx::Color color)
{
    return std::shared_ptr<QXLogo>(new QXLogo(frame, color));
}

QXLogo::QXLogo(gfx::Rect frame, gfx::Color color)
    : View(frame)
    , m_color(color)
{
    setBackgroundColor(color == gfx::Color::white() ? gfx::Color::black() : gfx::Color::white());
}

gfx::Point QXLogo::rotatePoint(gfx::Point point, gfx::Point centerPoint, double angleInDegrees)
{
    double a = radians(angleInDegrees);
    double dx = point.x - centerPoint.x;
    double dy = point.y - centerPoint.y;
    // A point 35 above the centre turned by 60 degrees has dx 0 and dy -35, and lands about 30.3
    // to the right and 17.5 above.
    return { centerPoint.x + std::cos(a) * dx - std::sin(a) * dy, centerPoint.y + std::sin(a) * dx + std::cos(a) * dy };
}

void QXLogo::addPolygon(gfx::GraphicsContext& context, int sides, gfx::Point centerPoint, gfx::Point rotationPoint,
    double length, double angle) const
{
    context.setFillColor(m_color);
    for (int i = 0; i < sides; ++i) {
        // The bar's middle and its direction turn by the same angle, which keeps each bar square
        // to the line from the rotation point.
        gfx::Point middle = rotatePoint(centerPoint, rotationPoint, i * angle);
        double a = radians(i * angle);
        gfx::Point along { std::cos(a) * length / 2, std::sin(a) * length / 2 };
        // Half a point to either side of the middle line makes the bar one point thick.
        gfx::Point across { -std::sin(a) * 0.5, std::cos(a) * 0.5 };
        gfx::BezierPath line;
        line.moveTo({ middle.x - along.x - across.x, middle.y - along.y - across.y });
        line.lineTo({ middle.x + along.x - across.x, middle.y + along.y - across.y });
        line.lineTo({ middle.x + along.x + across.x, middle.y + along.y + across.y });
        line.lineTo({ middle.x - along.x + across.x, middle.y - along.y + across.y });
        line.close();
        context.fillPath(line);
    }
}

void QXLogo::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    double cx = bounds().width() / 2;
    double cy = bounds().height() / 2;
    gfx::Point c { cx, cy };
    double sin60 = std::sin(radians(60));
    // In a regular hexagon the side is the centre-to-side distance divided by sin 60, so 35 gives
    // sides of about 40.4 that meet at their ends.
    addPolygon(context, 6, { cx, cy - 35 }, c, 35 / sin60, 60);
    // 23.1 is the height of an equilateral triangle with this side, about 26.7; its centre lies a
    // third of that, 7.7, from each side.
    double side = 23.1 / sin60;
    addPolygon(context, 3, { cx - 3.465, cy + 2.772 }, { cx - 3.465, cy + 2.772 + 7.7 }, side, 120);
    addPolygon(context, 3, { cx + 3.465, cy + 2.772 }, { cx + 3.465, cy + 2.772 + 7.7 }, side, 120);
    // Here the centre lies above the first bar, so the triangle points up; two bars draw its
    // bottom and left sides and leave the right one open.
    addPolygon(context, 2, { cx, cy - 2.772 }, { cx, cy - 2.772 - 7.7 }, side, 120);
}

}
