// The handles of quarter arcs from the pieces around them.

#include "app/art/QuarterOutline.h"

#include <cmath>

namespace orv {

// Turns the recorded steps into one closed subpath in m_path. It first completes the ring with a
// straight piece if needed, then settles for each piece the axis on which it arrives, and finally
// emits the pieces, deriving each arc's handles from that axis. The constructor's step supplies
// the start point.
void QuarterOutline::close(bool firstLeavesAcross)
{
    std::vector<Step> pieces(m_steps.begin() + 1, m_steps.end());
    gfx::Point start = m_steps.front().to;
    bool straightBack = pieces.empty() || pieces.back().to != start;
    if (straightBack)
        pieces.push_back({ Kind::line, start, {}, {} });
    size_t n = pieces.size();
    auto from = [&](size_t i) { return i == 0 ? start : pieces[i - 1].to; };
    // A tie counts as across, so an exact diagonal arrives horizontally.
    auto across = [](gfx::Point a, gfx::Point b) { return std::abs(b.x - a.x) >= std::abs(b.y - a.y); };
    // Whether each piece arrives across (horizontally); an arc leaves the other way from how it arrives.
    std::vector<bool> arrivesAcross(n, false);
    size_t anchor = n;
    for (size_t i = 0; i < n; ++i)
        if (pieces[i].kind != Kind::arc) {
            anchor = i;
            break;
        }
    if (anchor == n) {
        bool leaves = firstLeavesAcross;
        for (size_t i = 0; i < n; ++i) {
            arrivesAcross[i] = !leaves;
            leaves = !leaves;
        }
    } else {
        // Starting at a piece whose direction is known and wrapping round means an arc's
        // predecessor is settled before the arc reads it, even for arcs at the front of the list.
        for (size_t k = 0; k < n; ++k) {
            size_t i = (anchor + k) % n;
            const Step& s = pieces[i];
            if (s.kind == Kind::line)
                arrivesAcross[i] = across(from(i), s.to);
            else if (s.kind == Kind::cubic)
                arrivesAcross[i] = across(s.c2, s.to);
            else
                arrivesAcross[i] = arrivesAcross[(i + n - 1) % n];
            if (s.kind == Kind::arc)
                arrivesAcross[i] = !arrivesAcross[i];
        }
    }
    constexpr double k = 0.5523;
    m_path.move(start.x, start.y);
    for (size_t i = 0; i < n; ++i) {
        const Step& s = pieces[i];
        gfx::Point a = from(i), b = s.to;
        if (s.kind == Kind::line) {
            // The added closing line is left to m_path.close().
            if (!(straightBack && i == n - 1))
                m_path.line(b.x, b.y);
        } else if (s.kind == Kind::cubic) {
            m_path.curve(b.x, b.y, s.c1.x, s.c1.y, s.c2.x, s.c2.y);
        } else if (!arrivesAcross[i]) {
            // Leaves across, arrives vertically: from (0,0) to (10,10) the handles are (5.523,0)
            // and (10,4.477).
            m_path.curve(b.x, b.y, a.x + k * (b.x - a.x), a.y, b.x, b.y - k * (b.y - a.y));
        } else {
            m_path.curve(b.x, b.y, a.x, a.y + k * (b.y - a.y), b.x - k * (b.x - a.x), b.y);
        }
    }
    m_path.close();
}

}
