// Standardised reading and set operations of rectangles.

#include "platform/graphics/Rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gfx {

// A width of -4 at x 10 is read as the span 6 to 10: this gives 6, and maxX gives 10.
double Rect::minX() const
{
    return size.width < 0 ? origin.x + size.width : origin.x;
}
double Rect::minY() const
{
    return size.height < 0 ? origin.y + size.height : origin.y;
}
double Rect::maxX() const
{
    return size.width < 0 ? origin.x : origin.x + size.width;
}
double Rect::maxY() const
{
    return size.height < 0 ? origin.y : origin.y + size.height;
}
double Rect::width() const
{
    return std::fabs(size.width);
}
double Rect::height() const
{
    return std::fabs(size.height);
}

Rect Rect::standardized() const
{
    return { minX(), minY(), width(), height() };
}

// The infinite origin is what marks null; the zero size is not, so an empty rectangle at a finite
// origin still counts in unions.
Rect Rect::null()
{
    double inf = std::numeric_limits<double>::infinity();
    return { inf, inf, 0, 0 };
}

bool Rect::isNull() const
{
    return std::isinf(origin.x) || std::isinf(origin.y);
}

// Half-open: the right and bottom edges are outside, so a point where two rectangles adjoin is in
// one only, and an empty rectangle holds none.
bool Rect::contains(Point p) const
{
    return !isNull() && p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
}

// Edges are inclusive here, so a rectangle that is not null contains itself.
bool Rect::contains(const Rect& r) const
{
    return !isNull() && !r.isNull() && r.minX() >= minX() && r.maxX() <= maxX() && r.minY() >= minY()
        && r.maxY() <= maxY();
}

Rect Rect::insetBy(double dx, double dy) const
{
    Rect s = standardized();
    Rect r { s.origin.x + dx, s.origin.y + dy, s.size.width - 2 * dx, s.size.height - 2 * dy };
    // Zero is kept: a width of 10 inset by 5 leaves an empty rectangle, by 6 the null one.
    if (r.size.width < 0 || r.size.height < 0)
        return null();
    return r;
}

Rect Rect::inset(const EdgeInsets& e) const
{
    Rect s = standardized();
    return { s.origin.x + e.left, s.origin.y + e.top, s.size.width - e.left - e.right,
        s.size.height - e.top - e.bottom };
}

Rect Rect::offsetBy(double dx, double dy) const
{
    Rect s = standardized();
    return { s.origin.x + dx, s.origin.y + dy, s.size.width, s.size.height };
}

Rect Rect::unionWith(const Rect& other) const
{
    // A null operand is left out, as its infinite edges would make the result infinitely large.
    if (isNull())
        return other.standardized();
    if (other.isNull())
        return standardized();
    double x0 = std::min(minX(), other.minX());
    double y0 = std::min(minY(), other.minY());
    return { x0, y0, std::max(maxX(), other.maxX()) - x0, std::max(maxY(), other.maxY()) - y0 };
}

Rect Rect::intersection(const Rect& other) const
{
    if (isNull() || other.isNull())
        return null();
    double x0 = std::max(minX(), other.minX());
    double y0 = std::max(minY(), other.minY());
    double x1 = std::min(maxX(), other.maxX());
    double y1 = std::min(maxY(), other.maxY());
    // An empty rectangle has no area to share, so it too gives null, and `intersects` is false for
    // it.
    if (x1 <= x0 || y1 <= y0)
        return null();
    return { x0, y0, x1 - x0, y1 - y0 };
}

Rect Rect::integral() const
{
    // Infinity minus infinity below would make the size NaN.
    if (isNull())
        return *this;
    double x0 = std::floor(minX());
    double y0 = std::floor(minY());
    // The size comes from the rounded edges: x 0.5 with width 1 spans 0.5 to 1.5 and becomes 0 to
    // 2.
    return { x0, y0, std::ceil(maxX()) - x0, std::ceil(maxY()) - y0 };
}

bool Rect::operator==(const Rect& other) const
{
    // Null rectangles are equal whatever sizes they store.
    if (isNull() || other.isNull())
        return isNull() && other.isNull();
    return minX() == other.minX() && minY() == other.minY() && width() == other.width() && height() == other.height();
}

std::ostream& operator<<(std::ostream& out, const Rect& r)
{
    // Prints the stored values, so a negative size shows as such.
    return out << "(" << r.origin.x << ", " << r.origin.y << ", " << r.size.width << ", " << r.size.height << ")";
}

}
