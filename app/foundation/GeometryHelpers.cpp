// Geometry helpers over the graphics layer's points, sizes and rectangles.

#include "app/foundation/GeometryHelpers.h"

#include "app/foundation/NumberRounding.h"

#include <fmt/core.h>

#include <cmath>

namespace orv {

namespace {

// The corner turns of a closed polygon, in order, each in [0, 360).
std::vector<double> cornerTurns(const std::vector<gfx::Point>& points)
{
    std::vector<double> turns;
    size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        // Adding n before subtracting 1 keeps the unsigned index from wrapping at i = 0: with 4
        // points the neighbours of corner 0 are 3 and 1. An empty list never gets here, so there
        // is no modulo by zero.
        gfx::Point prev = points[(i + n - 1) % n], cur = points[i], next = points[(i + 1) % n];
        // Incoming bearing minus outgoing bearing. Going right and then down the screen is 90 -
        // 180 = -90, which becomes 270; a left turn of the same size gives 90, and a point on a
        // straight edge gives about 0 or 360.
        turns.push_back(normaliseDegrees(angleBetweenTwoPoints(prev, cur) - angleBetweenTwoPoints(cur, next)));
    }
    return turns;
}

}

gfx::Rect rectWithSize(double width, double height)
{
    return { 0, 0, width, height };
}
gfx::Rect squareRect(double width)
{
    return { 0, 0, width, width };
}
gfx::Point pointFromSize(gfx::Size s)
{
    return { s.width, s.height };
}
gfx::Point pointFromFloats(float x, float y)
{
    return { double(x), double(y) };
}
gfx::Size sizeFromPoint(gfx::Point p)
{
    return { p.x, p.y };
}

gfx::Point CGPointAdd(gfx::Point self, gfx::Point point)
{
    return { point.x + self.x, point.y + self.y };
}
gfx::Point scale(gfx::Point self, double s)
{
    return { self.x * s, self.y * s };
}
double distance(gfx::Point self, gfx::Point other)
{
    return std::sqrt((other.x - self.x) * (other.x - self.x) + (other.y - self.y) * (other.y - self.y));
}

double angle(gfx::Point self, gfx::Point to)
{
    float dx = static_cast<float>(to.x - self.x), dy = static_cast<float>(to.y - self.y);
    float a = std::atan2(dy, dx);
    double degrees = radiansToDegrees(double(a));
    // atan2 gives -180 to 180 degrees, so one added turn is enough: straight up is -90 and becomes
    // 270.
    while (degrees < 0)
        degrees += 360;
    return degrees;
}

gfx::Point pointRotated(gfx::Point self, gfx::Point origin, double byRadians)
{
    double dx = self.x - origin.x, dy = self.y - origin.y;
    double r = std::sqrt(dx * dx + dy * dy);
    // Works in polar form around the origin. With y pointing down a positive angle turns clockwise
    // as seen: (1, 0) turned by a quarter about (0, 0) lands at about (0, 1). A point on the
    // origin has r = 0 and stays there.
    double theta = std::atan2(dy, dx) + byRadians;
    return { origin.x + r * std::cos(theta), origin.y + r * std::sin(theta) };
}

std::string friendlyString(gfx::Point p)
{
    return fmt::format("({:.2f}, {:.2f})", p.x, p.y);
}
std::string friendlyString(gfx::Size s)
{
    return fmt::format("({:.2f}, {:.2f})", s.width, s.height);
}

double left(const gfx::Rect& r)
{
    return r.origin.x;
}
double top(const gfx::Rect& r)
{
    return r.origin.y;
}
double right(const gfx::Rect& r)
{
    return r.origin.x + r.size.width;
}
double rightX(const gfx::Rect& r)
{
    return r.origin.x + r.width();
}
double bottom(const gfx::Rect& r)
{
    return r.origin.y + r.size.height;
}
double bottomY(const gfx::Rect& r)
{
    return r.origin.y + r.size.height;
}
double halfWidth(const gfx::Rect& r)
{
    return r.width() / 2;
}
double halfHeight(const gfx::Rect& r)
{
    return r.height() / 2;
}
gfx::Point center(const gfx::Rect& r)
{
    return { r.origin.x + halfWidth(r), r.origin.y + halfHeight(r) };
}
double centerX(const gfx::Rect& r)
{
    return center(r).x;
}
double centerY(const gfx::Rect& r)
{
    return center(r).y;
}
gfx::Point mid(const gfx::Rect& r)
{
    return { r.midX(), r.midY() };
}

void setLeft(gfx::Rect& r, double v)
{
    r.origin.x = v;
}
void setTop(gfx::Rect& r, double v)
{
    r.origin.y = v;
}
void setRight(gfx::Rect& r, double v)
{
    // Moves the origin so that the stored width ends at v: a width of 20 with v = 100 puts the
    // left edge at 80.
    r.origin.x = v - r.size.width;
}
void setRightX(gfx::Rect& r, double v)
{
    r.origin.x = v - r.size.width;
}
void setBottom(gfx::Rect& r, double v)
{
    r.origin.y = v - r.size.height;
}
void setBottomY(gfx::Rect& r, double v)
{
    r.origin.y = v - r.size.height;
}
void setHalfWidth(gfx::Rect& r, double v)
{
    // The left edge stays, so the centre moves with the new width; call setCenter() after this,
    // not before.
    r.size.width = 2 * v;
}
void setHalfHeight(gfx::Rect& r, double v)
{
    r.size.height = 2 * v;
}
void setCenter(gfx::Rect& r, gfx::Point v)
{
    // Uses the current size, so a later change of size shifts the centre again.
    r.origin = { v.x - halfWidth(r), v.y - halfHeight(r) };
}
void setCenterX(gfx::Rect& r, double v)
{
    // The other coordinate is read back from the rectangle, so only x changes, apart from
    // rounding.
    setCenter(r, { v, centerY(r) });
}
void setCenterY(gfx::Rect& r, double v)
{
    setCenter(r, { centerX(r), v });
}

gfx::Rect centerAndAdjustPercentage(const gfx::Rect& r, double p)
{
    double w = r.width(), h = r.height();
    // Half of the size lost goes to each side: x = 10 and width 100 at p = 0.5 give x = 35 and
    // width 50. A factor above 1 moves the origin outwards instead.
    return { r.origin.x + (w - w * p) / 2, r.origin.y + (h - h * p) / 2, w * p, h * p };
}

double distanceBetweenTwoPoints(gfx::Point a, gfx::Point b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

gfx::Point middleBetweenTwoPoints(gfx::Point a, gfx::Point b)
{
    return { (a.x + b.x) / 2, (a.y + b.y) / 2 };
}

gfx::Point offSetTwoPoints(gfx::Point a, gfx::Point b, double offset)
{
    return { a.x + (b.x - a.x) * offset, a.y + (b.y - a.y) * offset };
}

double angleBetweenTwoPoints(gfx::Point start, gfx::Point end)
{
    float dx = static_cast<float>(end.x - start.x), dy = static_cast<float>(end.y - start.y);
    // atan2 measures from the right, so 90 is added to measure from straight up: up is -90 + 90 =
    // 0, right is 90, and up-left is -135 + 90 = -45, normalised to 315. Two equal points give 90.
    float degrees = radiansToDegrees(std::atan2(dy, dx)) + 90.0f;
    return normaliseDegrees(degrees);
}

bool isComplexShape(const std::vector<gfx::Point>& points)
{
    bool qualifies = false;
    // One turn within 10 degrees of 90 or 45 is enough. The order of the points matters: an L
    // shape listed clockwise on screen turns 270 at its outer corners and 90 at the inner one,
    // which qualifies.
    for (double turn : cornerTurns(points))
        if (std::fabs(turn - 90) < 10 || std::fabs(turn - 45) < 10)
            qualifies = true;
    return qualifies;
}

bool isRectanglarShape(const std::vector<gfx::Point>& points)
{
    for (double turn : cornerTurns(points))
        if (std::fabs(turn - 270) > 10 && std::fabs(turn - 0) > 10 && std::fabs(turn - 360) > 10)
            return false;
    return true;
}

bool lineIsConvex(const std::vector<gfx::Point>& points)
{
    size_t n = points.size();
    // Three points or fewer cannot bend both ways.
    if (n < 4)
        return true;
    auto at = [&](size_t i) { return points[static_cast<size_t>(std::fmod(double(i), double(n)))]; };
    bool reference = false;
    for (size_t i = 0; i < n; ++i) {
        gfx::Point p0 = points[i], p1 = at(i + 1), p2 = at(i + 2);
        // The sign tells to which side the path bends at p1; the first corner sets the reference
        // and a differing one ends the test. For (0,0), (1,0), (1,1) it is 0 * -1 - 1 * -1 = 1, so
        // positive. Three points on one line give 0, which counts as not positive.
        double cross = (p2.x - p1.x) * (p0.y - p2.y) - (p2.y - p1.y) * (p0.x - p2.x);
        bool positive = cross > 0;
        if (i == 0)
            reference = positive;
        else if (positive != reference)
            return false;
    }
    return true;
}

}
