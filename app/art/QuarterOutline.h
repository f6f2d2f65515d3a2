#pragma once
// Closed outlines of straight pieces and axis-aligned quarter arcs, each arc's handles following from the pieces
// around it.

#include "app/art/ArtGeometry.h"

#include "platform/graphics/Point.h"

#include <vector>

namespace orv {

/// A closed outline of straight pieces, quarter arcs and cubics given with their handles. Each arc leaves its start
/// along the axis in which the outline arrives there (across for an arc that follows an arc) and reaches its end
/// along the other axis; its handles lie 0.5523 of its extent along those axes.
/// Confined to the drawing that builds it.
class QuarterOutline {
public:
    QuarterOutline(GroupPath& path, double x, double y)
        : m_path(path)
    {
        m_steps.push_back({ Kind::line, { x, y }, {}, {} });
    }
    QuarterOutline& line(double x, double y)
    {
        m_steps.push_back({ Kind::line, { x, y }, {}, {} });
        return *this;
    }
    QuarterOutline& arc(double x, double y)
    {
        m_steps.push_back({ Kind::arc, { x, y }, {}, {} });
        return *this;
    }
    QuarterOutline& curve(double x, double y, double c1x, double c1y, double c2x, double c2y)
    {
        m_steps.push_back({ Kind::cubic, { x, y }, { c1x, c1y }, { c2x, c2y } });
        return *this;
    }
    /// Builds the subpath; the piece back to the start is straight unless the last step ends there.
    /// `firstLeavesAcross` settles an outline made of arcs alone.
    void close(bool firstLeavesAcross = true);

private:
    enum class Kind { line, arc, cubic };
    struct Step {
        Kind kind;
        gfx::Point to, c1, c2;
    };
    GroupPath& m_path;
    std::vector<Step> m_steps;
};

}
