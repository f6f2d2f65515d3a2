// The three monkey illustrations: their snapped groups at the worked frames, the outlines' pieces and directions,
// what each colour covers and what stays open, and a contact sheet in the build folder.

#include "app/art/ArtGeometry.h"
#include "app/art/DrawingRegistry.h"

#include "tests/app/art/SubPathShape.h"

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orv;
using gfx::Color;
using gfx::Rect;
using orv::testing::ccw;
using orv::testing::cw;
using orv::testing::expectSubPaths;
using orv::testing::subPaths;

namespace {

// Draws three monkey pictures through the registry and checks them as recorded paths and as
// pixels. Each picture is two fills, the face colour first and the fill colour over it, both
// placed in one group snapped from the frame. The outline tests compare each subpath's direction
// and bounds, the snapping test compares the group for many frames, and the colour test reads
// single pixels of a large render. Two further tests write images for looking at. All of them look
// the selectors up under this registry name.
const char* const monkeys = "IntroMonkeys";
const char* const speak = "drawSpeakNoEvilWithFrame:monkeyFace:monkeyFill:";
const char* const hear = "drawHearNoEvilWithFrame:monkeyFace:monkeyFill:";
const char* const see = "drawSeeNoEvil3WithFrame:monkeyFace:monkeyFill:";

// Face and fill lie far apart in red (0.9 and 0.1) and in blue (0.1 and 0.5), so those two
// channels are enough to tell them apart in a pixel.
const Color face = Color::rgba(0.9, 0.8, 0.1, 1);
const Color fill = Color::rgba(0.1, 0.2, 0.5, 1);
// Set before drawing and unlike both drawing colours, so that the colour found afterwards shows
// whether the drawing changed it.
const Color before = Color::rgba(1, 0, 1, 1);

// The face colour travels in fillColor and the fill colour in secondColor, matching the order of
// the selector's parts. Swapping them would exchange the two paints.
DrawingArguments argumentsFor(const Rect& frame)
{
    DrawingArguments a;
    a.frame = frame;
    a.fillColor = face;
    a.secondColor = fill;
    return a;
}

struct Recording {
    std::vector<gfx::RecordedOperation> operations;
    // The context's fill colour after the drawing, not an argument. Unlike the strip and photo
    // icons, these pictures leave their last colour set, and the tests expect that.
    Color fill;
};

Recording record(const char* selector, const Rect& frame)
{
    Recording r;
    gfx::ImageRenderer({ 400, 400 }).image([&](gfx::GraphicsContext& g) {
        g.setFillColor(before);
        // Recording starts only after the marker colour is set and ends before the context is
        // read, so the list holds just the drawing's own paints.
        g.setRecorder(&r.operations);
        EXPECT_TRUE(DrawingRegistry::shared().send(monkeys, selector, argumentsFor(frame))) << selector;
        // The context holds a pointer into r, so it is detached before r leaves this function.
        g.setRecorder(nullptr);
        r.fill = g.fillColor();
    });
    return r;
}

// Draws on an empty canvas at one pixel a point, so whatever the picture leaves open stays
// transparent.
gfx::Image render(const char* selector, const Rect& frame, gfx::Size canvas)
{
    return gfx::ImageRenderer(canvas).image(
        [&](gfx::GraphicsContext&) { DrawingRegistry::shared().send(monkeys, selector, argumentsFor(frame)); });
}

}

TEST(IntroArtTest, WritesAContactSheet)
{
    const char* const selectors[] = { speak, hear, see };
    constexpr double cell = 300;
    // The sheet is 900 by 450 points: a row of 300-point cells and a strip of 150 below for the
    // two smaller versions, at two pixels a point.
    gfx::Image sheet = gfx::ImageRenderer({ 3 * cell, cell + 150 }, 2).image([&](gfx::GraphicsContext& g) {
        // An opaque ground makes both the white face and the open gaps visible.
        g.setFillColor(Color::fromHex(0xffa800));
        g.fillRect({ 0, 0, 3 * cell, cell + 150 });
        for (int i = 0; i < 3; ++i) {
            DrawingArguments a = argumentsFor({ i * cell, 0, cell, cell });
            a.fillColor = Color::white();
            a.secondColor = Color::black();
            DrawingRegistry::shared().send(monkeys, selectors[i], a);
            // The walkthrough's size, and a stretched frame.
            a.frame = { i * cell + 20, cell + 20, 100, 100 };
            DrawingRegistry::shared().send(monkeys, selectors[i], a);
            // For the second picture this frame runs from x 440 to 580 and y 340 to 410, next to
            // the small one at 320 to 420 and still within its own cell. The same arguments are
            // reused, so the colours carry over.
            a.frame = { i * cell + 140, cell + 40, 140, 70 };
            DrawingRegistry::shared().send(monkeys, selectors[i], a);
        }
    });
    ASSERT_FALSE(sheet.isNull());
    EXPECT_FALSE(sheet.writePng(std::string(ORV_BINARY_DIR) + "/art-contact-sheet-intro.png").isError());
}

TEST(IntroArtTest, HearNoEvilOutlines)
{
    Recording r = record(hear, { 0, 0, 300, 300 });
    ASSERT_EQ(r.operations.size(), 2u);
    EXPECT_EQ(r.operations[0].color, face);
    EXPECT_EQ(r.operations[1].color, fill);
    EXPECT_EQ(r.fill, fill);
    // From the 300-point frame: the left edge is 0.01 * 300 + 0.5 = 3.5, rounded down to 3; the
    // right one is 0.99021 * 300 + 0.48 = 297.543, rounded down and given 0.02, so 297.02. Their
    // distance is the 294.02 used here.
    Rect g { 3, 45, 294.02, 211.42 };
    // The last four numbers of a row are the left, right, top and bottom of the subpath as
    // fractions of g. The mask runs ccw, the eyes, nostrils and mouth cut out of it run cw, and
    // the pupils inside the eyes run ccw again, so the windings go 1, 0, 1 and the pupils are
    // painted.
    expectSubPaths(r.operations[0].path, g,
        {
            { 0, 6, ccw, 0.34249, 0.38528, 0.18828, 0.24791 },
            { 2, 4, cw, 0.31034, 0.69232, 0.66276, 0.68924 },
            { 0, 4, cw, 0.32034, 0.40897, 0.15524, 0.27881 },
            { 2, 5, cw, 0.45130, 0.49583, 0.36044, 0.44429 },
            { 2, 5, cw, 0.50733, 0.55185, 0.36044, 0.44429 },
            { 0, 4, cw, 0.59418, 0.68282, 0.15524, 0.27881 },
            { 0, 18, ccw, 0.25195, 0.75122, 0.09452, 0.94960 },
            { 0, 6, ccw, 0.61634, 0.65913, 0.18828, 0.24791 },
        },
        0.002);
    // Here the head runs cw and the mask's opening ccw, which leaves a winding of 0 in the
    // opening. A shape placed there is painted whichever way it runs, so the two nostrils may
    // differ in direction. The pupils have to oppose the eyes, or they would be covered by the
    // fill colour.
    expectSubPaths(r.operations[1].path, g,
        {
            { 0, 6, ccw, 0.61634, 0.65912, 0.18827, 0.24792 },
            { 0, 4, cw, 0.59417, 0.68282, 0.15523, 0.27880 },
            { 2, 5, ccw, 0.50733, 0.55186, 0.36044, 0.44430 },
            { 18, 16, ccw, 0.00000, 0.22592, 0.00800, 0.74268 },
            { 18, 16, ccw, 0.77407, 1.00000, 0.00800, 0.74268 },
            { 0, 18, ccw, 0.25194, 0.75122, 0.09452, 0.94960 },
            { 2, 10, cw, 0.19315, 0.80737, 0.00000, 1.00000 },
            { 2, 4, ccw, 0.31034, 0.69231, 0.66277, 0.68924 },
            { 0, 6, ccw, 0.34249, 0.38528, 0.18827, 0.24792 },
            { 0, 4, cw, 0.32033, 0.40897, 0.15523, 0.27880 },
            { 2, 5, cw, 0.45130, 0.49583, 0.36043, 0.44430 },
        },
        0.002);
}

TEST(IntroArtTest, LooksAtEachIllustrationUpClose)
{
    for (const char* selector : { speak, hear, see }) {
        gfx::Image image = gfx::ImageRenderer({ 600, 600 }).image([&](gfx::GraphicsContext& g) {
            g.setFillColor(Color::fromHex(0xffa800));
            g.fillRect({ 0, 0, 600, 600 });
            DrawingArguments a = argumentsFor({ 0, 0, 600, 600 });
            a.fillColor = Color::white();
            a.secondColor = Color::black();
            DrawingRegistry::shared().send(monkeys, selector, a);
        });
        std::string name = selector;
        // Takes the part between "draw" and "With" for the file name: "With" is found at 15 in the
        // first selector, so 11 letters are kept and the file ends in SpeakNoEvil.png. A selector
        // without "With" would not fit this cut.
        EXPECT_FALSE(
            image.writePng(std::string(ORV_BINARY_DIR) + "/art-intro-" + name.substr(4, name.find("With") - 4) + ".png")
                .isError());
    }
}

TEST(IntroArtTest, SeeNoEvilOutlines)
{
    Recording r = record(see, { 0, 0, 100, 100 });
    ASSERT_EQ(r.operations.size(), 2u);
    EXPECT_EQ(r.fill, fill);
    Rect g { 3, 15, 95.3, 70.42 };
    // There are no pupils in this picture, so the mask has only its eyes, nostrils and mouth as
    // holes.
    expectSubPaths(r.operations[0].path, g,
        {
            { 2, 4, cw, 0.30484, 0.69633, 0.66276, 0.68924 },
            { 0, 4, cw, 0.31508, 0.40593, 0.15524, 0.27881 },
            { 2, 5, cw, 0.44932, 0.49495, 0.36044, 0.44429 },
            { 2, 5, cw, 0.50673, 0.55237, 0.36044, 0.44429 },
            { 0, 4, cw, 0.59575, 0.68660, 0.15524, 0.27881 },
            { 0, 18, ccw, 0.24499, 0.75671, 0.09452, 0.94959 },
        },
        0.002);
    // The fill is made of separate parts rather than one head outline: the crown reaches the top
    // of the group, the chin band its bottom, and the ears its two sides.
    expectSubPaths(r.operations[1].path, g,
        {
            { 2, 22, ccw, 0.18989, 0.81180, 0.00000, 0.34482 },
            { 0, 8, ccw, 0.22945, 0.76882, 0.80442, 1.00000 },
            { 3, 6, ccw, 0.50589, 0.55149, 0.36044, 0.44429 },
            { 1, 15, ccw, 0.00000, 0.18712, 0.13758, 0.56813 },
            { 18, 16, ccw, 0.12500, 0.46235, 0.12621, 0.81349 },
            { 3, 6, ccw, 0.44851, 0.49411, 0.36044, 0.44429 },
            { 2, 15, ccw, 0.81426, 1.00000, 0.13758, 0.56813 },
            { 4, 0, ccw, 0.33931, 0.66070, 0.66276, 0.68924 },
            { 18, 16, cw, 0.53765, 0.87499, 0.12621, 0.81349 },
        },
        0.003);
}

TEST(IntroArtTest, SpeakNoEvilOutlines)
{
    Recording r = record(speak, { 0, 0, 300, 300 });
    ASSERT_EQ(r.operations.size(), 2u);
    EXPECT_EQ(r.fill, fill);
    Rect g { 9, 45, 286.3, 211.42 };
    // All directions are the reverse of the hear-no-evil mask: the mask and pupils run cw, the
    // holes ccw. Only the contrast between them matters for what is painted.
    expectSubPaths(r.operations[0].path, g,
        {
            { 0, 19, cw, 0.24252, 0.75424, 0.09452, 0.94960 },
            { 0, 6, cw, 0.61761, 0.66147, 0.18828, 0.24791 },
            { 0, 6, cw, 0.33695, 0.38081, 0.18828, 0.24791 },
            { 0, 4, ccw, 0.59328, 0.68414, 0.15524, 0.27881 },
            { 0, 4, ccw, 0.31261, 0.40345, 0.15524, 0.27881 },
            { 2, 6, ccw, 0.50426, 0.54990, 0.36044, 0.44429 },
            { 3, 5, ccw, 0.44686, 0.49248, 0.36044, 0.44429 },
            { 3, 6, ccw, 0.31210, 0.69386, 0.66276, 0.68924 },
        },
        0.002);
    // The parts overlap here, as the front hand lies across the lower face. The two ears reach the
    // sides, the head the top, and the fur below the chin the bottom.
    expectSubPaths(r.operations[1].path, g,
        {
            { 2, 5, ccw, 0.50589, 0.55153, 0.36044, 0.44430 },
            { 0, 6, ccw, 0.61761, 0.66147, 0.18828, 0.24792 },
            { 0, 4, cw, 0.59490, 0.68575, 0.15523, 0.27880 },
            { 2, 5, ccw, 0.44847, 0.49411, 0.36043, 0.44430 },
            { 3, 6, ccw, 0.37818, 0.48935, 0.39034, 0.53868 },
            { 2, 6, ccw, 0.42448, 0.57546, 0.94548, 1.00000 },
            { 0, 17, ccw, 0.79543, 1.00000, 0.13759, 0.56814 },
            { 0, 20, ccw, 0.00000, 0.20817, 0.13759, 0.56814 },
            { 3, 3, ccw, 0.32130, 0.41578, 0.39642, 0.53485 },
            { 3, 2, ccw, 0.66597, 0.69548, 0.66277, 0.68924 },
            { 18, 16, ccw, 0.27993, 0.69986, 0.39034, 0.98382 },
            { 5, 2, ccw, 0.51065, 0.72007, 0.67312, 0.98382 },
            { 3, 2, ccw, 0.30400, 0.33403, 0.66277, 0.68924 },
            { 2, 38, ccw, 0.14536, 0.85139, 0.00000, 0.88577 },
            { 0, 6, ccw, 0.33696, 0.38080, 0.18828, 0.24792 },
            { 0, 4, cw, 0.31424, 0.40509, 0.15523, 0.27880 },
            { 3, 2, ccw, 0.30014, 0.36507, 0.54091, 0.63925 },
            { 3, 2, cw, 0.30237, 0.38966, 0.45674, 0.58705 },
        },
        0.005);
}

TEST(IntroArtTest, GroupsSnapFromTheFrame)
{
    // Each picture spans its group: the ears or thumbs touch its sides, the head its top, the chin's fur or band
    // its bottom.
    struct Case {
        const char* selector;
        Rect frame;
        Rect group;
        const char* why;
    };
    // At 76 points high the lower edge shows why the last digit of a fraction counts. For speak it
    // is 0.85421 * 76 + 0.08 = 64.99996, rounded down to 64; for see it is 0.85422 * 76 + 0.08 =
    // 65.00072, rounded down to 65. Adding 0.42 and taking off the top of 11 gives 53.42 and
    // 54.42. The negative frame covers the same area as { 10, 20, 200, 100 } and must give the
    // same group.
    const Case cases[] = {
        { speak, { 0, 0, 300, 300 }, { 9, 45, 286.3, 211.42 }, "speak no evil, 300" },
        { speak, { 10, 20, 320, 240 }, { 20, 56, 304.3, 169.42 }, "speak no evil off the origin" },
        { speak, { 0, 0, 100, 100 }, { 3, 15, 95.3, 70.42 }, "speak no evil, 100" },
        { speak, { 0, 0, 100, 76 }, { 3, 11, 95.3, 53.42 }, "speak no evil, 76 high" },
        { speak, { 0, 0, 0, 0 }, { 0, 0, 0.3, 0.42 }, "speak no evil in an empty frame" },
        { hear, { 0, 0, 100, 100 }, { 1, 15, 98.02, 70.42 }, "hear no evil, 100" },
        { hear, { 0, 0, 300, 300 }, { 3, 45, 294.02, 211.42 }, "hear no evil, 300" },
        { hear, { 0, 0, 0, 0 }, { 0, 0, 0.02, 0.42 }, "hear no evil in an empty frame" },
        { see, { 0, 0, 100, 100 }, { 3, 15, 95.3, 70.42 }, "see no evil, 100" },
        { see, { 10, 20, 200, 100 }, { 16, 35, 190.3, 70.42 }, "see no evil off the origin" },
        { see, { 0, 0, 100, 76 }, { 3, 11, 95.3, 54.42 }, "see no evil, 76 high: a point taller" },
        { see, { 0, 0, 0, 0 }, { 0, 0, 0.3, 0.42 }, "see no evil in an empty frame" },
        { see, { 210, 120, -200, -100 }, { 16, 35, 190.3, 70.42 }, "a negative frame is read standardised" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Recording r = record(c.selector, c.frame);
        ASSERT_EQ(r.operations.size(), 2u);
        EXPECT_EQ(r.fill, fill);
        // The second fill is measured because its parts touch all four sides; the face mask lies
        // well inside.
        Rect box = r.operations[1].path.tightBounds();
        // The sides get a slack of 0.002 of the width, about 0.57 points at 286.3. The floor of 1
        // keeps it from vanishing for groups only 0.02 or 0.3 wide. Top and bottom have to match
        // almost exactly.
        double tolerance = 0.002 * std::max(c.group.width(), 1.0);
        EXPECT_NEAR(box.minX(), c.group.minX(), tolerance);
        EXPECT_NEAR(box.maxX(), c.group.maxX(), tolerance);
        EXPECT_NEAR(box.minY(), c.group.minY(), 1e-9);
        EXPECT_NEAR(box.maxY(), c.group.maxY(), 1e-9);
    }
    // The chin and the top of the head of the speak-no-evil picture at 300 points.
    Recording r = record(speak, { 0, 0, 300, 300 });
    const auto& maskStart = r.operations[0].path.elements();
    // Element 7 is the mask's lowest point: 45 + 0.9496 * 211.42 = 245.7644, the lower bound in
    // the mask's outline row. The index depends on the order in which the path is built.
    EXPECT_NEAR(maskStart[7].point.x, 151.68333, 1e-4);
    EXPECT_NEAR(maskStart[7].point.y, 245.76443, 1e-4);
}

TEST(IntroArtTest, EachColourCoversItsPartsAndTheGapsStayOpen)
{
    enum Paint { faceColour, fillColour, open };
    struct Case {
        const char* selector;
        double fx, fy;
        Paint expected;
        const char* why;
    };
    // Several probes sit in narrow gaps or on slivers, so their fractions have little room to
    // move. Where face and fill overlap, the fill colour is expected, as it is painted second.
    const Case cases[] = {
        { speak, 0.622, 0.222, faceColour, "speak: a pupil" },
        { speak, 0.665, 0.19, fillColour, "speak: an eye" },
        { speak, 0.5, 0.25, faceColour, "speak: the mask between the eyes" },
        { speak, 0.5, 0.05, fillColour, "speak: the head" },
        { speak, 0.7857, 0.34648, open, "speak: between the right ear and the head" },
        { speak, 0.93, 0.3, fillColour, "speak: the right ear" },
        { speak, 0.85, 0.303, open, "speak: the slit of the right ear" },
        { speak, 0.4, 0.88, fillColour, "speak: the front hand's palm" },
        { speak, 0.59184, 0.65, faceColour, "speak: the mask between two front fingers" },
        { speak, 0.2752, 0.85, open, "speak: between the head and the front hand's heel" },
        { speak, 0.685, 0.676, fillColour, "speak: the right mouth corner" },
        { speak, 0.69, 0.676, fillColour, "speak: the sliver under the mouth corner never shows" },
        { speak, 0.5, 0.98, fillColour, "speak: the fur below the chin" },
        { hear, 0.5, 0.5, faceColour, "hear: the mask" },
        { hear, 0.39, 0.19, fillColour, "hear: an eye" },
        { hear, 0.348, 0.222, faceColour, "hear: a pupil" },
        { hear, 0.5, 0.05, fillColour, "hear: the head" },
        { hear, 0.27, 0.4, fillColour, "hear: the head beside the mask" },
        { hear, 0.2334, 0.4, open, "hear: between a hand and the head" },
        { hear, 0.2, 0.6, fillColour, "hear: a hand" },
        { hear, 0.1866, 0.3, open, "hear: between two fingers" },
        { hear, 0.5, 0.676, fillColour, "hear: the mouth bar" },
        { see, 0.39195, 0.22, open, "see: between two fingers over an eye" },
        { see, 0.3887, 0.3, fillColour, "see: a finger" },
        { see, 0.34694, 0.35, faceColour, "see: the mask between two fingers" },
        { see, 0.5, 0.676, fillColour, "see: the mouth bar" },
        { see, 0.33537, 0.676, open, "see: beside the mouth bar's end" },
        { see, 0.5298, 0.40, fillColour, "see: a nostril" },
        { see, 0.5, 0.05, fillColour, "see: the crown" },
        { see, 0.5, 0.975, fillColour, "see: the chin band" },
        { see, 0.08, 0.3, fillColour, "see: an ear" },
        { see, 0.16758, 0.4, open, "see: between an ear and a thumb" },
        { see, 0.5, 0.6, faceColour, "see: the mask above the mouth" },
    };
    const Rect frame { 0, 0, 1000, 1000 };
    // Repeats each picture's edge rule as fraction, offset and remainder: the literal groups above
    // agree with rounding size * fraction + offset down and then adding the remainder. The pairs
    // (0.5, 0) and (-0.5, 1) give the same result except for floating-point error.
    auto group = [&](const char* selector) {
        std::string s = selector;
        if (s == speak)
            return snapGroup(
                frame, { 0.03, -0.5, 1 }, { 0.98301, 0.2, 0.3 }, { 0.15, 0.5, 0 }, { 0.85421, 0.08, 0.42 });
        if (s == hear)
            return snapGroup(
                frame, { 0.01, 0.5, 0 }, { 0.99021, 0.48, 0.02 }, { 0.15, 0.5, 0 }, { 0.85421, 0.08, 0.42 });
        // Reached for any selector that is not speak or hear, so a fourth picture would need its
        // own branch.
        return snapGroup(frame, { 0.03, 0.5, 0 }, { 0.98302, 0.2, 0.3 }, { 0.15, -0.5, 1 }, { 0.85422, 0.08, 0.42 });
    };
    // One large render serves all the probes of a picture; the cases of the other pictures are
    // skipped.
    for (const char* selector : { speak, hear, see }) {
        gfx::Image image = render(selector, frame, { 1000, 1000 });
        for (const auto& c : cases) {
            if (std::string(c.selector) != selector)
                continue;
            SCOPED_TRACE(c.why);
            gfx::Point p = groupPoint(group(selector), c.fx, c.fy);
            // For the speak pupil the group is { 30, 150, 953.3, 704.42 }, so the point is
            // (622.95, 306.38) and pixel (622, 306) is read.
            Color pixel = image.pixelColor(int(p.x), int(p.y));
            // A gap has no colour worth comparing, only an alpha near zero.
            if (c.expected == open) {
                EXPECT_LT(pixel.alpha(), 0.05) << p;
                continue;
            }
            const Color& want = c.expected == faceColour ? face : fill;
            // Alpha is checked first, since an open pixel has no paint whose red and blue would
            // mean anything.
            EXPECT_GT(pixel.alpha(), 0.95) << p;
            EXPECT_NEAR(pixel.red(), want.red(), 0.02) << p;
            EXPECT_NEAR(pixel.blue(), want.blue(), 0.02) << p;
        }
    }
}
