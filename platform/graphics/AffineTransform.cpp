// Composition, inversion and application of affine transforms.

#include "platform/graphics/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace gfx {

// Builds, combines, inverts and applies transforms without changing their operands. Points count
// as row vectors, so in concatenated() this transform acts first and its translation passes
// through the other's matrix.
AffineTransform AffineTransform::rotation(double radians)
{
    double s = std::sin(radians);
    double k = std::cos(radians);
    return { k, s, -s, k, 0, 0 };
}

AffineTransform AffineTransform::concatenated(const AffineTransform& o) const
{
    return {
        a * o.a + b * o.c,
        a * o.b + b * o.d,
        c * o.a + d * o.c,
        c * o.b + d * o.d,
        tx * o.a + ty * o.c + o.tx,
        tx * o.b + ty * o.d + o.ty,
    };
}

AffineTransform AffineTransform::inverted() const
{
    double det = a * d - b * c;
    // A zero determinant, as from scaling(0, 1), means no inverse exists; the transform itself
    // comes back.
    if (det == 0)
        return *this;
    return { d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det };
}

Rect AffineTransform::apply(const Rect& r) const
{
    // All four corners are needed, since a rotation can make any of them the extreme: 2 by 1 at
    // the origin, turned 90 degrees, spans x -1 to 0 and y 0 to 2.
    Point corners[] = { apply(Point { r.minX(), r.minY() }), apply(Point { r.maxX(), r.minY() }),
        apply(Point { r.minX(), r.maxY() }), apply(Point { r.maxX(), r.maxY() }) };
    double x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (auto& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return { x0, y0, x1 - x0, y1 - y0 };
}

std::ostream& operator<<(std::ostream& out, const AffineTransform& t)
{
    return out << "[" << t.a << " " << t.b << " " << t.c << " " << t.d << " " << t.tx << " " << t.ty << "]";
}

}
