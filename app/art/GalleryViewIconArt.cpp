// Menu icons: the all-images grid, the full strip and full photo fitted by their resizing rule, the two
// metadata-editing icons, the zoom-in and zoom-out glasses and the pen, and their registration under their
// selectors.

#include "app/art/MenuButtons.h"

#include "app/art/ArtGeometry.h"
#include "app/art/ArtInternal.h"
#include "app/art/DrawingRegistry.h"
#include "app/art/TracedOutline.h"

#include <initializer_list>
#include <vector>

namespace orv {

namespace {

using gfx::Point;

// Draws each icon as vector paths in one fill colour and makes it reachable by name. The
// registration function at the end binds selectors to entry functions, which unpack the arguments
// and call the drawing. Most drawings fit a group rectangle inside the frame from four edge
// triples, in the order left, right, top, bottom, then give their points as fractions of that
// group; the strip and the photo use fixed design units instead. Contours sharing a path cut holes
// by running against the outline around them, so reversing one can fill a hole.
constexpr EdgeTriple nearest(double k)
{
    return { k, 0.5, 0 };
}

// MARK: All images

void drawAllImages(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    // The group that the tiles, the label and the letters are all measured in; only this step uses
    // the frame itself.
    gfx::Rect g = snapGroup(frame, { 0.03747, -0.12, 0.62 }, nearest(0.96667), nearest(0.04667), nearest(0.94667));
    // The label's edges are fractions of the group, not of the frame. The letters below use the
    // same fractions: they span 0.10627 to 0.90673 across, inside the label's 0.0673 to 0.95695,
    // so moving the label means moving them too.
    gfx::Rect label
        = snapGroup(g, { 0.0673, 0.12, 0.38 }, { 0.95695, 0.12, 0.38 }, { 0.31852, -0.5, 1 }, { 0.72593, -0.5, 1 });

    // The tiles: one quarter-ellipse curve at each corner, counter-clockwise from the bottom edge; column 3's
    // rounder corners are smoothed.
    GroupPath tiles(g);
    auto tile = [&](double l, double t, double r, double b) {
        // The corner is sx wide and sy high, as fractions of the group's own width and height. The
        // factor k puts each handle 0.55 of the way from the curve's end towards the corner, close
        // to a true quarter ellipse.
        const double sx = 0.00966, sy = 0.00985, k = 0.55;
        tiles.move(l + sx, b).line(r - sx, b).curve(r, b - sy, r - sx + k * sx, b, r, b - sy + k * sy);
        tiles.line(r, t + sy).curve(r - sx, t, r, t + sy - k * sy, r - sx + k * sx, t);
        tiles.line(l + sx, t).curve(l, t + sy, l + sx - k * sx, t, l, t + sy - k * sy);
        tiles.line(l, b - sy).curve(l + sx, b, l, b - sy + k * sy, l + sx - k * sx, b);
        tiles.close();
    };
    struct Span {
        double from, to;
    };
    // Tile edges as fractions of the group. The gaps are the distances between one span's end and
    // the next one's start, for example 0.25631 - 0.22279 = 0.03352 between the first two columns.
    const Span columns[] = { { 0, 0.22279 }, { 0.25631, 0.47911 }, { 0.51276, 0.7353 }, { 0.77721, 1 } };
    const Span rows[] = { { 0.00013, 0.22736 }, { 0.2604, 0.48763 }, { 0.52183, 0.73779 }, { 0.77277, 1 } };
    // The third column has its own rows, up to 0.00039 higher than the shared ones, as in its last
    // bottom edge at 0.99961 instead of 1.
    const Span thirdColumnRows[] = { { 0, 0.22697 }, { 0.26027, 0.48724 }, { 0.5217, 0.73741 }, { 0.77264, 0.99961 } };
    auto draw = [&](int row, int column) {
        // In the first and last rows the outermost columns start 0.00025 further right than the
        // table says: 0.00025 instead of 0, and 0.77746 instead of 0.77721. Their right edges stay
        // as listed.
        bool outerRow = row == 0 || row == 3;
        double left = columns[column].from;
        if (outerRow && column == 0)
            left = 0.00025;
        if (outerRow && column == 3)
            left = 0.77746;
        if (column == 2)
            trace::smoothedBox(
                tiles, left, thirdColumnRows[row].from, columns[column].to, thirdColumnRows[row].to, 0.01555, 0.01586);
        else
            tile(left, rows[row].from, columns[column].to, rows[row].to);
    };
    // The three loops visit each of the sixteen tiles once: nine here, then three down the last
    // column, then four along the bottom row. The tiles do not overlap, so the order sets only the
    // sequence of subpaths.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            draw(row, column);
    for (int row = 0; row < 3; ++row)
        draw(row, 3);
    for (int column = 0; column < 4; ++column)
        draw(3, column);
    fillWith(tiles.path(), fillColor);

    // The label: ten points round whatever the frame, as far as its height allows.
    fillWith(gfx::BezierPath::roundedRect(label, 10), fillColor);

    // ALL in black over the label; the A's counter runs against its outline.
    GroupPath letters(g);
    letters.polygon({ { 0.30618, 0.59211 }, { 0.19392, 0.59211 }, { 0.17284, 0.65185 }, { 0.10627, 0.65185 },
        { 0.21501, 0.36122 }, { 0.28695, 0.36122 }, { 0.39486, 0.65185 }, { 0.32582, 0.65185 } });
    // The outline runs clockwise and this triangle counter-clockwise, so their windings cancel and
    // the tiles' colour shows through the A.
    letters.polygon({ { 0.2884, 0.54203 }, { 0.25036, 0.42767 }, { 0.21108, 0.54203 } });
    // Both Ls are one shape drawn twice. The second is moved right by 0.25862, so it starts at
    // 0.69214, just clear of the first one's right edge at 0.64811.
    for (double dx : { 0.0, 0.25862 })
        letters.polygon({ { 0.43352 + dx, 0.36122 }, { 0.4972 + dx, 0.36122 }, { 0.4972 + dx, 0.5996 },
            { 0.64811 + dx, 0.5996 }, { 0.64811 + dx, 0.65185 }, { 0.43352 + dx, 0.65185 } });
    fillWith(letters.path(), gfx::Color::rgba(0, 0, 0, 1));
}

// MARK: Full strip and full photo

/// A path in the design units of a fixed-size drawing.
GroupPath designPath()
{
    // With a unit rectangle at the origin, a fraction of the group equals the coordinate itself,
    // so points can be written directly in design units.
    return GroupPath(gfx::Rect { 0, 0, 1, 1 });
}

void drawFullStrip(const gfx::Rect& frame, ResizingBehavior resizing, const gfx::Color& fillColor)
{
    // The callback draws in a space of 78 by 66 units and never looks at the frame. The strip
    // itself is only 77.2 wide, which leaves 0.8 units empty at the right.
    MenuButtons::drawFixedSize(frame, resizing, 78, 66, [&] {
        GroupPath p = designPath();
        // A sprocket hole, clockwise from its top edge: corners of radius 0.69, handles 0.38 from their ends.
        auto hole = [&](double l, double t, double r, double b) {
            // Here k is a distance in design units, not a factor as in the grid's tiles. It is
            // about 0.55 of c, so a change to the corner radius needs a matching change to k.
            const double c = 0.69, k = 0.38;
            p.move(l + c, t).line(r - c, t).curve(r, t + c, r - c + k, t, r, t + c - k);
            p.line(r, b - c).curve(r - c, b, r, b - c + k, r - c + k, b);
            p.line(l + c, b).curve(l, b - c, l + c - k, b, l, b - c + k);
            p.line(l, t + c).curve(l + c, t, l, t + c - k, l + c - k, t);
            p.close();
        };
        // The holes are 18.38 apart and 5.52 wide. The last one ends at 68.93, which leaves 77.2 -
        // 68.93 = 8.27 on the right, equal to the margin on the left.
        const double lefts[] = { 8.27, 26.65, 45.03, 63.41 };
        // The strip runs counter-clockwise, while the holes and the picture window run clockwise,
        // so they are cut out of it.
        p.polygon({ { 0, 0 }, { 0, 66 }, { 77.2, 66 }, { 77.2, 0 } });
        for (double l : lefts)
            hole(l, 5.5, l + 5.52, 11);
        p.polygon({ { 9.19, 16.5 }, { 68.01, 16.5 }, { 68.01, 49.5 }, { 9.19, 49.5 } });
        for (double l : lefts)
            hole(l, 55, l + 5.52, 60.5);
        fillWith(p.path(), fillColor);
    });
}

void drawFullPhoto(const gfx::Rect& frame, ResizingBehavior resizing, const gfx::Color& fillColor)
{
    MenuButtons::drawFixedSize(frame, resizing, 53, 40, [&] {
        GroupPath p = designPath();
        p.polygon({ { 0, 0 }, { 0, 40 }, { 53, 40 }, { 53, 0 } });
        // The window runs clockwise against the outer frame and leaves a border 5.3 units wide at
        // the sides and 5 at the top and bottom.
        p.polygon({ { 47.7, 35 }, { 5.3, 35 }, { 5.3, 5 }, { 47.7, 5 } });
        // The disc and the skyline below it lie inside the window, where the windings of frame and
        // window have already cancelled, so both come out filled. They do not touch: the disc ends
        // at 16.64 and the skyline's nearest peak is at 20.
        p.move(39.75, 7.5);
        p.curve(44.58, 12.07, 42.4, 7.5, 44.58, 9.57);
        p.curve(39.75, 16.64, 44.58, 14.57, 42.4, 16.64);
        p.curve(34.92, 12.07, 37.1, 16.64, 34.92, 14.57);
        p.curve(39.75, 7.5, 34.92, 9.5, 37.1, 7.5);
        p.close();
        p.polygon({ { 7.95, 32.43 }, { 7.95, 25.79 }, { 18.55, 15.79 }, { 27.36, 24.43 }, { 34.53, 20 },
            { 45.13, 27.5 }, { 45.13, 32.5 } });
        fillWith(p.path(), fillColor);
    });
}

// MARK: Metadata editing

/// A line of text: a bar with curved ends, counter-clockwise, given by its six x and five y values.
struct Capsule {
    // Values are given by position in the tables, so the order of these fields is part of the
    // data. The x values ascend from left to right and the y values from top to bottom; a swapped
    // pair would fold the outline over itself.
    double leftExtreme, leftControl, leftEnd, rightEnd, rightControl, rightExtreme;
    double top, topControl, middle, bottomControl, bottom;
};

// Appends one closed contour to a path that may already hold others. The upper and lower quarters
// of each end share their x control, so a single set of six x values describes both.
void capsule(GroupPath& p, const Capsule& c)
{
    p.move(c.leftEnd, c.bottom).line(c.rightEnd, c.bottom);
    p.curve(c.rightExtreme, c.middle, c.rightControl, c.bottom, c.rightExtreme, c.bottomControl);
    p.curve(c.rightEnd, c.top, c.rightExtreme, c.topControl, c.rightControl, c.top);
    p.line(c.leftEnd, c.top);
    p.curve(c.leftExtreme, c.middle, c.leftControl, c.top, c.leftExtreme, c.topControl);
    p.curve(c.leftEnd, c.bottom, c.leftExtreme, c.bottomControl, c.leftControl, c.bottom);
    p.close();
}

void drawEditMetaData(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g
        = snapGroup(frame, { 0.07943, -0.44, 0.94 }, nearest(0.93), { 0.15875, -0.38, 0.88 }, { 0.86999, -0.5, 1 });
    // Listed from top to bottom. The second to fourth lines stop short of the pencil: the second
    // ends at 0.54482, where the pencil's edge is at about 0.63. The last can be longer because it
    // passes below the tip.
    const Capsule lines[] = {
        { 0.01176, 0.02021, 0.03077, 0.72567, 0.73623, 0.74468, 0, 0.00991, 0.02231, 0.0347, 0.04461 },
        { 0, 0.00845, 0.01901, 0.5258, 0.53637, 0.54482, 0.22496, 0.23488, 0.24727, 0.25966, 0.26957 },
        { 0, 0.00845, 0.01901, 0.34673, 0.35729, 0.36574, 0.43564, 0.44555, 0.45794, 0.47034, 0.48025 },
        { 0, 0.00845, 0.01901, 0.32321, 0.33377, 0.34222, 0.64631, 0.65622, 0.66862, 0.68101, 0.69092 },
        { 0, 0.00845, 0.01901, 0.68837, 0.69894, 0.70739, 0.85699, 0.8669, 0.87929, 0.89169, 0.9016 },
    };
    GroupPath p(g);
    // The pencil's outline, counter-clockwise, with the band, cap and body cut out of it, clockwise.
    p.move(0.43729, 0.5152).line(0.39271, 0.71199);
    p.curve(0.39757, 0.7333, 0.39102, 0.71967, 0.39292, 0.72785);
    p.curve(0.41109, 0.74, 0.40116, 0.73752, 0.40602, 0.74);
    p.curve(0.41574, 0.73925, 0.41257, 0.74, 0.41405, 0.73975);
    p.line(0.58537, 0.68993);
    p.curve(0.63227, 0.65895, 0.60311, 0.68473, 0.61938, 0.67407);
    p.line(0.97069, 0.26189);
    // The controls at 1.00977 lie outside the group, but a curve with both controls level reaches
    // three quarters of the way to them: 0.97069 + 0.75 × 0.03908 = 1, exactly the right edge.
    p.curve(0.97069, 0.09509, 1.00977, 0.21579, 1.00977, 0.14119);
    p.line(0.94449, 0.06436);
    p.curve(0.80233, 0.06436, 0.90541, 0.01851, 0.84162, 0.01826);
    p.line(0.46327, 0.46216);
    p.curve(0.43729, 0.5152, 0.45081, 0.47678, 0.44173, 0.49512);
    p.close();
    p.polygon({ { 0.83718, 0.35558 }, { 0.72268, 0.22125 }, { 0.76874, 0.16722 }, { 0.88323, 0.30155 } });
    p.move(0.82915, 0.09608);
    p.curve(0.8733, 0.07477, 0.84141, 0.08171, 0.85725, 0.07477);
    p.curve(0.91745, 0.09608, 0.88936, 0.07477, 0.9052, 0.08195);
    p.line(0.94365, 0.12681);
    p.curve(0.94365, 0.23042, 0.96794, 0.15532, 0.96794, 0.20191);
    p.line(0.91006, 0.26983).line(0.79556, 0.13549).line(0.82915, 0.09608).close();
    p.move(0.49031, 0.49364).line(0.69564, 0.25273).line(0.81013, 0.38706).line(0.60523, 0.62747);
    p.curve(0.57607, 0.64681, 0.5972, 0.63689, 0.58706, 0.64358);
    p.line(0.4377, 0.68696).line(0.47404, 0.5266);
    p.curve(0.4903, 0.49364, 0.47678, 0.51421, 0.48249, 0.50281);
    p.line(0.49031, 0.49364).close();
    // Starts at 1 because the first entry is filled in a path of its own afterwards. These lines
    // share the pencil's path without touching it, so the cut-outs do not affect them.
    for (int i = 1; i < 5; ++i)
        capsule(p, lines[i]);
    fillWith(p.path(), fillColor);
    // The top line on its own.
    GroupPath top(g);
    capsule(top, lines[0]);
    fillWith(top.path(), fillColor);
}

void drawEditLocationMetadata(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, { 0.07865, -0.44, 0.94 }, nearest(0.91089), { 0.13875, -0.38, 0.88 }, nearest(0.77));
    // The pin with a window round a dot, even-odd.
    GroupPath pin(g);
    pin.move(0.74422, 0.08911);
    pin.curve(0.48844, 0.41369, 0.60306, 0.08911, 0.48844, 0.23454);
    pin.curve(0.5386, 0.63622, 0.48844, 0.47362, 0.50883, 0.55353);
    pin.curve(0.68293, 0.95728, 0.58123, 0.75465, 0.64255, 0.87959);
    pin.curve(0.74422, 1, 0.69626, 0.98386, 0.71938, 1);
    pin.curve(0.80564, 0.957, 0.76917, 1, 0.79234, 0.98374);
    pin.curve(0.94984, 0.63623, 0.8459, 0.87957, 0.90722, 0.75465);
    pin.curve(1, 0.41369, 0.97961, 0.55354, 1, 0.47363);
    pin.curve(0.74422, 0.08911, 1, 0.23455, 0.88539, 0.08911);
    pin.close();
    pin.move(0.74422, 0.22821);
    pin.curve(0.61634, 0.39049, 0.67363, 0.22821, 0.61634, 0.30092);
    pin.curve(0.74422, 0.55278, 0.61634, 0.48008, 0.67364, 0.55278);
    pin.curve(0.87211, 0.39049, 0.81482, 0.55278, 0.87211, 0.48007);
    pin.curve(0.74422, 0.22821, 0.87211, 0.30091, 0.81482, 0.22821);
    pin.close();
    pin.move(0.74422, 0.29004);
    pin.curve(0.8234, 0.3905, 0.78793, 0.29004, 0.8234, 0.33504);
    pin.curve(0.74422, 0.49096, 0.8234, 0.44595, 0.78793, 0.49096);
    pin.curve(0.66506, 0.3905, 0.70052, 0.49096, 0.66506, 0.44595);
    pin.curve(0.74422, 0.29004, 0.66506, 0.33504, 0.70052, 0.29004);
    pin.close();
    // The window runs the same way as the pin's outline, so by winding direction it would stay
    // filled. Counting crossings gives 1 in the pin, 2 in the window and 3 in the dot, which
    // leaves only the window empty. The text lines have a separate path, so this rule does not
    // reach them.
    pin.evenOdd();
    fillWith(pin.path(), fillColor);
    // The five lines, the top one last.
    const Capsule lines[] = {
        { 0, 0.00855, 0.01924, 0.54396, 0.55464, 0.5632, 0, 0.01117, 0.02513, 0.0391, 0.05027 },
        { 0.0119, 0.02045, 0.03114, 0.41309, 0.42378, 0.43233, 0.23762, 0.24879, 0.26276, 0.27672, 0.28789 },
        { 0.0119, 0.02045, 0.03114, 0.39844, 0.40913, 0.41768, 0.47499, 0.48616, 0.50013, 0.51409, 0.52526 },
        { 0.0119, 0.02045, 0.03114, 0.45792, 0.46861, 0.47716, 0.71236, 0.72353, 0.7375, 0.75146, 0.76263 },
        { 0.0119, 0.02045, 0.03114, 0.58949, 0.60018, 0.60873, 0.94973, 0.9609, 0.97487, 0.98883, 1 },
    };
    GroupPath text(g);
    for (int i : { 1, 2, 3, 4, 0 })
        capsule(text, lines[i]);
    fillWith(text.path(), fillColor);
}

// MARK: Zoom

enum class Sign { plus, minus };

// Takes a group that has already been fitted, unlike the other drawings, which take the frame. The
// sign, the lens opening and the ring form one path and are filled together.
void drawZoom(const gfx::Rect& g, const gfx::Color& fillColor, Sign sign)
{
    GroupPath p(g);
    // The sign, clockwise.
    auto rightEnd = [&] {
        p.curve(0.56241, 0.4239, 0.54824, 0.40706, 0.55743, 0.4135);
        p.curve(0.56241, 0.45762, 0.56738, 0.43434, 0.56738, 0.44721);
        p.curve(0.53829, 0.47449, 0.55743, 0.46806, 0.54824, 0.47449);
    };
    // Goes from the bar's lower left corner at (0.2127, 0.47449) to the upper one. The last
    // quarter's controls are parameters because the plus and the minus differ there slightly.
    auto leftEnd = [&](double c1x, double c1y, double c2x) {
        p.curve(0.18859, 0.45762, 0.20275, 0.47449, 0.19356, 0.46806);
        p.curve(0.18859, 0.4239, 0.18361, 0.44721, 0.18361, 0.43434);
        p.curve(0.2127, 0.40706, c1x, c1y, c2x, 0.40706);
    };
    if (sign == Sign::minus) {
        p.move(0.53829, 0.47449).line(0.2127, 0.47449);
        leftEnd(0.19356, 0.4135, 0.20275);
        p.line(0.53829, 0.40706);
        rightEnd();
        p.close();
    } else {
        p.move(0.39649, 0.21444);
        p.curve(0.41039, 0.24365, 0.40508, 0.22047, 0.41039, 0.2316);
        // Both controls share the ends' x of 0.41039, so this curve is a straight edge down to the
        // crossbar. The other long sides of the upright are written the same way.
        p.curve(0.41039, 0.40706, 0.41039, 0.24365, 0.41039, 0.32093);
        p.line(0.53829, 0.40706);
        rightEnd();
        p.line(0.41039, 0.47449);
        p.curve(0.41039, 0.6379, 0.41039, 0.56062, 0.41039, 0.6379);
        p.curve(0.40224, 0.66174, 0.41039, 0.64682, 0.40745, 0.6554);
        p.curve(0.38255, 0.67161, 0.39701, 0.66805, 0.38995, 0.67161);
        p.curve(0.36286, 0.66174, 0.37515, 0.67161, 0.36807, 0.66805);
        p.curve(0.35471, 0.6379, 0.35763, 0.6554, 0.35471, 0.64682);
        p.curve(0.35471, 0.47449, 0.35471, 0.6379, 0.35471, 0.56062);
        p.line(0.2127, 0.47449);
        leftEnd(0.19395, 0.41323, 0.20296);
        p.line(0.35471, 0.40706);
        p.curve(0.35471, 0.36568, 0.35471, 0.39293, 0.35471, 0.37903);
        p.curve(0.35471, 0.24365, 0.35471, 0.29765, 0.35471, 0.24365);
        p.curve(0.36862, 0.21444, 0.35471, 0.2316, 0.36002, 0.22047);
        p.curve(0.39649, 0.21444, 0.37724, 0.20842, 0.38786, 0.20842);
        p.close();
    }
    // Arcs of the ellipses through the listed points, each piece at most 45 degrees.
    auto along = [&](Point from, std::initializer_list<Point> through, Point centre, double rx, double ry) {
        for (Point to : through) {
            trace::arc(p, from, to, centre, rx, ry);
            from = to;
        }
    };
    // The opening, counter-clockwise from its top, cut flat beside the handle.
    const Point inner { 0.37494, 0.453825 };
    const double innerX = 0.31928, innerY = 0.386615;
    p.move(0.37494, 0.06721);
    // Both signs trace the same ellipse between the same ends; only the points where the pieces
    // join differ. The ring's left side below is split by sign in the same way.
    if (sign == Sign::plus)
        along({ 0.37494, 0.06721 }, { { 0.14918, 0.18043 }, { 0.10793, 0.24183 }, { 0.05566, 0.45382 } }, inner, innerX,
            innerY);
    else
        along({ 0.37494, 0.06721 }, { { 0.14918, 0.18043 }, { 0.05566, 0.45382 } }, inner, innerX, innerY);
    along({ 0.05566, 0.45382 },
        { { 0.14918, 0.72719 }, { 0.37494, 0.84044 }, { 0.6007, 0.72719 }, { 0.6355, 0.67723 }, { 0.63838, 0.67125 },
            { 0.64097, 0.66757 } },
        inner, innerX, innerY);
    p.line(0.69422, 0.45382);
    along({ 0.69422, 0.45382 }, { { 0.60059, 0.18058 }, { 0.37494, 0.06721 } }, inner, innerX, innerY);
    p.close();
    // The ring's outline, clockwise, out along the handle and back.
    const Point outer { 0.37494, 0.454045 };
    const double outerX = 0.37494, outerY = 0.454045;
    // Clockwise, against the opening, which therefore becomes a hole; the sign inside it runs
    // clockwise again and is filled. At the sides the ring is 0.05566 thick, the difference
    // between the two horizontal half-axes.
    p.move(0.64008, 0.13299);
    along({ 0.64008, 0.13299 }, { { 0.74988, 0.45404 }, { 0.6986, 0.68278 } }, outer, outerX, outerY);
    // No arc is drawn between (0.6986, 0.68278) and (0.66702, 0.73831). The outline leaves the
    // ring there for the handle and comes back at the second point, so both are one contour with
    // no seam.
    p.line(0.9886, 0.9391);
    p.curve(0.99985, 0.96288, 0.99498, 0.94475, 0.99907, 0.95339);
    p.curve(0.9928, 0.98893, 1.00066, 0.97237, 0.99808, 0.98183);
    p.curve(0.97209, 1, 0.98751, 0.99599, 0.97998, 1.00003);
    p.curve(0.95576, 0.99347, 0.9662, 1, 0.9605, 0.9977);
    p.line(0.66702, 0.73831);
    along({ 0.66702, 0.73831 }, { { 0.63992, 0.7749 }, { 0.37494, 0.90809 }, { 0.1098, 0.77509 }, { 0, 0.45404 } },
        outer, outerX, outerY);
    if (sign == Sign::plus)
        along({ 0, 0.45404 }, { { 0.07853, 0.17596 }, { 0.1098, 0.13299 }, { 0.37494, 0 } }, outer, outerX, outerY);
    else
        along({ 0, 0.45404 }, { { 0.1098, 0.13299 }, { 0.22032, 0.04041 }, { 0.37494, 0 } }, outer, outerX, outerY);
    along({ 0.37494, 0 }, { { 0.64008, 0.13299 } }, outer, outerX, outerY);
    p.close();
    fillWith(p.path(), fillColor);
}

void drawZoomIn(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    drawZoom(snapGroup(frame, nearest(0.11765), { 0.88701, 0.1, 0.4 }, { 0.18823, -0.5, 1 }, { 0.80833, -0.21, 0.71 }),
        fillColor, Sign::plus);
}

// All four edge fractions are 0.02353 less than for the zoom-in glass, for example 0.11765 -
// 0.09412, so the glass has the same proportions but sits slightly further left and up.
void drawZoomOut(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    drawZoom(snapGroup(frame, nearest(0.09412), { 0.86348, 0.1, 0.4 }, { 0.1647, -0.5, 1 }, { 0.7848, -0.21, 0.71 }),
        fillColor, Sign::minus);
}

// MARK: Pen

void drawPen(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, nearest(0.14), nearest(0.85), { 0.14, -0.5, 1 }, nearest(0.88));
    GroupPath p(g);
    // The tip, clockwise; the collar, ring, cap and body, counter-clockwise; then the base line.
    p.move(0.18287, 0.65049).line(0.3069, 0.77359);
    p.curve(0.09106, 0.89219, 0.18998, 0.86505, 0.12596, 0.89219);
    p.curve(0.18287, 0.65049, 0.02104, 0.88587, 0.04251, 0.8071);
    p.line(0.18287, 0.65049).close();
    p.move(0.36848, 0.77295);
    p.curve(0.39854, 0.7831, 0.37682, 0.77983, 0.38755, 0.78346);
    p.curve(0.42783, 0.77102, 0.40953, 0.78274, 0.41998, 0.77843);
    p.line(0.46606, 0.73533).line(0.45673, 0.72636).line(0.4565, 0.72636);
    p.curve(0.22377, 0.50239, 0.40505, 0.67666, 0.27676, 0.55332);
    p.line(0.18932, 0.53445);
    p.curve(0.17593, 0.56224, 0.18143, 0.5418, 0.17666, 0.5517);
    p.curve(0.18532, 0.59151, 0.17519, 0.57278, 0.17853, 0.5832);
    p.line(0.36848, 0.77295).close();
    p.move(0.60277, 0.66908);
    p.curve(0.29956, 0.37138, 0.5451, 0.61457, 0.35496, 0.4225);
    p.line(0.24999, 0.46712).line(0.50518, 0.71246).line(0.60277, 0.66908).close();
    p.move(0.97977, 0.32607);
    p.curve(0.99999, 0.28103, 0.99245, 0.31423, 0.99972, 0.29803);
    p.curve(0.98122, 0.23542, 1.00027, 0.26404, 0.99351, 0.24763);
    p.line(0.7633, 0.0193);
    p.curve(0.71644, 0.00001, 0.75092, 0.0072, 0.73409, 0.00027);
    p.curve(0.669, 0.0179, 0.6988, -0.00025, 0.68175, 0.00617);
    p.line(0.6287, 0.05546).line(0.94443, 0.35901).line(0.97977, 0.32607).close();
    p.move(0.40049, 0.40814)
        .lines({ { 0.64234, 0.64066 }, { 0.91242, 0.38869 }, { 0.59677, 0.08522 }, { 0.32669, 0.33719 },
            { 0.40049, 0.40814 } })
        .close();
    p.move(0.97089, 0.95726).line(0.02188, 0.95726);
    p.curve(0.00292, 0.96804, 0.01403, 0.95737, 0.00682, 0.96147);
    // The controls at -0.00097 lie just outside the group, but the curve reaches only 0.00292 -
    // 0.75 × 0.00389, which is 0, the group's left edge.
    p.curve(0.00292, 0.98922, -0.00097, 0.9746, -0.00097, 0.98265);
    p.curve(0.02188, 1, 0.00682, 0.99578, 0.01403, 0.99988);
    p.line(0.97089, 1);
    p.curve(0.98985, 0.98922, 0.97875, 0.99988, 0.98596, 0.99578);
    p.curve(0.98985, 0.96804, 0.99375, 0.98265, 0.99375, 0.9746);
    p.curve(0.97089, 0.95726, 0.98596, 0.96147, 0.97875, 0.95737);
    p.close();
    fillWith(p.path(), fillColor);
}

// Turns a drawing with a resizing rule into a function taking the registry's argument bundle. The
// drawing is a template argument, so each use yields a plain function that needs no stored state.
template <void (*Draw)(const gfx::Rect&, ResizingBehavior, const gfx::Color&)>
void fixedSizeEntry(const DrawingArguments& a)
{
    Draw(a.frame, a.resizing, a.fillColor);
}

}

void registerGalleryViewIconArt(DrawingRegistry& registry)
{
    struct Row {
        const char* name;
        DrawingEntry entry;
    };
    // Each row pairs a selector name with its drawing by hand. The compiler does not compare the
    // two, so a mismatched row would build and register the wrong icon under that name.
    const Row rows[] = {
        { "drawAllImages", frameEntry<drawAllImages> },
        { "drawEditMetaData", frameEntry<drawEditMetaData> },
        { "drawEditLocationMetadata", frameEntry<drawEditLocationMetadata> },
        { "drawZoomIn", frameEntry<drawZoomIn> },
        { "drawZoomOut", frameEntry<drawZoomOut> },
        { "drawPen", frameEntry<drawPen> },
    };
    for (auto& row : rows)
        registry.add(MenuButtons::className, makeSelector(row.name, { "frame", "fillColor" }), row.entry);
    // These two stay out of the table because their selectors have an extra resizing part and
    // their entry must pass that rule on.
    registry.add(MenuButtons::className, makeSelector("drawFullStrip", { "frame", "resizing", "fillColor" }),
        fixedSizeEntry<drawFullStrip>);
    registry.add(MenuButtons::className, makeSelector("drawFullPhoto", { "frame", "resizing", "fillColor" }),
        fixedSizeEntry<drawFullPhoto>);
}

}
