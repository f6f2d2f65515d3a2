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
Contour outline(const std::vector<Step>& s)
{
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
Contour ellipse(double x0, double x1, double y0, double y1, int start, bool clockwise)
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

// The part of a piece on one side of the level y: the part from `from` to where the piece crosses y when `keepStart`,
// else the part from there to its end. The piece must cross y once.
Segment splitAtLevel(Point from, const Segment& s, double y, bool keepStart, Point& crossing)
{
    auto at = [&](double t) {
        double u = 1 - t;
        return from * (u * u * u) + s.c1 * (3 * u * u * t) + s.c2 * (3 * u * t * t) + s.to * (t * t * t);
    };
    double lo = 0, hi = 1;
    bool rising = s.to.y > from.y;
    for (int i = 0; i < 60; ++i) {
        double mid = (lo + hi) / 2;
        if ((at(mid).y < y) == rising)
            lo = mid;
        else
            hi = mid;
    }
    double t = (lo + hi) / 2;
    // De Casteljau's construction at t.
    Point a = from + (s.c1 - from) * t, b = s.c1 + (s.c2 - s.c1) * t, c = s.c2 + (s.to - s.c2) * t;
    Point ab = a + (b - a) * t, bc = b + (c - b) * t;
    crossing = ab + (bc - ab) * t;
    if (keepStart)
        return { true, crossing, a, ab };
    return { true, s.to, bc, c };
}

void paint(const gfx::Rect& g, std::initializer_list<Contour> contours, const gfx::Color& color)
{
    GroupPath p(g);
    for (const auto& c : contours)
        c.addTo(p);
    fillWith(p.path(), color);
}

// The face mask, counter-clockwise from the right waist: up by the right brow lobe's side, over its top, down to
// the dip between the lobes, over the left lobe and down its side to the left waist, then past the widest point of
// the left cheek, round the chin and past the right cheek back to the start; 18 curves.
struct MaskPoints {
    Point rightWaist, rightSide, rightTop, dip, leftTop, leftSide, leftWaist, leftCheek, chin, rightCheek;
};

Contour faceMask(const MaskPoints& m)
{
    auto by = [](Point p, double dx, double dy) { return Point { p.x + dx, p.y + dy }; };
    auto step = [](Point p, char hint = 0) { return Step { 'C', p.x, p.y, hint }; };
    return outline({ step(m.rightWaist), step(m.rightSide, 'V'), step(by(m.rightSide, -0.0261, -0.09383)),
        step(m.rightTop, 'H'), step(by(m.dip, 0.05366, -0.04471)), step(m.dip, 'K'),
        step(by(m.dip, -0.05534, -0.04471)), step(m.leftTop, 'H'), step(by(m.leftSide, 0.02595, -0.09383)),
        step(m.leftSide, 'V'), step(m.leftWaist), step(by(m.leftCheek, 0.01305, -0.13727)), step(m.leftCheek, 'V'),
        step(by(m.chin, -0.16957, -0.1016)), step(m.chin, 'H'), step(by(m.chin, 0.16943, -0.1016)),
        step(m.rightCheek, 'V'), step(by(m.rightCheek, -0.01322, -0.13727)) });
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
    Contour mask = faceMask({ { 0.68795, 0.37119 }, { 0.72310, 0.22683 }, { 0.62819, 0.09452 }, { 0.50334, 0.15371 },
        { 0.37497, 0.09452 }, { 0.28005, 0.22683 }, { 0.31521, 0.37119 }, { 0.25195, 0.61927 }, { 0.50157, 0.94960 },
        { 0.75122, 0.61927 } });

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

// MARK: See no evil

void drawSeeNoEvil3(const gfx::Rect& frame, const gfx::Color& monkeyFace, const gfx::Color& monkeyFill)
{
    gfx::Rect g = snapGroup(frame, { 0.03, 0.5, 0 }, { 0.98302, 0.2, 0.3 }, { 0.15, -0.5, 1 }, { 0.85422, 0.08, 0.42 });
    // The eye and nostril openings are symmetric about the chin's vertical.
    constexpr double axis = 1.00168;

    Contour mouth = exact({ 0.68660, 0.68924 },
        { line(0.31458, 0.68924), curve(0.30484, 0.67601, 0.30920, 0.68924, 0.30484, 0.68331),
            curve(0.31458, 0.66276, 0.30484, 0.66870, 0.30920, 0.66276), line(0.68660, 0.66276),
            curve(0.69633, 0.67601, 0.69197, 0.66276, 0.69633, 0.66870),
            curve(0.68660, 0.68924, 0.69633, 0.68331, 0.69197, 0.68924) });
    Contour leftEye = ellipse(0.31508, 0.40593, 0.15524, 0.27881, 3, true);
    Contour leftNostril = exact({ 0.45392, 0.36244 },
        { curve(0.46732, 0.36671, 0.45838, 0.35857, 0.46455, 0.36049), line(0.49349, 0.42408),
            curve(0.49035, 0.44230, 0.49625, 0.43029, 0.49480, 0.43844),
            curve(0.48522, 0.44429, 0.48878, 0.44365, 0.48694, 0.44429),
            curve(0.47695, 0.43804, 0.48185, 0.44429, 0.47874, 0.44207), line(0.45078, 0.38067),
            curve(0.45392, 0.36244, 0.44801, 0.37445, 0.44947, 0.36629) });
    Contour rightNostril = leftNostril.mirrored(axis).reversed().startingAt(Point { 0.50819, 0.42408 });
    Contour rightEye = ellipse(0.59575, 0.68660, 0.15524, 0.27881, 0, true);
    Contour mask = faceMask({ { 0.69185, 0.37119 }, { 0.72788, 0.22684 }, { 0.63061, 0.09452 }, { 0.50265, 0.15372 },
        { 0.37108, 0.09452 }, { 0.27380, 0.22684 }, { 0.30984, 0.37119 }, { 0.24499, 0.61927 }, { 0.50083, 0.94959 },
        { 0.75671, 0.61927 } });

    paint(g, { mouth, leftEye, leftNostril, rightNostril, rightEye, mask }, monkeyFace);

    // The crown: a band over the top of the mask, counter-clockwise from its outer left. Its inner edge repeats the
    // mask's brow from the left lobe's side to the right one's, a hair to the left of it.
    constexpr double level = 0.24177, shift = -0.00085;
    Point leftEnd, rightEnd; // Where the brow crosses the level, on the mask itself.
    std::vector<Segment> brow;
    {
        auto from = [&](size_t k) { return k == 0 ? mask.start : mask.segments[k - 1].to; };
        auto reversedPiece = [&](size_t k) {
            const Segment& s = mask.segments[k];
            return Segment { true, from(k), s.c2, s.c1 };
        };
        // Pieces 9 to 0 of the mask, run back: from the left waist up the left lobe, over both, down the right.
        brow.push_back(splitAtLevel(mask.segments[9].to, reversedPiece(9), level, false, leftEnd));
        for (size_t k = 8; k >= 1; --k)
            brow.push_back(reversedPiece(k));
        brow.push_back(splitAtLevel(mask.segments[0].to, reversedPiece(0), level, true, rightEnd));
    }
    std::vector<Step> crownSteps { { 'C', 0.20031, 0.16083 }, { 'C', 0.18989, 0.25800, 'V' },
        { 'C', 0.23793, 0.34482, 'K' }, { 'L', leftEnd.x + shift, level } };
    for (const auto& piece : brow)
        crownSteps.push_back({ 'X', piece.to.x + shift, piece.to.y, 0, piece.c1.x + shift, piece.c1.y,
            piece.c2.x + shift, piece.c2.y });
    crownSteps.insert(crownSteps.end(),
        { { 'L', 0.76207, 0.34482, 'K' }, { 'C', 0.81180, 0.25800, 'V' }, { 'C', 0.80104, 0.16351 },
            { 'C', 0.78200, 0.10800 }, { 'C', 0.73800, 0.05800 }, { 'C', 0.64000, 0.01300 },
            { 'C', 0.50000, 0.00000, 'H' }, { 'C', 0.36000, 0.01300 }, { 'C', 0.26200, 0.05800 },
            { 'C', 0.21800, 0.10800 } });
    Contour crown = outline(crownSteps);

    // The chin band: a crescent under the mask's chin, counter-clockwise from its right end.
    Contour chinBand = outline({ { 'C', 0.76882, 0.83687, 'K' }, { 'C', 0.71001, 0.80442, 'H' },
        { 'C', 0.50000, 0.94959, 'H' }, { 'C', 0.28999, 0.80442, 'H' }, { 'C', 0.22945, 0.83709, 'K' },
        { 'C', 0.24655, 0.86238 }, { 'C', 0.50000, 1.00000, 'H' }, { 'C', 0.75174, 0.86248 } });

    // The right nostril, a little left of its opening, its upper end cut off straight.
    Contour rightNostrilFill = exact({ 0.51049, 0.44232 },
        { curve(0.51561, 0.44430, 0.51208, 0.44365, 0.51386, 0.44430),
            curve(0.52390, 0.43803, 0.51886, 0.44430, 0.52206, 0.44208), line(0.55006, 0.38066),
            curve(0.55149, 0.37378, 0.55100, 0.37860, 0.55149, 0.37620), line(0.54793, 0.36349),
            curve(0.54692, 0.36243, 0.54760, 0.36310, 0.54728, 0.36275),
            curve(0.53352, 0.36671, 0.54235, 0.35858, 0.53635, 0.36048), line(0.50736, 0.42407),
            curve(0.51049, 0.44232, 0.50452, 0.43028, 0.50593, 0.43845) });
    Contour leftNostrilFill = rightNostrilFill.mirrored(1).reversed().startingAt(Point { 0.45308, 0.36243 });

    // The left ear, counter-clockwise from its lower outer side: its lowest point, the straight inner edge, the
    // slot cut in from the inner edge, the top and the outermost point.
    Contour leftEar = outline({ { 'C', 0.04551, 0.45444 }, { 'C', 0.08000, 0.54000 }, { 'C', 0.11880, 0.56813, 'H' },
        { 'C', 0.14903, 0.45667 }, { 'L', 0.17031, 0.34238 }, { 'C', 0.18712, 0.31027, 'K' },
        { 'C', 0.12921, 0.31388 }, { 'X', 0.13129, 0.29537, 0, 0.11900, 0.31388, 0.12100, 0.29537 },
        { 'C', 0.18686, 0.28209, 'K' }, { 'C', 0.17500, 0.20000 }, { 'C', 0.14500, 0.15200 },
        { 'C', 0.10615, 0.13758, 'H' }, { 'C', 0.05000, 0.16500 }, { 'C', 0.01200, 0.22000 },
        { 'C', 0.00000, 0.29927, 'V' }, { 'C', 0.01000, 0.38500 } });
    // The right ear mirrors it, from its top, with a short straight piece low on its inner edge.
    Contour rightEar = outline({ { 'C', 0.89386, 0.13758, 'H' }, { 'C', 0.85500, 0.15200 }, { 'C', 0.82500, 0.20000 },
        { 'C', 0.81314, 0.28209, 'K' }, { 'C', 0.86871, 0.29537 },
        { 'X', 0.87079, 0.31388, 0, 0.87900, 0.29537, 0.88100, 0.31388 }, { 'C', 0.81288, 0.31027, 'K' },
        { 'C', 0.82969, 0.34238 }, { 'L', 0.85097, 0.45667 }, { 'C', 0.86973, 0.55731 }, { 'L', 0.87152, 0.56693 },
        { 'C', 0.88120, 0.56813, 'H' }, { 'C', 0.95449, 0.45444 }, { 'C', 0.99000, 0.38500 },
        { 'C', 1.00000, 0.29927, 'V' }, { 'C', 0.98800, 0.22000 }, { 'C', 0.95000, 0.16500 } });

    // The left hand, counter-clockwise from a point on its straight inner edge: four fingers from the centre
    // outwards, their long edges and the slits' sides all slanting 0.09487 across for every 0.27407 up, the slits
    // flat at the bottom; the notch, the thumb with its steeper edges, and the heel.
    Contour leftHand = outline({ { 'L', 0.36588, 0.56329 }, { 'L', 0.39751, 0.47192 }, { 'L', 0.42913, 0.38055 },
        { 'L', 0.46075, 0.28922 }, { 'C', 0.45189, 0.25746, 'H' }, { 'C', 0.43342, 0.26500 },
        { 'L', 0.33856, 0.52746 }, { 'L', 0.33016, 0.52746 }, { 'L', 0.44260, 0.20265 },
        { 'C', 0.43056, 0.17765, 'H' }, { 'C', 0.40804, 0.18565 }, { 'L', 0.29859, 0.50186 },
        { 'L', 0.29019, 0.50186 }, { 'L', 0.41087, 0.15321 }, { 'C', 0.39874, 0.12821, 'H' },
        { 'C', 0.37632, 0.13621 }, { 'L', 0.25861, 0.47626 }, { 'L', 0.25021, 0.47626 }, { 'L', 0.35531, 0.17262 },
        { 'C', 0.34307, 0.14762, 'H' }, { 'C', 0.32044, 0.15562 }, { 'L', 0.18625, 0.54328 },
        { 'L', 0.17900, 0.54400 }, { 'L', 0.21631, 0.34370 }, { 'C', 0.20794, 0.32657, 'H' },
        { 'C', 0.18608, 0.34370 }, { 'L', 0.12646, 0.66374 }, { 'C', 0.13300, 0.72000 }, { 'C', 0.15300, 0.77300 },
        { 'C', 0.18172, 0.80126 }, { 'C', 0.22500, 0.81349, 'H' }, { 'C', 0.26800, 0.79800 },
        { 'C', 0.29979, 0.75420 }, { 'L', 0.33284, 0.65875 } });
    // The right hand mirrors it in the same order, so it runs clockwise; it starts at the foot of the thumb.
    Contour rightHand = leftHand.mirrored(1).startingAt(Point { 0.87354, 0.66374 });

    Contour bar = exact({ 0.34847, 0.66276 },
        { line(0.33931, 0.68924), line(0.66070, 0.68924), line(0.65153, 0.66276), line(0.34847, 0.66276) });

    paint(g,
        { crown, chinBand, rightNostrilFill, leftEar, leftHand, leftNostrilFill, rightEar, bar, rightHand },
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
    registry.add(introMonkeys, makeSelector("drawSeeNoEvil3", { "frame", "monkeyFace", "monkeyFill" }),
        monkeyEntry<drawSeeNoEvil3>);
}

}
