/*
 * Component-wise arithmetic without clamping: subtracting a larger size leaves a negative one,
 * which a Rect's accessors read as its magnitude.
 */
#pragma once
// A width and a height, in points; either may be negative, as stored.

#include <ostream>

namespace gfx {

struct Size {
    double width { 0 };
    double height { 0 };

    // Signs count here: (-4, 2) differs from (4, 2), though rectangles stored with these sizes can
    // still be equal.
    bool operator==(const Size&) const = default;

    Size operator+(Size other) const { return { width + other.width, height + other.height }; }
    Size operator-(Size other) const { return { width - other.width, height - other.height }; }
    Size operator*(double factor) const { return { width * factor, height * factor }; }
    Size operator/(double factor) const { return { width / factor, height / factor }; }
    Size& operator+=(Size other) { return *this = *this + other; }
    Size& operator-=(Size other) { return *this = *this - other; }
    Size& operator*=(double factor) { return *this = *this * factor; }
    Size& operator/=(double factor) { return *this = *this / factor; }
};

inline std::ostream& operator<<(std::ostream& out, Size s)
{
    return out << "(" << s.width << " x " << s.height << ")";
}

}
