// The three two-colour monkey illustrations of the first-run permission pages (speak, hear and see no evil), each a
// face path in one colour under a fill path in the other, and their registration under their selectors.

#include "app/art/ArtGeometry.h"
#include "app/art/ArtInternal.h"
#include "app/art/DrawingRegistry.h"

#include <cmath>
#include <initializer_list>
#include <vector>

namespace orv {

namespace {

constexpr const char* introMonkeys = "IntroMonkeys";

using gfx::Point;

// MARK: Outlines

// One piece of a closed outline, in fractions of the group.
struct Segment {
    bool curve;
    Point to, c1, c2;
};

// A closed outline: a start and the pieces that lead round back to it.
struct Contour {
    Point start;
    std::vector<Segment> segments;

    // x becomes axis − x; the direction on screen turns round with it.
    Contour mirrored(double axis) const
    {
        auto m = [axis](Point p) { return Point { axis - p.x, p.y }; };
        Contour c { m(start), {} };
        for (const auto& s : segments)
            c.segments.push_back({ s.curve, m(s.to), m(s.c1), m(s.c2) });
        return c;
    }

    Contour moved(double dx, double dy = 0) const
    {
        Point d { dx, dy };
        Contour c { start + d, {} };
        for (const auto& s : segments)
            c.segments.push_back({ s.curve, s.to + d, s.c1 + d, s.c2 + d });
        return c;
    }

    // The same outline run the other way round from the same start.
    Contour reversed() const
    {
        Contour c { start, {} };
        for (size_t i = segments.size(); i-- > 0;) {
            Point from = i == 0 ? start : segments[i - 1].to;
            c.segments.push_back({ segments[i].curve, from, segments[i].c2, segments[i].c1 });
        }
        return c;
    }

    // The same outline started at the end of its `index`-th piece (0 is the start itself).
    Contour startingAt(size_t index) const
    {
        size_t n = segments.size();
        Contour c { index == 0 ? start : segments[index - 1].to, {} };
        for (size_t k = 0; k < n; ++k)
            c.segments.push_back(segments[(index + k) % n]);
        return c;
    }

    // The same outline started at the end of the piece that ends nearest `p`.
    Contour startingAt(Point p) const
    {
        size_t best = 0;
        double distance = INFINITY;
        for (size_t k = 0; k < segments.size(); ++k) {
            double d = std::hypot(segments[k].to.x - p.x, segments[k].to.y - p.y);
            if (d < distance) {
                distance = d;
                best = k;
            }
        }
        return startingAt((best + 1) % segments.size());
    }

    void addTo(GroupPath& p) const
    {
        p.move(start.x, start.y);
        for (const auto& s : segments) {
            if (s.curve)
                p.curve(s.to.x, s.to.y, s.c1.x, s.c1.y, s.c2.x, s.c2.y);
            else
                p.line(s.to.x, s.to.y);
        }
        p.close();
    }
};

// A point of a drawn outline and the piece that arrives at it: 'L' a straight line, 'C' a smooth curve whose
// handles follow the neighbouring points, 'X' a curve with the controls given. The hint shapes the tangent at the
// point: 'H' level, 'V' upright, 'K' a corner (each curve then heads straight for its neighbour).
struct Step {
    char kind;
    double x, y;
    char hint = 0;
    double c1x = 0, c1y = 0, c2x = 0, c2y = 0;
};

// A closed outline through the steps' points; the first step's piece is the one that closes it. Smooth curves get
// handles a third of their chord long along the tangents: at a point between two curves the tangent runs from the
// point before to the point after, at a point where a curve meets a line or a given curve it follows that piece.
Contour outline(std::initializer_list<Step> list)
{
    std::vector<Step> s(list);
    size_t n = s.size();
    auto at = [&](size_t i) { return Point { s[i % n].x, s[i % n].y }; };
    auto unit = [](Point v) {
        double l = std::hypot(v.x, v.y);
        return l > 0 ? v / l : v;
    };
    auto sign = [](double v) { return v < 0 ? -1.0 : 1.0; };
    // The tangents with which the curves arrive at and leave point i.
    auto tangents = [&](size_t i, Point& in, Point& out) {
        const Step& here = s[i % n];
        const Step& next = s[(i + 1) % n];
        Point p = at(i), before = at(i + n - 1), after = at(i + 1);
        char inKind = here.kind, outKind = next.kind;
        if (here.hint == 'K' || (inKind == 'L' && outKind == 'L')) {
            in = p - before;
            out = after - p;
            return;
        }
        Point t;
        if (inKind == 'L')
            t = p - before;
        else if (inKind == 'X')
            t = p - Point { here.c2x, here.c2y };
        else if (outKind == 'L')
            t = after - p;
        else if (outKind == 'X')
            t = Point { next.c1x, next.c1y } - p;
        else
            t = after - before;
        if (here.hint == 'H')
            t = { sign(t.x != 0 ? t.x : after.x - before.x), 0 };
        else if (here.hint == 'V')
            t = { 0, sign(t.y != 0 ? t.y : after.y - before.y) };
        in = out = t;
    };
    Contour c { at(0), {} };
    for (size_t k = 1; k <= n; ++k) {
        const Step& step = s[k % n];
        Point from = at(k - 1), to = at(k);
        if (step.kind == 'L') {
            c.segments.push_back({ false, to, {}, {} });
            continue;
        }
        if (step.kind == 'X') {
            c.segments.push_back({ true, to, { step.c1x, step.c1y }, { step.c2x, step.c2y } });
            continue;
        }
        Point ignore, leave, arrive;
        tangents(k - 1, ignore, leave);
        tangents(k, arrive, ignore);
        Point chord = to - from;
        double third = std::hypot(chord.x, chord.y) / 3;
        c.segments.push_back({ true, to, from + unit(leave) * third, to - unit(arrive) * third });
    }
    return c;
}

// A closed outline given in full: the start, then each piece as its end and, for a curve, its two controls.
struct Exact {
    double x, y;
    bool curve = false;
    double c1x = 0, c1y = 0, c2x = 0, c2y = 0;
};

Contour exact(Point start, std::initializer_list<Exact> pieces)
{
    Contour c { start, {} };
    for (const auto& e : pieces)
        c.segments.push_back({ e.curve, { e.x, e.y }, { e.c1x, e.c1y }, { e.c2x, e.c2y } });
    return c;
}

constexpr Exact line(double x, double y)
{
    return { x, y, false };
}

constexpr Exact curve(double x, double y, double c1x, double c1y, double c2x, double c2y)
{
    return { x, y, true, c1x, c1y, c2x, c2y };
}

// An ellipse of four quarter arcs, its handles 0.552 of the half-axes, started at `start` (0 top, 1 right,
// 2 bottom, 3 left).
[[maybe_unused]] Contour ellipse(double x0, double x1, double y0, double y1, int start, bool clockwise)
{
    GroupPath scratch({ 0, 0, 1, 1 });
    scratch.ellipse(
        x0, x1, y0, y1, start, clockwise ? GroupPath::Direction::clockwise : GroupPath::Direction::counterClockwise,
        0.552);
    const auto& e = scratch.path().elements();
    Contour c { e[0].point, {} };
    for (size_t i = 1; i < e.size(); ++i)
        if (e[i].kind == gfx::PathElement::Kind::curveTo)
            c.segments.push_back({ true, e[i].point, e[i].control1, e[i].control2 });
    return c;
}

void paint(const gfx::Rect& g, std::initializer_list<Contour> contours, const gfx::Color& color)
{
    GroupPath p(g);
    for (const auto& c : contours)
        c.addTo(p);
    fillWith(p.path(), color);
}

// MARK: Hear no evil

void drawHearNoEvil(const gfx::Rect& frame, const gfx::Color& monkeyFace, const gfx::Color& monkeyFill)
{
    gfx::Rect g = snapGroup(frame, { 0.01, 0.5, 0 }, { 0.99021, 0.48, 0.02 }, { 0.15, 0.5, 0 }, { 0.85421, 0.08, 0.42 });
    // The features are symmetric about the chin's vertical.
    constexpr double axis = 1.00315;

    Contour leftPupil = exact({ 0.36465, 0.24791 },
        { curve(0.38528, 0.22811, 0.37407, 0.24791, 0.38206, 0.23966),
            curve(0.37732, 0.23026, 0.38280, 0.22945, 0.38013, 0.23026),
            curve(0.35515, 0.19937, 0.36510, 0.23026, 0.35515, 0.21640),
            curve(0.35670, 0.18828, 0.35515, 0.19545, 0.35574, 0.19173),
            curve(0.34249, 0.21702, 0.34842, 0.19275, 0.34249, 0.20391),
            curve(0.36465, 0.24791, 0.34249, 0.23405, 0.35243, 0.24791) });
    Contour mouth = exact({ 0.68282, 0.68924 },
        { line(0.31984, 0.68924), curve(0.31034, 0.67601, 0.31458, 0.68924, 0.31034, 0.68331),
            curve(0.31984, 0.66276, 0.31034, 0.66869, 0.31458, 0.66276), line(0.68282, 0.66276),
            curve(0.69232, 0.67601, 0.68807, 0.66276, 0.69232, 0.66869),
            curve(0.68282, 0.68924, 0.69232, 0.68331, 0.68807, 0.68924) });
    Contour leftEye = exact({ 0.32034, 0.21702 },
        { curve(0.36465, 0.15524, 0.32034, 0.18289, 0.34018, 0.15524),
            curve(0.40897, 0.21702, 0.38913, 0.15524, 0.40897, 0.18289),
            curve(0.36465, 0.27881, 0.40897, 0.25114, 0.38913, 0.27881),
            curve(0.32034, 0.21702, 0.34018, 0.27881, 0.32034, 0.25114) });
    Contour leftNostril = exact({ 0.45579, 0.36244 },
        { curve(0.46887, 0.36670, 0.46025, 0.35857, 0.46610, 0.36049), line(0.49440, 0.42408),
            curve(0.49135, 0.44230, 0.49716, 0.43029, 0.49580, 0.43844),
            curve(0.48634, 0.44429, 0.48978, 0.44365, 0.48806, 0.44429),
            curve(0.47826, 0.43804, 0.48316, 0.44429, 0.48005, 0.44207), line(0.45273, 0.38067),
            curve(0.45579, 0.36244, 0.44996, 0.37445, 0.45134, 0.36629) });
    // The right ones: mirrored, and run back so that they keep their direction.
    Contour rightNostril = leftNostril.mirrored(axis).reversed().startingAt(Point { 0.50875, 0.42408 });
    Contour rightEye = leftEye.mirrored(axis).reversed().startingAt(Point { 0.63850, 0.15524 });
    Contour rightPupil = leftPupil.moved(0.27385);
    // The face mask, counter-clockwise from the right waist: up by the right brow lobe, over both lobes, down past
    // the left cheek, round the chin and up past the right cheek.
    Contour mask = outline({ { 'C', 0.68795, 0.37119 }, { 'C', 0.72310, 0.22683, 'V' }, { 'C', 0.69700, 0.13300 },
        { 'C', 0.62819, 0.09452, 'H' }, { 'C', 0.55700, 0.10900 }, { 'C', 0.50334, 0.15371, 'K' },
        { 'C', 0.44800, 0.10900 }, { 'C', 0.37497, 0.09452, 'H' }, { 'C', 0.30600, 0.13300 },
        { 'C', 0.28005, 0.22683, 'V' }, { 'C', 0.31521, 0.37119 }, { 'C', 0.26500, 0.48200 },
        { 'C', 0.25195, 0.61927, 'V' }, { 'C', 0.33200, 0.84800 }, { 'C', 0.50157, 0.94960, 'H' },
        { 'C', 0.67100, 0.84800 }, { 'C', 0.75122, 0.61927, 'V' }, { 'C', 0.73800, 0.48200 } });

    paint(g, { leftPupil, mouth, leftEye, leftNostril, rightNostril, rightEye, mask, rightPupil }, monkeyFace);

    // The left hand, counter-clockwise from the foot of its inner edge: up that edge, over four fingers from the
    // head outward with flat-bottomed slits between them, down into the thumb's notch, round the thumb and the heel.
    Contour leftHand = outline({ { 'C', 0.22568, 0.63179, 'K' }, { 'L', 0.22573, 0.52000 }, { 'L', 0.22578, 0.41000 },
        { 'L', 0.22584, 0.30000 }, { 'L', 0.22588, 0.20000 }, { 'L', 0.22592, 0.11784 },
        { 'C', 0.20841, 0.09421, 'H' }, { 'C', 0.19072, 0.11784 }, { 'L', 0.19072, 0.40404 },
        { 'L', 0.18248, 0.40414 }, { 'L', 0.18248, 0.05869 }, { 'C', 0.16521, 0.03432, 'H' },
        { 'C', 0.14761, 0.05869 }, { 'L', 0.14761, 0.40414 }, { 'L', 0.13918, 0.40404 }, { 'L', 0.13918, 0.03237 },
        { 'C', 0.12202, 0.00800, 'H' }, { 'C', 0.10450, 0.03237 }, { 'L', 0.10450, 0.40404 },
        { 'L', 0.09617, 0.40414 }, { 'L', 0.09617, 0.08213 }, { 'C', 0.07880, 0.05776, 'H' },
        { 'C', 0.06105, 0.08213 }, { 'L', 0.06105, 0.50658 }, { 'L', 0.03451, 0.31535 },
        { 'C', 0.01407, 0.29790, 'H' }, { 'C', 0.00033, 0.32839 }, { 'L', 0.02267, 0.48929 }, { 'L', 0.04501, 0.65019 },
        { 'C', 0.06600, 0.70200 }, { 'C', 0.09800, 0.73400 }, { 'C', 0.13575, 0.74268, 'H' },
        { 'C', 0.16800, 0.72400 }, { 'C', 0.19800, 0.67600 } });
    // The right hand mirrors it and runs back, so that it too runs counter-clockwise; it starts at the thumb's tip.
    Contour rightHand = leftHand.mirrored(0.99999).reversed().startingAt(Point { 0.98592, 0.29790 });
    // The head: straight sides beside the hands, bulging out below them; clockwise, so the mask's copy is a hole.
    Contour head = outline({ { 'C', 0.74721, 0.86249 }, { 'C', 0.50157, 1.00000, 'H' }, { 'C', 0.25428, 0.86238 },
        { 'C', 0.19315, 0.74404, 'V' }, { 'C', 0.24071, 0.63182 }, { 'L', 0.24096, 0.11786 },
        { 'X', 0.24084, 0.11408, 0, 0.24096, 0.11660, 0.24090, 0.11534 },
        { 'X', 0.50157, 0.00000, 0, 0.24078, 0.05110, 0.35765, 0.00000 },
        { 'X', 0.75941, 0.11089, 0, 0.64389, 0.00000, 0.75941, 0.04968 },
        { 'X', 0.75904, 0.11786, 0, 0.75941, 0.11321, 0.75916, 0.11554 }, { 'L', 0.75929, 0.63182 },
        { 'C', 0.80737, 0.74444, 'V' } });

    paint(g,
        { rightPupil.startingAt(Point { 0.61634, 0.21702 }), rightEye.startingAt(Point { 0.59417, 0.21702 }),
            rightNostril.reversed().startingAt(Point { 0.51182, 0.44231 }), leftHand, rightHand,
            mask.startingAt(Point { 0.75122, 0.61927 }), head, mouth.reversed().startingAt(Point { 0.68282, 0.66276 }),
            leftPupil.startingAt(Point { 0.34249, 0.21702 }), leftEye, leftNostril.startingAt(Point { 0.45273, 0.38067 }) },
        monkeyFill);
}

// MARK: Registration

template <void (*Draw)(const gfx::Rect&, const gfx::Color&, const gfx::Color&)>
void monkeyEntry(const DrawingArguments& a)
{
    Draw(a.frame, a.fillColor, a.secondColor);
}

}

void registerIntroArt(DrawingRegistry& registry)
{
    registry.add(introMonkeys, makeSelector("drawHearNoEvil", { "frame", "monkeyFace", "monkeyFill" }),
        monkeyEntry<drawHearNoEvil>);
}

}
