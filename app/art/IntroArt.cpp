// The three two-colour monkey illustrations of the first-run permission pages (speak, hear and see no evil), each a
// face path in one colour under a fill path in the other, and their registration under their selectors.

#include "app/art/ArtGeometry.h"
#include "app/art/ArtInternal.h"
#include "app/art/DrawingRegistry.h"
#include "app/art/Outline.h"

#include <cmath>
#include <initializer_list>
#include <vector>

namespace orv {

namespace {

constexpr const char* introMonkeys = "IntroMonkeys";

using gfx::Point;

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
    scratch.ellipse(x0, x1, y0, y1, start,
        clockwise ? GroupPath::Direction::clockwise : GroupPath::Direction::counterClockwise, 0.552);
    const auto& e = scratch.path().elements();
    Contour c { e[0].point, {} };
    for (size_t i = 1; i < e.size(); ++i)
        if (e[i].kind == gfx::PathElement::Kind::curveTo)
            c.segments.push_back({ true, e[i].point, e[i].control1, e[i].control2 });
    return c;
}

// The part of a piece on one side of a level: the part from `from` to where the piece crosses y = level (x = level
// when `across`) when `keepStart`, else the part from there to its end. The piece must cross the level once.
Segment splitAtLevel(Point from, const Segment& s, double level, bool keepStart, Point& crossing, bool across = false)
{
    auto at = [&](double t) {
        double u = 1 - t;
        return from * (u * u * u) + s.c1 * (3 * u * u * t) + s.c2 * (3 * u * t * t) + s.to * (t * t * t);
    };
    double lo = 0, hi = 1;
    auto coordinate = [&](Point p) { return across ? p.x : p.y; };
    bool rising = coordinate(s.to) > coordinate(from);
    for (int i = 0; i < 60; ++i) {
        double mid = (lo + hi) / 2;
        if ((coordinate(at(mid)) < level) == rising)
            lo = mid;
        else
            hi = mid;
    }
    auto [first, second] = splitPiece(from, s, (lo + hi) / 2);
    crossing = first.to;
    return keepStart ? first : second;
}

// Appends to `steps` a half-elliptic cap from centre + start through centre + middle to centre − start, in
// `pieces` curves; `start` and `middle` are the half-axes as vectors in fractions of the group.
void addCap(std::vector<Step>& steps, Point centre, Point start, Point middle, int pieces)
{
    auto at = [&](double a) { return centre + start * std::cos(a) + middle * std::sin(a); };
    auto tangent = [&](double a) { return middle * std::cos(a) - start * std::sin(a); };
    double step = M_PI / pieces;
    double handle = 4.0 / 3 * std::tan(step / 4);
    for (int k = 0; k < pieces; ++k) {
        double a0 = k * step, a1 = (k + 1) * step;
        Point to = at(a1), c1 = at(a0) + tangent(a0) * handle, c2 = to - tangent(a1) * handle;
        steps.push_back({ 'X', to.x, to.y, 0, c1.x, c1.y, c2.x, c2.y });
    }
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

// MARK: Speak no evil

// One fingertip of the front hand: a half-round cap whose middle is the tip, on fingers slanting 0.7012 across for
// every 1 up; the cap's centre, the half-axis towards the finger's lower edge and the half-axis towards the tip.
struct Cap {
    Point centre, toLowerEdge, toTip;
};

Cap frontFingertip(Point tip)
{
    return { tip + Point { -0.01238, 0.01766 }, { 0.01305, 0.01675 }, { 0.01238, -0.01766 } };
}

// The same cap on the back hand, the front hand mirrored in the group's middle.
Cap backFingertip(Point frontTip)
{
    Cap c = frontFingertip(frontTip);
    return { { 1 - c.centre.x, c.centre.y }, { -c.toLowerEdge.x, c.toLowerEdge.y }, { -c.toTip.x, c.toTip.y } };
}

void drawSpeakNoEvil(const gfx::Rect& frame, const gfx::Color& monkeyFace, const gfx::Color& monkeyFill)
{
    gfx::Rect g = snapGroup(frame, { 0.03, -0.5, 1 }, { 0.98301, 0.2, 0.3 }, { 0.15, 0.5, 0 }, { 0.85421, 0.08, 0.42 });

    // The fill path's small shapes, from which the face path's openings are moved copies.
    Contour rightNostril = exact({ 0.51049, 0.44231 },
        { curve(0.51561, 0.44430, 0.51208, 0.44365, 0.51386, 0.44430),
            curve(0.52390, 0.43803, 0.51886, 0.44430, 0.52206, 0.44208), line(0.55006, 0.38066),
            curve(0.54692, 0.36243, 0.55290, 0.37446, 0.55149, 0.36630),
            curve(0.53352, 0.36671, 0.54235, 0.35858, 0.53635, 0.36048), line(0.50736, 0.42407),
            curve(0.51049, 0.44231, 0.50452, 0.43028, 0.50593, 0.43845) });
    Contour rightEye = exact({ 0.59490, 0.21702 },
        { curve(0.64033, 0.15523, 0.59490, 0.18290, 0.61525, 0.15523),
            curve(0.68575, 0.21702, 0.66542, 0.15523, 0.68575, 0.18290),
            curve(0.64033, 0.27880, 0.68575, 0.25115, 0.66542, 0.27880),
            curve(0.59490, 0.21702, 0.61525, 0.27880, 0.59490, 0.25115) });
    Contour rightMouthCorner = exact({ 0.68575, 0.66277 },
        { line(0.66597, 0.66277), line(0.67845, 0.68924), line(0.68575, 0.68924),
            curve(0.69548, 0.67601, 0.69113, 0.68924, 0.69548, 0.68332),
            curve(0.68575, 0.66277, 0.69548, 0.66869, 0.69113, 0.66277) });

    // The face path: the mask, clockwise from near the top of the right brow lobe.
    Contour mask = outline({ { 'C', 0.64641, 0.09693 }, { 'C', 0.69932, 0.13300 }, { 'C', 0.72542, 0.22683, 'V' },
        { 'C', 0.68939, 0.37119 }, { 'C', 0.74102, 0.48200 }, { 'C', 0.75424, 0.61927, 'V' }, { 'C', 0.66780, 0.84800 },
        { 'C', 0.49837, 0.94960, 'H' }, { 'C', 0.32880, 0.84800 }, { 'C', 0.24252, 0.61927, 'V' },
        { 'C', 0.24894, 0.55064 }, { 'C', 0.30736, 0.37119 }, { 'C', 0.27133, 0.22683, 'V' }, { 'C', 0.29728, 0.13300 },
        { 'C', 0.36860, 0.09452, 'H' }, { 'C', 0.44484, 0.10900 }, { 'C', 0.50018, 0.15371, 'K' },
        { 'C', 0.55384, 0.10900 }, { 'C', 0.62814, 0.09452, 'H' } });
    // The pupils are crescents opening towards the upper right, moved, not mirrored, so that both look one way.
    Contour rightPupil = exact({ 0.63060, 0.19937 },
        { curve(0.65331, 0.23026, 0.63060, 0.21640, 0.64078, 0.23026),
            curve(0.66147, 0.22811, 0.65619, 0.23026, 0.65894, 0.22946),
            curve(0.64033, 0.24791, 0.65818, 0.23966, 0.64997, 0.24791),
            curve(0.61761, 0.21702, 0.62781, 0.24791, 0.61761, 0.23405),
            curve(0.63218, 0.18828, 0.61761, 0.20391, 0.62369, 0.19275),
            curve(0.63060, 0.19937, 0.63119, 0.19173, 0.63060, 0.19545) });
    Contour leftPupil = rightPupil.moved(-0.28067);
    // The openings lie a hair left of the shapes the fill path paints over them.
    constexpr double shiftLeft = -0.00162;
    Contour rightEyeOpening = rightEye.moved(shiftLeft).reversed().startingAt(Point { 0.63871, 0.15524 });
    Contour leftEyeOpening = rightEyeOpening.moved(-0.28068);
    // The nostril opening starts on its upper end, which is split there.
    Contour rightNostrilOpening;
    {
        Contour moved = rightNostril.moved(-0.00163);
        Point from = moved.segments[3].to, crossing;
        Segment first = splitAtLevel(from, moved.segments[4], 0.53217, true, crossing, true);
        Segment second = splitAtLevel(from, moved.segments[4], 0.53217, false, crossing, true);
        rightNostrilOpening.start = crossing;
        rightNostrilOpening.segments.push_back(second);
        for (size_t k : { 5, 6, 0, 1, 2, 3 })
            rightNostrilOpening.segments.push_back(moved.segments[k]);
        rightNostrilOpening.segments.push_back(first);
    }
    // The left one mirrors it about the chin's vertical; its short first piece is straight.
    Contour leftNostrilOpening = rightNostrilOpening;
    leftNostrilOpening.segments[0].curve = false;
    leftNostrilOpening = leftNostrilOpening.mirrored(0.99674).reversed().startingAt(Point { 0.45188, 0.36210 });
    // A thin sliver at the right mouth corner, under the fill path's mouth corner.
    Contour sliver = exact({ 0.68414, 0.66276 },
        { line(0.31210, 0.66276), line(0.68133, 0.66277), curve(0.68377, 0.66318, 0.68183, 0.66278, 0.68377, 0.66318),
            curve(0.69107, 0.67533, 0.68423, 0.66336, 0.69107, 0.67533),
            curve(0.68435, 0.68860, 0.69107, 0.67668, 0.68435, 0.68860),
            curve(0.68148, 0.68924, 0.68414, 0.68924, 0.68322, 0.68924), line(0.68414, 0.68924),
            curve(0.69386, 0.67601, 0.68951, 0.68924, 0.69386, 0.68331),
            curve(0.68414, 0.66276, 0.69386, 0.66869, 0.68951, 0.66276) });

    paint(g,
        { mask, rightPupil, leftPupil, rightEyeOpening, leftEyeOpening, rightNostrilOpening, leftNostrilOpening,
            sliver },
        monkeyFace);

    // The front hand reaches up from the lower left, its four fingers and thumb pointing up and to the right;
    // counter-clockwise from its palm's straight right edge, which carries on as the lowest finger's lower edge.
    const Point frontTips[4]
        = { { 0.69417, 0.54782 }, { 0.69248, 0.46295 }, { 0.67378, 0.40236 }, { 0.61646, 0.39682 } };
    const Point slits[3][2] = { { { 0.52387, 0.75523 }, { 0.51777, 0.74733 } },
        { { 0.49258, 0.71258 }, { 0.48565, 0.70565 } }, { { 0.46137, 0.66982 }, { 0.45376, 0.66426 } } };
    std::vector<Step> front { { 'L', 0.54146, 0.80100 } };
    for (int f = 0; f < 4; ++f) {
        Cap c = frontFingertip(frontTips[f]);
        Point lowerEnd = c.centre + c.toLowerEdge;
        front.push_back({ 'L', lowerEnd.x, lowerEnd.y });
        addCap(front, c.centre, c.toLowerEdge, c.toTip, 2);
        if (f < 3) {
            front.push_back({ 'L', slits[f][0].x, slits[f][0].y });
            front.push_back({ 'L', slits[f][1].x, slits[f][1].y });
        }
    }
    // Down the last finger's upper edge into the thumb's notch, up and round the thumb, down its outer edge.
    front.insert(front.end(), { { 'L', 0.41930, 0.64253 }, { 'L', 0.37570, 0.70474 }, { 'L', 0.45154, 0.54367 } });
    addCap(front, { 0.43626, 0.53050 }, { 0.01528, 0.01317 }, { 0.00974, -0.02068 }, 3);
    front.insert(front.end(),
        { { 'L', 0.29097, 0.79329 }, { 'C', 0.28000, 0.86500, 'V' }, { 'C', 0.29500, 0.92000 },
            { 'C', 0.31141, 0.94752 }, { 'C', 0.37000, 0.98382, 'H' }, { 'C', 0.43436, 0.95368 },
            { 'L', 0.43703, 0.94988 }, { 'L', 0.48514, 0.88129 }, { 'L', 0.54029, 0.80266 } });
    Contour frontHand = outline(front);

    // The back hand mirrors the front one behind it; only what sticks out is drawn, each part cut off a narrow gap
    // from the front hand's nearest edge.
    auto backTip = [&](int f, bool clockwise, std::vector<Step> before, std::vector<Step> after) {
        Cap c = backFingertip(frontTips[f]);
        std::vector<Step> steps = std::move(before);
        addCap(steps, c.centre, clockwise ? c.toLowerEdge : Point {} - c.toLowerEdge, c.toTip, 2);
        steps.insert(steps.end(), after.begin(), after.end());
        return steps;
    };
    auto upperEnd = [&](int f) {
        Cap c = backFingertip(frontTips[f]);
        return c.centre - c.toLowerEdge;
    };
    auto lowerEnd = [&](int f) {
        Cap c = backFingertip(frontTips[f]);
        return c.centre + c.toLowerEdge;
    };
    // Its first finger's tip, cut off round the front thumb's tip.
    Point u3 = upperEnd(3);
    Contour backFirst
        = outline(backTip(3, false, { { 'L', u3.x, u3.y } },
                      { { 'L', 0.42284, 0.48829, 'K' }, { 'C', 0.43931, 0.48333 }, { 'C', 0.45646, 0.48766 },
                          { 'C', 0.46800, 0.50800 }, { 'C', 0.47086, 0.53868, 'K' }, { 'L', 0.48935, 0.51230 } }))
              .startingAt(Point { 0.38353, 0.39682 });
    // Its second finger's tip, cut parallel to the front thumb's outer edge.
    Point u2 = upperEnd(2);
    Contour backSecond
        = outline(backTip(2, false, { { 'L', u2.x, u2.y } },
                      { { 'L', 0.39430, 0.53485 }, { 'L', 0.40728, 0.50729 }, { 'C', 0.41578, 0.49466 } }))
              .startingAt(Point { 0.32622, 0.40236 });
    // Its third finger's tip, clockwise, and its fourth, likewise cut.
    Point l1 = lowerEnd(1);
    Contour backThird
        = outline(backTip(1, true, { { 'L', l1.x, l1.y } }, { { 'L', 0.38966, 0.54470 }, { 'L', 0.36971, 0.58705 } }));
    Point u0 = upperEnd(0);
    Contour backFourth
        = outline(backTip(0, false, { { 'L', 0.34512, 0.63925 }, { 'L', 0.36507, 0.59688 }, { 'L', u0.x, u0.y } }, {}));
    // Its palm at the lower right, cut parallel to the front hand's lowest finger.
    Contour backPalm = outline({ { 'L', 0.65241, 0.67312 }, { 'L', 0.51065, 0.87528 }, { 'L', 0.51485, 0.88129 },
        { 'L', 0.56297, 0.94988 }, { 'L', 0.56564, 0.95368 },
        { 'X', 0.68860, 0.94752, 0, 0.59491, 0.99500, 0.66000, 0.99500 }, { 'C', 0.70903, 0.79329 } });

    // The fur below the chin, between the two palms.
    Contour fur = outline({ { 'C', 0.55450, 0.96815, 'K' }, { 'L', 0.53860, 0.94548, 'K' },
        { 'C', 0.50000, 0.94960, 'H' }, { 'C', 0.46139, 0.94551, 'K' }, { 'L', 0.44550, 0.96815 },
        { 'C', 0.42448, 0.98300, 'V' }, { 'X', 0.50000, 1.00000, 0, 0.42448, 0.99238, 0.45831, 1.00000 },
        { 'X', 0.57546, 0.98300, 0, 0.54169, 1.00000, 0.57546, 0.99238 } });

    // The ears, counter-clockwise, each with a hooked slit cut in from its inner edge and a narrow lower part that
    // keeps clear of the head.
    Contour rightEar = outline({ { 'C', 0.89386, 0.13759, 'H' }, { 'C', 0.85000, 0.15500 }, { 'C', 0.82000, 0.20500 },
        { 'C', 0.81771, 0.28066, 'K' }, { 'C', 0.87233, 0.29536 },
        { 'X', 0.87440, 0.31387, 0, 0.88300, 0.29536, 0.88500, 0.31387 }, { 'C', 0.79880, 0.32959, 'K' },
        { 'C', 0.79543, 0.34648, 'V' }, { 'C', 0.82300, 0.42500 }, { 'C', 0.86200, 0.51000 },
        { 'C', 0.88119, 0.56814, 'H' }, { 'C', 0.90800, 0.55000 }, { 'C', 0.93800, 0.47000 }, { 'C', 0.98000, 0.38500 },
        { 'C', 1.00000, 0.29926, 'V' }, { 'C', 0.98700, 0.21500 }, { 'C', 0.94500, 0.15800 } });
    Contour leftEar = outline({ { 'C', 0.18079, 0.41963 }, { 'C', 0.19900, 0.38000 }, { 'C', 0.20817, 0.34648, 'V' },
        { 'C', 0.20120, 0.32959, 'K' }, { 'C', 0.12560, 0.31387 },
        { 'X', 0.12767, 0.29536, 0, 0.11500, 0.31387, 0.11700, 0.29536 }, { 'C', 0.18229, 0.28066, 'K' },
        { 'C', 0.18100, 0.23500 }, { 'C', 0.17300, 0.19500 }, { 'C', 0.15000, 0.15500 }, { 'C', 0.10614, 0.13759, 'H' },
        { 'C', 0.05500, 0.15800 }, { 'C', 0.01300, 0.21500 }, { 'C', 0.00000, 0.29926, 'V' }, { 'C', 0.00800, 0.36000 },
        { 'C', 0.02500, 0.41000 }, { 'C', 0.06200, 0.47000 }, { 'C', 0.09200, 0.55000 }, { 'C', 0.11881, 0.56814, 'H' },
        { 'C', 0.13600, 0.50500 } });

    // The head: a band of fur round the face, open at the bottom, whose inner edge runs along the mask's outline a
    // hair to the right of it, from low on the left cheek over both brow lobes to low on the right cheek.
    constexpr double level = 0.78087, shift = 0.0016;
    std::vector<Step> head { { 'C', 0.20031, 0.16082 }, { 'C', 0.21800, 0.25500 }, { 'C', 0.22763, 0.34648, 'V' },
        { 'C', 0.19500, 0.41500 }, { 'C', 0.14536, 0.51765, 'V' }, { 'C', 0.15200, 0.62000 }, { 'C', 0.18000, 0.72000 },
        { 'C', 0.22000, 0.81500 }, { 'C', 0.26527, 0.88577, 'K' } };
    {
        auto from = [&](size_t k) { return k == 0 ? mask.start : mask.segments[k - 1].to; };
        std::vector<Segment> inner;
        Point leftEnd, rightEnd;
        inner.push_back(splitAtLevel(from(8), mask.segments[8], level, false, leftEnd));
        for (size_t k : { 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 0, 1, 2, 3, 4 })
            inner.push_back(mask.segments[k]);
        inner.push_back(splitAtLevel(from(5), mask.segments[5], level, true, rightEnd));
        head.push_back({ 'L', leftEnd.x + shift, leftEnd.y });
        for (const auto& piece : inner)
            head.push_back({ 'X', piece.to.x + shift, piece.to.y, 0, piece.c1.x + shift, piece.c1.y, piece.c2.x + shift,
                piece.c2.y });
    }
    head.insert(head.end(),
        { { 'L', 0.75175, 0.86249, 'K' }, { 'C', 0.78500, 0.80500 }, { 'C', 0.82200, 0.72000 },
            { 'C', 0.84600, 0.62000 }, { 'C', 0.85139, 0.51765, 'V' }, { 'C', 0.80500, 0.41500 },
            { 'C', 0.77597, 0.34648, 'V' }, { 'C', 0.80105, 0.16350 }, { 'C', 0.75800, 0.08500 },
            { 'C', 0.66000, 0.02300 }, { 'C', 0.50000, 0.00000, 'H' }, { 'C', 0.34000, 0.02300 },
            { 'C', 0.24200, 0.08500 } });
    Contour headBand = outline(head);

    paint(g,
        { rightNostril, rightPupil.reversed().startingAt(Point { 0.61761, 0.21702 }), rightEye,
            rightNostril.mirrored(1).reversed().startingAt(Point { 0.47610, 0.43803 }), backFirst, fur, rightEar,
            leftEar, backSecond, rightMouthCorner, frontHand, backPalm,
            rightMouthCorner.mirrored(1).reversed().startingAt(Point { 0.30400, 0.67601 }), headBand,
            leftPupil.reversed().startingAt(Point { 0.33696, 0.21702 }), rightEye.moved(-0.28067), backFourth,
            backThird },
        monkeyFill);
}

// MARK: Hear no evil

void drawHearNoEvil(const gfx::Rect& frame, const gfx::Color& monkeyFace, const gfx::Color& monkeyFill)
{
    gfx::Rect g
        = snapGroup(frame, { 0.01, 0.5, 0 }, { 0.99021, 0.48, 0.02 }, { 0.15, 0.5, 0 }, { 0.85421, 0.08, 0.42 });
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
        { 'L', 0.22584, 0.30000 }, { 'L', 0.22588, 0.20000 }, { 'L', 0.22592, 0.11784 }, { 'C', 0.20841, 0.09421, 'H' },
        { 'C', 0.19072, 0.11784 }, { 'L', 0.19072, 0.40404 }, { 'L', 0.18248, 0.40414 }, { 'L', 0.18248, 0.05869 },
        { 'C', 0.16521, 0.03432, 'H' }, { 'C', 0.14761, 0.05869 }, { 'L', 0.14761, 0.40414 }, { 'L', 0.13918, 0.40404 },
        { 'L', 0.13918, 0.03237 }, { 'C', 0.12202, 0.00800, 'H' }, { 'C', 0.10450, 0.03237 }, { 'L', 0.10450, 0.40404 },
        { 'L', 0.09617, 0.40414 }, { 'L', 0.09617, 0.08213 }, { 'C', 0.07880, 0.05776, 'H' }, { 'C', 0.06105, 0.08213 },
        { 'L', 0.06105, 0.50658 }, { 'L', 0.03451, 0.31535 }, { 'C', 0.01407, 0.29790, 'H' }, { 'C', 0.00033, 0.32839 },
        { 'L', 0.02267, 0.48929 }, { 'L', 0.04501, 0.65019 }, { 'C', 0.06600, 0.70200 }, { 'C', 0.09800, 0.73400 },
        { 'C', 0.13575, 0.74268, 'H' }, { 'C', 0.16800, 0.72400 }, { 'C', 0.19800, 0.67600 } });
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
            leftPupil.startingAt(Point { 0.34249, 0.21702 }), leftEye,
            leftNostril.startingAt(Point { 0.45273, 0.38067 }) },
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
        crownSteps.push_back(
            { 'X', piece.to.x + shift, piece.to.y, 0, piece.c1.x + shift, piece.c1.y, piece.c2.x + shift, piece.c2.y });
    crownSteps.insert(crownSteps.end(),
        { { 'L', 0.76207, 0.34482, 'K' }, { 'C', 0.81180, 0.25800, 'V' }, { 'C', 0.80104, 0.16351 },
            { 'C', 0.78200, 0.10800 }, { 'C', 0.73800, 0.05800 }, { 'C', 0.64000, 0.01300 },
            { 'C', 0.50000, 0.00000, 'H' }, { 'C', 0.36000, 0.01300 }, { 'C', 0.26200, 0.05800 },
            { 'C', 0.21800, 0.10800 } });
    Contour crown = outline(crownSteps);

    // The chin band: a crescent under the mask's chin, counter-clockwise from its right end.
    Contour chinBand = outline({ { 'C', 0.76882, 0.83687, 'K' }, { 'C', 0.71001, 0.80442, 'K' },
        { 'C', 0.50000, 0.94959, 'H' }, { 'C', 0.28999, 0.80442, 'K' }, { 'C', 0.22945, 0.83709, 'K' },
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
        { 'C', 0.14903, 0.45667 }, { 'L', 0.17031, 0.34238 }, { 'C', 0.18712, 0.31027, 'K' }, { 'C', 0.12921, 0.31388 },
        { 'X', 0.13129, 0.29537, 0, 0.11900, 0.31388, 0.12100, 0.29537 }, { 'C', 0.18686, 0.28209, 'K' },
        { 'C', 0.17500, 0.20000 }, { 'C', 0.14500, 0.15200 }, { 'C', 0.10615, 0.13758, 'H' }, { 'C', 0.05000, 0.16500 },
        { 'C', 0.01200, 0.22000 }, { 'C', 0.00000, 0.29927, 'V' }, { 'C', 0.01000, 0.38500 } });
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
        { 'L', 0.46075, 0.28922 }, { 'C', 0.45189, 0.25746, 'H' }, { 'C', 0.43342, 0.26500 }, { 'L', 0.33856, 0.52746 },
        { 'L', 0.33016, 0.52746 }, { 'L', 0.44260, 0.20265 }, { 'C', 0.43056, 0.17765, 'H' }, { 'C', 0.40804, 0.18565 },
        { 'L', 0.29859, 0.50186 }, { 'L', 0.29019, 0.50186 }, { 'L', 0.41087, 0.15321 }, { 'C', 0.39874, 0.12821, 'H' },
        { 'C', 0.37632, 0.13621 }, { 'L', 0.25861, 0.47626 }, { 'L', 0.25021, 0.47626 }, { 'L', 0.35531, 0.17262 },
        { 'C', 0.34307, 0.14762, 'H' }, { 'C', 0.32044, 0.15562 }, { 'L', 0.18625, 0.54328 }, { 'L', 0.17900, 0.54400 },
        { 'L', 0.21631, 0.34370 }, { 'C', 0.20794, 0.32657, 'H' }, { 'C', 0.18608, 0.34370 }, { 'L', 0.12646, 0.66374 },
        { 'C', 0.13300, 0.72000 }, { 'C', 0.15300, 0.77300 }, { 'C', 0.18172, 0.80126 }, { 'C', 0.22500, 0.81349, 'H' },
        { 'C', 0.26800, 0.79800 }, { 'C', 0.29979, 0.75420 }, { 'L', 0.33284, 0.65875 } });
    // The right hand mirrors it in the same order, so it runs clockwise; it starts at the foot of the thumb.
    Contour rightHand = leftHand.mirrored(1).startingAt(Point { 0.87354, 0.66374 });

    Contour bar = exact({ 0.34847, 0.66276 },
        { line(0.33931, 0.68924), line(0.66070, 0.68924), line(0.65153, 0.66276), line(0.34847, 0.66276) });

    paint(g, { crown, chinBand, rightNostrilFill, leftEar, leftHand, leftNostrilFill, rightEar, bar, rightHand },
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
    registry.add(introMonkeys, makeSelector("drawSpeakNoEvil", { "frame", "monkeyFace", "monkeyFill" }),
        monkeyEntry<drawSpeakNoEvil>);
    registry.add(introMonkeys, makeSelector("drawHearNoEvil", { "frame", "monkeyFace", "monkeyFill" }),
        monkeyEntry<drawHearNoEvil>);
    registry.add(introMonkeys, makeSelector("drawSeeNoEvil3", { "frame", "monkeyFace", "monkeyFill" }),
        monkeyEntry<drawSeeNoEvil3>);
}

}
