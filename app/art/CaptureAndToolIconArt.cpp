// Menu icons: the twenty-five drawings of capture, transport, navigation and viewfinder-tool symbols, and
// their registration under their selectors.

#include "app/art/MenuButtons.h"

#include "app/art/ArtGeometry.h"
#include "app/art/ArtInternal.h"
#include "app/art/DrawingRegistry.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace orv {

namespace {

using Direction = GroupPath::Direction;
// Shorthand for the plain edge: whole(0.2) is { 0.2, 0.5, 0 }, the same triple drawPositionDots
// writes out by hand. Edges that need other second and third values spell out the triple instead.
constexpr EdgeTriple whole(double f)
{
    return { f, 0.5, 0 };
}

}

// MARK: Composition helpers

bool MenuButtons::beginInside(const gfx::Rect& rect)
{
    // With no current context nothing has been saved and the result is false. A caller must then
    // skip both its drawing and endScope, since endScope pops whatever state is on top.
    auto* context = gfx::GraphicsContext::current();
    if (!context)
        return false;
    // Pairs with the restoreState in endScope, which undoes the clip and the translation together.
    context->saveState();
    // The clip has to come before the translation, because rect is given in the outer coordinates.
    // With a rect at (10, 20), clipping after the move would put the clip's origin at (20, 40).
    context->clipToRect(rect);
    context->translate(rect.minX(), rect.minY());
    return true;
}

// Lets a drawing use fixed design coordinates from 0 to w and 0 to h whatever the frame's size:
// the design rectangle is fitted to the frame by the resizing behaviour, then origin and scale are
// set to match. Unlike beginInside it does not clip. A true result must be matched by one endScope
// call.
bool MenuButtons::beginFixedSize(const gfx::Rect& frame, ResizingBehavior resizing, double w, double h)
{
    auto* context = gfx::GraphicsContext::current();
    if (!context)
        return false;
    context->saveState();
    gfx::Rect r = apply(resizing, { 0, 0, w, h }, frame);
    // The translation goes first so that it is measured in frame units; after the scale, the
    // origin itself would be multiplied by the scale factors.
    context->translate(r.minX(), r.minY());
    // w and h are divisors, so both must be non-zero. A design width of 60 fitted into 120 units
    // gives a horizontal scale of 2, and the two axes may scale differently if the fitted
    // rectangle has other proportions.
    context->scale(r.width() / w, r.height() / h);
    return true;
}

// Restores one saved state and keeps no record of whether a scope is open. Call it exactly once
// for each begin call that returned true, and with the same context current.
void MenuButtons::endScope()
{
    if (auto* context = gfx::GraphicsContext::current())
        context->restoreState();
}

// MARK: Capture icons

void MenuButtons::drawCamera(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    // The four edges are left, right, top and bottom, as fractions of the frame. The coordinates
    // given to the GroupPath are then fractions of this smaller group, so 0 to 1 spans the icon
    // and not the frame.
    gfx::Rect g = snapGroup(frame, whole(0.16), whole(0.84), whole(0.21333), whole(0.74667));
    GroupPath p(g);
    // Body with the raised top, clockwise.
    p.move(0.61438, 0).line(0.72549, 0.12195).line(0.86674, 0.12478);
    // curve takes its end point first and the two control points after it. This one rounds the top
    // right corner from (0.86674, 0.12478) to (1, 0.29124).
    p.curve(1, 0.29124, 0.96668, 0.12478, 1, 0.16639).line(1, 0.83354);
    p.curve(0.86674, 1, 1, 0.95839, 0.96668, 1).line(0.13326, 1);
    p.curve(0, 0.83354, 0.03332, 1, 0, 0.95839).line(0, 0.29124);
    p.curve(0.13326, 0.12478, 0, 0.16639, 0.03332, 0.12478);
    p.line(0.28528, 0.12481).line(0.38457, 0).close();
    // An ellipse is given by left, right, top and bottom. This small one runs against the body's
    // direction and so cuts a hole near the top right corner.
    p.ellipse(0.80722, 0.89496, 0.26093, 0.36966, 0, Direction::counterClockwise);
    // The lens disc. It lies inside the larger ellipse of the next line: the body counts +1, the
    // larger ellipse brings the count to 0 and leaves a clear ring, and this one brings it back to
    // +1. Changing one direction alone would break the ring.
    p.ellipse(0.31368, 0.68679, 0.32734, 0.78198, 1, Direction::clockwise);
    p.ellipse(0.25398, 0.74649, 0.2546, 0.85472, 0, Direction::counterClockwise);
    fillWith(p.path(), fillColor);
}

void MenuButtons::drawFilmCamera(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, whole(0.16), whole(0.88), whole(0.24), { 0.744, -0.3, 0.8 });
    GroupPath p(g);
    // The lens disc inside the clear ring cut by the last ellipse. The body runs counter-clockwise
    // here, so both ellipses run clockwise: the count goes from -1 in the body to 0 in the ring
    // and +1 in the disc.
    p.ellipse(0.25381, 0.54703, 0.28511, 0.71126, 1, Direction::clockwise);
    // Body with the wedge, counter-clockwise.
    p.move(0.92421, 0.06496).line(0.75, 0.21429).line(0.75, 0.07143);
    p.curve(0.7, 0, 0.75, 0.03206, 0.72756, 0).line(0.05, 0);
    p.curve(0, 0.07143, 0.02244, 0, 0, 0.03206).line(0, 0.92857);
    p.curve(0.05, 1, 0, 0.96794, 0.02244, 1).line(0.7, 1);
    p.curve(0.75, 0.92857, 0.72756, 1, 0.75, 0.96794).line(0.75, 0.78571).line(0.92421, 0.93504);
    p.curve(1, 0.87373, 0.95748, 0.96372, 1, 0.92942).line(1, 0.12627);
    p.curve(0.92421, 0.06496, 1, 0.07058, 0.95768, 0.03628).close();
    // The outer edge of the clear ring, against the body's direction. It has to stay larger than
    // the first ellipse, which spans 0.25381 to 0.54703 across where this one spans 0.15 to 0.65.
    p.ellipse(0.15, 0.65, 0.14286, 0.85714, 2, Direction::clockwise, 0.5512);
    fillWith(p.path(), fillColor);
}

void MenuButtons::drawRecord(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, whole(0.2), whole(0.775), whole(0.2125), whole(0.7875));
    // A second snap, relative to g and no longer to the frame: fractions 0 and 1 stand for the
    // edges of the group itself.
    gfx::Rect oval = snapGroup(g, whole(0), whole(1), whole(0), whole(1));
    fillWith(gfx::BezierPath::oval(oval), fillColor);
}

void MenuButtons::drawRecording(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, whole(0.15833), whole(0.79167), { 0.23933, -0.07, 0.57 }, whole(0.75));
    // The dot's edges are fractions of g, taking the left 0.26316 of its width. The letters start
    // at 0.32008, so the two do not meet.
    gfx::Rect dot = snapGroup(g, whole(0), whole(0.26316), { 0.0209, 0.07, 0.43 }, { 1, 0.07, 0.43 });
    GroupPath p(g);
    // R, counter-clockwise.
    p.move(0.32008, 0.02276).line(0.32008, 0.97858).line(0.35408, 0.97858).line(0.35408, 0.57028).line(0.4371, 0.57028);
    // The list leaves out the current point and ends with the point where the smoothed run stops,
    // so the straight line that follows starts from (0.48899, 0.97858).
    p.smooth({ { 0.45714, 0.58434 }, { 0.4693, 0.62182 }, { 0.4761, 0.67671 }, { 0.47968, 0.74297 },
        { 0.48183, 0.81392 }, { 0.48254, 0.88153 }, { 0.48415, 0.93842 }, { 0.48899, 0.97858 } });
    p.line(0.52692, 0.97858);
    p.smooth({ { 0.51887, 0.92303 }, { 0.51475, 0.85676 }, { 0.51296, 0.78581 }, { 0.51189, 0.71486 },
        { 0.50885, 0.64793 }, { 0.50276, 0.58969 }, { 0.49167, 0.54485 }, { 0.4736, 0.51807 } });
    p.line(0.4736, 0.51539);
    p.smooth({ { 0.50742, 0.4257 }, { 0.51797, 0.27309 }, { 0.4974, 0.08969 }, { 0.44032, 0.02276 } });
    p.line(0.32008, 0.02276).close();
    // The R's counter, clockwise.
    p.move(0.42493, 0.46319).line(0.35408, 0.46319).line(0.35408, 0.12985).line(0.43853, 0.12985);
    p.curve(0.47324, 0.17537, 0.45451, 0.12985, 0.46608, 0.14502);
    p.curve(0.48398, 0.29317, 0.4804, 0.20571, 0.48398, 0.24498);
    p.curve(0.47914, 0.37818, 0.48398, 0.32798, 0.48237, 0.35631);
    p.curve(0.46626, 0.43039, 0.47592, 0.40004, 0.47163, 0.41745);
    p.curve(0.44747, 0.45649, 0.46089, 0.44333, 0.45463, 0.45203);
    p.curve(0.42493, 0.46319, 0.44032, 0.46095, 0.4328, 0.46319).close();
    // E, counter-clockwise.
    p.polygon({ { 0.56521, 0.02276 }, { 0.56521, 0.97858 }, { 0.7427, 0.97858 }, { 0.7427, 0.87149 },
        { 0.5992, 0.87149 }, { 0.5992, 0.54083 }, { 0.73197, 0.54083 }, { 0.73197, 0.43373 }, { 0.5992, 0.43373 },
        { 0.5992, 0.12985 }, { 0.74163, 0.12985 }, { 0.74163, 0.02276 } });
    // C, counter-clockwise: outer edge over the top, inner edge back.
    p.move(0.9635, 0.31058).line(0.9975, 0.31058);
    // The bowl's outer and inner edges follow two ellipses about (0.8857, 0.5), fourteen curves each; the
    // terminals cut them on the right.
    auto bowl = [](double rx, double ry, double fromDegrees, double toDegrees, gfx::Point end) {
        // Angles are in degrees with y growing downwards, so negative angles lie above the centre.
        // The outer call falls from -21.2 to -346.3 and passes over the top first; the inner call
        // rises from 16.8 to 333.5 and passes under the bottom first, which makes the return trip.
        std::vector<gfx::Point> points;
        // The loop leaves out both ends: i = 0 would repeat the current point, and i = 14 is
        // replaced by the exact terminal. In the outer call one step is -325.1 / 14, about -23.2
        // degrees, so the first point lies at about -44.4 degrees.
        for (int i = 1; i < 14; ++i) {
            double angle = (fromDegrees + (toDegrees - fromDegrees) * i / 14) * M_PI / 180;
            points.push_back({ 0.8857 + rx * std::cos(angle), 0.5 + ry * std::sin(angle) });
        }
        // The given end point replaces the computed one so that the bowl meets the terminal's
        // straight edge exactly; on the outer ellipse -346.3 degrees gives an x of about 0.9968,
        // while the terminal is at 1.
        points.push_back(end);
        return points;
    };
    p.smooth(bowl(0.11437, 0.5, -21.2, -346.3, { 1, 0.61847 }));
    p.line(0.966, 0.61847);
    p.smooth(bowl(0.0804, 0.3942, 16.8, 333.5, { 0.9635, 0.31058 }));
    p.close();
    fillWith(p.path(), fillColor);
    // The dot is snapped to its own rectangle and filled as a separate oval, so it does not depend
    // on the letters' path.
    fillWith(gfx::BezierPath::oval(dot), fillColor);
}

// MARK: Transport and navigation icons

void MenuButtons::drawPlay(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, whole(0.2625), whole(0.775), whole(0.2), { 0.79934, -0.45, 0.95 });
    GroupPath p(g);
    p.move(0.12251, 0.01482).curve(0, 0.07397, 0.05461, -0.01916, 0, 0.00727).line(0, 0.92603);
    p.curve(0.12251, 0.98518, 0, 0.99273, 0.05461, 1.01916).line(0.94908, 0.5623);
    // The controls lie beyond 1 so that the rounded tip just reaches the group's edge. Both ends
    // of the curve are at x 0.94908, and its furthest point is 0.94908 + 0.75 * (1.01697 -
    // 0.94908), which is 1.
    p.curve(0.94908, 0.43644, 1.01697, 0.52832, 1.01697, 0.47168).line(0.12251, 0.01482).close();
    fillWith(p.path(), fillColor);
}

void MenuButtons::drawStop(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, whole(0.2625), { 0.775, -0.5, 1 }, whole(0.25), whole(0.7625));
    GroupPath p(g);
    // Each corner takes 0.06086 off both sides, with handles of 0.06086 - 0.02739 = 0.03347. That
    // is 0.55 of the radius, close to the usual value for a quarter circle, so a new radius needs
    // its handles scaled with it.
    p.move(0.93914, 1).line(0.06086, 1).curve(0, 0.93914, 0.02739, 1, 0, 0.97261).line(0, 0.06086);
    p.curve(0.06086, 0, 0, 0.02739, 0.02739, 0).line(0.93914, 0).curve(1, 0.06086, 0.97261, 0, 1, 0.02739);
    p.line(1, 0.93914).curve(0.93914, 1, 1, 0.97261, 0.97261, 1).close();
    fillWith(p.path(), fillColor);
}

void MenuButtons::drawPause(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, whole(0.3375), whole(0.675), { 0.2125, -0.5, 1 }, whole(0.7375));
    GroupPath p(g);
    // The corners measure 0.08318 across but 0.05364 down because the group is taller than it is
    // wide. In a square frame the two come out nearly equal: 0.08318 * 0.3375 and 0.05364 * 0.525
    // are both about 0.028.
    p.move(0.77449, 0).line(0.91682, 0).curve(1, 0.05364, 0.96303, 0, 1, 0.02384).line(1, 0.94636);
    p.curve(0.91682, 1, 1, 0.97497, 0.96303, 1).line(0.77449, 1).curve(0.69131, 0.94636, 0.72828, 1, 0.69131, 0.97497);
    p.line(0.69131, 0.05364).curve(0.77449, 0, 0.69131, 0.02384, 0.72828, 0).close();
    p.move(0.08318, 0).line(0.22551, 0).curve(0.30869, 0.05364, 0.26987, 0, 0.30869, 0.02384).line(0.30869, 0.94636);
    p.curve(0.22551, 1, 0.30869, 0.97497, 0.26987, 1).line(0.08318, 1).curve(0, 0.94636, 0.03697, 1, 0, 0.97497);
    p.line(0, 0.05364).curve(0.08318, 0, 0, 0.02384, 0.03697, 0).close();
    // The bars cover 0 to 0.30869 and 0.69131 to 1 across and never overlap, so the even-odd rule
    // fills both completely.
    p.evenOdd();
    fillWith(p.path(), fillColor);
}

void MenuButtons::drawBackArrow(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(
        frame, { 0.33374, 0.47, 0.03 }, { 0.66986, 0.26, 0.24 }, { 0.26044, -0.03, 0.53 }, { 0.7482, 0.39, 0.11 });
    GroupPath p(g);
    // drawMoreArrow holds the mirror image of these points, each x replaced by 1 - x: 0.47832 here
    // is 0.52168 there. An edit to one chevron needs the same edit in the other to keep the pair
    // matched.
    p.polygon(
        { { 0.99578, 0.16045 }, { 0.47832, 0.50312 }, { 1, 0.84377 }, { 0.76407, 1 }, { 0, 0.49407 }, { 0.74622, 0 } });
    fillWith(p.path(), fillColor);
}

void MenuButtons::drawMoreArrow(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    // The outline mirrors drawBackArrow but the edge triples are its own, so the two arrows may
    // snap differently at the same frame size.
    gfx::Rect g
        = snapGroup(frame, { 0.3368, 0.24, 0.26 }, { 0.66, 0, 0.5 }, { 0.24711, -0.03, 0.53 }, { 0.74, 0, 0.5 });
    GroupPath p(g);
    p.polygon(
        { { 0.00422, 0.16045 }, { 0.52168, 0.50312 }, { 0, 0.84377 }, { 0.23593, 1 }, { 1, 0.49407 }, { 0.25378, 0 } });
    fillWith(p.path(), fillColor);
}

void MenuButtons::drawList(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    // The fractions here refer to the frame directly, with no snapped group, so the edges of the
    // bars fall wherever the frame's size puts them.
    GroupPath p(frame);
    auto box = [&](double x0, double x1, double y0, double y1) {
        p.polygon({ { x0, y0 }, { x1, y0 }, { x1, y1 }, { x0, y1 } });
    };
    // Top and bottom of each row, lowest row first. The rows are 0.1125 high and 0.16875 apart;
    // the bullets are also 0.1125 wide, from 0.225 to 0.3375, so they are square in a square
    // frame.
    const double rows[3][2] = { { 0.6125, 0.725 }, { 0.44375, 0.55625 }, { 0.275, 0.3875 } };
    for (auto& row : rows)
        box(0.39375, 0.7875, row[0], row[1]);
    for (auto& row : rows)
        box(0.225, 0.3375, row[0], row[1]);
    fillWith(p.path(), fillColor);
}

void MenuButtons::drawPositionDots(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Color tint = gfx::Color::rgba(0.005, 0.005, 0.005, 0.098);
    gfx::Rect g = snapGroup(frame, { 0.21, 0.5, 0 }, { 0.74, 0.5, 0 }, { 0.2, 0.5, 0 }, { 0.73, 0.5, 0 });
    gfx::BezierPath outer = gfx::BezierPath::oval(snapGroup(g, whole(0), whole(1), whole(0), whole(1)));
    // The faint tint goes down before the rings are stroked. Filling it last would lay it over the
    // parts of the strokes that fall inside the outer oval.
    fillWith(outer, tint);
    // The line width of 2 is a fixed number and not a share of the frame, so the rings look
    // relatively heavier in a small frame.
    strokeWith(outer, fillColor, 2);
    // Fractions of g, so the inner ring moves and scales with the outer one and takes half of its
    // width, 0.24528 to 0.74528.
    gfx::Rect inner = snapGroup(g, whole(0.24528), { 0.74528, 0, 0.5 }, whole(0.24528), { 0.74528, 0, 0.5 });
    strokeWith(gfx::BezierPath::oval(inner), fillColor, 2);
}

void MenuButtons::drawFOV(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    // Only the frame's origin is used. The offsets and radii below are fixed units, so this icon
    // does not scale: it reaches about 54 units to the right of the origin and 60.5 below it.
    double x = frame.minX(), y = frame.minY();
    gfx::BezierPath wedge;
    // The arc's ends lie at 239 and -58 degrees about (38, 43). As -58 is the same direction as
    // 302, the wedge's arms stand 63 degrees apart around straight up, and the line back to the
    // centre and the close draw those arms.
    wedge.addArc({ x + 38, y + 43 }, 30.5, 239 * M_PI / 180, -58 * M_PI / 180, true);
    wedge.lineTo({ x + 38, y + 43 });
    wedge.close();
    strokeWith(wedge, fillColor, 1);
    strokeWith(gfx::BezierPath::oval({ x + 29, y + 50, 18.5, 10.5 }), fillColor, 1);
    // Centred at (38.25, 55.25), the same point as the 18.5 by 10.5 oval stroked before it. Moving
    // one means moving the other.
    fillWith(gfx::BezierPath::oval({ x + 35.5, y + 52.5, 5.5, 5.5 }), fillColor);
}

// MARK: Wide-angle adapter icon

void MenuButtons::drawWide(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, whole(0.13333), whole(0.86667), whole(0.13333), whole(0.86667));
    GroupPath p(g);
    // Inner edge of the ring, from the top by way of the left side: counter-clockwise. The next
    // outline runs clockwise from the bottom at the full size of the group, so the two cancel
    // inside and leave a ring 0.06452 thick.
    p.move(0.5, 0.06452).curve(0.06452, 0.5, 0.25987, 0.06452, 0.06452, 0.25987);
    p.curve(0.5, 0.93548, 0.06452, 0.74013, 0.25987, 0.93548).curve(0.93548, 0.5, 0.74013, 0.93548, 0.93548, 0.74013);
    p.curve(0.5, 0.06452, 0.93548, 0.25987, 0.74013, 0.06452).close();
    p.move(0.5, 1).curve(0, 0.5, 0.22431, 1, 0, 0.77569).curve(0.5, 0, 0, 0.22431, 0.22431, 0);
    p.curve(1, 0.5, 0.77569, 0, 1, 0.22431).curve(0.5, 1, 1, 0.77569, 0.77569, 1).close();
    p.polygon({ { 0.41495, 0.40584 }, { 0.44187, 0.40584 }, { 0.36561, 0.59524 }, { 0.35969, 0.59524 },
        { 0.29803, 0.44189 }, { 0.23572, 0.59524 }, { 0.22993, 0.59524 }, { 0.15392, 0.40584 }, { 0.18113, 0.40584 },
        { 0.2331, 0.53584 }, { 0.28542, 0.40584 }, { 0.31095, 0.40584 }, { 0.3635, 0.53584 } });
    p.polygon({ { 0.46331, 0.59435 }, { 0.48992, 0.59435 }, { 0.48992, 0.40565 }, { 0.46331, 0.40565 } });
    // The opening of the D, counter-clockwise. The D's outer edge follows as its own subpath and
    // runs clockwise; with equal directions the letter could fill in solid.
    p.move(0.59294, 0.42987).lines({ { 0.55919, 0.42987 }, { 0.55919, 0.57013 }, { 0.59374, 0.57013 } });
    p.curve(0.62519, 0.56737, 0.60724, 0.57013, 0.61773, 0.56921)
        .curve(0.6439, 0.56035, 0.63268, 0.56551, 0.6389, 0.56317);
    p.curve(0.6576, 0.54988, 0.64889, 0.55751, 0.65347, 0.55403)
        .curve(0.67758, 0.49872, 0.67092, 0.53638, 0.67758, 0.51932);
    p.curve(0.65706, 0.44917, 0.67758, 0.47846, 0.67074, 0.46195)
        .curve(0.63971, 0.43743, 0.65202, 0.4444, 0.64624, 0.44048);
    p.curve(0.62115, 0.43135, 0.63319, 0.43437, 0.627, 0.43234)
        .curve(0.59294, 0.42987, 0.61531, 0.43037, 0.6059, 0.42987);
    p.close();
    p.move(0.53219, 0.59416).line(0.53219, 0.40584).line(0.59577, 0.40584);
    p.curve(0.65666, 0.41738, 0.62142, 0.40584, 0.64171, 0.40969)
        .curve(0.69229, 0.45134, 0.6716, 0.42508, 0.68347, 0.4364);
    p.curve(0.70553, 0.50021, 0.70111, 0.46627, 0.70553, 0.48256)
        .curve(0.69824, 0.53638, 0.70553, 0.5128, 0.7031, 0.52487);
    p.curve(0.67745, 0.56675, 0.69337, 0.5479, 0.68645, 0.55803)
        .curve(0.64545, 0.58714, 0.66826, 0.57575, 0.6576, 0.58255);
    p.curve(0.62587, 0.59274, 0.63834, 0.58993, 0.63182, 0.5918)
        .curve(0.59185, 0.59416, 0.61994, 0.59369, 0.6086, 0.59416);
    p.line(0.53219, 0.59416).close();
    p.move(0.73927, 0.40584)
        .lines({ { 0.84619, 0.40584 }, { 0.84619, 0.42987 }, { 0.76627, 0.42987 }, { 0.76627, 0.48737 },
            { 0.8435, 0.48737 }, { 0.8435, 0.51155 }, { 0.76627, 0.51155 }, { 0.76627, 0.57013 }, { 0.84876, 0.57013 },
            { 0.84876, 0.59416 }, { 0.73927, 0.59416 }, { 0.73927, 0.40584 } });
    p.close();
    fillWith(p.path(), fillColor);
}

// MARK: Viewfinder tool icons

void MenuButtons::drawEffectsButton(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, whole(0.0875), whole(0.925), whole(0.25), whole(0.775));
    GroupPath p(g);
    // Inner edge of the rim, counter-clockwise.
    p.move(0.51406, 0.94206).curve(0.93173, 0.58717, 0.67711, 0.92807, 0.81932, 0.80293);
    p.curve(0.93133, 0.41134, 0.97127, 0.51128, 0.97036, 0.48903)
        .curve(0.6498, 0.09922, 0.85684, 0.26309, 0.76183, 0.16107);
    p.curve(0.44409, 0.06473, 0.58298, 0.06232, 0.51414, 0.05029)
        .curve(0.16708, 0.25835, 0.34018, 0.08613, 0.24818, 0.15471);
    p.curve(0.06857, 0.41314, 0.13127, 0.30412, 0.0983, 0.35721)
        .curve(0.06886, 0.58831, 0.02847, 0.48861, 0.02961, 0.51026);
    p.curve(0.13306, 0.69703, 0.08834, 0.62707, 0.10969, 0.66433)
        .curve(0.51406, 0.94206, 0.23795, 0.84376, 0.3575, 0.93611);
    p.close();
    // Outer edge of the rim, clockwise.
    p.move(0, 0.48746).curve(0.26379, 0.09392, 0.07, 0.33, 0.15, 0.17);
    p.curve(0.83974, 0.19295, 0.46782, -0.06719, 0.65948, -0.01251).curve(0.90433, 0.27844, 0.865, 0.215, 0.886, 0.245);
    p.curve(1, 0.48746, 0.95, 0.34, 0.985, 0.42).line(1, 0.51246).curve(0.95695, 0.62907, 0.995, 0.55, 0.98, 0.59);
    p.curve(0.6206, 0.9743, 0.87, 0.78, 0.75, 0.92).curve(0.53906, 1, 0.595, 0.985, 0.567, 0.995).line(0.46094, 1);
    p.curve(0.45014, 0.99434, 0.457, 1, 0.453, 0.997).curve(0.26116, 0.9047, 0.39, 0.975, 0.32, 0.95);
    p.curve(0, 0.51246, 0.13, 0.8, 0.03, 0.64).line(0, 0.48746).close();
    // Iris ring.
    p.move(0.66001, 0.49861).curve(0.49867, 0.24343, 0.65959, 0.35837, 0.586, 0.24197);
    p.curve(0.33999, 0.49974, 0.41168, 0.24488, 0.34006, 0.36057)
        .curve(0.50035, 0.75648, 0.33992, 0.64014, 0.41283, 0.75686);
    p.curve(0.66001, 0.49861, 0.58793, 0.7561, 0.66043, 0.639).close();
    p.move(0.4989, 0.81305).curve(0.30456, 0.49506, 0.38899, 0.81208, 0.30367, 0.67248);
    p.curve(0.5011, 0.18678, 0.30542, 0.32298, 0.39285, 0.18585)
        .curve(0.69544, 0.50484, 0.61092, 0.18773, 0.69633, 0.32752);
    p.curve(0.4989, 0.81305, 0.69458, 0.67695, 0.60719, 0.814).close();
    fillWith(p.path(), fillColor);
}

void MenuButtons::drawLut(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    // Only the left and top edges use their own triples; the letters below share this one group,
    // so they keep their spacing relative to each other.
    gfx::Rect g = snapGroup(frame, { 0.1198, -0.08, 0.58 }, whole(0.875), { 0.2813, 0, 0.5 }, whole(0.6875));
    GroupPath p(g);
    p.polygon(
        { { 0, 0.99164 }, { 0, 0 }, { 0.09418, 0 }, { 0.09418, 0.84958 }, { 0.2807, 0.84958 }, { 0.2807, 0.99164 } });
    p.move(0.64635, 0).line(0.64635, 0.7688);
    // The bowl of the U reaches y 1, while the L and the T stop at 0.99164, so the round letter
    // goes slightly below the straight ones.
    p.smooth({ { 0.63481, 0.85864 }, { 0.60203, 0.93175 }, { 0.55309, 0.98189 }, { 0.494, 1 }, { 0.43536, 0.98189 },
        { 0.38689, 0.93175 }, { 0.35365, 0.85864 }, { 0.34164, 0.7688 } });
    p.line(0.34164, 0).line(0.43583, 0).line(0.43583, 0.75487);
    // The inner bowl is traced back from left to right between the two stems, so the U is one
    // closed outline with no separate opening.
    p.smooth({ { 0.45245, 0.83287 }, { 0.494, 0.85794 }, { 0.53555, 0.83287 }, { 0.55217, 0.75487 } });
    p.line(0.55217, 0).line(0.64635, 0).close();
    p.polygon({ { 0.79686, 0.99164 }, { 0.79686, 0.1337 }, { 0.6879, 0.1337 }, { 0.6879, 0 }, { 1, 0 }, { 1, 0.1337 },
        { 0.89104, 0.1337 }, { 0.89104, 0.99164 } });
    fillWith(p.path(), fillColor);
}

void MenuButtons::drawHelp(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, { 0.32978, -0.23, 0.73 }, whole(0.66667), whole(0.21333), whole(0.72));
    GroupPath p(g);
    // The question mark's hook is one outline around both sides of its stroke: up the left of the
    // stem, along the inner edge of the bow, round the left end and back over the outer edge.
    p.move(0.49296, 0.8383).curve(0.42254, 0.79574, 0.45, 0.8383, 0.42254, 0.82).line(0.42254, 0.63404);
    p.curve(0.62676, 0.48085, 0.42254, 0.56, 0.54, 0.53).curve(0.85915, 0.30213, 0.74, 0.42, 0.85915, 0.37);
    p.curve(0.5, 0.08511, 0.85915, 0.18298, 0.69718, 0.08511)
        .curve(0.14085, 0.30213, 0.30282, 0.08511, 0.14085, 0.18298);
    p.curve(0.07042, 0.34468, 0.14085, 0.33, 0.11, 0.34468).curve(0, 0.30213, 0.03, 0.34468, 0, 0.33);
    p.curve(0.5, 0, 0, 0.13617, 0.22535, 0).curve(1, 0.30213, 0.77465, 0, 1, 0.13617);
    p.curve(0.70423, 0.54894, 1, 0.42, 0.83, 0.49).curve(0.57042, 0.62979, 0.63, 0.585, 0.57042, 0.6);
    p.line(0.57042, 0.79149).curve(0.49296, 0.8383, 0.57042, 0.82, 0.535, 0.8383).close();
    // The dot. Its top is at 0.88936 and the stem ends at 0.8383, so the two subpaths stay apart
    // and their directions do not affect each other.
    p.move(0.40141, 0.94468).curve(0.49296, 1, 0.40141, 0.97523, 0.4424, 1);
    p.curve(0.58451, 0.94468, 0.54352, 1, 0.58451, 0.97523).curve(0.49296, 0.88936, 0.58451, 0.91413, 0.54352, 0.88936);
    p.curve(0.40141, 0.94468, 0.4424, 0.88936, 0.40141, 0.91413).close();
    fillWith(p.path(), fillColor);
}

void MenuButtons::drawLocationWarning(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, whole(0.225), whole(0.775), { 0.0875, -0.5, 1 }, whole(0.9125));
    GroupPath p(g);
    // The exclamation mark's stroke and its dot both run clockwise, while the pin drawn after them
    // runs counter-clockwise. Both therefore become openings in the pin.
    p.move(0.50281, 0.45741).curve(0.44965, 0.26731, 0.48713, 0.39365, 0.46622, 0.33107);
    p.curve(0.4453, 0.23071, 0.44617, 0.25374, 0.4453, 0.24429)
        .curve(0.51067, 0.17404, 0.4453, 0.20355, 0.46447, 0.17404);
    p.curve(0.57603, 0.23425, 0.56208, 0.17404, 0.57603, 0.20415)
        .curve(0.57169, 0.27085, 0.57603, 0.24606, 0.57516, 0.25963);
    p.curve(0.52026, 0.4574, 0.55424, 0.33284, 0.5377, 0.39542).line(0.50281, 0.45741).close();
    p.move(0.51067, 0.58316).curve(0.44182, 0.53652, 0.47407, 0.58316, 0.44182, 0.5619);
    p.curve(0.51067, 0.48929, 0.44182, 0.51173, 0.47406, 0.48929)
        .curve(0.5804, 0.53652, 0.54728, 0.48929, 0.5804, 0.51172);
    p.curve(0.51067, 0.58316, 0.58039, 0.5619, 0.54813, 0.58316).close();
    p.move(0.50001, 0).curve(0, 0.3387, 0.22387, 0, 0, 0.15165).curve(0.00044, 0.35091, 0, 0.34271, 0.00019, 0.3468);
    // The last control point is the end point (0.49999, 1) itself, and the next curve begins with
    // a control at that same point. The sides thus run into a sharp tip and not a rounded bottom.
    p.curve(0.02907, 0.45264, 0.00232, 0.38649, 0.01222, 0.42067).curve(0.49999, 1, 0.13574, 0.69016, 0.49999, 1);
    p.curve(0.97092, 0.45266, 0.49999, 1, 0.86423, 0.69018).curve(0.99954, 0.35091, 0.98779, 0.42069, 0.99767, 0.38649);
    p.curve(1, 0.3387, 0.99984, 0.3468, 1, 0.34272).curve(0.50001, 0, 1.00001, 0.15165, 0.77616, 0).close();
    fillWith(p.path(), fillColor);
}

// MARK: People and face icons

void MenuButtons::drawPeopleButton(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    // The edges are snapped separately for each side, as the silhouette is not symmetrical; the
    // outline's left and right halves are listed in full and neither is derived from the other.
    gfx::Rect g = snapGroup(frame, { 0.23269, -0.12, 0.62 }, { 0.77981, 0.12, 0.39 }, whole(0.225), whole(0.7625));
    GroupPath p(g);
    // Counter-clockwise: up the right side, over the head with its spikes, down the left side.
    p.move(0.98072, 0.89957);
    p.smooth({ { 0.93, 0.85 }, { 0.86, 0.775 }, { 0.7, 0.695 }, { 0.63793, 0.65955 } });
    p.curve(0.63688, 0.64177, 0.632, 0.654, 0.632, 0.648);
    p.smooth({ { 0.705, 0.555 }, { 0.748, 0.47 }, { 0.76375, 0.40505 }, { 0.752, 0.29 }, { 0.72, 0.17 },
        { 0.63705, 0.04787 } });
    p.lines({ { 0.64059, 0.03389 }, { 0.60539, 0.03301 } });
    p.curve(0.6026, 0.03205, 0.6042, 0.0328, 0.6032, 0.0325);
    // The spikes are straight lines on purpose: as points of a smooth run they would be rounded
    // into waves.
    p.lines({ { 0.60727, 0.01454 }, { 0.5759, 0.0242 }, { 0.5857, 0 }, { 0.53755, 0.01938 } });
    p.smooth({ { 0.45, 0.035 }, { 0.37, 0.062 }, { 0.3054, 0.10067 } });
    p.line(0.31525, 0.11395).curve(0.31345, 0.11627, 0.3152, 0.1150, 0.3144, 0.1158);
    p.lines({ { 0.27697, 0.13068 }, { 0.29719, 0.14248 } });
    p.curve(0.29585, 0.14538, 0.2972, 0.1436, 0.2966, 0.1447);
    p.lines({ { 0.26423, 0.17037 }, { 0.28768, 0.16706 } });
    p.smooth({ { 0.252, 0.27 }, { 0.241, 0.34 }, { 0.23626, 0.40505 }, { 0.257, 0.475 }, { 0.29815, 0.53491 } });
    p.line(0.29847, 0.53572);
    p.smooth({ { 0.338, 0.6 }, { 0.36604, 0.64357 } });
    p.curve(0.36504, 0.65954, 0.368, 0.649, 0.368, 0.655);
    p.smooth({ { 0.3, 0.695 }, { 0.14, 0.775 }, { 0.07, 0.83 }, { 0.025, 0.9 } });
    p.curve(0.00225, 1, -0.00913, 0.94, -0.005, 0.98);
    // The straight bottom edge, followed by the curve back to the starting point on the right
    // shoulder.
    p.line(0.99771, 1).curve(0.98072, 0.89957, 1.00919, 0.97, 0.998, 0.93).close();
    fillWith(p.path(), fillColor);
}

void MenuButtons::drawMumps(const gfx::Color& fillColor, const gfx::Rect& faceRect, const gfx::Rect& rectangle)
{
    // The eyes are placed in rectangle, while the hair is placed in faceRect. The two parts line
    // up only if the caller passes rectangles that belong together.
    gfx::Rect eyes = snapGroup(
        rectangle, { 0.40313, 0.25, 0.25 }, { 0.61812, 0.05, 0.45 }, { 0.44875, -0.4, 0.9 }, { 0.535, -0.3, 0.8 });
    // The hair is faceRect moved up by 4 units with its size unchanged. The shift is a fixed
    // amount, so it weighs more on a small face than on a large one.
    gfx::Rect hair { faceRect.minX(), faceRect.minY() - 4, faceRect.width(), faceRect.height() };
    GroupPath p(hair);
    // Outer outline, clockwise: along the bottom to the left tip, up the left side, over the crown, down the right.
    p.move(0.94163, 0.77637);
    p.smooth({ { 0.71757, 0.85961 }, { 0.53652, 0.85886 }, { 0.23988, 0.85779 } });
    p.curve(0.05352, 0.77579, 0.14, 0.862, 0.07, 0.83);
    p.curve(0.09516, 0.77962, 0.068, 0.78, 0.082, 0.781);
    p.curve(0.15878, 0.72022, 0.13, 0.776, 0.167, 0.75);
    p.curve(0.08163, 0.61145, 0.15, 0.69, 0.09, 0.66);
    p.curve(0.11964, 0.31834, 0.04, 0.52, 0.05, 0.4);
    p.curve(0.91028, 0.35171, 0.25, 0.15504, 0.78, 0.15504);
    p.curve(0.92809, 0.59477, 0.97, 0.43, 0.99286, 0.52);
    p.curve(0.83528, 0.73552, 0.88, 0.65, 0.83, 0.69);
    p.curve(0.87802, 0.78066, 0.84, 0.77, 0.86, 0.782);
    p.curve(0.94163, 0.77637, 0.9, 0.78, 0.925, 0.778).close();
    // The face, counter-clockwise: an opening.
    p.move(0.17401, 0.51522).curve(0.32376, 0.77362, 0.147, 0.61685, 0.20815, 0.72002);
    p.curve(0.68931, 0.76957, 0.43734, 0.82628, 0.57865, 0.82427)
        .curve(0.83411, 0.54376, 0.7876, 0.72099, 0.8642, 0.60847);
    p.curve(0.60309, 0.46365, 0.74557, 0.51419, 0.66484, 0.4978)
        .curve(0.44074, 0.32947, 0.54029, 0.42894, 0.49618, 0.37672);
    p.curve(0.24958, 0.47299, 0.35692, 0.36075, 0.27043, 0.39542)
        .curve(0.17401, 0.51522, 0.24027, 0.50759, 0.22708, 0.52811);
    p.close();
    fillWith(p.path(), fillColor);
    // The eyes need a path of their own because their fractions refer to another rectangle. Each
    // takes 0.24419 of the group's width, one from the left edge and one from 0.75581 to the right
    // edge, so they are mirror images.
    GroupPath e(eyes);
    e.move(0.24419, 0.5).curve(0.12209, 1, 0.24419, 0.77614, 0.18952, 1).curve(0, 0.5, 0.05466, 1, 0, 0.77614);
    e.curve(0.12209, 0, 0, 0.22386, 0.05466, 0).curve(0.24419, 0.5, 0.18952, 0, 0.24419, 0.22386).close();
    e.move(1, 0.5).curve(0.87791, 1, 1, 0.77614, 0.94534, 1).curve(0.75581, 0.5, 0.81048, 1, 0.75581, 0.77614);
    e.curve(0.87791, 0, 0.75581, 0.22386, 0.81048, 0).curve(1, 0.5, 0.94534, 0, 1, 0.22386).close();
    fillWith(e.path(), fillColor);
}

// MARK: Gallery and document icons

namespace {

// The framed picture of the gallery icon, its x fractions mapped into a cell of the group (rounded to five
// decimals, as the strip icon's table is), each shape appended to the path the caller chooses.
struct PictureCell {
    // Left edge and width of the cell, as fractions of the group's width. The cell has no vertical
    // part: the shapes give y as group fractions, so a picture always takes the full height of its
    // group.
    double start;
    double width;
    // Maps a fraction of the cell to a fraction of the group. In the cell { 0.71667, 0.28333 }, u
    // = 0.84118 gives 0.9550015, which rounds to 0.955.
    double x(double u) const { return std::round((start + u * width) * 1e5) / 1e5; }
};

// The outer rectangle runs counter-clockwise and the inner one clockwise, which leaves a border
// 0.1 of the cell wide at the sides and 0.125 of the height at top and bottom. The sun and the
// mountains lie inside that opening.
void addPictureFrame(GroupPath& p, PictureCell c)
{
    p.polygon({ { c.x(0), 0 }, { c.x(0), 1 }, { c.x(1), 1 }, { c.x(1), 0 } });
    p.polygon({ { c.x(0.9), 0.875 }, { c.x(0.1), 0.875 }, { c.x(0.1), 0.125 }, { c.x(0.9), 0.125 } });
}

void addSun(GroupPath& p, PictureCell c)
{
    // The sun ends at y 0.41607, and the ridge below it is no higher than 0.5 between x 0.65147
    // and 0.85147. The two shapes stay apart, so they can share one path with the frame.
    p.move(c.x(0.75), 0.1875).curve(c.x(0.84118), 0.30179, c.x(0.8), 0.1875, c.x(0.84118), 0.23929);
    p.curve(c.x(0.75), 0.41607, c.x(0.84118), 0.36429, c.x(0.8), 0.41607);
    p.curve(c.x(0.65882), 0.30179, c.x(0.7), 0.41607, c.x(0.65882), 0.36429);
    p.curve(c.x(0.75), 0.1875, c.x(0.65882), 0.2375, c.x(0.7), 0.1875).close();
}

void addMountains(GroupPath& p, PictureCell c)
{
    p.polygon({ { c.x(0.15), 0.81071 }, { c.x(0.15), 0.64464 }, { c.x(0.35), 0.39464 }, { c.x(0.51618), 0.61071 },
        { c.x(0.65147), 0.5 }, { c.x(0.85147), 0.6875 }, { c.x(0.85147), 0.8125 } });
}

}

void MenuButtons::drawGalleryButton(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, whole(0.08), whole(0.93333), whole(0.17333), whole(0.81333));
    GroupPath p(g);
    // From here on this name hides the function whole, so the group above has to be snapped before
    // this declaration.
    PictureCell whole { 0, 1 };
    addPictureFrame(p, whole);
    addSun(p, whole);
    addMountains(p, whole);
    fillWith(p.path(), fillColor);
}

void MenuButtons::drawStrip(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, whole(0.125), whole(0.875), whole(0.4125), whole(0.5875));
    // Three cells with gaps of 0.06667 between them: 0 to 0.28333, 0.35 to 0.65 and 0.71667 to 1.
    // The middle picture is slightly wider than its neighbours.
    const PictureCell cells[] = { { 0, 0.28333 }, { 0.35, 0.3 }, { 0.71667, 0.28333 } };
    for (auto cell : cells) {
        // Fresh paths for each shape and cell. A path reused without a reset would still hold the
        // earlier shapes, and they would be filled again.
        GroupPath picture(g), sun(g), mountains(g);
        addPictureFrame(picture, cell);
        fillWith(picture.path(), fillColor);
        addSun(sun, cell);
        fillWith(sun.path(), fillColor);
        addMountains(mountains, cell);
        fillWith(mountains.path(), fillColor);
    }
}

void MenuButtons::drawItemCopy(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, whole(0.13), { 0.88919, -0.42, 0.92 }, { 0.12, -0.5, 1 }, { 0.87919, -0.42, 0.92 });
    GroupPath p(g);
    // The hollow, counter-clockwise.
    p.move(0.90196, 0.34417).line(0.87703, 0.34417);
    p.curve(0.44944, 0.34464, 0.7, 0.3443, 0.55, 0.34455).curve(0.39765, 0.3244, 0.425, 0.34468, 0.41, 0.337);
    p.curve(0.33109, 0.25261, 0.375, 0.3, 0.345, 0.27).curve(0.33529, 0.24671, 0.328, 0.249, 0.331, 0.24671);
    p.lines({ { 0.65486, 0.24671 }, { 0.65486, 0.09892 }, { 0.09866, 0.09892 }, { 0.09866, 0.65457 },
        { 0.24765, 0.65457 }, { 0.24765, 0.54004 } });
    p.curve(0.33761, 0.64615, 0.27, 0.57, 0.31, 0.615).curve(0.34375, 0.66736, 0.342, 0.652, 0.34375, 0.66);
    p.curve(0.34401, 0.87628, 0.34375, 0.74, 0.34401, 0.8);
    p.lines({ { 0.34401, 0.90099 }, { 0.90196, 0.90099 }, { 0.90196, 0.34417 } });
    p.close();
    // The joint outline of two overlapping squares, clockwise: one from 0 to 0.75391 and one from
    // 0.24609 to 1 on both axes. The hollow drawn before it runs the other way and so leaves only
    // the borders.
    p.polygon({ { 1, 0.24609 }, { 1, 1 }, { 0.24609, 1 }, { 0.24609, 0.75391 }, { 0, 0.75391 }, { 0, 0 },
        { 0.75391, 0 }, { 0.75391, 0.24609 } });
    fillWith(p.path(), fillColor);
    // A separate path, so that the direction of this shape cannot cancel against the page
    // outlines.
    GroupPath a(g);
    a.move(0.5933, 0.52029).curve(0.62222, 0.43432, 0.60319, 0.49089, 0.61203, 0.4646);
    a.curve(0.7431, 0.66994, 0.66358, 0.51493, 0.70309, 0.59193)
        .curve(0.50715, 0.79054, 0.66468, 0.71002, 0.58784, 0.7493);
    a.curve(0.52704, 0.72879, 0.51442, 0.76758, 0.51959, 0.74773)
        .curve(0.51462, 0.69344, 0.53354, 0.7123, 0.5311, 0.70369);
    a.curve(0.28365, 0.44617, 0.41565, 0.63187, 0.33405, 0.55337)
        .curve(0.24696, 0.2781, 0.25865, 0.393, 0.24694, 0.33678);
    a.curve(0.2486, 0.25151, 0.24696, 0.27115, 0.24779, 0.2642)
        .curve(0.5933, 0.52029, 0.32792, 0.39139, 0.45303, 0.46369);
    a.close();
    fillWith(a.path(), fillColor);
}

void MenuButtons::drawPencilButton(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, whole(0.2125), { 0.8773, 0.32, 0.18 }, whole(0.15), whole(0.8375));
    GroupPath page(g);
    // The small triangle inside the folded corner, an outline of its own next to the page's
    // border.
    page.move(0.2055, 0.19546).curve(0.20088, 0.19995, 0.2055, 0.19794, 0.20343, 0.19995);
    page.lines({ { 0.08471, 0.19995 }, { 0.2055, 0.08242 }, { 0.2055, 0.19546 } });
    page.close();
    // arcTo takes the end point and then the corner that the arc rounds. Here the arc leaves
    // (0.7845, 0.55455) and heads for the corner (0.7597, 0.55455) before turning down to (0.7597,
    // 0.57869).
    page.move(0.7845, 0.55455).arcTo(0.7597, 0.57869, 0.7597, 0.55455).line(0.7597, 0.94721);
    page.arcTo(0.75508, 0.95172, 0.7597, 0.95172).line(0.05425, 0.95172).arcTo(0.04961, 0.94721, 0.04961, 0.95172);
    page.line(0.04961, 0.24823).line(0.20088, 0.24823).arcTo(0.25511, 0.19546, 0.25511, 0.24823);
    page.line(0.25511, 0.04827).line(0.75508, 0.04827).arcTo(0.7597, 0.05279, 0.7597, 0.04827);
    // The border is one open band traced along its inner edge and back along its outer edge. These
    // two arcs cap its upper end at y 0.15308; the other cap is at 0.55455, and the gap between
    // them on the right side is where the pencil passes.
    page.line(0.7597, 0.12895).arcTo(0.7845, 0.15308, 0.7597, 0.15308).arcTo(0.80931, 0.12895, 0.80931, 0.15308);
    page.line(0.80931, 0.05279).arcTo(0.75508, 0, 0.80931, 0).line(0.2303, 0).arcTo(0.21276, 0.00707, 0.22003, 0);
    page.line(0.00726, 0.20702).arcTo(0, 0.22409, 0, 0.21408).line(0, 0.94721).arcTo(0.05425, 1, 0, 1);
    page.line(0.75508, 1).arcTo(0.80931, 0.94721, 0.80931, 1).line(0.80931, 0.57869);
    page.arcTo(0.7845, 0.55455, 0.80931, 0.55455).close();
    fillWith(page.path(), fillColor);

    GroupPath pencil(g);
    // This outline, the small one at the tip and the long one of the shaft run clockwise. The
    // outline that surrounds them runs counter-clockwise, so the three become openings and the
    // pencil appears as a line drawing.
    pencil.move(0.94037, 0.27745).lines({ { 0.90912, 0.30786 }, { 0.83139, 0.23223 }, { 0.86264, 0.20182 } });
    pencil.curve(0.91118, 0.20182, 0.87603, 0.18879, 0.89781, 0.1888).line(0.94037, 0.23022);
    pencil.curve(0.94037, 0.27745, 0.95376, 0.24324, 0.95376, 0.26443).close();
    pencil.move(0.37702, 0.69872).lines({ { 0.42969, 0.74998 }, { 0.35677, 0.76967 }, { 0.37702, 0.69872 } });
    pencil.close();
    pencil.polygon({ { 0.4773, 0.72803 }, { 0.39958, 0.65241 }, { 0.79631, 0.26637 }, { 0.87404, 0.342 } });
    pencil.move(0.97546, 0.19608).line(0.94627, 0.16769).curve(0.82756, 0.16769, 0.912, 0.13584, 0.8618, 0.13584);
    // The text lines are part of the pencil's outline, which runs out to x 0.1692 and back three
    // times. Each is 0.04827 thick, for example 0.39313 to 0.4414, the same as the page's top
    // border.
    pencil.line(0.59587, 0.39313).line(0.194, 0.39313).arcTo(0.1692, 0.41726, 0.1692, 0.39313);
    pencil.arcTo(0.194, 0.4414, 0.1692, 0.4414).line(0.54626, 0.4414).line(0.39696, 0.58667).line(0.194, 0.58667);
    pencil.arcTo(0.1692, 0.61081, 0.1692, 0.58667).arcTo(0.194, 0.63494, 0.1692, 0.63494);
    pencil.line(0.34735, 0.63494).line(0.34695, 0.63533).curve(0.34059, 0.64594, 0.3425, 0.6377, 0.3412, 0.6431);
    pencil.line(0.30227, 0.78022).line(0.194, 0.78022).arcTo(0.1692, 0.80435, 0.1692, 0.78022);
    pencil.arcTo(0.194, 0.82849, 0.1692, 0.82849).line(0.32113, 0.82849);
    pencil.curve(0.32737, 0.82769, 0.32113, 0.82849, 0.32657, 0.82789);
    pencil.curve(0.48393, 0.78542, 0.3275, 0.82766, 0.48393, 0.78542);
    pencil.curve(0.49484, 0.77923, 0.4885, 0.7842, 0.4918, 0.782).line(0.97546, 0.31158);
    pencil.curve(0.97546, 0.19608, 1.00818, 0.2797, 1.00818, 0.2276).close();
    fillWith(pencil.path(), fillColor);
}

// MARK: Moustache icon

void MenuButtons::drawMoustache(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    // The right wing from the top notch clockwise to the bottom notch; the left wing is its mirror about x 0.4985.
    static const gfx::Point rightWing[] = {
        { 0.53, 0.409 },
        { 0.57898, 0.4013 },
        { 0.59635, 0.4013 },
        { 0.655, 0.408 },
        { 0.715, 0.44 },
        { 0.765, 0.482 },
        { 0.80788, 0.49752 },
        { 0.8315, 0.487 },
        { 0.8385, 0.4637 },
        { 0.829, 0.438 },
        { 0.804, 0.4288 },
        { 0.78192, 0.43902 },
        { 0.77676, 0.44055 },
        { 0.77581, 0.4354 },
        { 0.7905, 0.415 },
        { 0.8151, 0.4089 },
        { 0.852, 0.419 },
        { 0.8775, 0.448 },
        { 0.8875, 0.487 },
        { 0.88711, 0.4958 },
        { 0.872, 0.53 },
        { 0.82, 0.567 },
        { 0.755, 0.592 },
        { 0.709, 0.6 },
        { 0.635, 0.592 },
        { 0.565, 0.562 },
        { 0.50625, 0.53048 },
    };
    // Mirroring is 2 * axis - x, so the wing's 0.57898 becomes 0.41802. The two notches lie close
    // to this axis but are written out and not mirrored.
    constexpr double axis = 0.4985;
    const gfx::Point topNotch { 0.49899, 0.43255 }, bottomNotch { 0.49842, 0.52438 };
    // The closed loop of anchors clockwise from the top notch; the notches are its only corners.
    std::vector<gfx::Point> loop { topNotch };
    loop.insert(loop.end(), std::begin(rightWing), std::end(rightWing));
    // Taken before the bottom notch is added, so it is that notch's own index: 1 top notch + 27
    // wing points = 28.
    size_t bottomIndex = loop.size();
    loop.push_back(bottomNotch);
    // The wing is read backwards for the left side, so that the loop goes on clockwise from the
    // bottom notch up to the top one. Forward order would make the outline jump across and cross
    // itself.
    for (auto it = std::rbegin(rightWing); it != std::rend(rightWing); ++it)
        loop.push_back({ 2 * axis - it->x, it->y });
    size_t n = loop.size();
    // Compares positions in the loop, so inserting anything ahead of the top notch would shift the
    // corners. Points added to rightWing are picked up through bottomIndex.
    auto isCorner = [&](size_t i) { return i == 0 || i == bottomIndex; };
    // The flat tops of the wings are straight pieces.
    auto isFlat = [&](size_t i, size_t j) { return loop[i].y == loop[j].y && loop[i].y < 0.402; };
    auto tangentAt = [&](size_t i, gfx::Point fallback) {
        if (isCorner(i))
            return fallback;
        // Half the distance between the two neighbours, so the curves on both sides of an anchor
        // share one direction. Adding n before subtracting 1 keeps the unsigned index from
        // wrapping below zero.
        return (loop[(i + 1) % n] - loop[(i + n - 1) % n]) * 0.5;
    };
    GroupPath p(frame);
    // The index depends on the order of rightWing: loop[0] is the top notch and loop[1] the wing's
    // first point. The loop closes on itself, so a different start would change where the path
    // begins and not its shape.
    size_t start = 2; // frame(0.57898, 0.4013), on the top of the right wing.
    p.move(loop[start].x, loop[start].y);
    for (size_t step = 0; step < n; ++step) {
        size_t i = (start + step) % n, j = (i + 1) % n;
        gfx::Point a = loop[i], b = loop[j];
        // The tangent used at a notch. As half the segment, reduced to a third below, it puts the
        // control a sixth of the way along the straight line to the neighbour, and so each side of
        // the notch keeps its own direction.
        gfx::Point chord = (b - a) * 0.5;
        // Turns tangents at both ends into cubic control points: a third of the tangent forward
        // from a and a third back from b.
        gfx::Point c1 = a + tangentAt(i, chord) * (1.0 / 3), c2 = b - tangentAt(j, chord) * (1.0 / 3);
        // Without this the general tangents would bend the flat piece: at 0.57898 the tangent is
        // (0.033175, -0.00385) and points slightly upwards. Controls at one and two thirds of the
        // chord keep it straight.
        if (isFlat(i, j)) {
            c1 = a + (b - a) * (1.0 / 3);
            c2 = a + (b - a) * (2.0 / 3);
        }
        p.curve(b.x, b.y, c1.x, c1.y, c2.x, c2.y);
    }
    p.close();
    fillWith(p.path(), fillColor);
}

// MARK: Settings cog icon

namespace {

// One segment of a toothed outline, in G1 fractions.
struct Segment {
    // In a closed outline each segment starts where the one before it ended; addSegments relies on
    // that and reads from only on the first segment.
    gfx::Point from, control1, control2, to;
    // When true, addSegments emits a line and ignores the two controls, which are filled in all
    // the same.
    bool isLine;
};

Segment straight(gfx::Point from, gfx::Point to, bool isLine = false)
{
    // Controls at one and two thirds make the cubic an exact straight run, so straight pieces can
    // go through the same code as the bends whether or not isLine is set.
    return { from, from + (to - from) * (1.0 / 3), from + (to - from) * (2.0 / 3), to, isLine };
}

struct ToothShape {
    double tipRadius; // From the centre along the tooth's axis.
    // Must not exceed rootRadius, because toothedOutline takes the square root of the difference
    // of their squares.
    double halfWidth; // Flank distance from the axis.
    double rootRadius; // Where the flanks meet the root.
    double cornerRadius;
    double filletRadius;
    bool axisTeethSquared; // The outer outline's right, bottom and left teeth: a straight tip and kinked corners.
};

// The eight teeth about G1(0.5, 0.5), the first pointing up, as segments clockwise on screen from the top tooth's
// left foot. On the outer outline one foot of every gap is sharp, as the drawing has it.
std::vector<Segment> toothedOutline(const ToothShape& shape, bool outer)
{
    // Four corners are stored per tooth, in clockwise order: left foot, left tip, right tip, right
    // foot. Later steps recover the role from the index, where i % 4 == 1 is the left tip, so the
    // order and the count must not change.
    struct Corner {
        gfx::Point at;
        double radius;
        bool squared;
        int tooth;
    };
    std::vector<Corner> corners;
    // How far out along the axis a flank at halfWidth meets the root circle, by Pythagoras. For
    // the inner outline that is sqrt(0.331 * 0.331 - 0.0625 * 0.0625), about 0.325.
    double foot = std::sqrt(shape.rootRadius * shape.rootRadius - shape.halfWidth * shape.halfWidth);
    for (int k = 0; k < 8; ++k) {
        double theta = k * M_PI / 4;
        // With y growing downwards, k = 0 gives an axis pointing up and a side pointing right; k =
        // 2 gives an axis pointing right and a side pointing down. Each step turns the tooth 45
        // degrees clockwise.
        gfx::Point axis { std::sin(theta), -std::cos(theta) }, side { std::cos(theta), std::sin(theta) };
        auto at = [&](double along, double across) { return gfx::Point { 0.5, 0.5 } + axis * along + side * across; };
        bool squared = shape.axisTeethSquared && (k == 2 || k == 4 || k == 6);
        // Sharp outer feet: both of the right, bottom and left teeth, and the upper diagonals' feet facing the top.
        bool leftSharp = outer && (k == 2 || k == 4 || k == 6 || k == 1);
        bool rightSharp = outer && (k == 2 || k == 4 || k == 6 || k == 7);
        // A radius of exactly 0 marks a sharp corner. Both later loops test for that value, the
        // first to skip the rounding and the second to leave out the bend.
        corners.push_back({ at(foot, -shape.halfWidth), leftSharp ? 0 : shape.filletRadius, false, k });
        corners.push_back({ at(shape.tipRadius, -shape.halfWidth), shape.cornerRadius, squared, k });
        corners.push_back({ at(shape.tipRadius, shape.halfWidth), shape.cornerRadius, squared, k });
        corners.push_back({ at(foot, shape.halfWidth), rightSharp ? 0 : shape.filletRadius, false, k });
    }
    size_t n = corners.size();
    // For each corner, the points where the straight run coming in stops and the one going out
    // begins. The rounding between them goes into bends.
    std::vector<gfx::Point> cutIn(n), cutOut(n);
    std::vector<Segment> bends(n);
    for (size_t i = 0; i < n; ++i) {
        gfx::Point v = corners[i].at, prev = corners[(i + n - 1) % n].at, next = corners[(i + 1) % n].at;
        gfx::Point dIn = v - prev, dOut = next - v;
        double lIn = std::hypot(dIn.x, dIn.y), lOut = std::hypot(dOut.x, dOut.y);
        dIn = dIn / lIn;
        dOut = dOut / lOut;
        if (corners[i].radius == 0) {
            // Both points fall on the corner itself, so the neighbouring straight runs meet there
            // without a bend.
            cutIn[i] = cutOut[i] = v;
            continue;
        }
        if (corners[i].squared) {
            // Runs 0.082 along the flank and leaves a straight tip 0.1172 long, meeting it at a kink.
            bool intoTip = i % 4 == 1;
            // These lengths fit only the outer outline's proportions. Its flank is 0.5 - 0.3615,
            // about 0.1385 long, so 0.082 fits, and the tip gives up 0.1035 - 0.05859 = 0.04491 at
            // each end.
            double alongFlank = 0.082, alongTip = shape.halfWidth - 0.05859;
            cutIn[i] = v - dIn * (intoTip ? alongFlank : alongTip);
            cutOut[i] = v + dOut * (intoTip ? alongTip : alongFlank);
            // The two corners of a tip are mirror images: the left one goes from flank to tip and
            // the right one from tip to flank. This picks whichever direction belongs to the
            // flank.
            gfx::Point flankDirection = intoTip ? dIn : dOut;
            // The control on the flank's side lies along the flank, so the curve joins it
            // smoothly. The one on the tip's side is turned 0.42 radians, about 24 degrees, away
            // from the tip's line, which produces the kink.
            gfx::Point c1 = intoTip ? cutIn[i] + dIn * (alongFlank * 0.6)
                                    : cutIn[i] + (dIn * std::cos(0.42) + flankDirection * std::sin(0.42)) * 0.02;
            gfx::Point c2 = intoTip ? cutOut[i] - (dOut * std::cos(0.42) + flankDirection * std::sin(0.42)) * 0.02
                                    : cutOut[i] - dOut * (alongFlank * 0.6);
            bends[i] = { cutIn[i], c1, c2, cutOut[i], false };
            continue;
        }
        // Angle between the incoming and outgoing directions. Rounding can push the dot product of
        // two unit vectors slightly past 1, where acos has no result, hence the clamp.
        double turn = std::acos(std::clamp(dIn.x * dOut.x + dIn.y * dOut.y, -1.0, 1.0));
        // An arc of the given radius touches both sides at radius * tan(turn / 2) from the corner;
        // at a right angle that is the radius itself. The cap of 45 percent of either side keeps
        // the cuts at the two ends of a side from meeting.
        double cut = std::min({ corners[i].radius * std::tan(turn / 2), lIn * 0.45, lOut * 0.45 });
        // Handle length for a circular arc as a share of the cut. At a right angle it is 4/3 *
        // tan(22.5 degrees), about 0.552. The turn must not be 0, since both tangents would then
        // vanish.
        double k = (4.0 / 3 * std::tan(turn / 4)) / std::tan(turn / 2);
        cutIn[i] = v - dIn * cut;
        cutOut[i] = v + dOut * cut;
        bends[i] = { cutIn[i], cutIn[i] + dIn * (cut * k), cutOut[i] - dOut * (cut * k), cutOut[i], false };
    }
    std::vector<Segment> segments;
    for (size_t i = 0; i < n; ++i) {
        if (corners[i].radius != 0)
            segments.push_back(bends[i]);
        size_t j = (i + 1) % n;
        bool tip = i % 4 == 1;
        // The run after a left tip corner is the tip itself, and on squared teeth it is flagged as
        // a true line. addOuterToothedOutline later finds its starting point by that flag.
        segments.push_back(straight(cutOut[i], cutIn[j], tip && corners[i].squared));
    }
    return segments;
}

void addSegments(GroupPath& p, const std::vector<Segment>& segments)
{
    // Reads the first element without a check, so the list must not be empty.
    p.move(segments.front().from.x, segments.front().from.y);
    for (const auto& s : segments) {
        if (s.isLine)
            p.line(s.to.x, s.to.y);
        else
            p.curve(s.to.x, s.to.y, s.control1.x, s.control1.y, s.control2.x, s.control2.y);
    }
    p.close();
}

std::vector<Segment> reversed(const std::vector<Segment>& segments)
{
    std::vector<Segment> result;
    for (auto it = segments.rbegin(); it != segments.rend(); ++it)
        result.push_back({ it->to, it->control2, it->control1, it->from, it->isLine });
    return result;
}

// The inner toothed outline: every corner rounded, counter-clockwise from the middle of the right tooth's lower
// flank, that flank split in two.
void addInnerToothedOutline(GroupPath& p)
{
    // Reversed so that it runs against the outer outline and clears the inside of the cog. The tip
    // radius of 0.4579 against 0.5 leaves a rim about 0.042 wide at the tips.
    auto segments = reversed(toothedOutline({ 0.4579, 0.0625, 0.331, 0.023, 0.027, false }, false));
    // The right tooth is tooth 2; its lower flank, run outward, is the reverse of its right flank.
    size_t start = 0;
    for (size_t i = 0; i < segments.size(); ++i) {
        const auto& s = segments[i];
        // Picks the horizontal run below the centre that heads right and lies in the right half.
        // The bottom tooth's tip is horizontal and heads right as well, but it starts left of 0.5
        // and is ruled out by the last test. The tolerance absorbs rounding in the sines and
        // cosines.
        if (std::fabs(s.from.y - s.to.y) < 1e-9 && s.from.y > 0.5 && s.to.x > s.from.x && s.from.x > 0.5)
            start = i;
    }
    Segment flank = segments[start];
    gfx::Point middle = (flank.from + flank.to) * 0.5;
    std::vector<Segment> ordered { straight(middle, flank.to) };
    // Starts at 1 because the flank itself is replaced by its two halves, one before this loop and
    // one after it.
    for (size_t i = 1; i < segments.size(); ++i)
        ordered.push_back(segments[(start + i) % segments.size()]);
    ordered.push_back(straight(flank.from, middle));
    addSegments(p, ordered);
}

// The outer toothed outline: clockwise from the upper end of the left tooth's straight tip, ending with that tip.
void addOuterToothedOutline(GroupPath& p)
{
    auto segments = toothedOutline({ 0.5, 0.1035, 0.376, 0.062, 0.018, true }, true);
    size_t tip = 0;
    for (size_t i = 0; i < segments.size(); ++i)
        if (segments[i].isLine && segments[i].from.x < 0.01)
            tip = i;
    std::vector<Segment> ordered;
    // Runs from 1 up to and including the size, so the segment after the tip comes first and the
    // tip itself, reached again by the modulo, comes last.
    for (size_t i = 1; i <= segments.size(); ++i)
        ordered.push_back(segments[(tip + i) % segments.size()]);
    addSegments(p, ordered);
}

}

void MenuButtons::drawCobButton(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, whole(0.1875), whole(0.8), { 0.2, -0.5, 1 }, { 0.8125, -0.5, 1 });
    GroupPath p(g);
    addInnerToothedOutline(p);
    addOuterToothedOutline(p);
    // The hub: this smaller circle runs counter-clockwise and the larger one after it clockwise.
    // They lie in the area that the two toothed outlines leave clear, so a ring remains with an
    // open centre.
    p.move(0.49522, 0.33397).curve(0.33396, 0.5047, 0.40237, 0.33751, 0.33005, 0.41409);
    p.curve(0.50474, 0.66602, 0.33799, 0.59791, 0.41387, 0.66958)
        .curve(0.66599, 0.49519, 0.59761, 0.66239, 0.66997, 0.58572);
    p.curve(0.49522, 0.33397, 0.66188, 0.40177, 0.58638, 0.33048).close();
    p.move(0.70849, 0.49992).curve(0.50001, 0.70853, 0.70855, 0.61499, 0.61508, 0.70852);
    p.curve(0.2915, 0.49997, 0.38491, 0.70854, 0.29153, 0.61513)
        .curve(0.49996, 0.29144, 0.29148, 0.38471, 0.38468, 0.29147);
    p.curve(0.70849, 0.49992, 0.61519, 0.2914, 0.70842, 0.38461).close();
    fillWith(p.path(), fillColor);
}

// MARK: Registration

namespace {

void mumpsEntry(const DrawingArguments& a)
{
    // drawMumps takes the colour first and two rectangles in place of a frame, so it needs this
    // adapter where the other icons share frameEntry.
    MenuButtons::drawMumps(a.fillColor, a.faceRect, a.rectangle);
}

}

void registerCaptureAndToolIconArt(DrawingRegistry& registry)
{
    struct Row {
        // The name is plain text and is not checked against the function beside it. A mismatch
        // still compiles and registers the drawing under the wrong selector.
        const char* name;
        DrawingEntry entry;
    };
    const Row rows[] = {
        { "drawCamera", frameEntry<MenuButtons::drawCamera> },
        { "drawFilmCamera", frameEntry<MenuButtons::drawFilmCamera> },
        { "drawRecording", frameEntry<MenuButtons::drawRecording> },
        { "drawPlay", frameEntry<MenuButtons::drawPlay> },
        { "drawStop", frameEntry<MenuButtons::drawStop> },
        { "drawPause", frameEntry<MenuButtons::drawPause> },
        { "drawRecord", frameEntry<MenuButtons::drawRecord> },
        { "drawEffectsButton", frameEntry<MenuButtons::drawEffectsButton> },
        { "drawLocationWarning", frameEntry<MenuButtons::drawLocationWarning> },
        { "drawLut", frameEntry<MenuButtons::drawLut> },
        { "drawBackArrow", frameEntry<MenuButtons::drawBackArrow> },
        { "drawHelp", frameEntry<MenuButtons::drawHelp> },
        { "drawPeopleButton", frameEntry<MenuButtons::drawPeopleButton> },
        { "drawGalleryButton", frameEntry<MenuButtons::drawGalleryButton> },
        { "drawMoreArrow", frameEntry<MenuButtons::drawMoreArrow> },
        { "drawItemCopy", frameEntry<MenuButtons::drawItemCopy> },
        { "drawFOV", frameEntry<MenuButtons::drawFOV> },
        { "drawStrip", frameEntry<MenuButtons::drawStrip> },
        { "drawPencilButton", frameEntry<MenuButtons::drawPencilButton> },
        { "drawList", frameEntry<MenuButtons::drawList> },
        { "drawPositionDots", frameEntry<MenuButtons::drawPositionDots> },
        { "drawMoustache", frameEntry<MenuButtons::drawMoustache> },
        { "drawWide", frameEntry<MenuButtons::drawWide> },
        { "drawCobButton", frameEntry<MenuButtons::drawCobButton> },
    };
    // One selector shape serves the whole table, so a row may only hold a drawing that takes a
    // frame and a fill colour. A drawing with other parameters has to be registered separately, as
    // is done below.
    for (auto& row : rows)
        registry.add(MenuButtons::className, makeSelector(row.name, { "frame", "fillColor" }), row.entry);
    registry.add(
        MenuButtons::className, makeSelector("drawMumps", { "fillColor", "faceRect", "rectangle" }), mumpsEntry);
}

}
