#pragma once
// Closed outlines written as the points they pass, their handles worked out from their neighbours, and rounded
// boxes of a given number of curves; for drawings whose curves are known by their points and not their handles.

#include "app/art/ArtGeometry.h"

#include "platform/graphics/Point.h"

#include <utility>
#include <vector>

namespace orv::trace {

/// One step of a traced outline: a straight piece, a free curve whose handles follow its neighbours, or a curve
/// with its handles given. A step's point can be marked as a corner, or given the direction the outline passes it in.
struct Step {
    enum class Kind { line, curve, given };
    Kind kind;
    gfx::Point to;
    gfx::Point c1 {}, c2 {};
    gfx::Point tangent {};
    bool corner { false };
};

/// A straight piece to (x, y).
Step L(double x, double y);
/// A free curve to (x, y).
Step C(double x, double y);
/// A free curve to a corner at (x, y): the outline turns sharply there.
Step K(double x, double y);
/// A free curve to (x, y), which the outline passes in the direction (dx, dy).
Step T(double x, double y, double dx, double dy);
/// A curve to (x, y) with the handles given.
Step X(double x, double y, double c1x, double c1y, double c2x, double c2y);
/// The step with its point marked as a corner.
Step corner(Step);

/// Appends a closed outline from `start` through the steps, the last of which returns to `start`. A free curve
/// leaves and meets a straight neighbour along it (unless the two turn by more than 60 degrees, a corner), and meets
/// a curved neighbour along the bisector of their chords; its handles reach towards where its two end directions
/// meet, as far as suits the angle turned (0.552 of the way for a quarter turn), or a third of its chord.
void traced(GroupPath&, gfx::Point start, const std::vector<Step>&);

/// One cubic along the shorter arc of the circle about `centre` from `from` to `to` (both on it), its handles
/// 4/3 tan(sweep / 4) of the radius long: 0.26522 of it for 45 degrees, 0.35727 for 60.
void arc(GroupPath&, gfx::Point from, gfx::Point to, gfx::Point centre);
/// The same along the axis-aligned ellipse about `centre` with radii rx and ry, for points on it.
void arc(GroupPath&, gfx::Point from, gfx::Point to, gfx::Point centre, double rx, double ry);

/// The box from (l, t) to (r, b), clockwise from its top edge, with smoothed corners that turn over `spanX` across
/// and `spanY` down: at each corner a curve, a very short straight piece and two curves.
void smoothedBox(GroupPath&, double l, double t, double r, double b, double spanX, double spanY);

/// A cubic segment.
struct Cubic {
    gfx::Point a, c1, c2, b;
};
/// The two halves of a cubic split at t.
std::pair<Cubic, Cubic> split(const Cubic&, double t = 0.5);

/// A box from (x0, y0) to (x1, y1) with corners of radii rx and ry (a bar with round ends when they are half its
/// size), as one closed outline of exactly `curves` cubics (the longest pieces halved until there are enough) that
/// starts at the point of its edges nearest `start` and runs clockwise on screen or not. `EndWith::line` draws the
/// last piece, back to the start along an edge, as a straight line after the curves.
enum class EndWith { curve, line };
void roundedBox(GroupPath&, double x0, double x1, double y0, double y1, double rx, double ry, gfx::Point start,
    GroupPath::Direction, size_t curves, EndWith = EndWith::curve);

}
