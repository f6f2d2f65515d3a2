#pragma once
// Distances inward from each edge of a rectangle, in points.

#include <ostream>

namespace gfx {

struct EdgeInsets {
    double top { 0 };
    double left { 0 };
    double bottom { 0 };
    double right { 0 };

    bool operator==(const EdgeInsets&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const EdgeInsets& e)
{
    return out << "{" << e.top << ", " << e.left << ", " << e.bottom << ", " << e.right << "}";
}

}
