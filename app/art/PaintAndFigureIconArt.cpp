// Menu icons: the eraser, brush stroke, exposure and done marks, the swatch book and colour spot, the figure
// and the car, the two hearts, the list and sequence views, the folders, select-all, deselect-all and the drop-down
// panel, the film strip, play and pause, film editing, the key frame and the pre-roll card, and their registration
// under their selectors.

#include "app/art/MenuButtons.h"

#include "app/art/ArtGeometry.h"
#include "app/art/ArtInternal.h"
#include "app/art/DrawingRegistry.h"
#include "app/art/TracedOutline.h"

#include "platform/graphics/GraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace orv {

namespace {

using gfx::Point;
using Direction = GroupPath::Direction;
using trace::C;
using trace::corner;
using trace::Cubic;
using trace::EndWith;
using trace::K;
using trace::L;
using trace::roundedBox;
using trace::split;
using trace::Step;
using trace::T;
using trace::traced;
using trace::X;

// Draws menu icons as vector paths and registers them by selector. A typical function snaps a
// group rectangle out of the frame, writes contours in fractions of that group into a GroupPath
// and hands the path to fillWith. Openings depend on contours that run against the ones around
// them, except where evenOdd is called, so the direction of a contour matters as much as its
// points. The colour spot and the drop-down panel also change the current graphics context and
// restore it afterwards. The key frame and the pre-roll card fetch their film frame through the
// shared registry, so they need that selector to be registered.
constexpr EdgeTriple nearest(double k)
{
    // The 0.5 is added inside the floor and nothing after it, which rounds to the nearest whole:
    // 7.6 goes to 8 and 7.4 to 7.
    return { k, 0.5, 0 };
}

// MARK: Drawing tools

void drawEraser(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    // The top and bottom triples take a half off before the floor and add one after it, which
    // gives the same whole number as rounding: 9 becomes floor(8.5) + 1 = 9, and 9.6 becomes
    // floor(9.1) + 1 = 10.
    gfx::Rect g = snapGroup(frame, { 0.0875, 0.5, 0 }, { 0.9125, 0.5, 0 }, { 0.225, -0.5, 1 }, { 0.775, -0.5, 1 });
    GroupPath p(g);
    // The tip window, clockwise, a hole in the outline.
    p.polygon({ { 0.46666, 0.90003 }, { 0.06668, 0.90003 }, { 0.24167, 0.59998 }, { 0.64169, 0.59998 } });

    // Each acute corner is one cubic tangent to both sides, drawn as its four quarters; the upper right one is
    // shaped so that its middle falls on the outline's start.
    const Point start { 0.99429, 0.05858 };
    // y grows downwards, so the negative part points up. Divided by its length, about 0.92617, the
    // vector is about (0.5039, −0.8638), which lets a below be a plain length along the side.
    const Point side = Point { 0.46666, -0.80001 } / std::hypot(0.46666, 0.80001); // Up the long sides.
    const Point upperFrom { 0.98333, 0.16561 }, upperTo { 0.93332, 0 };
    // The middle of the cubic is (from + to) / 2 + 3/8 (a × side + (b, 0)); solve for the handle lengths a and b.
    Point offset = (start - (upperFrom + upperTo) * 0.5) * (8.0 / 3);
    // The handle of length b is level, so the vertical equation holds a alone and is solved first;
    // the horizontal one then gives b. Here offset is about (0.0959, −0.0646), a about 0.0748 and
    // b about 0.0582.
    double a = offset.y / side.y, b = offset.x - a * side.x;
    Cubic upper { upperFrom, upperFrom + side * a, { upperTo.x + b, upperTo.y }, upperTo };
    // The lower left corner is the upper right one turned half round the group's centre, up to the
    // last digit: 1 − 0.98333 = 0.01667 and 1 − 0.93332 = 0.06668. That is why the same a and b
    // serve below with their signs turned.
    const Point lowerFrom { 0.01667, 0.83438 }, lowerTo { 0.06668, 1 };
    Cubic lower { lowerFrom, lowerFrom - side * a, { lowerTo.x - b, lowerTo.y }, lowerTo };
    auto quarters = [&](const Cubic& q, double from, double to) {
        // The pieces of q between t = from and t = to, in quarters.
        for (double t = from; t < to - 1e-9; t += 0.25) {
            // After the first cut the rest of q has a parameter of its own from 0 to 1, so a
            // quarter of q is 0.25 / (1 − t) of that rest: 0.25 at t = 0, a third at 0.25, a half
            // at 0.5 and all of it at 0.75.
            Cubic piece = split(split(q, t).second, 0.25 / (1 - t)).first;
            p.curve(piece.b.x, piece.b.y, piece.c1.x, piece.c1.y, piece.c2.x, piece.c2.y);
        }
    };
    // The outline, counter-clockwise.
    p.move(start.x, start.y);
    quarters(upper, 0.5, 1);
    // The last two numbers are the point where the top edge and the long left side would meet if
    // the corner were sharp: going up by 0.03437 shifts the side by 0.03437 × 0.46666 / 0.80001 =
    // 0.02005, and 0.48333 + 0.02005 = 0.50338. Moving either edge means working this point out
    // again.
    p.line(0.53334, 0).arcTo(0.48333, 0.03437, 0.50338, 0);
    p.line(lowerFrom.x, lowerFrom.y);
    quarters(lower, 0, 1);
    p.line(0.46666, 1).arcTo(0.51667, 0.96562, 0.49662, 1);
    p.line(upperFrom.x, upperFrom.y);
    // The first half of the upper corner comes last. It ends at the cubic's middle, which a and b
    // were chosen to put on start, so the outline meets its beginning without a visible joining
    // line.
    quarters(upper, 0, 0.5);
    p.close();
    fillWith(p.path(), fillColor);
}

void drawSquiggle(const gfx::Rect& frame, const gfx::Color& fillColor, double lineWidth)
{
    // Three edges land halfway between whole numbers, at floor(x) + 0.5. The left one adds 0.33
    // before the floor and 0.17 after it: in a frame 40 wide, 4.29 becomes floor(4.62) + 0.17 =
    // 4.17.
    gfx::Rect g
        = snapGroup(frame, { 0.10733, 0.33, 0.17 }, { 0.89062, 0, 0.5 }, { 0.30625, 0, 0.5 }, { 0.69375, 0, 0.5 });
    GroupPath p(g);
    p.move(1, 0.78634);
    p.curve(0.84181, 0.00109, 0.92758, 0.10597, 0.87563, -0.01318);
    p.curve(0.64972, 0.92912, 0.76039, 0.03543, 0.74657, 0.8589);
    p.curve(0.42938, 0.47224, 0.56798, 0.98835, 0.5325, 0.43476);
    p.curve(0.27401, 0.88628, 0.36444, 0.49584, 0.34999, 0.72576);
    // The handles dip below the group, to 1.07993, but the curve only touches its lower edge: near
    // t = 0.54 its y is about 1. Handles pulled back to 1 would lift the end of the stroke.
    p.curve(0, 0.85774, 0.21841, 1.00376, 0.13179, 1.07993);
    // The path is left open on purpose of the stroke: a close here would draw a line from the left
    // end back to the right one.
    strokeWith(p.path(), fillColor, lineWidth);
}

void drawExposure(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, { 0.1875, -0.5, 1 }, { 0.825, 0.5, 0 }, { 0.1625, 0.5, 0 }, { 0.81375, 0.4, 0.1 });
    GroupPath p(g);
    // A corner curve with both handles on the corner it cuts off.
    auto corner = [&](double x, double y, double cx, double cy) { p.curve(x, y, cx, cy, cx, cy); };
    // The rounded square, counter-clockwise.
    p.move(0.95804, 0).line(0.04196, 0);
    // With both handles on the corner, the middle of the curve lies an eighth of the way in:
    // 0.04196 / 8, about 0.0052 from each edge. A quarter circle of that radius would pass at
    // about 0.0123, so these corners look squarer than round ones.
    corner(0, 0.04196, 0, 0);
    p.line(0, 0.95804);
    corner(0.04196, 1, 0, 1);
    p.line(0.95804, 1);
    corner(1, 0.95804, 1, 1);
    p.line(1, 0.04196);
    corner(0.95804, 0, 1, 0);
    p.close();
    // The empty upper-left triangle.
    p.polygon({ { 0.08392, 0.91608 }, { 0.08392, 0.08392 }, { 0.91608, 0.08392 } });
    // The plus inside it, wound like the square.
    p.move(0.25075, 0.37463).line(0.29271, 0.37463).line(0.29271, 0.41658);
    // The plus lies inside the empty triangle and is painted because the directions add up there:
    // −1 for the square, +1 for the triangle and −1 for the plus leave −1, which is not zero. Run
    // the other way, it would give +1 and still be painted only by accident of the count, so keep
    // the three together when changing one.
    corner(0.33467, 0.45854, 0.29271, 0.45854);
    corner(0.37662, 0.41658, 0.37662, 0.45854);
    p.line(0.37662, 0.37463).line(0.41858, 0.37463);
    corner(0.46054, 0.33267, 0.46054, 0.37463);
    corner(0.41858, 0.29071, 0.46054, 0.29071);
    p.line(0.37662, 0.29071).line(0.37662, 0.24975);
    corner(0.33467, 0.20779, 0.37662, 0.20779);
    corner(0.29271, 0.24975, 0.29271, 0.20779);
    p.line(0.29271, 0.29171).line(0.25075, 0.29171);
    corner(0.20879, 0.33367, 0.20879, 0.29171);
    corner(0.25075, 0.37463, 0.20879, 0.37463);
    p.close();
    // The minus, cut out of the solid half.
    p.move(0.79221, 0.79121).line(0.62537, 0.79121);
    // The minus goes left along its lower edge, up, and right along its upper edge, which is
    // clockwise. Against the counter-clockwise square the count is −1 + 1 = 0, so the bar stays
    // empty.
    corner(0.58342, 0.74925, 0.58342, 0.79121);
    corner(0.62537, 0.70729, 0.58342, 0.70729);
    p.line(0.79221, 0.70729);
    corner(0.83418, 0.74925, 0.83418, 0.70729);
    p.curve(0.79221, 0.79121, 0.83418, 0.79121, 0.83317, 0.79121);
    p.close();
    fillWith(p.path(), fillColor);
}

void drawDone(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, { 0.0625, 0.5, 0 }, { 0.935, -0.3, 0.8 }, { 0.0625, -0.5, 1 }, { 0.935, -0.3, 0.8 });
    GroupPath p(g);
    p.move(0.7478, 0.31718);
    p.curve(0.68943, 0.31718, 0.73128, 0.30066, 0.70595, 0.30066);
    p.line(0.42621, 0.59141).line(0.30947, 0.46916);
    p.curve(0.2511, 0.46916, 0.29295, 0.45264, 0.26762, 0.45264);
    p.curve(0.2511, 0.52974, 0.23458, 0.48568, 0.23458, 0.51322);
    p.line(0.39758, 0.68172);
    p.curve(0.45595, 0.68172, 0.4141, 0.69824, 0.43943, 0.69824);
    p.line(0.7478, 0.37775);
    p.curve(0.7478, 0.31718, 0.76432, 0.36123, 0.76432, 0.3337);
    p.close();
    p.move(0.5, 1);
    // Four quarter curves make the disc. Each handle is 0.5 − 0.22467 = 0.27533 long, about 0.55
    // of the radius 0.5, the usual length for a cubic that passes for a quarter circle.
    p.curve(0, 0.5, 0.22467, 1, 0, 0.77533);
    p.curve(0.5, 0, 0, 0.22467, 0.22467, 0);
    p.curve(1, 0.5, 0.77533, 0, 1, 0.22467);
    p.curve(0.5, 1, 1, 0.77533, 0.77533, 1);
    p.close();
    // Under the even-odd rule a point in the tick is enclosed by two contours and stays empty,
    // whichever way either of them runs. The order and direction of the two contours therefore do
    // not matter here, unlike in the icons that rely on winding.
    p.evenOdd();
    fillWith(p.path(), fillColor);
}

// MARK: Colour

void drawColorChoice(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    // The right and bottom edges do not fall on whole numbers: in a frame 40 wide the right one is
    // floor(36.81 − 0.12) + 0.62 = 36.62.
    gfx::Rect g
        = snapGroup(frame, nearest(0.1625), { 0.92028, -0.12, 0.62 }, nearest(0.1125), { 0.89583, -0.17, 0.67 });
    GroupPath p(g);
    // The front card's three windows, clockwise.
    struct Window {
        // top and bottom are the flat edges; topEnd and bottomBegin are the heights at which the
        // sides leave the rounded corners. The corner is thus topEnd − top high, 0.08236 − 0.06769
        // = 0.01467 in the first window, and a window that is moved needs all four shifted alike.
        double top, topEnd, bottomBegin, bottom;
    };
    const Window windows[] = {
        { 0.06769, 0.08236, 0.22992, 0.24458 },
        { 0.28221, 0.29688, 0.44444, 0.45910 },
        { 0.49674, 0.51141, 0.65897, 0.67363 },
    };
    for (const Window& w : windows)
        traced(p, { 0.27694, w.bottomBegin },
            { C(0.26179, w.bottom), L(0.08294, w.bottom), C(0.06778, w.bottomBegin), L(0.06778, w.topEnd),
                C(0.08294, w.top), L(0.26179, w.top), C(0.27694, w.topEnd), L(0.27694, w.bottomBegin) });
    // The pivot hole, clockwise from its bottom.
    p.ellipse(0.12693, 0.21497, 0.80562, 0.89079, 2, Direction::clockwise);
    // The front card, counter-clockwise.
    traced(p, { 0.29644, 0 },
        { L(0.04549, 0), C(0, 0.04401), L(0, 0.95599), C(0.04549, 1), L(0.29644, 1), C(0.34194, 0.95599),
            L(0.34194, 0.04401), C(0.29644, 0) });
    // The middle card's window, clockwise, and its outline, counter-clockwise.
    traced(p, { 0.66212, 0.28578 },
        { L(0.58462, 0.41287), C(0.57535, 0.41962), C(0.57156, 0.42008), C(0.56385, 0.41806), L(0.40982, 0.33015),
            C(0.40446, 0.31005), L(0.48195, 0.18297), C(0.49122, 0.17622), C(0.50272, 0.17780), L(0.65676, 0.26571),
            C(0.66212, 0.28578) });
    // The card is drawn only where the front card does not cover it: its left edge stands at
    // 0.3799, clear of the front card's right side at 0.34194. Two of its windows are cut by that
    // edge, so they are not holes of their own. The outline itself turns in round them, between y
    // 0.36074 and 0.56214 and again between 0.60583 and 0.74860.
    traced(p, { 0.74352, 0.25007 },
        { C(0.72089, 0.22112), L(0.51054, 0.10173), C(0.44345, 0.11863), L(0.37988, 0.22344), L(0.37988, 0.36074),
            C(0.39006, 0.36257), L(0.54409, 0.45048), C(0.54945, 0.47057), L(0.47196, 0.59766), C(0.46269, 0.60441),
            C(0.45891, 0.60487), C(0.45121, 0.60283), L(0.37991, 0.56214), L(0.37991, 0.60583), L(0.43143, 0.63524),
            C(0.43841, 0.64421), C(0.43679, 0.65533), L(0.37991, 0.74860), L(0.37991, 0.87708), L(0.73841, 0.28602),
            C(0.74352, 0.25007) });
    // The back card's window, clockwise, and its outline, counter-clockwise.
    traced(p, { 0.91034, 0.60237 },
        { L(0.77806, 0.67583), C(0.77051, 0.67779), C(0.75736, 0.67040), L(0.66834, 0.52033), C(0.66687, 0.50923),
            C(0.67394, 0.50034), L(0.80624, 0.42689), C(0.82692, 0.43231), L(0.91595, 0.58235), C(0.91034, 0.60237) });
    // The slanted side towards the middle card has two such turns, from (0.63122, 0.53522) to
    // (0.52519, 0.71001) and from (0.50251, 0.74740) to (0.42808, 0.87009). Only the window traced
    // before this outline is a separate contour.
    traced(p, { 0.99343, 0.57276 },
        { L(0.87176, 0.36827), C(0.80480, 0.35083), L(0.71155, 0.40279), L(0.63122, 0.53522), C(0.63460, 0.53907),
            L(0.72361, 0.68913), C(0.71802, 0.70913), L(0.58573, 0.78260), C(0.57819, 0.78456), C(0.56504, 0.77716),
            L(0.52519, 0.71001), L(0.50251, 0.74740), L(0.53129, 0.79591), C(0.53276, 0.80705), C(0.52568, 0.81593),
            L(0.42808, 0.87009), L(0.36193, 0.97915), L(0.97540, 0.63750), C(0.99828, 0.60872), C(0.99343, 0.57276) });
    fillWith(p.path(), fillColor);
}

/// The shadow of the colour spot and the drop-down panel: black at 0.42, cast 3 points right and down, blurred 5.
struct ShadowLook {
    gfx::Color color = gfx::Color::black().withAlpha(0.42);
    Point offset { 3, 3 };
    double blur = 5;
};

void drawColorSpot(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    auto* context = gfx::GraphicsContext::current();
    if (!context)
        return;
    ShadowLook shadow;
    gfx::Rect g = snapGroup(frame, nearest(0.08955), nearest(0.91045), nearest(0.08955), nearest(0.91045));
    gfx::Rect disc = snapGroup(g, nearest(0), nearest(1), nearest(0), nearest(1));
    gfx::BezierPath oval = gfx::BezierPath::oval(disc);
    fillWith(oval, fillColor);

    // The inner shadow: the shadow of everything outside the disc, kept only inside it.
    context->saveState();
    context->clipToRect(oval.bounds());
    // A shadow still set by the caller would otherwise be cast by the outer layer as a whole.
    context->setShadow({ 0, 0 }, 0);
    // The 0.42 is applied once, to the finished layer, while everything inside is built opaque.
    // With a shadow of 0.42 inside, the source-out step would still leave 0.58 of the disc's
    // colour where the shadow is fullest, and the whole disc would darken.
    context->setAlpha(shadow.color.alpha());
    context->beginTransparencyLayer();
    gfx::Color opaque = shadow.color.withAlpha(1);
    context->setShadow(shadow.offset, shadow.blur, opaque);
    // Source-out keeps the disc only where the layer is still empty, and its own shadow has been
    // laid there first. The shadow sits 3 to the right and 3 down, so what remains is a soft
    // crescent along the upper left rim.
    context->setBlendMode(gfx::BlendMode::sourceOut);
    context->beginTransparencyLayer();
    context->setFillColor(opaque);
    oval.fill(*context);
    // The shadow and the blend mode were set before this inner layer began, so they act when it is
    // composited here, on the disc as one shape. The outer layer then ends with the alpha. The two
    // must close in this order.
    context->endTransparencyLayer();
    context->endTransparencyLayer();
    // Takes back the clip, alpha, shadow and blend mode together, so that nothing drawn later in
    // this context inherits them.
    context->restoreState();
}

// MARK: Figure and vehicle

void drawFigure(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, nearest(0.1625), nearest(0.85), nearest(0.1125), nearest(0.8875));
    GroupPath p(g);
    // The head, clockwise from its right end.
    p.ellipse(0.3875, 0.6125, 0, 0.2, 1, Direction::clockwise);
    // The body, counter-clockwise. Hands and feet are half-round ends of two quarters each, handles 0.55 of the
    // radius towards the corner their tangents meet in.
    const double rx = 0.05, ry = 0.04444, k = 0.55;
    // rx and ry differ because the group is 0.6875 of the frame wide and 0.775 high: 0.05 × 0.6875
    // and 0.04444 × 0.775 are both about 0.0344, so the ends are round in a square frame. The arms
    // are 2 × ry thick and the legs 2 × rx, which lets two quarters close each end exactly.
    p.move(0.95, 0.25556).line(0.05, 0.25556);
    p.curve(0, 0.3, 0.05 - k * rx, 0.25556, 0, 0.3 - k * ry);
    p.curve(0.05, 0.34444, 0, 0.3 + k * ry, 0.05 - k * rx, 0.34444);
    p.line(0.3375, 0.34444).line(0.3375, 0.95556);
    p.curve(0.3875, 1, 0.3375, 0.95556 + k * ry, 0.3875 - k * rx, 1);
    p.curve(0.4375, 0.95556, 0.3875 + k * rx, 1, 0.4375, 0.95556 + k * ry);
    // The legs part at 0.7: the path climbs the inside of one, crosses from 0.4375 to 0.5625 and
    // goes down the other, so the gap lies outside the contour and needs no hole.
    p.line(0.4375, 0.7).line(0.5625, 0.7).line(0.5625, 0.95556);
    p.curve(0.6125, 1, 0.5625, 0.95556 + k * ry, 0.6125 - k * rx, 1);
    p.curve(0.6625, 0.95556, 0.6125 + k * rx, 1, 0.6625, 0.95556 + k * ry);
    p.line(0.6625, 0.34444).line(0.95, 0.34444);
    p.curve(1, 0.3, 0.95 + k * rx, 0.34444, 1, 0.3 + k * ry);
    p.curve(0.95, 0.25556, 1, 0.3 - k * ry, 0.95 + k * rx, 0.25556);
    p.close();
    fillWith(p.path(), fillColor);
}

void drawVehicle(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, nearest(0.08955), nearest(0.89552), nearest(0.22388), nearest(0.77612));
    GroupPath p(g);
    // The headlights.
    p.polygon({ { 0.90969, 0.57816 }, { 0.80759, 0.57816 }, { 0.7644, 0.72189 }, { 0.90969, 0.72189 } });
    // The left lamp is the right one mirrored about the middle, 1 − 0.7644 = 0.2356, and so runs
    // the other way round. Both still come out empty because this path is filled by the even-odd
    // rule.
    p.polygon({ { 0.09031, 0.57816 }, { 0.19241, 0.57816 }, { 0.2356, 0.72189 }, { 0.09031, 0.72189 } });
    // The grille's two bars, counter-clockwise from the right end of the bottom edge.
    struct Bar {
        // top and bottom are the flat edges, and tip is the height of the outermost point at
        // either end. above and below are the heights of the handles on the two sides of tip; they
        // need to stay between it and the edges for the ends to bulge evenly.
        double top, tip, bottom, above, below;
    };
    for (const Bar& b :
        { Bar { 0.58189, 0.60616, 0.62856, 0.59309, 0.61736 }, Bar { 0.67149, 0.69389, 0.71629, 0.68082, 0.70695 } }) {
        p.move(0.63743, b.bottom);
        p.curve(0.65314, b.tip, 0.6466, b.bottom, 0.65314, b.below);
        p.curve(0.63743, b.top, 0.65314, b.above, 0.6466, b.top);
        p.line(0.36257, b.top);
        p.curve(0.34686, b.tip, 0.3534, b.top, 0.34686, b.above);
        p.curve(0.36257, b.bottom, 0.34686, b.below, 0.3534, b.bottom);
        p.close();
    }
    // The body, clockwise from the roof's right end: the right half, the lower edge between the tyres, and the
    // right half mirrored back up the left.
    const std::vector<Step> right {
        C(0.8233, 0.09473),
        L(0.88482, 0.25712),
        L(0.97775, 0.27578),
        C(1, 0.30565),
        L(1, 0.34111),
        C(0.98037, 0.36724),
        corner(L(0.9267, 0.36724)),
        C(0.98298, 0.57629),
        C(0.98429, 0.95707),
        C(0.95419, 1),
        L(0.82199, 1),
        C(0.79319, 0.95707),
        L(0.79319, 0.90667),
    };
    std::vector<Step> body = right;
    // Crosses the lower edge to the mirror of the last point on the right, 1 − 0.79319 = 0.20681.
    // The loop below continues from there, so this step has to come between the two halves.
    body.push_back(X(0.20681, 0.90667, 0.59817, 0.92347, 0.40183, 0.92347));
    // Mirrored, each step now ends where the step before it started.
    for (size_t i = right.size(); i-- > 0;) {
        Point to = i == 0 ? Point { 0.74607, 0.0238 } : right[i - 1].to;
        // The copy keeps the kind of piece while its end is replaced. For i = 12 the line up to
        // (0.79319, 0.90667) becomes a line to the mirror of the point before it, (0.20681,
        // 0.95707). Only the end and the corner mark are rewritten, so a step with control points
        // of its own could not be put in right as it is.
        Step s = right[i];
        s.to = { 1 - to.x, to.y };
        // The corner mark belongs to a point, not to a piece, so it is taken from the step that
        // ended there. right[6] is marked; its mirror, (0.0733, 0.36724), is the end of the step
        // made for i = 7.
        s.corner = i > 0 && right[i - 1].corner;
        body.push_back(s);
    }
    // Closes the roof from (0.25393, 0.0238). The handles lie above the group, but the curve only
    // touches its upper edge: its middle is at (2 × 0.0238 − 6 × 0.00793) / 8, which is about 0.
    body.push_back(X(0.74607, 0.0238, 0.40707, -0.00793, 0.59293, -0.00793));
    traced(p, { 0.74607, 0.0238 }, body);
    p.evenOdd();
    fillWith(p.path(), fillColor);
}

// MARK: Hearts

void drawFavorite(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, nearest(0.25), nearest(0.7625), { 0.25896, -0.22, 0.72 }, nearest(0.7375));
    GroupPath p(g);
    // The contour goes over the dip at (0.5, 0.12179), down the left side to the point at (0.5, 1)
    // and up the right side, and its last step repeats the start. The two sides are listed
    // separately and are not exact mirrors, so a change to one does not carry over to the other.
    traced(p, { 0.91916, 0.08636 },
        { T(0.7234, 0, -1, 0), C(0.59784, 0.03257), K(0.5, 0.12179), C(0.4021, 0.03257), T(0.2766, 0, -1, 0),
            C(0.08084, 0.08636), T(0, 0.29618, 0, 1), C(0.0245, 0.44598), C(0.05479, 0.51), C(0.09148, 0.56605),
            C(0.13774, 0.62089), C(0.18722, 0.67123), C(0.24252, 0.72381), C(0.30369, 0.78218), C(0.35848, 0.83763),
            C(0.47606, 0.9857), T(0.5, 1, 1, 0), C(0.52499, 0.9857), C(0.60051, 0.88052), C(0.67393, 0.79814),
            C(0.75904, 0.71524), C(0.81223, 0.66497), C(0.8601, 0.61518), C(0.90635, 0.56087), C(0.94309, 0.50488),
            C(0.99252, 0.37337), T(1, 0.29618, 0, -1), C(0.91916, 0.08636) });
    p.evenOdd();
    fillWith(p.path(), fillColor);
}

void drawOutlineHeart(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, { 0.23757, 0.49, 0.01 }, nearest(0.7625), { 0.26497, 0.3, 0.2 }, nearest(0.7375));
    GroupPath p(g);
    // The outer contour, counter-clockwise.
    traced(p, { 1, 0.33215 },
        { C(0.91378, 0.09693), T(0.70452, 0, -1, 0), K(0.49947, 0.09338), T(0.29443, 0, -1, 0), C(0.08622, 0.09692),
            T(0, 0.33215, 0, 1), C(0.08622, 0.56619), L(0.45216, 0.97754), T(0.49947, 1, 1, 0), C(0.54679, 0.97754),
            L(0.91272, 0.56619), T(1, 0.33215, 0, -1) });
    // The inner contour, clockwise.
    traced(p, { 0.50999, 0.93617 },
        { X(0.48896, 0.93617, 0.50473, 0.94208, 0.49421, 0.94208), L(0.12303, 0.52483), T(0.05152, 0.33215, 0, -1),
            C(0.12303, 0.13948), T(0.29442, 0.0591, 1, 0), C(0.46582, 0.13948), L(0.48055, 0.15603),
            X(0.51735, 0.15603, 0.49001, 0.16667, 0.50788, 0.16667), L(0.53207, 0.13948), T(0.70347, 0.0591, 1, 0),
            C(0.87487, 0.13948), T(0.94638, 0.33215, 0, 1), C(0.87487, 0.52483), L(0.50999, 0.93617) });
    // No even-odd rule is set here, so the inner contour empties the middle only because it runs
    // against the outer one. What is painted is the band between them, 0.05152 of the width at the
    // far left and 0.0591 of the height at the top of the lobes.
    fillWith(p.path(), fillColor);
}

// MARK: List and sequence views

void drawListView(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, nearest(0.125), { 0.86714, 0.13, 0.37 }, nearest(0.2375), { 0.75653, -0.02, 0.52 });
    GroupPath p(g);
    // Radii as fractions of the group, which is about 1.43 times as wide as high in a square frame.
    const double aspect = 41.52 / 59.37;
    // These are fractions of the height; multiplied by aspect they become the matching fractions
    // of the width. The outer radius is 0.075 of the height and 0.075 × 0.699 = 0.0525 of the
    // width, the same length in a square frame.
    const double outer = 0.075, inner = 0.03;
    const auto cw = Direction::clockwise, ccw = Direction::counterClockwise;
    // The squares: inner edges against the outer ones.
    roundedBox(p, 0.045, 0.27804, 0.063, 0.392, inner * aspect, inner, { 0.27804, 0.22665 }, ccw, 9);
    // The rim is 0.045 of the width at the side and 0.063 of the height at the top. As the group
    // is about 1.43 times as wide as high, 0.045 × 1.43 = 0.064, so the rim looks evenly thick.
    roundedBox(p, 0, 0.32343, 0, 0.452, outer * aspect, outer, { 0.32343, 0.22552 }, cw, 14);
    roundedBox(p, 0.045, 0.27804, 0.608, 0.938, inner * aspect, inner, { 0.27804, 0.77275 }, ccw, 9);
    roundedBox(p, 0, 0.32343, 0.547, 1, outer * aspect, outer, { 0.32343, 0.77429 }, cw, 13);
    // The bars with round ends.
    auto bar
        = [&](double x0, double x1, double y0, double y1, Point start, size_t curves, EndWith end = EndWith::curve) {
              // Half the height as the radius makes each end a half circle. The first bar is
              // 0.12019 high, so r is about 0.0601 and the radius across about 0.042.
              double r = (y1 - y0) / 2;
              roundedBox(p, x0, x1, y0, y1, r * aspect, r, start, cw, curves, end);
          };
    bar(0.398, 0.832, 0.641, 0.76119, { 0.61565, 0.76119 }, 10);
    bar(0.403, 0.840, 0.104, 0.22268, { 0.62071, 0.22268 }, 9);
    bar(0.698, 1, 0.85264, 0.934, { 0.84884, 0.85264 }, 9);
    bar(0.698, 1, 0.314, 0.39285, { 0.84958, 0.39285 }, 8, EndWith::line);
    bar(0.458, 0.632, 0.85265, 0.934, { 0.54543, 0.85265 }, 8);
    bar(0.459, 0.632, 0.314, 0.39288, { 0.54479, 0.39288 }, 9);
    fillWith(p.path(), fillColor);
}

void drawSequence(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, nearest(0.1375), nearest(0.875), nearest(0.275), nearest(0.7375));
    GroupPath p(g);
    p.move(0.12281, 0.06757);
    p.curve(0.04235, 0.19595, 0.07844, 0.06757, 0.04235, 0.12516);
    p.line(0.04235, 0.80405);
    p.curve(0.12281, 0.93243, 0.04235, 0.87484, 0.07844, 0.93243);
    p.line(0.87719, 0.93243);
    p.curve(0.95765, 0.80405, 0.92156, 0.93243, 0.95765, 0.87484);
    p.line(0.95765, 0.19595);
    p.curve(0.87719, 0.06757, 0.95765, 0.12516, 0.92156, 0.06757);
    p.line(0.12281, 0.06757).close();
    // The outer outline runs clockwise, against the inner one, and only the rim between them is
    // painted. It is 0.04235 of the width and 0.06757 of the height; with a group of 0.7375 by
    // 0.4625 of the frame both come to about 0.0312, an even rim in a square frame.
    p.move(0.87719, 1).line(0.12281, 1);
    p.curve(0, 0.80405, 0.05509, 1, 0, 0.91209);
    p.line(0, 0.19595);
    p.curve(0.12281, 0, 0, 0.08791, 0.05509, 0);
    p.line(0.87719, 0);
    p.curve(1, 0.19595, 0.94491, 0, 1, 0.08791);
    p.line(1, 0.80405);
    p.curve(0.87719, 1, 1, 0.91209, 0.94491, 1);
    p.close();
    fillWith(p.path(), fillColor);
}

// MARK: Folders

void drawSimplefolder(const gfx::Rect& frame, const gfx::Color& fillColor, bool addFolder)
{
    gfx::Rect g = snapGroup(frame, nearest(0), { 1, -0.5, 1 }, nearest(0.08553), nearest(0.91447));
    // The flag chooses between two complete outlines and never adds a badge to the plain folder. A
    // change to the tab or the lower edge has to be made in both lists of points.
    if (!addFolder) {
        GroupPath p(g);
        traced(p, { 0.97516, 0.12322 },
            { T(0.45827, 0.12371, -1, 0), T(0.37482, 0.08101, -0.55, -0.83), C(0.33562, 0.01658), T(0.31099, 0, -1, 0),
                T(0.0173, 0.00039, -1, 0), C(0, 0.00177), L(0, 0.30596), L(0, 1), L(0.66284, 1), L(1, 1), L(1, 0.4805),
                L(1, 0.30596), L(1, 0.12322), L(0.97516, 0.12322) });
        fillWith(p.path(), fillColor);
    }
    if (addFolder) {
        // The folder cut back round the badge, clockwise from the tab's slope.
        GroupPath folder(g);
        // The bite runs through (0.67434, 0.19643), (0.83717, 0.39286) and (1, 0.19693). The
        // badge's disc spans only 0.70178 to 0.97368, which leaves a gap of about 0.027 on either
        // side; moving the badge means moving these points with it.
        traced(folder, { 0.33562, 0.01658 },
            { C(0.35162, 0.04595), T(0.37482, 0.08101, 0.55, 0.83), T(0.45827, 0.12371, 1, 0),
                T(0.68607, 0.12307, 1, 0), C(0.68226, 0.13575), T(0.67434, 0.19643, 0, 1), T(0.83717, 0.39286, 1, 0),
                T(1, 0.19693, 0, -1), X(1, 0.30596, 1, 0.23327, 1, 0.26962), L(1, 0.4805), L(1, 1), L(0, 1),
                L(0, 0.30596), L(0, 0.00177), C(0.00771, 0.00101), T(0.0173, 0.00039, 1, 0), T(0.31099, 0, 1, 0),
                C(0.33562, 0.01658) });
        fillWith(folder.path(), fillColor);
        // The badge: a plus, counter-clockwise, cut out of the disc, clockwise.
        GroupPath badge(g);
        badge.polygon({ { 0.81465, 0.21943 }, { 0.81465, 0.29114 }, { 0.86177, 0.29114 }, { 0.86177, 0.2189 },
            { 0.91972, 0.2189 }, { 0.91972, 0.16053 }, { 0.86136, 0.16053 }, { 0.86136, 0.08974 }, { 0.81313, 0.08974 },
            { 0.81313, 0.1617 }, { 0.7555, 0.1617 }, { 0.7555, 0.21943 } });
        traced(badge, { 0.8373, 0.35682 },
            { T(0.70178, 0.18885, 0, -1), T(0.83816, 0.02381, 1, 0), T(0.97368, 0.19171, 0, 1),
                T(0.8373, 0.35682, -1, 0) });
        // The plus is open because it runs against the disc in the same path. Filled as a path of
        // its own, it would be painted over the disc in the same colour and disappear.
        fillWith(badge.path(), fillColor);
    }
}

void drawAddToFolder(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g
        = snapGroup(frame, nearest(0.11765), { 0.87884, -0.2, 0.7 }, { 0.17647, -0.5, 1 }, { 0.72846, -0.42, 0.92 });
    GroupPath p(g);
    // The folder with a round bite out of its lower right corner, clockwise from the bottom-left corner.
    traced(p, { 0, 0.99788 },
        { L(0, 0.00202), C(0.01728, 0.00044), T(0.31052, 0, 1, 0), C(0.33511, 0.01887), T(0.37427, 0.09218, 0.55, 0.83),
            T(0.45759, 0.14077, 1, 0), T(0.9737, 0.14021, 1, 0), L(0.99851, 0.14021), L(0.99851, 0.54674),
            T(0.78411, 0.436, -1, 0), C(0.64028, 0.5451), T(0.66185, 0.99788, 0.3, 1), L(0, 0.99788) });
    // The plus, counter-clockwise, inside the disc, clockwise.
    p.polygon({ { 0.78993, 0.79618 }, { 0.78993, 0.90255 }, { 0.85216, 0.90255 }, { 0.85216, 0.79539 },
        { 0.92871, 0.79539 }, { 0.92871, 0.70878 }, { 0.85163, 0.70878 }, { 0.85163, 0.60377 }, { 0.78792, 0.60377 },
        { 0.78792, 0.71053 }, { 0.71179, 0.71053 }, { 0.71179, 0.79618 } });
    traced(p, { 0.81985, 1 },
        { T(0.64083, 0.7508, 0, -1), T(0.82098, 0.50595, 1, 0), T(1, 0.75505, 0, 1), T(0.81985, 1, -1, 0) });
    // Folder, plus and disc are filled in one go, and the plus is empty because its −1 cancels the
    // disc's +1. If the disc alone were turned round, the count in the plus would be −2 and it
    // would be painted over.
    fillWith(p.path(), fillColor);
}

// MARK: Selection

void drawAllButton(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, nearest(0.05), nearest(0.95), nearest(0.05), nearest(0.95));
    GroupPath p(g);
    auto box = [&](double x0, double y0, double x1, double y1) {
        p.polygon({ { x0, y0 }, { x1, y0 }, { x1, y1 }, { x0, y1 } });
    };
    struct Interval {
        // end closes a dash in the side columns and rowEnd the same dash in the top and bottom
        // rows. They differ in two entries, by no more than 0.00002.
        double start, end, rowEnd;
    };
    const Interval ladder[] = {
        { 0, 0.05556, 0.05556 },
        { 0.10778, 0.16014, 0.16014 },
        { 0.21236, 0.26472, 0.26474 },
        { 0.31694, 0.36931, 0.36931 },
        { 0.42153, 0.47389, 0.4739 },
        { 0.52611, 0.57849, 0.57849 },
        { 0.63069, 0.68306, 0.68306 },
        { 0.73526, 0.78764, 0.78764 },
        { 0.83988, 0.89224, 0.89224 },
        { 0.94444, 1, 1 },
    };
    // The marquee: the top and bottom rows whole, the columns between the corners.
    for (const Interval& i : ladder) {
        // 0.05556 is both the thickness of the rows and the length of the first dash, so the
        // corner dashes are squares in a square group.
        box(i.start, 0, i.rowEnd, 0.05556);
        box(i.start, 0.94444, i.rowEnd, 1);
    }
    // The first and last entries are left out because the rows have already drawn the corners. Of
    // ten entries, 1 to 8 remain, eight dashes for each column.
    for (size_t k = 1; k + 1 < std::size(ladder); ++k) {
        box(0, ladder[k].start, 0.05556, ladder[k].end);
        box(0.94444, ladder[k].start, 1, ladder[k].end);
    }
    // The tiles.
    for (double y : { 0.20833, 0.54167 })
        for (double x : { 0.20833, 0.54167 })
            box(x, y, x + 0.25, y + 0.25);
    // One fill covers 20 dashes in the rows, 16 in the columns and the 4 tiles. The boxes all run
    // clockwise and do not overlap, so none of them can empty another.
    fillWith(p.path(), fillColor);
}

void drawDeselect(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, nearest(0.2375), nearest(0.7625), nearest(0.2375), nearest(0.7625));
    struct Tile {
        // a and c are the left and right edges, b and d the top and bottom. snapGroup takes both
        // horizontal edges before the vertical ones, which is why the call below passes a, c, b,
        // d.
        double a, b, c, d;
    };
    // Every tile is snapped by itself inside the group that is already snapped, so its edges are
    // whole numbers too. In a group 20 wide the inner edges, 8.57 and 11.43, go to 9 and 11: two
    // tiles of 9 with a gap of 2.
    const Tile tiles[] = {
        { 0, 0.57143, 0.42857, 1 },
        { 0, 0, 0.42857, 0.42857 },
        { 0.57143, 0, 1, 0.42857 },
        { 0.57143, 0.57143, 1, 1 },
    };
    for (const Tile& t : tiles)
        fillWith(
            gfx::BezierPath::rect(snapGroup(g, nearest(t.a), nearest(t.c), nearest(t.b), nearest(t.d))), fillColor);
}

void drawDropDownBack(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    auto* context = gfx::GraphicsContext::current();
    if (!context)
        return;
    ShadowLook shadow;
    double minX = frame.minX(), minY = frame.minY(), maxX = frame.maxX(), maxY = frame.maxY();
    // Ties the beak to the right edge, whatever the width: its tip is at maxX − 61 + 16 = maxX −
    // 45 and minY + 3. In a frame 200 wide that starts at 0, the tip is at x = 155.
    double bx = minX + frame.width() - 61, by = minY + 1;
    const Point tip { bx + 16, by + 2 };
    // In points: a group of one point on a side at the origin maps fractions to points.
    GroupPath p(gfx::Rect { 0, 0, 1, 1 });
    // The body stays 7 points inside the frame on the left, on the right and below, and the shadow
    // falls into that margin. The distances are fixed, so the points keep their order only in a
    // frame more than 73.04 wide, where the beak's left foot at maxX − 56.56 clears the corner at
    // minX + 16.48, and more than 37.26 high.
    traced(p, tip,
        { X(bx + 27.56, by + 10, tip.x, tip.y, bx + 24.17, by + 7.66), L(maxX - 16.48, minY + 11.38),
            C(maxX - 11.16, minY + 11.79), L(maxX - 10.92, minY + 11.85), C(maxX - 7.46, minY + 15.28),
            C(maxX - 7, minY + 20.82), L(maxX - 7, maxY - 16.44), C(maxX - 7.41, maxY - 11.14),
            L(maxX - 7.46, maxY - 10.9), C(maxX - 10.92, maxY - 7.46), C(maxX - 16.48, maxY - 7),
            L(minX + 16.48, maxY - 7), C(minX + 11.16, maxY - 7.4), L(minX + 10.92, maxY - 7.46),
            C(minX + 7.46, maxY - 10.9), C(minX + 7, maxY - 16.44), L(minX + 7, minY + 20.82),
            C(minX + 7.41, minY + 15.52), L(minX + 7.46, minY + 15.28), C(minX + 10.92, minY + 11.85),
            C(minX + 16.48, minY + 11.38), L(bx + 4.44, by + 10),
            X(tip.x, tip.y, bx + 7.83, by + 7.66, tip.x, tip.y) });
    context->saveState();
    // Set between the save and the restore, so that the shadow belongs to this one fill. Here its
    // colour keeps the 0.42, as no layer applies an alpha.
    context->setShadow(shadow.offset, shadow.blur, shadow.color);
    fillWith(p.path(), fillColor);
    context->restoreState();
}

// MARK: Film strip

void drawFillmStrip(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, nearest(0.05), { 0.942, 0.3, 0.2 }, nearest(0.12), nearest(0.88));
    GroupPath p(g);
    // A sprocket hole, clockwise from where its top edge leaves the top-left corner; corners are quarter ellipses
    // with handles 0.554 of the radius.
    const double rx = 0.00893, ry = 0.01041, k = 0.554;
    // Takes the edges left, right, top, bottom. Each corner handle reaches from the end of the
    // straight edge 0.554 of the radius towards the corner; in y the same holds with ry, so the
    // hole must be at least 2 × rx wide and 2 × ry high.
    auto hole = [&](double x0, double x1, double y0, double y1) {
        p.move(x0 + rx, y0).line(x1 - rx, y0);
        p.curve(x1, y0 + ry, x1 - rx + k * rx, y0, x1, y0 + ry - k * ry);
        p.line(x1, y1 - ry);
        p.curve(x1 - rx, y1, x1, y1 - ry + k * ry, x1 - rx + k * rx, y1);
        p.line(x0 + rx, y1);
        p.curve(x0, y1 - ry, x0 + rx - k * rx, y1, x0, y1 - ry + k * ry);
        p.line(x0, y0 + ry);
        p.curve(x0 + rx, y0, x0, y0 + ry - k * ry, x0 + rx - k * rx, y0);
        p.close();
    };
    // The sheet runs counter-clockwise, down the left side first. The holes and the window have to
    // run clockwise to come out empty, so turning this list round would fill them all in.
    p.polygon({ { 0, 0 }, { 0, 1 }, { 1, 1 }, { 1, 0 } });
    // The holes are about 0.0714 wide and repeat every 0.23809: 0.10715 + 0.23809 = 0.34524. The
    // lower row has the same spacing, set 0.00001 further left.
    const double topLeft[] = { 0.10715, 0.34524, 0.58333, 0.82142 },
                 topRight[] = { 0.17857, 0.41667, 0.65476, 0.89285 };
    const double bottomLeft[] = { 0.10714, 0.34523, 0.58332, 0.82141 },
                 bottomRight[] = { 0.17856, 0.41666, 0.65475, 0.89284 };
    for (int i = 0; i < 4; ++i)
        hole(topLeft[i], topRight[i], 0.08334, 0.16666);
    // The picture window goes right along its top edge first, clockwise like the holes and against
    // the sheet.
    p.polygon({ { 0.11904, 0.25 }, { 0.88095, 0.25 }, { 0.88095, 0.75001 }, { 0.11904, 0.75001 } });
    for (int i = 0; i < 4; ++i)
        hole(bottomLeft[i], bottomRight[i], 0.83334, 0.91667);
    fillWith(p.path(), fillColor);
}

// MARK: Video editing and play

void drawPlayButton(const gfx::Rect& frame, const gfx::Color& fillColor, bool isPlaying)
{
    gfx::Rect g = snapGroup(frame, nearest(0.3125), nearest(0.7), { 0.26875, 0, 0.5 }, nearest(0.7375));
    GroupPath p(g);
    // The flag tells the present state: while nothing plays the icon is the triangle, and during
    // play it is the two bars.
    if (!isPlaying) {
        p.polygon({ { 0.0625, 0 }, { 0.0625, 1 }, { 1, 0.51429 } });
    } else {
        // Each bar is 0.34375 wide, so they cover 0 to 0.34375 and 0.48125 to 0.825, with a gap of
        // 0.1375. Both glyphs share one group, but only the triangle reaches its right edge.
        for (double x : { 0.0, 0.48125 })
            p.polygon({ { x, 0.83505 }, { x + 0.34375, 0.83505 }, { x + 0.34375, 0.15464 }, { x, 0.15464 } });
    }
    fillWith(p.path(), fillColor);
}

void drawEditVideo(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g
        = snapGroup(frame, nearest(0.175), { 0.82317, -0.35, 0.85 }, { 0.17499, -0.5, 1 }, { 0.8338, -0.2, 0.7 });
    GroupPath film(g);
    // Sprocket holes, counter-clockwise: from the top right leftwards, or from the bottom left rightwards.
    auto fromTopRight = [&](double x0, double x1, double y0, double y1) {
        // The two helpers differ only in the corner they begin with. Both run counter-clockwise,
        // as they must to stay empty inside the clockwise film.
        film.polygon({ { x1, y0 }, { x0, y0 }, { x0, y1 }, { x1, y1 } });
    };
    auto fromBottomLeft = [&](double x0, double x1, double y0, double y1) {
        film.polygon({ { x0, y1 }, { x1, y1 }, { x1, y0 }, { x0, y0 } });
    };
    fromTopRight(0.72195, 0.79666, 0.8454, 0.92183);
    fromTopRight(0.54492, 0.61985, 0.84549, 0.92144);
    fromBottomLeft(0.18249, 0.25693, 0.84534, 0.9216);
    fromBottomLeft(0.18037, 0.2549, 0.11419, 0.1902);
    fromTopRight(0.36124, 0.43674, 0.84587, 0.92203);
    // The film, clockwise from the bottom-left corner.
    traced(film, { 0, 1 },
        { L(0, 0.92074), L(0.07656, 0.92074), L(0.07656, 0.84361), L(0.00029, 0.84361), L(0.00029, 0.76442),
            L(0.13866, 0.76442), L(0.13866, 0.28528), L(0.00047, 0.28528), L(0.00047, 0.19348), L(0.07635, 0.19348),
            L(0.07635, 0.11509), L(0.00014, 0.11509), L(0.00014, 0.04455), C(0.01615, 0.04337),
            T(0.34839, 0.04344, 1, 0), C(0.36636, 0.04849), K(0.43473, 0.11407), L(0.35775, 0.11407),
            L(0.35775, 0.19282), C(0.41997, 0.19326), C(0.4433, 0.20262), K(0.51455, 0.28033), L(0.25584, 0.28033),
            L(0.25584, 0.76149), L(0.70933, 0.76149), L(0.70933, 0.4613), C(0.81481, 0.49438), C(0.82213, 0.51126),
            T(0.82235, 0.73387, 0, 1), C(0.82235, 0.75832), L(0.96897, 0.75832), L(0.96897, 0.84941),
            K(0.89459, 0.84345), L(0.89459, 0.92068), K(0.96952, 0.92852), L(0.96952, 1), L(0, 1) });
    fillWith(film.path(), fillColor);

    // The scissors have a path and a fill of their own in the same group, so their winding is
    // never added to the film's. Their openings only have to run against their own outline.
    GroupPath scissors(g);
    // The pivot and the rings' openings, counter-clockwise loops through four points.
    auto loop = [&](Point a, Point b, Point c, Point d) {
        // The first point is given again as the last step, which closes the loop. The four points
        // may begin anywhere on the ring but have to come counter-clockwise: the first loop goes
        // right, top, left, bottom, the second left, bottom, right, top.
        traced(scissors, a, { C(b.x, b.y), C(c.x, c.y), C(d.x, d.y), C(a.x, a.y) });
    };
    loop({ 0.80414, 0.24954 }, { 0.78367, 0.22725 }, { 0.76391, 0.24969 }, { 0.78277, 0.27089 });
    loop({ 0.84314, 0.10085 }, { 0.90066, 0.16551 }, { 0.9557, 0.10468 }, { 0.90023, 0.04004 });
    loop({ 0.963, 0.39727 }, { 0.90495, 0.3319 }, { 0.8486, 0.39356 }, { 0.90732, 0.45719 });
    // The outline, clockwise from the lower blade's tip.
    traced(scissors, { 0.45026, 0.41863 },
        { K(0.72042, 0.25179), K(0.44618, 0.09472), C(0.55471, 0.07397), C(0.76908, 0.20569), C(0.7948, 0.20535),
            C(0.8382, 0.17719), C(0.81018, 0.08937), C(0.90665, 0.00004), C(0.99476, 0.09615), C(0.91149, 0.20504),
            K(0.84155, 0.2472), K(0.84064, 0.25378), C(0.9281, 0.29505), C(0.99833, 0.4146), C(0.89271, 0.49514),
            C(0.81435, 0.39153), C(0.83618, 0.31577), C(0.78901, 0.28944), C(0.76893, 0.2937), C(0.56892, 0.42773),
            K(0.45026, 0.41863) });
    fillWith(scissors.path(), fillColor);
}

// MARK: Key frame and pre-roll

/// Paints the film frame of the drawing table into the group, clipped to it and in its own coordinates.
void embedFilmFrame(const gfx::Rect& g, const gfx::Color& fillColor)
{
    gfx::Rect filmFrame = snapGroup(g, nearest(0), nearest(1), nearest(0), nearest(1));
    MenuButtons::drawInside(filmFrame, [&](const gfx::Rect& inside) {
        DrawingArguments arguments;
        arguments.frame = inside;
        arguments.fillColor = fillColor;
        // The film frame is reached by its selector, since drawFilmFrame is local to another
        // source file. The string has to match the row in registerMenuIconArt8 letter for letter;
        // nothing checks it when the program is built.
        DrawingRegistry::shared().send(MenuButtons::className, "drawFilmFrameWithFrame:fillColor:", arguments);
    });
}

void drawKeyframe(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    // With no current context there is nothing to draw into, so it returns before the film frame
    // is sent for.
    if (!gfx::GraphicsContext::current())
        return;
    gfx::Rect g = snapGroup(frame, nearest(0.10667), nearest(0.89333), nearest(0.10667), nearest(0.89333));
    GroupPath p(g);
    // The bow's hole and the slot along the shaft, counter-clockwise.
    traced(p, { 0.67822, 0.38171 },
        { C(0.64275, 0.34619), C(0.60684, 0.38181), C(0.64285, 0.41735), C(0.67822, 0.38171) });
    traced(p, { 0.46412, 0.48928 },
        { C(0.46187, 0.49092), C(0.28806, 0.66422), C(0.28578, 0.66836), C(0.28568, 0.70131), C(0.28892, 0.69849),
            C(0.46153, 0.52636), C(0.46401, 0.52175), C(0.46412, 0.48928) });
    // The key, clockwise from the upper corner of the shaft's end.
    traced(p, { 0.25, 0.66522 },
        { C(0.25424, 0.6619), C(0.46326, 0.45376), C(0.46676, 0.44214), C(0.58232, 0.2772), C(0.74804, 0.39336),
            C(0.62745, 0.55824), C(0.57921, 0.55704), C(0.57207, 0.5591), C(0.53876, 0.5919), C(0.53112, 0.59504),
            C(0.46424, 0.59517), L(0.46424, 0.63054), L(0.42866, 0.63054), L(0.42866, 0.66621), L(0.39272, 0.66621),
            C(0.39257, 0.6972), C(0.38928, 0.70531), C(0.36014, 0.7344), T(0.35295, 0.73733, -1, 0),
            T(0.28996, 0.73731, -1, 0), C(0.28234, 0.73412), C(0.25424, 0.70635), T(0.25, 0.70302, 0, -1),
            T(0.25, 0.66522, 0, -1) });
    fillWith(p.path(), fillColor);
    // The frame is painted after the key, and its window leaves the key visible: the window covers
    // about 0.08 to 0.92 across and 0.23 to 0.78 down this group, while the key's points lie
    // between 0.25 and 0.75 across and 0.277 and 0.737 down.
    embedFilmFrame(g, fillColor);
}

void drawPreRoll(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    if (!gfx::GraphicsContext::current())
        return;
    gfx::Rect g = snapGroup(frame, nearest(0), nearest(1), nearest(0), nearest(1));
    GroupPath p(g);
    const auto cw = Direction::clockwise;
    // The picture box, a ring: its inner edge against its outer one.
    roundedBox(p, 0.159, 0.33701, 0.408, 0.581, 0.018, 0.018, { 0.33701, 0.49409 }, Direction::counterClockwise, 9);
    // With the smaller box inside, this leaves a rim 0.034 wide on the left, 0.159 − 0.125. Radii
    // across and down are equal here, so the corners are round only when the group is square.
    roundedBox(p, 0.125, 0.37162, 0.375, 0.6125, 0.05, 0.05, { 0.37162, 0.49349 }, cw, 14);
    // The title line and the two words under it.
    roundedBox(p, 0.432, 0.766, 0.430, 0.492, 0.031, 0.031, { 0.5983, 0.492 }, cw, 9);
    // The radius is half the bar's height, (0.58141 − 0.540) / 2, about 0.0207, which makes the
    // ends half circles. A bar of another height needs its radius changed as well.
    roundedBox(p, 0.657, 0.8875, 0.540, 0.58141, 0.02071, 0.02071, { 0.77281, 0.58141 }, cw, 8, EndWith::line);
    roundedBox(p, 0.475, 0.607, 0.540, 0.58142, 0.02071, 0.02071, { 0.54041, 0.58142 }, cw, 9);
    fillWith(p.path(), fillColor);
    // The card's contents, 0.125 to 0.8875 across and 0.375 to 0.6125 down, lie inside the frame's
    // window, so the frame drawn over them hides nothing.
    embedFilmFrame(g, fillColor);
}

}

// The names are the keys by which other code finds the icons, so their spelling is part of the
// contract. drawPrerollChoice, for one, sends drawPreRollWithFrame:fillColor: and depends on the
// drawPreRoll row.
void registerPaintAndFigureIconArt(DrawingRegistry& registry)
{
    struct Row {
        const char* name;
        DrawingEntry entry;
    };
    const Row rows[] = {
        { "drawEraser", frameEntry<drawEraser> },
        { "drawExposure", frameEntry<drawExposure> },
        { "drawColorChoice", frameEntry<drawColorChoice> },
        { "drawDone", frameEntry<drawDone> },
        { "drawFigure", frameEntry<drawFigure> },
        { "drawVehicle", frameEntry<drawVehicle> },
        { "drawColorSpot", frameEntry<drawColorSpot> },
        { "drawFavorite", frameEntry<drawFavorite> },
        { "drawOutlineHeart", frameEntry<drawOutlineHeart> },
        { "drawListView", frameEntry<drawListView> },
        { "drawSequence", frameEntry<drawSequence> },
        { "drawAddToFolder", frameEntry<drawAddToFolder> },
        { "drawAllButton", frameEntry<drawAllButton> },
        { "drawDeselect", frameEntry<drawDeselect> },
        { "drawDropDownBack", frameEntry<drawDropDownBack> },
        { "drawFillmStrip", frameEntry<drawFillmStrip> },
        { "drawEditVideo", frameEntry<drawEditVideo> },
        { "drawKeyframe", frameEntry<drawKeyframe> },
        { "drawPreRoll", frameEntry<drawPreRoll> },
    };
    // The rows all take just a frame and a colour, so one pair of argument labels serves them. A
    // function with a further argument needs a registration of its own, as the three below have.
    for (auto& row : rows)
        registry.add(MenuButtons::className, makeSelector(row.name, { "frame", "fillColor" }), row.entry);
    registry.add(MenuButtons::className, makeSelector("drawSquiggle", { "frame", "fillColor", "lineWidth" }),
        [](const DrawingArguments& a) { drawSquiggle(a.frame, a.fillColor, a.lineWidth); });
    // The yes-or-no argument travels in the general field flag. It means addFolder here and
    // isPlaying in the next entry, so only the selector tells which one is meant.
    registry.add(MenuButtons::className, makeSelector("drawSimplefolder", { "frame", "fillColor", "addFolder" }),
        [](const DrawingArguments& a) { drawSimplefolder(a.frame, a.fillColor, a.flag); });
    registry.add(MenuButtons::className, makeSelector("drawPlayButton", { "frame", "fillColor", "isPlaying" }),
        [](const DrawingArguments& a) { drawPlayButton(a.frame, a.fillColor, a.flag); });
}

}
