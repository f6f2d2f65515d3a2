// The maker's logo mark in lines.

#include "app/viewkit/QXLogo.h"

#include "app/viewkit/ViewGeometry.h"

#include <cmath>
#include <numbers>

namespace orv {

namespace {
double radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}
}

QXLogo::QXLength::QXLength(gfx::Rect frame)
    : ui::View(frame)
{
}

std::shared_ptr<QXLogo::QXLength> QXLogo::QXLength::create(double width, gfx::Color color)
{
    // The origin is provisional, since addPolygon() places the line by its centre.
    std::shared_ptr<QXLength> line(new QXLength(gfx::Rect(0, 0, width, 1)));
    line->setBackgroundColor(color);
    return line;
}

QXLogo::QXLogo(gfx::Rect frame, gfx::Color color)
    : ui::View(frame)
    , m_color(color)
{
}

std::shared_ptr<QXLogo> QXLogo::create(gfx::Rect frame, gfx::Color color)
{
    std::shared_ptr<QXLogo> logo(new QXLogo(frame, color));
    logo->build();
    return logo;
}

gfx::Point QXLogo::rotatePoint(gfx::Point point, gfx::Point centerPoint, double angleInDegrees)
{
    double a = radians(angleInDegrees);
    double dx = point.x - centerPoint.x;
    double dy = point.y - centerPoint.y;
    // A point 35 above the centre, dx 0 and dy -35, turned by 90 degrees lands 35 to the right.
    return { centerPoint.x + std::cos(a) * dx - std::sin(a) * dy, centerPoint.y + std::sin(a) * dx + std::cos(a) * dy };
}

void QXLogo::addPolygon(int sides, gfx::Point centerPoint, gfx::Point rotationPoint, double length, double angle)
{
    for (int i = 0; i < sides; ++i) {
        auto line = QXLength::create(length, m_color);
        addSubview(line);
        line->setCenter(rotatePoint(centerPoint, rotationPoint, i * angle));
        // The line turns by the same angle as its middle moved, which keeps it square to the
        // radius, as a polygon's side must be.
        line->setTransform(gfx::AffineTransform::rotation(radians(i * angle)));
        line->setAlpha(1);
    }
}

void QXLogo::build()
{
    setBackgroundColor(m_color == gfx::Color::white() ? gfx::Color::black() : gfx::Color::white());
    gfx::Point c = centerPoint(*this);
    double sin60 = std::sin(radians(60));
    // A regular hexagon's sides lie side * sin 60 from its centre, so a distance of 35 needs sides
    // of about 40.4 for the ends to meet.
    addPolygon(6, { c.x, c.y - 35 }, c, 35 / sin60, 60);
    // The triangles are 23.1 high and their centre lies a third of that, 7.7, from each side.
    double side = 23.1 / sin60;
    for (double dx : { -3.465, 3.465 }) {
        gfx::Point middle { c.x + dx, c.y + 2.772 };
        addPolygon(3, middle, { middle.x, middle.y + 7.7 }, side, 120);
    }
    gfx::Point upper { c.x, c.y - 2.772 };
    // Two lines only: the base and the upper left side, leaving the right side open.
    addPolygon(2, upper, { upper.x, upper.y - 7.7 }, side, 120);
}

}
