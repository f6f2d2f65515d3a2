// Menu icons: the gallery's layout icons (grid, fat grid, detail, swipe, map), sort order, date order and
// search, the broken image, images and recycle icons, the cross, the location pin and the arrows, and their
// registration under their selectors.

#include "app/art/MenuButtons.h"

#include "app/art/ArtGeometry.h"
#include "app/art/ArtInternal.h"
#include "app/art/DrawingRegistry.h"
#include "app/art/TracedOutline.h"

#include <cmath>
#include <initializer_list>
#include <vector>

namespace orv {

namespace {

using gfx::Point;
using trace::C;
using trace::K;
using trace::L;
using trace::T;
using trace::traced;
using trace::X;

// Draws the gallery's menu icons as vector outlines and registers them under one class name, with
// one selector for each icon. Each function fits a group rectangle to the frame, gives its shapes
// in fractions of that group and paints them in the single colour it receives, so details inside a
// shape are gaps in the paint. A gap is made either by outlines that run against each other or by
// the even-odd rule, which has to be set before the path is filled. Longer outlines go through the
// trace helpers. No state is kept, so the icons can be drawn in any order.
constexpr EdgeTriple nearest(double k)
{
    return { k, 0.5, 0 };
}

// MARK: Layouts

void drawGrid(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    // The edges are left, right, top, bottom. Where an edge is written out in full, its last two
    // numbers add up to 0.5, as they do in nearest(), and the other icons here keep to the same
    // sum.
    gfx::Rect g
        = snapGroup(frame, { 0.2508, -0.12, 0.62 }, nearest(0.75333), { 0.25077, -0.12, 0.62 }, nearest(0.75333));
    GroupPath p(g);
    // Columns 1 and 2: quarter-circle corners of 0.0116, counter-clockwise from the bottom edge.
    auto circular = [&](double l, double t, double r, double b) {
        // k is measured from the box's corner and not from the end of the arc: 0.0116 * (1 -
        // 0.5523) is 0.00519, which brings each corner close to a true quarter circle.
        const double c = 0.0116, k = 0.00519;
        // The straight runs stop c short of the corners, so a box must be at least 0.0232 wide and
        // high or they would turn back on themselves. curve() takes its end point first, then the
        // two control points.
        p.move(l + c, b).line(r - c, b).curve(r, b - c, r - k, b, r, b - k);
        p.line(r, t + c).curve(r - c, t, r, t + k, r - k, t);
        p.line(l + c, t).curve(l, t + c, l + k, t, l, t + k);
        p.line(l, b - c).curve(l + c, b, l, b - k, l + k, b);
        p.close();
    };
    struct Tile {
        double l, t, r, b;
    };
    // The edges are kept for each tile because they are not quite regular: the first tile starts
    // at 0.00031 and the two below it at 0, and column 3 sits slightly higher than the other
    // columns.
    const Tile rows[3][3] = {
        { { 0.00031, 0.00015, 0.26744, 0.26751 }, { 0.36636, 0.00015, 0.6338, 0.26751 }, { 0.73287, 0, 1, 0.26705 } },
        { { 0, 0.3664, 0.26744, 0.63376 }, { 0.36636, 0.3664, 0.6338, 0.63376 }, { 0.73287, 0.36624, 1, 0.6333 } },
        { { 0, 0.73264, 0.26744, 1 }, { 0.36636, 0.73264, 0.6338, 1 }, { 0.73287, 0.73249, 1, 0.99954 } },
    };
    // The opposite directions have no effect on the fill, because the tiles are about 0.099 apart
    // and no outline lies inside another.
    for (const auto& row : rows) {
        circular(row[0].l, row[0].t, row[0].r, row[0].b);
        circular(row[1].l, row[1].t, row[1].r, row[1].b);
        // Column 3 has smoothed corners and runs the other way, clockwise from its top edge.
        trace::smoothedBox(p, row[2].l, row[2].t, row[2].r, row[2].b, 0.01866, 0.01866);
    }
    fillWith(p.path(), fillColor);
}

void drawFatGrid(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    // In a frame of 150 by 150 the edges land on 36, 114, 37 and 113, which makes the group 78 by
    // 76. The squares are therefore slightly wider than high there.
    gfx::Rect g = snapGroup(frame, nearest(0.24), nearest(0.76), nearest(0.24667), nearest(0.75333));
    GroupPath p(g);
    // Each square takes 3/7 of the group, 0.42857, and the gap between two of them is the
    // remaining 1/7.
    p.polygon({ { 0, 1 }, { 0.42857, 1 }, { 0.42857, 0.57143 }, { 0, 0.57143 } });
    p.polygon({ { 0, 0.42857 }, { 0.42857, 0.42857 }, { 0.42857, 0 }, { 0, 0 } });
    p.polygon({ { 0.57143, 0.42857 }, { 1, 0.42857 }, { 1, 0 }, { 0.57143, 0 } });
    p.polygon({ { 0.57143, 1 }, { 1, 1 }, { 1, 0.57143 }, { 0.57143, 0.57143 } });
    fillWith(p.path(), fillColor);
}

void drawDetail(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, nearest(0.14), nearest(0.88667), nearest(0.22), nearest(0.72667));
    // The picture, the right bar and the left bar, each snapped to whole points in the group.
    const double boxes[][4] = { { 0, 0, 1, 0.81579 }, { 0.57143, 0.89474, 0.97321, 1 }, { 0, 0.89474, 0.1875, 1 } };
    // The boxes are stored as left, top, right, bottom, but snapGroup wants left, right, top,
    // bottom, hence the index order 0, 2, 1, 3. In a group of 112 by 76 the picture is 112 by 62
    // and the bars lie between 68 and 76, the left one from 0 to 21 and the right one from 64 to
    // 109. Rounding each box on its own keeps all their edges sharp.
    for (const auto& b : boxes)
        fillWith(
            gfx::BezierPath::rect(snapGroup(g, nearest(b[0]), nearest(b[2]), nearest(b[1]), nearest(b[3]))), fillColor);
}

void drawSwipe(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, { 0.09176, -0.3, 0.8 }, nearest(0.91765), { 0.08743, 0.07, 0.43 }, nearest(0.91765));
    // Each traced outline below ends on the point it starts from, so a changed start point has to
    // be changed at the end of its list as well.
    GroupPath p(g);
    // The right arrow, counter-clockwise from the upper side of its tip.
    traced(p, { 0.99259, 0.09624 },
        { L(0.88889, 0.00597), C(0.86561, 0.00282), C(0.85291, 0.02276), L(0.85291, 0.05845), L(0.64762, 0.08994),
            T(0.62751, 0.11409, 0, 1), C(0.64762, 0.13823), L(0.85291, 0.16972), L(0.85291, 0.20541),
            C(0.86561, 0.22535), C(0.88889, 0.2222), L(0.99259, 0.13193), T(1, 0.11618, 0, -1), C(0.99259, 0.09624) });
    // The hand with its index finger raised, counter-clockwise from the first knuckle.
    traced(p, { 0.87619, 0.42688 },
        { K(0.81376, 0.44998), T(0.74497, 0.39644, -1, 0), K(0.69101, 0.42164), T(0.62328, 0.3723, -1, 0),
            K(0.57354, 0.3933), L(0.57354, 0.12668), T(0.51217, 0.05425, -1, 0), C(0.43175, 0.12458),
            L(0.43175, 0.59903), C(0.41376, 0.60428), L(0.33122, 0.48042), C(0.23704, 0.46677), C(0.2127, 0.55809),
            C(0.4455, 0.90658), C(0.62857, 1), L(0.71111, 1), T(0.93757, 0.77957, 0, -1), C(0.93757, 0.77432),
            L(0.93757, 0.50141), T(0.87619, 0.42688, -1, 0) });
    // The left arrow, counter-clockwise from its tail.
    traced(p, { 0.37249, 0.11304 },
        { C(0.35238, 0.08889), L(0.14709, 0.0574), L(0.14709, 0.02171), C(0.13439, 0.00177), C(0.11111, 0.00492),
            L(0.00741, 0.09519), T(0, 0.11094, 0, 1), C(0.00741, 0.12668), L(0.11111, 0.21695), C(0.13439, 0.2201),
            C(0.14709, 0.20016), L(0.14709, 0.16447), L(0.35238, 0.13298), T(0.37249, 0.11304, 0, -1) });
    // The shapes stand clear of each other, so one fill paints all three. The left arrow's x
    // values are 1 minus the right arrow's, 0.14709 for 0.85291, while the heights differ
    // slightly; a change to one arrow must be repeated in the other by hand.
    fillWith(p.path(), fillColor);
}

void drawMapView(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, { 0.19333, -0.5, 1 }, nearest(0.8), { 0.18507, -0.26, 0.76 }, nearest(0.78));
    GroupPath p(g);
    // The pin, counter-clockwise, and its hole, clockwise.
    p.move(0.5377, 0);
    // The pin is walked down its left side to the tip and back up its right side.
    p.curve(0.36739, 0.16485, 0.44257, 0, 0.36739, 0.07407);
    p.curve(0.43926, 0.34006, 0.36739, 0.19892, 0.39856, 0.27216);
    p.curve(0.5377, 0.48341, 0.47191, 0.39451, 0.50954, 0.44744);
    p.curve(0.63653, 0.34006, 0.56588, 0.44744, 0.60385, 0.39452);
    p.curve(0.70879, 0.16485, 0.67726, 0.27216, 0.70879, 0.19891);
    p.curve(0.5377, 0, 0.70879, 0.07406, 0.63296, 0);
    p.close();
    // The hole sets off to the right where the pin set off to the left, so the two cancel and the
    // map pin stays open in the middle. Run the same way, they would give a solid pin.
    p.move(0.5377, 0.10194);
    p.curve(0.60176, 0.16764, 0.57327, 0.10194, 0.60176, 0.1308);
    p.curve(0.5377, 0.23334, 0.60176, 0.20432, 0.57327, 0.23334);
    p.curve(0.47403, 0.16764, 0.50229, 0.23334, 0.47403, 0.20427);
    p.curve(0.5377, 0.10194, 0.47403, 0.13084, 0.50229, 0.10194);
    p.close();
    // The three panels, clockwise.
    p.polygon({ { 0, 0.24282 }, { 0.3, 0.42425 }, { 0.3, 1 }, { 0, 0.81856 } });
    // This panel has no upper left corner. Its left edge climbs only to 0.33077 and then curves
    // over to 0.73395, which keeps a gap between the panel and the pin.
    p.move(0.73395, 0.26345).lines({ { 1, 0.42426 }, { 1, 1 }, { 0.69999, 0.81856 }, { 0.69999, 0.33077 } });
    p.curve(0.73395, 0.26345, 0.71277, 0.30804, 0.72445, 0.28546);
    p.close();
    p.move(0.40981, 0.38806);
    // The middle panel's top edge dips under the pin: the pin's tip is at 0.48341 and the dip goes
    // down to about 0.549. Moving the pin means moving this dip and the right panel's cut corner
    // too.
    p.curve(0.51897, 0.54022, 0.44888, 0.45059, 0.49131, 0.50768);
    p.line(0.51899, 0.54024);
    p.curve(0.55426, 0.54276, 0.52805, 0.55087, 0.54384, 0.55199);
    p.curve(0.55673, 0.54024, 0.55514, 0.54198, 0.55596, 0.54114);
    p.curve(0.65, 0.41302, 0.58067, 0.51208, 0.61567, 0.46554);
    // The slanted lower edge runs from 0.81856 to 1, against the slope of the panels on both
    // sides, which gives the folded look. Gaps of 0.05 separate the panels.
    p.lines({ { 0.65, 0.81856 }, { 0.35, 1 }, { 0.35, 0.42425 }, { 0.40981, 0.38806 } });
    p.close();
    fillWith(p.path(), fillColor);
}

// MARK: Sort order and search

void drawOrdered(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g
        = snapGroup(frame, { 0.20888, 0.17, 0.33 }, nearest(0.81333), { 0.16888, 0.17, 0.33 }, nearest(0.77333));
    GroupPath p(g);
    // Bar 1, clockwise from its leftmost point.
    p.move(0, 0.04999);
    // The left end is made of four 45-degree pieces, where the bars below have three of 60
    // degrees, so this bar cannot go through their loop.
    p.curve(0.01464, 0.01464, 0, 0.03673, 0.00527, 0.02401);
    p.curve(0.04999, 0, 0.02401, 0.00527, 0.03673, 0);
    p.line(0.64981, 0);
    p.curve(0.6931, 0.02499, 0.66767, 0, 0.68417, 0.00953);
    p.curve(0.6931, 0.07498, 0.70203, 0.04046, 0.70203, 0.05951);
    p.curve(0.64981, 0.09997, 0.68417, 0.09044, 0.66767, 0.09997);
    p.line(0.04999, 0.09997);
    p.curve(0.01464, 0.08533, 0.03673, 0.09997, 0.02401, 0.0947);
    p.curve(0, 0.04999, 0.00527, 0.07596, 0, 0.06324);
    p.close();
    // Bars 2 to 4, counter-clockwise: bar 2 moved down, its right end moved left.
    struct Shift {
        double down, left;
    };
    // Each bar is about 0.3 lower and 0.1 shorter than the one above it. For the last one the
    // straight part ends at 0.54984 - 0.19994 = 0.3499 and the lower edge is at 0.39989 + 0.59983
    // = 0.99972. The shortening leaves room for the arrow's head.
    for (Shift s : { Shift { 0, 0 }, Shift { 0.29992, 0.09997 }, Shift { 0.59983, 0.19994 } }) {
        auto y = [&](double v) { return v + s.down; };
        auto r = [&](double v) { return v - s.left; };
        // Only the points of the right end go through r(). The left end keeps its x values, so the
        // bars stay aligned on the left.
        p.move(r(0.54984), y(0.29991)).line(0.04999, y(0.29991));
        p.curve(0.0067, y(0.32491), 0.03213, y(0.29991), 0.01563, y(0.30944));
        // The control points at -0.00223 lie outside the group, but the curve does not: its middle
        // is at 0.0067 - 0.75 * 0.00893, which is 0 to within rounding.
        p.curve(0.0067, y(0.37489), -0.00223, y(0.34037), -0.00223, y(0.35943));
        p.curve(0.04999, y(0.39989), 0.01563, y(0.39036), 0.03213, y(0.39989));
        p.line(r(0.54984), y(0.39989));
        p.curve(r(0.59313), y(0.37489), r(0.5677), y(0.39989), r(0.5842), y(0.39036));
        p.curve(r(0.59313), y(0.32491), r(0.60206), y(0.35943), r(0.60206), y(0.34037));
        p.curve(r(0.54984), y(0.29991), r(0.5842), y(0.30944), r(0.5677), y(0.29991));
        p.close();
    }
    // The arrow, counter-clockwise from the end of its right arm; its round ends are arcs in 45- and 60-degree
    // pieces.
    auto arcs = [&](Point from, std::initializer_list<Point> through, Point centre) {
        // Each piece starts where the one before it ended. The first starting point is passed in
        // and not read from the path, so it must be the point the path has just reached, or the
        // arc would not fit on.
        for (Point to : through) {
            trace::arc(p, from, to, centre);
            from = to;
        }
    };
    // The centres of the round ends. Their radius is about 0.05, half the width of the stem, which
    // runs from 0.74978 to 0.84975 and is thus as thick as the bars.
    const Point rightEnd { 0.94973, 0.79977 }, leftEnd { 0.64981, 0.79977 }, top { 0.79977, 0.04999 },
        tip { 0.79977, 0.94973 };
    p.move(0.98522, 0.76428);
    arcs({ 0.98522, 0.76428 }, { { 0.94973, 0.74949 }, { 0.91424, 0.76428 } }, rightEnd);
    // At 0.82926 the inner side of the head's right arm meets the stem; the left arm meets it at
    // the same height further on.
    p.line(0.84975, 0.82926).line(0.84975, 0.04999);
    arcs({ 0.84975, 0.04999 }, { { 0.82476, 0.0067 }, { 0.77478, 0.0067 }, { 0.74978, 0.04999 } }, top);
    p.line(0.74978, 0.82926).line(0.6853, 0.76428);
    arcs({ 0.6853, 0.76428 }, { { 0.63682, 0.75129 }, { 0.60133, 0.78678 }, { 0.61432, 0.83526 } }, leftEnd);
    p.line(0.76428, 0.98522);
    arcs({ 0.76428, 0.98522 }, { { 0.79977, 1 }, { 0.83526, 0.98522 } }, tip);
    p.line(0.98522, 0.83526);
    // This run ends on the point given to move() above, which completes the half circle begun
    // there.
    arcs({ 0.98522, 0.83526 }, { { 1, 0.79977 }, { 0.98522, 0.76428 } }, rightEnd);
    p.close();
    fillWith(p.path(), fillColor);
}

void drawDateOrder(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, nearest(0.18), nearest(0.78), { 0.18762, 0.36, 0.14 }, nearest(0.79333));
    GroupPath p(g);
    // The slit under the top border and the page, counter-clockwise.
    p.move(0.91456, 0.08619).line(0.8928, 0.08619);
    p.curve(0.10948, 0.0862, 0.63169, 0.08619, 0.37059, 0.08619);
    p.curve(0.09483, 0.08669, 0.10456, 0.0862, 0.09938, 0.08537);
    p.curve(0.08684, 0.09413, 0.0916, 0.08763, 0.08692, 0.09147);
    p.curve(0.08647, 0.16002, 0.08619, 0.11598, 0.08647, 0.13787);
    p.line(0.91456, 0.16002).line(0.91456, 0.08619).close();
    // The strip between the slit's lower edge at 0.16002 and the page's upper edge at 0.24782
    // stays painted and reads as a bar across the sheet.
    p.polygon({ { 0.08728, 0.91387 }, { 0.91377, 0.91387 }, { 0.91377, 0.24782 }, { 0.08728, 0.24782 } });
    // The sheet, clockwise.
    p.move(1, 0.06636).line(1, 0.93727);
    p.curve(0.93727, 1, 0.98825, 0.96734, 0.96728, 0.98819);
    p.line(0.06642, 1);
    p.curve(0, 0.92988, 0.0312, 0.98902, 0.01019, 0.96458);
    p.line(0, 0.07374);
    p.curve(0.1071, 0.00047, 0.02274, 0.01358, 0.04191, 0.00047);
    p.curve(0.89612, 0, 0.37011, 0.00047, 0.63312, 0.001);
    p.curve(1, 0.06636, 0.94686, -0.00019, 0.98293, 0.01671);
    p.close();
    // The digits 2 and 3, clockwise.
    traced(p, { 0.31453, 0.51349 },
        { K(0.24337, 0.50799), C(0.34227, 0.4031), C(0.4093, 0.40945), C(0.44294, 0.58586), C(0.34772, 0.67016),
            K(0.32582, 0.68952), X(0.40384, 0.68952, 0.35183, 0.68952, 0.37783, 0.68952),
            X(0.47822, 0.68952, 0.42863, 0.68952, 0.45343, 0.68952), L(0.47822, 0.7531), L(0.23641, 0.7531),
            C(0.2369, 0.68264), C(0.24721, 0.66668), C(0.37567, 0.55028), C(0.38727, 0.53841), C(0.39796, 0.49139),
            C(0.35828, 0.4697), C(0.31802, 0.49901), K(0.31453, 0.51349) });
    traced(p, { 0.5182, 0.67017 },
        { K(0.59443, 0.65246), C(0.66026, 0.69018), C(0.69379, 0.64813), C(0.66418, 0.61224), C(0.60996, 0.60659),
            L(0.60996, 0.54261), C(0.64614, 0.5424), C(0.68625, 0.51627), C(0.66866, 0.47572), C(0.61422, 0.48217),
            K(0.60054, 0.50131), K(0.5218, 0.48504), C(0.58283, 0.4129), C(0.72105, 0.42141), C(0.76122, 0.50646),
            K(0.70435, 0.57426), C(0.76666, 0.64158), C(0.73717, 0.72872), C(0.52753, 0.69704), K(0.5182, 0.67017) });
    // The directions add up: the sheet counts one way, the slit and the page cancel it, and the
    // digits, which run with the sheet, are painted again inside the page. With the sheet alone
    // turned round, nothing would cancel and the icon would be solid.
    fillWith(p.path(), fillColor);
}

void drawSearch(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, nearest(0.21176), nearest(0.8), nearest(0.2), nearest(0.78824));
    GroupPath p(g);
    // Handle and ring form one outline, so no seam shows where they meet. In a square group both
    // are equally thick: 0.07879 * 1.414 is 0.111 across the handle, and 0.77996 - 0.66853 is
    // 0.111 for the ring.
    p.move(0.70232, 0.62353).line(1, 0.92121).line(0.92121, 1).line(0.62353, 0.70232);
    p.curve(0.38998, 0.77996, 0.55843, 0.75107, 0.47757, 0.77996);
    p.curve(0, 0.38998, 0.1746, 0.77996, 0, 0.60536);
    p.curve(0.38998, 0, 0, 0.1746, 0.1746, 0);
    p.curve(0.77996, 0.38998, 0.60536, 0, 0.77996, 0.1746);
    p.curve(0.70232, 0.62353, 0.77996, 0.47757, 0.75107, 0.55843);
    p.close();
    p.move(0.38998, 0.66853);
    p.curve(0.66853, 0.38998, 0.54382, 0.66853, 0.66853, 0.54382);
    p.curve(0.38998, 0.11142, 0.66853, 0.23614, 0.54382, 0.11142);
    p.curve(0.11142, 0.38998, 0.23614, 0.11142, 0.11142, 0.23614);
    p.curve(0.38998, 0.66853, 0.11142, 0.54382, 0.23614, 0.66853);
    p.close();
    // A point in the lens is inside both outlines, an even number, and so stays empty whichever
    // way they run.
    p.evenOdd();
    fillWith(p.path(), fillColor);
}

// MARK: Broken image, images and recycle

void drawBrokenImage(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, { 0.33235, 0, 0.5 }, nearest(0.66471), nearest(0.2), { 0.84377, -0.22, 0.72 });
    GroupPath p(g);
    // The distance of a control point from the curve's end for a quarter circle of radius 1. A
    // rounded corner multiplies it by its own radius in each direction: at the first one below,
    // 0.28667 + 0.5523 * 0.05263 is 0.31574.
    const double k = 0.5523;
    // The folded corner, counter-clockwise.
    p.polygon({ { 0.57589, 0.25457 }, { 0.81797, 0.25457 }, { 0.57589, 0.04104 } });
    // The frame band: in along its inner edge (clockwise), across its right end, back along its outer edge
    // (counter-clockwise) and across its bottom end, both ends on the badge's clearance.
    p.move(0.60329, 0.75774).line(0.05115, 0.75774).line(0.05115, 0.05314).line(0.49434, 0.05314);
    p.line(0.49434, 0.28667);
    p.curve(0.49434 + 0.05065, 0.3393, 0.49434, 0.28667 + k * 0.05263, 0.49434 + 0.05065 - k * 0.05065, 0.3393);
    p.line(0.79853, 0.3393).line(0.79853, 0.58251);
    p.curve(0.81796, 0.58157, 0.80494, 0.58193, 0.81141, 0.58157);
    p.line(0.81776, 0.58157);
    p.curve(0.84857, 0.58381, 0.82807, 0.58157, 0.83836, 0.58232);
    p.line(0.84962, 0.32699);
    p.curve(0.81032, 0.28616, 0.84962, 0.32699 - k * 0.04083, 0.81032 + k * 0.0393, 0.28616);
    // From here the outer edge goes round the folded corner, staying about 0.03 away from the
    // triangle on both sides.
    p.line(0.56828, 0.28616);
    p.curve(0.54549, 0.26248, 0.56828 - k * 0.02279, 0.28616, 0.54549, 0.26248 + k * 0.02368);
    p.line(0.54549, 0.04083);
    p.curve(0.50619, 0, 0.54549, 0.04083 - k * 0.04083, 0.50619 + k * 0.0393, 0);
    p.line(0.02168, 0);
    p.curve(0, 0.02252, 0.02168 - k * 0.02168, 0, 0, 0.02252 - k * 0.02252);
    // 0.81088 is the frame's lower edge and 0.02252 the height of its rounded corner. The lower
    // edge is level with the badge's centre.
    p.line(0, 0.81088 - 0.02252);
    p.curve(0.02168, 0.81088, 0, 0.81088 - 0.02252 + k * 0.02252, 0.02168 - k * 0.02168, 0.81088);
    p.line(0.59725, 0.81088).line(0.59725, 0.81101);
    // The band's bottom end bends round the badge. It starts at 0.59725 while the badge's left
    // edge is at 0.63593, and that difference is the gap between them.
    p.curve(0.60289, 0.75951, 0.59725, 0.79368, 0.59914, 0.7764);
    p.line(0.60329, 0.75774).close();
    // The sun, clockwise from its right point.
    p.move(0.45093, 0.35053);
    // The picture's window lies outside the band's outline, because the band is walked along one
    // edge and back along the other. Nothing needs cancelling there, so the sun and the hills are
    // painted whichever way they run.
    p.curve(0.40592, 0.3973, 0.45093, 0.37636, 0.43078, 0.3973);
    p.curve(0.36091, 0.35053, 0.38106, 0.3973, 0.36091, 0.37636);
    p.curve(0.40592, 0.30377, 0.36091, 0.32471, 0.38106, 0.30377);
    p.curve(0.45093, 0.35053, 0.43078, 0.30377, 0.45093, 0.32471);
    p.close();
    // The hills, counter-clockwise: straight flanks over three peaks, then the level base.
    traced(p, { 0.67341, 0.63782 },
        { L(0.60313, 0.50043), C(0.58439, 0.49558), L(0.49218, 0.5598), C(0.47259, 0.55276), L(0.44312, 0.45533),
            C(0.42585, 0.44687), L(0.35036, 0.47929), C(0.33462, 0.47436), L(0.28533, 0.40087), C(0.2628, 0.40309),
            L(0.13883, 0.69179), C(0.14542, 0.70962), C(0.1507, 0.71079), L(0.61942, 0.71079), L(0.61936, 0.71092),
            X(0.67324, 0.63797, 0.63243, 0.68309, 0.65075, 0.65828), L(0.67341, 0.63782) });
    // The badge, counter-clockwise from its top.
    p.move(0.81796, 0.62176).line(0.81796, 0.62176);
    // Four quarter curves about the centre (0.81796, 0.81088). The direction matters here, because
    // the exclamation mark is cut out by running against it.
    p.curve(0.63593, 0.81088, 0.71743, 0.62176, 0.63593, 0.70643);
    p.curve(0.81796, 1, 0.63593, 0.91533, 0.71743, 1);
    p.curve(1, 0.81088, 0.9185, 1, 1, 0.91533);
    p.line(1, 0.81088);
    p.curve(0.81796, 0.62176, 1, 0.70643, 0.9185, 0.62176);
    p.close();
    // The exclamation mark's bar and dot, clockwise, cut out of the badge.
    p.move(0.78724, 0.70743).line(0.78724, 0.70745);
    // Bar and dot must both keep running against the badge. Turned round, they would add to it and
    // disappear in the solid shape.
    p.curve(0.81803, 0.67547, 0.78724, 0.68979, 0.80102, 0.67547);
    p.curve(0.82071, 0.67559, 0.81892, 0.67547, 0.81982, 0.67551);
    p.line(0.82092, 0.67561);
    p.curve(0.84869, 0.7088, 0.83698, 0.67766, 0.84897, 0.69198);
    p.line(0.84869, 0.82199).line(0.84869, 0.82193);
    p.curve(0.81796, 0.85385, 0.84869, 0.83956, 0.83493, 0.85385);
    p.curve(0.78724, 0.82193, 0.801, 0.85385, 0.78724, 0.83956);
    p.line(0.78724, 0.70743).close();
    p.move(0.81796, 0.94628).line(0.81796, 0.94628);
    p.curve(0.78631, 0.9134, 0.80048, 0.94628, 0.78631, 0.93156);
    p.curve(0.81796, 0.88052, 0.78631, 0.89524, 0.80048, 0.88052);
    p.curve(0.84962, 0.9134, 0.83545, 0.88052, 0.84962, 0.89524);
    p.line(0.84962, 0.9134);
    p.curve(0.81796, 0.94628, 0.84962, 0.93156, 0.83545, 0.94628);
    p.close();
    fillWith(p.path(), fillColor);
}

void drawImages(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, nearest(0.09412), nearest(0.85882), nearest(0.14118), { 0.79416, 0, 0.5 });
    GroupPath p(g);
    // Both pictures' outline, counter-clockwise; the back picture's window and the front one's, clockwise.
    p.polygon({ { 0.83172, 0.26792 }, { 0.79298, 0 }, { 0, 0.16476 }, { 0.11622, 0.94843 }, { 0.19492, 0.93267 },
        { 0.19492, 1 }, { 1, 1 }, { 1, 0.26792 } });
    // The back picture's window stops at x = 0.19492 and y = 0.2679, where the front picture's
    // frame begins, so it opens only the part that is not covered.
    p.polygon({ { 0.19492, 0.85386 }, { 0.1695, 0.85959 }, { 0.07507, 0.22779 }, { 0.73972, 0.08881 },
        { 0.76636, 0.2679 }, { 0.19492, 0.2679 } });
    p.polygon({ { 0.93463, 0.92263 }, { 0.26029, 0.92263 }, { 0.26029, 0.34527 }, { 0.93463, 0.34527 } });
    // The sky above the hills, counter-clockwise, with the sun cut out of it.
    p.polygon({ { 0.30387, 0.39685 }, { 0.30387, 0.8252 }, { 0.44068, 0.71776 }, { 0.52542, 0.78079 },
        { 0.73123, 0.51289 }, { 0.75787, 0.52577 }, { 0.89104, 0.70773 }, { 0.89104, 0.39685 } });
    // The sun runs against the sky around it. It must stay wholly inside the sky, since outside it
    // there would be nothing to cancel and it would be painted instead.
    p.move(0.43462, 0.58165);
    p.curve(0.37651, 0.51289, 0.40315, 0.58165, 0.37651, 0.55014);
    p.curve(0.43462, 0.44411, 0.37651, 0.47563, 0.40315, 0.44411);
    p.curve(0.49273, 0.51289, 0.4661, 0.44411, 0.49273, 0.47562);
    p.curve(0.43462, 0.58165, 0.49273, 0.55014, 0.4661, 0.58165);
    p.close();
    // Inside the front picture the layers alternate: the outline paints, the window cancels it,
    // the sky paints again and the sun cancels the sky. The hills have no outline of their own;
    // they are the part of the window that the sky leaves empty.
    fillWith(p.path(), fillColor);
}

void drawRecycle(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, { 0.20824, -0.2, 0.7 }, nearest(0.77647), nearest(0.14118), nearest(0.84706));
    GroupPath p(g);
    // The lid with its handle, counter-clockwise.
    p.move(0.9703, 0.05816).line(0.71206, 0.05816).line(0.70311, 0.01837);
    // The handle is part of the lid's outline: the upper edge rises from 0.05816 to 0 between the
    // two sides and comes down again.
    p.curve(0.67755, 0, 0.70056, 0.00816, 0.69033, 0);
    p.line(0.32982, 0);
    p.curve(0.30426, 0.01837, 0.31704, 0, 0.30681, 0.00816);
    p.line(0.29531, 0.05816).line(0.03196, 0.05816);
    p.curve(0, 0.08367, 0.01406, 0.05816, 0, 0.06939);
    p.line(0, 0.11429);
    p.curve(0.03196, 0.1398, 0, 0.12857, 0.01406, 0.1398);
    p.line(0.96774, 0.1398);
    p.curve(0.9997, 0.11429, 0.98564, 0.1398, 0.9997, 0.12857);
    p.line(0.9997, 0.08367);
    p.curve(0.9703, 0.05816, 1.00226, 0.06939, 0.98819, 0.05816);
    p.close();
    // The body, counter-clockwise.
    p.move(0.12528, 0.92755);
    p.curve(0.22755, 1, 0.12912, 0.96837, 0.17258, 1);
    p.line(0.77854, 1);
    p.curve(0.88081, 0.92755, 0.83223, 1, 0.87697, 0.96837);
    // The body's top edge at 0.17347 leaves a gap below the lid, which ends at 0.1398. The sides
    // lean inwards towards the bottom, from 0.06648 to 0.12528 on the left.
    p.line(0.94089, 0.17347).line(0.06648, 0.17347).line(0.12528, 0.92755).close();
    // The recycling symbol's six pieces, clockwise, cut out of the body.
    p.polygon({ { 0.46278, 0.73163 }, { 0.33366, 0.73163 }, { 0.37968, 0.66837 }, { 0.46278, 0.66837 } });
    // Plain four-cornered pieces alternate with arrows, three of each. A piece that ran the same
    // way as the body would not be cut out and could not be seen.
    p.move(0.75425, 0.68163);
    p.curve(0.75425, 0.68776, 0.75553, 0.68367, 0.75553, 0.68571);
    p.line(0.72485, 0.72857);
    p.curve(0.71845, 0.73163, 0.72357, 0.73061, 0.72101, 0.73163);
    p.line(0.56249, 0.73163).line(0.56249, 0.74286);
    p.curve(0.5561, 0.7449, 0.56249, 0.7449, 0.55866, 0.74694);
    p.line(0.49218, 0.70204);
    p.curve(0.49218, 0.69796, 0.4909, 0.70102, 0.4909, 0.69898);
    p.line(0.55738, 0.6551);
    p.curve(0.56377, 0.65714, 0.55993, 0.65306, 0.56377, 0.6551);
    p.line(0.56377, 0.66837).line(0.74658, 0.66837).line(0.75425, 0.68163).close();
    p.polygon({ { 0.73124, 0.65 }, { 0.64047, 0.65 }, { 0.59829, 0.59184 }, { 0.66604, 0.5602 } });
    p.move(0.46661, 0.38469);
    p.curve(0.473, 0.38163, 0.46789, 0.38265, 0.47045, 0.38163);
    p.line(0.53309, 0.38163);
    p.curve(0.53948, 0.38469, 0.53564, 0.38163, 0.5382, 0.38265);
    p.line(0.61746, 0.49286).line(0.63024, 0.48673);
    p.curve(0.63536, 0.4898, 0.6328, 0.48571, 0.63664, 0.48776);
    p.line(0.6213, 0.55612);
    p.curve(0.61618, 0.55816, 0.6213, 0.55816, 0.61874, 0.55918);
    p.line(0.53692, 0.53469);
    p.curve(0.53692, 0.52959, 0.53437, 0.53367, 0.53309, 0.53061);
    p.line(0.54971, 0.52347).line(0.45766, 0.39694).line(0.46661, 0.38469).close();
    p.polygon({ { 0.4436, 0.41633 }, { 0.48962, 0.47959 }, { 0.44744, 0.53776 }, { 0.37968, 0.50612 } });
    p.move(0.25056, 0.68163).line(0.32855, 0.57347).line(0.31576, 0.56735);
    p.curve(0.31576, 0.56224, 0.3132, 0.56633, 0.3132, 0.56327);
    p.line(0.39502, 0.53878);
    p.curve(0.40014, 0.54082, 0.39758, 0.53776, 0.40014, 0.53878);
    p.line(0.4142, 0.60714);
    p.curve(0.40908, 0.6102, 0.4142, 0.60918, 0.41164, 0.61122);
    p.line(0.3963, 0.60408).line(0.30426, 0.73061).line(0.28636, 0.73061);
    p.curve(0.27997, 0.72755, 0.2838, 0.73061, 0.28125, 0.72959);
    p.line(0.25056, 0.68673);
    p.curve(0.25056, 0.68163, 0.24929, 0.68571, 0.24929, 0.68265);
    p.close();
    fillWith(p.path(), fillColor);
}

// MARK: Cross, location and arrows

void drawCross(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(
        frame, { 0.12195, 0.21, 0.29 }, { 0.89805, -0.21, 0.71 }, { 0.10861, 0.21, 0.29 }, { 0.88472, -0.21, 0.71 });
    GroupPath p(g);
    struct Piece {
        // When this is false the piece is a straight line and c1 and c2 are not used.
        bool curve;
        Point to, c1, c2;
    };
    // The up-right arm, from the right inside corner to the top one.
    const Piece arm[] = {
        { true, { 0.579, 0.47366 }, { 0.56809, 0.49012 }, { 0.57202, 0.48064 } },
        { true, { 0.98909, 0.06359 }, { 0.66044, 0.39222 }, { 0.90765, 0.14503 } },
        { true, { 0.98909, 0.01091 }, { 1.00364, 0.04904 }, { 1.00364, 0.02546 } },
        { false, { 0.98909, 0.01091 }, {}, {} },
        { true, { 0.93641, 0.01091 }, { 0.97454, -0.00364 }, { 0.95096, -0.00364 } },
        { true, { 0.52634, 0.421 }, { 0.85497, 0.09235 }, { 0.60778, 0.33956 } },
        { true, { 0.5, 0.43191 }, { 0.51936, 0.42798 }, { 0.50988, 0.43191 } },
    };
    // A quarter turn counter-clockwise about the centre, n times.
    auto turn = [](Point q, int n) {
        // Takes (x, y) to (y, 1 - x): the right side's (1, 0.5) goes to the top at (0.5, 0), and a
        // second turn takes it to the left side at (0, 0.5). With n = 0 the point comes back
        // unchanged.
        for (int i = 0; i < n; ++i)
            q = { q.y, 1 - q.x };
        return q;
    };
    // This is the last piece of the lower right arm, drawn first. Turning the final entry of arm
    // three times takes its end from (0.5, 0.43191) to (0.56809, 0.5), the end of this curve.
    p.move(0.579, 0.52634).curve(0.56809, 0.5, 0.57202, 0.51936, 0.56809, 0.50988);
    // The four passes draw the arms in the order upper right, upper left, lower left, lower right.
    // Each begins where the one before it ended, because one turn takes the first arm's start
    // (0.56809, 0.5) to its end (0.5, 0.43191).
    for (int n = 0; n < 4; ++n) {
        // The fourth pass draws six of the seven pieces, since the seventh was drawn before the
        // loop. Its sixth piece ends at (0.579, 0.52634), the point given to move(), so the
        // outline closes without a gap.
        for (size_t i = 0; i < std::size(arm) - (n == 3 ? 1 : 0); ++i) {
            const Piece& piece = arm[i];
            // The control points have to be turned along with the end point, or the curves of the
            // later arms would bend towards the first one.
            Point to = turn(piece.to, n), c1 = turn(piece.c1, n), c2 = turn(piece.c2, n);
            if (piece.curve)
                p.curve(to.x, to.y, c1.x, c1.y, c2.x, c2.y);
            else
                p.line(to.x, to.y);
        }
    }
    p.close();
    p.evenOdd();
    fillWith(p.path(), fillColor);
}

void drawLocation(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g
        = snapGroup(frame, { 0.24249, 0.13, 0.37 }, nearest(0.75333), { 0.1512, -0.18, 0.68 }, nearest(0.84667));
    GroupPath p(g);
    p.move(0.50001, 0);
    // The pin goes down its left side to the tip at (0.5, 1) and up the right side.
    p.curve(0, 0.35633, 0.22406, 0, 0, 0.15966);
    p.curve(0.09806, 0.60063, 0, 0.42213, 0.03986, 0.50986);
    p.curve(0.38019, 0.9531, 0.18139, 0.73064, 0.30125, 0.86782);
    p.curve(0.5, 1, 0.40624, 0.98228, 0.45144, 1);
    p.curve(0.62006, 0.95279, 0.54877, 1, 0.59406, 0.98215);
    p.curve(0.90195, 0.60064, 0.69877, 0.86779, 0.81863, 0.73065);
    p.curve(1, 0.35634, 0.96014, 0.50986, 1, 0.42214);
    p.curve(0.49999, 0.00001, 1, 0.15967, 0.77596, 0.00001);
    p.line(0.50001, 0).close();
    p.move(0.50001, 0.15271);
    p.curve(0.25001, 0.33087, 0.36201, 0.15271, 0.25001, 0.23253);
    p.curve(0.50001, 0.50903, 0.25001, 0.42922, 0.36202, 0.50903);
    p.curve(0.75, 0.33087, 0.63801, 0.50903, 0.75, 0.42921);
    p.curve(0.50001, 0.15271, 0.75, 0.23252, 0.63801, 0.15271);
    p.close();
    // The dot in the middle of the hole, with the same centre height of about 0.331 as the hole
    // itself.
    p.move(0.50001, 0.22058);
    p.curve(0.65478, 0.33087, 0.58544, 0.22058, 0.65478, 0.26999);
    p.curve(0.50001, 0.44117, 0.65478, 0.39175, 0.58544, 0.44117);
    p.curve(0.34525, 0.33087, 0.41458, 0.44117, 0.34525, 0.39175);
    p.curve(0.50001, 0.22058, 0.34525, 0.26999, 0.41458, 0.22058);
    p.close();
    // Needed because the pin and its hole run the same way and so cannot cancel by direction. The
    // rim lies inside one outline, the hole inside two and the dot inside three, so the rim and
    // the dot are painted and the space between them stays empty. Without the rule the pin would
    // be solid.
    p.evenOdd();
    fillWith(p.path(), fillColor);
}

void drawArrows(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, { 0.04375, 0, 0.5 }, { 0.98125, 0, 0.5 }, { 0.13125, 0, 0.5 }, { 0.85625, 0, 0.5 });
    // Four arrows pointing in from the corners, each filled on its own.
    const std::vector<Point> arrows[] = {
        { { 0.07831, 0.0431 }, { 0.03333, 0.10183 }, { 0.13867, 0.26213 }, { 0.09527, 0.31879 }, { 0.24667, 0.31897 },
            { 0.24665, 0.12134 }, { 0.20372, 0.1774 } },
        { { 0.93502, 0.02586 }, { 0.98, 0.08459 }, { 0.87466, 0.24489 }, { 0.91806, 0.30155 }, { 0.76667, 0.30172 },
            { 0.76668, 0.1041 }, { 0.80962, 0.16016 } },
        { { 0.06498, 0.97414 }, { 0.02, 0.91541 }, { 0.12534, 0.75511 }, { 0.08194, 0.69845 }, { 0.23333, 0.69828 },
            { 0.23332, 0.8959 }, { 0.19038, 0.83984 } },
        { { 0.92169, 0.97414 }, { 0.96667, 0.91541 }, { 0.86133, 0.75511 }, { 0.90473, 0.69845 }, { 0.75333, 0.69828 },
            { 0.75335, 0.8959 }, { 0.79628, 0.83984 } },
    };
    for (const auto& corners : arrows) {
        // Each arrow gets a fresh path, so it is filled without regard to the others, although
        // mirrored arrows run in opposite directions.
        GroupPath arrow(g);
        arrow.move(corners[0].x, corners[0].y);
        // The loop includes corners.size() itself, and the modulo turns that last step into corner
        // 0: with seven corners, i = 7 draws the side back to the start. A list must not be empty,
        // because corner 0 is read before the loop.
        for (size_t i = 1; i <= corners.size(); ++i)
            arrow.line(corners[i % corners.size()].x, corners[i % corners.size()].y);
        arrow.close();
        fillWith(arrow.path(), fillColor);
    }
    // The thin outline on the group's edges.
    GroupPath outline(g);
    // Stroked and not filled, as a fill would cover the arrows with a box of the same colour.
    outline.polygon({ { 0, 1 }, { 1, 1 }, { 1, 0 }, { 0, 0 } });
    strokeWith(outline.path(), fillColor, 1);
}

}

// The drawing functions are private to this file, so an icon can be drawn from elsewhere only if
// it has a row here.
void registerGalleryLayoutIconArt(DrawingRegistry& registry)
{
    struct Row {
        const char* name;
        DrawingEntry entry;
    };
    // Each row ties the selector's first part to its function. The function is a template argument
    // of frameEntry, so a new icon should take a frame and a colour like the ones listed.
    const Row rows[] = {
        { "drawGrid", frameEntry<drawGrid> },
        { "drawFatGrid", frameEntry<drawFatGrid> },
        { "drawDetail", frameEntry<drawDetail> },
        { "drawSwipe", frameEntry<drawSwipe> },
        { "drawMapView", frameEntry<drawMapView> },
        { "drawOrdered", frameEntry<drawOrdered> },
        { "drawDateOrder", frameEntry<drawDateOrder> },
        { "drawSearch", frameEntry<drawSearch> },
        { "drawBrokenImage", frameEntry<drawBrokenImage> },
        { "drawImages", frameEntry<drawImages> },
        { "drawRecycle", frameEntry<drawRecycle> },
        { "drawCross", frameEntry<drawCross> },
        { "drawLocation", frameEntry<drawLocation> },
        { "drawArrows", frameEntry<drawArrows> },
    };
    // The labels are the same for every row, so a drawing with other parameters would need its own
    // add() call outside this loop.
    for (auto& row : rows)
        registry.add(MenuButtons::className, makeSelector(row.name, { "frame", "fillColor" }), row.entry);
}

}
