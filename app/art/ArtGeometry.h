#pragma once
// The snapping and path-building arithmetic shared by every vector drawing: fastFloor, snapped group rectangles and
// paths written as fractions of a group.

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Rect.h"

#include <initializer_list>
#include <vector>

namespace orv {

/// The floor with which every drawing snaps: −0.5 gives −1, −0.0, infinities and NaN come back unchanged.
double fastFloor(double);

/// One snapped edge: origin + fastFloor(extent × f + o) + c.
struct EdgeTriple {
    double f;
    double o;
    double c;
};

/// A group rectangle snapped against a reference rectangle read standardised. Its width is the difference of the
/// two floor terms plus the difference of the two c (likewise its height), so it may come out negative; it is
/// then read standardised like any rectangle.
gfx::Rect snapGroup(const gfx::Rect& reference, EdgeTriple left, EdgeTriple right, EdgeTriple top, EdgeTriple bottom);

/// G(x, y): the point at the fractions of a group, read through its standardised accessors.
gfx::Point groupPoint(const gfx::Rect& group, double fx, double fy);

/// One step of an outline written out as a table in the fractions of a group: 'M' a move, 'L' a line, 'C' a cubic
/// (its end point, then its two controls), 'Z' a close. Characters keep long generated tables readable.
struct PathStep {
    char kind;
    double x { 0 }, y { 0 }, c1x { 0 }, c1y { 0 }, c2x { 0 }, c2y { 0 };
};

/// Builds a path whose points are fractions of one group. Arcs and smooth runs work in fraction space, so they
/// stretch with the group as every other point does. Confined to the drawing that builds it.
class GroupPath {
public:
    explicit GroupPath(const gfx::Rect& group)
        : m_group(group)
    {
    }

    GroupPath& move(double x, double y);
    GroupPath& line(double x, double y);
    /// A cubic to (x, y) with controls (c1x, c1y) and (c2x, c2y).
    GroupPath& curve(double x, double y, double c1x, double c1y, double c2x, double c2y);
    /// A circular-looking corner to (x, y), tangent to the lines from the current point and from (x, y) towards
    /// the corner point (cx, cy); the handle length suits the angle turned (0.552 of the radius for a quarter).
    GroupPath& arcTo(double x, double y, double cx, double cy);
    /// Smooth cubics through the given points in order (Catmull-Rom tangents, the ends tangent to their
    /// neighbours), starting from the current point.
    GroupPath& smooth(std::initializer_list<gfx::Point> through);
    GroupPath& smooth(const std::vector<gfx::Point>& through);
    /// An ellipse inscribed in x0..x1, y0..y1 as one closed sub-path of four quarters, starting at `start`
    /// (0 top, 1 right, 2 bottom, 3 left) and running clockwise or not on screen; handles `kappa` of the half-axes.
    enum class Direction { clockwise, counterClockwise };
    GroupPath& ellipse(double x0, double x1, double y0, double y1, int start, Direction, double kappa = 0.5523);
    /// An arc of the ellipse about (cx, cy) from the angle `from` to `to` in degrees, in `pieces` equal cubics from
    /// the current point; angles grow from +x towards +y, so a growing angle turns clockwise on the screen.
    GroupPath& arc(double cx, double cy, double rx, double ry, double fromDegrees, double toDegrees, int pieces = 1);
    /// A straight run to (x, y) drawn as `pieces` cubics whose controls lie on it, at the thirds of each.
    GroupPath& straight(double x, double y, int pieces = 1);
    GroupPath& close();
    /// Repeats a list of points as lines from the current point.
    GroupPath& lines(std::initializer_list<gfx::Point>);
    /// A closed straight-sided sub-path: a move to the first corner, lines to the others and back to the first
    /// drawn explicitly, then a close.
    GroupPath& polygon(std::initializer_list<gfx::Point> corners);

    /// Appends a table of steps.
    GroupPath& steps(const std::vector<PathStep>&);

    GroupPath& evenOdd();
    const gfx::BezierPath& path() const { return m_path; }
    gfx::BezierPath& path() { return m_path; }

private:
    gfx::Point at(double x, double y) const { return groupPoint(m_group, x, y); }

    gfx::Rect m_group;
    gfx::BezierPath m_path;
    gfx::Point m_current; // In fractions.
    gfx::Point m_previous; // The fraction point before the current one, for tangents.
};

/// Sets the colour as the current context's fill colour and fills the path, as every drawing paints.
void fillWith(const gfx::BezierPath&, const gfx::Color&);
/// Sets the colour as stroke colour, gives the path the line width and strokes it.
void strokeWith(gfx::BezierPath, const gfx::Color&, double lineWidth);

}
