#pragma once
// Closed outlines through given points whose smooth curves get their handles from the neighbouring pieces, for the
// drawings whose outlines are known by their points rather than by their handles.

#include "app/art/ArtGeometry.h"

#include "platform/graphics/Point.h"

#include <vector>

namespace orv {

/// The proportions of a group at a 100-point frame, so that rounded shapes built by hand come out round in points
/// and still stretch with the group.
struct Design {
    double sx, sy;
    gfx::Point in(gfx::Point f) const { return { f.x * sx, f.y * sy }; }
    gfx::Point out(gfx::Point d) const { return { d.x / sx, d.y / sy }; }
};

/// The vector of length 1 along v; zero for a zero vector.
gfx::Point unitVector(gfx::Point v);

/// A cubic from a to b (design units) whose handles follow the unit tangents t0 and t1 and are as long as a circular
/// arc turning between them needs.
void fittedCurve(GroupPath& p, const Design& d, gfx::Point a, gfx::Point b, gfx::Point t0, gfx::Point t1);

/// One cubic of an arc: its end and its two handles.
struct ArcPiece {
    gfx::Point to, c1, c2;
};

/// Which way an arc runs about its centre, as seen on screen.
enum class Turn { shortest, clockwise, counterClockwise };

/// The arc about `centre` from `from` to `to` (fractions) as `pieces` equal cubics, round in design units, its radius
/// changing evenly from the one end's to the other's.
std::vector<ArcPiece> arcAbout(
    const Design&, gfx::Point centre, gfx::Point from, gfx::Point to, Turn = Turn::shortest, int pieces = 1);

/// A closed outline of straight pieces, cubics given with their handles, and smooth curves through given points. A
/// smooth curve leaves a point in the direction of the piece on its other side (along a straight piece, towards a
/// given handle), or, between two smooth curves, along the line joining the neighbouring points; at a point marked
/// sharp it leaves towards its own far end.
/// Confined to the drawing that builds it.
class SmoothOutline {
public:
    SmoothOutline(GroupPath& path, Design design, double x, double y)
        : m_path(path)
        , m_design(design)
    {
        m_nodes.push_back({ Kind::line, false, { x, y }, {}, {} });
    }
    SmoothOutline& line(double x, double y, bool sharp = false)
    {
        m_nodes.push_back({ Kind::line, sharp, { x, y }, {}, {} });
        return *this;
    }
    SmoothOutline& curve(double x, double y, bool sharp = false)
    {
        m_nodes.push_back({ Kind::smooth, sharp, { x, y }, {}, {} });
        return *this;
    }
    SmoothOutline& cubic(double x, double y, double c1x, double c1y, double c2x, double c2y)
    {
        m_nodes.push_back({ Kind::cubic, false, { x, y }, { c1x, c1y }, { c2x, c2y } });
        return *this;
    }
    /// An arc about `centre` from the last point to (x, y), as arcAbout() builds it.
    SmoothOutline& arc(double x, double y, gfx::Point centre, Turn turn, int pieces = 1)
    {
        for (const ArcPiece& a : arcAbout(m_design, centre, m_nodes.back().at, { x, y }, turn, pieces))
            cubic(a.to.x, a.to.y, a.c1.x, a.c1.y, a.c2.x, a.c2.y);
        return *this;
    }
    /// Builds the subpath; the piece back to the start is straight unless the last point repeats the start.
    void close();

private:
    enum class Kind { line, smooth, cubic };
    struct Node {
        Kind in; // How the outline arrives at this point.
        bool sharp;
        gfx::Point at, c1, c2;
    };
    GroupPath& m_path;
    Design m_design;
    std::vector<Node> m_nodes;
};

}
