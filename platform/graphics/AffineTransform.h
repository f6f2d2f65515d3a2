#pragma once
// A 2D affine transform (a b c d tx ty), mapping x' = a·x + c·y + tx and y' = b·x + d·y + ty.

#include "platform/graphics/Point.h"
#include "platform/graphics/Rect.h"

#include <ostream>

namespace gfx {

struct AffineTransform {
    double a { 1 };
    double b { 0 };
    double c { 0 };
    double d { 1 };
    double tx { 0 };
    double ty { 0 };

    static AffineTransform identity() { return {}; }
    static AffineTransform translation(double dx, double dy) { return { 1, 0, 0, 1, dx, dy }; }
    static AffineTransform scaling(double sx, double sy) { return { sx, 0, 0, sy, 0, 0 }; }
    static AffineTransform rotation(double radians);

    bool isIdentity() const { return *this == AffineTransform {}; }
    /// `other` applied after this one.
    AffineTransform concatenated(const AffineTransform& other) const;
    /// A translation, rotation or scale applied before this transform, as the platform's transform helpers do.
    AffineTransform translated(double dx, double dy) const { return translation(dx, dy).concatenated(*this); }
    AffineTransform scaled(double sx, double sy) const { return scaling(sx, sy).concatenated(*this); }
    AffineTransform rotated(double radians) const { return rotation(radians).concatenated(*this); }
    AffineTransform inverted() const;

    Point apply(Point p) const { return { a * p.x + c * p.y + tx, b * p.x + d * p.y + ty }; }
    Point applyToVector(Point v) const { return { a * v.x + c * v.y, b * v.x + d * v.y }; }
    /// The bounding box of the transformed rectangle.
    Rect apply(const Rect&) const;

    bool operator==(const AffineTransform&) const = default;
};

std::ostream& operator<<(std::ostream&, const AffineTransform&);

}
