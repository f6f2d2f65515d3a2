// The frame-line editor's scale, shading, aspect, centre-cross and no-mark (the word NONE) icons, the video trim
// slider's two drag handles and its value bubble, and their registration under their classes and selectors.

#include "app/art/ArtGeometry.h"
#include "app/art/ArtInternal.h"
#include "app/art/DrawingRegistry.h"

#include "platform/graphics/BezierPath.h"

namespace orv {

namespace {

// Draws the editor's icons and slider parts as vector outlines and registers each drawing function
// under a class name and a selector. The icons first fit a group rectangle to the frame, then give
// their outlines in fractions of that group, so they stretch with it. The bubble differs, as its
// body is laid out in points from the frame's edges. The icons are filled in the caller's colour,
// while the chevrons and the bubble bring their own. A hole appears where two outlines run against
// each other, so the direction of the points matters. Nothing is kept between calls.
constexpr const char* frameLineButtons = "FrameLineButtons";
constexpr const char* videoEditElements = "VideoEditElements";

// An edge rounded to the nearest whole point, halves upwards.
constexpr EdgeTriple nearest(double f)
{
    // For example, 0.14167 of a width of 60 is 8.5002, so that edge lands on 9.
    return { f, 0.5, 0 };
}

// MARK: Frame-line editor icons

void drawScale(const gfx::Rect& frame, const gfx::Color& color)
{
    // The edges go in as left, right, top, bottom. The arrows and brackets all use this one group,
    // so they keep their places relative to each other when rounding moves an edge.
    gfx::Rect g = snapGroup(frame, nearest(0.14167), nearest(0.86667), nearest(0.175), nearest(0.825));
    // The upper arrow, its head's right angle at the tip near the centre.
    GroupPath upper(g);
    // A curve names its end point first and its two control points after it, the one near the
    // start before the one near the end.
    upper.move(0.72119, 0.08575)
        .curve(0.75582, 0.13952, 0.73434, 0.10616, 0.74324, 0.11998)
        .curve(0.62027, 0.3463, 0.71126, 0.2075, 0.66811, 0.27332)
        .curve(0.69367, 0.45067, 0.6476, 0.38518, 0.67064, 0.41792)
        .line(0.69041, 0.45787)
        .line(0.52874, 0.45787)
        .line(0.52874, 0.19916)
        .curve(0.5897, 0.30643, 0.54862, 0.23414, 0.56874, 0.26953)
        .curve(0.72119, 0.08575, 0.6374, 0.22638, 0.67855, 0.1573)
        .close();
    fillWith(upper.path(), color);
    // The lower arrow: the upper one turned half a turn.
    GroupPath lower(g);
    // The end points are the upper arrow's, subtracted from (0.96867, 1.05401): (0.62027, 0.3463)
    // there is (0.3484, 0.70771) here. An edit to one arrow has to be carried over to the other by
    // hand.
    lower.move(0.24748, 0.96827)
        .curve(0.21284, 0.91449, 0.23433, 0.94785, 0.22543, 0.93404)
        .curve(0.3484, 0.70771, 0.25741, 0.84652, 0.30056, 0.78069)
        .curve(0.27499, 0.60334, 0.32106, 0.66883, 0.29803, 0.63609)
        .curve(0.27826, 0.59614, 0.27608, 0.60094, 0.27717, 0.59854)
        .line(0.43993, 0.59614)
        .line(0.43993, 0.85486)
        .curve(0.37897, 0.74758, 0.42005, 0.81988, 0.39993, 0.78448)
        .curve(0.24748, 0.96827, 0.33127, 0.82764, 0.29011, 0.89671)
        .close();
    fillWith(lower.path(), color);
    // The corner brackets: top right, bottom right, bottom left, top left.
    GroupPath brackets(g);
    // Diagonally opposite brackets match: top right and bottom left reach about 0.32 of the
    // height, the other two about 0.27.
    brackets.polygon({ { 0.79124, 0 }, { 0.79124, 0.03847 }, { 0.97723, 0.03847 }, { 0.97723, 0.31993 },
        { 0.99999, 0.31993 }, { 0.99999, 0 } });
    brackets.polygon(
        { { 0.97723, 0.73018 }, { 0.97723, 0.96154 }, { 0.79124, 0.96154 }, { 0.79124, 1 }, { 1, 1 }, { 1, 0.73018 } });
    brackets.polygon({ { 0, 0.68006 }, { 0, 0.99999 }, { 0.20876, 0.99999 }, { 0.20876, 0.96153 }, { 0.02277, 0.96153 },
        { 0.02277, 0.68006 } });
    brackets.polygon(
        { { 0, 0 }, { 0, 0.26982 }, { 0.02277, 0.26982 }, { 0.02277, 0.03846 }, { 0.20876, 0.03846 }, { 0.20876, 0 } });
    fillWith(brackets.path(), color);
}

void drawShading(const gfx::Rect& frame, const gfx::Color& color)
{
    gfx::Rect g = snapGroup(frame, nearest(0.13333), nearest(0.89167), nearest(0.1375), nearest(0.825));
    GroupPath p(g);
    // The unpainted centre, anticlockwise, inside the whole group, clockwise.
    p.polygon({ { 0.85714, 0.21818 }, { 0.13187, 0.21818 }, { 0.13187, 0.78182 }, { 0.85714, 0.78182 } });
    // All x values of the curve are 1, so it is a straight run down the right edge. If this
    // outline ran the other way, the two would no longer cancel and the centre would be painted
    // too.
    p.move(1, 0.00005).curve(1, 1, 1, 0, 1, 1).line(0, 1).line(0, 0).line(1, 0).line(1, 0.00005).close();
    fillWith(p.path(), color);
}

void drawAspect(const gfx::Rect& frame, const gfx::Color& color)
{
    // The bottom fraction is above 1, so the group reaches slightly below the frame: at a height
    // of 60 it comes to 60.34.
    gfx::Rect g
        = snapGroup(frame, nearest(0.14167), { 0.85846, 0.48, 0.02 }, { 0.1625, -0.5, 1 }, { 1.00567, 0.05, 0.45 });
    GroupPath p(g);
    // The screen, left open: anticlockwise.
    p.move(0.4985, 0.74388)
        .curve(0.907, 0.74387, 0.63467, 0.74388, 0.77084, 0.74389)
        .curve(0.93498, 0.70712, 0.93262, 0.74387, 0.93498, 0.74076)
        .curve(0.93498, 0.11729, 0.93499, 0.51051, 0.93499, 0.3139)
        .curve(0.90773, 0.08288, 0.93497, 0.08818, 0.93084, 0.08288)
        .curve(0.09223, 0.0829, 0.6359, 0.08286, 0.36406, 0.08287)
        .curve(0.06504, 0.11736, 0.06892, 0.08291, 0.06505, 0.08777)
        .curve(0.06506, 0.70912, 0.06502, 0.31461, 0.06502, 0.51186)
        .curve(0.0915, 0.74388, 0.06506, 0.74007, 0.06798, 0.74387)
        .curve(0.4985, 0.74388, 0.22717, 0.7439, 0.36284, 0.74389)
        .close();
    // The bezel, neck and base: clockwise.
    p.move(0.56965, 0.8573)
        .line(0.56965, 0.94778)
        .curve(0.58371, 0.94866, 0.57431, 0.94809, 0.57901, 0.94865)
        .curve(0.68849, 0.94881, 0.61863, 0.94874, 0.65356, 0.94854)
        .curve(0.71995, 0.97801, 0.70447, 0.94893, 0.71549, 0.95958)
        .curve(0.70775, 0.9999, 0.72369, 0.9935, 0.72054, 0.99923)
        .curve(0.69577, 0.99994, 0.70376, 1.0001, 0.69976, 0.99994)
        .curve(0.29911, 0.99964, 0.56355, 0.99995, 0.43133, 1.00007)
        .curve(0.27919, 0.99221, 0.29246, 0.99961, 0.28583, 0.9948)
        .curve(0.28742, 0.96291, 0.28175, 0.98219, 0.28214, 0.96902)
        .curve(0.31375, 0.94933, 0.29411, 0.95518, 0.30469, 0.94974)
        .curve(0.41552, 0.9487, 0.34764, 0.94779, 0.38159, 0.94871)
        .curve(0.4303, 0.9487, 0.42041, 0.9487, 0.4253, 0.9487)
        .line(0.4303, 0.85729)
        .curve(0.41346, 0.85729, 0.42492, 0.85729, 0.41919, 0.85729)
        .curve(0.03327, 0.85727, 0.28673, 0.85729, 0.16, 0.8573)
        .curve(0.00001, 0.81445, 0.00558, 0.85727, 0.00001, 0.85006)
        .curve(0.00001, 0.04066, 0, 0.55652, 0, 0.29859)
        .curve(0.03184, 0.00002, 0.00001, 0.00786, 0.00613, 0.00002)
        .curve(0.96735, 0.00001, 0.34368, 0, 0.65552, 0)
        .curve(1, 0.04152, 0.99413, 0.00001, 0.99999, 0.0075)
        .curve(0.99999, 0.81531, 1, 0.29945, 1, 0.55738)
        .curve(0.96757, 0.85727, 0.99999, 0.8494, 0.99397, 0.85726)
        .curve(0.58738, 0.8573, 0.84084, 0.85731, 0.71411, 0.8573)
        .curve(0.56965, 0.8573, 0.5815, 0.8573, 0.57562, 0.8573)
        .close();
    // Inside the screen the two outlines cancel and nothing is painted. Bezel, neck and base are a
    // single outline, so no seam shows between them.
    fillWith(p.path(), color);
}

void drawCenterCross(const gfx::Rect& frame, const gfx::Color& color)
{
    gfx::Rect g = snapGroup(frame, nearest(0.325), nearest(0.675), nearest(0.25), nearest(0.7375));
    GroupPath p(g);
    // The arms are placed in this icon's own group, 0.35 of the frame's width and 0.4875 of its
    // height, so the four edges above set the size of the cross.
    addCrossArms(p);
    fillWith(p.path(), color);
}

// One N of the word NONE, from its x values in drawing order (the y values are the same for both).
void addLetterN(GroupPath& p, const double (&x)[10])
{
    // Paired with x by index. The two odd values are the inner corners where the diagonal meets a
    // stroke: for the first N, index 4 is (0.03305, 0.23866) at the left stroke and index 9 is
    // (0.19406, 0.77041) at the right one.
    const double y[10] = { 0.01396, 0.01396, 0.98883, 0.98883, 0.23866, 0.98883, 0.98883, 0.01396, 0.01396, 0.77041 };
    p.move(x[0], y[0]);
    // Starts at 1 because move() has already used the first pair.
    for (int i = 1; i < 10; ++i)
        p.line(x[i], y[i]);
    p.line(x[0], y[0]).close();
}

void drawNoCross(const gfx::Rect& frame, const gfx::Color& color)
{
    // The word is made of outlines, so it needs no font and stretches with the group.
    gfx::Rect g = snapGroup(frame, { 0.2056, -0.17, 0.67 }, nearest(0.8), { 0.38662, -0.43, 0.93 }, nearest(0.6125));
    GroupPath p(g);
    // The list must hold all ten values. A longer one does not compile, but a shorter one does,
    // with zeros at its end that would pull the outline to the group's left edge.
    addLetterN(p, { 0.19406, 0.22746, 0.22746, 0.19722, 0.03305, 0.03305, 0, 0, 0.02848, 0.19406 });
    // The O: its outline clockwise, its counter anticlockwise.
    p.move(0.4006, 0)
        .curve(0.49543, 0.14306, 0.43857, 0, 0.47018, 0.04769)
        .curve(0.53331, 0.50174, 0.52068, 0.23843, 0.53331, 0.35799)
        .curve(0.49508, 0.85869, 0.53331, 0.6455, 0.52057, 0.76448)
        .curve(0.39866, 1, 0.46959, 0.9529, 0.43745, 1)
        .curve(0.30612, 0.85869, 0.36163, 1, 0.33078, 0.9529)
        .curve(0.26912, 0.50454, 0.28145, 0.76448, 0.26912, 0.64643)
        .curve(0.30638, 0.14306, 0.26912, 0.35892, 0.28154, 0.23843)
        .curve(0.4006, 0, 0.33122, 0.04769, 0.36263, 0)
        .close();
    p.move(0.402, 0.13259)
        .curve(0.33266, 0.23726, 0.37388, 0.13259, 0.35076, 0.16748)
        .curve(0.3055, 0.50454, 0.31455, 0.30705, 0.3055, 0.39614)
        .curve(0.33275, 0.76692, 0.3055, 0.60968, 0.31458, 0.69714)
        .curve(0.40095, 0.8716, 0.35091, 0.83671, 0.37364, 0.8716)
        .curve(0.46959, 0.76483, 0.42837, 0.8716, 0.45125, 0.83601)
        .curve(0.4971, 0.49895, 0.48793, 0.69365, 0.4971, 0.60502)
        .curve(0.46959, 0.23831, 0.4971, 0.39567, 0.48793, 0.30879)
        .curve(0.402, 0.13259, 0.45125, 0.16783, 0.42872, 0.13259)
        .close();
    // The second N: the first moved right by 0.57743 of the group.
    addLetterN(p, { 0.77149, 0.80489, 0.80489, 0.77465, 0.61048, 0.61048, 0.57743, 0.57743, 0.60591, 0.77149 });
    // The E, whose arms end at 0.99666, 0.99314 and 1 from top to bottom. The letters stand apart,
    // so they can share one path in which only the O has a hole.
    p.polygon({ { 0.85744, 0.01396 }, { 0.99666, 0.01396 }, { 0.99666, 0.13817 }, { 0.8926, 0.13817 },
        { 0.8926, 0.43545 }, { 0.99314, 0.43545 }, { 0.99314, 0.56036 }, { 0.8926, 0.56036 }, { 0.8926, 0.86322 },
        { 1, 0.86322 }, { 1, 0.98744 }, { 0.85744, 0.98744 } });
    fillWith(p.path(), color);
}

// MARK: Video trim slider art

// The handle's bar: its group with the width and height rounded half up to whole points.
gfx::BezierPath handleBar(const gfx::Rect& g)
{
    // With the fractions 0 and 1 the corner stays where g has it and only the size changes: 21 by
    // 44.4 becomes 21 by 44.
    return gfx::BezierPath::rect(snapGroup(g, nearest(0), nearest(1), nearest(0), nearest(1)));
}

void drawRightDrag(const gfx::Rect& bubbleFrame, const gfx::Color& fillCollor)
{
    const gfx::Color chevronWhite = gfx::Color::rgba(1, 1, 1, 1);
    const gfx::Rect& f = bubbleFrame;
    // The bar takes the left 0.7 of the frame and leaves the rest empty. At a width of 30 that is
    // 21 points.
    gfx::Rect g { f.minX(), f.minY(), fastFloor(f.width() * 0.7 + 0.5), f.height() };
    // The bar has to be painted before the chevron, which lies on top of it.
    fillWith(handleBar(g), fillCollor);
    GroupPath chevron(g);
    // The tip at 0.76192 points right, and the last corner repeats the first.
    chevron.move(0.27449, 0.25)
        .lines({ { 0.19048, 0.27038 }, { 0.63816, 0.5 }, { 0.19048, 0.72962 }, { 0.27449, 0.75 }, { 0.76192, 0.5 },
            { 0.27449, 0.25 } })
        .close();
    fillWith(chevron.path(), chevronWhite);
}

void drawLeftDrag(const gfx::Rect& bubbleFrame, const gfx::Color& fillCollor)
{
    const gfx::Color chevronWhite = gfx::Color::rgba(1, 1, 1, 1);
    const gfx::Rect& f = bubbleFrame;
    // Here the empty part is rounded and the bar gets what remains, so the bar still ends on the
    // frame's right edge. A width of 30 gives 9 and 21, the same bar as the right handle's; a
    // width of 25 gives 8 and 17, where the right handle's bar is 18.
    double left = fastFloor(f.width() * 0.3 + 0.5);
    gfx::Rect g { f.minX() + left, f.minY(), f.width() - left, f.height() };
    fillWith(handleBar(g), fillCollor);
    GroupPath chevron(g);
    // The right handle's chevron mirrored: x becomes 1 - x to within rounding, so its tip at
    // 0.76192 is at 0.2381 here.
    chevron.move(0.72554, 0.25)
        .lines({ { 0.2381, 0.5 }, { 0.72554, 0.75 }, { 0.80954, 0.72962 }, { 0.36185, 0.5 }, { 0.80954, 0.27038 },
            { 0.72554, 0.25 } })
        .close();
    fillWith(chevron.path(), chevronWhite);
}

void drawPopUpBubble(const gfx::Rect& bubbleFrame)
{
    const gfx::Color bubbleDark = gfx::Color::rgba(0.103, 0.092, 0.095, 1);
    const gfx::Rect& f = bubbleFrame;
    // A fixed box of 59 by 46 standing on the frame's bottom edge; it only places the pointer.
    gfx::Rect g { f.minX() + fastFloor((f.width() - 59) * 0.50462 + 0.5), (f.minY() + f.height()) - 46, 59, 46 };
    auto at = [](double x, double y) { return gfx::Point { x, y }; };
    gfx::BezierPath bubble;
    // The body stays 6 points inside the frame on the left, 4.5 on the right, 8 at the top and
    // 12.16 at the bottom. The corners keep their size, so only the straight sides grow with the
    // frame.
    bubble.moveTo(at(f.maxX() - 12.97, f.maxY() - 12.16));
    // The pointer's shoulders meet the body's lower edge because 46 - 33.84 is 12.16. In a frame
    // 100 wide, 41 * 0.50462 + 0.5 is 21.19, so g starts at 21 and the tip stands at 50.5, 5
    // points above the frame's bottom.
    bubble.lineTo(at(g.minX() + 38.91, g.minY() + 33.84));
    bubble.lineTo(at(g.minX() + 29.5, g.minY() + 41));
    bubble.lineTo(at(g.minX() + 20.47, g.minY() + 33.84));
    bubble.lineTo(at(f.minX() + 14.47, f.maxY() - 12.16));
    bubble.curveTo(
        at(f.minX() + 6, f.maxY() - 20.55), at(f.minX() + 9.79, f.maxY() - 12.16), at(f.minX() + 6, f.maxY() - 15.92));
    bubble.lineTo(at(f.minX() + 6, f.minY() + 16.39));
    bubble.curveTo(
        at(f.minX() + 14.47, f.minY() + 8), at(f.minX() + 6, f.minY() + 11.76), at(f.minX() + 9.79, f.minY() + 8));
    bubble.lineTo(at(f.maxX() - 12.97, f.minY() + 8));
    bubble.curveTo(
        at(f.maxX() - 4.5, f.minY() + 16.39), at(f.maxX() - 8.29, f.minY() + 8), at(f.maxX() - 4.5, f.minY() + 11.76));
    bubble.lineTo(at(f.maxX() - 4.5, f.maxY() - 20.55));
    bubble.curveTo(at(f.maxX() - 12.97, f.maxY() - 12.16), at(f.maxX() - 4.5, f.maxY() - 15.92),
        at(f.maxX() - 8.29, f.maxY() - 12.16));
    bubble.close();
    fillWith(bubble, bubbleDark);
}

// MARK: Registration

void popUpBubbleEntry(const DrawingArguments& a)
{
    // The bubble has no colour parameter, so it goes through this entry instead of frameEntry, and
    // only the frame is read.
    drawPopUpBubble(a.frame);
}

}

// The drawing functions are private to this file, so other files reach them through the registry
// entries made here.
void registerFramelineEditorArt(DrawingRegistry& registry)
{
    struct Row {
        const char* name;
        DrawingEntry entry;
    };
    // These icons share the labels frame and color, which lets one loop build their selectors.
    const Row frameLineRows[] = {
        { "drawScale", frameEntry<drawScale> },
        { "drawShading", frameEntry<drawShading> },
        { "drawAspect", frameEntry<drawAspect> },
        { "drawCenterCross", frameEntry<drawCenterCross> },
        { "drawNoCross", frameEntry<drawNoCross> },
    };
    for (auto& row : frameLineRows)
        registry.add(frameLineButtons, makeSelector(row.name, { "frame", "color" }), row.entry);
    // The label fillCollor goes into the selector letter by letter, so another spelling here would
    // register the drawing under a different selector.
    registry.add(
        videoEditElements, makeSelector("drawRightDrag", { "bubbleFrame", "fillCollor" }), frameEntry<drawRightDrag>);
    registry.add(
        videoEditElements, makeSelector("drawLeftDrag", { "bubbleFrame", "fillCollor" }), frameEntry<drawLeftDrag>);
    registry.add(videoEditElements, makeSelector("drawPopUpBubble", { "bubbleFrame" }), popUpBubbleEntry);
}

}
