#pragma once
// Closed outlines written as fractions of a group: pieces that can be mirrored, moved, run back and restarted,
// and smooth outlines drawn through a list of points.

#include "app/art/ArtGeometry.h"

#include "platform/graphics/Point.h"

#include <utility>
#include <vector>

namespace orv {

/// One piece of a closed outline, in fractions of the group.
struct Segment {
    bool curve;
    gfx::Point to, c1, c2;
};

/// A curve piece from `from` cut in two where its parameter is t, by de Casteljau's construction; the two halves
/// draw the same curve.
std::pair<Segment, Segment> splitPiece(gfx::Point from, const Segment&, double t);

/// A closed outline: a start and the pieces that lead round back to it.
struct Contour {
    gfx::Point start;
    std::vector<Segment> segments;

    /// x becomes axis − x; the direction on screen turns round with it.
    Contour mirrored(double axis) const;
    Contour moved(double dx, double dy = 0) const;
    /// The same outline run the other way round from the same start.
    Contour reversed() const;
    /// The same outline started at the end of its `index`-th piece (0 is the start itself).
    Contour startingAt(size_t index) const;
    /// The same outline started at the end of the piece that ends nearest `p`.
    Contour startingAt(gfx::Point p) const;
    void addTo(GroupPath&) const;
};

/// A point of a drawn outline and the piece that arrives at it: 'L' a straight line, 'C' a smooth curve whose
/// handles follow the neighbouring points, 'X' a curve with the controls given. The hint shapes the tangent at the
/// point: 'H' level, 'V' upright, 'K' a corner (each curve then heads straight for its neighbour).
struct Step {
    char kind;
    double x, y;
    char hint = 0;
    double c1x = 0, c1y = 0, c2x = 0, c2y = 0;
};

/// A closed outline through the steps' points; the first step's piece is the one that closes it. Smooth curves get
/// handles a third of their chord long along the tangents: at a point between two curves the tangent runs from the
/// point before to the point after, at a point where a curve meets a line or a given curve it follows that piece.
Contour outline(const std::vector<Step>&);

}
