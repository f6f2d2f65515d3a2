// Menu icons: the text tool drawings (text box, letter and the three alignments), the pointer arrow, the folded
// map that turns into a satellite, the push pin, the image-data sheet, the phone sending a signal, the wireframe and
// solid view cones, the tape measure, the tiled floor and the cine lens, and their registration under their selectors.

#include "app/art/MenuButtons.h"

#include "app/art/ArtGeometry.h"
#include "app/art/ArtInternal.h"
#include "app/art/DrawingRegistry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace orv {

namespace {

using Direction = GroupPath::Direction;

// MARK: Text box

// One step of a closed outline: a straight piece or a small rounding to the point.
struct Step {
    bool curve;
    double x, y;
};

// Appends a closed outline that starts at the first step's point and ends with a step back to it. A rounding's
// handles follow the pieces on either side (between two roundings, the chord of their outer ends) towards where
// those directions meet, as far as suits the angle turned (0.552 of the way for a right angle), or a third of the
// chord when they don't meet ahead.
void roundedOutline(GroupPath& p, const std::vector<Step>& steps)
{
    size_t n = steps.size() - 1; // The last step returns to the first point.
    auto point = [&](size_t k) { return gfx::Point { steps[k % n].x, steps[k % n].y }; };
    auto arrivesCurved = [&](size_t k) { return steps[k % n == 0 ? n : k % n].curve; };
    auto minus = [](gfx::Point a, gfx::Point b) { return gfx::Point { a.x - b.x, a.y - b.y }; };
    auto endTangent = [&](size_t k) {
        return arrivesCurved(k + 1) ? minus(point(k + 1), point(k + n - 1)) : minus(point(k + 1), point(k));
    };
    auto startTangent = [&](size_t k) {
        return arrivesCurved(k + n - 1) ? endTangent(k + n - 1) : minus(point(k + n - 1), point(k + n - 2));
    };
    p.move(steps[0].x, steps[0].y);
    for (size_t k = 1; k <= n; ++k) {
        gfx::Point to = point(k);
        if (!steps[k].curve) {
            p.line(to.x, to.y);
            continue;
        }
        gfx::Point from = point(k + n - 1), t0 = startTangent(k), t1 = endTangent(k);
        gfx::Point chord = minus(to, from);
        double cross = t0.x * t1.y - t0.y * t1.x;
        double length = std::hypot(chord.x, chord.y);
        gfx::Point c1, c2;
        double a = cross == 0 ? -1 : (chord.x * t1.y - chord.y * t1.x) / cross;
        double b = cross == 0 ? -1 : (t0.x * chord.y - t0.y * chord.x) / cross;
        if (a > 0 && b > 0) {
            gfx::Point corner { from.x + t0.x * a, from.y + t0.y * a };
            double turn = std::acos(
                std::clamp((t0.x * t1.x + t0.y * t1.y) / (std::hypot(t0.x, t0.y) * std::hypot(t1.x, t1.y)), -1.0, 1.0));
            double k = turn > 1e-6 ? 4.0 / 3 * std::tan(turn / 4) / std::tan(turn / 2) : 2.0 / 3;
            c1 = { from.x + (corner.x - from.x) * k, from.y + (corner.y - from.y) * k };
            c2 = { to.x + (corner.x - to.x) * k, to.y + (corner.y - to.y) * k };
        } else {
            double l0 = std::hypot(t0.x, t0.y), l1 = std::hypot(t1.x, t1.y);
            c1 = { from.x + t0.x / l0 * length / 3, from.y + t0.y / l0 * length / 3 };
            c2 = { to.x - t1.x / l1 * length / 3, to.y - t1.y / l1 * length / 3 };
        }
        p.curve(to.x, to.y, c1.x, c1.y, c2.x, c2.y);
    }
    p.close();
}

void drawTextTool(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g
        = snapGroup(frame, { 0.12501, 0.5, 0 }, { 0.87501, 0.5, 0 }, { 0.125, 0.5, 0 }, { 0.87652, 0.38, 0.12 });
    GroupPath p(g);
    constexpr bool L = false, C = true;
    // The handles' holes, anticlockwise: bottom right, bottom left, top right, top left.
    roundedOutline(p,
        { { L, 0.95846, 0.83453 }, { L, 0.83451, 0.83453 }, { L, 0.83451, 0.95845 }, { L, 0.95319, 0.95810 },
            { C, 0.95823, 0.95020 }, { L, 0.95846, 0.89651 }, { L, 0.95846, 0.83453 } });
    roundedOutline(p,
        { { L, 0.16551, 0.95849 }, { L, 0.16551, 0.83455 }, { L, 0.04157, 0.83455 }, { L, 0.04192, 0.95321 },
            { C, 0.04982, 0.95825 }, { L, 0.10353, 0.95849 }, { L, 0.16551, 0.95849 } });
    roundedOutline(p,
        { { L, 0.83412, 0.16572 }, { L, 0.95758, 0.16572 }, { L, 0.95836, 0.16231 }, { L, 0.95859, 0.04907 },
            { C, 0.94928, 0.04172 }, { L, 0.84187, 0.04180 }, { L, 0.83412, 0.04254 }, { L, 0.83412, 0.16572 } });
    roundedOutline(p,
        { { L, 0.16552, 0.16608 }, { L, 0.16552, 0.04265 }, { L, 0.16210, 0.04186 }, { L, 0.04884, 0.04164 },
            { C, 0.04149, 0.05095 }, { L, 0.04157, 0.15834 }, { L, 0.04232, 0.16608 }, { L, 0.16552, 0.16608 } });
    // The inside of the box, anticlockwise, notched at each handle.
    roundedOutline(p,
        { { L, 0.79120, 0.08461 }, { L, 0.20880, 0.08461 }, { L, 0.20876, 0.18278 }, { C, 0.18234, 0.20896 },
            { L, 0.09446, 0.20899 }, { L, 0.08449, 0.20899 }, { L, 0.08449, 0.79126 }, { L, 0.18382, 0.79130 },
            { C, 0.20873, 0.81600 }, { L, 0.20880, 0.88043 }, { L, 0.20880, 0.91578 }, { L, 0.79120, 0.91578 },
            { L, 0.79120, 0.90480 }, { L, 0.79122, 0.81792 }, { C, 0.81812, 0.79127 }, { L, 0.90112, 0.79125 },
            { L, 0.91569, 0.79125 }, { L, 0.91569, 0.20899 }, { L, 0.82059, 0.20898 }, { C, 0.79121, 0.17988 },
            { L, 0.79120, 0.08461 } });
    // The handles and bars, clockwise.
    roundedOutline(p,
        { { L, 1, 0.01391 }, { L, 1, 0.19550 }, { C, 0.95952, 0.20917 }, { L, 0.95952, 0.79165 }, { C, 1, 0.80473 },
            { L, 1, 1 }, { L, 0.80469, 1 }, { C, 0.79101, 0.95953 }, { L, 0.20866, 0.95953 }, { C, 0.19531, 1 },
            { L, 0, 1 }, { L, 0, 0.80473 }, { C, 0.04048, 0.79106 }, { L, 0.04048, 0.20884 }, { C, 0, 0.19550 },
            { L, 0, 0.01391 }, { C, 0.02863, 0.00001 }, { L, 0.18487, 0.00030 }, { C, 0.20876, 0.02366 },
            { L, 0.20879, 0.04081 }, { L, 0.79120, 0.04081 }, { L, 0.79120, 0.02755 }, { C, 0.81805, 0.00028 },
            { L, 0.97137, 0.00001 }, { C, 1, 0.01391 } });
    // The A's counter, anticlockwise, then its outline, clockwise, with round feet and apex.
    roundedOutline(p,
        { { L, 0.40698, 0.58268 }, { L, 0.61319, 0.58268 }, { L, 0.51112, 0.27651 }, { L, 0.50913, 0.27635 },
            { L, 0.40698, 0.58268 } });
    roundedOutline(p,
        { { L, 0.39289, 0.62505 }, { L, 0.35736, 0.73142 }, { L, 0.34963, 0.75446 }, { C, 0.32184, 0.77155 },
            { C, 0.30986, 0.74122 }, { L, 0.38324, 0.52071 }, { L, 0.48841, 0.20521 }, { C, 0.50778, 0.18773 },
            { C, 0.53135, 0.20463 }, { L, 0.68340, 0.66030 }, { L, 0.71153, 0.74523 }, { C, 0.69902, 0.77134 },
            { C, 0.67238, 0.75971 }, { L, 0.67008, 0.75331 }, { L, 0.63099, 0.63515 }, { C, 0.61677, 0.62485 },
            { L, 0.40301, 0.62505 }, { L, 0.39289, 0.62505 } });
    fillWith(p.path(), fillColor);
}

// MARK: Wireframe view cone

void drawWireframe(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, { 0.1125, -0.5, 1 }, { 0.9125, 0.5, 0 }, { 0.1, -0.5, 1 }, { 0.9125, 0.5, 0 });
    GroupPath p(g);
    constexpr bool L = false, C = true;
    // The dashes of the two hidden edges, anticlockwise: the lower line's third, fourth, second and first, then the
    // upper line's second, third, fourth and first.
    roundedOutline(p,
        { { L, 0.59346, 0.78449 }, { L, 0.60443, 0.80866 }, { C, 0.62881, 0.81788 }, { C, 0.64039, 0.80224 },
            { C, 0.63900, 0.79581 }, { L, 0.62803, 0.77166 }, { C, 0.60365, 0.76243 }, { C, 0.59346, 0.78449 } });
    roundedOutline(p,
        { { L, 0.63729, 0.88116 }, { L, 0.64825, 0.90533 }, { C, 0.67262, 0.91455 }, { C, 0.68423, 0.89891 },
            { C, 0.68283, 0.89249 }, { L, 0.67187, 0.86833 }, { C, 0.64749, 0.85910 }, { C, 0.63729, 0.88116 } });
    roundedOutline(p,
        { { L, 0.54963, 0.68781 }, { L, 0.56059, 0.71198 }, { C, 0.58497, 0.72120 }, { C, 0.59656, 0.70556 },
            { C, 0.59516, 0.69914 }, { L, 0.58421, 0.67498 }, { C, 0.55983, 0.66577 }, { C, 0.54963, 0.68781 } });
    roundedOutline(p,
        { { L, 0.55274, 0.60889 }, { C, 0.55134, 0.60248 }, { L, 0.54037, 0.57831 }, { C, 0.51599, 0.56908 },
            { C, 0.50580, 0.59114 }, { L, 0.51676, 0.61531 }, { C, 0.54115, 0.62454 }, { C, 0.55274, 0.60889 } });
    roundedOutline(p,
        { { L, 0.58467, 0.32517 }, { L, 0.59560, 0.30098 }, { C, 0.59699, 0.29459 }, { C, 0.58537, 0.27894 },
            { C, 0.56099, 0.28820 }, { L, 0.55008, 0.31237 }, { C, 0.56031, 0.33443 }, { C, 0.58467, 0.32517 } });
    roundedOutline(p,
        { { L, 0.62836, 0.22844 }, { L, 0.63928, 0.20426 }, { C, 0.64067, 0.19786 }, { C, 0.62905, 0.18221 },
            { C, 0.60467, 0.19147 }, { L, 0.59376, 0.21564 }, { C, 0.60400, 0.23769 }, { C, 0.62836, 0.22844 } });
    roundedOutline(p,
        { { L, 0.67204, 0.13171 }, { L, 0.68296, 0.10753 }, { C, 0.68435, 0.10113 }, { C, 0.67273, 0.08548 },
            { C, 0.64836, 0.09474 }, { L, 0.63745, 0.11892 }, { C, 0.64768, 0.14097 }, { C, 0.67204, 0.13171 } });
    roundedOutline(p,
        { { L, 0.51731, 0.38492 }, { L, 0.50639, 0.40911 }, { C, 0.51661, 0.43114 }, { C, 0.54099, 0.42189 },
            { L, 0.55191, 0.39772 }, { C, 0.55331, 0.39132 }, { C, 0.54168, 0.37567 }, { C, 0.51731, 0.38492 } });
    // The openings between the lines, clockwise, with the bumps of the half dashes on the bar.
    roundedOutline(p,
        { { L, 0.95058, 0.48404 }, { L, 0.50896, 0.48404 }, { C, 0.49800, 0.47240 }, { C, 0.47363, 0.48165 },
            { L, 0.47255, 0.48404 }, { L, 0.15405, 0.48404 }, { L, 0.10203, 0.33714 }, { L, 0.69598, 0.04005 },
            { L, 0.95058, 0.48404 } });
    roundedOutline(p,
        { { L, 0.12075, 0.50085 }, { L, 0.07789, 0.61716 }, { L, 0.03827, 0.50012 }, { L, 0.07950, 0.38433 },
            { L, 0.12075, 0.50085 } });
    roundedOutline(p,
        { { L, 0.47257, 0.51785 }, { L, 0.47293, 0.51864 }, { C, 0.49731, 0.52786 }, { C, 0.50777, 0.51785 },
            { L, 0.95052, 0.51785 }, { L, 0.69597, 0.96002 }, { L, 0.09981, 0.66463 }, { L, 0.15388, 0.51785 },
            { L, 0.47257, 0.51785 } });
    // The outer contour, anticlockwise, its six outer corners rounded.
    roundedOutline(p,
        { { L, 0.70020, 0.00032 }, { C, 0.69469, 0.00206 }, { L, 0.07051, 0.31426 }, { C, 0.06176, 0.32387 },
            { L, 0.00089, 0.49482 }, { C, 0.00082, 0.50495 }, { L, 0.05928, 0.67763 }, { C, 0.06817, 0.68751 },
            { L, 0.69475, 0.99798 }, { C, 0.70380, 0.99998 }, { C, 0.72030, 0.99096 }, { L, 0.99790, 0.50875 },
            { C, 1, 0.50094 }, { C, 0.99791, 0.49316 }, { L, 0.72032, 0.00907 }, { C, 0.70383, 0.00002 },
            { C, 0.70020, 0.00032 } });
    fillWith(p.path(), fillColor);
}

// MARK: Lens

void drawLens(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, { 0.125, 0.5, 0 }, { 0.8625, 0.5, 0 }, { 0.2875, 0.5, 0 }, { 0.6875, 0.5, 0 });
    GroupPath p(g);
    constexpr bool L = false, C = true;
    // A grip bar, clockwise, with its rounded caps; the four stand 0.15625 of the group apart.
    auto gripBar = [&](double dy) {
        roundedOutline(p,
            { { L, 0.50839, 0.22154 + dy }, { C, 0.52542, 0.26328 + dy }, { C, 0.50985, 0.30899 + dy },
                { C, 0.48704, 0.31250 + dy }, { L, 0.35690, 0.31250 + dy }, { C, 0.32164, 0.30943 + dy },
                { C, 0.30508, 0.26797 + dy }, { C, 0.32066, 0.22226 + dy }, { C, 0.33845, 0.21876 + dy },
                { C, 0.34347, 0.21875 + dy }, { L, 0.47360, 0.21875 + dy }, { C, 0.50887, 0.22182 + dy },
                { L, 0.50839, 0.22154 + dy } });
    };
    gripBar(0);
    gripBar(0.15625);
    gripBar(0.31250);
    // The mount's window, anticlockwise.
    roundedOutline(p,
        { { L, 0.12500, 0.30769 }, { L, 0.04167, 0.30769 }, { L, 0.04167, 0.69231 }, { L, 0.12500, 0.69231 },
            { L, 0.12500, 0.30769 } });
    gripBar(0.46875);
    // The barrel's main window and its two slots, then the front's window, all anticlockwise.
    roundedOutline(p,
        { { L, 0.57816, 0.15385 }, { L, 0.25235, 0.15385 }, { C, 0.25424, 0.19578 }, { L, 0.25424, 0.77946 },
            { C, 0.25257, 0.84448 }, { C, 0.57810, 0.84579 }, { C, 0.57627, 0.80422 }, { L, 0.57627, 0.77946 },
            { C, 0.57794, 0.15552 }, { L, 0.57816, 0.15385 } });
    roundedOutline(p,
        { { L, 0.66667, 0.15385 }, { L, 0.62524, 0.15385 }, { C, 0.62712, 0.19578 }, { L, 0.62712, 0.77946 },
            { C, 0.62545, 0.84448 }, { C, 0.66667, 0.84615 }, { L, 0.66667, 0.15385 } });
    roundedOutline(p,
        { { L, 0.20528, 0.15385 }, { L, 0.16667, 0.15385 }, { L, 0.16667, 0.26817 }, { L, 0.16667, 0.73077 },
            { L, 0.16667, 0.84463 }, { L, 0.20527, 0.84615 }, { C, 0.20339, 0.80422 }, { L, 0.20339, 0.77946 },
            { C, 0.20505, 0.15552 }, { L, 0.20528, 0.15385 } });
    roundedOutline(p,
        { { L, 0.95833, 0.07692 }, { L, 0.70833, 0.07692 }, { L, 0.70833, 0.11538 }, { L, 0.70833, 0.88462 },
            { L, 0.70833, 0.92308 }, { L, 0.95833, 0.92308 }, { L, 0.95833, 0.07692 } });
    // The outline of front, barrel and mount, clockwise, its outer corners rounded.
    roundedOutline(p,
        { { L, 1, 0.03846 }, { L, 1, 0.96154 }, { C, 0.97917, 1 }, { L, 0.68750, 1 }, { C, 0.66667, 0.96154 },
            { L, 0.66667, 0.92308 }, { L, 0.14583, 0.92308 }, { C, 0.12500, 0.88462 }, { L, 0.12500, 0.76923 },
            { L, 0.02083, 0.76923 }, { C, 0, 0.73077 }, { L, 0, 0.26923 }, { C, 0.02083, 0.23077 },
            { L, 0.12500, 0.23077 }, { L, 0.12500, 0.11541 }, { C, 0.14583, 0.07692 }, { L, 0.66667, 0.07692 },
            { L, 0.66667, 0.05351 }, { L, 0.66667, 0.03846 }, { C, 0.68750, 0 }, { L, 0.97917, 0 },
            { C, 1, 0.03846 } });
    fillWith(p.path(), fillColor);
}

// MARK: Tape measure

void drawMeasure(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g
        = snapGroup(frame, { 0.1375, 0.5, 0 }, { 0.9152, 0.28, 0.22 }, { 0.26249, -0.5, 1 }, { 0.73985, 0.31, 0.19 });
    GroupPath p(g);
    constexpr bool L = false, C = true;
    // The lock button, anticlockwise, beside the case.
    roundedOutline(p,
        { { L, 0.53372, 0.09326 }, { L, 0.59944, 0.36779 }, { C, 0.61604, 0.38631 }, { C, 0.62190, 0.38472 },
            { C, 0.63312, 0.34866 }, { C, 0.62137, 0.18573 }, { C, 0.62160, 0.15636 }, { C, 0.60611, 0.14155 },
            { C, 0.56689, 0.07179 }, { C, 0.54378, 0.05525 }, { C, 0.53367, 0.09301 }, { C, 0.53372, 0.09326 } });
    // The window: a solid disc inside an open ring, both clockwise.
    p.ellipse(0.12296, 0.43799, 0.20397, 0.74077, 1, Direction::clockwise);
    p.ellipse(0.09125, 0.46144, 0.16938, 0.77450, 2, Direction::clockwise);
    // The case, the tape with its ticks and the hook, anticlockwise.
    static constexpr double ticks[6][3]
        = { { 0.56543, 0.57657, 0.58774 }, { 0.63005, 0.64121, 0.65237 }, { 0.69233, 0.70347, 0.71463 },
              { 0.75696, 0.76811, 0.77926 }, { 0.82159, 0.83273, 0.84390 }, { 0.88622, 0.89739, 0.90854 } };
    std::vector<Step> outline { { L, 1, 0.70893 }, { C, 0.97324, 0.66517 }, { L, 0.57655, 0.66517 },
        { L, 0.56551, 0.71416 }, { L, 0.56543, 0.79271 } };
    for (size_t i = 0; i < 6; ++i) {
        if (i > 0) {
            outline.push_back({ L, ticks[i][0], 0.75263 });
            outline.push_back({ L, ticks[i][0], 0.79271 });
        }
        outline.push_back({ C, ticks[i][1], 0.81096 });
        outline.push_back({ C, ticks[i][2], 0.79271 });
        outline.push_back({ L, ticks[i][2], 0.75263 });
    }
    outline.insert(outline.end(),
        { { L, 0.94648, 0.75263 }, { L, 0.94648, 0.82866 }, { L, 0.53240, 0.82866 }, { L, 0.53240, 0.70893 },
            { C, 0.53365, 0.69872 }, { L, 0.58737, 0.49551 }, { C, 0.58181, 0.40035 }, { L, 0.50311, 0.07603 },
            { C, 0.42911, 0.00029 }, { L, 0.06002, 0.04546 }, { C, 0, 0.15119 }, { L, 0, 0.81411 },
            { C, 0.06244, 0.91616 }, { L, 0.40182, 0.91616 }, { L, 0.47258, 0.91616 }, { L, 0.94648, 0.91616 },
            { L, 0.94648, 0.95624 }, { C, 0.97324, 1 }, { C, 1, 0.95624 }, { L, 1, 0.71021 }, { C, 0.99998, 0.70961 },
            { C, 1, 0.70893 } });
    roundedOutline(p, outline);
    fillWith(p.path(), fillColor);
}

// MARK: Letter

void drawLetter(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g
        = snapGroup(frame, { 0.2504, 0.47, 0.03 }, { 0.75, 0.5, 0 }, { 0.21277, 0.48, 0.02 }, { 0.7875, 0.5, 0 });
    GroupPath p(g);
    // Outline, counter-clockwise; the inner edge of the right leg passes through its marks on the way down.
    p.move(0.84783, 1)
        .lines({ { 1, 1 }, { 0.57166, 0 }, { 0.42834, 0 }, { 0, 1 }, { 0.15217, 1 }, { 0.26892, 0.71379 },
            { 0.73108, 0.71379 }, { 0.74879, 0.75710 }, { 0.78945, 0.85690 }, { 0.83011, 0.95669 }, { 0.84783, 1 } });
    p.close();
    // Counter, clockwise, so it stays open.
    p.move(0.49356, 0.16147)
        .lines({ { 0.50644, 0.16147 }, { 0.68841, 0.60776 }, { 0.31159, 0.60776 }, { 0.33011, 0.56272 },
            { 0.37560, 0.45114 }, { 0.42955, 0.31809 }, { 0.47504, 0.20651 }, { 0.49356, 0.16147 } });
    p.close();
    fillWith(p.path(), fillColor);
}

// MARK: Text alignment

// Seven bars like lines of text; the second, fifth and seventh run short from `shortFrom` to `shortTo`.
void drawAlignmentBars(const gfx::Rect& group, double shortFrom, double shortTo, const gfx::Color& fillColor)
{
    GroupPath p(group);
    auto bar = [&](double x0, double x1, double y0, double y1) {
        // From the bottom-left corner, counter-clockwise on screen.
        p.move(x0, y1).lines({ { x1, y1 }, { x1, y0 }, { x0, y0 }, { x0, y1 } });
        p.close();
    };
    bar(shortFrom, shortTo, 0.15014, 0.25023);
    bar(shortFrom, shortTo, 0.59994, 0.70003);
    bar(shortFrom, shortTo, 0.89991, 1);
    bar(0, 1, 0, 0.10009);
    bar(0, 1, 0.29997, 0.40006);
    bar(0, 1, 0.75008, 0.85017);
    bar(0, 1, 0.45011, 0.55020);
    fillWith(p.path(), fillColor);
}

void drawLeftAligned(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g
        = snapGroup(frame, { 0.25031, 0.47, 0.03 }, { 0.7375, 0.5, 0 }, { 0.19972, -0.48, 0.98 }, { 0.8, -0.5, 1 });
    drawAlignmentBars(g, 0, 0.75593, fillColor);
}

void drawCenterAligned(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g
        = snapGroup(frame, { 0.26281, 0.47, 0.03 }, { 0.7375, 0.5, 0 }, { 0.19973, -0.48, 0.98 }, { 0.8, 0.5, 0 });
    drawAlignmentBars(g, 0.12204, 0.87796, fillColor);
}

void drawRightAligned(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, { 0.2625, 0.5, 0 }, { 0.7375, 0.5, 0 }, { 0.21223, -0.48, 0.98 }, { 0.8, 0.5, 0 });
    drawAlignmentBars(g, 0.24368, 0.99961, fillColor);
}

// MARK: Arrow

void drawArrowView(const gfx::Rect& frame, const gfx::Color& fillColor, bool upwards)
{
    gfx::Rect g = snapGroup(
        frame, { 0.0175, 0.27, 0.23 }, { 0.99679, -0.27, 0.78 }, { -0.00417, -0.25, 0.75 }, { 1.00417, 0.25, 0.25 });
    GroupPath p(g);
    if (upwards)
        p.move(0.49271, 0.02066).lines({ { 0.98541, 1 }, { 0, 1 }, { 0.49271, 0.02066 } });
    else
        p.move(0.50729, 0.97934).lines({ { 1, 0 }, { 0.01459, 0 }, { 0.50729, 0.97934 } });
    p.close();
    fillWith(p.path(), fillColor);
}

// MARK: Pin

void drawPin(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, { 0.35, 0.5, 0 }, { 0.68, 0.1, 0.4 }, { 0.2625, 0.5, 0 }, { 0.875, 0.5, 0 });
    GroupPath p(g);
    // Cap, waist, collar and needle as one outline, anticlockwise from the cap's top left.
    p.move(0.18750, 0)
        .lines({ { 0.18750, 0.09156 }, { 0.35677, 0.15494 }, { 0.30729, 0.44789 }, { 0.03388, 0.51127 }, { 0, 0.61972 },
            { 0.08333, 0.61972 }, { 0.47396, 0.61972 }, { 0.47396, 1 }, { 0.52604, 1 }, { 0.52604, 0.61972 },
            { 0.91667, 0.61972 }, { 1, 0.61972 }, { 0.96617, 0.51127 }, { 0.69271, 0.44789 }, { 0.64323, 0.15494 },
            { 0.81250, 0.09156 }, { 0.81250, 0 }, { 0.18750, 0 } });
    p.close();
    fillWith(p.path(), fillColor);
}

// MARK: Solid cone and floor

void drawSides(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, { 0.15, 0.5, 0 }, { 0.85933, -0.25, 0.75 }, { 0.09999, -0.5, 1 }, { 0.9, 0.5, 0 });
    GroupPath p(g);
    // Lower face, upper face and cap, each anticlockwise and apart from the others.
    p.polygon({ { 0.12672, 0.51936 }, { 0.06745, 0.67890 }, { 0.72093, 1 }, { 0.99995, 0.51936 } });
    p.polygon({ { 0.72093, 0 }, { 0.06990, 0.32293 }, { 0.12690, 0.48261 }, { 1, 0.48261 } });
    p.polygon({ { 0, 0.50010 }, { 0.04342, 0.62732 }, { 0.09041, 0.50086 }, { 0.04520, 0.37424 } });
    fillWith(p.path(), fillColor);
}

void drawFloor(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(
        frame, { 0.1, 0.5, 0 }, { 0.91187, -0.45, 0.95 }, { 0.24975, -0.48, 0.98 }, { 0.7485, -0.38, 0.88 });
    // Tile corners by column (left, middle, right) and by row (top, middle, bottom).
    static constexpr double columns[7][3] = { { 0, 0.11637, 0.23274 }, { 0.12779, 0.24415, 0.36052 },
        { 0.25557, 0.37194, 0.48831 }, { 0.38336, 0.49973, 0.61610 }, { 0.51169, 0.62806, 0.74443 },
        { 0.63948, 0.75585, 0.87221 }, { 0.76726, 0.88363, 1 } };
    static constexpr double rows[7][3] = { { 0, 0.11628, 0.23256 }, { 0.12791, 0.24419, 0.36047 },
        { 0.25581, 0.37209, 0.48837 }, { 0.38372, 0.5, 0.61628 }, { 0.51163, 0.62791, 0.74419 },
        { 0.63953, 0.75581, 0.87209 }, { 0.76744, 0.88372, 1 } };
    // Tiles (i, j): i along the upper right edge from the top tile, j along the upper left edge. The right corner
    // tile, the inner four, then round the outside.
    static constexpr int order[16][2] = { { 3, 0 }, { 2, 2 }, { 1, 2 }, { 1, 1 }, { 2, 1 }, { 2, 0 }, { 1, 0 },
        { 0, 0 }, { 0, 1 }, { 0, 2 }, { 0, 3 }, { 1, 3 }, { 2, 3 }, { 3, 3 }, { 3, 2 }, { 3, 1 } };
    GroupPath p(g);
    for (const auto& tile : order) {
        const double* x = columns[3 + tile[0] - tile[1]];
        const double* y = rows[tile[0] + tile[1]];
        // Left, top, right and bottom corners: clockwise on screen.
        p.polygon({ { x[0], y[1] }, { x[1], y[0] }, { x[2], y[1] }, { x[1], y[2] } });
    }
    fillWith(p.path(), fillColor);
}

// MARK: Image data

// A rounded corner as a run of `segments` straight pieces: the points of the cubic from the current point `from` to
// `to` whose handles reach 0.55228 of the way towards the sharp corner `corner`.
void cornerRun(GroupPath& p, gfx::Point from, gfx::Point to, gfx::Point corner, int segments)
{
    constexpr double handle = 0.55228;
    gfx::Point c1 { from.x + (corner.x - from.x) * handle, from.y + (corner.y - from.y) * handle };
    gfx::Point c2 { to.x + (corner.x - to.x) * handle, to.y + (corner.y - to.y) * handle };
    for (int i = 1; i <= segments; ++i) {
        double t = double(i) / segments, u = 1 - t;
        double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        p.line(a * from.x + b * c1.x + c * c2.x + d * to.x, a * from.y + b * c1.y + c * c2.y + d * to.y);
    }
}

void drawExif(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g
        = snapGroup(frame, { 0.2625, 0.5, 0 }, { 0.75364, 0.21, 0.29 }, { 0.18749, -0.5, 1 }, { 0.81787, 0.07, 0.43 });
    GroupPath p(g);
    // The sheet, anticlockwise, its lower right corner cut away.
    p.move(0.12544, 0);
    cornerRun(p, { 0.12544, 0 }, { 0, 0.09726 }, { 0, 0 }, 32);
    p.line(0, 0.90274);
    cornerRun(p, { 0, 0.90274 }, { 0.12544, 1 }, { 0, 1 }, 32);
    p.lines({ { 0.63424, 1 }, { 0.63424, 0.74357 } });
    cornerRun(p, { 0.63424, 0.74357 }, { 0.66928, 0.71640 }, { 0.63424, 0.71640 }, 16);
    p.lines({ { 1, 0.71640 }, { 1, 0.09726 } });
    cornerRun(p, { 1, 0.09726 }, { 0.87456, 0 }, { 1, 0 }, 32);
    p.line(0.12544, 0).close();
    // The letters F, I, X and E and the two text lines, clockwise, cut through the sheet.
    p.polygon({ { 0.61238, 0.18404 }, { 0.74504, 0.18404 }, { 0.74504, 0.21340 }, { 0.65550, 0.21340 },
        { 0.65550, 0.24576 }, { 0.74061, 0.24576 }, { 0.74061, 0.27511 }, { 0.65550, 0.27511 }, { 0.65550, 0.33382 },
        { 0.61238, 0.33382 } });
    p.polygon({ { 0.52174, 0.18404 }, { 0.56485, 0.18404 }, { 0.56485, 0.33382 }, { 0.52174, 0.33382 } });
    p.polygon({ { 0.43828, 0.18404 }, { 0.49023, 0.18404 }, { 0.42999, 0.25626 }, { 0.49521, 0.33382 },
        { 0.44270, 0.33382 }, { 0.40152, 0.28454 }, { 0.36062, 0.33382 }, { 0.30866, 0.33382 }, { 0.37361, 0.25711 },
        { 0.31309, 0.18404 }, { 0.36477, 0.18404 }, { 0.40152, 0.22840 } });
    p.polygon({ { 0.14893, 0.18404 }, { 0.28822, 0.18404 }, { 0.28822, 0.21383 }, { 0.19204, 0.21383 },
        { 0.19204, 0.24468 }, { 0.27854, 0.24468 }, { 0.27854, 0.27319 }, { 0.19204, 0.27319 }, { 0.19204, 0.30425 },
        { 0.29126, 0.30425 }, { 0.29126, 0.33382 }, { 0.14893, 0.33382 } });
    p.polygon({ { 0.14893, 0.41501 }, { 0.45556, 0.41501 }, { 0.45556, 0.44897 }, { 0.14893, 0.44897 } });
    p.polygon({ { 0.14893, 0.51367 }, { 0.80245, 0.51367 }, { 0.80245, 0.54763 }, { 0.14893, 0.54763 } });
    // The turned-over corner in the cut, its right angle rounded like the cut's.
    constexpr double handle = 0.55228;
    p.move(0.71792, 0.75077).lines({ { 0.99789, 0.75077 }, { 0.68288, 0.99759 }, { 0.68288, 0.77794 } });
    p.curve(0.71792, 0.75077, 0.68288, 0.77794 + (0.75077 - 0.77794) * handle, 0.71792 + (0.68288 - 0.71792) * handle,
        0.75077);
    p.close();
    fillWith(p.path(), fillColor);
}

// MARK: Phone broadcast

// A closed signal band of curves only, through `nodes`: first two points on the lower cap, then the outer edge up to
// `outerEnd`, one point on the upper cap, then the inner edge back down. Each point's tangent is that of the circle
// it lies on, in the icon's 53.8 by 90 grid where the bands are round: the outer edge about `outerCentre`, the inner
// edge about `innerCentre`, the caps about the middles of their ends.
void signalBand(
    GroupPath& p, const std::vector<gfx::Point>& nodes, size_t outerEnd, gfx::Point outerCentre, gfx::Point innerCentre)
{
    constexpr double across = 53.8, down = 90;
    size_t n = nodes.size();
    auto middle = [&](size_t a, size_t b) {
        return gfx::Point { (nodes[a].x + nodes[b].x) / 2, (nodes[a].y + nodes[b].y) / 2 };
    };
    gfx::Point lowerCap = middle(n - 1, 2), upperCap = middle(outerEnd, outerEnd + 2);
    // The unit tangent in grid units, in the direction of travel (clockwise on screen, the inner edge against it).
    auto tangent = [&](size_t i) {
        gfx::Point centre = i < 2 ? lowerCap : i <= outerEnd ? outerCentre : i == outerEnd + 1 ? upperCap : innerCentre;
        double sign = i > outerEnd + 1 ? -1 : 1;
        double rx = (nodes[i].x - centre.x) * across, ry = (nodes[i].y - centre.y) * down;
        double length = std::hypot(rx, ry);
        return gfx::Point { -ry / length * sign, rx / length * sign };
    };
    p.move(nodes[0].x, nodes[0].y);
    for (size_t i = 0; i < n; ++i) {
        size_t j = (i + 1) % n;
        gfx::Point a { nodes[i].x * across, nodes[i].y * down }, b { nodes[j].x * across, nodes[j].y * down };
        gfx::Point t0 = tangent(i), t1 = tangent(j);
        double chord = std::hypot(b.x - a.x, b.y - a.y);
        double turn = std::acos(std::clamp(t0.x * t1.x + t0.y * t1.y, -1.0, 1.0));
        double handle = turn < 1e-6 ? chord / 3 : chord * (4.0 / 3 * std::tan(turn / 4)) / (2 * std::sin(turn / 2));
        p.curve(nodes[j].x, nodes[j].y, (a.x + t0.x * handle) / across, (a.y + t0.y * handle) / down,
            (b.x - t1.x * handle) / across, (b.y - t1.y * handle) / down);
    }
    p.close();
}

void drawAirplay(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, { 0.2, 0.5, 0 }, { 0.675, -0.5, 1 }, { 0.075, 0.5, 0 }, { 0.85, 0.5, 0 });
    GroupPath p(g);
    // The home button's inner circle, the screen, the button's outer circle and the slot, all clockwise.
    p.ellipse(0.62638, 0.70817, 0.92777, 0.97666, 1, Direction::clockwise);
    p.move(0.95165, 0.89666).arcTo(0.94236, 0.90221, 0.95165, 0.90221).line(0.39032, 0.90221);
    p.arcTo(0.38103, 0.89666, 0.38103, 0.90221).line(0.38103, 0.29110);
    p.arcTo(0.39032, 0.28555, 0.38103, 0.28555).line(0.94424, 0.28555);
    p.arcTo(0.95353, 0.29110, 0.95353, 0.28555).line(0.95165, 0.89666).close();
    p.ellipse(0.61896, 0.71560, 0.92332, 0.98111, 2, Direction::clockwise);
    p.move(0.59478, 0.22001).line(0.73978, 0.22001);
    p.arcTo(0.74907, 0.22556, 0.74907, 0.22001).arcTo(0.73978, 0.23112, 0.74907, 0.23112).line(0.59478, 0.23112);
    p.arcTo(0.58549, 0.22556, 0.58549, 0.23112).arcTo(0.59478, 0.22001, 0.58549, 0.22001).close();
    // The body, anticlockwise round them.
    p.move(0.92565, 0.18777).line(0.40705, 0.18777).arcTo(0.33456, 0.23112, 0.33456, 0.18777);
    p.line(0.33456, 0.95666).arcTo(0.40705, 1, 0.33456, 1).line(0.92749, 1).arcTo(1, 0.95666, 1, 1);
    p.line(1, 0.23112).arcTo(0.92565, 0.18777, 1, 0.18777).close();
    // The signal arcs, outer, inner and middle.
    const gfx::Point centre { 0.34758, 0.20778 }, lowered { 0.34758, 0.20667 };
    signalBand(p,
        { { 0.04647, 0.23444 }, { 0.02974, 0.23889 }, { 0.00186, 0.22444 }, { 0, 0.20778 }, { 0.10223, 0.06111 },
            { 0.34758, 0 }, { 0.37546, 0.00111 }, { 0.39962, 0.01778 }, { 0.37174, 0.03222 }, { 0.34758, 0.03111 },
            { 0.13940, 0.08222 }, { 0.05390, 0.20667 }, { 0.05576, 0.22111 } },
        6, centre, lowered);
    signalBand(p,
        { { 0.24720, 0.23667 }, { 0.23419, 0.24111 }, { 0.20260, 0.23000 }, { 0.24163, 0.14556 }, { 0.38289, 0.12222 },
            { 0.40148, 0.14111 }, { 0.36988, 0.15222 }, { 0.27880, 0.16778 }, { 0.25278, 0.22222 } },
        4, centre, centre);
    signalBand(p,
        { { 0.14870, 0.23556 }, { 0.13383, 0.24000 }, { 0.10409, 0.22667 }, { 0.10223, 0.20778 }, { 0.17472, 0.10444 },
            { 0.34758, 0.06111 }, { 0.37918, 0.06222 }, { 0.40148, 0.08000 }, { 0.37174, 0.09333 },
            { 0.34758, 0.09222 }, { 0.21189, 0.12556 }, { 0.15613, 0.20667 }, { 0.15799, 0.22111 } },
        6, centre, lowered);
    fillWith(p.path(), fillColor);
}

// MARK: Map and satellite

void drawMapFace(const gfx::Rect& g, const gfx::Color& fillColor)
{
    GroupPath p(g);
    constexpr bool L = false, C = true;
    // The panels' openings, clockwise, detouring round the dash ends that join the fold bars.
    roundedOutline(p,
        { { L, 0.92877, 0.87921 }, { L, 0.77026, 0.75321 }, { L, 0.77026, 0.39603 }, { C, 0.79504, 0.38665 },
            { L, 0.78789, 0.34578 }, { C, 0.77003, 0.35125 }, { L, 0.77003, 0.12346 }, { L, 0.92855, 0.24973 },
            { L, 0.92855, 0.87921 }, { L, 0.92877, 0.87921 } });
    roundedOutline(p,
        { { L, 0.53583, 0.87921 }, { L, 0.53583, 0.58399 }, { L, 0.53695, 0.58399 }, { C, 0.55593, 0.58164 },
            { L, 0.55034, 0.54051 }, { C, 0.53561, 0.54234 }, { L, 0.53561, 0.24998 }, { L, 0.69859, 0.12242 },
            { L, 0.69859, 0.43273 }, { L, 0.68676, 0.42024 }, { C, 0.66756, 0.44549 }, { C, 0.65572, 0.46138 },
            { L, 0.68251, 0.48896 }, { C, 0.69457, 0.47283 }, { C, 0.69882, 0.46736 }, { L, 0.69882, 0.75164 },
            { L, 0.53583, 0.87921 } });
    roundedOutline(p,
        { { L, 0.30140, 0.75190 }, { L, 0.30140, 0.43326 }, { C, 0.30787, 0.43846 }, { L, 0.32864, 0.40462 },
            { C, 0.30140, 0.38509 }, { L, 0.30140, 0.12242 }, { L, 0.46439, 0.24998 }, { L, 0.46439, 0.53296 },
            { C, 0.42777, 0.51240 }, { L, 0.40879, 0.54780 }, { C, 0.45501, 0.57332 }, { L, 0.46439, 0.53999 },
            { L, 0.46439, 0.87921 }, { L, 0.30140, 0.75190 } });
    roundedOutline(p,
        { { L, 0.22996, 0.75295 }, { L, 0.07144, 0.88155 }, { L, 0.07144, 0.25233 }, { L, 0.22996, 0.12372 },
            { L, 0.22996, 0.75295 } });
    // The sheet, anticlockwise: a zigzag band with rounded outer corners, peaks and low point.
    roundedOutline(p,
        { { L, 0.98436, 0.18907 }, { L, 0.75061, 0.00605 }, { C, 0.71690, 0.00605 }, { L, 0.50010, 0.17579 },
            { L, 0.28332, 0.00605 }, { C, 0.24961, 0.00605 }, { L, 0.01585, 0.18907 }, { C, 0, 0.22551 },
            { L, 0, 0.95705 }, { C, 0.01652, 0.99427 }, { C, 0.04956, 0.99376 }, { L, 0.26635, 0.82401 },
            { L, 0.48314, 0.99376 }, { C, 0.51685, 0.99376 }, { L, 0.73387, 0.82401 }, { L, 0.95065, 0.99376 },
            { C, 0.96739, 1 }, { C, 0.98347, 0.99454 }, { C, 0.99999, 0.95731 }, { L, 0.99999, 0.22578 },
            { C, 0.98436, 0.18907 } });
    // The free dashes of the route and the cross, anticlockwise.
    roundedOutline(p,
        { { L, 0.14936, 0.49990 }, { C, 0.16521, 0.45747 }, { L, 0.13574, 0.43404 }, { C, 0.11520, 0.48740 },
            { L, 0.11475, 0.48949 }, { L, 0.14870, 0.50224 }, { L, 0.14936, 0.49990 } });
    roundedOutline(p,
        { { L, 0.21612, 0.40905 }, { C, 0.21835, 0.40436 }, { L, 0.20741, 0.36479 }, { C, 0.18597, 0.37546 },
            { C, 0.16074, 0.39707 }, { L, 0.18509, 0.42753 }, { C, 0.21612, 0.40905 } });
    roundedOutline(p,
        { { L, 0.59008, 0.52619 }, { L, 0.60571, 0.56368 }, { C, 0.64836, 0.52984 }, { L, 0.62469, 0.49860 },
            { C, 0.59008, 0.52619 } });
    roundedOutline(p,
        { { L, 0.37017, 0.45252 }, { C, 0.36347, 0.44315 }, { L, 0.33623, 0.47023 }, { C, 0.34270, 0.47933 },
            { C, 0.36861, 0.51266 }, { L, 0.39316, 0.48246 }, { C, 0.37017, 0.45252 } });
    p.polygon({ { 0.83880, 0.43144 }, { 0.86179, 0.40436 }, { 0.88479, 0.43144 }, { 0.91024, 0.40176 },
        { 0.88702, 0.37494 }, { 0.91024, 0.34813 }, { 0.88479, 0.31845 }, { 0.86179, 0.34552 }, { 0.83880, 0.31845 },
        { 0.81335, 0.34813 }, { 0.83657, 0.37494 }, { 0.81335, 0.40176 } });
    fillWith(p.path(), fillColor);
}

void drawSatelliteFace(const gfx::Rect& g, const gfx::Color& fillColor)
{
    constexpr bool L = false, C = true;
    GroupPath body(g);
    // The outline of body and panels, clockwise, then the panels' windows, anticlockwise.
    roundedOutline(body,
        { { L, 1, 0.67560 }, { C, 0.99624, 0.67871 }, { L, 0.79411, 0.88094 }, { C, 0.79137, 0.88462 },
            { C, 0.78931, 0.88536 }, { C, 0.78718, 0.88129 }, { L, 0.55512, 0.64887 }, { C, 0.55170, 0.64175 },
            { C, 0.54865, 0.61763 }, { C, 0.44817, 0.64081 }, { C, 0.38434, 0.60239 }, { C, 0.38193, 0.45097 },
            { C, 0.37156, 0.44966 }, { C, 0.34141, 0.43557 }, { L, 0.11917, 0.21278 }, { C, 0.11572, 0.20991 },
            { L, 0.32541, 0 }, { C, 0.32822, 0.00268 }, { L, 0.56000, 0.23478 }, { C, 0.56361, 0.24224 },
            { C, 0.56666, 0.26631 }, { C, 0.65986, 0.24160 }, { C, 0.72797, 0.27806 }, { C, 0.73331, 0.43288 },
            { C, 0.75361, 0.43529 }, { C, 0.76697, 0.44155 }, { L, 0.99666, 0.67161 }, { C, 1, 0.67476 },
            { C, 1, 0.67560 } });
    roundedOutline(body,
        { { L, 0.90716, 0.67449 }, { C, 0.90581, 0.67296 }, { L, 0.73349, 0.50052 }, { C, 0.72928, 0.49821 },
            { L, 0.67759, 0.49213 }, { C, 0.67325, 0.49367 }, { L, 0.60931, 0.55763 }, { C, 0.60779, 0.56194 },
            { L, 0.61375, 0.61202 }, { C, 0.61712, 0.61873 }, { L, 0.78733, 0.78916 }, { C, 0.79002, 0.79172 },
            { L, 0.90716, 0.67449 } });
    roundedOutline(body,
        { { L, 0.20795, 0.20919 }, { C, 0.21015, 0.21156 }, { L, 0.38165, 0.38308 }, { C, 0.38698, 0.38564 },
            { L, 0.43618, 0.39167 }, { C, 0.44310, 0.38934 }, { L, 0.50499, 0.32745 }, { C, 0.50744, 0.32009 },
            { L, 0.50160, 0.27252 }, { C, 0.49807, 0.26502 }, { L, 0.32818, 0.09484 }, { C, 0.32514, 0.09192 },
            { L, 0.20795, 0.20919 } });
    fillWith(body.path(), fillColor);
    // The two signal arcs, quarter rings below and left of the body, each cut square at both ends.
    GroupPath outer(g);
    outer.move(0.45250, 1).arcTo(0, 0.54717, 0, 1).line(0, 0.52799).line(0.06481, 0.52799);
    outer.arcTo(0.47167, 0.93512, 0.06481, 0.93512).line(0.47167, 1).line(0.45250, 1).close();
    fillWith(outer.path(), fillColor);
    GroupPath inner(g);
    inner.move(0.47136, 0.78835).line(0.47136, 0.85346).arcTo(0.14712, 0.52837, 0.14712, 0.85346);
    inner.line(0.21149, 0.52837).arcTo(0.47136, 0.78835, 0.21149, 0.78835).close();
    fillWith(inner.path(), fillColor);
}

void drawMapsIcon(const gfx::Rect& frame, const gfx::Color& fillColor, bool satellite)
{
    gfx::Rect satelliteGroup
        = snapGroup(frame, { 0.25556, 0.5, 0 }, { 0.75556, 0.5, 0 }, { 0.26411, -0.27, 0.77 }, { 0.73, -0.2, 0.7 });
    gfx::Rect mapGroup
        = snapGroup(frame, { 0.14445, 0.5, 0 }, { 0.84445, 0.5, 0 }, { 0.2, 0.5, 0 }, { 0.79752, -0.28, 0.78 });
    if (satellite)
        drawSatelliteFace(satelliteGroup, fillColor);
    else
        drawMapFace(mapGroup, fillColor);
}

// MARK: Registration

void mapsEntry(const DrawingArguments& a)
{
    drawMapsIcon(a.frame, a.fillColor, a.flag);
}

void arrowEntry(const DrawingArguments& a)
{
    drawArrowView(a.frame, a.fillColor, a.flag);
}

}

void registerTextAndMapIconArt(DrawingRegistry& registry)
{
    struct Row {
        const char* name;
        DrawingEntry entry;
    };
    const Row rows[] = {
        { "drawTextTool", frameEntry<drawTextTool> },
        { "drawLetter", frameEntry<drawLetter> },
        { "drawLeftAligned", frameEntry<drawLeftAligned> },
        { "drawCenterAligned", frameEntry<drawCenterAligned> },
        { "drawRightAligned", frameEntry<drawRightAligned> },
        { "drawPin", frameEntry<drawPin> },
        { "drawSides", frameEntry<drawSides> },
        { "drawFloor", frameEntry<drawFloor> },
        { "drawExif", frameEntry<drawExif> },
        { "drawAirplay", frameEntry<drawAirplay> },
        { "drawWireframe", frameEntry<drawWireframe> },
        { "drawLens", frameEntry<drawLens> },
        { "drawMeasure", frameEntry<drawMeasure> },
    };
    for (auto& row : rows)
        registry.add(MenuButtons::className, makeSelector(row.name, { "frame", "fillColor" }), row.entry);
    registry.add(
        MenuButtons::className, makeSelector("drawArrowView", { "frame", "fillColor", "upwards" }), arrowEntry);
    registry.add(
        MenuButtons::className, makeSelector("drawMapsIcon", { "frame", "fillColor", "satellite" }), mapsEntry);
}

}
