// Menu icons: the sort, folder, delete, reset, pinch, spiral, plus and minus, grid, brush, focus chart,
// slider, menu, padlock and lens-adapter drawings, and their registration under their selectors.

#include "app/art/MenuButtons.h"

#include "app/art/ArtGeometry.h"
#include "app/art/ArtInternal.h"
#include "app/art/DrawingRegistry.h"
#include "app/art/QuarterOutline.h"
#include "app/art/SmoothOutline.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"

#include <cmath>
#include <initializer_list>
#include <string>

namespace orv {

namespace {

// The triples written out in the drawings below keep the same rule as this one: their second and
// third numbers add up to 0.5, as −0.45 and 0.95 do. snapGroup() gets them in the order left,
// right, top, bottom.
constexpr EdgeTriple nearest(double k)
{
    return { k, 0.5, 0 };
}

// MARK: Plus and minus

/// The ring of the plus and minus buttons: the oval of the group, stroked two points wide.
void strokeRing(const gfx::Rect& group, const gfx::Color& color)
{
    gfx::Rect ring = snapGroup(group, nearest(0), nearest(1), nearest(0), nearest(1));
    // A stroke is centred on its path, so one of the two points lies outside the group's edge and
    // the other inside it.
    strokeWith(gfx::BezierPath::oval(ring), color, 2);
}

void fillPolygon(const gfx::Rect& group, std::initializer_list<gfx::Point> corners, const gfx::Color& color)
{
    // The corners are fractions of the group. Each call fills a path of its own, so a second
    // polygon can add to the first but not cut a hole in it.
    GroupPath p(group);
    p.polygon(corners);
    fillWith(p.path(), color);
}

void drawPlusButton(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    // In a 75-point frame the edges come to 8 and 68 across and 8 and 67 down, so the ring is 60
    // by 59 points, a little flatter than a circle.
    gfx::Rect g = snapGroup(frame, nearest(0.10667), nearest(0.90667), nearest(0.10667), nearest(0.89333));
    strokeRing(g, fillColor);
    // The cross is one outline of twelve corners, so the square where its bars meet is filled once
    // and a translucent colour keeps an even tone there. The bars cross between 0.46120 and
    // 0.52706 across and between 0.47560 and 0.54053 down.
    fillPolygon(g,
        { { 0.52706, 0.47560 }, { 0.52706, 0.35484 }, { 0.46120, 0.35484 }, { 0.46120, 0.47560 }, { 0.33871, 0.47560 },
            { 0.33871, 0.54053 }, { 0.46120, 0.54053 }, { 0.46120, 0.66129 }, { 0.52706, 0.66129 },
            { 0.52706, 0.54053 }, { 0.64955, 0.54053 }, { 0.64955, 0.47560 } },
        fillColor);
}

void drawMinusButton(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    // In an 80-point frame this is 12 to 74 across and 9 to 71 down, a true circle whose middle
    // lies 3 points right of the frame's. The plus button has other edges, so the two rings do not
    // coincide in the same frame.
    gfx::Rect g = snapGroup(frame, nearest(0.15), nearest(0.925), nearest(0.1125), nearest(0.8875));
    strokeRing(g, fillColor);
    fillPolygon(
        g, { { 0.34389, 0.47055 }, { 0.66129, 0.47055 }, { 0.66129, 0.54839 }, { 0.34389, 0.54839 } }, fillColor);
}

void drawPlusPlusButton(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, nearest(0.125), nearest(0.9), nearest(0.125), nearest(0.9));
    strokeRing(g, fillColor);
    // These are the corners of the single plus moved left by 0.17742: 0.52706 becomes 0.34964 and
    // 0.33871 becomes 0.16129. The heights are unchanged.
    fillPolygon(g,
        { { 0.34964, 0.47560 }, { 0.34964, 0.35484 }, { 0.28378, 0.35484 }, { 0.28378, 0.47560 }, { 0.16129, 0.47560 },
            { 0.16129, 0.54053 }, { 0.28378, 0.54053 }, { 0.28378, 0.66129 }, { 0.34964, 0.66129 },
            { 0.34964, 0.54053 }, { 0.47213, 0.54053 }, { 0.47213, 0.47560 } },
        fillColor);
    // The same cross again, 0.38710 further right, so its left end at 0.54839 stays clear of the
    // first one's right end at 0.47213. A change to one cross has to be repeated in the other.
    fillPolygon(g,
        { { 0.73674, 0.47560 }, { 0.73674, 0.35484 }, { 0.67088, 0.35484 }, { 0.67088, 0.47560 }, { 0.54839, 0.47560 },
            { 0.54839, 0.54053 }, { 0.67088, 0.54053 }, { 0.67088, 0.66129 }, { 0.73674, 0.66129 },
            { 0.73674, 0.54053 }, { 0.85923, 0.54053 }, { 0.85923, 0.47560 } },
        fillColor);
}

void drawMinusMinusButton(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    // The group is the one drawMinusButton() uses, so both rings fall on the same place in equal
    // frames.
    gfx::Rect g = snapGroup(frame, nearest(0.15), nearest(0.925), nearest(0.1125), nearest(0.8875));
    strokeRing(g, fillColor);
    fillPolygon(
        g, { { 0.16647, 0.47055 }, { 0.48387, 0.47055 }, { 0.48387, 0.54839 }, { 0.16647, 0.54839 } }, fillColor);
    // Both bars are the single minus moved sideways, by −0.17742 and by 0.20968. Each stays
    // 0.31740 wide, with a gap of 0.06970 between them.
    fillPolygon(
        g, { { 0.55357, 0.47055 }, { 0.87097, 0.47055 }, { 0.87097, 0.54839 }, { 0.55357, 0.54839 } }, fillColor);
}

// MARK: Sort type

void drawSort(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g
        = snapGroup(frame, { 0.18667, -0.5, 1 }, { 0.79927, -0.45, 0.95 }, nearest(0.04001), { 0.95825, -0.37, 0.87 });
    // The group takes 0.6126 of the frame's width and 0.91824 of its height, and 0.4595 to 0.6887
    // is the same ratio. Only the ratio counts, because the outline is scaled into these units and
    // back again. If the edges above change, these numbers have to follow, or the fitted handles
    // come out skewed.
    const Design design { 0.4595, 0.6887 };
    constexpr bool sharp = true;
    // Letters and arrows are collected in this one path and filled together at the end. The
    // counters of the O and the R have to run against their outer contours, which keeps them open
    // under the nonzero winding rule as well as under even-odd. The lines of 0.00017 in the S give
    // the curves on both sides of them an upright tangent; without them the direction would come
    // from the neighbouring points and the bowls would lean.
    GroupPath p(g);
    // The S, clockwise from the middle of its bottom: the lower terminal's cut, the inside of the lower stroke and
    // bowl, the spine's underside, the outside of the upper bowl and the top, the upper terminal's cut, and back
    // along the other side; a step of a hair where it reaches furthest left or right.
    SmoothOutline(p, design, 0.10645, 0.59245)
        .curve(0.04955, 0.58815)
        .curve(0, 0.56568, sharp)
        .line(0.03263, 0.53961, sharp)
        .curve(0.09910, 0.55888)
        .curve(0.13875, 0.54089)
        .line(0.13875, 0.54072)
        .curve(0.10902, 0.52617)
        .curve(0.05946, 0.51240)
        .curve(0.00969, 0.47202)
        .line(0.00969, 0.47185)
        .curve(0.03964, 0.43062)
        .curve(0.09714, 0.42029)
        .curve(0.19031, 0.44157, sharp)
        .line(0.16165, 0.46931, sharp)
        .curve(0.09712, 0.45300)
        .curve(0.06937, 0.47185)
        .line(0.06937, 0.47202)
        .curve(0.08919, 0.48399)
        .curve(0.14271, 0.49690)
        .curve(0.19821, 0.54072)
        .line(0.19821, 0.54089)
        .curve(0.16848, 0.58040)
        .curve(0.10645, 0.59245)
        .close();
    // The O: its counter anticlockwise from the bottom, its outer contour clockwise from the bottom.
    QuarterOutline(p, 0.36882, 0.55898)
        .arc(0.44408, 0.50660)
        .line(0.44408, 0.50615)
        .arc(0.36810, 0.45377)
        .arc(0.29284, 0.50615)
        .line(0.29284, 0.50660)
        .arc(0.36882, 0.55898)
        .close();
    // The band is 0.0577 wide at the sides and 0.03395 high at top and bottom. Multiplied by the
    // group's proportions these are 0.0265 and 0.0234, so the stroke looks nearly even although
    // the fractions differ.
    QuarterOutline(p, 0.36810, 0.59293)
        .arc(0.23514, 0.50660)
        .line(0.23514, 0.50615)
        .arc(0.36882, 0.41982)
        .arc(0.50178, 0.50615)
        .line(0.50178, 0.50660)
        .arc(0.36810, 0.59293)
        .close();
    // The R: its counter anticlockwise, then its outline clockwise from the top of the stem.
    SmoothOutline(p, design, 0.66201, 0.50398)
        .curve(0.69337, 0.49752)
        .curve(0.70429, 0.48031)
        .line(0.70429, 0.47984)
        .curve(0.69282, 0.46190)
        .curve(0.66094, 0.45592)
        .line(0.60609, 0.45592)
        .line(0.60609, 0.50398)
        .close();
    // The bowl's last point is sharp because a line, the leg, follows it. Unmarked, the curve
    // would take the leg's direction, down to the right, while arriving from the right, and would
    // bend into a hook. The last point does not repeat the start, so close() adds the stem's left
    // side as a straight edge.
    SmoothOutline(p, design, 0.55089, 0.42268)
        .line(0.66560, 0.42268)
        .curve(0.73871, 0.43966)
        .curve(0.76021, 0.47792)
        .line(0.76021, 0.47840)
        .curve(0.74534, 0.51152)
        .curve(0.70645, 0.53028, sharp)
        .line(0.76774, 0.59006)
        .line(0.70323, 0.59006)
        .line(0.64947, 0.53649)
        .line(0.64875, 0.53649)
        .line(0.60609, 0.53649)
        .line(0.60609, 0.59006)
        .line(0.55089, 0.59006)
        .close();
    // The T, then the arrows up and down.
    p.polygon({ { 0.86845, 0.45663 }, { 0.79210, 0.45663 }, { 0.79210, 0.42269 }, { 1, 0.42269 }, { 1, 0.45663 },
        { 0.92365, 0.45663 }, { 0.92365, 0.59006 }, { 0.86845, 0.59006 } });
    p.polygon({ { 0.41623, 0.19852 }, { 0.27206, 0.19852 }, { 0.51605, 0 }, { 0.76004, 0.19852 }, { 0.61586, 0.19852 },
        { 0.61586, 0.30950 }, { 0.41623, 0.30950 } });
    // The down arrow is the up arrow turned by half a turn: x becomes 1.01089 − x and y becomes 1
    // − y, so (0.27206, 0.19852) gives (0.73883, 0.80148). A half turn keeps the direction of the
    // outline, so both arrows run clockwise. Change the two together.
    p.polygon({ { 0.39503, 0.69050 }, { 0.59466, 0.69050 }, { 0.59466, 0.80148 }, { 0.73883, 0.80148 }, { 0.49484, 1 },
        { 0.25086, 0.80148 }, { 0.39503, 0.80148 } });
    fillWith(p.path(), fillColor);
}

// MARK: Folder, delete and reset

void drawEditFolder(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, { 0.17069, -0.3, 0.8 }, nearest(0.88), nearest(0.14667), nearest(0.78667));
    // Four outlines lie inside one another here: the folder's outer edge, its inner edge, the
    // pencil and the pencil's openings. They alternate in direction, so the winding count goes 1,
    // 0, 1, 0 from the outside in, and each opening stays empty. curve() takes the end point first
    // and the two handles after it.
    GroupPath p(g);
    // The pencil's outline, anticlockwise, from its eraser end round its point.
    p.move(0.35893, 0.32583).line(0.27612, 0.42121).curve(0.27612, 0.47412, 0.26347, 0.43581, 0.26347, 0.45947);
    p.line(0.32963, 0.53576).line(0.36786, 0.57977).line(0.55132, 0.79107);
    p.line(0.66143, 0.82925).line(0.70617, 0.84473).line(0.73201, 0.85254);
    // Two tiny curves round off the pencil's point; together they cover only about 0.0015 of the
    // group in either direction.
    p.curve(0.73303, 0.85219, 0.73238, 0.85263, 0.73274, 0.85249)
        .curve(0.73333, 0.85102, 0.73331, 0.85184, 0.73342, 0.85141);
    p.line(0.72653, 0.82105).line(0.71311, 0.76967).line(0.67999, 0.6428);
    p.line(0.49653, 0.4315).line(0.4583, 0.38747).line(0.40478, 0.32583);
    // The curve ends exactly on the point of move(), so close() adds no visible edge. Keep the two
    // equal when moving the eraser end.
    p.curve(0.35893, 0.32583, 0.39212, 0.31124, 0.37159, 0.31124).close();
    // The window behind the eraser end and the opening along the body, clockwise.
    p.polygon({ { 0.38187, 0.40505 }, { 0.42773, 0.4579 }, { 0.39078, 0.50047 }, { 0.34492, 0.44759 } });
    p.polygon({ { 0.47359, 0.51076 }, { 0.62903, 0.68978 }, { 0.64255, 0.74791 }, { 0.59208, 0.73235 },
        { 0.43663, 0.5533 } });
    // The folder: its inner outline clockwise, its outer outline anticlockwise.
    p.polygon({ { 0.60922, 0.07472 }, { 0.93511, 0.07472 }, { 0.93511, 0.92528 }, { 0.06487, 0.92528 },
        { 0.06487, 0.23358 }, { 0.53514, 0.23228 } });
    // The corner at (0.49562, 0.15886) is the foot of the tab's slanted side. The inner outline
    // follows it with its own slant from (0.53514, 0.23228) to (0.60922, 0.07472), so the border
    // keeps its width only if both are moved.
    p.polygon({ { 0.57026, 0 }, { 0.49562, 0.15886 }, { 0, 0.15886 }, { 0, 1 }, { 0.99997, 1 }, { 1, 0 } });
    fillWith(p.path(), fillColor);
}

void drawDeleteButton(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, nearest(0.2125), nearest(0.8), nearest(0.1375), nearest(0.85));
    // Lid, handle and can are filled one after another. The handle's lower edge and the lid's
    // upper edge share y = 0.08333; if they differed, a gap or an overlap would show between them.
    // The lid ends at 0.20833 and the can starts at 0.25, which leaves the background visible in
    // between.
    GroupPath lid(g);
    lid.move(0.85, 0.08333).line(0.15, 0.08333).curve(0, 0.20833, 0.065, 0.08333, 0, 0.1375).line(1, 0.20833);
    lid.curve(0.85, 0.08333, 1, 0.1375, 0.935, 0.08333).close();
    fillWith(lid.path(), fillColor);
    GroupPath handle(g);
    handle.move(0.69, 0.08333).curve(0.55, 0, 0.67, 0.03333, 0.615, 0).line(0.45, 0);
    handle.curve(0.31, 0.08333, 0.385, 0, 0.33, 0.03333).line(0.69, 0.08333).close();
    fillWith(handle.path(), fillColor);
    // The can, anticlockwise, and its four slots, clockwise.
    GroupPath body(g);
    body.move(0.8, 0.25).line(0.05, 0.25).line(0.05, 0.875).curve(0.2, 1, 0.05, 0.94583, 0.115, 1).line(0.8, 1);
    body.curve(0.95, 0.875, 0.885, 1, 0.95, 0.94583).line(0.95, 0.25).line(0.8, 0.25).close();
    // The slots start at 0.15, 0.35, 0.55 and 0.75 and are 0.1 wide, so with the can running from
    // 0.05 to 0.95 the five bars left standing are 0.1 wide too. A slot has to stay inside the
    // can: any part beyond it would be filled instead of cut out.
    for (double x : { 0.0, 0.2, 0.4, 0.6 })
        body.polygon({ { 0.25 + x, 0.91667 }, { 0.15 + x, 0.91667 }, { 0.15 + x, 0.33333 }, { 0.25 + x, 0.33333 } });
    fillWith(body.path(), fillColor);
}

void drawReset(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, nearest(0.1875), nearest(0.8125), { 0.21249, -0.5, 1 }, nearest(0.7875));
    GroupPath p(g);
    // From the arrow's point, anticlockwise: the head, the band's outer edge round to the tail, its inner edge back.
    p.move(0.85487, 0.631).line(1, 0.35327).line(0.90448, 0.3542);
    p.curve(0.75748, 0.11605, 0.87788, 0.26174, 0.82653, 0.17813);
    // The handles lie above the group, at negative y, but the curve does not follow them there.
    // Halfway along, its y is (0.11605 + 0.17938) / 8 − 3 × (0.06074 + 0.03233) / 8, about 0.002,
    // just at the group's top.
    p.curve(0.10607, 0.17938, 0.56086, -0.06074, 0.26864, -0.03233);
    p.curve(0.00213, 0.54493, 0.02733, 0.28192, -0.00958, 0.41174);
    p.curve(0.16782, 0.88395, 0.01383, 0.678, 0.07267, 0.7984);
    p.curve(0.46452, 1, 0.25456, 0.96194, 0.3599, 1);
    p.curve(0.81923, 0.82062, 0.59703, 1, 0.72837, 0.93893);
    // This is the straight cut at the tail. The outline turns round here and follows the band back
    // clockwise along its inner edge. In an 80-point frame the group is 50 by 46 points and the
    // cut is about 5.3 points long, the same as the band's width at its left side.
    p.line(0.738, 0.74758);
    p.curve(0.23531, 0.79606, 0.61265, 0.91084, 0.38714, 0.93258);
    p.curve(0.10726, 0.53411, 0.16177, 0.72994, 0.1163, 0.63691);
    p.curve(0.1873, 0.25241, 0.09823, 0.43143, 0.12665, 0.33138);
    p.curve(0.68999, 0.20394, 0.31266, 0.08916, 0.53816, 0.06742);
    p.curve(0.79274, 0.35529, 0.7351, 0.2445, 0.77046, 0.29691);
    // The head's base reaches past the band on both sides, by 0.08761 towards the inside and by
    // 0.09552 towards the outside, which makes the barbs. The last line returns to the starting
    // point, the arrow's tip.
    p.line(0.70513, 0.35614).line(0.85487, 0.631).close();
    fillWith(p.path(), fillColor);
}

// MARK: Pinch

void drawPinch(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, { 0.13859, 0.41, 0.09 }, nearest(0.8875), { 0.00701, -0.06, 0.56 }, nearest(0.9875));
    // These are 0.8 times the group's share of the frame, 0.74891 across and 0.98049 down. The
    // arcs about the touch points are built in these units, so that they are round on screen and
    // not only in fractions of the group.
    const Design design { 0.5991, 0.7844 };
    const gfx::Point upperTouch { 0.170, 0.253 }, lowerTouch { 0.106, 0.543 };
    constexpr bool sharp = true;
    constexpr Turn back = Turn::counterClockwise;
    GroupPath p(g);
    // The silhouette, from the wrist's corner up the back of the hand, over the knuckles, along the index finger
    // to its touch point and arrow, back along the finger and the thumb to the lower touch point and its arrow,
    // and along the heel to the cut of the wrist.
    SmoothOutline hand(p, design, 0.96069, 0.82863);
    hand.curve(0.91991, 0.63997).curve(0.88375, 0.53573).curve(0.84578, 0.47236).curve(0.78236, 0.41819);
    // The points marked sharp in this chain are the creases between the knuckles. There each curve
    // heads straight for its own far end; a smooth point would take its direction from the
    // neighbouring points and flatten the crease.
    hand.curve(0.73729, 0.40610)
        .curve(0.67212, 0.41299, sharp)
        .curve(0.65258, 0.40165)
        .curve(0.60759, 0.38945)
        .curve(0.53069, 0.41983, sharp)
        .curve(0.52030, 0.41379)
        .curve(0.47529, 0.40170)
        .curve(0.40880, 0.45725);
    // The first line is only a hair long. It gives the curve arriving from the last knuckle the
    // direction of the finger's edge, so the two join without a corner.
    hand.line(0.40806, 0.45809).line(0.32255, 0.33372).line(0.27829, 0.28332).line(0.27135, 0.27731);
    // The arc starts at about 17° and ends at about −72°, angles growing clockwise. That is a
    // sweep of 89° anticlockwise, split into two cubics. Its two ends are 0.0636 and 0.0633 from
    // the centre in design units, and the radius passes evenly from one to the other.
    hand.arc(0.20272, 0.17632, upperTouch, back, 2);
    // The upper arrow: its shaft, its right barb, its tip, its left barb.
    hand.line(0.22831, 0.04917).line(0.24239, 0.06657).curve(0.25679, 0.07267).curve(0.26556, 0.07080);
    hand.curve(0.27116, 0.05330).line(0.23297, 0.00609).curve(0.22111, 0.00015).curve(0.20745, 0.00316);
    hand.line(0.15241, 0.03971).curve(0.15089, 0.05767).curve(0.17468, 0.05882).line(0.19499, 0.04534);
    hand.line(0.16940, 0.17251);
    // The arc continues on the other side of the arrow's shaft, round the left of the touch point.
    // The sweep is about −177°, so close to a half turn that a small shift of an end could send
    // Turn::shortest round the other side; the explicit direction rules that out.
    hand.arc(0.16451, 0.33275, upperTouch, back, 3);
    // Both ends of the last curve are sharp, so it leaves and arrives along its own chord. The
    // tangents are equal, the turn is 0, and fittedCurve() gives a straight piece with its handles
    // at the thirds.
    hand.line(0.22270, 0.40806).line(0.28709, 0.53406).line(0.28657, 0.53466, sharp).curve(0.34158, 0.62210, sharp);
    // The curve leaves in the direction of the line before it and arrives towards the first handle
    // of the arc that follows, so it blends the thumb's edge into the circle about the touch
    // point.
    hand.line(0.26899, 0.61039).curve(0.21168, 0.55607);
    // From about 9° to about 108° the short way would be 99° clockwise. Turn::counterClockwise
    // takes 360° off and sweeps −261°, round the top and left of the touch point, in three cubics
    // of 87° each.
    hand.arc(0.07328, 0.61966, lowerTouch, back, 3);
    // The lower arrow: its shaft, its left barb, its tip, its right barb.
    hand.line(0.04643, 0.74670).line(0.03247, 0.72917).curve(0.00935, 0.72482).curve(0.00358, 0.74228);
    hand.line(0.04132, 0.78971).curve(0.05311, 0.79572).curve(0.05577, 0.79589).curve(0.06680, 0.79278);
    hand.line(0.12224, 0.75658).curve(0.12395, 0.73863).curve(0.10017, 0.73733).line(0.07971, 0.75069);
    hand.line(0.10656, 0.62366);
    hand.arc(0.13100, 0.62156, lowerTouch, back);
    hand.curve(0.25945, 0.72081).curve(0.44852, 0.79985).curve(0.64161, 0.93725);
    // The last line ends on the starting point, so close() merges the two. The merged node is then
    // reached by a line, and the first curve up the back of the hand leaves in the direction of
    // that line.
    hand.line(0.69667, 1).line(1, 0.89142).line(0.96069, 0.82863);
    hand.close();
    // The dotted line between the touch points: the middle, lower and upper dashes.
    SmoothOutline(p, design, 0.12364, 0.39171)
        .line(0.12222, 0.39787)
        .curve(0.13064, 0.40691)
        .curve(0.13243, 0.40703)
        .curve(0.14261, 0.40055)
        .line(0.14404, 0.39439)
        .curve(0.13562, 0.38536)
        .curve(0.12364, 0.39171)
        .close();
    // This is the middle dash moved by (−0.0091, 0.0396). The dash after it is moved by the same
    // amount the other way, with its points listed from a different start, so the three are evenly
    // spaced. A new shape has to be entered in all three.
    SmoothOutline(p, design, 0.11451, 0.43131)
        .line(0.11308, 0.43747)
        .curve(0.12149, 0.44651)
        .curve(0.12328, 0.44664)
        .curve(0.13346, 0.44017)
        .line(0.13489, 0.43401)
        .curve(0.12648, 0.42496)
        .curve(0.11451, 0.43131)
        .close();
    SmoothOutline(p, design, 0.14157, 0.36744)
        .curve(0.15176, 0.36097)
        .line(0.15318, 0.35481)
        .curve(0.14476, 0.34576)
        .curve(0.13280, 0.35212)
        .line(0.13138, 0.35828)
        .curve(0.13980, 0.36733)
        .curve(0.14157, 0.36744)
        .close();
    fillWith(p.path(), fillColor);
}

// MARK: Spiral

void drawSnail(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, nearest(0.08889), nearest(0.92222), { 0.2637, -0.23, 0.73 }, nearest(0.8));
    // One closed outline runs round the whole band, so the spiral needs no second contour to cut
    // out its inside. The band takes 0.05556 of the width at the left and 0.08693 of the height at
    // the top; with a group 0.83333 by 0.5363 of the frame, both come to about 0.046 of a square
    // frame.
    GroupPath p(g);
    // The band's outline: its outer edge from the top to the free end, round the end, its inner edge in to the eye,
    // round the inner end and its outer edge back out.
    p.move(0.61147, 0)
        .curve(0, 0.95655, 0.27431, 0, 0, 0.42909)
        .curve(0.02778, 1, 0, 0.98055, 0.01244, 1)
        .curve(0.05556, 0.95655, 0.04312, 1, 0.05556, 0.98055)
        .curve(0.61147, 0.08693, 0.05556, 0.47705, 0.30494, 0.08693)
        .curve(0.94444, 0.60778, 0.79507, 0.08692, 0.94444, 0.32059)
        .curve(0.74927, 0.91310, 0.94444, 0.77613, 0.85689, 0.91310)
        .curve(0.63926, 0.74101, 0.68861, 0.91310, 0.63926, 0.83589)
        .curve(0.69665, 0.65124, 0.63926, 0.69151, 0.66500, 0.65124)
        .curve(0.72150, 0.69012, 0.71035, 0.65124, 0.72150, 0.66867)
        .curve(0.74928, 0.73357, 0.72150, 0.71412, 0.73394, 0.73357)
        .curve(0.77706, 0.69012, 0.76462, 0.73357, 0.77706, 0.71412)
        .curve(0.69665, 0.56433, 0.77706, 0.62077, 0.74098, 0.56433)
        .curve(0.58370, 0.74101, 0.63437, 0.56433, 0.58370, 0.64359)
        .curve(0.74927, 1, 0.58370, 0.88383, 0.65798, 1)
        .curve(1, 0.60778, 0.88753, 1, 1, 0.82405)
        .curve(0.61147, 0.00001, 1, 0.27265, 0.82571, 0.00001)
        .line(0.61147, 0);
    // The outer edge comes back at y = 0.00001, and the short line before this covers the step to
    // the start at 0.
    p.close();
    fillWith(p.path(), fillColor);
}

// MARK: Grids

void drawSquareGridIcon(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g
        = snapGroup(frame, nearest(0.2125), { 0.77016, -0.11, 0.61 }, { 0.22499, -0.5, 1 }, { 0.78271, -0.12, 0.62 });
    GroupPath p(g);
    // One rounded square, the top-left one moved by (x, y).
    auto square = [&p](double x, double y) {
        // The square fills about 0 to 0.25 both ways before it is moved. x and y have to be added
        // to the end point and to both handles of each curve; a handle left behind would pull the
        // side towards the top-left square.
        p.move(0.00000 + x, 0.05081 + y);
        p.curve(0.02419 + x, 0.01301 + y, 0.00494 + x, 0.03621 + y, 0.01129 + x, 0.02251 + y);
        p.curve(0.06216 + x, 0.00003 + y, 0.03548 + x, 0.00470 + y, 0.04791 + x, -0.00001 + y);
        p.curve(0.18798 + x, 0.00013 + y, 0.10410 + x, 0.00017 + y, 0.14604 + x, -0.00005 + y);
        p.curve(0.24992 + x, 0.06206 + y, 0.22250 + x, 0.00027 + y, 0.24978 + x, 0.02755 + y);
        p.curve(0.24992 + x, 0.18788 + y, 0.25009 + x, 0.10400 + y, 0.25009 + x, 0.14594 + y);
        p.curve(0.18803 + x, 0.24995 + y, 0.24978 + x, 0.22225 + y, 0.22229 + x, 0.24981 + y);
        p.curve(0.06513 + x, 0.24997 + y, 0.14707 + x, 0.25010 + y, 0.10610 + x, 0.25001 + y);
        p.curve(0.00181 + x, 0.20259 + y, 0.03342 + x, 0.24995 + y, 0.01094 + x, 0.23308 + y);
        p.curve(0.00000 + x, 0.19924 + y, 0.00145 + x, 0.20140 + y, 0.00061 + x, 0.20035 + y);
        // The left side is a straight line written as a cubic. Its handles lie on the line at a
        // third and two thirds of the way: from 0.19924 to 0.05081 that is 0.14976 and 0.10028. It
        // ends on the point of move().
        p.curve(0.00000 + x, 0.05081 + y, 0.00000 + x, 0.14976 + y, 0.00000 + x, 0.10028 + y);
        p.close();
    };
    // The offsets 0, 0.375 and 0.75 are the square's 0.25 plus a gap of 0.125, so the third square
    // ends at 1. The squares do not touch, and the order of the calls makes no difference to the
    // picture.
    square(0, 0);
    square(0.75, 0);
    square(0, 0.375);
    square(0.75, 0.375);
    square(0, 0.75);
    square(0.375, 0.75);
    square(0.75, 0.75);
    square(0.375, 0);
    square(0.375, 0.375);
    fillWith(p.path(), fillColor);
}

// The fill colour is accepted but unnamed, because the function is registered through the same
// two-colour entry as drawPalette(). The outline and the plus are black whatever colour is passed;
// only the background follows an argument.
void drawGridIcon(const gfx::Rect& frame, const gfx::Color&, const gfx::Color& fadeColor)
{
    auto* context = gfx::GraphicsContext::current();
    // Without a current context the function returns before its first fill, so not even the
    // background is drawn.
    if (!context)
        return;
    const gfx::Color outlineColor = gfx::Color::rgba(0, 0, 0, 1);
    gfx::Rect g = snapGroup(frame, nearest(0.08), nearest(0.92), nearest(0.2), nearest(0.8));
    // The background has to come first, as the outline and the plus are painted over it.
    fillWith(gfx::BezierPath::rect(snapGroup(g, nearest(0), nearest(1), nearest(0), nearest(1))), fadeColor);
    // The dashed outline, from its lower-left corner; the dash holds for this stroke only.
    GroupPath outline(g);
    outline.move(0.07143, 0.85556).line(0.92857, 0.85556).line(0.92857, 0.16667).line(0.07143, 0.16667);
    outline.line(0.07143, 0.85556).close();
    context->setStrokeColor(outlineColor);
    outline.path().setLineWidth(1);
    // The dash is set on the context and not on the path, so without the saved state it would
    // carry over into later strokes. The stroke colour is set before the save and therefore stays
    // on the context afterwards.
    context->saveState();
    // Two points drawn, two left out, starting with a drawn part at the lower-left corner.
    context->setLineDash(0, { 2, 2 });
    outline.path().stroke(*context);
    context->restoreState();
    fillPolygon(g,
        { { 0.51061, 0.45333 }, { 0.51061, 0.50541 }, { 0.54921, 0.50541 }, { 0.54921, 0.52792 }, { 0.51061, 0.52792 },
            { 0.51061, 0.58000 }, { 0.49256, 0.58000 }, { 0.49256, 0.52792 }, { 0.45397, 0.52792 },
            { 0.45397, 0.50541 }, { 0.49256, 0.50541 }, { 0.49256, 0.45333 } },
        gfx::Color::black());
}

// MARK: Focus chart

void drawFocus(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, { 0.125, -0.5, 1 }, { 0.875, -0.5, 1 }, nearest(0.125), nearest(0.875));
    GroupPath p(g);
    // Angles in degrees clockwise from straight up about the group's centre; every filled sector is 11.25 wide.
    constexpr double radius = 0.5, width = 11.25;
    // Sine goes to x and negative cosine to y because 0° points up while y grows downwards: 0°
    // gives (0.5, 0) and 90° gives (1, 0.5) at the full radius.
    auto at = [](double degrees, double r) {
        double a = degrees * M_PI / 180;
        return gfx::Point { 0.5 + r * std::sin(a), 0.5 - r * std::cos(a) };
    };
    // The handles of a circular arc are 4/3 tan(angle / 4) times the radius; for 11.25° and a
    // radius of 0.5 that is about 0.0328. Going clockwise, the direction at an angle a is (cos a,
    // sin a), so the first handle is added to its end point and the second subtracted.
    auto arc = [&](double from) {
        double a0 = from * M_PI / 180, a1 = (from + width) * M_PI / 180;
        double h = 4.0 / 3 * std::tan((a1 - a0) / 4) * radius;
        gfx::Point e0 = at(from, radius), e1 = at(from + width, radius);
        p.curve(e1.x, e1.y, e0.x + h * std::cos(a0), e0.y + h * std::sin(a0), e1.x - h * std::cos(a1),
            e1.y - h * std::sin(a1));
    };
    // One clockwise pass through fifteen sectors, from the end of the first one's arc; the sector at 112.5 is a
    // subpath of its own.
    gfx::Point start = at(width, radius);
    p.move(start.x, start.y).line(0.5, 0.5);
    // The list leaves out 5, the sector at 112.5°, and puts 0 last. After each arc but the last
    // the path goes back to the centre and out again along the next edge. With the 16 sectors
    // starting 22.5° apart and 11.25° wide, half the disc is filled.
    for (int k : { 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0 }) {
        gfx::Point out = at(22.5 * k, radius);
        p.line(out.x, out.y);
        arc(22.5 * k);
        if (k != 0)
            p.line(0.5, 0.5);
    }
    // The arc for k = 0 ends at 11.25°, where move() began, and the edge from there to the centre
    // is already the path's first line. This is why that round skips the way back to the centre.
    p.close();
    gfx::Point out = at(112.5, radius);
    p.move(0.5, 0.5).line(out.x, out.y);
    arc(112.5);
    p.line(0.5, 0.5).close();
    fillWith(p.path(), fillColor);
}

// MARK: Brush, sliders and lens adapter

/// A straight piece written as a cubic with its handles at the thirds, as the brush's straight ends are.
void straightCubic(SmoothOutline& o, gfx::Point from, gfx::Point to)
{
    // `from` has to be the outline's last point. It is not checked, and another value would only
    // misplace the handles. From (0.43310, 0.65847) to (0.27987, 0.53143) they come to (0.38202,
    // 0.61612) and (0.33095, 0.57378). As they lie on the line, smooth neighbours take the line's
    // direction from them.
    gfx::Point d = to - from;
    o.cubic(to.x, to.y, from.x + d.x / 3, from.y + d.y / 3, from.x + d.x * 2 / 3, from.y + d.y * 2 / 3);
}

void drawPalette(const gfx::Rect& frame, const gfx::Color& fillColor, const gfx::Color& strokeColor)
{
    gfx::Rect g
        = snapGroup(frame, { 0.225, -0.5, 1 }, { 0.76624, 0.2, 0.3 }, nearest(0.18751), { 0.82029, -0.12, 0.62 });
    // The same ratio as the group's 0.54124 by 0.63278 of the frame. It has to follow any change
    // of the edges above.
    const Design design { 0.433, 0.5062 };
    // The handle, clockwise from the lower corner of its cut end: the cut, its upper corner, the upper side, the
    // rounded far end and the lower side.
    GroupPath handle(g);
    SmoothOutline h(handle, design, 0.43310, 0.65847);
    straightCubic(h, { 0.43310, 0.65847 }, { 0.27987, 0.53143 });
    // The first point is only 0.01482 below... the cut's upper corner in reverse, so this short
    // curve turns the corner from the cut into the long upper side. The last two points do the
    // same for the lower corner, and the final one repeats the start, which makes the closing
    // piece a curve too.
    h.curve(0.28045, 0.51661)
        .curve(0.61544, 0.24004)
        .curve(0.85630, 0.04486)
        .curve(0.89863, 0.01269)
        .curve(0.95363, 0.00194)
        .curve(0.99525, 0.03039)
        .curve(0.99371, 0.06378)
        .curve(0.87018, 0.20448)
        .curve(0.64489, 0.44193)
        .curve(0.44200, 0.65023)
        .curve(0.43310, 0.65847)
        .close();
    fillWith(handle.path(), fillColor);
    // The tip, clockwise from its point: the convex left flank, the top, the broad end facing the handle's cut and
    // the hollow right flank back into the point.
    GroupPath tip(g);
    SmoothOutline t(tip, design, 0.03668, 1);
    // The flank meets the group's left edge upright, with a step of a hair there.
    t.curve(0.02789, 0.98331).curve(0, 0.84640).line(0, 0.84620).curve(0.00030, 0.83339);
    t.curve(0.19857, 0.57093).curve(0.25919, 0.57982);
    // The broad end runs parallel to the handle's cut, with slopes of 0.828 and 0.829, so the gap
    // between the two parts is even. Moving one of them means moving the other.
    straightCubic(t, { 0.25919, 0.57982 }, { 0.38108, 0.68071 });
    // The last point repeats the start and carries the sharp mark. The constructor cannot mark the
    // start itself, but close() hands the mark on when it merges the two, so the point of the tip
    // is sharp for the curve arriving and for the one leaving.
    t.curve(0.38962, 0.70714)
        .curve(0.29342, 0.83414)
        .curve(0.19956, 0.86181)
        .curve(0.12147, 0.87245)
        .curve(0.05237, 0.93669)
        .curve(0.03668, 1, true)
        .close();
    // The second colour fills the tip; nothing in this drawing is stroked.
    fillWith(tip.path(), strokeColor);
}

void drawBrightnessButton(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, nearest(0.1), nearest(0.9125), nearest(0.2125), { 0.80568, 0.05, 0.45 });
    GroupPath p(g);
    // Each slider: the bar with its knob's outer circle clockwise, then the knob's hole anticlockwise.
    p.move(0.58242, 0.72917)
        .curve(0.72727, 0.58334, 0.60242, 0.64416, 0.65939, 0.58334)
        .curve(0.87212, 0.72917, 0.79516, 0.58334, 0.85212, 0.64416)
        .line(0.95454, 0.72917)
        .curve(1.00000, 0.79167, 0.97939, 0.72917, 1.00000, 0.75749)
        .curve(0.95454, 0.85417, 1.00000, 0.82667, 0.97939, 0.85417)
        .line(0.87212, 0.85417)
        .curve(0.72728, 1.00000, 0.85212, 0.93918, 0.79516, 1.00000)
        .curve(0.58243, 0.85417, 0.65940, 1.00000, 0.60243, 0.93916)
        .line(0.04546, 0.85417)
        .curve(0.00000, 0.79167, 0.02000, 0.85417, 0.00000, 0.82667)
        .curve(0.04546, 0.72917, 0.00000, 0.75749, 0.02000, 0.72917)
        .line(0.58242, 0.72917)
        .close();
    // The hole is 0.12122 wide within a knob 0.28970 wide, both centred near (0.72728, 0.79166).
    // It has to stay inside the knob's outer circle, since a part beyond it would be filled.
    p.move(0.72728, 0.87500)
        .curve(0.78789, 0.79166, 0.76061, 0.87500, 0.78789, 0.83833)
        .curve(0.72728, 0.70832, 0.78789, 0.74582, 0.76061, 0.70914)
        .curve(0.66667, 0.79166, 0.69394, 0.70914, 0.66667, 0.74582)
        .curve(0.72728, 0.87500, 0.66667, 0.83833, 0.69394, 0.87500)
        .close();
    // The upper slider is the lower one turned by half a turn, x becoming 1 − x and y becoming 1 −
    // y: the knob's centre moves from (0.72728, 0.79166) to about (0.27272, 0.20834). The outline
    // still runs clockwise after the turn, so its hole again runs the other way.
    p.move(0.41758, 0.14583)
        .line(0.95454, 0.14583)
        .curve(1.00000, 0.20833, 0.97939, 0.14583, 1.00000, 0.17417)
        .curve(0.95454, 0.27083, 1.00000, 0.24333, 0.97939, 0.27083)
        .line(0.41758, 0.27083)
        .curve(0.27273, 0.41666, 0.39758, 0.35584, 0.34061, 0.41666)
        .curve(0.12788, 0.27083, 0.20486, 0.41666, 0.14788, 0.35584)
        .line(0.04546, 0.27083)
        .curve(0.00000, 0.20833, 0.02000, 0.27083, 0.00000, 0.24333)
        .curve(0.04546, 0.14583, 0.00000, 0.17417, 0.02000, 0.14583)
        .line(0.12788, 0.14583)
        .curve(0.27272, 0.00000, 0.14788, 0.06082, 0.20484, 0.00000)
        .curve(0.41758, 0.14583, 0.34060, 0.00000, 0.39758, 0.06084)
        .close();
    p.move(0.27272, 0.29167)
        .curve(0.33333, 0.20833, 0.30606, 0.29167, 0.33333, 0.25500)
        .curve(0.27272, 0.12499, 0.33333, 0.16250, 0.30606, 0.12499)
        .curve(0.21211, 0.20833, 0.23939, 0.12499, 0.21211, 0.16250)
        .curve(0.27272, 0.29167, 0.21212, 0.25500, 0.23939, 0.29167)
        .close();
    // Both sliders and both holes have to be in the path before this one fill; a hole filled by
    // itself would paint a disc.
    fillWith(p.path(), fillColor);
}

void drawIpro(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g
        = snapGroup(frame, { 0.08749, -0.5, 1 }, { 0.90503, 0.1, 0.4 }, { 0.075, -0.5, 1 }, { 0.89184, 0.15, 0.35 });
    {
        // The ring: its inner circle anticlockwise, its outer one clockwise.
        GroupPath p(g);
        // The inner circle is about 0.0527 inside the outer one all round, which gives the ring
        // its width. The two run in opposite directions and share one fill, so the middle stays
        // open for the parts drawn next.
        p.move(0.94726, 0.50082)
            .curve(0.49992, 0.05278, 0.94769, 0.25310, 0.74750, 0.05259)
            .curve(0.05274, 0.49859, 0.25298, 0.05297, 0.05351, 0.25183)
            .curve(0.49948, 0.94722, 0.05198, 0.74634, 0.25084, 0.94604)
            .curve(0.94726, 0.50082, 0.74585, 0.94839, 0.94682, 0.74804)
            .close();
        p.move(1.00000, 0.50062)
            .curve(0.49998, 1.00000, 0.99980, 0.77675, 0.77623, 1.00004)
            .curve(0.00000, 0.49938, 0.22315, 0.99996, -0.00022, 0.77630)
            .curve(0.50002, 0.00000, 0.00023, 0.22321, 0.22377, -0.00005)
            .curve(1.00000, 0.50062, 0.77686, 0.00005, 1.00020, 0.22367)
            .close();
        fillWith(p.path(), fillColor);
    }
    // These edges are fractions of the group g and not of the frame. The disc covers about 0.277
    // of the group's width and 0.274 of its height, with its middle at (0.49922, 0.50036). It is
    // snapped separately from the ring, so the two centres can differ slightly.
    gfx::Rect disc = snapGroup(
        g, { 0.36085, -0.1, 0.6 }, { 0.63759, -0.2, 0.7 }, { 0.3634, -0.25, 0.75 }, { 0.63732, -0.15, 0.65 });
    fillWith(gfx::BezierPath::oval(disc), fillColor);
    {
        // The long piece of the arc band.
        GroupPath p(g);
        // The band lies about 0.21 to 0.35 from the middle, between the disc's 0.14 and the ring's
        // inner edge at 0.45. The separate fills therefore do not overlap, and a translucent
        // colour stays even.
        p.move(0.44282, 0.29437)
            .curve(0.31697, 0.38938, 0.38714, 0.30953, 0.34741, 0.34277)
            .curve(0.18647, 0.34045, 0.27340, 0.37304, 0.22987, 0.35672)
            .curve(0.44282, 0.15313, 0.19628, 0.26822, 0.36407, 0.14593)
            .line(0.44282, 0.29437)
            .close();
        fillWith(p.path(), fillColor);
    }
    {
        // The short piece.
        GroupPath p(g);
        // This piece continues the band at the same two distances from the middle, below a narrow
        // gap: the long piece ends at (0.18647, 0.34045) on the outside and this one begins at
        // (0.17118, 0.37036).
        p.move(0.28417, 0.48252)
            .line(0.14707, 0.48252)
            .curve(0.17118, 0.37036, 0.14957, 0.44393, 0.15045, 0.40585)
            .curve(0.29905, 0.41967, 0.21419, 0.38695, 0.25706, 0.40348)
            .curve(0.28417, 0.48252, 0.29409, 0.44065, 0.28928, 0.46094)
            .close();
        fillWith(p.path(), fillColor);
    }
    {
        // The small dot.
        GroupPath p(g);
        // The dot has a radius of about 0.042 and sits about 0.24 from the middle, down to the
        // right, opposite the band and clear of the disc.
        p.move(0.71153, 0.66958)
            .curve(0.67020, 0.71143, 0.71158, 0.69324, 0.69379, 0.71126)
            .curve(0.62738, 0.66931, 0.64653, 0.71161, 0.62709, 0.69248)
            .curve(0.66982, 0.62763, 0.62765, 0.64689, 0.64735, 0.62755)
            .curve(0.71153, 0.66958, 0.69274, 0.62771, 0.71148, 0.64656)
            .close();
        fillWith(p.path(), fillColor);
    }
}

// MARK: Menu and padlock

void drawMenu(const gfx::Rect& frame, const gfx::Color& fillColor, bool menuOpen)
{
    gfx::Rect g = snapGroup(frame, nearest(0.2375), { 0.725, -0.5, 1 }, { 0.23742, -0.49, 0.99 }, nearest(0.775));
    // Exactly one of the two triangles is drawn. It takes the top fifth of the group, above the
    // bars, which are the same in both states.
    if (menuOpen) {
        GroupPath down(g);
        down.move(0.66652, 0).line(0.49974, 0.20352).line(0.33296, 0).line(0.66652, 0).close();
        fillWith(down.path(), fillColor);
    }
    if (!menuOpen) {
        // The closed state's triangle is the other one turned by half a turn: x becomes 1 − x and
        // y becomes 0.20358 − y, so the tip moves from (0.49974, 0.20352) to (0.50026, 0.00006).
        GroupPath up(g);
        up.move(0.33348, 0.20358).line(0.50026, 0.00006).line(0.66704, 0.20358).line(0.33348, 0.20358).close();
        fillWith(up.path(), fillColor);
    }
    // The bars, bottom first, each with half-elliptical ends.
    auto bar = [&](double t, double u, double m, double l, double b) {
        // t and b are the bar's top and bottom, m its middle, and u and l the heights of the
        // handles at the ends. For the lowest bar the half height is 0.06868 and u lies 0.03075
        // below t, which leaves 0.5523 of the half height as the handle's length, as a quarter
        // ellipse needs.
        GroupPath p(g);
        p.move(0.07407, t).line(0.92593, t);
        p.curve(1, m, 0.96684, t, 1, u).curve(0.92593, b, 1, l, 0.96684, b);
        p.line(0.07407, b);
        p.curve(0, m, 0.03316, b, 0, l).curve(0.07407, t, 0, u, 0.03316, t);
        p.close();
        fillWith(p.path(), fillColor);
    };
    // Each bar is 0.13736 high. The gap between the lower two is 0.13736 as well, but the one
    // above the middle bar is 0.12019, so the top bar's numbers cannot be had by repeating the
    // same step.
    bar(0.86264, 0.89339, 0.93132, 0.96925, 1);
    bar(0.58792, 0.61867, 0.6566, 0.69453, 0.72528);
    bar(0.33037, 0.36112, 0.39905, 0.43698, 0.46773);
}

void drawLockAspect(const gfx::Rect& frame, const gfx::Color& fillColor, bool locked)
{
    // Some handles below lie outside 0 to 1 although the curves hardly do: the handle at x =
    // 1.04581 pulls the body's right side out to about 1. Pulling such handles back inside would
    // flatten the body.
    gfx::Rect g = snapGroup(frame, nearest(0.2125), { 0.775, -0.5, 1 }, nearest(0.10001), nearest(0.9));
    // The closed padlock needs three contours, body, opening and keyhole, because the shackle
    // encloses its opening completely. The two inner ones run against the body and are thereby cut
    // out of it.
    if (locked) {
        GroupPath p(g);
        // The keyhole from its node above the slot, anticlockwise.
        p.move(0.44864, 0.73144)
            .curve(0.44873, 0.78236, 0.44864, 0.74841, 0.44829, 0.76539)
            .curve(0.49713, 0.82199, 0.44933, 0.80542, 0.46935, 0.82156)
            .curve(0.5472, 0.7816, 0.52568, 0.82244, 0.54685, 0.80568)
            .curve(0.54706, 0.69739, 0.54761, 0.75354, 0.54794, 0.72545)
            .curve(0.56935, 0.65475, 0.54653, 0.68072, 0.54967, 0.66769)
            .curve(0.56844, 0.5581, 0.60811, 0.62926, 0.60544, 0.58513)
            .curve(0.43066, 0.55591, 0.53114, 0.53084, 0.46996, 0.52987)
            .curve(0.42371, 0.65239, 0.39208, 0.58147, 0.38625, 0.62631)
            .curve(0.44882, 0.70208, 0.44541, 0.6675, 0.45096, 0.68262)
            .curve(0.44864, 0.73144, 0.44775, 0.71181, 0.44864, 0.72165)
            .close();
        // The opening inside the shackle, anticlockwise.
        p.move(0.24722, 0.41728)
            .curve(0.74507, 0.41566, 0.41688, 0.33402, 0.57969, 0.33357)
            .curve(0.7448, 0.27887, 0.74507, 0.36979, 0.74631, 0.32431)
            .curve(0.52077, 0.10798, 0.74187, 0.1901, 0.64566, 0.11729)
            .curve(0.2582, 0.24674, 0.39929, 0.09892, 0.27842, 0.1591)
            .curve(0.24722, 0.41728, 0.24555, 0.30157, 0.25038, 0.35849)
            .close();
        // The body and the closed shackle, clockwise.
        p.move(0.525, 0.99937)
            .curve(0.11271, 0.87115, 0.37067, 1.00586, 0.21644, 0.96206)
            .curve(0.05766, 0.47917, -0.01287, 0.76108, -0.03686, 0.60481)
            .curve(0.09977, 0.35181, 0.08921, 0.43724, 0.10115, 0.39751)
            .curve(0.10882, 0.22699, 0.09852, 0.3102, 0.09708, 0.26734)
            .curve(0.54559, 0.00156, 0.15209, 0.07837, 0.33293, -0.01325)
            .curve(0.89056, 0.24039, 0.71787, 0.01356, 0.87176, 0.11763)
            .curve(0.89651, 0.37129, 0.89722, 0.28385, 0.89612, 0.32764)
            .curve(0.98285, 0.56133, 0.89716, 0.44253, 0.95519, 0.49548)
            .curve(0.74097, 0.95522, 1.04581, 0.71117, 0.92873, 0.88256)
            .curve(0.525, 0.99937, 0.67263, 0.98167, 0.59881, 0.99627)
            .close();
        fillWith(p.path(), fillColor);
    }
    // With the shackle open, its inside is joined to the surroundings, so one outline follows the
    // shackle's outer and inner edges and the keyhole is the only hole. The right leg is missing
    // from y = 0.18749 to 0.35937. Points such as (0.25820, 0.24674) and the whole keyhole are
    // shared with the closed drawing; change both, or the lock jumps when it is toggled.
    if (!locked) {
        GroupPath p(g);
        // The body and the open shackle, clockwise from the top of the arch.
        p.move(0.54559, 0.00156)
            .curve(0.87379, 0.18749, 0.69244, 0.01179, 0.82593, 0.08892)
            .line(0.70487, 0.18749)
            .curve(0.52077, 0.10798, 0.66491, 0.14407, 0.59837, 0.11377)
            .curve(0.2582, 0.24674, 0.39929, 0.09892, 0.27842, 0.1591)
            .curve(0.24722, 0.41728, 0.24555, 0.30157, 0.25038, 0.35849)
            .curve(0.74507, 0.41566, 0.41688, 0.33402, 0.57969, 0.33357)
            .curve(0.74542, 0.35937, 0.74507, 0.39684, 0.74528, 0.37808)
            .line(0.89643, 0.35937)
            .line(0.89651, 0.37129)
            .curve(0.98285, 0.56133, 0.89716, 0.44253, 0.95519, 0.49548)
            .curve(0.74097, 0.95522, 1.04581, 0.71117, 0.92873, 0.88256)
            .curve(0.525, 0.99937, 0.67263, 0.98167, 0.59881, 0.99627)
            .curve(0.11271, 0.87115, 0.37067, 1.00586, 0.21644, 0.96206)
            .curve(0.03797, 0.50863, -0.00322, 0.76953, -0.03257, 0.62855)
            .curve(0.05766, 0.47917, 0.04384, 0.49866, 0.0504, 0.48882)
            .curve(0.09977, 0.35181, 0.08921, 0.43724, 0.10115, 0.39751)
            .curve(0.10882, 0.22699, 0.09852, 0.3102, 0.09708, 0.26734)
            .curve(0.54559, 0.00156, 0.15209, 0.07837, 0.33293, -0.01325)
            .close();
        // The keyhole, anticlockwise.
        p.move(0.43066, 0.55591)
            .curve(0.42371, 0.65239, 0.39208, 0.58147, 0.38625, 0.62631)
            .curve(0.44882, 0.70208, 0.44541, 0.6675, 0.45096, 0.68262)
            .curve(0.44864, 0.73144, 0.44775, 0.71181, 0.44864, 0.72165)
            .curve(0.44873, 0.78236, 0.44864, 0.74841, 0.44829, 0.76539)
            .curve(0.49713, 0.82199, 0.44933, 0.80542, 0.46935, 0.82156)
            .curve(0.5472, 0.7816, 0.52568, 0.82244, 0.54685, 0.80568)
            .curve(0.54706, 0.69739, 0.54761, 0.75354, 0.54794, 0.72545)
            .curve(0.56935, 0.65475, 0.54653, 0.68072, 0.54967, 0.66769)
            .curve(0.56844, 0.5581, 0.60811, 0.62926, 0.60544, 0.58513)
            .curve(0.43066, 0.55591, 0.53114, 0.53084, 0.46996, 0.52987)
            .close();
        fillWith(p.path(), fillColor);
    }
}

// The drawing is a template argument, so each instance is a plain function taking only the
// arguments and can stand in the table beside the other entries. The one flag serves as menuOpen
// for one drawing and as locked for the other.
template <void (*Draw)(const gfx::Rect&, const gfx::Color&, bool)> void flagEntry(const DrawingArguments& a)
{
    Draw(a.frame, a.fillColor, a.flag);
}

}

// The drawings are in an unnamed namespace, so code outside reaches them through the entries added
// here.
void registerSortAndEditIconArt(DrawingRegistry& registry)
{
    struct Row {
        const char* name;
        const char* thirdLabel; // Null for the drawings of a frame and a colour alone.
        DrawingEntry entry;
    };
    // A row's label and entry have to agree: a null label goes with frameEntry, a colour's label
    // with twoColourEntry and a flag's label with flagEntry. A mismatch still compiles, but the
    // selector would then name an argument that the drawing does not read.
    const Row rows[] = {
        { "drawSort", nullptr, frameEntry<drawSort> },
        { "drawEditFolder", nullptr, frameEntry<drawEditFolder> },
        { "drawPinch", nullptr, frameEntry<drawPinch> },
        { "drawSnail", nullptr, frameEntry<drawSnail> },
        { "drawPlusButton", nullptr, frameEntry<drawPlusButton> },
        { "drawMinusButton", nullptr, frameEntry<drawMinusButton> },
        { "drawSquareGridIcon", nullptr, frameEntry<drawSquareGridIcon> },
        { "drawFocus", nullptr, frameEntry<drawFocus> },
        { "drawPalette", "strokeColor", twoColourEntry<drawPalette> },
        { "drawGridIcon", "fadeColor", twoColourEntry<drawGridIcon> },
        { "drawBrightnessButton", nullptr, frameEntry<drawBrightnessButton> },
        { "drawMenu", "menuOpen", flagEntry<drawMenu> },
        { "drawDeleteButton", nullptr, frameEntry<drawDeleteButton> },
        { "drawLockAspect", "locked", flagEntry<drawLockAspect> },
        { "drawReset", nullptr, frameEntry<drawReset> },
        { "drawPlusPlusButton", nullptr, frameEntry<drawPlusPlusButton> },
        { "drawMinusMinusButton", nullptr, frameEntry<drawMinusMinusButton> },
        { "drawIpro", nullptr, frameEntry<drawIpro> },
    };
    // A null third label is tested for and kept out of the label list. drawMenu gets frame,
    // fillColor and menuOpen, drawSort only the first two.
    for (auto& row : rows) {
        std::string selector = row.thirdLabel ? makeSelector(row.name, { "frame", "fillColor", row.thirdLabel })
                                              : makeSelector(row.name, { "frame", "fillColor" });
        registry.add(MenuButtons::className, selector, row.entry);
    }
}

}
