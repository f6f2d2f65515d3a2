// Menu icons: the film frame and the two icons built on it, the folders, the microphone, alphabetical order,
// the address book, the panorama, the wide arrow, the clapperboard and the cloud, with their registration.

#include "app/art/MenuButtons.h"

#include "app/art/ArtGeometry.h"
#include "app/art/ArtInternal.h"
#include "app/art/DrawingRegistry.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"

#include <cmath>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace orv {

namespace {

constexpr EdgeTriple whole(double f)
{
    return { f, 0.5, 0 };
}

/// An edge snapped with the offset c inside the floor and 0.5 − c after it.
constexpr EdgeTriple offset(double f, double c)
{
    return { f, c, 0.5 - c };
}

const gfx::Color white = gfx::Color::rgba(1, 1, 1, 1);

/// Draws another drawing of the class inside `rect`, by its selector, as the composed icons do: clipped to the
/// rectangle, with the origin moved to its corner and a frame of its size.
void drawNested(const gfx::Rect& rect, const char* selector, const gfx::Color& color)
{
    MenuButtons::drawInside(rect, [&](const gfx::Rect& frame) {
        DrawingArguments arguments;
        arguments.frame = frame;
        arguments.fillColor = color;
        DrawingRegistry::shared().send(MenuButtons::className, selector, arguments);
    });
}

/// A rounded rectangle x0..x1, y0..y1 with corners rx by ry, counter-clockwise from the middle of its top edge.
void addRoundedHole(GroupPath& p, double x0, double x1, double y0, double y1, double rx, double ry)
{
    double mid = (x0 + x1) / 2;
    p.move(mid, y0).line(x0 + rx, y0).arcTo(x0, y0 + ry, x0, y0);
    p.line(x0, y1 - ry).arcTo(x0 + rx, y1, x0, y1);
    p.line(x1 - rx, y1).arcTo(x1, y1 - ry, x1, y1);
    p.line(x1, y0 + ry).arcTo(x1 - rx, y0, x1, y0);
    p.line(mid, y0).close();
}

enum class CaptionBar { longBar, shortBar };

/// A caption bar with flat edges and round ends half its height deep, from `start` on its bottom edge leftwards,
/// round the left end, along the top, round the right end and back; the long bar ends in a hair of a line.
void addCaptionBar(GroupPath& p, double x0, double x1, double y0, double y1, gfx::Point start, CaptionBar kind)
{
    const double r = (y1 - y0) / 2, k = 0.5523, mid = (x0 + x1) / 2;
    p.move(start.x, start.y);
    p.straight(x0 + r, y1);
    p.curve(x0, y1 - r, x0 + r - r * k, y1, x0, y1 - r + r * k);
    p.curve(x0 + r, y0, x0, y0 + r - r * k, x0 + r - r * k, y0);
    p.straight(mid, y0);
    p.straight(x1 - r, y0);
    p.curve(x1, y0 + r, x1 - r + r * k, y0, x1, y0 + r - r * k);
    p.curve(x1 - r, y1, x1, y1 - r + r * k, x1 - r + r * k, y1);
    if (kind == CaptionBar::longBar) {
        p.straight(start.x + 0.00009, start.y);
        p.line(start.x, start.y);
    } else {
        double m = (x1 - r + start.x) / 2;
        p.straight(m, y1);
        p.straight(start.x, start.y);
    }
    p.close();
}

// MARK: Film frame and the icons built on it

void drawFilmFrame(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, whole(0.0625), whole(0.9375), whole(0.1), whole(0.9125));
    GroupPath p(g);
    struct Hole {
        double left, right, top, bottom;
    };
    // Eight perforations above the window and eight below it, each a small rounded rectangle of its own size.
    const Hole holes[] = {
        { 0.0421, 0.0979, 0.0536, 0.1399 },
        { 0.1673, 0.2236, 0.0529, 0.1409 },
        { 0.2929, 0.3489, 0.0529, 0.1397 },
        { 0.4184, 0.4747, 0.0535, 0.1398 },
        { 0.5442, 0.5999, 0.0521, 0.1399 },
        { 0.6690, 0.7256, 0.0524, 0.1397 },
        { 0.7950, 0.8507, 0.0533, 0.1397 },
        { 0.9206, 0.9765, 0.0534, 0.1408 },
        { 0.0405, 0.0964, 0.8584, 0.9451 },
        { 0.1660, 0.2221, 0.8574, 0.9472 },
        { 0.2911, 0.3470, 0.8572, 0.9467 },
        { 0.4174, 0.4728, 0.8585, 0.9462 },
        { 0.5424, 0.5985, 0.8571, 0.9452 },
        { 0.6679, 0.7232, 0.8572, 0.9472 },
        { 0.7932, 0.8490, 0.8573, 0.9453 },
        { 0.9189, 0.9747, 0.8565, 0.9455 },
    };
    for (const auto& h : holes)
        addRoundedHole(p, h.left, h.right, h.top, h.bottom, 0.0143, 0.0154);
    // The window, counter-clockwise from the middle of its top edge, with corners squarer than quarter circles.
    p.move(0.50172, 0.15635).line(0.05707, 0.15637);
    p.curve(0.02199, 0.19446, 0.02799, 0.15638, 0.022, 0.16288).line(0.02199, 0.79997);
    p.curve(0.05865, 0.83836, 0.022, 0.83183, 0.02829, 0.83835).line(0.94125, 0.83836);
    p.curve(0.97801, 0.79828, 0.97219, 0.83835, 0.97801, 0.83204).line(0.97802, 0.19636);
    p.curve(0.94135, 0.15636, 0.97801, 0.16222, 0.97265, 0.15637).line(0.50172, 0.15635).close();
    // The band's outer edge, clockwise; the fill closes it along the top.
    p.move(1, 0).line(1, 1).line(0, 1).line(0, 0);
    fillWith(p.path(), fillColor);
}

void drawBurnedIn(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    if (!gfx::GraphicsContext::current())
        return;
    const gfx::Rect halves[] = {
        snapGroup(frame, whole(0.03125), whole(0.53125), whole(0), whole(1)),
        snapGroup(frame, whole(0.46875), whole(0.96875), whole(0), whole(1)),
    };
    for (const auto& g : halves) {
        drawNested(
            snapGroup(g, whole(0), whole(1), whole(0), whole(1)), "drawFilmFrameWithFrame:fillColor:", fillColor);

        GroupPath sun(g);
        sun.move(0.66283, 0.43516);
        sun.curve(0.72224, 0.4863, 0.69541, 0.43516, 0.72224, 0.45833);
        sun.curve(0.66283, 0.53744, 0.72224, 0.51427, 0.69541, 0.53744);
        sun.curve(0.60342, 0.4863, 0.63025, 0.53744, 0.60342, 0.51427);
        sun.curve(0.66283, 0.43516, 0.60342, 0.45753, 0.63025, 0.43516).close();
        fillWith(sun.path(), fillColor);

        GroupPath mountains(g);
        mountains.polygon({ { 0.27187, 0.71404 }, { 0.27187, 0.63973 }, { 0.40219, 0.52785 }, { 0.51048, 0.62454 },
            { 0.59863, 0.575 }, { 0.72895, 0.65891 }, { 0.72895, 0.71484 } });
        fillWith(mountains.path(), fillColor);

        // The caption burned into the picture: a long bar, then a short one, each from the middle of its bottom
        // edge leftwards and round, with ends as deep as half the bar.
        GroupPath caption(g);
        addCaptionBar(caption, 0.46989, 0.70000, 0.27727, 0.31905, { 0.58531, 0.31891 }, CaptionBar::longBar);
        addCaptionBar(caption, 0.28728, 0.41933, 0.27734, 0.31905, { 0.35291, 0.31892 }, CaptionBar::shortBar);
        fillWith(caption.path(), white);
    }
}

void drawPrerollChoice(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    if (!gfx::GraphicsContext::current())
        return;
    gfx::Rect strip = snapGroup(frame, whole(0.03922), whole(0.96078), whole(0.01961), whole(0.98039));
    gfx::Rect film = snapGroup(strip, whole(0.46809), whole(1), whole(0), whole(1));
    gfx::Rect preRoll = snapGroup(strip, whole(0), whole(0.53191), whole(0), whole(1));
    gfx::Rect picture = snapGroup(
        frame, offset(0.57598, -0.25), offset(0.82663, 0.18), offset(0.34926, -0.31), offset(0.65074, 0.31));

    drawNested(film, "drawFilmFrameWithFrame:fillColor:", fillColor);
    // The title card comes first, always in white.
    drawNested(preRoll, "drawPreRollWithFrame:fillColor:", white);

    GroupPath sun(picture);
    sun.move(0.85535, 0);
    sun.curve(0.98532, 0.18286, 0.92662, 0, 0.98532, 0.08286);
    sun.curve(0.85535, 0.36571, 0.98532, 0.28286, 0.92662, 0.36571);
    sun.curve(0.72537, 0.18286, 0.78407, 0.36571, 0.72537, 0.28286);
    sun.curve(0.85535, 0, 0.72537, 0.08, 0.78407, 0).close();
    fillWith(sun.path(), fillColor);

    GroupPath mountains(picture);
    mountains.polygon({ { 0, 0.99714 }, { 0, 0.73143 }, { 0.28512, 0.33143 }, { 0.52201, 0.67714 }, { 0.71488, 0.5 },
        { 1, 0.8 }, { 1, 1 } });
    fillWith(mountains.path(), fillColor);
}

// MARK: Cloud, folder and wide arrow

void drawCloud(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, whole(0.35294), whole(0.65294), whole(0.24706), whole(0.68235));
    GroupPath p(g);
    p.move(0.79828, 0.4198).line(0.8176, 0.4198);
    p.curve(1, 0.7099, 0.91845, 0.4198, 1, 0.54949);
    p.curve(0.8176, 1, 1, 0.86689, 0.91845, 1);
    p.line(0.1824, 1);
    p.curve(0, 0.7099, 0.08155, 1, 0, 0.86689);
    p.curve(0.13519, 0.43003, 0, 0.5802, 0.05579, 0.46416);
    p.curve(0.38197, 0, 0.12232, 0.19795, 0.23605, 0);
    p.curve(0.61373, 0.25597, 0.48712, 0, 0.5794, 0.1058);
    p.curve(0.79828, 0.4198, 0.69099, 0.24573, 0.7618, 0.31058);
    p.close().evenOdd();
    fillWith(p.path(), fillColor);
}

void drawFolderIcon(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, whole(0.15294), whole(0.88235), whole(0.17647), offset(0.73607, -0.07));
    GroupPath p(g);
    p.move(1, 0.28867).line(1, 0.87845);
    p.curve(0.90625, 1, 1, 0.9451, 0.95769, 1).line(0.09375, 1);
    p.curve(0, 0.87845, 0.04231, 1, 0, 0.9451).line(0, 0.12155);
    p.curve(0.09375, 0, 0, 0.05486, 0.04231, 0).line(0.37891, 0);
    p.curve(0.40434, 0.01702, 0.389, 0, 0.3985, 0.00632).line(0.48681, 0.16713).line(0.90625, 0.16713);
    p.curve(1, 0.28867, 0.95769, 0.16713, 1, 0.22202).close();
    fillWith(p.path(), fillColor);
}

void drawArrowWide(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, whole(0.0625), offset(0.95, -0.5), offset(0.2, -0.5), offset(0.81421, 0.36));
    struct Arrow {
        double outer, base, halfway, tip;
        double shaftTop, shaftBottom, baseTop, baseBottom, upperHalfway, lowerHalfway, tipY;
    };
    const Arrow arrows[] = {
        { 0.01408, 0.11421, 0.18213, 0.25003, 0.05772, 0.16896, 0, 0.22665, 0.05668, 0.16999, 0.11332 },
        { 0.01408, 0.11421, 0.18213, 0.25003, 0.83106, 0.9423, 0.77335, 1, 0.83003, 0.94334, 0.88666 },
        { 1, 0.89987, 0.83196, 0.76406, 0.83106, 0.9423, 0.77335, 1, 0.83003, 0.94334, 0.88666 },
        { 1, 0.89987, 0.83196, 0.76406, 0.05772, 0.16896, 0, 0.22665, 0.05668, 0.16999, 0.11332 },
        { 0.98592, 0.88579, 0.81787, 0.74997, 0.42404, 0.53528, 0.36632, 0.59297, 0.423, 0.53632, 0.49999 },
        { 0, 0.10013, 0.16804, 0.23594, 0.44439, 0.55563, 0.38667, 0.61333, 0.44335, 0.55667, 0.52034 },
    };
    GroupPath p(g);
    auto addArrow = [&](const Arrow& a) {
        p.polygon({ { a.base, a.baseTop }, { a.base, a.shaftTop }, { a.outer, a.shaftTop }, { a.outer, a.shaftBottom },
            { a.base, a.shaftBottom }, { a.base, a.baseBottom }, { a.halfway, a.lowerHalfway }, { a.tip, a.tipY },
            { a.halfway, a.upperHalfway } });
    };
    for (int i = 0; i < 4; ++i)
        addArrow(arrows[i]);
    p.polygon({ { 0.28169, 0.73265 }, { 0.71831, 0.73265 }, { 0.71831, 0.26457 }, { 0.28169, 0.26457 } });
    addArrow(arrows[4]);
    addArrow(arrows[5]);
    fillWith(p.path(), fillColor);
}

// MARK: Alphabetical order

void drawAlphabetical(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, whole(0.1875), whole(0.8125), offset(0.18775, 0.48), offset(0.79976, -0.48));
    GroupPath p(g);
    struct Bar {
        double top, upper, lower, bottom;
    };
    const Bar bars[] = { { 0.25, 0.29167, 0.33334, 0.37501 }, { 0.62499, 0.66666, 0.70833, 0.75 },
        { 0.87499, 0.91666, 0.95833, 1 }, { 0, 0.04167, 0.08334, 0.12501 } };
    for (const auto& b : bars) {
        // Each corner's two controls sit on the rectangle's own corner.
        p.move(0.95918, b.top).line(0.46938, b.top);
        p.curve(0.42856, b.upper, 0.42856, b.top, 0.42856, b.top).line(0.42856, b.lower);
        p.curve(0.46938, b.bottom, 0.42856, b.bottom, 0.42856, b.bottom).line(0.95918, b.bottom);
        p.curve(1, b.lower, 1, b.bottom, 1, b.bottom).line(1, b.upper);
        p.curve(0.95918, b.top, 1, b.top, 1, b.top).close();
    }
    p.polygon({ { 0.22449, 0 }, { 0.14286, 0 }, { 0, 0.375 }, { 0.10204, 0.375 }, { 0.18367, 0.125 },
        { 0.26530, 0.375 }, { 0.36734, 0.375 } });
    p.polygon({ { 0.26531, 0.22916 }, { 0.10204, 0.22916 }, { 0.08163, 0.31249 }, { 0.28571, 0.31249 } });
    p.polygon({ { 0.32653, 0.62499 }, { 0.02041, 0.62499 }, { 0.02041, 0.72916 }, { 0.18368, 0.72916 },
        { 0.02041, 0.93332 }, { 0.02041, 0.99999 }, { 0.32653, 0.99999 }, { 0.32653, 0.89583 }, { 0.17143, 0.89583 },
        { 0.32653, 0.69166 } });
    fillWith(p.path(), fillColor);
}

// MARK: Panorama and clapperboard

/// The steps mirrored about the point (cx, cy) on the axes asked for; a copy mirrored on one axis only is run
/// backwards, so that it keeps the original's direction on the screen.
std::vector<PathStep> mirrored(const std::vector<PathStep>& steps, gfx::Point about, bool acrossX, bool acrossY)
{
    auto map = [&](double x, double y) {
        return gfx::Point { acrossX ? 2 * about.x - x : x, acrossY ? 2 * about.y - y : y };
    };
    std::vector<PathStep> out;
    for (const auto& s : steps) {
        gfx::Point p = map(s.x, s.y), c1 = map(s.c1x, s.c1y), c2 = map(s.c2x, s.c2y);
        out.push_back({ s.kind, p.x, p.y, c1.x, c1.y, c2.x, c2.y });
    }
    if (acrossX == acrossY)
        return out;
    // One sub-path: a move, segments, a close. Walk the segments backwards, swapping each cubic's controls.
    std::vector<PathStep> reversed;
    size_t last = out.size() - 1;
    while (last > 0 && out[last].kind == 'Z')
        --last;
    reversed.push_back({ 'M', out[last].x, out[last].y });
    for (size_t i = last; i >= 1; --i) {
        const PathStep& segment = out[i];
        const PathStep& before = out[i - 1];
        if (segment.kind == 'C')
            reversed.push_back({ 'C', before.x, before.y, segment.c2x, segment.c2y, segment.c1x, segment.c1y });
        else
            reversed.push_back({ 'L', before.x, before.y });
    }
    reversed.push_back({ 'Z' });
    return reversed;
}

void drawPanorama(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, whole(0.125), whole(0.8875), whole(0.2125), whole(0.7875));
    // The arrow into the top-left corner; its head's legs meet at (0.06402, 0.07792).
    const std::vector<PathStep> arrow {
        { 'M', 0.06565, 0.18819 },
        { 'C', 0.06854, 0.18743, 0.06665, 0.18872, 0.06778, 0.18843 },
        { 'L', 0.09158, 0.15724 },
        { 'L', 0.15228, 0.23676 },
        { 'C', 0.15602, 0.23676, 0.15331, 0.23812, 0.15499, 0.23812 },
        { 'L', 0.18527, 0.19845 },
        { 'C', 0.18527, 0.19354, 0.18630, 0.19710, 0.18630, 0.19490 },
        { 'L', 0.12457, 0.11403 },
        { 'L', 0.14761, 0.08385 },
        { 'C', 0.14761, 0.07893, 0.14865, 0.08249, 0.14865, 0.08029 },
        { 'C', 0.14574, 0.07792, 0.14712, 0.07828, 0.14644, 0.07792 },
        { 'L', 0.06667, 0.07792 },
        { 'C', 0.06402, 0.08139, 0.06520, 0.07792, 0.06402, 0.07947 },
        { 'L', 0.06402, 0.18498 },
        { 'C', 0.06565, 0.18819, 0.06402, 0.18638, 0.06466, 0.18765 },
        { 'Z' },
    };
    // Each copy is moved so that its head corner lands on its own corner point, then mirrored about it.
    auto copyAt = [&](gfx::Point corner, bool acrossX, bool acrossY) {
        std::vector<PathStep> moved = arrow;
        double dx = corner.x - 0.06402, dy = corner.y - 0.07792;
        for (auto& s : moved) {
            s.x += dx, s.y += dy, s.c1x += dx, s.c1y += dy, s.c2x += dx, s.c2y += dy;
        }
        return mirrored(moved, corner, acrossX, acrossY);
    };
    GroupPath p(g);
    p.steps(arrow);
    p.steps(copyAt({ 0.93973, 0.93037 }, true, true));
    p.steps(copyAt({ 0.05828, 0.93020 }, false, true));
    p.steps(copyAt({ 0.93973, 0.08377 }, true, false));
    // The frame: its inner edge counter-clockwise, its outer edge clockwise.
    p.polygon({ { 0.02232, 0.97076 }, { 0.97768, 0.97076 }, { 0.97768, 0.02924 }, { 0.02232, 0.02924 } });
    p.polygon({ { 1, 1 }, { 0, 1 }, { 0, 0 }, { 1, 0 } });
    // The lens: a filled centre inside an open ring.
    p.ellipse(0.50223 - 0.07009, 0.50223 + 0.07009, 0.51287 - 0.09181, 0.51287 + 0.09181, 1,
        GroupPath::Direction::clockwise, 0.5523);
    p.ellipse(0.50223 - 0.10491, 0.50223 + 0.10491, 0.51292 - 0.13742, 0.51292 + 0.13742, 2,
        GroupPath::Direction::clockwise, 0.5532);
    p.move(0.69464, 0.34041).line(0.60714, 0.34041);
    p.curve(0.57232, 0.29480, 0.59420, 0.34041, 0.58527, 0.29480).line(0.43214, 0.29480);
    p.curve(0.39732, 0.34041, 0.41875, 0.29480, 0.40982, 0.34041).line(0.30982, 0.34041);
    p.curve(0.29241, 0.36322, 0.30000, 0.34041, 0.29241, 0.35094).line(0.29241, 0.67257);
    p.curve(0.30982, 0.69538, 0.29241, 0.68544, 0.30045, 0.69538).line(0.69464, 0.69538);
    p.curve(0.71205, 0.67257, 0.70446, 0.69538, 0.71205, 0.68485).line(0.71205, 0.36322);
    p.curve(0.69464, 0.34041, 0.71205, 0.35035, 0.70402, 0.34041).close();
    fillWith(p.path(), fillColor);
}

/// A corner of an outline, reached by a straight line or by a rounded corner tangent to the edges either side.
struct Corner {
    double x, y;
    bool rounded { false };
};

/// A closed outline of straight edges and rounded corners; each rounded corner runs from the corner before it,
/// tangent to the edge that arrives there and to the edge that leaves it, both found from neighbours at least a
/// thousandth of the group away.
void addCornerOutline(GroupPath& p, const std::vector<Corner>& corners)
{
    const size_t n = corners.size();
    auto at = [&](size_t i) { return gfx::Point { corners[i % n].x, corners[i % n].y }; };
    auto far = [](gfx::Point a, gfx::Point b) { return std::hypot(a.x - b.x, a.y - b.y) > 1e-3; };
    p.move(corners[0].x, corners[0].y);
    for (size_t k = 1; k <= n; ++k) {
        size_t i = k % n;
        gfx::Point end = at(i);
        if (!corners[i].rounded) {
            p.line(end.x, end.y);
            continue;
        }
        gfx::Point start = at(k - 1);
        size_t b = k - 1 + n;
        while (b > k && !far(at(b - 1), start))
            --b;
        gfx::Point before = at(b - 1);
        size_t a = k + 1;
        while (a < k + n && !far(at(a), end))
            ++a;
        gfx::Point after = at(a);
        gfx::Point d = start - before, e = after - end;
        double den = d.x * e.y - d.y * e.x;
        if (std::abs(den) < 1e-12) {
            p.line(end.x, end.y);
            continue;
        }
        double t = ((end.x - start.x) * e.y - (end.y - start.y) * e.x) / den;
        p.arcTo(end.x, end.y, start.x + t * d.x, start.y + t * d.y);
    }
    p.close();
}

void drawClapper(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, whole(0.15294), whole(0.83529), whole(0.04707), whole(0.72941));
    const std::vector<std::vector<Corner>> parts {
        { { 0.8912, 0.30613 }, { 0.71731, 0.30613 }, { 0.59497, 0.40006 }, { 0.76887, 0.40006 } },
        { { 0.62904, 0.30613 }, { 0.45516, 0.30613 }, { 0.33282, 0.40006 }, { 0.50671, 0.40006 } },
        { { 1, 0.31353 }, { 1, 0.31356 }, { 0.99283, 0.30614, true }, { 0.97946, 0.30614 }, { 0.85712, 0.40006 },
            { 0.9928, 0.40006 }, { 0.99283, 0.40006 }, { 1, 0.39264, true } },
        { { 0.55997, 0.08841 }, { 0.70009, 0.15285 }, { 0.86965, 0.11429 }, { 0.72952, 0.04984 } },
        { { 0.30434, 0.14657 }, { 0.44447, 0.21101 }, { 0.61403, 0.17243 }, { 0.47391, 0.10799 } },
        { { 0.96872, 0.09174 }, { 0.96877, 0.09173 }, { 0.97409, 0.08289, true }, { 0.95655, 0.00577 },
            { 0.95655, 0.00578 }, { 0.94789, 0.00016, true }, { 0.81559, 0.03026 }, { 0.95571, 0.0947 } },
        { { 1, 0.44451 }, { 0.0263, 0.44451 }, { 0.0263, 0.95051 }, { 0.07579, 1, true }, { 0.95051, 1 },
            { 1, 0.95051, true } },
        { { 0.16761, 0.17767 }, { 0.16741, 0.17757 }, { 0.18113, 0.18666, true }, { 0.25412, 0.25431 },
            { 0.35841, 0.23059 }, { 0.21829, 0.16614 } },
        { { 0.27583, 0.37605 }, { 0.36689, 0.30613 }, { 0.27583, 0.30613 } },
        { { 0.14316, 0.21624 }, { 0.01294, 0.21624 }, { 0, 0.22918, true }, { 0, 0.38712 }, { 0.01294, 0.40006, true },
            { 0.21845, 0.40006 }, { 0.23139, 0.38712, true }, { 0.23139, 0.29887 }, { 0.22773, 0.29046, true },
            { 0.15098, 0.21931 }, { 0.151, 0.21933 }, { 0.14316, 0.21624, true } },
    };
    GroupPath p(g);
    for (const auto& part : parts)
        addCornerOutline(p, part);
    fillWith(p.path(), fillColor);
}

// MARK: Address book

void drawMapIcon(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, whole(0.225), offset(0.7675, 0.1), offset(0.2, -0.5), whole(0.8));
    // Most corners are rounded by one small quarter curve, cornerX across and cornerY down.
    constexpr double cornerX = 0.00859, cornerY = 0.0077;
    GroupPath p(g);

    // The counter of the letter a, painted again inside the open at sign.
    p.move(0.49398, 0.46575);
    p.curve(0.52148, 0.49423, 0.49398, 0.48191, 0.50343, 0.49423);
    p.curve(0.57302, 0.44342, 0.54553, 0.49423, 0.56788, 0.46652);
    p.line(0.58161, 0.40108);
    p.curve(0.56099, 0.39877, 0.57732, 0.40031, 0.57044, 0.39877);
    p.curve(0.49398, 0.46575, 0.52405, 0.39800, 0.49398, 0.42879).close();

    // The spine, counter-clockwise, with its eight binding rings on the left side.
    const double spineLeft = 0.08247, spineRight = 0.22680, bottom = 0.85066;
    p.move(spineLeft, 0.85219);
    p.curve(0.09107, bottom, 0.08533, 0.85168, 0.08820, 0.85117).line(spineRight, bottom).line(spineRight, 0);
    p.line(spineLeft + cornerX, 0);
    p.arcTo(spineLeft, cornerY, spineLeft, 0);
    const double rings[][2] = { { 0.07930, 0.09470 }, { 0.18091, 0.19630 }, { 0.28253, 0.29792 }, { 0.38414, 0.39954 },
        { 0.48499, 0.50038 }, { 0.58661, 0.60200 }, { 0.68822, 0.70362 }, { 0.78984, 0.80523 } };
    for (const auto& ring : rings) {
        double mid = (ring[0] + ring[1]) / 2;
        p.line(spineLeft, ring[0]).line(cornerX, ring[0]);
        p.arcTo(0, mid, 0, ring[0]);
        p.arcTo(cornerX, ring[1], 0, ring[1]);
        p.line(spineLeft, ring[1]);
    }
    p.close();

    // The index tabs, their right-hand corners rounded.
    const double tabs[][2] = { { 0.07930, 0.23557 }, { 0.27098, 0.42726 }, { 0.46267, 0.61971 }, { 0.65436, 0.81139 } };
    for (const auto& tab : tabs) {
        p.move(0.99141, tab[0]).line(0.94674, tab[0]).line(0.94674, tab[1]).line(0.99141, tab[1]);
        p.curve(1, tab[1] - cornerY, 0.99656, tab[1], 1, tab[1] - cornerY / 2);
        p.line(1, tab[0] + cornerY);
        p.curve(0.99141, tab[0], 1, tab[0] + cornerY / 2, 0.99656, tab[0]).close();
    }

    // The at sign's outline, clockwise against the cover, so its ink is cut out of it.
    p.move(0.60395, 0.51425);
    p.curve(0.57302, 0.48114, 0.58800, 0.51425, 0.57302, 0.49800).line(0.57130, 0.48114);
    p.curve(0.51203, 0.51425, 0.55700, 0.50400, 0.53500, 0.51425);
    p.curve(0.46649, 0.46652, 0.48600, 0.51425, 0.46649, 0.49300);
    p.curve(0.56616, 0.37722, 0.46649, 0.41500, 0.51500, 0.37722);
    p.curve(0.61083, 0.38492, 0.58300, 0.37722, 0.59800, 0.38000).line(0.59622, 0.45420);
    p.curve(0.60911, 0.49654, 0.59200, 0.47500, 0.59800, 0.49654);
    p.curve(0.65463, 0.42803, 0.63500, 0.49654, 0.65463, 0.46500);
    p.curve(0.55327, 0.33411, 0.65463, 0.37500, 0.61000, 0.33411);
    p.curve(0.42697, 0.45882, 0.48300, 0.33411, 0.42697, 0.39000);
    p.curve(0.53522, 0.56044, 0.42697, 0.52000, 0.47500, 0.56044);
    p.curve(0.59879, 0.54735, 0.56000, 0.56044, 0.58200, 0.55500).line(0.60567, 0.56351);
    p.curve(0.53092, 0.57890, 0.58500, 0.57300, 0.56000, 0.57890);
    p.curve(0.40378, 0.46190, 0.46000, 0.57890, 0.40378, 0.53000);
    p.curve(0.55670, 0.31717, 0.40378, 0.38000, 0.47500, 0.31717);
    p.curve(0.67869, 0.42572, 0.62500, 0.31717, 0.67869, 0.36500);
    p.curve(0.60395, 0.51425, 0.67869, 0.48000, 0.64000, 0.51425).close();

    // The cover, counter-clockwise from its drawn-out bottom-right corner.
    p.move(0.93041, 0.85219).line(0.93041, cornerY);
    p.arcTo(0.93041 - cornerX, 0, 0.93041, 0);
    p.line(0.24399, 0).line(0.24399, bottom).line(0.92096, bottom);
    p.curve(0.93041, 0.85219, 0.92440, bottom, 0.92783, bottom).close();

    // The page block with its page line.
    p.move(0.26976, 0.92533).line(0.92955, 0.92533).line(0.92955, 0.87607);
    p.curve(0.93040, 0.87298, 0.93040, 0.87529, 0.93040, 0.87376);
    p.curve(0.92955, 0.86991, 0.93040, 0.87222, 0.93040, 0.87067);
    p.line(0.92955, 0.86528).line(0.91237, 0.86528).line(0.09107, 0.86528);
    p.curve(0.08248, 0.87298, 0.08591, 0.86528, 0.08248, 0.86837).line(0.08248, 0.91686);
    p.curve(0.17526, 1, 0.08248, 0.96305, 0.12457, 1).line(0.92096, 1);
    p.curve(0.92698, 0.99769, 0.92354, 1, 0.92526, 0.99924);
    p.curve(0.92955, 0.99230, 0.92869, 0.99615, 0.92955, 0.99461).line(0.92869, 0.93995).line(0.26976, 0.93995);
    p.curve(0.26117, 0.93226, 0.26461, 0.93995, 0.26117, 0.93687);
    p.curve(0.26976, 0.92533, 0.26117, 0.92764, 0.26461, 0.92533).close();
    fillWith(p.path(), fillColor);
}

// MARK: Microphone

void drawMicrophone(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, offset(0.2875, -0.5), whole(0.7125), offset(0.16249, -0.5), offset(0.85, -0.5));
    GroupPath p(g);
    // The stand, clockwise: the base's top edge, its round right end, its bottom, its round left end, the stem's
    // left side, the cradle's U and the stem's right side.
    const double baseTop = 0.91648, baseBottom = 0.99988, baseMid = (baseTop + baseBottom) / 2;
    const double endRx = 0.0755, endRy = (baseBottom - baseTop) / 2;
    p.move(0.56943, 0.91644);
    p.straight(0.77154, 0.91652);
    p.arc(0.8375 - endRx, baseMid, endRx, endRy, -90, 0, 1);
    p.arc(0.8375 - endRx, baseMid, endRx, endRy, 0, 60, 1);
    p.curve(0.76308, 0.99986, 0.8375 - endRx + endRx * 0.28, baseBottom, 0.78, 0.99986);
    p.straight(0.23943, 0.99989);
    p.arc(0.1671 + endRx, baseMid, endRx, endRy, 90, 150, 1);
    p.arc(0.1671 + endRx, baseMid, endRx, endRy, 150, 180, 1);
    p.arc(0.1671 + endRx, baseMid, endRx, endRy, 180, 270, 1);
    p.straight(0.43210, 0.91643);
    p.line(0.43210, 0.80945);
    // The cradle: its outer bottom sweeps out to the arms, each with a round top, and the bowl inside follows
    // the head at a clearance.
    const double armTop = 0.3598, armRound = 0.0373, armWidth = 0.1201;
    p.arc(0.5, 0.48, 0.5, 0.33, 97.8, 140, 1);
    p.arc(0.5, 0.48, 0.5, 0.33, 140, 180, 1);
    p.straight(0, armTop + armRound);
    p.arc(armWidth / 2, armTop + armRound, armWidth / 2, armRound, 180, 270, 1);
    p.arc(armWidth / 2, armTop + armRound, armWidth / 2, armRound, 270, 360, 1);
    p.straight(armWidth, 0.50);
    p.arc(0.5, 0.50, 0.5 - armWidth, 0.2369, 180, 36, 5);
    p.straight(1 - armWidth, armTop + armRound);
    p.arc(1 - armWidth / 2, armTop + armRound, armWidth / 2, armRound, 180, 270, 1);
    p.arc(1 - armWidth / 2, armTop + armRound, armWidth / 2, armRound, 270, 360, 1);
    p.straight(1, 0.48);
    p.arc(0.5, 0.48, 0.5, 0.33, 0, 40, 1);
    p.arc(0.5, 0.48, 0.5, 0.33, 40, 82.2, 1);
    p.line(0.56943, 0.91644).close();

    // The head: a pill cut across by the slot; its lower part, then its upper part, both clockwise.
    const double headLeft = 0.20991, headRight = 0.79187, headMid = (headLeft + headRight) / 2;
    const double radius = (headRight - headLeft) / 2, radiusY = 0.1801;
    p.move(0.79178, 0.36175);
    p.straight(headRight, 0.50);
    p.arc(headMid, 0.50, radius, radiusY, 0, 180, 4);
    p.straight(headLeft, 0.43);
    p.straight(0.21077, 0.36175);
    p.line(0.79178, 0.36175).close();
    p.move(headLeft, 0.30410);
    p.straight(headLeft, radiusY);
    p.arc(headMid, radiusY, radius, radiusY, 180, 360, 4);
    p.straight(headRight, 0.30410);
    p.line(headLeft, 0.30410).close();
    fillWith(p.path(), fillColor);
}

// MARK: Coloured folder

/// A colour with the hue and saturation of `source`, the given brightness and the source's alpha; hue and
/// saturation stay 1 where the source cannot report them.
gfx::Color shadeOf(const gfx::Color& source, double brightness)
{
    double hue = 1, saturation = 1, ignored = 1;
    source.getHSBA(&hue, &saturation, &ignored, nullptr);
    return gfx::Color::hsba(hue, saturation, brightness, source.alpha());
}

/// The folder's whole outer edge, clockwise from the back's lower-left corner: the selection silhouette.
void addFolderOutline(GroupPath& p)
{
    p.move(0.0236, 0.1138);
    p.curve(0.0456, 0.0766, 0.0236, 0.0900, 0.0330, 0.0766).line(0.0742, 0.0765);
    p.curve(0.0832, 0.0648, 0.0800, 0.0765, 0.0832, 0.0720).line(0.0832, 0.0356);
    p.curve(0.1113, 0.0001, 0.0832, 0.0150, 0.0950, 0.0001).line(0.4550, 0);
    p.curve(0.4874, 0.0387, 0.4740, 0, 0.4874, 0.0180).line(0.4876, 0.0433);
    p.curve(0.5146, 0.0764, 0.4885, 0.0764, 0.4885, 0.0764).line(0.9476, 0.0764);
    p.curve(0.9764, 0.1107, 0.9650, 0.0764, 0.9764, 0.0900);
    p.curve(0.9778, 0.1969, 0.9775, 0.1390, 0.9780, 0.1680);
    p.curve(1, 0.2184, 0.9910, 0.1969, 1, 0.2050).line(1, 0.3015);
    p.curve(0.9961, 0.3557, 1, 0.3300, 0.9961, 0.3400);
    p.curve(0.9805, 0.9724, 0.9887, 0.6180, 0.9828, 0.8558).line(0.0217, 0.9725);
    p.curve(0.0023, 0.2991, 0.0172, 0.8529, 0.0071, 0.4755);
    p.curve(0, 0.2892, 0.0008, 0.2950, 0, 0.2920).line(0, 0.2184);
    // A spike of no width along the front's top edge before the left inner side's outer edge.
    p.curve(0.0233, 0.1967, 0, 0.2050, 0.0100, 0.1967).line(0.0296, 0.1967).line(0.0233, 0.1967);
    p.line(0.0236, 0.1138).close();
}

/// Sub-paths of no area along the inner seams, out and back: they add nothing to the fill, and the selection
/// ring's stroke paints white along them under the folder's shapes.
void addFolderSeams(GroupPath& p)
{
    const gfx::Point paperLeft[]
        = { { 0.0687, 0.1470 }, { 0.0604, 0.1533 }, { 0.0544, 0.1635 }, { 0.0546, 0.1800 }, { 0.0548, 0.1968 } };
    for (size_t i = 0; i + 1 < std::size(paperLeft); ++i)
        p.move(paperLeft[i].x, paperLeft[i].y).line(paperLeft[i + 1].x, paperLeft[i + 1].y).close();
    p.move(0.9311, 0.1138).line(0.9313, 0.1426).close();
    p.move(0.9455, 0.1693).line(0.9452, 0.1968).line(0.9518, 0.1968).line(0.9452, 0.1968).line(0.6513, 0.1969);
    p.line(0.9452, 0.1968).close();
}

void addLip(GroupPath& p)
{
    p.move(0.0217, 0.9725).line(0.9805, 0.9724);
    p.curve(0.9643, 1, 0.9760, 0.9850, 0.9700, 1).line(0.0381, 1);
    p.curve(0.0217, 0.9725, 0.0320, 1, 0.0260, 0.9850).close();
}

/// One of the badge's perforations: a square with the corner that faces the badge's nearest corner rounded.
struct Perforation {
    double left, right, top, bottom;
    int roundedCorner; // -1 none, else 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left.
};

/// Adds the square clockwise, or counter-clockwise as a hole, from its top-left corner.
void addPerforation(GroupPath& p, const Perforation& s, GroupPath::Direction direction)
{
    const double rx = 0.008, ry = 0.009;
    const gfx::Point corners[4]
        = { { s.left, s.top }, { s.right, s.top }, { s.right, s.bottom }, { s.left, s.bottom } };
    const int order[2][4] = { { 0, 1, 2, 3 }, { 0, 3, 2, 1 } };
    const int* o = order[direction == GroupPath::Direction::clockwise ? 0 : 1];
    // Each corner in the running order, entered and left by the neighbouring sides.
    auto towards = [&](gfx::Point from, gfx::Point to) {
        gfx::Point d = to - from;
        double len = std::hypot(d.x / rx, d.y / ry);
        return gfx::Point { from.x + d.x / len, from.y + d.y / len };
    };
    for (int i = 0; i < 4; ++i) {
        int c = o[i];
        gfx::Point here = corners[c], before = corners[o[(i + 3) % 4]], after = corners[o[(i + 1) % 4]];
        if (c == s.roundedCorner) {
            gfx::Point in = towards(here, before), out = towards(here, after);
            if (i == 0)
                p.move(in.x, in.y);
            else
                p.line(in.x, in.y);
            p.arcTo(out.x, out.y, here.x, here.y);
        } else if (i == 0) {
            p.move(here.x, here.y);
        } else {
            p.line(here.x, here.y);
        }
    }
    p.close();
}

void drawFolder2(const gfx::Rect& frame, const gfx::Color& fillColor, bool selected, bool filmFolder)
{
    const gfx::Color shade = shadeOf(fillColor, 0.6);
    const gfx::Color paper = gfx::Color::rgba(0.972, 0.978, 0.988, 1);
    const gfx::Color band = shadeOf(paper, 0.9);
    const gfx::Color badge = gfx::Color::rgba(0.103, 0.092, 0.095, 0.478);
    const gfx::Color perforation = gfx::Color::rgba(0.994, 0.994, 0.994, 1);
    gfx::Rect g = snapGroup(frame, whole(0.04276), offset(0.9508, 0.46), whole(0.12171), offset(0.82642, 0.27));

    if (selected) {
        // The silhouette under the folder, and a white ring 8 points wide round it whatever the size.
        GroupPath silhouette(g);
        addFolderOutline(silhouette);
        addFolderSeams(silhouette);
        addLip(silhouette);
        fillWith(silhouette.path(), fillColor);
        strokeWith(silhouette.path(), gfx::Color::white(), 8);
    }

    GroupPath front(g);
    front.move(1, 0.2184).line(1, 0.3015);
    front.curve(0.9961, 0.3557, 1, 0.3300, 0.9961, 0.3400);
    front.curve(0.9805, 0.9724, 0.9887, 0.6180, 0.9828, 0.8558).line(0.0217, 0.9725);
    front.curve(0.0023, 0.2991, 0.0172, 0.8529, 0.0071, 0.4755);
    front.curve(0, 0.2892, 0.0008, 0.2950, 0, 0.2920).line(0, 0.2184);
    front.curve(0.0233, 0.1967, 0, 0.2050, 0.0100, 0.1967);
    front.lines({ { 0.0548, 0.1968 }, { 0.4440, 0.1970 }, { 0.9452, 0.1968 }, { 0.9778, 0.1969 } });
    front.curve(1, 0.2184, 0.9910, 0.1969, 1, 0.2050).close();
    fillWith(front.path(), fillColor);

    GroupPath lip(g);
    addLip(lip);
    fillWith(lip.path(), shade);

    GroupPath sheet(g);
    sheet.move(0.9452, 0.1968).line(0.4440, 0.1970).line(0.0548, 0.1968).line(0.0544, 0.1635);
    sheet.curve(0.0604, 0.1533, 0.0544, 0.1585, 0.0575, 0.1555);
    sheet.curve(0.0687, 0.1398, 0.0640, 0.1505, 0.0687, 0.1450).line(0.0682, 0.1171);
    sheet.curve(0.0805, 0.1138, 0.0682, 0.1150, 0.0740, 0.1138).line(0.9311, 0.1138).line(0.9313, 0.1426);
    sheet.curve(0.9360, 0.1527, 0.9313, 0.1470, 0.9330, 0.1500);
    sheet.curve(0.9455, 0.1694, 0.9400, 0.1565, 0.9455, 0.1630).line(0.9452, 0.1968).close();
    fillWith(sheet.path(), paper);

    GroupPath rightSide(g);
    rightSide.move(0.9452, 0.1968).line(0.9455, 0.1694);
    rightSide.curve(0.9360, 0.1527, 0.9455, 0.1630, 0.9400, 0.1565);
    rightSide.curve(0.9313, 0.1426, 0.9330, 0.1500, 0.9313, 0.1470).line(0.9311, 0.1138);
    rightSide.curve(0.9764, 0.1107, 0.9460, 0.1130, 0.9620, 0.1110);
    rightSide.curve(0.9778, 0.1969, 0.9775, 0.1390, 0.9780, 0.1680).line(0.9452, 0.1968).close();
    fillWith(rightSide.path(), shade);

    GroupPath leftSide(g);
    leftSide.move(0.0682, 0.1171).line(0.0687, 0.1398);
    leftSide.curve(0.0604, 0.1533, 0.0687, 0.1450, 0.0640, 0.1505);
    leftSide.curve(0.0544, 0.1635, 0.0575, 0.1555, 0.0544, 0.1585);
    leftSide.line(0.0548, 0.1968).line(0.0233, 0.1967).line(0.0236, 0.1138);
    leftSide.curve(0.0682, 0.1171, 0.0400, 0.1138, 0.0520, 0.1171).close();
    fillWith(leftSide.path(), shade);

    GroupPath back(g);
    back.move(0.0682, 0.1171);
    back.curve(0.0236, 0.1138, 0.0520, 0.1171, 0.0400, 0.1138);
    back.curve(0.0456, 0.0766, 0.0236, 0.0900, 0.0330, 0.0766).line(0.0742, 0.0765);
    back.curve(0.0832, 0.0648, 0.0800, 0.0765, 0.0832, 0.0720).line(0.0832, 0.0356);
    back.curve(0.1113, 0.0001, 0.0832, 0.0150, 0.0950, 0.0001).line(0.4550, 0);
    back.curve(0.4874, 0.0387, 0.4740, 0, 0.4874, 0.0180).line(0.4876, 0.0433);
    back.curve(0.5146, 0.0764, 0.4885, 0.0764, 0.4885, 0.0764).line(0.9476, 0.0764);
    back.curve(0.9764, 0.1107, 0.9650, 0.0764, 0.9764, 0.0900);
    back.curve(0.9311, 0.1138, 0.9620, 0.1110, 0.9460, 0.1130).line(0.0805, 0.1138);
    back.curve(0.0682, 0.1171, 0.0740, 0.1138, 0.0682, 0.1150).close();
    fillWith(back.path(), fillColor);

    // The band over the rear sheet, snapped to whole points inside the folder.
    gfx::Rect bandRect = snapGroup(
        g, offset(0.06849, -0.41), { 0.93068, -0.41, 0.91 }, offset(0.11719, 0.39), { 0.15453, 0.39, 0.11 });
    fillWith(gfx::BezierPath::rect(bandRect), band);

    if (!filmFolder)
        return;
    const Perforation squares[] = {
        { 0.6694, 0.7041, 0.6105, 0.6552, 0 },
        { 0.8794, 0.9142, 0.6104, 0.6553, 1 },
        { 0.6698, 0.7043, 0.6782, 0.7230, -1 },
        { 0.8794, 0.9139, 0.6782, 0.7230, -1 },
        { 0.6698, 0.7043, 0.7457, 0.7907, -1 },
        { 0.8797, 0.9136, 0.7457, 0.7907, -1 },
        { 0.6699, 0.7042, 0.8131, 0.8578, -1 },
        { 0.8794, 0.9139, 0.8134, 0.8582, -1 },
        { 0.6694, 0.7041, 0.8810, 0.9258, 3 },
        { 0.8792, 0.9140, 0.8812, 0.9259, 2 },
    };
    GroupPath badgePath(g);
    for (const auto& square : squares)
        addPerforation(badgePath, square, GroupPath::Direction::counterClockwise);
    badgePath.move(0.6521, 0.9305).line(0.6521, 0.6058);
    badgePath.curve(0.6657, 0.5881, 0.6546, 0.5973, 0.6592, 0.5914).line(0.9178, 0.5881);
    badgePath.curve(0.9315, 0.6058, 0.9243, 0.5914, 0.9289, 0.5973).line(0.9315, 0.9305);
    badgePath.curve(0.9178, 0.9481, 0.9289, 0.9390, 0.9243, 0.9449).line(0.6657, 0.9481);
    badgePath.curve(0.6521, 0.9305, 0.6592, 0.9449, 0.6546, 0.9390).close();
    fillWith(badgePath.path(), badge);

    GroupPath perforations(g);
    for (const auto& square : squares)
        addPerforation(perforations, square, GroupPath::Direction::clockwise);
    fillWith(perforations.path(), perforation);
}

void folder2Entry(const DrawingArguments& a)
{
    drawFolder2(a.frame, a.fillColor, a.flag, a.secondFlag);
}

// MARK: Registration

}

void registerFilmAndMediaIconArt(DrawingRegistry& registry)
{
    struct Row {
        const char* selector;
        DrawingEntry entry;
    };
    const Row rows[] = {
        { "drawFilmFrameWithFrame:fillColor:", frameEntry<drawFilmFrame> },
        { "drawPrerollChoiceWithFrame:fillColor:", frameEntry<drawPrerollChoice> },
        { "drawBurnedInFrame:fillColor:", frameEntry<drawBurnedIn> },
        { "drawAlphabeticalWithFrame:fillColor:", frameEntry<drawAlphabetical> },
        { "drawArrowWideWithFrame:fillColor:", frameEntry<drawArrowWide> },
        { "drawFolderIconWithFrame:fillColor:", frameEntry<drawFolderIcon> },
        { "drawCloudWithFrame:fillColor:", frameEntry<drawCloud> },
        { "drawPanoramaWithFrame:fillColor:", frameEntry<drawPanorama> },
        { "drawClapperWithFrame:fillColor:", frameEntry<drawClapper> },
        { "drawMapIconWithFrame:fillColor:", frameEntry<drawMapIcon> },
        { "drawMicrophoneWithFrame:fillColor:", frameEntry<drawMicrophone> },
    };
    for (const auto& row : rows)
        registry.add(MenuButtons::className, row.selector, row.entry);
    registry.add(MenuButtons::className, "drawFolder2WithFrame:fillColor:selected:filmFolder:", folder2Entry);
}

}
