// Menu icon art 8: the film frame and the two icons built on it, the folders, the microphone, alphabetical order,
// the address book, the panorama, the wide arrow, the clapperboard and the cloud, with their registration.

#include "app/art/MenuButtons.h"

#include "app/art/ArtGeometry.h"
#include "app/art/ArtInternal.h"
#include "app/art/DrawingRegistry.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"

#include <cmath>
#include <initializer_list>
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

/// A straight run drawn as a cubic whose controls lie on it, at its thirds.
void straightCurve(GroupPath& p, gfx::Point from, gfx::Point to)
{
    gfx::Point d = to - from;
    p.curve(to.x, to.y, from.x + d.x / 3, from.y + d.y / 3, from.x + d.x * 2 / 3, from.y + d.y * 2 / 3);
}

enum class CaptionBar { longBar, shortBar };

/// A caption bar with flat edges and round ends half its height deep, from `start` on its bottom edge leftwards,
/// round the left end, along the top, round the right end and back; the long bar ends in a hair of a line.
void addCaptionBar(GroupPath& p, double x0, double x1, double y0, double y1, gfx::Point start, CaptionBar kind)
{
    const double r = (y1 - y0) / 2, k = 0.5523, mid = (x0 + x1) / 2;
    p.move(start.x, start.y);
    straightCurve(p, start, { x0 + r, y1 });
    p.curve(x0, y1 - r, x0 + r - r * k, y1, x0, y1 - r + r * k);
    p.curve(x0 + r, y0, x0, y0 + r - r * k, x0 + r - r * k, y0);
    straightCurve(p, { x0 + r, y0 }, { mid, y0 });
    straightCurve(p, { mid, y0 }, { x1 - r, y0 });
    p.curve(x1, y0 + r, x1 - r + r * k, y0, x1, y0 + r - r * k);
    p.curve(x1 - r, y1, x1, y1 - r + r * k, x1 - r + r * k, y1);
    if (kind == CaptionBar::longBar) {
        straightCurve(p, { x1 - r, y1 }, { start.x + 0.00009, start.y });
        p.line(start.x, start.y);
    } else {
        double m = (x1 - r + start.x) / 2;
        straightCurve(p, { x1 - r, y1 }, { m, y1 });
        straightCurve(p, { m, y1 }, start);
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
        { 0.0421, 0.0979, 0.0536, 0.1399 }, { 0.1673, 0.2236, 0.0529, 0.1409 }, { 0.2929, 0.3489, 0.0529, 0.1397 },
        { 0.4184, 0.4747, 0.0535, 0.1398 }, { 0.5442, 0.5999, 0.0521, 0.1399 }, { 0.6690, 0.7256, 0.0524, 0.1397 },
        { 0.7950, 0.8507, 0.0533, 0.1397 }, { 0.9206, 0.9765, 0.0534, 0.1408 }, { 0.0405, 0.0964, 0.8584, 0.9451 },
        { 0.1660, 0.2221, 0.8574, 0.9472 }, { 0.2911, 0.3470, 0.8572, 0.9467 }, { 0.4174, 0.4728, 0.8585, 0.9462 },
        { 0.5424, 0.5985, 0.8571, 0.9452 }, { 0.6679, 0.7232, 0.8572, 0.9472 }, { 0.7932, 0.8490, 0.8573, 0.9453 },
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
        drawNested(snapGroup(g, whole(0), whole(1), whole(0), whole(1)), "drawFilmFrameWithFrame:fillColor:", fillColor);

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
    gfx::Rect picture
        = snapGroup(frame, offset(0.57598, -0.25), offset(0.82663, 0.18), offset(0.34926, -0.31), offset(0.65074, 0.31));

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

// MARK: Registration

template <void (*Draw)(const gfx::Rect&, const gfx::Color&)> void frameEntry(const DrawingArguments& a)
{
    Draw(a.frame, a.fillColor);
}

}

void registerMenuIconArt8(DrawingRegistry& registry)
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
    };
    for (const auto& row : rows)
        registry.add(MenuButtons::className, row.selector, row.entry);
}

}
