/*
 * Adds, subtracts and scales coordinate pairs one component at a time; the compound forms go
 * through the binary ones, so each rule is written once.
 */
#pragma once
// A point in the plane, in points, with y growing downward.

#include <ostream>

namespace gfx {

struct Point {
    double x { 0 };
    double y { 0 };

    // Compares both doubles exactly: 0.1 + 0.2 does not equal 0.3.
    bool operator==(const Point&) const = default;

    Point operator+(Point other) const { return { x + other.x, y + other.y }; }
    Point operator-(Point other) const { return { x - other.x, y - other.y }; }
    Point operator*(double factor) const { return { x * factor, y * factor }; }
    Point operator/(double factor) const { return { x / factor, y / factor }; }
    // Returns this point after the assignment, so calls can be chained.
    Point& operator+=(Point other) { return *this = *this + other; }
    Point& operator-=(Point other) { return *this = *this - other; }
    Point& operator*=(double factor) { return *this = *this * factor; }
    Point& operator/=(double factor) { return *this = *this / factor; }
};

inline std::ostream& operator<<(std::ostream& out, Point p)
{
    return out << "(" << p.x << ", " << p.y << ")";
}

}
