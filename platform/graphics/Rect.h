#pragma once
// An origin and a size; every edge and measure is read from the standardised rectangle.

#include "platform/graphics/EdgeInsets.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Size.h"

#include <ostream>

namespace gfx {

/// A rectangle as stored. The accessors read it standardised: a negative width or height counts as positive, with
/// the origin moved to the lesser coordinate, so a rectangle is never read mirrored.
struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(double x, double y, double width, double height)
        : origin { x, y }
        , size { width, height }
    {
    }
    constexpr Rect(Point o, Size s)
        : origin(o)
        , size(s)
    {
    }

    double minX() const;
    double minY() const;
    double maxX() const;
    double maxY() const;
    double midX() const { return minX() + width() / 2; }
    double midY() const { return minY() + height() / 2; }
    double width() const;
    double height() const;
    Point center() const { return { midX(), midY() }; }

    Rect standardized() const;
    bool isEmpty() const { return width() == 0 || height() == 0; }
    bool isNull() const; // The result of intersecting disjoint rectangles.
    bool contains(Point) const;
    bool contains(const Rect&) const;
    bool intersects(const Rect& other) const { return !intersection(other).isNull(); }

    Rect insetBy(double dx, double dy) const;
    Rect inset(const EdgeInsets&) const;
    Rect offsetBy(double dx, double dy) const;
    Rect unionWith(const Rect&) const;
    /// The shared area; the null rectangle when the two share none (touching edges share none).
    Rect intersection(const Rect&) const;
    /// The smallest rectangle with whole-number edges that holds this one.
    Rect integral() const;

    static Rect null();

    /// Equality of the standardised rectangles, as the platform compares rectangles.
    bool operator==(const Rect& other) const;
};

std::ostream& operator<<(std::ostream&, const Rect&);

}
