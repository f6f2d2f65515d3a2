/*
 * Draws the program's pictures, icons and help clips in code, and lists them with the paths and
 * sizes they are stored under. Small helpers for paths, fills and strokes build scenery, figures
 * and devices, and each picture function combines these inside render(). Shapes are painted from
 * back to front, so the order of calls decides what covers what; y grows downwards. Clip frames
 * are functions of a time t, used as a fraction of the clip. pictures() and clips() return drawing
 * functions without running them, and places() builds a property list of cities and counts.
 */
#include "tools/artwork/Drawings.h"

#include "app/art/DrawingRegistry.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/Gradient.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artwork {

namespace {

using gfx::Color;
using gfx::GraphicsContext;
using gfx::Point;
using gfx::Rect;

constexpr double pi = std::numbers::pi;
// Full red and no blue; the icon test finds the logo by exactly that difference.
constexpr Color accent = Color::fromHex(0xffa800);
constexpr Color ink = Color::fromHex(0x1c2430);

// The scale is 1, so a unit in the drawing code is one pixel of the result. Drawings are opaque
// unless the caller asks for transparency, as the spinner and the icon do.
gfx::Image render(int width, int height, const std::function<void(GraphicsContext&, double, double)>& draw,
    gfx::ImageOpacity opacity = gfx::ImageOpacity::opaque)
{
    return gfx::ImageRenderer({ double(width), double(height) }, 1, opacity).image([&](GraphicsContext& context) {
        draw(context, width, height);
    });
}

void fill(GraphicsContext& context, const gfx::BezierPath& path, Color color)
{
    context.setFillColor(color);
    context.fillPath(path);
}

// The path is taken by value because its width, cap and join are changed here. A dash set by the
// caller is kept. Round caps extend each open end by half the width.
void stroke(GraphicsContext& context, gfx::BezierPath path, Color color, double width)
{
    path.setLineWidth(width);
    path.setLineCap(gfx::LineCap::round);
    path.setLineJoin(gfx::LineJoin::round);
    context.setStrokeColor(color);
    context.strokePath(path);
}

// An open path with no area: meant for stroke(), as filling it would show nothing.
gfx::BezierPath line(Point from, Point to)
{
    gfx::BezierPath path;
    path.moveTo(from);
    path.lineTo(to);
    return path;
}

gfx::BezierPath polygon(std::initializer_list<Point> points)
{
    gfx::BezierPath path;
    bool first = true;
    for (auto point : points) {
        if (first)
            path.moveTo(point);
        else
            path.lineTo(point);
        first = false;
    }
    path.close();
    return path;
}

gfx::BezierPath disc(Point centre, double radius)
{
    return gfx::BezierPath::oval({ centre.x - radius, centre.y - radius, 2 * radius, 2 * radius });
}

// The gradient runs straight down, so only the height matters; the width is accepted to match the
// other scenery helpers.
void sky(GraphicsContext& context, double w, double h, Color top, Color bottom)
{
    context.drawLinearGradient(
        { { top, 0 }, { bottom, 1 } }, { 0, 0 }, { 0, h }, gfx::gradientDrawsBeforeStart | gfx::gradientDrawsAfterEnd);
    (void)w;
}

/// A rolling hill band from the left edge to the right, filled down to the bottom.
void hill(GraphicsContext& context, double w, double h, double level, double swell, double phase, Color color)
{
    gfx::BezierPath path;
    path.moveTo({ 0, h });
    // 64 straight pieces pass for a curve: at a width of 1024 each spans 16 pixels.
    for (int i = 0; i <= 64; ++i) {
        double x = w * i / 64;
        // The crest swings `swell` to either side of `level`, with 1.3 waves across the width. The
        // first hill in trees() has level 357 and swell 22, so it stays between about 335 and 379.
        // Different phases keep overlapping hills from running parallel.
        path.lineTo({ x, level + swell * std::sin(phase + 2 * pi * x / w * 1.3) });
    }
    path.lineTo({ w, h });
    path.close();
    fill(context, path, color);
}

// `base` is the foot of the trunk, and all measures are fractions of the height, so a tree scales
// as a whole.
void pine(GraphicsContext& context, Point base, double height, Color color)
{
    double width = height * 0.42;
    fill(context, gfx::BezierPath::rect({ base.x - width * 0.06, base.y - height * 0.18, width * 0.12, height * 0.18 }),
        Color::fromHex(0x4a3524));
    // Three overlapping triangles, narrower towards the top. For a height of 100 they start 14, 38
    // and 62 above the base and are 46, 42 and 38 tall, so their tips reach 60, 80 and exactly
    // 100. Changing one factor moves the top of the tree.
    for (int tier = 0; tier < 3; ++tier) {
        double bottom = base.y - height * (0.14 + 0.24 * tier);
        double spread = width * (1 - 0.22 * tier) / 2;
        fill(context,
            polygon({ { base.x - spread, bottom }, { base.x + spread, bottom },
                { base.x, bottom - height * (0.46 - 0.04 * tier) } }),
            color);
    }
}

void roundTree(GraphicsContext& context, Point base, double height, Color color)
{
    fill(context,
        gfx::BezierPath::rect({ base.x - height * 0.05, base.y - height * 0.45, height * 0.1, height * 0.45 }),
        Color::fromHex(0x5a3d26));
    // The crown is three overlapping discs; the highest one ends at 0.62 + 0.3 = 0.92 of the
    // height, so the tree is a little shorter than asked.
    fill(context, disc({ base.x, base.y - height * 0.62 }, height * 0.3), color);
    fill(context, disc({ base.x - height * 0.18, base.y - height * 0.5 }, height * 0.2), color);
    fill(context, disc({ base.x + height * 0.18, base.y - height * 0.52 }, height * 0.21), color);
}

gfx::Image trees()
{
    return render(1024, 576, [](GraphicsContext& c, double w, double h) {
        sky(c, w, h, Color::fromHex(0x7fb7e6), Color::fromHex(0xe3f1fb));
        fill(c, disc({ w * 0.82, h * 0.2 }, 46), Color::fromHex(0xfff2b0));
        hill(c, w, h, h * 0.62, 22, 0.4, Color::fromHex(0x8fbf72));
        // The multiplier shuffles the heights without randomness: (i * 5) % 3 runs 0, 2, 1, giving
        // 120, 156 and 138, so every build draws the same wood.
        for (int i = 0; i < 9; ++i)
            pine(c, { w * (0.06 + 0.11 * i), h * (0.66 + 0.02 * std::sin(i)) }, 120 + 18 * ((i * 5) % 3),
                Color::fromHex(0x3f7a45));
        // Painted after the row of pines, so this nearer hill hides whatever of them reaches below
        // its crest.
        hill(c, w, h, h * 0.8, 16, 2.0, Color::fromHex(0x6aa555));
        roundTree(c, { w * 0.2, h * 0.92 }, 230, Color::fromHex(0x2f6b3a));
        pine(c, { w * 0.5, h * 0.95 }, 300, Color::fromHex(0x285e33));
        roundTree(c, { w * 0.78, h * 0.93 }, 250, Color::fromHex(0x357540));
    });
}

void deerShape(GraphicsContext& c, Point hoof, double size, Color color)
{
    // `size` sets the unit and is not the full height: the antlers reach 158 units, so a size of
    // 190 gives a deer about 300 pixels tall.
    double s = size / 100;
    // Turns units measured upwards from the ground into picture coordinates. The ovals need a top
    // left corner and do the same flip by hand.
    auto at = [&](double x, double y) { return Point { hoof.x + x * s, hoof.y - y * s }; };
    fill(c, gfx::BezierPath::oval({ hoof.x - 30 * s, hoof.y - 78 * s, 70 * s, 30 * s }), color);
    // Legs begin at 55, inside the body oval that spans 48 to 78, so no gap shows. Each foot lands
    // 2 units further out than its top.
    for (double x : { -22.0, -14.0, 22.0, 30.0 })
        stroke(c, line(at(x, 55), at(x + (x < 0 ? -2 : 2), 0)), color, 5 * s);
    fill(c, polygon({ at(26, 70), at(38, 76), at(50, 112), at(42, 116) }), color);
    fill(c, gfx::BezierPath::oval({ hoof.x + 38 * s, hoof.y - 124 * s, 24 * s, 12 * s }), color);
    fill(c, polygon({ at(43, 118), at(40, 128), at(47, 121) }), color);
    // The two antlers mirror each other about x = 46. The second moveTo starts a side branch at
    // the fork, so beam and branch are stroked as one path.
    for (int side : { -1, 1 }) {
        gfx::BezierPath antler;
        antler.moveTo(at(46, 122));
        antler.lineTo(at(46 + 8 * side, 142));
        antler.lineTo(at(46 + 4 * side, 158));
        antler.moveTo(at(46 + 8 * side, 142));
        antler.lineTo(at(46 + 18 * side, 152));
        stroke(c, antler, color, 2.6 * s);
    }
    fill(c, polygon({ at(-30, 70), at(-38, 76), at(-30, 64) }), color);
}

gfx::Image deer()
{
    return render(1024, 768, [](GraphicsContext& c, double w, double h) {
        sky(c, w, h, Color::fromHex(0x2d3f6b), Color::fromHex(0xf2a66a));
        fill(c, disc({ w * 0.3, h * 0.58 }, 70), Color::fromHex(0xffd89a));
        hill(c, w, h, h * 0.62, 18, 1.2, Color::fromHex(0x4d4a6a));
        // The pines start just right of the middle and run to 0.99 of the width, which leaves the
        // sun and the deer's outline free.
        for (int i = 0; i < 12; ++i)
            pine(c, { w * (0.55 + 0.04 * i), h * 0.64 }, 90 + 14 * (i % 3), Color::fromHex(0x37354f));
        hill(c, w, h, h * 0.78, 10, 3.1, Color::fromHex(0x2a2838));
        // Drawn last and in the darkest colour, so it stands out as a silhouette.
        deerShape(c, { w * 0.42, h * 0.84 }, 190, Color::fromHex(0x17161f));
    });
}

gfx::Image unicorn()
{
    return render(800, 600, [](GraphicsContext& c, double w, double h) {
        sky(c, w, h, Color::fromHex(0xcdb8f0), Color::fromHex(0xfbe3ef));
        hill(c, w, h, h * 0.78, 12, 0.5, Color::fromHex(0xa8d8a0));
        Color body = Color::white();
        Color shade = Color::fromHex(0xe6e0ee);
        // The animal is placed from this point: x is near its hindquarters and y is the ground,
        // here 256 and 492. Heights are subtracted from y.
        double x = w * 0.32, y = h * 0.82;
        // The second leg of each pair is shaded to look further away. The comparison with 70 and
        // 240 is exact, because the values come from these same literals.
        for (double dx : { 40.0, 70.0, 210.0, 240.0 })
            fill(
                c, gfx::BezierPath::roundedRect({ x + dx, y - 150, 22, 150 }, 8), dx == 70 || dx == 240 ? shade : body);
        // Covers the tops of the legs, so it has to follow them.
        fill(c, gfx::BezierPath::oval({ x + 20, y - 250, 260, 130 }), body);
        fill(c, polygon({ { x + 230, y - 220 }, { x + 290, y - 380 }, { x + 340, y - 360 }, { x + 280, y - 190 } }),
            body);
        fill(c, gfx::BezierPath::roundedRect({ x + 285, y - 395, 110, 60 }, 28), body);
        fill(
            c, polygon({ { x + 318, y - 392 }, { x + 345, y - 468 }, { x + 340, y - 392 } }), Color::fromHex(0xf3c14b));
        fill(c, disc({ x + 330, y - 372 }, 7), ink);
        Color mane[] = { Color::fromHex(0xff8fb1), Color::fromHex(0x9b8cff), Color::fromHex(0x7fd3ff) };
        // Each lock sits 18 pixels further left and 60 lower than the one before, following the
        // neck. The tail below reuses the three colours.
        for (int i = 0; i < 3; ++i)
            fill(c,
                polygon({ { x + 290 - 18.0 * i, y - 395 + 60.0 * i }, { x + 250 - 18.0 * i, y - 330 + 60.0 * i },
                    { x + 275 - 18.0 * i, y - 325 + 60.0 * i } }),
                mane[i]);
        for (int i = 0; i < 3; ++i)
            fill(c,
                polygon({ { x + 25, y - 210 + 12.0 * i }, { x - 40 - 10.0 * i, y - 150 + 25.0 * i },
                    { x + 25, y - 190 + 12.0 * i } }),
                mane[i]);
    });
}

gfx::Image layout()
{
    return render(1024, 576, [](GraphicsContext& c, double w, double h) {
        fill(c, gfx::BezierPath::rect({ 0, 0, w, h }), Color::fromHex(0x1d2b3f));
        for (double x = 0; x < w; x += 32)
            stroke(c, line({ x, 0 }, { x, h }), Color::white().withAlpha(0.06), 1);
        for (double y = 0; y < h; y += 32)
            stroke(c, line({ 0, y }, { w, y }), Color::white().withAlpha(0.06), 1);
        // The wall along the top, and the chart fixed to it.
        fill(c, gfx::BezierPath::rect({ 60, 60, w - 120, 26 }), Color::fromHex(0x9aa7b8));
        fill(c, gfx::BezierPath::rect({ w / 2 - 170, 86, 340, 10 }), Color::white());
        // The field of view from the camera to the chart's edges.
        Point camera { w / 2, h - 130 };
        // The far corners are the ends of the chart's lower edge: 340 wide gives 170 to each side,
        // and 86 + 10 gives y = 96. They must move together with the chart.
        gfx::BezierPath wedge = polygon({ camera, { w / 2 - 170, 96 }, { w / 2 + 170, 96 } });
        fill(c, wedge, accent.withAlpha(0.18));
        auto edge = line(camera, { w / 2 - 170, 96 });
        // Both sides become one path, so the dash pattern and the stroke are set once. The wedge's
        // far side stays without an outline.
        edge.append(line(camera, { w / 2 + 170, 96 }));
        edge.setLineDash({ 12, 8 }, 0);
        stroke(c, edge, accent, 3);
        // The distance from the lens to the wall.
        stroke(c, line({ w / 2 + 260, 100 }, { w / 2 + 260, camera.y }), Color::white(), 2);
        for (double y : { 100.0, camera.y })
            stroke(c, line({ w / 2 + 248, y }, { w / 2 + 272, y }), Color::white(), 2);
        // The tripod seen from above: three legs under the camera body.
        for (double angle : { pi / 2, pi / 2 + 2 * pi / 3, pi / 2 + 4 * pi / 3 })
            stroke(c, line(camera, { camera.x + 70 * std::cos(angle), camera.y + 70 * std::sin(angle) }),
                Color::fromHex(0xd0d6de), 7);
        // Drawn over the point where the legs meet.
        fill(c, gfx::BezierPath::roundedRect({ camera.x - 34, camera.y - 20, 68, 40 }, 6), Color::fromHex(0xe8ecf1));
        fill(c, gfx::BezierPath::rect({ camera.x - 14, camera.y - 34, 28, 14 }), Color::fromHex(0xb7c0cc));
    });
}

gfx::Image zebra()
{
    // Shown square, at most of the page's height.
    return render(1024, 1024, [](GraphicsContext& c, double w, double h) {
        fill(c, gfx::BezierPath::rect({ 0, 0, w, h }), Color::white());
        int stripes = 16;
        // Steps over every second stripe, so eight black bars of 64 pixels alternate with the
        // white ground, beginning with black at the left edge.
        for (int i = 0; i < stripes; i += 2)
            fill(c, gfx::BezierPath::rect({ w * i / stripes, 0, w / stripes, h }), Color::black());
        fill(c, gfx::BezierPath::rect({ 0, h / 2 - 3, w, 6 }), Color::pureRed());
        fill(c, gfx::BezierPath::rect({ w / 2 - 3, 0, 6, h }), Color::pureRed());
        // A stroke lies half on each side of its path, so 12 wide at an inset of 6 covers exactly
        // the outer 12 pixels.
        auto border = gfx::BezierPath::rect({ 6, 6, w - 12, h - 12 });
        stroke(c, border, Color::fromHex(0x808080), 12);
    });
}

gfx::Image greyBackdrop()
{
    return render(1024, 576, [](GraphicsContext& c, double w, double h) {
        fill(c, gfx::BezierPath::rect({ 0, 0, w, h }), Color::fromHex(0x7a7a7a));
        // The end radius is 0.6 * 1024 = 614, and the corners lie 587 from the centre, so the
        // darkening goes on almost evenly right into them.
        c.drawRadialGradient({ { Color::fromHex(0x8c8c8c), 0 }, { Color::fromHex(0x6a6a6a), 1 } }, { w / 2, h / 2 }, 0,
            { w / 2, h / 2 }, w * 0.6, gfx::gradientDrawsAfterEnd);
    });
}

// The export tiles: a page with the parts that kind of export holds.
enum class Tile { single, captioned, shotPlan, landscapeSheet, fullPage, textOnly };

// A landscape in proportions of the rectangle, shared by the tiles and the device screens. The
// state is saved because the clip would otherwise limit all later drawing.
void miniPicture(GraphicsContext& c, Rect r)
{
    c.saveState();
    c.clipToRect(r);
    c.drawLinearGradient({ { Color::fromHex(0x84bde8), 0 }, { Color::fromHex(0xdff0fb), 1 } }, { 0, r.minY() },
        { 0, r.minY() + r.height() });
    fill(c,
        polygon({ { r.minX(), r.minY() + r.height() }, { r.minX() + r.width() * 0.35, r.minY() + r.height() * 0.45 },
            { r.minX() + r.width() * 0.6, r.minY() + r.height() * 0.75 },
            { r.minX() + r.width() * 0.75, r.minY() + r.height() * 0.55 },
            { r.minX() + r.width(), r.minY() + r.height() } }),
        Color::fromHex(0x4f8a55));
    fill(c, disc({ r.minX() + r.width() * 0.8, r.minY() + r.height() * 0.25 }, r.height() * 0.1),
        Color::fromHex(0xfff0a0));
    c.restoreState();
}

// Uses only the position and width of the rectangle; its height is ignored, and callers pass 0.
// Lines are 18 apart and each third one is shortened to 60 percent, like the end of a paragraph.
void textLines(GraphicsContext& c, Rect r, int count)
{
    for (int i = 0; i < count; ++i)
        fill(c, gfx::BezierPath::roundedRect({ r.minX(), r.minY() + i * 18, r.width() * (i % 3 == 2 ? 0.6 : 1), 8 }, 4),
            Color::fromHex(0xb5bcc6));
}

gfx::Image tile(Tile kind)
{
    bool wide = kind == Tile::landscapeSheet;
    return render(400, 300, [kind, wide](GraphicsContext& c, double w, double h) {
        fill(c, gfx::BezierPath::rect({ 0, 0, w, h }), Color::fromHex(0x2a2e35));
        Rect page = wide ? Rect(40, 60, 320, 180) : Rect(120, 20, 160, 260);
        // The shadow is set between save and restore, so only the page casts one and its contents
        // do not.
        c.saveState();
        c.setShadow({ 0, 4 }, 10, Color::black().withAlpha(0.5));
        fill(c, gfx::BezierPath::rect(page), Color::white());
        c.restoreState();
        // A margin of 14 on each side leaves a content width of 132 on the upright page and 292 on
        // the wide one.
        double x = page.minX() + 14, y = page.minY() + 14, pw = page.width() - 28;
        switch (kind) {
        case Tile::single:
            // Pictures keep 16:9, so a width of 132 gives a height of 74.25.
            miniPicture(c, { x, page.minY() + 70, pw, pw * 9 / 16 });
            break;
        case Tile::captioned:
            miniPicture(c, { x, y, pw, pw * 9 / 16 });
            textLines(c, { x, y + pw * 9 / 16 + 16, pw, 0 }, 7);
            break;
        case Tile::shotPlan:
            // Three rows 80 apart and 62 high end 222 below the margin, within the 232 that the
            // upright page offers.
            for (int i = 0; i < 3; ++i) {
                miniPicture(c, { x, y + i * 80, pw * 0.5, 62 });
                textLines(c, { x + pw * 0.56, y + i * 80 + 6, pw * 0.44, 0 }, 3);
            }
            break;
        case Tile::landscapeSheet:
            // Two columns with a gap of 8: each is 292 / 2 - 4 = 142 wide, and the second starts
            // at 150 and ends at 292.
            for (int i = 0; i < 2; ++i) {
                miniPicture(c, { x + i * (pw / 2 + 4), y, pw / 2 - 4, (pw / 2 - 4) * 9 / 16 });
                textLines(c, { x + i * (pw / 2 + 4), y + (pw / 2 - 4) * 9 / 16 + 12, pw / 2 - 4, 0 }, 3);
            }
            break;
        case Tile::fullPage:
            // Measured from the page and not from the margins, so this picture touches the page's
            // edges.
            miniPicture(c, { page.minX(), page.minY(), page.width(), page.height() * 0.78 });
            textLines(c, { x, page.minY() + page.height() * 0.78 + 12, pw, 0 }, 2);
            break;
        case Tile::textOnly:
            textLines(c, { x, y + 6, pw, 0 }, 12);
            break;
        }
    });
}

gfx::Image spinnerFrame(int index, int count)
{
    return render(
        200, 200,
        [index, count](GraphicsContext& c, double w, double h) {
            Point centre { w / 2, h / 2 };
            // A full set of `count` frames makes one turn. `count` must not be 0.
            double turn = 2 * pi * index / count;
            // Equal to the 14 frames pictures() asks for, so each frame advances by exactly one
            // mark and the last leads back to the first without a jump.
            constexpr int marks = 14;
            for (int i = 0; i < marks; ++i) {
                double angle = turn + 2 * pi * i / marks;
                // Opacity climbs from 0.15 at the first mark to 1 at the last. Angles grow
                // clockwise on screen, as does the turn, so the brightest mark leads and the
                // others trail behind it.
                double fade = 0.15 + 0.85 * double(i) / (marks - 1);
                Point inner { centre.x + 52 * std::cos(angle), centre.y + 52 * std::sin(angle) };
                Point outer { centre.x + 86 * std::cos(angle), centre.y + 86 * std::sin(angle) };
                stroke(c, line(inner, outer), accent.withAlpha(fade), 12);
            }
            fill(c, disc(centre, 20), accent);
        },
        gfx::ImageOpacity::transparent);
}

// `pressed` goes from 0 to 1: the halo grows from radius 46 to 56 and becomes denser, while the
// finger itself stays the same.
void fingertip(GraphicsContext& c, Point at, double pressed)
{
    fill(c, disc(at, 46 + 10 * pressed), Color::white().withAlpha(0.25 + 0.2 * pressed));
    fill(c, disc(at, 30), Color::white().withAlpha(0.9));
}

double ease(double t)
{
    // A half cosine that starts and stops gently: 0.25 gives about 0.15 and 0.5 gives 0.5.
    // Clamping holds the ends, so callers may pass times before or after the movement.
    return 0.5 - 0.5 * std::cos(pi * std::clamp(t, 0.0, 1.0));
}

gfx::Image pinchFrame(double t)
{
    return render(480, 480, [t](GraphicsContext& c, double w, double h) {
        fill(c, gfx::BezierPath::rect({ 0, 0, w, h }), Color::fromHex(0x15181d));
        // Fingers land close together, spread apart, then lift.
        double spread = 40 + 120 * ease((t - 0.15) / 0.6);
        // The press begins before the spread starts at t = 0.15 and ends after it is complete at
        // 0.75, so the fingers never slide unpressed.
        double pressed = t > 0.1 && t < 0.85 ? 1 : 0;
        // `spread` is each finger's distance from the centre along the diagonal, and this is its
        // share on each axis: 160 becomes 113. The fingers thus go from 80 to 320 apart.
        double d = spread / std::sqrt(2.0);
        Point centre { w / 2, h / 2 };
        // Runs 40 beyond the fingers on both axes; at the widest that is 153 of the 240 available.
        auto guide = line({ centre.x - d - 40, centre.y + d + 40 }, { centre.x + d + 40, centre.y - d - 40 });
        guide.setLineDash({ 10, 10 }, 0);
        stroke(c, guide, accent.withAlpha(0.6), 3);
        fingertip(c, { centre.x - d, centre.y + d }, pressed);
        fingertip(c, { centre.x + d, centre.y - d }, pressed);
    });
}

gfx::Image swipeFrame(double t)
{
    return render(480, 480, [t](GraphicsContext& c, double w, double h) {
        fill(c, gfx::BezierPath::rect({ 0, 0, w, h }), Color::fromHex(0x15181d));
        double p = ease((t - 0.1) / 0.7);
        // The finger travels from 0.78 to 0.22 of the width, from right to left, between t = 0.1
        // and 0.8.
        double x = w * 0.78 - w * 0.56 * p;
        double pressed = t > 0.05 && t < 0.85 ? 1 : 0;
        if (pressed > 0)
            c.drawLinearGradient(
                { { accent.withAlpha(0), 0 }, { accent.withAlpha(0.7), 1 } }, { w * 0.78, 0 }, { x, 0 });
        c.saveState();
        // Limits the bar to the stretch the finger has already covered, which is empty at the
        // start.
        c.clipToRect({ std::min(x, w * 0.78), h / 2 - 8, std::abs(w * 0.78 - x), 16 });
        fill(c, gfx::BezierPath::rect({ 0, h / 2 - 8, w, 16 }), accent.withAlpha(0.5 * pressed));
        c.restoreState();
        fingertip(c, { x, h / 2 }, pressed);
    });
}

/// A standing figure, feet at `feet`, `height` tall.
void figure(GraphicsContext& c, Point feet, double height, Color color)
{
    // Body measures are hundredths of the height; the head's disc ends at 88 + 11 = 99.
    double u = height / 100;
    fill(c, disc({ feet.x, feet.y - 88 * u }, 11 * u), color);
    fill(c, gfx::BezierPath::roundedRect({ feet.x - 16 * u, feet.y - 74 * u, 32 * u, 40 * u }, 10 * u), color);
    // Mirrors one arm and one leg. Their round caps overlap the body, which hides the joints.
    for (int side : { -1, 1 }) {
        stroke(c, line({ feet.x + side * 8 * u, feet.y - 38 * u }, { feet.x + side * 10 * u, feet.y - 3 * u }), color,
            10 * u);
        stroke(c, line({ feet.x + side * 16 * u, feet.y - 68 * u }, { feet.x + side * 24 * u, feet.y - 40 * u }), color,
            8 * u);
    }
}

/// The tip pages about the stand-ins placed in the picture.
enum class Tip { standIn, fingers, silhouettes, edit, add };

gfx::Image tipPicture(Tip kind)
{
    return render(600, 600, [kind](GraphicsContext& c, double w, double h) {
        sky(c, w, h, Color::fromHex(0x3a4f6e), Color::fromHex(0x9fb6cf));
        fill(c, gfx::BezierPath::rect({ 0, h * 0.72, w, h * 0.28 }), Color::fromHex(0x59666f));
        // The floor starts at 0.72 of the height, so feet at 0.8 stand on it and not on its edge.
        Point feet { w / 2, h * 0.8 };
        switch (kind) {
        case Tip::standIn:
            c.saveState();
            c.setShadow({ 0, 6 }, 12, Color::black().withAlpha(0.45));
            figure(c, feet, 320, Color::fromHex(0xd9826a));
            c.restoreState();
            // Drawn after the state is restored, so it lies on the figure without a shadow of its
            // own.
            fill(c, gfx::BezierPath::roundedRect({ feet.x - 16, feet.y - 256, 32, 60 }, 8), Color::fromHex(0x3d6fb0));
            break;
        case Tip::fingers: {
            figure(c, feet, 300, Color::fromHex(0xd9826a));
            fingertip(c, { w * 0.27, h * 0.3 }, 1);
            fingertip(c, { w * 0.73, h * 0.55 }, 1);
            // The two arcs are half a turn apart (0.15 is -0.85 + 1, in units of pi), one at the
            // upper left and one at the lower right, and together suggest a rotation round the
            // figure.
            auto turn = gfx::BezierPath::arc({ w / 2, h * 0.45 }, 190, -pi * 0.85, -pi * 0.55, true);
            stroke(c, turn, accent, 8);
            auto back = gfx::BezierPath::arc({ w / 2, h * 0.45 }, 190, pi * 0.15, pi * 0.45, true);
            stroke(c, back, accent, 8);
            break;
        }
        case Tip::silhouettes:
            figure(c, { w * 0.3, feet.y }, 260, Color::fromHex(0x1b1f27));
            figure(c, { w * 0.7, feet.y }, 260, Color::fromHex(0xd9826a));
            break;
        case Tip::edit:
            figure(c, feet, 300, Color::fromHex(0xd9826a));
            // The ring and the fingertip share a centre on the figure's chest, 180 of its 300
            // pixels above the feet.
            stroke(c, disc({ w / 2, h * 0.5 }, 70), accent, 8);
            fingertip(c, { w / 2, h * 0.5 }, 1);
            break;
        case Tip::add:
            figure(c, { w * 0.3, feet.y }, 230, Color::fromHex(0xd9826a));
            figure(c, { w * 0.55, feet.y + 10 }, 260, Color::fromHex(0x6a9ad9));
            fill(c, disc({ w * 0.8, h * 0.3 }, 52), accent);
            stroke(c, line({ w * 0.8 - 26, h * 0.3 }, { w * 0.8 + 26, h * 0.3 }), Color::white(), 10);
            stroke(c, line({ w * 0.8, h * 0.3 - 26 }, { w * 0.8, h * 0.3 + 26 }), Color::white(), 10);
            break;
        }
    });
}

void device(GraphicsContext& c, Rect r, Color screen)
{
    fill(c, gfx::BezierPath::roundedRect(r, 14), Color::fromHex(0x3b414b));
    // Leaves a bezel of 8 pixels. shareFrame() insets by the same 8 to find the screen, so the two
    // must stay equal.
    fill(c, gfx::BezierPath::roundedRect(r.insetBy(8, 8), 8), screen);
}

/// The pages of the sharing help: find the other device, invite it, watch the picture arrive, control it.
gfx::Image shareFrame(int page, double t)
{
    return render(640, 360, [page, t](GraphicsContext& c, double w, double h) {
        // The page sets its title and text over the top left, so the devices keep to the lower right.
        fill(c, gfx::BezierPath::rect({ 0, 0, w, h }), Color::fromHex(0x8d9fb3));
        Rect left(200, 160, 180, 115), right(440, 160, 180, 115);
        // The middle of the 60 pixels between the devices, where the signals on the first and
        // third pages are drawn.
        Point gap { (left.maxX() + right.minX()) / 2, left.midY() };
        device(c, left, Color::fromHex(0x222831));
        device(c, right, Color::fromHex(0x222831));
        Rect leftScreen = left.insetBy(8, 8), rightScreen = right.insetBy(8, 8);
        miniPicture(c, leftScreen);
        switch (page) {
        case 0:
            // Rings go out from the sender until the other device answers.
            for (int i = 0; i < 3; ++i) {
                // Rings follow each other a third of a cycle apart. At t = 0.25 the second is at
                // 0.5 + 0.33 = 0.83, with radius 45 and opacity 0.17. Two whole cycles fit in the
                // clip, so its end meets its start.
                double grow = std::fmod(t * 2 + i / 3.0, 1.0);
                stroke(c, disc(gap, 12 + 40 * grow), accent.withAlpha(1 - grow), 4);
            }
            break;
        case 1: {
            // The invitation card, with its accept button pressed half way through.
            Rect card(
                rightScreen.minX() + 24, rightScreen.minY() + 22, rightScreen.width() - 48, rightScreen.height() - 44);
            fill(c, gfx::BezierPath::roundedRect(card, 8), Color::white());
            textLines(c, { card.minX() + 12, card.minY() + 12, card.width() - 24, 0 }, 2);
            fill(c,
                gfx::BezierPath::roundedRect(
                    { card.minX() + 30, card.minY() + card.height() - 30, card.width() - 60, 20 }, 10),
                t > 0.5 ? accent : accent.withAlpha(0.6));
            // The press mark surrounds t = 0.5, the moment the button takes its full colour.
            if (t > 0.35 && t < 0.65)
                fill(c, disc({ card.minX() + card.width() / 2, card.minY() + card.height() - 20 }, 14),
                    Color::black().withAlpha(0.3));
            break;
        }
        case 2: {
            // The picture flies across and fills the other screen.
            double p = ease(t / 0.7);
            for (int i = 0; i < 4; ++i) {
                // Four dots a quarter of the way apart; one that reaches the right device starts
                // again at the left.
                double x = left.maxX() + (right.minX() - left.maxX()) * std::fmod(t * 2 + i / 4.0, 1.0);
                fill(c, disc({ x, gap.y }, 5), accent);
            }
            c.saveState();
            // Set inside a saved state, so the transparency does not carry over to later drawing.
            c.setAlpha(p);
            miniPicture(c, rightScreen);
            c.restoreState();
            break;
        }
        default: {
            // Frame lines on the other screen follow the sender's choice.
            miniPicture(c, rightScreen);
            // Goes from 10 to 26 at half time and back to 10, so the clip can repeat without a
            // jump. Both screens use the same value, which keeps their lines in step.
            double inset = 10 + 16 * ease(t < 0.5 ? t * 2 : 2 - t * 2);
            stroke(c, gfx::BezierPath::rect(rightScreen.insetBy(inset, inset * 0.6)), accent, 3);
            stroke(c, gfx::BezierPath::rect(leftScreen.insetBy(inset, inset * 0.6)), accent, 3);
            break;
        }
        }
    });
}

/// The program's icon: the product logo in the accent colour on a dark rounded square, with a frame line's corners
/// round it; the smallest sizes leave out the corners, which would only blur.
gfx::Image appIcon(int size)
{
    return render(
        size, size,
        [size](GraphicsContext& c, double w, double h) {
            // The margin and the rounded plate leave the corner pixel transparent at every size,
            // which the icon test checks.
            double margin = w * 0.06;
            Rect plate { margin, margin, w - 2 * margin, h - 2 * margin };
            fill(c, gfx::BezierPath::roundedRect(plate, plate.size.width * 0.2), ink);
            Rect logo = plate.insetBy(plate.size.width * 0.14, plate.size.height * 0.14);
            orv::DrawingArguments arguments;
            arguments.fillColor = accent;
            // The logo's bars are hairlines at icon sizes: drawn again round a small circle, they thicken to about a
            // sixtieth of the icon, and at least a pixel.
            double bold = std::max(0.6, w / 90);
            // Steps 0 to 15 go round the circle and step 16, with no reach, draws the logo in its
            // true place. The circle is 0.6 pixels at size 48 and 5.7 at 512.
            for (int step = 0; step <= 16; ++step) {
                double angle = 2 * pi * step / 16;
                double reach = step == 16 ? 0 : bold;
                arguments.frame = logo.offsetBy(reach * std::cos(angle), reach * std::sin(angle));
                // The drawing is chosen by these strings at run time, so a renamed one would not
                // be noticed by the compiler.
                orv::DrawingRegistry::shared().send("OrvaneIcons", "drawOrvaneWithFrame:fillColor:", arguments);
            }
            // Leaves only the drawing function: sizes 16 and 24 end here with plate and logo
            // complete.
            if (size < 32)
                return;
            Rect frame = plate.insetBy(plate.size.width * 0.1, plate.size.height * 0.1);
            double arm = frame.size.width * 0.14;
            // A sixty-fourth of the icon but never under a pixel: 1 at sizes up to 64, and 8 at
            // 512.
            double weight = std::max(1.0, w / 64);
            // `dx` and `dy` are 1 or -1 and point from the corner into the frame, so one function
            // serves all four.
            auto corner = [&](Point at, double dx, double dy) {
                gfx::BezierPath path;
                path.moveTo({ at.x + dx * arm, at.y });
                path.lineTo(at);
                path.lineTo({ at.x, at.y + dy * arm });
                stroke(c, path, Color::white().withAlpha(0.85), weight);
            };
            corner({ frame.minX(), frame.minY() }, 1, 1);
            corner({ frame.maxX(), frame.minY() }, -1, 1);
            corner({ frame.minX(), frame.maxY() }, 1, -1);
            corner({ frame.maxX(), frame.maxY() }, -1, -1);
            (void)h;
        },
        gfx::ImageOpacity::transparent);
}

}

std::vector<int> appIconSizes()
{
    // pictures() makes one icon for each entry. The icon test lists the same sizes itself, so a
    // new size needs adding there to be checked.
    return { 16, 24, 32, 48, 64, 128, 256, 512 };
}

std::vector<Picture> pictures()
{
    // Each entry repeats the size its function renders at, and the two must agree. The functions
    // are stored and not called, so building the list draws nothing.
    std::vector<Picture> list {
        { "images/deer.png", 1024, 768, deer },
        // The random introduction shows the same picture under its short name.
        { "deer.png", 1024, 768, deer },
        { "images/trees.png", 1024, 576, trees },
        { "images/unicorn.png", 800, 600, unicorn },
        // The streaming teaser frames the same picture, which it loads as a JPEG.
        { "images/unicorn.jpg", 800, 600, unicorn },
        { "images/layout.png", 1024, 576, layout },
        { "images/zebra.png", 1024, 1024, zebra },
        { "images/largeGorilla.jpg", 1024, 576, greyBackdrop },
        { "images/SimpleImage.png", 400, 300, [] { return tile(Tile::single); } },
        { "images/metaImage.png", 400, 300, [] { return tile(Tile::captioned); } },
        { "images/ShotplanIcon.png", 400, 300, [] { return tile(Tile::shotPlan); } },
        { "images/landscape.png", 400, 300, [] { return tile(Tile::landscapeSheet); } },
        { "images/fat.png", 400, 300, [] { return tile(Tile::fullPage); } },
        { "images/NoImage.png", 400, 300, [] { return tile(Tile::textOnly); } },
    };
    const std::pair<const char*, Tip> tips[] = { { "virtualstandin", Tip::standIn }, { "fingers", Tip::fingers },
        { "silhouettes", Tip::silhouettes }, { "edit", Tip::edit }, { "add", Tip::add } };
    // These names become file names that the artwork test also spells out. The drawing kind is
    // copied into the function, which outlives this loop.
    for (auto [name, kind] : tips)
        list.push_back({ std::string("art.scnassets/images/") + name + ".png", 600, 600,
            [kind = kind] { return tipPicture(kind); } });
    constexpr int spinnerFrames = 14;
    // Files are numbered from 0 to 13, and each function keeps its own copy of the index.
    for (int i = 0; i < spinnerFrames; ++i)
        list.push_back(
            { "logoAnim/" + std::to_string(i) + ".png", 200, 200, [i] { return spinnerFrame(i, spinnerFrames); } });
    for (int size : appIconSizes()) {
        // The folder names follow the icon theme layout, such as 16x16 inside hicolor.
        auto name = std::to_string(size) + "x" + std::to_string(size);
        list.push_back({ "icons/hicolor/" + name + "/apps/org.orvane.viewfinder.png", size, size,
            [size] { return appIcon(size); } });
    }
    return list;
}

std::vector<Clip> clips()
{
    std::vector<Clip> list {
        { "pinch.mp4", 480, 480, 2.5, pinchFrame },
        { "swipe.mp4", 480, 480, 2.0, swipeFrame },
    };
    // Pages count from 0 but files from 1: page 0 becomes 1.mp4, and page 3, the default case of
    // shareFrame(), becomes 4.mp4.
    for (int page = 0; page < 4; ++page)
        list.push_back(
            { std::to_string(page + 1) + ".mp4", 640, 360, 3.0, [page](double t) { return shareFrame(page, t); } });
    return list;
}

pf::PropertyList places()
{
    struct Place {
        const char* city;
        double latitude;
        double longitude;
        int count;
    };
    // Degrees, with south and west negative: Sao Paulo is -23.55, -46.63. The artwork test
    // requires each count to be above 0.
    static const Place list[] = {
        { "Los Angeles", 34.05, -118.24, 300 },
        { "New York", 40.71, -74.01, 220 },
        { "Atlanta", 33.75, -84.39, 100 },
        { "Vancouver", 49.28, -123.12, 110 },
        { "Toronto", 43.65, -79.38, 80 },
        { "Mexico City", 19.43, -99.13, 60 },
        { "Sao Paulo", -23.55, -46.63, 60 },
        { "Buenos Aires", -34.60, -58.38, 40 },
        { "London", 51.51, -0.13, 200 },
        { "Paris", 48.86, 2.35, 120 },
        { "Berlin", 52.52, 13.40, 100 },
        { "Madrid", 40.42, -3.70, 50 },
        { "Rome", 41.90, 12.50, 40 },
        { "Stockholm", 59.33, 18.07, 40 },
        { "Mumbai", 19.08, 72.88, 120 },
        { "Seoul", 37.57, 126.98, 80 },
        { "Tokyo", 35.68, 139.69, 120 },
        { "Beijing", 39.90, 116.41, 70 },
        { "Sydney", -33.87, 151.21, 90 },
        { "Auckland", -36.85, 174.76, 40 },
        { "Cape Town", -33.92, 18.42, 40 },
        { "Lagos", 6.52, 3.38, 20 },
    };
    pf::PropertyList::Array entries;
    for (const auto& place : list) {
        // The keys are the file's format: the artwork test looks up "lat", "long" and "count" by
        // these spellings. The city name is copied into a string owned by the list.
        entries.emplace_back(pf::PropertyList::Dictionary {
            { "city", pf::PropertyList(std::string(place.city)) },
            { "lat", pf::PropertyList(place.latitude) },
            { "long", pf::PropertyList(place.longitude) },
            { "count", pf::PropertyList(place.count) },
        });
    }
    return entries;
}

}
