// The logos, wordmarks and edition button icons: their selectors, snapped groups at the worked examples, the
// landmarks and symmetry of the faceted marks, windings that keep the facets open, pixels inside and outside, and
// a contact sheet in the build folder.

#include "app/art/ArtGeometry.h"
#include "app/art/DrawingRegistry.h"

#include "tests/app/art/DrawingProbes.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace orv;
using gfx::Color;
using gfx::Rect;

namespace {

// The three channels differ, so a drawing that ignores its fill colour or swaps channels fails the
// colour check. Alpha is 1, which lets the pixel probes read coverage straight from alpha.
const Color ink = Color::rgba(0.2, 0.4, 0.6, 1);

// Names one registered drawing. The class name is needed beside the selector because the drawings
// here are split between two classes. Both members point at string literals, so copies are cheap
// and never dangle.
struct Drawing {
    const char* className;
    const char* selector;
};

const Drawing orvane { "OrvaneIcons", "drawOrvaneWithFrame:fillColor:" };
const Drawing brisel { "OrvaneIcons", "drawBriselWithFrame:fillColor:" };

const Drawing dravon { "OrvaneIcons", "drawDravonWithFrame:fillColor:" };

const Drawing orvaneButton { "MenuButtons", "drawOrvaneButtonWithFrame:fillColor:" };
const Drawing tessel { "MenuButtons", "drawTesselWithFrame:fillColor:" };

const Drawing productWordmark { "OrvaneIcons", "drawOrvaneLogoWithFrame:fillColor:" };
const Drawing editionWordmark { "OrvaneIcons", "drawOrvaneTesselLogoWithFrame:fillColor:" };

// Holds copies of the constants above, so it has to stay below them: objects in one file are
// initialised in the order they are defined.
const Drawing drawings[] = { orvane, brisel, dravon, orvaneButton, tessel, productWordmark, editionWordmark };

DrawingArguments argumentsFor(const Rect& frame, const Color& fill = ink)
{
    DrawingArguments a;
    a.frame = frame;
    a.fillColor = fill;
    return a;
}

std::vector<gfx::RecordedOperation> record(const Drawing& d, const Rect& frame)
{
    return test::recordDrawing(d.className, d.selector, argumentsFor(frame));
}

std::vector<std::vector<gfx::Point>> outlines(const gfx::BezierPath& path)
{
    return test::outlinesOf(path);
}

using test::signedArea;

// Box of a closed list of points. The list must not be empty, because front is read first. The
// loop visits the first point again, which only adds a line of no length and leaves the box
// unchanged.
Rect boundsOf(const std::vector<gfx::Point>& o)
{
    gfx::BezierPath p;
    p.moveTo(o.front());
    for (const auto& q : o)
        p.lineTo(q);
    return p.tightBounds();
}

// Compares the origin and the size, so a box that is moved but not resized fails on its origin
// alone.
void expectGroup(const Rect& box, double x, double y, double w, double h, double tolerance = 1e-9)
{
    EXPECT_NEAR(box.minX(), x, tolerance);
    EXPECT_NEAR(box.minY(), y, tolerance);
    EXPECT_NEAR(box.width(), w, tolerance);
    EXPECT_NEAR(box.height(), h, tolerance);
}

// Renders one pixel to a unit, so a point in the frame's coordinates is also a pixel position. The
// default canvas holds frames up to 256; a larger frame needs its own size, as the 1000-point stag
// passes.
gfx::Image render(const Drawing& d, const Rect& frame, gfx::Size size = { 256, 256 })
{
    return test::renderDrawing(d.className, d.selector, argumentsFor(frame), size);
}

}

TEST(AppLogoArtTest, EveryDrawingAnswersItsClassAndSelector)
{
    for (const auto& d : drawings) {
        SCOPED_TRACE(d.selector);
        // Looks the drawing up before it is sent, so a missing registration shows as such and not
        // only as an empty recording.
        EXPECT_NE(DrawingRegistry::shared().find(d.className, d.selector), nullptr);
        auto operations = record(d, { 0, 0, 100, 100 });
        // With nothing recorded the loop below would pass without checking anything.
        ASSERT_FALSE(operations.empty());
        for (const auto& op : operations) {
            EXPECT_EQ(op.kind, gfx::RecordedOperation::Kind::fill);
            EXPECT_EQ(op.color, ink);
            EXPECT_FALSE(op.path.usesEvenOddFillRule());
        }
    }
}

TEST(AppLogoArtTest, TheSilhouettesFillTheirSnappedGroups)
{
    struct Case {
        Drawing drawing;
        Rect frame;
        Rect group;
        const char* why;
    };
    // The groups follow from rounding each edge. The stag's left edge is 147 and its right edge
    // 840 in 1000; at 50 they fall at 7.35 and 42, giving 7 and a width of 35. Its bottom keeps a
    // fixed 0.22 below the rounded place, so the height ends in .22 at all the sizes listed. The
    // sun does the same with 0.11, which is why it is 1.11 tall in a frame of one point.
    const Case cases[] = {
        { orvane, { 0, 0, 1000, 1000 }, { 147, 67, 693, 842.22 }, "stag, 1000" },
        { orvane, { 0, 0, 100, 100 }, { 15, 7, 69, 84.22 }, "stag, 100" },
        { orvane, { 0, 0, 50, 50 }, { 7, 3, 35, 42.22 }, "stag, 50" },
        { orvane, { 10, 20, 300, 150 }, { 54, 30, 208, 126.22 }, "stag stretched wide" },
        { brisel, { 0, 0, 50, 50 }, { 5, 5, 41, 41.11 }, "sun at the pop-up's size" },
        { brisel, { 0, 0, 200, 200 }, { 19, 19, 165, 165.11 }, "sun, 200" },
        { brisel, { 10, 20, 100, 60 }, { 19, 26, 83, 49.11 }, "sun stretched" },
        { brisel, { 0, 0, 1, 1 }, { 0, 0, 1, 1.11 }, "sun in one point" },
        { dravon, { 0, 0, 100, 100 }, { 21, 16, 58, 72 }, "cat, 100" },
        { dravon, { 0, 0, 60, 60 }, { 13, 10, 34, 43 }, "cat, 60" },
        { dravon, { 0, 0, 200, 200 }, { 43, 32, 114, 144 }, "cat, 200" },
        { dravon, { 0, 0, 300, 150 }, { 64, 24, 172, 108 }, "cat stretched wide" },
        { dravon, { 10.5, 20, 100, 100 }, { 31.5, 36, 58, 72 }, "cat off the origin" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto operations = record(c.drawing, c.frame);
        ASSERT_EQ(operations.size(), 1u);
        expectGroup(
            operations[0].path.tightBounds(), c.group.minX(), c.group.minY(), c.group.width(), c.group.height(), 1e-6);
    }
}

TEST(AppLogoArtTest, TheStagIsOnePolygonPathWithItsLandmarks)
{
    const Rect g { 147, 67, 693, 842.22 };
    auto operations = record(orvane, { 0, 0, 1000, 1000 });
    ASSERT_EQ(operations.size(), 1u);
    const auto& path = operations[0].path;
    size_t moves = 0, lines = 0, closes = 0, curves = 0;
    // Each comparison adds 0 or 1, so one pass counts the element kinds.
    for (const auto& e : path.elements()) {
        moves += e.kind == gfx::PathElement::Kind::moveTo;
        lines += e.kind == gfx::PathElement::Kind::lineTo;
        closes += e.kind == gfx::PathElement::Kind::close;
        curves += e.kind == gfx::PathElement::Kind::curveTo;
    }
    EXPECT_EQ(moves, 28u);
    EXPECT_EQ(closes, 28u);
    // With no curves the corners are the whole shape, so the landmark and symmetry checks below,
    // which look at corners only, describe it fully.
    EXPECT_EQ(curves, 0u);

    auto subpaths = outlines(path);
    ASSERT_EQ(subpaths.size(), 28u);
    // Directions decide what is painted under the non-zero rule. The silhouette counts -1 and a
    // facet +1, so inside a facet the sum is 0 and it stays open. A facet running the same way as
    // the silhouette would give -2 and be filled in.
    EXPECT_LT(signedArea(subpaths[0]), 0) << "the silhouette runs counter-clockwise";
    for (size_t i = 1; i < subpaths.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(signedArea(subpaths[i]), 0) << "each facet runs clockwise, against the silhouette";
        Rect facet = boundsOf(subpaths[i]);
        // Strict on all four sides: a facet that reached the group's edge would leave no bar
        // between itself and the outside.
        EXPECT_GT(facet.minX(), g.minX());
        EXPECT_LT(facet.maxX(), g.maxX());
        EXPECT_GT(facet.minY(), g.minY());
        EXPECT_LT(facet.maxY(), g.maxY());
    }

    // Searches the silhouette's corners only, not the facets'. A landmark is a fraction of the
    // group, so fx = 1 lies at 147 + 693 = 840.
    auto has = [&](double fx, double fy) {
        gfx::Point want = groupPoint(g, fx, fy);
        for (const auto& p : subpaths[0])
            if (std::hypot(p.x - want.x, p.y - want.y) < 1e-6)
                return true;
        return false;
    };
    struct Landmark {
        double fx, fy;
        const char* why;
    };
    // The fractions must match the drawing's own figures to the last digit. One step in the fourth
    // decimal of fx is about 0.07 units in a group 693 wide, far more than the 1e-6 allowed.
    // Mirrored pairs add up to 1, such as 0.9434 and 0.0566, so change both sides together.
    const Landmark landmarks[] = {
        { 0.9274, 0.0011, "right outer tip, flat top" },
        { 0.9434, 0, "right outer tip, flat top's end" },
        { 0.0566, 0, "left outer tip" },
        { 1, 0.0640, "outer corner of the right tip" },
        { 0, 0.0640, "outer corner of the left tip" },
        { 0.8821, 0.0699, "second antler point" },
        { 0.6584, 0.1607, "inner tine" },
        { 0.3416, 0.1607, "left inner tine" },
        { 0.9404, 0.4217, "ear tip" },
        { 0.0596, 0.4217, "left ear tip" },
        { 0.7513, 0.6525, "ear meets cheek" },
        { 0.4463, 0.4519, "top of the head" },
        { 0.5537, 0.4519, "top of the head's right end" },
        { 0.4054, 1, "muzzle" },
        { 0.5946, 1, "muzzle's right end" },
    };
    for (const auto& l : landmarks) {
        SCOPED_TRACE(l.why);
        EXPECT_TRUE(has(l.fx, l.fy));
    }

    // Mirror-symmetric about the centre line: every corner has its mirror image among the corners.
    std::vector<gfx::Point> all;
    for (const auto& o : subpaths)
        all.insert(all.end(), o.begin(), o.end());
    double worst = 0;
    for (const auto& p : all) {
        // Reflects the corner about the group's centre, x = 493.5: a corner at 840 is looked for
        // at 147, at the same height.
        gfx::Point m { 2 * g.midX() - p.x, p.y };
        double best = 1e9;
        for (const auto& q : all)
            best = std::min(best, std::hypot(q.x - m.x, q.y - m.y));
        // Keeps the largest of the nearest distances, so a single corner with no partner is enough
        // to fail.
        worst = std::max(worst, best);
    }
    // Allows about 3.5 units in a group 693 wide, so the mirrored corners need to be close but not
    // exact.
    EXPECT_LT(worst, 0.005 * g.width());
}

TEST(AppLogoArtTest, TheStagsBarsAreOneWidth)
{
    // Across the bars at places where two facets or a facet and the edge meet: the painted run is the line weight,
    // 7.2 to 7.4 units of a 1000 frame (7.2 to 7.4 pixels here).
    gfx::Image image = render(orvane, { 0, 0, 1000, 1000 }, { 1000, 1000 });
    const Rect g { 147, 67, 693, 842.22 };
    // Adds up alpha over 41 pixels centred on the point. Partly covered pixels count for their
    // share, so a bar covering 6 whole pixels and 0.8 and 0.5 of its neighbours measures 7.3. The
    // figure is a line width only if a single bar lies within 20 pixels of the point, so a new
    // probe must keep clear of other bars.
    auto runAcross = [&](double fx, double fy, bool horizontal) {
        gfx::Point p = groupPoint(g, fx, fy);
        double sum = 0;
        for (int d = -20; d <= 20; ++d) {
            int x = horizontal ? int(p.x) + d : int(p.x);
            int y = horizontal ? int(p.y) : int(p.y) + d;
            sum += image.pixelColor(x, y).alpha();
        }
        return sum;
    };
    struct Probe {
        double fx, fy;
        bool horizontal;
        const char* why;
    };
    // The direction should run across the bar, since a cut at a slant measures longer than the
    // true width. At fy = 1 the centre is the muzzle's lower edge, so the whole bar lies above it
    // and the pixels below add nothing.
    const Probe probes[] = {
        { 0.5576, 0.75, true, "the bridge's right side against the cheek" },
        { 0.5, 0.4519, false, "the top of the head above the crown" },
        { 0.5, 0.915, false, "the bar between the nose and the muzzle" },
        { 0.5, 1, false, "the muzzle's bottom edge" },
    };
    for (const auto& probe : probes) {
        SCOPED_TRACE(probe.why);
        double run = runAcross(probe.fx, probe.fy, probe.horizontal);
        EXPECT_GT(run, 6.8);
        EXPECT_LT(run, 8.6);
    }
}

TEST(AppLogoArtTest, TheSunsRaysAreHollowAndItsFacetsOpen)
{
    auto operations = record(brisel, { 0, 0, 200, 200 });
    ASSERT_EQ(operations.size(), 1u);
    auto subpaths = outlines(operations[0].path);
    ASSERT_EQ(subpaths.size(), 34u);
    // The outer contours: the eight outer ray triangles and the disc, in the drawing order.
    const size_t outer[] = { 1, 4, 5, 16, 17, 27, 30, 31, 33 };
    // The outer list refers to positions in the path, so reordering the sun's subpaths in the
    // drawing means updating it. Nine of the 34 are outer; the other 25 must run the opposite way
    // to stay open.
    for (size_t i = 0; i < subpaths.size(); ++i) {
        SCOPED_TRACE(i);
        bool isOuter = std::find(std::begin(outer), std::end(outer), i) != std::end(outer);
        // Compares two truth values, so it fails both for an opening that runs like a contour and
        // for a contour that runs like an opening. Here the contours have positive area, the
        // reverse of the stag; only the opposition between the two matters.
        EXPECT_EQ(signedArea(subpaths[i]) > 0, isOuter);
    }

    const Rect g { 19, 19, 165, 165.11 };
    gfx::Image image = render(brisel, { 0, 0, 200, 200 });
    // The fractions are fine because the shapes are close together. On the line through the top
    // ray, its base, the gap and the disc's rim lie at y of about 45.6, 48.4 and 50.8, so a shift
    // of a few pixels would put a probe on the wrong part.
    test::expectPixels(image, g,
        {
            { 0.49586, 0.1613, true, "the top ray's base" },
            { 0.49586, 0.1, false, "inside the top ray" },
            { 0.49586, 0.178, false, "between the top ray and the disc" },
            { 0.5, 0.1925, true, "the disc's rim" },
            { 0.5, 0.28, false, "a facet" },
            { 0.403, 0.385, true, "junction A" },
            { 0.627, 0.55, true, "the almost vertical line" },
            { 0.92, 0.495, false, "inside the right ray" },
            { 0.8386, 0.495, true, "the right ray's base" },
            { 0.05, 0.05, false, "outside" },
        },
        0.5);
}

TEST(AppLogoArtTest, FacetsAreOpenWhereverTheStagIsHollow)
{
    const Rect g { 15, 7, 69, 84.22 };
    gfx::Image image = render(orvane, { 0, 0, 100, 100 }, { 100, 100 });
    // All of these probes expect open places. The stag's bars are just over 7 units in 1000, so
    // about 0.7 of a pixel here, and no bar can cover a pixel fully.
    test::expectPixels(image, g,
        {
            { 0.5, 0.75, false, "the bridge of the nose" },
            { 0.65, 0.58, false, "the right forehead" },
            { 0.5, 0.3, false, "between the antlers" },
            { 0.05, 0.9, false, "beside the muzzle" },
        });
}

TEST(AppLogoArtTest, TheCatsHeadIsAnOutlineWithTwelveOpenings)
{
    const Rect g { 21, 16, 58, 72 };
    auto operations = record(dravon, { 0, 0, 100, 100 });
    ASSERT_EQ(operations.size(), 1u);
    for (const auto& e : operations[0].path.elements())
        EXPECT_NE(e.kind, gfx::PathElement::Kind::curveTo);
    auto subpaths = outlines(operations[0].path);
    // One outline and twelve openings.
    ASSERT_EQ(subpaths.size(), 13u);
    EXPECT_LT(signedArea(subpaths[0]), 0) << "the outline runs counter-clockwise";
    for (size_t i = 1; i < subpaths.size(); ++i)
        EXPECT_GT(signedArea(subpaths[i]), 0) << i;
    struct Landmark {
        double fx, fy;
        const char* why;
    };
    // The chin is a short flat edge, not a point: its ends are 0.0048 of the width apart, about
    // 0.28 units here. Both ends have to be found, so closing it to a single corner would fail.
    const Landmark landmarks[] = {
        { 0.0812, 0, "left ear tip" },
        { 0.0225, 0.0309, "left ear tip's cut" },
        { 0.9188, 0, "right ear tip" },
        { 0.9775, 0.0309, "right ear tip's cut" },
        { 0.3619, 0.1875, "flat top" },
        { 0.6381, 0.1875, "flat top's right end" },
        { 0.07, 0.4314, "left waist" },
        { 0.93, 0.4314, "right waist" },
        { 0, 0.6772, "left cheek" },
        { 1, 0.6772, "right cheek" },
        { 0.4976, 1, "chin" },
        { 0.5024, 1, "chin's right end" },
    };
    for (const auto& l : landmarks) {
        SCOPED_TRACE(l.why);
        gfx::Point want = groupPoint(g, l.fx, l.fy);
        bool found = false;
        for (const auto& p : subpaths[0])
            found = found || std::hypot(p.x - want.x, p.y - want.y) < 1e-6;
        EXPECT_TRUE(found);
    }

    gfx::Image image = render(dravon, { 0, 0, 200, 200 });
    // The group at 200 is not twice the one at 100: its left edge is 43, not 42, because each size
    // is rounded afresh. Probes on this image therefore need this group.
    const Rect big { 43, 32, 114, 144 };
    test::expectPixels(image, big,
        {
            { 0.5, 0.19, true, "the band along the flat top" },
            { 0.5, 0.35, false, "the forehead" },
            { 0.5, 0.75, true, "the central bar" },
            { 0.6, 0.75, false, "the right cheek" },
            { 0.5, 0.94, false, "the muzzle" },
            { 0.8, 0.15, false, "the right ear" },
            { 0.5, 0.05, false, "between the ears" },
            { 0.02, 0.95, false, "beside the jaw" },
        },
        0.5);
}

TEST(AppLogoArtTest, ThePhonesHaveTheirHolesCutAndTheirInitialsInside)
{
    struct Case {
        Drawing drawing;
        Rect frame;
        Rect group;
        const char* why;
    };
    // The product phone's edges lie at 0.1625, 0.8375, 0.3375 and 0.6625 of the frame. At 50 these
    // give 8.125, 41.875, 16.875 and 33.125, which round to 8, 42, 17 and 33, hence a group 34
    // wide and 16 high.
    const Case cases[] = {
        { orvaneButton, { 0, 0, 1000, 1000 }, { 163, 338, 675, 325 }, "product phone, 1000" },
        { orvaneButton, { 0, 0, 100, 100 }, { 16, 34, 68, 32 }, "product phone, 100" },
        { orvaneButton, { 0, 0, 50, 50 }, { 8, 17, 34, 16 }, "product phone, 50" },
        { orvaneButton, { 0, 0, 44, 44 }, { 7, 15, 30, 14 }, "product phone, 44" },
        { orvaneButton, { 10, 20, 300, 150 }, { 59, 71, 202, 48 }, "product phone stretched" },
        { tessel, { 0, 0, 30, 30 }, { 2, 9, 26, 13 }, "edition phone, 30" },
        { tessel, { 0, 0, 1000, 1000 }, { 50, 300, 888, 425 }, "edition phone, 1000" },
        { tessel, { 10.5, 20.25, 40, 40 }, { 12.5, 32.25, 36, 17 }, "edition phone off the origin" },
        { tessel, { 0, 0, 100, 50 }, { 5, 15, 89, 21 }, "edition phone stretched" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto operations = record(c.drawing, c.frame);
        // The phone is the first fill and the initials are the second; the checks below rely on
        // that order.
        ASSERT_EQ(operations.size(), 2u);
        expectGroup(
            operations[0].path.tightBounds(), c.group.minX(), c.group.minY(), c.group.width(), c.group.height(), 1e-6);
        // The initials stand inside the screen.
        Rect letters = operations[1].path.tightBounds();
        // The four fractions are the screen's edges within the phone. On the 1000-point product
        // phone the letters must lie between about 263.6 and 763.1 across.
        EXPECT_GT(letters.minX(), c.group.minX() + 0.149 * c.group.width());
        EXPECT_LT(letters.maxX(), c.group.minX() + 0.889 * c.group.width());
        EXPECT_GT(letters.minY(), c.group.minY() + 0.062 * c.group.height());
        EXPECT_LT(letters.maxY(), c.group.minY() + 0.938 * c.group.height());
    }

    for (const auto& d : { orvaneButton, tessel }) {
        SCOPED_TRACE(d.selector);
        auto operations = record(d, { 0, 0, 100, 100 });
        ASSERT_EQ(operations.size(), 2u);
        size_t curves = 0, lines = 0;
        for (const auto& e : operations[0].path.elements()) {
            curves += e.kind == gfx::PathElement::Kind::curveTo;
            lines += e.kind == gfx::PathElement::Kind::lineTo;
        }
        // The phone is built from curves alone, so its straight stretches are curve elements too
        // and replacing one with a line fails the next check.
        EXPECT_EQ(curves, 53u);
        EXPECT_EQ(lines, 0u);
        auto phone = outlines(operations[0].path);
        // The body and its three holes: the button, the screen and the speaker slot. The body
        // counts +1 and a hole -1, so a hole sums to 0 and is left open.
        ASSERT_EQ(phone.size(), 4u);
        EXPECT_GT(signedArea(phone[0]), 0) << "the body runs clockwise";
        for (size_t i = 1; i < 4; ++i)
            EXPECT_LT(signedArea(phone[i]), 0) << "hole " << i << " runs counter-clockwise";
    }

    struct Probe {
        Drawing drawing;
        double fx, fy;
        bool painted;
        const char* why;
    };
    // The initials are a separate fill over the open screen, so the inside of the O shows nothing
    // and counts as unpainted.
    const Probe probes[] = {
        { orvaneButton, 0.07, 0.2, true, "the body beside the button" },
        { orvaneButton, 0.069, 0.5, false, "the home button" },
        { orvaneButton, 0.25, 0.5, false, "the screen" },
        { orvaneButton, 0.9476, 0.5, false, "the speaker slot" },
        { orvaneButton, 0.975, 0.5, true, "the body's right end" },
        { orvaneButton, 0.51, 0.15, true, "the O's top" },
        { orvaneButton, 0.51, 0.5, false, "the O's counter" },
        { orvaneButton, 0.4, 0.5, true, "the O's left side" },
        { orvaneButton, 0.003, 0.005, false, "the rounded corner" },
        { tessel, 0.069, 0.5, false, "the edition's button" },
        { tessel, 0.2, 0.5, false, "the edition's screen" },
        { tessel, 0.419, 0.5, false, "the O's counter" },
        { tessel, 0.335, 0.5, true, "the O's left side" },
        { tessel, 0.621, 0.6, true, "the T's stem" },
        { tessel, 0.56, 0.6, false, "beside the T's stem" },
        { tessel, 0.56, 0.22, true, "the T's bar" },
        { tessel, 0.948, 0.5, false, "the slot" },
    };
    for (const auto& probe : probes) {
        SCOPED_TRACE(probe.why);
        const Rect frame { 0, 0, 256, 256 };
        // Works out the group for the 256 frame instead of listing it, so these edge fractions
        // have to agree with the drawings. The product phone's come to 41.6, 214.4, 86.4 and
        // 169.6, giving a group from (42, 86) to (214, 170). The home button probe at (0.069, 0.5)
        // then falls at about (53.9, 128) and reads pixel (53, 128). The selector is compared as
        // text, because comparing the two pointers would depend on how literals are stored.
        Rect g = probe.drawing.selector == std::string(tessel.selector)
            ? snapGroup(frame, { 0.05, 0.5, 0 }, { 0.9375, 0.5, 0 }, { 0.3, 0.5, 0 }, { 0.725, 0.5, 0 })
            : snapGroup(frame, { 0.1625, 0.5, 0 }, { 0.8375, 0.5, 0 }, { 0.3375, 0.5, 0 }, { 0.6625, 0.5, 0 });
        gfx::Image image = render(probe.drawing, frame);
        gfx::Point p = groupPoint(g, probe.fx, probe.fy);
        double alpha = image.pixelColor(int(p.x), int(p.y)).alpha();
        if (probe.painted)
            EXPECT_GT(alpha, 0.9) << p;
        else
            EXPECT_LT(alpha, 0.1) << p;
    }
}

TEST(AppLogoArtTest, TheWordmarksFillTheirGroupsWithOpenCounters)
{
    struct Case {
        Drawing drawing;
        Rect frame;
        Rect group;
        double x0, y0, x1, y1; // The letters' extent in fractions of the group.
        const char* why;
    };
    const Case cases[] = {
        { productWordmark, { 20, 10, 260, 130 }, { 41.59, 54, 217.89, 36.51 }, 0, 0, 1, 1, "the logo view's frame" },
        { editionWordmark, { 20, 10, 260, 130 }, { 40, 31, 219.06, 88.28 }, 0, 0, 1, 1, "the logo view's frame" },
        { editionWordmark, { 0, 0, 100, 100 }, { 8, 16, 84.06, 67.28 }, 0, 0, 1, 1, "a square frame stretches it" },
        { productWordmark, { 120, 110, 260, 130 }, { 141.59, 154, 217.89, 36.51 }, 0, 0, 1, 1, "moved with the frame" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto operations = record(c.drawing, c.frame);
        ASSERT_EQ(operations.size(), 1u);
        Rect box = operations[0].path.tightBounds();
        const Rect& g = c.group;
        // The sides are looser than the top and bottom. In the logo view's product wordmark the
        // left edge may be off by about 1.1 units and the right by 0.44, but the top and bottom by
        // less than 0.04.
        EXPECT_NEAR(box.minX(), g.minX() + c.x0 * g.width(), 0.005 * g.width());
        EXPECT_NEAR(box.maxX(), g.minX() + c.x1 * g.width(), 0.002 * g.width());
        EXPECT_NEAR(box.minY(), g.minY() + c.y0 * g.height(), 1e-3 * g.height());
        EXPECT_NEAR(box.maxY(), g.minY() + c.y1 * g.height(), 1e-3 * g.height());
    }

    // Every counter winds against its letter: O, R and A have one, the edition word none.
    auto product = outlines(record(productWordmark, { 20, 10, 260, 130 })[0].path);
    // Six letters and three counters. The list of points is a value of its own, so it outlives the
    // temporary recording it was read from.
    ASSERT_EQ(product.size(), 9u);
    size_t holes = 0;
    for (const auto& o : product)
        holes += signedArea(o) < 0;
    EXPECT_EQ(holes, 3u);
    auto edition = outlines(record(editionWordmark, { 20, 10, 260, 130 })[0].path);
    // The second word adds six letters and no counters: twelve letters and three counters make
    // fifteen.
    ASSERT_EQ(edition.size(), 15u);
    holes = 0;
    for (const auto& o : edition)
        holes += signedArea(o) < 0;
    EXPECT_EQ(holes, 3u);

    struct Probe {
        Drawing drawing;
        double x, y; // In the 300 by 150 view.
        bool painted;
        const char* why;
    };
    // The x values are the group's left edge plus a fraction of its width. The first is 41.59 +
    // 0.079 * 217.89, about 58.8, so pixel 58 is read. These figures hold only for the frame used
    // in the loop below.
    const Probe probes[] = {
        { productWordmark, 41.59 + 0.079 * 217.89, 72, false, "the O's counter" },
        { productWordmark, 41.59 + 0.004 * 217.89, 72, true, "the O's left side" },
        { productWordmark, 41.59 + 0.953 * 217.89, 56, true, "the E's top bar" },
        { productWordmark, 41.59 + 0.953 * 217.89, 63, false, "between the E's bars" },
        { productWordmark, 41.59 + 0.6165 * 217.89, 56, true, "the A's apex" },
        { productWordmark, 30, 72, false, "before the word" },
        { editionWordmark, 40 + 0.0639 * 219.06, 31 + 0.75 * 88.28, true, "the T's stem" },
        { editionWordmark, 40 + 0.02 * 219.06, 31 + 0.75 * 88.28, false, "beside the T's stem" },
        { editionWordmark, 40 + 0.2 * 219.06, 31 + 0.6 * 88.28, true, "the E's stem" },
        { editionWordmark, 40 + 0.5 * 219.06, 31 + 0.46 * 88.28, false, "between the lines" },
    };
    for (const auto& probe : probes) {
        SCOPED_TRACE(probe.why);
        // The canvas has the view's size at one pixel to a unit, so the probe's coordinates can be
        // used as pixel positions.
        gfx::Image image = render(probe.drawing, { 20, 10, 260, 130 }, { 300, 150 });
        double alpha = image.pixelColor(int(probe.x), int(probe.y)).alpha();
        if (probe.painted)
            EXPECT_GT(alpha, 0.9);
        else
            EXPECT_LT(alpha, 0.1);
    }
}

TEST(AppLogoArtTest, WritesAContactSheet)
{
    std::vector<test::Tile> tiles;
    for (const auto& d : drawings)
        tiles.push_back({ d.selector, argumentsFor({}, Color::black()), "", d.className });
    test::writeContactSheet("art-contact-sheet-logos.png", "art-logos", tiles);

    // The wordmarks as their logo views paint them: white in the 2:1 rectangle of a 300 by 150 view, at twice
    // the size.
    for (const auto& d : { productWordmark, editionWordmark }) {
        // The dark backdrop makes the white letters visible. The frame leaves margins of 20 at the
        // sides and 10 above and below, and the doubled scale gives an image of 600 by 300 pixels.
        gfx::Image image = gfx::ImageRenderer({ 300, 150 }, 2).image([&](gfx::GraphicsContext& g) {
            g.setFillColor(Color::rgba(0.1, 0.1, 0.12));
            g.fillRect({ 0, 0, 300, 150 });
            DrawingRegistry::shared().send(d.className, d.selector, argumentsFor({ 20, 10, 260, 130 }, Color::white()));
        });
        // The file name is the selector up to "With", so the first one becomes
        // drawOrvaneLogo-view.png. Two selectors that differ only after that word would write to
        // the same file.
        std::string name = d.selector;
        EXPECT_FALSE(
            image
                .writePng(std::string(ORV_BINARY_DIR) + "/art-logos/" + name.substr(0, name.find("With")) + "-view.png")
                .isError());
    }
}
