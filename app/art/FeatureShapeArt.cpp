// Feature shapes: the readouts' triangle pointer and the three unused panel shapes, the striped back arrow's head,
// the monitor icon, the storyboard's camera-move arrows and the frame-line editor's icons, with their registration.

#include "app/art/ArtGeometry.h"
#include "app/art/ArtInternal.h"
#include "app/art/DrawingRegistry.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"

#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

namespace orv {

namespace {

// Draws a set of vector shapes and registers each under a class name and selector. Most drawings
// follow one path: snapGroup turns fractions of the frame into a point-aligned group rectangle, a
// GroupPath places its points as fractions of that group, and fillWith paints the result, so a
// shape scales with its frame while its group edges stay on fixed pixel positions. The drawings
// keep no state between calls, and the ones that clip or set shadows bracket that with saveState
// and restoreState. Where shapes overlap, the order of the fills decides what shows.
constexpr const char* orvaneIcons = "OrvaneIcons";
constexpr const char* orvanePro = "OrvanePro";
constexpr const char* storyboard = "Storyboard";
constexpr const char* frameLineButtons = "FrameLineButtons";

constexpr EdgeTriple whole(double f)
{
    // The edge lands at floor(size * f + 0.5) + 0, so it rounds to the nearest whole point. At a
    // size of 120, f = 0.35 gives 42, and f = 0.65833 gives 78.9996 + 0.5, floored to 79.
    return { f, 0.5, 0 };
}

// MARK: Panel shapes

void drawTextInputBack(const gfx::Rect& frame)
{
    auto* context = gfx::GraphicsContext::current();
    // The shadow steps below call the context directly, so without one the function leaves before
    // it has built or filled anything.
    if (!context)
        return;
    const gfx::Color fill = gfx::Color::rgba(0.129, 0.129, 0.129, 1);
    const gfx::Color shadowBase = gfx::Color::rgba(0, 0, 0, 1);
    // The strength is kept in the colour's alpha, here 0.35 * 1 = 0.35, and is split off again
    // below, where the alpha goes to the layer and the colour itself becomes opaque.
    const gfx::Color shadowColor = shadowBase.withAlpha(0.35 * shadowBase.alpha());
    const gfx::Point shadowOffset { -2, 2 };
    const double shadowBlur = 7;

    gfx::BezierPath path;
    path.moveTo({ frame.minX(), frame.minY() });
    path.lineTo({ frame.maxX(), frame.minY() });
    path.lineTo({ frame.maxX(), frame.maxY() });
    path.lineTo({ frame.minX(), frame.maxY() });
    path.lineTo({ frame.minX(), frame.minY() });
    path.close();
    fillWith(path, fill);

    // The inner shadow: the shape's own shadow, knocked out of a copy of the shape, seen through the shape.
    context->saveState();
    // The path is a plain rectangle, so its bounds are the shape itself and this clip keeps the
    // blurred shadow from showing outside it.
    context->clipToRect(path.bounds());
    context->setShadow({ 0, 0 }, 0);
    // The alpha is set before the outer layer opens so that it applies once, to the finished
    // shadow. If the shadow colour kept its own 0.35 as well, the result would fade to about 0.35
    // * 0.35 = 0.12.
    context->setAlpha(shadowColor.alpha());
    context->beginTransparencyLayer();
    const gfx::Color opaqueShadow = shadowColor.withAlpha(1);
    context->setShadow(shadowOffset, shadowBlur, opaqueShadow);
    // Shadow and blend mode are set between the two layers so that they act on the inner layer as
    // a whole. Source-out keeps the copy where nothing lies beneath it, so the copy survives along
    // the edges that its shifted shadow has left bare.
    context->setBlendMode(gfx::BlendMode::sourceOut);
    context->beginTransparencyLayer();
    context->setFillColor(opaqueShadow);
    context->fillPath(path);
    // The layers close from the inside out: the first end applies the shadow and the knock-out,
    // the second applies the 0.35. The state may be restored after both.
    context->endTransparencyLayer();
    context->endTransparencyLayer();
    context->restoreState();
}

void drawTriangle(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    // In each triple the last two numbers add up to 0.5, the first going inside the floor and the
    // second after it. At a width of 100 the left edge is floor(15.323 - 0.47) + 0.97 = 14.97 and
    // the right edge floor(86.934 + 0.29) + 0.21 = 87.21, so the edges keep a fixed fraction of a
    // point as the frame grows.
    gfx::Rect g = snapGroup(
        frame, { 0.15323, -0.47, 0.97 }, { 0.86934, 0.29, 0.21 }, { 0.17309, 0.5, 0 }, { 0.79616, 0.1, 0.4 });
    GroupPath p(g);
    p.polygon({ { 0.493, 0 }, { 1, 0.99071 }, { 0, 1 } });
    fillWith(p.path(), fillColor);
}

void drawTopSliderArrow(const gfx::Rect& frame, const gfx::Color& fillColor, const gfx::Color& highight)
{
    gfx::Rect g
        = snapGroup(frame, { 0, 0.5, 0 }, { 0.99994, -0.39, 0.89 }, { 0.02247, 0.5, 0 }, { 0.80915, 0.49, 0.01 });
    // Panel and tip form a single contour: the body ends at 0.8244 of the height and the tip
    // reaches 1 near the middle. The black outline therefore runs round the tip without a line
    // across its base.
    GroupPath box(g);
    box.polygon(
        { { 1, 0.8244 }, { 0.50734, 0.8244 }, { 0.50011, 1 }, { 0.49282, 0.825 }, { 0, 0.82471 }, { 0, 0 }, { 1, 0 } });
    fillWith(box.path(), fillColor);
    strokeWith(box.path(), gfx::Color::black(), 1);

    // The pointer is filled after the outline and starts at 0.82126, just above the body's lower
    // edge at 0.8244, so it overlaps the body without a seam. It also covers the inner half of the
    // outline along the tip's slanted sides.
    GroupPath pointer(g);
    pointer.polygon({ { 0.50728, 0.8244 }, { 0.50734, 0.8244 }, { 0.50011, 1 }, { 0.49282, 0.825 },
        { 0.49272, 0.82471 }, { 0.49298, 0.82126 }, { 0.5076, 0.82126 } });
    fillWith(pointer.path(), highight);
}

void drawTrippleBack(const gfx::Rect& frame, const gfx::Color& fillColor, const gfx::Color& highight)
{
    const gfx::Color dotColor = gfx::Color::rgba(1, 1, 1, 1);
    const double w = frame.width(), h = frame.height();
    // The groups are rounded as edges and sized by subtraction, so a group's far edge doesn't pick
    // up two roundings. At a height of 28 the edges are 9 and 20, which makes the groups 11 points
    // high.
    const double top = fastFloor(h * 0.32143 + 0.5);
    const double groupHeight = fastFloor(h * 0.71429 + 0.5) - top;
    const double y = frame.minY() + top;
    // The end dots keep a fixed distance from the track's ends: 10 points on the left, 8 on the right.
    gfx::Rect leftGroup { frame.minX() + 10, y, fastFloor((w - 10) * 0.06111 + 0.5), groupHeight };
    // At a width of 190 the middle group runs from 90 to 102 and is 12 points wide, while the left
    // group rounds to 11 and the right one runs from 171 to 182.
    const double middleLeft = fastFloor(w * 0.47368 + 0.5);
    gfx::Rect middleGroup { frame.minX() + middleLeft, y, fastFloor(w * 0.53684 + 0.5) - middleLeft, groupHeight };
    const double rightLeft = fastFloor((w - 8) * 0.93956 + 0.5);
    gfx::Rect rightGroup { frame.minX() + rightLeft, y, (w - 8) - rightLeft, groupHeight };

    auto at = [&](double x, double yy) { return gfx::Point { x, yy }; };
    const double x0 = frame.minX(), y0 = frame.minY();
    // The track's edges sit at fixed distances in points from the frame, while the depth of its
    // round ends is a share of the width. At 190 by 28 the ends are about 14 points deep against a
    // half height of 14, so they look round; a wider frame of the same height draws them out into
    // longer ellipses.
    gfx::BezierPath track;
    track.moveTo(at(x0 + 0.07393 * w, y0 + 0.78));
    track.lineTo(at(x0 + 0.92589 * w, y0 + 0.78));
    track.curveTo(at(frame.maxX() - 0.42, y0 + 0.50198 * h), at(x0 + 0.96638 * w, y0 + 0.78),
        at(frame.maxX() - 0.42, y0 + 0.23015 * h));
    track.curveTo(at(x0 + 0.92589 * w, frame.maxY() - 0.47), at(frame.maxX() - 0.42, y0 + 0.77381 * h),
        at(x0 + 0.96638 * w, frame.maxY() - 0.47));
    track.lineTo(at(x0 + 0.07393 * w, frame.maxY() - 0.47));
    track.curveTo(
        at(x0 + 0.33, y0 + 0.50198 * h), at(x0 + 0.03343 * w, frame.maxY() - 0.47), at(x0 + 0.33, y0 + 0.77381 * h));
    track.curveTo(at(x0 + 0.07393 * w, y0 + 0.78), at(x0 + 0.33, y0 + 0.23015 * h), at(x0 + 0.03343 * w, y0 + 0.78));
    track.close();
    fillWith(track, fillColor);
    strokeWith(track, highight, 1);

    // The left and right fractions are passed in because the groups differ in width. At 190 by 28,
    // 0.27273 and 0.72727 of 11 points round to 3 and 8, while 0.33333 and 0.75 of 12 points round
    // to 4 and 9. Each dot comes out 5 points wide and 5 high; using one pair of fractions for all
    // the groups could make the dots unequal.
    auto dot = [](const gfx::Rect& group, double left, double right) {
        return gfx::BezierPath::oval(snapGroup(group, whole(left), whole(right), whole(0.27273), whole(0.72727)));
    };
    fillWith(dot(rightGroup, 0.27273, 0.72727), gfx::Color::white());
    fillWith(dot(middleGroup, 0.33333, 0.75), dotColor);
    fillWith(dot(leftGroup, 0.27273, 0.72727), dotColor);
}

// MARK: Back arrow

void drawStripeArrow(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, whole(0.05), whole(0.95), whole(0.05001), whole(0.95));
    GroupPath p(g);
    // One contour: up from the left foot to the tip at (0.50131, 0), down to the right foot, then
    // back along the underside through the notch at about 0.786 of the height. A curve call takes
    // the end point first and then the two controls.
    p.move(0, 0.99804);
    p.curve(0.02068, 0.9568, 0.00689, 0.98429, 0.01379, 0.97055);
    // Many of these cubics are straight lines in effect, with controls about a third and two
    // thirds of the way along. To move such an edge, move its controls with its end points, or it
    // will bow.
    p.curve(0.39116, 0.21767, 0.14416, 0.71042, 0.2676, 0.46401);
    p.curve(0.49801, 0.00603, 0.42659, 0.14703, 0.46238, 0.07657);
    p.curve(0.50131, 0, 0.49879, 0.00447, 0.49968, 0.00297);
    p.curve(1, 0.99795, 0.66789, 0.33334, 0.83394, 0.66564);
    p.curve(0.99887, 0.99904, 0.99962, 0.99831, 0.99925, 0.99867);
    p.curve(0.98081, 0.99148, 0.99285, 0.99652, 0.98681, 0.99407);
    p.curve(0.50446, 0.78591, 0.82202, 0.92298, 0.66322, 0.85449);
    p.curve(0.4963, 0.78588, 0.50155, 0.78465, 0.49925, 0.7846);
    p.curve(0.10377, 0.95599, 0.36548, 0.84265, 0.23464, 0.89934);
    p.curve(0.00585, 0.99807, 0.07117, 0.9701, 0.03849, 0.98404);
    p.curve(0.00196, 1, 0.00452, 0.99863, 0.00325, 0.99935);
    p.curve(0, 0.99804, 0.0013, 0.99935, 0.00065, 0.9987);
    p.close();
    fillWith(p.path(), fillColor);
}

// MARK: Monitor

/// One cubic of an outline: its end point and its two control points.
struct Curve {
    gfx::Point end, control1, control2;
};

void drawMonitor(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    auto* context = gfx::GraphicsContext::current();
    // Only the glare at the end needs the context, but the check comes first, so without one the
    // monitor is not begun at all.
    if (!context)
        return;
    const gfx::Color glareWhite = gfx::Color::rgba(1, 1, 1, 0.263);
    // This is the same white with its alpha at 0, so the glare fades out without shifting towards
    // another colour.
    const gfx::Color clearWhite = glareWhite.withAlpha(0);
    const gfx::Color halfWhite = glareWhite.blended(0.5, clearWhite);
    // Two stops share position 0, so the visible ramp starts from the second, at half the glare's
    // alpha (about 0.13), and falls to nothing at position 1.
    const std::vector<gfx::GradientStop> glare { { glareWhite, 0 }, { halfWhite, 0 }, { clearWhite, 1 } };

    gfx::Rect g = snapGroup(
        frame, { 0.04283, -0.5, 1 }, { 0.97029, -0.42, 0.92 }, { 0.17159, 0.49, 0.01 }, { 0.92862, 0.5, 0 });

    // The last curve of the table must end exactly on this point. Both the opening in the bezel
    // and the reversed glare outline start here, and the reversed walk takes it to be the end of
    // the final curve.
    const gfx::Point screenStart { 0.49995, 0.07573 };
    const Curve screen[] = {
        { { 0.49995, 0.07566 }, { 0.49995, 0.07571 }, { 0.49995, 0.07568 } },
        { { 0.09295, 0.07566 }, { 0.36429, 0.07566 }, { 0.22862, 0.07567 } },
        { { 0.06155, 0.11488 }, { 0.07052, 0.07566 }, { 0.06154, 0.0869 } },
        { { 0.06157, 0.3078 }, { 0.06158, 0.17919 }, { 0.06157, 0.24349 } },
        { { 0.06157, 0.68047 }, { 0.06157, 0.43203 }, { 0.06152, 0.55624 } },
        { { 0.08941, 0.71672 }, { 0.06158, 0.70399 }, { 0.07119, 0.71633 } },
        { { 0.11203, 0.71672 }, { 0.09695, 0.71687 }, { 0.10449, 0.7167 } },
        { { 0.90578, 0.71672 }, { 0.37661, 0.71672 }, { 0.6412, 0.71675 } },
        { { 0.93841, 0.6775 }, { 0.92971, 0.71672 }, { 0.9384, 0.70631 } },
        { { 0.93841, 0.11483 }, { 0.93847, 0.48994 }, { 0.93847, 0.30239 } },
        { { 0.90695, 0.07577 }, { 0.9384, 0.08648 }, { 0.92979, 0.07578 } },
        { { 0.49995, 0.07573 }, { 0.77129, 0.07569 }, { 0.63562, 0.07573 } },
    };

    // The outer edge runs clockwise on the screen and the opening counter-clockwise, so the two
    // cancel and the opening stays unfilled. Keep the directions opposed if either outline is
    // redrawn.
    GroupPath bezel(g);
    bezel.move(0.5, 0.79241);
    bezel.curve(0.09052, 0.79241, 0.3635, 0.79241, 0.22702, 0.7924);
    bezel.curve(0.0001, 0.68239, 0.03828, 0.79241, 0.00015, 0.74636);
    bezel.curve(0.00009, 0.10788, -0.00004, 0.49088, -0.00002, 0.29938);
    bezel.curve(0.08759, 0.00013, 0.00013, 0.04772, 0.03861, 0.00017);
    bezel.curve(0.8387, 0.00002, 0.33796, -0.00004, 0.58833, 0.00004);
    bezel.curve(0.9125, 0.00008, 0.86331, 0.00002, 0.8879, -0.00006);
    bezel.curve(0.99993, 0.10789, 0.96138, 0.00037, 0.9999, 0.0477);
    bezel.curve(0.99992, 0.68386, 1.00002, 0.29987, 1.00003, 0.49186);
    bezel.curve(0.91186, 0.79225, 0.99989, 0.7452, 0.96176, 0.79219);
    bezel.curve(0.5, 0.79231, 0.77458, 0.79242, 0.63729, 0.79231);
    bezel.curve(0.5, 0.79241, 0.5, 0.79235, 0.5, 0.79237);
    bezel.close();
    bezel.move(screenStart.x, screenStart.y);
    for (const auto& c : screen)
        bezel.curve(c.end.x, c.end.y, c.control1.x, c.control1.y, c.control2.x, c.control2.y);
    bezel.close();
    fillWith(bezel.path(), fillColor);

    // The stand begins at 0.83569 of the group's height and the bezel ends at about 0.792, so a
    // clear gap remains between the two and they can be filled separately.
    GroupPath stand(g);
    stand.move(0.42629, 0.83569);
    stand.curve(0.57222, 0.83569, 0.47608, 0.83569, 0.52396, 0.83569);
    stand.curve(0.57607, 0.8897, 0.57347, 0.8542, 0.57363, 0.87219);
    stand.curve(0.63688, 0.95727, 0.5822, 0.93378, 0.60089, 0.95386);
    stand.curve(0.65428, 0.96059, 0.6428, 0.95783, 0.64966, 0.95711);
    stand.curve(0.66645, 0.9791, 0.65967, 0.96465, 0.66593, 0.97235);
    stand.curve(0.65535, 0.99686, 0.66688, 0.98468, 0.66015, 0.99215);
    stand.curve(0.64284, 0.99989, 0.65239, 0.99977, 0.64709, 0.99989);
    stand.curve(0.35597, 0.99985, 0.54722, 1.00004, 0.45159, 1.00004);
    stand.curve(0.34355, 0.99643, 0.35175, 0.99985, 0.34649, 0.9994);
    stand.curve(0.33342, 0.97916, 0.33906, 0.99191, 0.33306, 0.98467);
    stand.curve(0.34457, 0.96116, 0.33385, 0.97269, 0.33962, 0.96549);
    stand.curve(0.35948, 0.95757, 0.34833, 0.95787, 0.35439, 0.95808);
    stand.curve(0.42622, 0.87244, 0.40288, 0.95316, 0.4242, 0.92619);
    stand.curve(0.42629, 0.83569, 0.42666, 0.86085, 0.42629, 0.84922);
    stand.close();
    fillWith(stand.path(), fillColor);

    // The glare runs over the screen opening traced the other way round.
    GroupPath sheen(g);
    sheen.move(screenStart.x, screenStart.y);
    const size_t count = std::size(screen);
    // The test happens before the decrement, so the body sees 11 down to 0 for the twelve curves
    // and the unsigned index is not used after it passes zero.
    for (size_t i = count; i-- > 0;) {
        // Reversed, curve i ends where it used to begin: at the end of the curve before it, or at
        // the start point for curve 0. The two controls swap places too. Curve 11 therefore runs
        // from the start point to (0.90695, 0.07577), with (0.63562, 0.07573) as its first
        // control.
        gfx::Point to = i == 0 ? screenStart : screen[i - 1].end;
        sheen.curve(to.x, to.y, screen[i].control2.x, screen[i].control2.y, screen[i].control1.x, screen[i].control1.y);
    }
    sheen.close();
    // The gradient is laid across the opening's own box, so its ramp spans the screen from left to
    // right and not the whole monitor. Both ends share one height, which keeps the fade
    // horizontal.
    gfx::Rect box = sheen.path().tightBounds();
    context->saveState();
    // The gradient has no outline of its own, so the clip gives it the screen's rounded corners.
    // Restoring the state afterwards keeps that clip away from later drawing.
    context->clipToPath(sheen.path());
    context->drawLinearGradient(glare, { box.minX(), box.midY() }, { box.maxX(), box.midY() });
    context->restoreState();
}

// MARK: Storyboard arrows

/// The two shades of the thick arrows: the passed colour's hue and saturation at brightness 0.5 and 1.
struct Shades {
    gfx::Color dark, light;
};

Shades shadesOf(const gfx::Color& fillColor)
{
    // These values stand if the colour cannot report its components. The brightness is read but
    // dropped, since both shades set their own, and the alpha is taken from the colour directly. A
    // colour with hue 0.6, saturation 0.8, brightness 0.7 and alpha 0.5 gives shades with
    // brightness 0.5 and 1, both with alpha 0.5.
    double hue = 1, saturation = 1, brightness = 1;
    fillColor.getHSBA(&hue, &saturation, &brightness, nullptr);
    return { gfx::Color::hsba(hue, saturation, 0.5, fillColor.alpha()),
        gfx::Color::hsba(hue, saturation, 1, fillColor.alpha()) };
}

void fillPolygon(const gfx::Rect& g, std::initializer_list<gfx::Point> corners, const gfx::Color& color)
{
    // Each call builds and fills a path of its own, so overlapping polygons paint over one another
    // in call order and their outlines cannot cut holes in each other.
    GroupPath p(g);
    p.polygon(corners);
    fillWith(p.path(), color);
}

void drawTowardsArrow(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    // A triple with -0.5 inside the floor and 1 after it gives the same edge as whole(): at a
    // height of 100 the top is floor(3.999 - 0.5) + 1 = 4, and whole() gives floor(3.999 + 0.5) =
    // 4.
    gfx::Rect g = snapGroup(frame, whole(0.04), whole(0.96), { 0.03999, -0.5, 1 }, whole(0.96));
    fillPolygon(g,
        { { 0.48226, 0 }, { 0.08698, 0.10537 }, { 0, 0.47952 }, { 0.13458, 0.34575 }, { 0.42588, 1 }, { 1, 0.42703 },
            { 0.33993, 0.14147 } },
        fillColor);
}

void drawAwayArrow(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, whole(0.08), { 0.93, -0.5, 1 }, whole(0.07), whole(0.92));
    fillPolygon(g,
        { { 0.21085, 0 }, { 0, 0.21287 }, { 0.49377, 0.79398 }, { 0.29035, 0.99936 }, { 1, 1 }, { 0.99993, 0.28362 },
            { 0.79866, 0.48682 } },
        fillColor);
}

void drawRightArrow(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    // With 0 inside the floor and 0.5 after it, the left edge falls on a half point: at a width of
    // 100 it is floor(4.772) + 0.5 = 4.5.
    gfx::Rect g = snapGroup(
        frame, { 0.04772, 0, 0.5 }, { 0.95614, 0.07, 0.43 }, { 0.08958, 0.13, 0.37 }, { 0.89583, -0.25, 0.75 });
    fillPolygon(g,
        { { 0.7712, 1 }, { 1, 0.51757 }, { 0.7712, 0 }, { 0.7712, 0.28712 }, { 0, 0.27745 }, { 0, 0.72428 },
            { 0.7712, 0.72237 } },
        fillColor);
}

void drawUpArrow(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g
        = snapGroup(frame, { 0.07181, 0.34, 0.16 }, { 0.92241, 0, 0.5 }, { 0.03784, -0.24, 0.74 }, { 0.94589, 0, 0.5 });
    fillPolygon(g,
        { { 1, 0.17351 }, { 0.51774, 0 }, { 0, 0.17351 }, { 0.30882, 0.17375 }, { 0.30583, 1 }, { 0.7191, 1 },
            { 0.71375, 0.17351 } },
        fillColor);
}

void drawTiltArrow(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, whole(0.08), whole(0.93), whole(0.1), whole(0.89));
    GroupPath p(g);
    // Left open: the fill joins the last point to the first.
    p.move(0.66098, 0.4627).line(0.3225, 0).line(0, 0.45417).line(0.20323, 0.45683);
    // The second control lies below the group at 1.13049, yet the curve itself turns at about 1.0,
    // so the arrow stays within the group's height.
    p.curve(1, 0.96094, 0.22572, 0.7083, 0.61209, 1.13049);
    p.line(0.99426, 0.95504);
    p.curve(0.46423, 0.46082, 0.52022, 0.86785, 0.46527, 0.47882);
    fillWith(p.path(), fillColor);
}

void drawLongAway(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    Shades shades = shadesOf(fillColor);
    gfx::Rect g
        = snapGroup(frame, { 0.10709, -0.21, 0.71 }, { 0.88701, -0.2, 0.7 }, whole(0.07334), { 0.93059, -0.09, 0.59 });
    // The two undersides of the head go down before the face because they reach in under the
    // shaft. The dark one starts at 0.61906, while the shaft's right edge is already at about 0.68
    // by the height of its lower side; the face then covers the overlap and trims it to the
    // shaft's slope.
    fillPolygon(
        g, { { 0.61906, 0.28788 }, { 0.63129, 0.18706 }, { 0.98396, 0.1873 }, { 0.95637, 0.28803 } }, shades.dark);
    fillPolygon(
        g, { { 0.03702, 0.28761 }, { 0.0227, 0.18665 }, { 0.35314, 0.18688 }, { 0.35304, 0.28775 } }, shades.light);
    fillPolygon(g,
        { { 0.47783, 0 }, { 0.02269, 0.18666 }, { 0.35313, 0.18688 }, { 0, 0.92972 }, { 1, 0.92882 },
            { 0.63129, 0.18706 }, { 0.98395, 0.1873 } },
        fillColor);
    // The front edge shares the face's lower side, from (0, 0.92972) to (1, 0.92882), so it joins
    // the face instead of covering it.
    fillPolygon(g, { { 0, 0.92972 }, { 0.01571, 1 }, { 0.97098, 0.999 }, { 1, 0.92882 } }, shades.light);
}

void drawLongTowards(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    Shades shades = shadesOf(fillColor);
    gfx::Rect g
        = snapGroup(frame, { 0.07, -0.5, 1 }, { 0.9385, -0.35, 0.85 }, { 0.10667, -0.5, 1 }, { 0.89451, 0.32, 0.18 });
    fillPolygon(g,
        { { 0.39029, 0 }, { 0.26755, 0.62501 }, { 0, 0.61941 }, { 0.49391, 0.89424 }, { 1, 0.64038 },
            { 0.74576, 0.63505 }, { 0.66859, 0.00584 } },
        fillColor);
    // The two side faces hang from the head's lower edges and meet along the line from (0.49391,
    // 0.89424) to (0.49255, 1). Those shared corners must stay equal to the face's own, or gaps
    // will open between the shades.
    fillPolygon(g, { { 0.49391, 0.89424 }, { 0.49255, 1 }, { 0.95988, 0.76453 }, { 1, 0.64038 } }, shades.dark);
    fillPolygon(g, { { 0.03649, 0.74517 }, { 0.49255, 1 }, { 0.49391, 0.89424 }, { 0, 0.61941 } }, shades.light);
}

void drawButtonBack(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    auto* context = gfx::GraphicsContext::current();
    if (!context)
        return;
    gfx::Rect g = snapGroup(frame, whole(0.19), whole(0.82), whole(0), whole(1));
    // This rounds the group's own edges again; when the group already has a whole size, nothing
    // changes.
    gfx::Rect arrow = snapGroup(g, whole(0), whole(1), whole(0), whole(1));
    context->saveState();
    // The clip is given in the frame's coordinates, so it has to come before the translation. With
    // a frame at x = 10 and 100 wide, the group runs from 29 to 92; the origin then moves to 29
    // and the nested drawing receives a frame at zero, 63 wide, and snaps its own edges within
    // that.
    context->clipToRect(arrow);
    context->translate(arrow.minX(), arrow.minY());
    drawLongTowards({ 0, 0, arrow.width(), arrow.height() }, fillColor);
    context->restoreState();
}

// MARK: Frame-line editor icons

void drawLargeCross(const gfx::Rect& frame, const gfx::Color& color)
{
    gfx::Rect g = snapGroup(frame, whole(0.35), whole(0.65833), whole(0.275), whole(0.7125));
    GroupPath p(g);
    addCrossArms(p);
    fillWith(p.path(), color);
}

void drawSmallCross(const gfx::Rect& frame, const gfx::Color& color)
{
    // This cross has its own arms because the shared ones would be too thin at this size. At a
    // width of 120 the group is 26 points wide and an upright arm about 5.5, close to the 4.9 that
    // the large cross gets from a group of 37.
    gfx::Rect g = snapGroup(frame, whole(0.39167), whole(0.60833), whole(0.35), whole(0.65));
    GroupPath p(g);
    p.polygon({ { 0.38462, 0.31481 }, { 0.59808, 0.31481 }, { 0.59808, 0 }, { 0.38462, 0 } });
    p.polygon({ { 0.38462, 1 }, { 0.59808, 1 }, { 0.59808, 0.68519 }, { 0.38462, 0.68519 } });
    p.polygon({ { 0.70192, 0.6142 }, { 1, 0.6142 }, { 1, 0.3858 }, { 0.70192, 0.3858 } });
    p.polygon({ { 0, 0.6142 }, { 0.29808, 0.6142 }, { 0.29808, 0.3858 }, { 0, 0.3858 } });
    fillWith(p.path(), color);
}

void fillWholeGroup(const gfx::Rect& g, const gfx::Color& color)
{
    fillPolygon(g, { { 0, 1 }, { 1, 1 }, { 1, 0 }, { 0, 0 } }, color);
}

void drawDot(const gfx::Rect& frame, const gfx::Color& color)
{
    // In a frame of 120 by 80 this gives 51 to 70 across and 30 to 49 down, a square of 19 points.
    fillWholeGroup(snapGroup(frame, whole(0.425), whole(0.58333), { 0.375, -0.5, 1 }, whole(0.6125)), color);
}

void drawSmallDot(const gfx::Rect& frame, const gfx::Color& color)
{
    // In the same 120 by 80 frame the edges are 54 to 67 and 33 to 46, a square of 13 points.
    fillWholeGroup(snapGroup(frame, whole(0.45), whole(0.55833), { 0.4125, -0.5, 1 }, whole(0.575)), color);
}

void drawFrameLines(const gfx::Rect& frame, const gfx::Color& color)
{
    gfx::Rect g = snapGroup(frame, whole(0.14167), whole(0.86667), whole(0.175), whole(0.825));
    GroupPath p(g);
    // Four separate L-shaped brackets, one in each corner. Their thickness is about 0.0228 of the
    // width but 0.0385 of the height, which evens out in the group's proportions: a 120 by 80
    // frame gives a group of 87 by 52, and both arms come to about 2 points.
    p.polygon({ { 0.79124, 0 }, { 0.79124, 0.03847 }, { 0.97723, 0.03847 }, { 0.97723, 0.31993 }, { 0.99999, 0.31993 },
        { 0.99999, 0 } });
    p.polygon(
        { { 0.97723, 0.73018 }, { 0.97723, 0.96154 }, { 0.79124, 0.96154 }, { 0.79124, 1 }, { 1, 1 }, { 1, 0.73018 } });
    p.polygon({ { 0, 0.68006 }, { 0, 0.99999 }, { 0.20876, 0.99999 }, { 0.20876, 0.96153 }, { 0.02277, 0.96153 },
        { 0.02277, 0.68006 } });
    p.polygon(
        { { 0, 0 }, { 0, 0.26982 }, { 0.02277, 0.26982 }, { 0.02277, 0.03846 }, { 0.20876, 0.03846 }, { 0.20876, 0 } });
    fillWith(p.path(), color);
}

void drawLineThickness(const gfx::Rect& frame, const gfx::Color& color)
{
    gfx::Rect g = snapGroup(frame, whole(0.175), whole(0.825), { 0.2617, -0.44, 0.94 }, whole(0.7));
    GroupPath p(g);
    // Three bars, from the thickest at the bottom to the thinnest at the top. In a frame 80 high
    // the group is about 35 points high and the bars are roughly 7, 5 and 3.
    p.polygon({ { 0, 1 }, { 1, 1 }, { 1, 0.79033 }, { 0, 0.79033 } });
    p.move(1, 0.52385);
    p.curve(0, 0.52385, 0.99002, 0.52656, 0.00998, 0.52656);
    p.curve(0, 0.38214, 0, 0.44809, 0, 0.4579);
    p.curve(1, 0.38214, 0.00998, 0.37944, 0.99002, 0.37944);
    p.line(1, 0.52385).close();
    p.move(1, 0.08714).line(0.24454, 0.08714).line(0, 0.08714).line(0, 0.00203);
    p.curve(1, 0.00203, 0.00998, -0.00068, 0.99002, -0.00068);
    p.line(1, 0.08714).close();
    fillWith(p.path(), color);
}

void drawLineStyle(const gfx::Rect& frame, const gfx::Color& color)
{
    gfx::Rect g = snapGroup(frame, whole(0.175), whole(0.825), whole(0.3375), whole(0.6875));
    // The solid line sits in the top quarter of the group, with its long edges drawn as very flat
    // curves; the dashes fill the strip from 0.78571 to the bottom.
    GroupPath bar(g);
    bar.move(1, 0.22746);
    bar.curve(0.97005, 0.23496, 0.99002, 0.23007, 0.98004, 0.23495);
    bar.curve(0.02995, 0.23496, 0.65668, 0.23535, 0.34332, 0.23535);
    bar.curve(0, 0.22746, 0.01996, 0.23495, 0.00998, 0.23007);
    bar.curve(0, 0.0078, 0, 0.15423, 0, 0.08102);
    bar.curve(0.02995, 0.0003, 0.00998, 0.00518, 0.01996, 0.00031);
    bar.curve(0.97005, 0.0003, 0.34332, -0.0001, 0.65668, -0.0001);
    bar.curve(1, 0.0078, 0.98004, 0.00031, 0.99002, 0.00518);
    bar.line(1, 0.22746).close();
    fillWith(bar.path(), color);

    GroupPath dashes(g);
    // The spans are not listed from left to right, which doesn't matter because they don't touch.
    // The two end dashes are about half as long as the inner ones (0.077 against 0.149), so the
    // pattern looks cut off at the ends. Only the first entry names the pair type; the others take
    // theirs from it.
    for (auto [left, right] : { std::pair { 0.0, 0.07692 }, { 0.67437, 0.82383 }, { 0.42527, 0.57473 },
             { 0.17617, 0.32563 }, { 0.92308, 1.0 } })
        dashes.polygon({ { left, 1 }, { right, 1 }, { right, 0.78571 }, { left, 0.78571 } });
    fillWith(dashes.path(), color);
}

void drawMove(const gfx::Rect& frame, const gfx::Color& color)
{
    gfx::Rect g = snapGroup(frame, whole(0.31667), { 0.68213, -0.36, 0.86 }, { 0.22499, -0.5, 1 }, whole(0.775));
    GroupPath p(g);
    // A single clockwise contour round four arrowheads, starting at the top of the shaft's left
    // side. The tips touch the group's edges near the middle of each side, so changing the group
    // moves all four.
    p.move(0.4507, 0.17462).line(0.32219, 0.17462);
    p.curve(0.50259, 0, 0.38509, 0.11373, 0.44439, 0.05634);
    p.curve(0.67621, 0.17408, 0.55621, 0.05377, 0.61487, 0.11258);
    p.line(0.54641, 0.17408).line(0.54641, 0.45321).line(0.82151, 0.45321).line(0.82151, 0.32059);
    p.curve(1, 0.50222, 0.88376, 0.38394, 0.94195, 0.44315);
    p.curve(0.82488, 0.67534, 0.94432, 0.55727, 0.8853, 0.61562);
    p.line(0.82488, 0.54854).line(0.54683, 0.54854).line(0.54683, 0.8265).line(0.67673, 0.8265);
    p.curve(0.49829, 1, 0.61374, 0.88774, 0.55446, 0.94538);
    p.curve(0.32191, 0.82767, 0.4459, 0.94881, 0.38766, 0.89191);
    p.curve(0.42849, 0.82677, 0.3624, 0.82767, 0.39556, 0.82897);
    p.curve(0.45143, 0.80791, 0.43686, 0.82621, 0.45131, 0.81463);
    p.curve(0.45246, 0.54897, 0.453, 0.7226, 0.45246, 0.63726);
    p.line(0.17462, 0.54897).line(0.17462, 0.67572);
    p.curve(0, 0.50022, 0.11467, 0.61547, 0.05708, 0.55758);
    p.curve(0.17328, 0.32891, 0.05446, 0.44638, 0.1133, 0.38821);
    p.line(0.17328, 0.45293).line(0.4507, 0.45293).line(0.4507, 0.17462).close();
    fillWith(p.path(), color);
}

// MARK: Registration

void textInputBackEntry(const DrawingArguments& a)
{
    // This drawing takes a frame and no colour, so it has an entry of its own instead of the
    // templates used for drawings with one or two colours.
    drawTextInputBack(a.frame);
}

}

void registerFeatureShapeArt(DrawingRegistry& registry)
{
    struct Row {
        const char* className;
        const char* selector;
        DrawingEntry entry;
    };
    // The class name and selector are what a drawing is registered under, so the spelling counts,
    // down to the colons and labels such as "highight". The function's name plays no part:
    // drawBackArrowWithFrame:fillColor: leads to drawStripeArrow.
    const Row rows[] = {
        { orvaneIcons, "drawTextInputBackWithFrame:", textInputBackEntry },
        { orvaneIcons, "drawTriangleWithFrame:fillColor:", frameEntry<drawTriangle> },
        { orvaneIcons, "drawTopSliderArrowWithFrame:fillColor:highight:", twoColourEntry<drawTopSliderArrow> },
        { orvaneIcons, "drawTrippleBackWithFrame:fillColor:highight:", twoColourEntry<drawTrippleBack> },
        { orvaneIcons, "drawMonitorWithFrame:fillColor:", frameEntry<drawMonitor> },
        { orvanePro, "drawBackArrowWithFrame:fillColor:", frameEntry<drawStripeArrow> },
        { storyboard, "drawTowardsArrowWithFrame:fillColor:", frameEntry<drawTowardsArrow> },
        { storyboard, "drawLongAwayWithFrame:fillColor:", frameEntry<drawLongAway> },
        { storyboard, "drawRightArrowWithFrame:fillColor:", frameEntry<drawRightArrow> },
        { storyboard, "drawLongTowardsWithFrame:fillColor:", frameEntry<drawLongTowards> },
        { storyboard, "drawTiltArrowWithFrame:fillColor:", frameEntry<drawTiltArrow> },
        { storyboard, "drawAwayArrowWithFrame:fillColor:", frameEntry<drawAwayArrow> },
        { storyboard, "drawButtonBackWithFrame:fillColor:", frameEntry<drawButtonBack> },
        { storyboard, "drawUpArrowWithFrame:fillColor:", frameEntry<drawUpArrow> },
        { frameLineButtons, "drawLargeCrossWithFrame:color:", frameEntry<drawLargeCross> },
        { frameLineButtons, "drawSmallCrossWithFrame:color:", frameEntry<drawSmallCross> },
        { frameLineButtons, "drawDotWithFrame:color:", frameEntry<drawDot> },
        { frameLineButtons, "drawSmallDotWithFrame:color:", frameEntry<drawSmallDot> },
        { frameLineButtons, "drawFrameLinesWithFrame:color:", frameEntry<drawFrameLines> },
        { frameLineButtons, "drawLineThicknessWithFrame:color:", frameEntry<drawLineThickness> },
        { frameLineButtons, "drawLineStyleWithFrame:color:", frameEntry<drawLineStyle> },
        { frameLineButtons, "drawMoveWithFrame:color:", frameEntry<drawMove> },
    };
    // The table is gone once this function returns, but its names are string literals and the
    // entries are plain functions, so both outlive it.
    for (const auto& row : rows)
        registry.add(row.className, row.selector, row.entry);
}

// The four arms of the centre cross, with a gap where they meet; the large cross and the editor's centre-cross
// icon share them.
void addCrossArms(GroupPath& p)
{
    // Upright arms stop at 0.38889 and resume at 0.61111, while level arms stop at 0.375 and
    // resume at 0.625, which leaves the centre open. The arms don't overlap, so they can share one
    // path in any order. The fractions belong to the caller's group, and a change here alters
    // every icon that uses them.
    p.polygon({ { 0.42857, 0.38889 }, { 0.56071, 0.38889 }, { 0.56071, 0 }, { 0.42857, 0 } });
    p.polygon({ { 0.42857, 1 }, { 0.56071, 1 }, { 0.56071, 0.61111 }, { 0.42857, 0.61111 } });
    p.polygon({ { 0.625, 0.56852 }, { 1, 0.56852 }, { 1, 0.43148 }, { 0.625, 0.43148 } });
    p.polygon({ { 0, 0.56852 }, { 0.375, 0.56852 }, { 0.375, 0.43148 }, { 0, 0.43148 } });
}

}
