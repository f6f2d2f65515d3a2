// Menu icons: the camera-move, trail, tripod, move, point-of-view, keyframe, target, remote, screen-mode,
// home, check, review, magnifier and the PDF and image badge drawings, and their registration under their
// selectors.

#include "app/art/MenuButtons.h"

#include "app/art/ArtGeometry.h"
#include "app/art/ArtInternal.h"
#include "app/art/DrawingRegistry.h"
#include "app/art/QuarterOutline.h"
#include "app/art/SmoothOutline.h"

#include "platform/graphics/BezierPath.h"

#include <cmath>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace orv {

namespace {

using Direction = GroupPath::Direction;

// Places an edge on the whole step nearest to k of the reference's extent. In the triples written
// out by hand below, o and c likewise add up to 0.5, which keeps a snapped edge within half a unit
// of its exact place. There c only shifts the grid: { 0.93647, 0.27, 0.23 } lands on a whole
// number plus 0.23. A triple whose sum differs from 0.5 would pull its edge to one side.
constexpr EdgeTriple nearest(double k)
{
    // The half added before the floor turns it into rounding: an extent of 30 with k 0.89333 gives
    // 26.8 + 0.5 = 27.3, so 27. An exact half goes up, 8.5 becoming 9.
    return { k, 0.5, 0 };
}

// MARK: Outline helpers

/// An arc about a centre from the current point `from` to `to`, its radius changing evenly between theirs; worked
/// in design units so that it is round in points.
void turnAbout(GroupPath& p, const Design& d, gfx::Point centre, gfx::Point from, gfx::Point to)
{
    // Only curves are appended, without a move, so the path must already stand at `from`;
    // otherwise the first piece would start from wherever the path was left.
    for (const ArcPiece& a : arcAbout(d, centre, from, to))
        p.curve(a.to.x, a.to.y, a.c1.x, a.c1.y, a.c2.x, a.c2.y);
}

// MARK: Review

void drawReview(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    // In a frame 30 by 30 the left edge is floor(2.895 + 0.26) + 0.24 = 3.24 and the right one 27,
    // a width of 23.76; the top is 12.8 and the bottom 17, a height of 4.2. A star takes about
    // 0.18 of that width, roughly 4.26, and so comes out about as wide as it is high.
    gfx::Rect g = snapGroup(frame, { 0.09651, 0.26, 0.24 }, nearest(0.89333), { 0.43733, -0.3, 0.8 }, nearest(0.57333));
    GroupPath p(g);
    // One star, counter-clockwise from its top tip, moved right by s.
    auto star = [&p](double s) {
        // The shift s is added to the x of end points and controls alike, and never to a y. A
        // control left without it would stay behind at the first star and drag its curve across
        // the row.
        p.move(0.08726 + s, 0.00610).curve(0.08521 + s, 0.01829, 0.08649 + s, 0.00948, 0.08580 + s, 0.01354);
        p.line(0.06522 + s, 0.35365).line(0.00525 + s, 0.35365);
        p.curve(0.00217 + s, 0.35974, 0.00413 + s, 0.35379, 0.00310 + s, 0.35582);
        p.curve(0.00012 + s, 0.37194, 0.00131 + s, 0.36313, 0.00063 + s, 0.36719);
        p.curve(0.00012 + s, 0.39328, -0.00004 + s, 0.37955, -0.00004 + s, 0.38666);
        p.curve(0.00217 + s, 0.40852, 0.00062 + s, 0.39942, 0.00130 + s, 0.40450);
        p.line(0.04830 + s, 0.62193).line(0.03190 + s, 0.96033);
        p.curve(0.03190 + s, 0.97863, 0.03175 + s, 0.96643, 0.03175 + s, 0.97253);
        p.curve(0.03395 + s, 0.99387, 0.03241 + s, 0.98482, 0.03310 + s, 0.98990);
        p.curve(0.03651 + s, 0.99997, 0.03479 + s, 0.99768, 0.03564 + s, 0.99971);
        p.curve(0.03959 + s, 0.99387, 0.03779 + s, 1.00027, 0.03882 + s, 0.99824);
        p.line(0.08982 + s, 0.80180).line(0.14005 + s, 0.99387);
        p.curve(0.14313 + s, 0.99997, 0.14117 + s, 0.99825, 0.14220 + s, 1.00029);
        p.curve(0.14620 + s, 0.99387, 0.14434 + s, 0.99975, 0.14536 + s, 0.99772);
        p.curve(0.14774 + s, 0.97863, 0.14706 + s, 0.98989, 0.14758 + s, 0.98481);
        p.curve(0.14774 + s, 0.96033, 0.14823 + s, 0.97255, 0.14823 + s, 0.96646);
        p.line(0.13134 + s, 0.62193).line(0.17798 + s, 0.40852);
        p.curve(0.17952 + s, 0.39328, 0.17885 + s, 0.40456, 0.17937 + s, 0.39948);
        p.curve(0.17952 + s, 0.37499, 0.18003 + s, 0.38715, 0.18003 + s, 0.38105);
        p.curve(0.17798 + s, 0.35974, 0.17936 + s, 0.36872, 0.17885 + s, 0.36364);
        p.curve(0.17491 + s, 0.35365, 0.17706 + s, 0.35581, 0.17603 + s, 0.35377);
        p.line(0.11494 + s, 0.35365).line(0.09495 + s, 0.01829);
        p.curve(0.09341 + s, 0.00610, 0.09478 + s, 0.01359, 0.09427 + s, 0.00953);
        p.curve(0.09033 + s, 0.00000, 0.09248 + s, 0.00220, 0.09146 + s, 0.00017);
        p.curve(0.08726 + s, 0.00610, 0.08930 + s, 0.00016, 0.08827 + s, 0.00219);
        p.close();
    };
    // The shifts are multiples of 0.205025, from none to four. A star is about 0.1794 wide, which
    // leaves a gap of 0.0256, and the last one ends at 0.8201 + 0.17952 = 0.99962, just inside the
    // group. The stars don't overlap, so the order of these calls doesn't show.
    star(0.205025);
    star(0);
    star(0.615075);
    star(0.41005);
    star(0.8201);
    fillWith(p.path(), fillColor);
}

// MARK: Camera move, tripod and move

void drawCameraMove(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    // In a frame 61 by 61 the edges come to 4 and 57.82 across and to 6 and 49.37 down, so the
    // group is 53.82 by 43.37.
    gfx::Rect g
        = snapGroup(frame, nearest(0.06557), { 0.94435, -0.32, 0.82 }, { 0.09836, -0.5, 1 }, { 0.81077, 0.13, 0.37 });
    // The group's size as a share of the frame's side, close to the spans of the unsnapped edges:
    // 0.94435 − 0.06557 = 0.87878 across and 0.81077 − 0.09836 = 0.71241 down. The arcs need it
    // because equal fractions in x and y are different lengths here, and a circle worked in plain
    // fractions would come out wider than high.
    const Design design { 0.8782, 0.7137 };
    // The centres of the two half turns that join the rows of the route. Each lies halfway between
    // the middles of its two rows: the top row's middle is 0.08775 and the middle row's 0.44166,
    // which gives 0.2647; the middle and bottom rows give 0.6186 in the same way. If a row moves,
    // the centre must follow.
    const gfx::Point right { 0.5647, 0.2647 }, left { 0.1586, 0.6186 };
    GroupPath p(g);
    // The x-mark where the route starts.
    p.polygon({ { 0.02571, 0.17535 }, { 0.07529, 0.11402 }, { 0.12488, 0.17535 }, { 0.14617, 0.14902 },
        { 0.09659, 0.08768 }, { 0.14617, 0.02634 }, { 0.12488, 0 }, { 0.07529, 0.06134 }, { 0.02571, 0 },
        { 0.00441, 0.02634 }, { 0.05400, 0.08768 }, { 0.00441, 0.14902 } });
    // A straight dash, from its lower-left corner: right, up, left and down.
    auto dash = [&p](double x0, double x1, double y0, double y1) {
        // Since y grows downwards, y1 is the lower edge. The last line returns to the first
        // corner, so the close adds no length.
        p.move(x0, y1).line(x1, y1).line(x1, y0).line(x0, y0).line(x0, y1).close();
    };
    // A piece of the route's turns: a run of corners joined by straight ends (false) and arcs about the turn's
    // centre (true), closed with an arc or a straight end back to the first corner.
    struct Corner {
        // Tells how the edge that arrives at this corner is drawn, not the edge that leaves it.
        bool arc;
        // The corner in fractions of the group, the end point of its edge.
        double x, y;
    };
    // Takes the centre, the first corner and then the end of each edge in order. The lists below
    // all finish by repeating the first corner, so that the last edge, which may be an arc, is
    // drawn explicitly; a close alone could only join the ends with a straight line.
    auto bent = [&p, &design](gfx::Point centre, double x, double y, std::initializer_list<Corner> corners) {
        p.move(x, y);
        // Follows the path's current point, because an arc needs to know where it starts as well
        // as where it ends.
        gfx::Point at { x, y };
        for (const Corner& c : corners) {
            if (c.arc)
                turnAbout(p, design, centre, at, { c.x, c.y });
            else
                p.line(c.x, c.y);
            // Updated after straight edges too. Otherwise an arc that follows a line would be
            // computed from the corner before it and would not join up.
            at = { c.x, c.y };
        }
        p.close();
    };
    // Short names for the flag of a corner, to keep the tables below narrow: L for a straight
    // edge, A for an arc.
    constexpr bool L = false, A = true;
    // The upper and lower edges of the three straight rows. Each row is 0.03726 high and lies
    // 0.35391 below the one above, for example 0.42303 − 0.06912.
    const double top0 = 0.06912, top1 = 0.10638, mid0 = 0.42303, mid1 = 0.46029, low0 = 0.77694, low1 = 0.81420;
    // Within a row the dashes start 0.09035 apart and are 0.04518 long, so a gap is as long as a
    // dash: T1 starts at 0.17656, T2 at 0.26691 and T3 at 0.35726. The calls don't follow the
    // route; the labels T, M and B with their numbers tell where each dash sits in its row.
    dash(0.26691, 0.31209, top0, top1); // T2
    dash(0.27105, 0.31623, low0, low1); // B2
    dash(0.36366, 0.40884, mid0, mid1); // M3
    dash(0.27331, 0.31849, mid0, mid1); // M4
    dash(0.18296, 0.22814, mid0, mid1); // M5
    dash(0.17656, 0.22174, top0, top1); // T1
    dash(0.36140, 0.40658, low0, low1); // B3
    dash(0.18070, 0.22588, low0, low1); // B1
    // The dashes of the right turn, R1 to R4, share the centre `right`, and those of the left
    // turn, L1 to L5, share `left`. The common centre is what lines them up as one bend.
    bent(right, 0.62476, 0.40448,
        { { L, 0.63890, 0.43738 }, { A, 0.67856, 0.40031 }, { L, 0.65687, 0.37448 }, { A, 0.62476, 0.40448 } }); // R4
    dash(0.45175, 0.49693, low0, low1); // B4
    bent(right, 0.61963, 0.12156,
        { { A, 0.65278, 0.14976 }, { L, 0.67352, 0.12275 }, { A, 0.63256, 0.08794 }, { L, 0.61963, 0.12156 } }); // R1
    dash(0.44761, 0.49279, top0, top1); // T4
    // Both long edges are arcs about the same centre, which keeps the dash evenly thick. In design
    // units the outer edge runs about 0.139 from the centre and the inner one about 0.112; the
    // difference of 0.027 matches the height of a straight dash, 0.03726 × 0.7137.
    bent(right, 0.70702, 0.34991,
        { { A, 0.72137, 0.29099 }, { L, 0.69153, 0.28604 }, { A, 0.67993, 0.33365 }, { L, 0.70702, 0.34991 } }); // R3
    bent(left, 0.13562, 0.42492,
        { { A, 0.08811, 0.44311 }, { L, 0.10147, 0.47651 }, { A, 0.13986, 0.46180 }, { L, 0.13562, 0.42492 } }); // L1
    bent(left, 0.01682, 0.70642,
        { { A, 0.04588, 0.75633 }, { L, 0.06727, 0.73008 }, { A, 0.04373, 0.68970 }, { L, 0.01682, 0.70642 } }); // L4
    // This dash lies at the far left of its turn and begins on the group's left edge, x = 0. Both
    // its long edges are split into two arcs at about the height of the centre, 0.6186, which is
    // why it has six edges where its neighbours have four.
    bent(left, 0, 0.61858,
        { { A, 0.00176, 0.64781 }, { L, 0.03155, 0.64231 }, { A, 0.03012, 0.61855 }, { A, 0.03185, 0.59251 },
            { L, 0.00214, 0.58636 }, { A, 0, 0.61858 } }); // L3
    dash(0.45401, 0.49919, mid0, mid1); // M2
    bent(right, 0.67730, 0.18929,
        { { A, 0.69064, 0.23621 }, { L, 0.72029, 0.22958 }, { A, 0.70378, 0.17152 }, { L, 0.67730, 0.18929 } }); // R2
    bent(left, 0.08600, 0.79263,
        { { A, 0.13328, 0.81173 }, { L, 0.13798, 0.77492 }, { A, 0.09973, 0.75948 }, { L, 0.08600, 0.79263 } }); // L5
    dash(0.35726, 0.40244, top0, top1); // T3
    bent(left, 0.04757, 0.47870,
        { { A, 0.01790, 0.52804 }, { L, 0.04460, 0.54529 }, { A, 0.06862, 0.50535 }, { L, 0.04757, 0.47870 } }); // L2
    // The top row ends inside this dash. It is straight up to about x = 0.5647, directly above the
    // turn's centre, and bends from there on, so it can't be drawn with the plain dash helper.
    bent(right, 0.53781, 0.06905,
        { { L, 0.53781, 0.10630 }, { L, 0.56467, 0.10630 }, { A, 0.58105, 0.10759 }, { L, 0.58484, 0.07063 },
            { A, 0.56469, 0.06905 }, { L, 0.53781, 0.06905 } }); // T5
    dash(0.54210, 0.58728, low0, low1); // B5
    // The counterpart of T5 where the turn runs into the middle row: straight to the left of the
    // centre's x, bent to the right of it.
    bent(right, 0.56469, 0.42296,
        { { L, 0.54425, 0.42296 }, { L, 0.54425, 0.46021 }, { L, 0.56469, 0.46021 }, { A, 0.59188, 0.45733 },
            { L, 0.58674, 0.42061 }, { A, 0.56469, 0.42296 } }); // M1
    // The x-mark and all the dashes are painted here as one path, before the camera.
    fillWith(p.path(), fillColor);

    // The camera: a body with rounded corners and a hood widening to the right.
    GroupPath camera(g);
    // The bottom dashes B2 to B5 lie inside the camera's body. As a path of its own the camera
    // simply paints over them; in one shared path an even-odd rule would turn them into holes. The
    // hood mirrors itself about y = 0.812, also the middle of the body, which runs from 0.624 to
    // 1.
    camera.move(0.97649, 0.65492).line(0.79298, 0.76802).line(0.79298, 0.64795);
    // The body's corners take 0.01937 of the width but 0.02395 of the height. Multiplied by the
    // design size both are about 0.017, so the corners look round although the fractions differ.
    camera.curve(0.77361, 0.62400, 0.79298, 0.63478, 0.78425, 0.62400).line(0.29041, 0.62400);
    camera.curve(0.27105, 0.64795, 0.27977, 0.62400, 0.27105, 0.63478).line(0.27105, 0.97605);
    camera.curve(0.29041, 1, 0.27105, 0.98923, 0.27977, 1).line(0.77361, 1);
    camera.curve(0.79298, 0.97605, 0.78425, 1, 0.79298, 0.98923).line(0.79298, 0.85598).line(0.97649, 0.96908);
    camera.curve(1, 0.95148, 0.98719, 0.97600, 1, 0.96641).line(1, 0.67251);
    camera.curve(0.97649, 0.65492, 1, 0.65760, 0.98719, 0.64800).close();
    fillWith(camera.path(), fillColor);
}

// Paints three shapes one after another: the filled body and two stroked legs. The legs can't join
// the body's path because they are bare lines without an area to fill.
void drawTripod(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    // With an offset of 0 and a c of 0.5, the lower edge stops halfway between two whole steps
    // from the frame's edge. A side of 40 gives 33.25, floored to 33, so 33.5; the other edges are
    // 11, 31 and 7, and the group is 20 by 26.5.
    gfx::Rect g = snapGroup(frame, nearest(0.275), nearest(0.775), nearest(0.17501), { 0.83125, 0, 0.5 });
    GroupPath body(g);
    body.polygon({ { 0.66666, 0.09712 }, { 0.66666, 0 }, { 0, 0 }, { 0, 0.42975 }, { 0.66666, 0.42975 },
        { 0.66666, 0.33348 }, { 1, 0.42975 }, { 1, 0 } });
    fillWith(body.path(), fillColor);
    // The legs are two-point lines at any size.
    GroupPath rightLeg(g);
    // Both legs meet at (0.38749, 0.42856), a little above the body's lower edge at 0.42975, so no
    // gap opens between them and the body. If that edge moves up, this point must move with it.
    rightLeg.move(0.38749, 0.42856).line(0.7125, 1);
    // The width is in the units of the frame and does not grow with the group, unlike the points
    // of the line.
    strokeWith(rightLeg.path(), fillColor, 2);
    GroupPath leftLeg(g);
    leftLeg.move(0.03749, 0.98095).line(0.38749, 0.42856);
    strokeWith(leftLeg.path(), fillColor, 2);
}

// Four hollow triangles point outwards around a ring. Every hollow is a second contour inside the
// first that runs the other way.
void drawMove(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    // A side of 30 puts the left edge at floor(3.96 − 0.4) + 0.9 = 3.9, the top at 3.79 and the
    // right and bottom at 26, a group of 22.1 by 22.21.
    gfx::Rect g = snapGroup(frame, { 0.132, -0.4, 0.9 }, nearest(0.86667), { 0.13053, -0.29, 0.79 }, nearest(0.86667));
    GroupPath p(g);
    // Each triangle's outer edge anticlockwise, its inner edge clockwise.
    p.polygon({ { 0.33694, 0.22581 }, { 0.65952, 0.22581 }, { 0.49823, 0 } });
    // Running against its outer triangle, this contour brings the winding back to zero, so it is a
    // hole under the non-zero rule as well as under even-odd. Reversing the order of its corners
    // would fill the triangle solid under the non-zero rule.
    p.polygon({ { 0.59694, 0.19355 }, { 0.39968, 0.19355 }, { 0.49823, 0.05548 } });
    // The triangles follow in the order up, right, down, left, each with its hole straight after
    // it.
    p.polygon({ { 0.77419, 0.33871 }, { 0.77419, 0.66129 }, { 1, 0.5 } });
    p.polygon({ { 0.80645, 0.40145 }, { 0.94452, 0.5 }, { 0.80645, 0.59855 } });
    p.polygon({ { 0.49823, 1 }, { 0.65952, 0.77419 }, { 0.33694, 0.77419 } });
    p.polygon({ { 0.49823, 0.94452 }, { 0.39968, 0.80645 }, { 0.59694, 0.80645 } });
    p.polygon({ { 0.22581, 0.66129 }, { 0.22581, 0.33871 }, { 0, 0.5 } });
    p.polygon({ { 0.19355, 0.59855 }, { 0.05548, 0.5 }, { 0.19355, 0.40145 } });
    // The ring: its outer circle from the right anticlockwise, its inner one from the left clockwise.
    p.ellipse(0.40484, 0.59839, 0.40323, 0.59677, 1, Direction::counterClockwise);
    // The inner circle shares the outer one's centre and is 0.03226 smaller all round, the same as
    // the band along the base of a triangle, 0.22581 − 0.19355.
    p.ellipse(0.43710, 0.56613, 0.43548, 0.56452, 3, Direction::clockwise);
    fillWith(p.path(), fillColor);
}

// MARK: Trail and keyframes

/// A dash of the trail: a band `thickness` thick along the gentle curve through three centre points, with round
/// ends, traced anticlockwise on screen. Worked in design units.
void trailDash(GroupPath& p, const Design& d, gfx::Point f0, gfx::Point f1, gfx::Point f2, double thickness)
{
    // Into design units first: normals and the thickness have to be measured where a length is the
    // same in both directions. In fractions the dash would be thicker one way than the other.
    gfx::Point c0 = d.in(f0), c1 = d.in(f1), c2 = d.in(f2);
    // The quadratic through the three points, the middle one halfway along it.
    gfx::Point q = c1 * 2 - (c0 + c2) * 0.5;
    // A quadratic leaves its start towards the control and reaches its end coming from it, so
    // these are the directions at the two ends. The control must differ from both ends, or there
    // is no direction to take.
    gfx::Point d0 = unitVector(q - c0), d2 = unitVector(c2 - q);
    // The directions turned by a quarter: a dash heading right, (1, 0), gets the normal (0, 1),
    // which points down the screen.
    gfx::Point n0 { -d0.y, d0.x }, n2 { -d2.y, d2.x };
    // The centre line lies in the middle, so each side is half the thickness away from it; the
    // round ends use the same length as their radius.
    double h = thickness / 2;
    // The cosine of the angle between the end normals. Dividing by 1 + dot puts the shifted
    // control where the two shifted end tangents cross: a straight dash has dot 1 and moves it by
    // n × h, a quarter turn has dot 0 and moves it by about 1.41 h. Normals pointing opposite ways
    // would divide by zero, so a dash must never turn right back.
    double dot = n0.x * n2.x + n0.y * n2.y;
    gfx::Point shift = (n0 + n2) * (h / (1 + dot));
    // Side a runs along +n, side b along −n.
    gfx::Point a0 = c0 + n0 * h, a2 = c2 + n2 * h, qa = q + shift;
    // The other side is the same offset with the opposite sign, so the centre line stays midway at
    // both ends.
    gfx::Point b0 = c0 - n0 * h, b2 = c2 - n2 * h, qb = q - shift;
    auto quadratic = [&](gfx::Point from, gfx::Point control, gfx::Point to) {
        // A quadratic is written exactly as a cubic by placing each control two thirds of the way
        // from its end to the single control. With ends at 0 and the control at 3 the cubic's
        // controls are 2, and both forms reach 1.5 halfway. The results go back to fractions,
        // which is what the path takes.
        gfx::Point k1 = d.out(from + (control - from) * (2.0 / 3)), k2 = d.out(to + (control - to) * (2.0 / 3));
        gfx::Point e = d.out(to);
        p.curve(e.x, e.y, k1.x, k1.y, k2.x, k2.y);
    };
    auto cap = [&](gfx::Point from, gfx::Point centre, gfx::Point outward, gfx::Point to) {
        // The cap is a half circle about the end of the centre line, built from two quarters that
        // meet at the tip, h beyond that end. `across` runs from one side to the other and is the
        // shared direction at the tip, so the quarters join without a kink.
        gfx::Point tip = centre + outward * h, across = unitVector(to - from);
        fittedCurve(p, d, from, tip, outward, across);
        fittedCurve(p, d, tip, to, across, outward * -1);
    };
    // With y down, +n lies to the right of the way along the dash: out along that side and back along the other
    // goes anticlockwise on screen.
    gfx::Point start = d.out(a0);
    // The four parts have to follow in this order, since each starts where the one before it
    // ended: one side out, the far cap, the other side back, the near cap. The last cap ends at a0
    // again, where the path began.
    p.move(start.x, start.y);
    quadratic(a0, qa, a2);
    cap(a2, c2, d2, b2);
    quadratic(b2, qb, b0);
    // At the near end outwards means against the dash's direction, hence the reversed d0.
    cap(b0, c0, d0 * -1, a0);
    p.close();
}

// The dashes, the x-mark and the arrow head are collected in one path and painted with one fill.
void drawTrail(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, nearest(0.12), nearest(0.88), nearest(0.16), nearest(0.81333));
    // The spans of the edges above: 0.88 − 0.12 = 0.76 across and 0.81333 − 0.16, about 0.65,
    // down. Changing an edge means changing this too, or the round ends turn oval.
    const Design design { 0.76, 0.65 };
    // In the fractions of the group this is about 0.041 of the width but 0.048 of the height, the
    // reason it is kept in design units.
    constexpr double thickness = 0.031; // Of the frame's side.
    GroupPath p(g);
    auto dash = [&](gfx::Point a, gfx::Point b, gfx::Point c) { trailDash(p, design, a, b, c, thickness); };
    // Each dash is given by its start, its middle and its end on the centre line, in the direction
    // of travel along the trail.
    dash({ 0.160, 0.955 }, { 0.216, 0.975 }, { 0.275, 0.970 }); // 1
    // The x-mark: two crossed bars with round ends.
    SmoothOutline(p, design, 0.01692, 0.81691)
        .curve(0.00701, 0.85665)
        .line(0.03241, 0.88575)
        .line(0.00701, 0.91485)
        .curve(0.00554, 0.94921)
        .curve(0.03551, 0.94750)
        .line(0.06091, 0.91840)
        .line(0.08630, 0.94750)
        .curve(0.11626, 0.94921)
        .curve(0.11480, 0.91485)
        .line(0.08940, 0.88575)
        .line(0.11480, 0.85665)
        .curve(0.12000, 0.82927)
        .curve(0.09806, 0.81691)
        .curve(0.08630, 0.82329)
        .line(0.06091, 0.85239)
        .line(0.03551, 0.82329)
        .curve(0.01692, 0.81691)
        .close();
    // The numbers count the dashes along the trail from the x-mark to the arrow head, not in the
    // order drawn. They don't touch one another, so 6, 5, 4 can stand in reverse without changing
    // the picture.
    dash({ 0.369, 0.891 }, { 0.390, 0.828 }, { 0.390, 0.760 }); // 2
    dash({ 0.347, 0.634 }, { 0.321, 0.572 }, { 0.306, 0.505 }); // 3
    dash({ 0.718, 0.451 }, { 0.779, 0.462 }, { 0.839, 0.450 }); // 6
    dash({ 0.533, 0.289 }, { 0.584, 0.326 }, { 0.623, 0.379 }); // 5
    dash({ 0.325, 0.380 }, { 0.363, 0.324 }, { 0.416, 0.286 }); // 4
    dash({ 0.936, 0.373 }, { 0.968, 0.315 }, { 0.981, 0.247 }); // 7
    // The arrow head: a rounded corner with a short stem from its inner corner.
    SmoothOutline(p, design, 0.88973, 0)
        .curve(0.87362, 0.02272)
        .line(0.87362, 0.11357)
        .curve(0.89345, 0.13660)
        .curve(0.91327, 0.11357)
        .line(0.91327, 0.07666, true)
        .curve(0.94300, 0.12563)
        .curve(0.96871, 0.13876)
        .curve(0.98017, 0.10931)
        .curve(0.94176, 0.04542, true)
        .line(0.97274, 0.04542)
        .curve(0.99285, 0.02272)
        .curve(0.97274, 0)
        .close();
    fillWith(p.path(), fillColor);
}

// Draws a marker with a flat top and a point at the bottom.
void drawAddkeyFrame(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, nearest(0.24), nearest(0.76), nearest(0.24), nearest(0.76));
    GroupPath p(g);
    p.polygon({ { 0, 0 }, { 0, 0.67272 }, { 0.52041, 0.99843 }, { 1, 0.67276 }, { 1, 0 } });
    // The marker's point stops at y = 0.99843. This sliver hangs from it down to the group's lower
    // edge, where it is 0.00488 of the width wide, so the shape ends in a tiny flat foot rather
    // than a sharp tip.
    p.polygon({ { 0.51807, 1 }, { 0.52295, 1 }, { 0.52041, 0.99843 } });
    fillWith(p.path(), fillColor);
}

// Draws a disc with a chevron cut out of it; whatever lies beneath the icon shows through the
// chevron.
void drawStartKeyframe(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    // Both spans are 0.73333 of the side. A frame of 30 gives the edges 4 and 26 both ways, a
    // group 22 by 22, so the disc is round.
    gfx::Rect g = snapGroup(frame, nearest(0.12), nearest(0.85333), nearest(0.14667), nearest(0.88));
    GroupPath p(g);
    // The chevron, anticlockwise, its left side a rounded notch.
    p.move(0.52342, 0.23636).line(0.25455, 0.23636).line(0.25455, 0.26072);
    p.curve(0.30145, 0.34481, 0.25455, 0.29516, 0.27235, 0.32707);
    // This cubic is really a straight line: its first control lies next to the start and its
    // second is the end point itself. The one that ends at (0.30145, 0.67337) mirrors it below the
    // chevron's middle, y = 0.50909.
    p.curve(0.34634, 0.37183, 0.30156, 0.34488, 0.34634, 0.37183);
    p.curve(0.40035, 0.42662, 0.36849, 0.38533, 0.38704, 0.40414);
    p.curve(0.34634, 0.64635, 0.44526, 0.50242, 0.42108, 0.60080);
    p.curve(0.30145, 0.67337, 0.34620, 0.64644, 0.30145, 0.67337);
    p.curve(0.25455, 0.75746, 0.27235, 0.69111, 0.25455, 0.72302);
    p.curve(0.25455, 0.78182, 0.25455, 0.75911, 0.25455, 0.78182);
    // The right-hand side comes to a point at x = 0.81818, at the height of the middle, and the
    // outline returns to where it began.
    p.line(0.52342, 0.78182).line(0.81818, 0.50909).line(0.52342, 0.23636).close();
    // The disc, clockwise from the right.
    p.move(1, 0.5).curve(0.5, 1, 1, 0.77614, 0.77614, 1).curve(0, 0.5, 0.22386, 1, 0, 0.77614);
    // The upper left quarter of the disc is split in two at (0.19793, 0.10153). That point is
    // 0.30207 and 0.39847 away from the centre, a distance of 0.5, so it lies on the same circle
    // as the rest.
    p.curve(0.19793, 0.10153, 0, 0.33735, 0.07766, 0.19284).curve(0.5, 0, 0.28184, 0.03781, 0.38651, 0);
    p.curve(1, 0.5, 0.77614, 0, 1, 0.22386).close();
    // The disc runs against the chevron inside it, and the two windings cancel there. The order of
    // the contours in the path doesn't matter, their directions do.
    fillWith(p.path(), fillColor);
}

// MARK: PDF and image badges

/// The badges' group and the black disc under their glyph.
gfx::Rect paintBadgeDisc(const gfx::Rect& frame)
{
    // The disc is opaque black whatever fill colour the caller passes; that colour is left for the
    // glyph.
    const gfx::Color discColor = gfx::Color::rgba(0, 0, 0, 1);
    gfx::Rect g = snapGroup(frame, nearest(0.025), nearest(0.975), nearest(0.025), nearest(0.975));
    // The group's width and height are whole numbers already, so this second snap leaves them as
    // they are: a frame of 30 gives edges 1 and 29, and 28 + 0.5 is floored to 28 again.
    gfx::Rect disc = snapGroup(g, nearest(0), nearest(1), nearest(0), nearest(1));
    // Painted straight away, so a caller that fills its glyph afterwards gets it on top of the
    // disc.
    fillWith(gfx::BezierPath::oval(disc), discColor);
    // The glyph's fractions are measured against this same group, which keeps it in place on the
    // disc.
    return g;
}

// The glyph is one path in which direction decides what is painted: the sheet and the band run
// anticlockwise, the letters and the opening clockwise as holes, and the counters of the letters
// anticlockwise again.
void drawPdf(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = paintBadgeDisc(frame);
    GroupPath p(g);
    // The document's upper part with its folded corner, then the opening of its lower part.
    p.polygon({ { 0.37769, 0.11541 }, { 0.22328, 0.29170 }, { 0.22328, 0.38171 }, { 0.26119, 0.38171 },
        { 0.26119, 0.31749 }, { 0.40529, 0.31749 }, { 0.40529, 0.15299 }, { 0.70805, 0.15299 }, { 0.70805, 0.38171 },
        { 0.74597, 0.38171 }, { 0.74597, 0.11541 } });
    // Cuts the inside out of the sheet's lower part and leaves walls about 0.038 thick at the
    // sides and the bottom. It starts at 0.65633, where the band's projecting ends stop, so the
    // band itself keeps its full height.
    p.polygon({ { 0.26112, 0.65633 }, { 0.70805, 0.65633 }, { 0.70805, 0.77818 }, { 0.26112, 0.77775 } });
    // The letters F, D and P, cut out of the band.
    p.polygon({ { 0.57691, 0.45931 }, { 0.68413, 0.45931 }, { 0.68413, 0.48539 }, { 0.60845, 0.48539 },
        { 0.60845, 0.51934 }, { 0.67466, 0.51934 }, { 0.67466, 0.54560 }, { 0.60845, 0.54560 }, { 0.60845, 0.60850 },
        { 0.57691, 0.60850 } });
    // The D, clockwise: along the top, round the bowl in two cubics that meet at (0.55083,
    // 0.53235), and back along the bottom. The close draws the left side of its stem.
    p.move(0.42282, 0.45931).line(0.48107, 0.45931);
    p.curve(0.55083, 0.53235, 0.52109, 0.45931, 0.55013, 0.49039);
    p.curve(0.48584, 0.60850, 0.55153, 0.57085, 0.52900, 0.60850);
    p.line(0.42282, 0.60850).close();
    // The P, clockwise as well. Its bowl ends at y = 0.55435, and the outline then steps in to x =
    // 0.31666 and goes down to the foot of the stem.
    p.move(0.28512, 0.45931).line(0.35157, 0.45931);
    p.curve(0.39983, 0.50766, 0.37840, 0.45931, 0.39983, 0.47957);
    p.curve(0.35157, 0.55435, 0.39983, 0.53449, 0.37985, 0.55435);
    p.line(0.31666, 0.55435).line(0.31666, 0.60851).line(0.28512, 0.60851).close();
    // The band and the document's lower part as one outline.
    p.polygon({ { 0.17977, 0.41147 }, { 0.17977, 0.65631 }, { 0.22327, 0.65631 }, { 0.22327, 0.81528 },
        { 0.74597, 0.81579 }, { 0.74597, 0.65633 }, { 0.78947, 0.65633 }, { 0.78947, 0.41147 } });
    // The counters of P and D.
    p.move(0.31666, 0.48515).line(0.31666, 0.52902).line(0.34658, 0.52902);
    // A point in a counter lies in the band, in the letter and in the counter, so the windings −1,
    // +1 and −1 leave −1 and it is painted. Turned the other way it would add up to +1 and be
    // painted too, but a letter turned round would vanish into the band.
    p.curve(0.37218, 0.50674, 0.36325, 0.52902, 0.37165, 0.52061);
    p.curve(0.34658, 0.48515, 0.37269, 0.49131, 0.35916, 0.48515).close();
    p.move(0.45344, 0.58310).line(0.47951, 0.58310);
    p.curve(0.51873, 0.53235, 0.50611, 0.58310, 0.51877, 0.56036);
    p.curve(0.47678, 0.48515, 0.51860, 0.50483, 0.50734, 0.48515);
    p.line(0.45344, 0.48515).close();
    // One fill for all contours is essential: painted one by one, the letters and the opening
    // would be covered in colour instead of being cut out.
    fillWith(p.path(), fillColor);
}

// Shares the disc with the PDF badge. The picture frame, the sky cut out of it and the sun inside
// the sky are nested contours of alternating direction.
void drawImageIcon(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = paintBadgeDisc(frame);
    GroupPath p(g);
    // The frame's outer contour, clockwise; its bottom corners mirror the top ones.
    p.move(0.38452, 0.76316).curve(0.23698, 0.60827, 0.29569, 0.76316, 0.23622, 0.70150);
    // The left and right sides join corners that mirror each other: 0.60827 is 1 − 0.39173, and
    // 0.76316 is 1 − 0.23684.
    p.line(0.23698, 0.39173).curve(0.38452, 0.23684, 0.23622, 0.29850, 0.29569, 0.23684);
    p.line(0.61411, 0.23684).curve(0.76316, 0.39173, 0.70369, 0.23684, 0.76316, 0.29850);
    p.line(0.76316, 0.60827).curve(0.61411, 0.76316, 0.76316, 0.70150, 0.70369, 0.76316);
    p.close();
    // The sky above the hills, anticlockwise; the hill line runs smooth from the frame's inner left edge to its
    // inner right edge, where it meets the edge at a corner.
    SmoothOutline(p, { 0.95, 0.95 }, 0.27311, 0.39173)
        .line(0.27311, 0.60827)
        .cubic(0.28289, 0.66165, 0.27311, 0.62632, 0.27612, 0.64511)
        .line(0.29268, 0.65038)
        .curve(0.33559, 0.59850)
        .curve(0.40484, 0.55940)
        .curve(0.43269, 0.56541)
        .curve(0.45904, 0.58045)
        .line(0.46130, 0.58195)
        .curve(0.49292, 0.59624)
        .curve(0.49517, 0.59624)
        .curve(0.50571, 0.59248)
        .curve(0.56142, 0.52331)
        .curve(0.56443, 0.51955)
        .curve(0.63368, 0.48271)
        .curve(0.67433, 0.49398)
        .curve(0.72627, 0.53158, true)
        .line(0.72627, 0.39173)
        .cubic(0.61411, 0.27368, 0.72627, 0.31955, 0.68261, 0.27368)
        .line(0.38452, 0.27368)
        .cubic(0.27311, 0.39173, 0.31677, 0.27293, 0.27311, 0.31955)
        .close();
    // The sun, clockwise.
    {
        // Equal sides suffice here, since the group spans 0.95 of the frame both ways and only the
        // proportion matters for a round arc.
        const Design round { 1, 1 };
        const gfx::Point centre { 0.40748, 0.40714 };
        // The points on the sun's edge, clockwise on the screen, the first repeated at the end so
        // that the last arc closes the circle. Their distances from the centre vary slightly,
        // between about 0.0657 and 0.0659.
        const gfx::Point sun[] = { { 0.34312, 0.42030 }, { 0.34161, 0.40677 }, { 0.40785, 0.34135 },
            { 0.47334, 0.40752 }, { 0.40710, 0.47293 }, { 0.34312, 0.42030 } };
        p.move(sun[0].x, sun[0].y);
        // Starts at 1 because each arc needs the point before it, which is also where the path
        // stands. Six points make five arcs.
        for (size_t i = 1; i < std::size(sun); ++i)
            turnAbout(p, round, centre, sun[i - 1], sun[i]);
        p.close();
    }
    // The windings add up to 1 in the frame and the hills, 1 − 1 = 0 in the sky and 1 − 1 + 1 = 1
    // in the sun.
    fillWith(p.path(), fillColor);
}

// MARK: Merge and full screen

void drawPip(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    // A side of 30 puts the left edge at floor(6.62 − 0.06) + 0.56 = 6.56 and the right one at 24,
    // a width of 17.44; the height works out the same.
    gfx::Rect g = snapGroup(frame, { 0.22079, -0.06, 0.56 }, nearest(0.8), { 0.22081, -0.06, 0.56 }, nearest(0.8));
    GroupPath p(g);
    // The back frame, open at its lower left where both its sides end in round caps.
    QuarterOutline(p, 0.75298, 0.67399)
        .arc(0.72829, 0.64929)
        .arc(0.75298, 0.62459)
        .line(0.95059, 0.62459)
        .line(0.95059, 0.04941)
        .line(0.33586, 0.04941)
        .line(0.33697, 0.25957)
        .curve(0.31247, 0.28427, 0.33702, 0.27316, 0.32605, 0.28423)
        .curve(0.28777, 0.25976, 0.29888, 0.28432, 0.28781, 0.27335)
        .line(0.28653, 0.02702)
        .line(0.28643, 0.02470)
        .arc(0.31113, 0)
        .line(0.97530, 0)
        .arc(1, 0.02470)
        .line(1, 0.64929)
        .arc(0.97530, 0.67399)
        .close();
    // The four corner dashes of the overlap: upper right, upper left, lower left, lower right.
    QuarterOutline(p, 0.57290, 0.35643)
        .arc(0.54970, 0.33323)
        .arc(0.57290, 0.31003)
        .line(0.66574, 0.31003)
        .arc(0.68895, 0.33323)
        .line(0.68895, 0.42606)
        .arc(0.66574, 0.44926)
        .arc(0.64254, 0.42606)
        .line(0.64254, 0.35643)
        .close();
    // The corner dashes are bent bands 0.04641 wide, with two quarter arcs rounding off each end.
    // The close draws the last stretch of the inner edge, here straight down from y = 0.35643 to
    // 0.42606.
    QuarterOutline(p, 0.34760, 0.42606)
        .arc(0.32439, 0.44926)
        .arc(0.30119, 0.42606)
        .line(0.30119, 0.33323)
        .arc(0.32439, 0.31003)
        .line(0.41722, 0.31003)
        .arc(0.44042, 0.33323)
        .arc(0.41722, 0.35643)
        .line(0.34760, 0.35643)
        .close();
    // The lower left dash. Its bend faces the corner at (0.30119, 0.66560), and the close runs
    // along the upper edge of its level arm.
    QuarterOutline(p, 0.41722, 0.61919)
        .arc(0.44042, 0.64239)
        .arc(0.41722, 0.66560)
        .line(0.32439, 0.66560)
        .arc(0.30119, 0.64239)
        .line(0.30119, 0.54955)
        .arc(0.32439, 0.52635)
        .arc(0.34760, 0.54955)
        .line(0.34760, 0.61918)
        .close();
    // The lower right dash; here the close runs up the inner edge, from y = 0.61920 to 0.54956.
    QuarterOutline(p, 0.64253, 0.54956)
        .arc(0.66573, 0.52636)
        .arc(0.68893, 0.54956)
        .line(0.68893, 0.64240)
        .arc(0.66573, 0.66561)
        .line(0.57289, 0.66561)
        .arc(0.54969, 0.64240)
        .arc(0.57289, 0.61920)
        .line(0.64251, 0.61920)
        .close();
    // The front frame, open at its upper right.
    QuarterOutline(p, 0.24867, 0.29857)
        .arc(0.27337, 0.32327)
        .arc(0.24867, 0.34797)
        .line(0.04941, 0.34797)
        .line(0.04941, 0.95059)
        .line(0.65202, 0.95059)
        .line(0.65202, 0.72071)
        .arc(0.67672, 0.69601)
        .arc(0.70142, 0.72071)
        .line(0.70142, 0.97530)
        .arc(0.67672, 1)
        .line(0.02470, 1)
        .arc(0, 0.97530)
        .line(0, 0.32327)
        .arc(0.02470, 0.29857)
        .close();
    // The two frames are outlines of bands rather than boxes with holes, and none of the six
    // contours touches another. Their directions therefore have no effect on this fill.
    fillWith(p.path(), fillColor);
}

// Paints the two corner brackets first and then the letters between them, as two paths with the
// same colour.
void drawFull(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    // A frame of 30 gives the edges 2 and 28.23 across and 4.62 and 26 down, so the group is 26.23
    // by 21.38.
    gfx::Rect g = snapGroup(frame, nearest(0.05333), { 0.93647, 0.27, 0.23 }, { 0.16828, -0.12, 0.62 }, nearest(0.88));
    // The brackets: lower left anticlockwise, upper right (its half turn) clockwise.
    GroupPath brackets(g);
    // The arms are 0.05957 of the width and 0.0741 of the height thick. Times the group's
    // proportions of about 0.88 and 0.71 both come to some 0.053, so upright and level arms look
    // equally heavy.
    QuarterOutline(brackets, 0.35740, 0.96295)
        .arc(0.32761, 0.92590)
        .line(0.05957, 0.92590)
        .line(0.05957, 0.59242)
        .arc(0.02978, 0.55537)
        .arc(0, 0.59242)
        .line(0, 0.96295)
        .arc(0.02978, 1)
        .line(0.32761, 1)
        .arc(0.35740, 0.96295)
        .close();
    // Each point is 1 minus a point of the first bracket: (0.35740, 0.96295) becomes (0.64260,
    // 0.03705). A change to one bracket has to be carried over to the other to keep the pair
    // symmetrical.
    QuarterOutline(brackets, 0.97022, 0.44463)
        .arc(0.94043, 0.40758)
        .line(0.94043, 0.07410)
        .line(0.67239, 0.07410)
        .arc(0.64260, 0.03705)
        .arc(0.67239, 0)
        .line(0.97022, 0)
        .arc(1, 0.03705)
        .line(1, 0.40758)
        .arc(0.97022, 0.44463)
        .close();
    fillWith(brackets.path(), fillColor);

    // The letters, each clockwise.
    GroupPath letters(g);
    // All the letters start at y = 0.34364 and have stems 0.03297 wide, for example 0.19221 −
    // 0.15924. The straight ones end at 0.63661, while the U's bowl reaches a little lower, to
    // 0.64405.
    letters.polygon({ { 0.15924, 0.34364 }, { 0.31206, 0.34364 }, { 0.31206, 0.38088 }, { 0.19221, 0.38088 },
        { 0.19221, 0.47274 }, { 0.30382, 0.47274 }, { 0.30382, 0.50998 }, { 0.19221, 0.50998 }, { 0.19221, 0.63661 },
        { 0.15924, 0.63661 } });
    // The U is a single outline: down its inner edge, round the inside of the bowl and up, across
    // the right-hand top, then down and round the outside. It encloses no hole, so no second
    // contour is needed.
    SmoothOutline(letters, { 0.8823, 0.7138 }, 0.38487, 0.34364)
        .line(0.38487, 0.52322)
        .curve(0.38796, 0.55157)
        .curve(0.39826, 0.57867)
        .curve(0.41715, 0.59895)
        .curve(0.44600, 0.60681)
        .curve(0.47485, 0.59895)
        .curve(0.49374, 0.57867)
        .curve(0.50404, 0.55157)
        .curve(0.50713, 0.52322)
        .line(0.50713, 0.34364)
        .line(0.54010, 0.34364)
        .line(0.54010, 0.52943)
        .curve(0.53289, 0.57598)
        .curve(0.51297, 0.61219)
        .curve(0.48309, 0.63578)
        .curve(0.44600, 0.64405)
        .curve(0.40891, 0.63578)
        .curve(0.37903, 0.61219)
        .curve(0.35911, 0.57598)
        .curve(0.35190, 0.52943)
        .line(0.35190, 0.34364)
        .close();
    letters.polygon({ { 0.59814, 0.34364 }, { 0.63111, 0.34364 }, { 0.63111, 0.59936 }, { 0.74272, 0.59936 },
        { 0.74272, 0.63661 }, { 0.59814, 0.63661 } });
    // The same L as the one before, moved right by 0.17824: 0.59814 becomes 0.77638.
    letters.polygon({ { 0.77638, 0.34364 }, { 0.80935, 0.34364 }, { 0.80935, 0.59936 }, { 0.92096, 0.59936 },
        { 0.92096, 0.63661 }, { 0.77638, 0.63661 } });
    fillWith(letters.path(), fillColor);
}

// MARK: Remote, point of view, target and magnifier

void drawRemote(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    // An offset of −0.5 with a c of 1 rounds just as 0.5 with 0 does: a side of 40 gives 8.5 − 0.5
    // = 8, plus 1 is 9. The group is then 24 by 22, from 9 to 33 and from 9 to 31.
    gfx::Rect g = snapGroup(frame, { 0.2125, -0.5, 1 }, { 0.825, -0.5, 1 }, nearest(0.2125), nearest(0.7625));
    GroupPath p(g);
    // The two waves, each a band of quarter ellipses with round caps.
    QuarterOutline(p, 0.05782, 0.47602)
        .arc(0.02624, 0.51102)
        .arc(0.05782, 0.54602)
        .arc(0.41153, 0.93804)
        .arc(0.44311, 0.97304)
        .arc(0.47469, 0.93804)
        .arc(0.05782, 0.47602)
        .close(true);
    // The inner wave is as thick as the outer one, 0.06316 of the width and 0.07 of the height,
    // both about 0.0385 of the frame's side. Its upper end has the same x values, so the two waves
    // start in line above the dot.
    QuarterOutline(p, 0.05782, 0.67436)
        .arc(0.02624, 0.70936)
        .arc(0.05782, 0.74436)
        .arc(0.23257, 0.93687)
        .arc(0.26415, 0.97187)
        .arc(0.29573, 0.93687)
        .arc(0.05782, 0.67436)
        .close(true);
    // The dot.
    p.move(0.114, 0.9166)
        .curve(0.07579, 0.99686, 0.12364, 0.95006, 0.10653, 0.98599)
        .curve(0.00268, 0.95598, 0.04505, 1.00774, 0.01232, 0.98943)
        .curve(0.0409, 0.87571, -0.00695, 0.92252, 0.01016, 0.88659)
        .curve(0.114, 0.9166, 0.07164, 0.86484, 0.10437, 0.88315)
        .close();
    // The screen, open at its lower left.
    QuarterOutline(p, 0.88841, 0)
        .line(0.13782, 0)
        .arc(0.02624, 0.12367)
        .line(0.02624, 0.31151)
        .arc(0.05782, 0.34651)
        .arc(0.0894, 0.31151)
        .line(0.0894, 0.12367)
        .arc(0.13782, 0.07)
        .line(0.88841, 0.07)
        .arc(0.93684, 0.12367)
        .line(0.93684, 0.8482)
        .arc(0.88841, 0.90187)
        .line(0.62207, 0.90187)
        .arc(0.59049, 0.93687)
        .arc(0.62207, 0.97187)
        .line(0.88841, 0.97187)
        .arc(1, 0.8482)
        .line(1, 0.12367)
        .arc(0.88841, 0)
        .close();
    // The waves, the dot and the screen don't touch, so a single fill paints them all as they
    // stand.
    fillWith(p.path(), fillColor);
}

// Draws an eye seen from the side, looking right, with three rays in front of it.
void drawPov(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, { 0.07917, 0.17, 0.33 }, nearest(0.9125), { 0.25284, 0.27, 0.23 }, nearest(0.6875));
    GroupPath p(g);
    // The pupil ring: its outer edge clockwise, its hole anticlockwise.
    p.move(0.6238, 0.6232)
        .line(0.60973, 0.62227)
        .curve(0.54512, 0.49537, 0.5735, 0.6199, 0.54512, 0.56415)
        .curve(0.60848, 0.36855, 0.54512, 0.42781, 0.57296, 0.3721)
        .line(0.62252, 0.36714)
        .line(0.62644, 0.3928)
        .curve(0.6343, 0.49855, 0.63167, 0.42698, 0.6343, 0.46256)
        .curve(0.62745, 0.59739, 0.6343, 0.53199, 0.63199, 0.56521)
        .line(0.6238, 0.6232)
        .close();
    // The hole runs against the ring's outer edge, which keeps it open under either fill rule.
    p.move(0.59632, 0.44355)
        .curve(0.58056, 0.49537, 0.58688, 0.4539, 0.58056, 0.47329)
        .curve(0.59682, 0.54775, 0.58056, 0.51796, 0.58707, 0.53763)
        .curve(0.59887, 0.49852, 0.59819, 0.53151, 0.59887, 0.51507)
        .curve(0.59632, 0.44355, 0.59887, 0.47999, 0.59802, 0.4616)
        .close();
    // The eye: its outer edge clockwise, the hole inside it anticlockwise.
    p.move(0.56592, 0.96312)
        .curve(0.01434, 0.52547, 0.35702, 0.96312, 0.16114, 0.80772)
        .line(0, 0.49792)
        .line(0.01434, 0.47037)
        .curve(0.56592, 0.03278, 0.16114, 0.18819, 0.35703, 0.03278)
        .curve(0.5704, 0.03289, 0.56741, 0.03278, 0.56891, 0.03283)
        .line(0.58809, 0.03319)
        .line(0.59264, 0.06023)
        .curve(0.59898, 0.09957, 0.59485, 0.07328, 0.59694, 0.08637)
        .line(0.60622, 0.14704)
        .line(0.5802, 0.14966)
        .curve(0.4075, 0.49527, 0.48337, 0.15933, 0.4075, 0.31116)
        .curve(0.5836, 0.84111, 0.4075, 0.68279, 0.48485, 0.83466)
        .line(0.60962, 0.8428)
        .line(0.60286, 0.89047)
        .curve(0.59617, 0.93499, 0.60074, 0.90538, 0.59851, 0.92026)
        .line(0.59179, 0.96247)
        .line(0.57326, 0.96297)
        .curve(0.56592, 0.96312, 0.57082, 0.963, 0.56836, 0.96312)
        .close();
    // The eye's outer edge swings back to x = 0.4075 on the right and this hole reaches 0.36615,
    // which leaves a curved band about 0.041 wide between them. The pupil ring stands clear of it,
    // starting at 0.54512.
    p.move(0.05849, 0.49792)
        .curve(0.4923, 0.8778, 0.17791, 0.71525, 0.32924, 0.84721)
        .curve(0.36615, 0.49527, 0.41725, 0.80928, 0.36615, 0.66402)
        .curve(0.48572, 0.11939, 0.36615, 0.33266, 0.41438, 0.19063)
        .curve(0.05849, 0.49792, 0.32519, 0.15223, 0.17629, 0.28353)
        .close();
    // The rays: up, down and level.
    p.polygon({ { 0.7235, 0.23951 }, { 0.82065, 0.0552 }, { 0.79155, 0 }, { 0.6944, 0.1843 } });
    // The upward ray mirrored with 1 − y, so 0.23951 becomes 0.76049. The corners are listed in
    // reverse as well, because mirroring alone would turn the contour's direction round.
    p.polygon({ { 0.6944, 0.8157 }, { 0.79155, 1 }, { 0.82065, 0.9448 }, { 0.7235, 0.76049 } });
    p.polygon({ { 0.83095, 0.53718 }, { 1, 0.53718 }, { 1, 0.45871 }, { 0.83095, 0.45871 } });
    fillWith(p.path(), fillColor);
}

void drawTarget(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    // A side of 30 gives the edges 4 and 26.25 across and 4 and 26.19 down.
    gfx::Rect g
        = snapGroup(frame, nearest(0.13333), { 0.86944, 0.25, 0.25 }, nearest(0.13333), { 0.86874, 0.31, 0.19 });
    GroupPath p(g);
    // The ring's inside, clockwise, then its outer edge with the four ticks, anticlockwise.
    p.move(0.5, 0.82276)
        .curve(0.17798, 0.50043, 0.32243, 0.82276, 0.17798, 0.67817)
        .curve(0.5, 0.1781, 0.17798, 0.32269, 0.32243, 0.1781)
        .curve(0.82202, 0.50043, 0.67757, 0.1781, 0.82202, 0.32269)
        .curve(0.5, 0.82276, 0.82202, 0.67817, 0.67757, 0.82276)
        .close();
    // The outer circle breaks off at each tick: a quarter runs from (0.90971, 0.45242) to
    // (0.54528, 0.08999), then the outline goes out to the group's edge, across the tick's width
    // of about 0.0906 and back in. Since the ring's inside runs the other way, it stays open.
    p.move(1, 0.45242)
        .line(0.90971, 0.45242)
        .curve(0.54528, 0.08999, 0.88758, 0.26211, 0.73577, 0.1109)
        .line(0.54528, 0)
        .line(0.45472, 0)
        .line(0.45472, 0.08999)
        .curve(0.09028, 0.45242, 0.26423, 0.1109, 0.11241, 0.26211)
        .line(0, 0.45242)
        .line(0, 0.54307)
        .line(0.0896, 0.54307)
        .curve(0.45472, 0.91087, 0.10945, 0.7359, 0.26243, 0.88977)
        .line(0.45472, 1)
        .line(0.54528, 1)
        .line(0.54528, 0.91087)
        .curve(0.91038, 0.54307, 0.73757, 0.88977, 0.89055, 0.7359)
        .line(1, 0.54307)
        .line(1, 0.45242)
        .close();
    fillWith(p.path(), fillColor);
}

// Draws the rim and the handle as one outline and cuts the lens out of it.
void drawMagnify(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, nearest(0.11111), nearest(0.88889), { 0.1, -0.5, 1 }, nearest(0.88889));
    // Some controls lie outside the range 0 to 1, such as −0.03999 and 1.00688. A curve is drawn
    // towards its controls without passing through them, so they don't show how far the shape
    // extends.
    GroupPath p(g);
    // The rim and the handle, clockwise, then the lens, anticlockwise.
    p.move(0.69732, 0.59559)
        .curve(0.87013, 0.76632, 0.75519, 0.65274, 0.81275, 0.70945)
        .curve(0.979, 0.87522, 0.90659, 0.80246, 0.94308, 0.83856)
        .curve(0.98291, 0.97143, 1.00568, 0.90245, 1.00688, 0.94335)
        .curve(0.88584, 0.98792, 0.95677, 1.00203, 0.91706, 1.00889)
        .curve(0.87086, 0.9751, 0.88041, 0.98428, 0.8755, 0.97973)
        .curve(0.60087, 0.70507, 0.78078, 0.88517, 0.69073, 0.79522)
        .curve(0.58538, 0.70317, 0.59555, 0.69972, 0.59215, 0.69893)
        .curve(0.01054, 0.46962, 0.36301, 0.84265, 0.07128, 0.72403)
        .curve(0.31108, 0.00673, -0.03999, 0.25798, 0.09629, 0.04808)
        .curve(0.75621, 0.31112, 0.51663, -0.03285, 0.72056, 0.10652)
        .curve(0.70266, 0.5866, 0.77338, 0.40963, 0.75599, 0.50161)
        .curve(0.69732, 0.59559, 0.7012, 0.58892, 0.69985, 0.59132)
        .close();
    // Anticlockwise against the rim, so the lens is a hole and what lies beneath the icon shows
    // through.
    p.move(0.7182, 0.38224)
        .curve(0.38446, 0.04479, 0.71983, 0.19812, 0.56974, 0.04636)
        .curve(0.045, 0.3784, 0.19796, 0.0432, 0.04679, 0.19177)
        .curve(0.37432, 0.7181, 0.04323, 0.56282, 0.19201, 0.71629)
        .curve(0.7182, 0.38224, 0.56513, 0.72001, 0.71652, 0.57214)
        .close();
    fillWith(p.path(), fillColor);
}

// MARK: Home, check, wires and regular screen

void drawHome(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    // A side of 30 gives the edges 1.95 and 28 across and 4.57 and 25 down.
    gfx::Rect g
        = snapGroup(frame, { 0.07939, -0.45, 0.95 }, { 0.92, -0.5, 1 }, { 0.14092, -0.07, 0.57 }, nearest(0.82667));
    GroupPath p(g);
    // The roof, then the walls, floor line and door; both anticlockwise.
    p.move(0.49931, 0.00001)
        .curve(0.48447, 0.00635, 0.49407, 0.00014, 0.48917, 0.00232)
        .line(0.00948, 0.47508)
        .curve(0.00518, 0.51952, -0.00145, 0.48605, -0.00300, 0.50630)
        .curve(0.04073, 0.52441, 0.01325, 0.53255, 0.03040, 0.53463)
        .line(0.50011, 0.07129)
        .line(0.95948, 0.52441)
        .curve(0.99464, 0.51952, 0.96982, 0.53464, 0.98649, 0.53247)
        .curve(0.99073, 0.47508, 1.00272, 0.50667, 1.00186, 0.48532)
        .line(0.51574, 0.00635)
        .curve(0.49934, 0.00001, 0.51018, 0.00178, 0.50458, -0.00013)
        .line(0.49931, 0.00001)
        .close();
    // The walls are one long band: down the outer left side, along the floor, over the door's
    // opening, along the floor and up the right side, then back on the inside. Upright parts are
    // 0.05 of the width thick and level ones 0.0625 of the height, both about 0.042 of the frame's
    // side. Steps of 0.00001 between neighbouring points are too short to see.
    p.move(0.18759, 0.42042)
        .line(0.13759, 0.46973)
        .line(0.13759, 0.96875)
        .line(0.13760, 0.96875)
        .curve(0.14492, 0.99085, 0.13760, 0.97704, 0.14023, 0.98499)
        .curve(0.16260, 1, 0.14961, 0.99670, 0.15597, 1)
        .line(0.40010, 1)
        .curve(0.41778, 0.99085, 0.40673, 1, 0.41309, 0.99670)
        .curve(0.42510, 0.96875, 0.42247, 0.98499, 0.42510, 0.97704)
        .line(0.42510, 0.78125)
        .curve(0.50010, 0.68750, 0.42510, 0.72877, 0.45811, 0.68750)
        .curve(0.57510, 0.78125, 0.54208, 0.68750, 0.57510, 0.72877)
        .line(0.57510, 0.96875)
        .curve(0.58242, 0.99085, 0.57510, 0.97704, 0.57774, 0.98499)
        .curve(0.60010, 1, 0.58711, 0.99670, 0.59347, 1)
        .line(0.83760, 1)
        .curve(0.85528, 0.99085, 0.84423, 1, 0.85059, 0.99670)
        .curve(0.86260, 0.96875, 0.85997, 0.98499, 0.86260, 0.97704)
        .line(0.86260, 0.46973)
        .line(0.81260, 0.42042)
        .line(0.81260, 0.93749)
        .line(0.62510, 0.93749)
        .line(0.62510, 0.78124)
        .curve(0.50010, 0.62500, 0.62510, 0.69522, 0.56892, 0.62500)
        .curve(0.37511, 0.78124, 0.43128, 0.62500, 0.37511, 0.69522)
        .line(0.37511, 0.93749)
        .line(0.18760, 0.93749)
        .line(0.18760, 0.42042)
        .line(0.18759, 0.42042)
        .close();
    fillWith(p.path(), fillColor);
}

// Paints a ring with a check mark inside it as three nested contours in one path.
void drawCheck(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, nearest(0.07778), nearest(0.91111), nearest(0.07778), nearest(0.91111));
    GroupPath p(g);
    // The ring's outer edge anticlockwise, its inner edge clockwise, and the check mark anticlockwise.
    p.move(0.5, 0)
        .curve(0, 0.5, 0.22413, 0, 0, 0.22413)
        .curve(0.5, 1, 0, 0.77587, 0.22413, 1)
        .curve(1, 0.5, 0.77587, 1, 1, 0.77587)
        .curve(0.5, 0, 1, 0.22413, 0.77587, 0)
        .close();
    // The ring is 0.04545 of the group thick. Its inner edge runs against the outer one and clears
    // the middle.
    p.move(0.5, 0.04545)
        .curve(0.95455, 0.5, 0.75131, 0.04545, 0.95455, 0.24869)
        .curve(0.5, 0.95455, 0.95455, 0.75131, 0.75131, 0.95455)
        .curve(0.04545, 0.5, 0.24869, 0.95455, 0.04545, 0.75131)
        .curve(0.5, 0.04545, 0.04545, 0.24869, 0.24869, 0.04545)
        .close();
    // Here the direction turns once more: inside the check mark the windings are −1 + 1 − 1 = −1,
    // so it is painted within the cleared middle.
    p.move(0.74077, 0.30646)
        .line(0.74087, 0.30646)
        .curve(0.72531, 0.31339, 0.73498, 0.30666, 0.72941, 0.30915)
        .line(0.43182, 0.61506)
        .line(0.30327, 0.48295)
        .line(0.30337, 0.48306)
        .curve(0.27124, 0.48194, 0.29481, 0.47388, 0.28043, 0.47338)
        .curve(0.27012, 0.51407, 0.26206, 0.49050, 0.26156, 0.50489)
        .curve(0.27040, 0.51435, 0.27021, 0.51416, 0.27030, 0.51426)
        .line(0.41548, 0.66335)
        .line(0.41547, 0.66334)
        .curve(0.44761, 0.66390, 0.42419, 0.67237, 0.43858, 0.67262)
        .curve(0.44817, 0.66334, 0.44780, 0.66371, 0.44798, 0.66353)
        .line(0.75781, 0.34517)
        .line(0.75774, 0.34525)
        .curve(0.75774, 0.31310, 0.76661, 0.33637, 0.76661, 0.32198)
        .curve(0.74087, 0.30646, 0.75328, 0.30865, 0.74717, 0.30624)
        .line(0.74077, 0.30646)
        .close();
    fillWith(p.path(), fillColor);
}

// Draws two rectangular frames, one within the other, around a dot.
void drawWires(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, nearest(0.13333), nearest(0.86667), nearest(0.2), nearest(0.72));
    GroupPath p(g);
    // The dot, clockwise, then each frame's inner edge anticlockwise and its outer edge clockwise.
    p.move(0.56370, 0.50766)
        .curve(0.49091, 0.58974, 0.56370, 0.54611, 0.52955, 0.58974)
        .curve(0.42376, 0.50766, 0.45226, 0.58974, 0.42376, 0.54611)
        .curve(0.49091, 0.41026, 0.42376, 0.46921, 0.45226, 0.41026)
        .curve(0.56370, 0.50766, 0.52955, 0.41026, 0.56370, 0.46921)
        .close();
    // The contours alternate inwards from the outer edge: +1 in the outer frame, 0 between the
    // frames, +1 in the inner frame, 0 inside it and +1 in the dot.
    p.polygon({ { 0.06717, 0.93316 }, { 0.93283, 0.93316 }, { 0.93283, 0.06684 }, { 0.06717, 0.06684 } });
    p.polygon({ { 1, 1 }, { 0, 1 }, { 0, 0 }, { 1, 0 } });
    p.polygon({ { 0.22550, 0.77105 }, { 0.75751, 0.77105 }, { 0.75751, 0.23850 }, { 0.22550, 0.23850 } });
    // The inner frame is as thick as the outer one: 0.22550 − 0.15833 = 0.06717 at the left and
    // 0.23850 − 0.17166 = 0.06684 at the top.
    p.polygon({ { 0.82469, 0.83788 }, { 0.15833, 0.83788 }, { 0.15833, 0.17166 }, { 0.82469, 0.17166 } });
    fillWith(p.path(), fillColor);
}

// The same construction as the wires icon, with a single frame around the dot.
void drawRegularScreen(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    // A side of 30 gives the edges 4.44 and 26 across and 4 and 26.08 down, a group of 21.56 by
    // 22.08.
    gfx::Rect g
        = snapGroup(frame, { 0.13924, 0.06, 0.44 }, nearest(0.85333), nearest(0.13333), { 0.85439, 0.42, 0.08 });
    GroupPath p(g);
    // The dot, clockwise, then the frame's inner edge anticlockwise and its outer edge clockwise.
    p.move(0.57415, 0.49644)
        .curve(0.50495, 0.56529, 0.57415, 0.53446, 0.54317, 0.56529)
        .curve(0.43575, 0.49644, 0.46673, 0.56529, 0.43575, 0.53446)
        .curve(0.50495, 0.42758, 0.43575, 0.45841, 0.46673, 0.42758)
        .curve(0.57415, 0.49644, 0.54317, 0.42758, 0.57415, 0.45841)
        .close();
    p.polygon({ { 0.07749, 0.92288 }, { 0.92249, 0.92288 }, { 0.92249, 0.07712 }, { 0.07749, 0.07712 } });
    // Covers the whole group clockwise; the contour before it takes away all but a border of about
    // 0.077 of each side.
    p.polygon({ { 1, 1 }, { 0, 1 }, { 0, 0 }, { 1, 0 } });
    fillWith(p.path(), fillColor);
}

}

// The drawings above are local to this source, so this function is the way they become reachable
// from elsewhere. A new drawing needs a row here.
void registerCameraMoveIconArt(DrawingRegistry& registry)
{
    struct Row {
        // The first part of the selector. It is separate text, so renaming a function does not
        // change the name it is registered under.
        const char* name;
        // A plain function that takes the arguments as a whole and passes the frame and the fill
        // colour on to its drawing.
        DrawingEntry entry;
    };
    // frameEntry is instantiated once per drawing, with the function fixed at compile time. A
    // drawing with other parameters than a frame and one colour won't fit this template.
    const Row rows[] = {
        { "drawMove", frameEntry<drawMove> },
        { "drawReview", frameEntry<drawReview> },
        { "drawCameraMove", frameEntry<drawCameraMove> },
        { "drawTrail", frameEntry<drawTrail> },
        { "drawHome", frameEntry<drawHome> },
        { "drawTripod", frameEntry<drawTripod> },
        { "drawPov", frameEntry<drawPov> },
        { "drawPip", frameEntry<drawPip> },
        { "drawAddkeyFrame", frameEntry<drawAddkeyFrame> },
        { "drawStartKeyframe", frameEntry<drawStartKeyframe> },
        { "drawMagnify", frameEntry<drawMagnify> },
        { "drawTarget", frameEntry<drawTarget> },
        { "drawRemote", frameEntry<drawRemote> },
        { "drawCheck", frameEntry<drawCheck> },
        { "drawFull", frameEntry<drawFull> },
        { "drawWires", frameEntry<drawWires> },
        { "drawRegularScreen", frameEntry<drawRegularScreen> },
        { "drawPdf", frameEntry<drawPdf> },
        { "drawImageIcon", frameEntry<drawImageIcon> },
    };
    // The rows all share one class name and one pair of argument labels, so only the name tells
    // their selectors apart and it must be unique within the table.
    for (auto& row : rows)
        registry.add(MenuButtons::className, makeSelector(row.name, { "frame", "fillColor" }), row.entry);
}

}
