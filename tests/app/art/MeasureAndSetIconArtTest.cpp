// The measuring, door, bag, cube, wall, dutch-angle, compass, praying-figure, save, info, globe, bulge and tilt
// icons: their snapped groups at the frames their Parts work through, the holes they leave open and the shapes they
// fill, and a contact sheet in the build folder.

#include "app/art/ArtGeometry.h"
#include "app/art/DrawingRegistry.h"

#include "tests/app/art/DrawingProbes.h"
#include "tests/app/art/SubPathShape.h"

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

namespace {

// Draws eighteen icons through the registry in one ink and compares their paints with hand-worked
// groups, points and pixels. Names are kept short and turned into selectors by selectorOf. The
// group test measures the union of an icon's fills, while the pixel test works the group out again
// from edge rules and reads one pixel per probe. The dutch angle and the globe get a closer look
// at their subpaths, and a contact sheet shows all the icons for inspection by eye.
const Color ink = Color::rgba(0.2, 0.4, 0.6, 1);

// Works for these icons because their selectors share one ending: "drawTilt" becomes
// "drawTiltWithFrame:fillColor:". An icon with a resizing part would need another way.
std::string selectorOf(const char* name)
{
    return std::string(name) + "WithFrame:fillColor:";
}

// The paints of an icon drawn in `frame` in the test's ink.
std::vector<gfx::RecordedOperation> record(const char* name, const Rect& frame)
{
    DrawingArguments a;
    a.frame = frame;
    a.fillColor = ink;
    return orv::test::recordDrawing(selectorOf(name), a);
}

// An icon may need more than one fill to reach its group's sides, so the boxes are joined. The
// list must not be empty; at(0) throws if it is.
Rect paintedBox(const std::vector<gfx::RecordedOperation>& operations)
{
    // Starting from the first fill keeps any made-up start rectangle out of the union. The loop
    // adds that fill a second time, which changes nothing.
    Rect box = operations.at(0).path.tightBounds();
    for (const auto& op : operations)
        box = box.unionWith(op.path.tightBounds());
    return box;
}

// Drives both the registration check and the contact sheet, and its order is the order of the
// tiles. The depth icon has no pixel probes, so this list and the group table are where it is
// covered.
const char* const names[] = { "drawLensBag", "drawCube", "drawWalls", "drawHeight", "drawDutchAngle", "drawCompass",
    "drawTilt", "drawWidth", "drawDepth", "drawFloorHeight", "drawSave", "drawDoorWay", "drawDoorWidth",
    "drawDoorHeight", "drawInfo", "drawGlobe", "drawPray", "drawBulge" };

}

TEST(MeasureAndSetIconArtTest, EveryIconIsRegisteredUnderItsSelector)
{
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // Looks the selector up without drawing, so a misspelt name shows here by itself instead
        // of as a missing picture elsewhere.
        EXPECT_NE(DrawingRegistry::shared().find("MenuButtons", selectorOf(name)), nullptr);
    }
}

TEST(MeasureAndSetIconArtTest, IconsFillTheirSnappedGroups)
{
    // Each icon's paint reaches the four sides of its group; the depth icon keeps its fixed size.
    struct Case {
        const char* name;
        Rect frame;
        Rect group;
        // The two door-measuring icons and the dutch angle use two fills; the others use one.
        size_t fills;
        const char* why;
    };
    // Most edges are size * fraction + 0.5 rounded down, each on its own. For the tilt at 200 the
    // sides are 33 and 170 and the top and bottom 60 and 138, hence 137 by 78. The compass at
    // 99.999 has a left of 12.499875, which goes to 12, and a top of 0.12501 * 99.999 = 12.500875,
    // which goes to 13. The globe at 28.8234 has a right edge of 24.50018 that goes to 25, but
    // 0.85 gives a bottom of 24.49989 and so 24.
    const Case cases[] = {
        { "drawTilt", { 0, 0, 200, 200 }, { 33, 60, 137, 78 }, 1, "tilt: halves round up, edges by themselves" },
        { "drawTilt", { 0, 0, 300, 120 }, { 49, 36, 206, 47 }, 1, "tilt stretched" },
        { "drawHeight", { 0, 0, 200, 200 }, { 85, 35, 35, 130 }, 1, "height" },
        { "drawHeight", { 0, 0, 300, 120 }, { 128, 21, 52, 78 }, 1, "height, squat" },
        { "drawHeight", { 0, 0, 30, 30 }, { 13, 5, 5, 20 }, 1, "height, small" },
        { "drawWidth", { 0, 0, 200, 200 }, { 27, 83, 149, 40 }, 1, "width" },
        { "drawWidth", { 0, 0, 120, 300 }, { 16, 124, 90, 60 }, 1, "width, tall frame" },
        { "drawWidth", { 0, 0, 30, 30 }, { 4, 12, 22, 6 }, 1, "width, small" },
        { "drawFloorHeight", { 0, 0, 200, 200 }, { 73, 33, 50.5, 118.83 }, 1, "floor height" },
        { "drawFloorHeight", { 0, 0, 30, 30 }, { 11, 5, 7.5, 17.83 }, 1, "floor height, small" },
        { "drawDepth", { 0, 0, 80, 80 }, { 31, 8.6, 18, 61.4 }, 1, "depth at its own size" },
        { "drawDepth", { 10.5, 20, 300, 10 }, { 41.5, 28.6, 18, 61.4 }, 1, "depth ignores the frame's size" },
        { "drawDepth", { 5, 5, 0, 0 }, { 36, 13.6, 18, 61.4 }, 1, "depth in an empty frame" },
        { "drawDoorWay", { 0, 0, 10, 10 }, { 3, 2, 4.3, 6 }, 1, "door way, 10" },
        { "drawDoorWay", { 0, 0, 30, 30 }, { 9, 6, 12.3, 17 }, 1, "door way, 30" },
        { "drawDoorWay", { 100, 50, 80, 80 }, { 123, 67, 33.3, 45 }, 1, "door way moved" },
        { "drawDoorWay", { 0, 0, 200, 200 }, { 57, 43, 83.3, 112 }, 1, "door way, 200" },
        { "drawDoorWay", { 0, 0, 300, 120 }, { 86, 26, 125.3, 67 }, 1, "door way stretched" },
        { "drawDoorWay", { 0, 0, 0, 50 }, { 0, 11, 0.3, 28 }, 1, "door way keeps a sliver 0.3 wide" },
        { "drawDoorWidth", { 0, 0, 10, 10 }, { 2, 2, 5, 7 }, 2, "door width, 10" },
        { "drawDoorWidth", { 100, 50, 80, 80 }, { 119, 65, 38, 54 }, 2, "door width moved" },
        { "drawDoorWidth", { 0, 0, 200, 200 }, { 48, 38, 94, 135 }, 2, "door width, 200" },
        { "drawDoorWidth", { 0, 0, 300, 120 }, { 71, 23, 143, 81 }, 2, "door width stretched" },
        { "drawDoorHeight", { 0, 0, 10, 10 }, { 3, 2, 5, 5 }, 2, "door height, 10" },
        { "drawDoorHeight", { 0, 0, 30, 30 }, { 8, 7, 16, 15 }, 2, "door height, 30" },
        { "drawDoorHeight", { 0, 0, 200, 200 }, { 50, 45, 113, 100 }, 2, "door height, 200" },
        { "drawDoorHeight", { 0, 0, 300, 120 }, { 75, 27, 169, 60 }, 2, "door height stretched" },
        { "drawLensBag", { 0, 0, 80, 80 }, { 15, 17, 50, 46 }, 1, "lens bag" },
        { "drawLensBag", { 0, 0, 200, 200 }, { 38, 43, 125, 115 }, 1, "lens bag: every edge on a half" },
        { "drawLensBag", { 10, 20, 300, 120 }, { 66, 46, 188, 69 }, 1, "lens bag stretched" },
        { "drawCube", { 0, 0, 80, 80 }, { 19, 15, 43, 49 }, 1, "cube" },
        { "drawCube", { 0, 0, 200, 200 }, { 48, 38, 107, 122 }, 1, "cube, 200" },
        { "drawCube", { 10, 20, 300, 120 }, { 81, 43, 162, 73 }, 1, "cube stretched" },
        { "drawWalls", { 0, 0, 80, 80 }, { 19, 7, 39, 65.82 }, 1, "walls" },
        { "drawWalls", { 0, 0, 200, 200 }, { 48, 18, 97, 163.82 }, 1, "walls, 200" },
        { "drawWalls", { 10, 20, 300, 120 }, { 81, 31, 147, 97.82 }, 1, "walls stretched" },
        { "drawCompass", { 0, 0, 200, 200 }, { 25, 25, 143, 143 }, 1, "compass" },
        { "drawCompass", { 0, 0, 80, 80 }, { 10, 10, 57, 57 }, 1, "compass, 80" },
        { "drawCompass", { 10, 20, 300, 120 }, { 48, 35, 213, 86 }, 1, "compass becomes an ellipse" },
        { "drawCompass", { 0, 0, 99.999, 99.999 }, { 12, 13, 72, 71 }, 1, "compass: the top fraction differs" },
        { "drawCompass", { 0, 0, 100, 100 }, { 13, 13, 71, 71 }, 1, "compass: the left edge goes up from a half" },
        { "drawPray", { 0, 0, 200, 200 }, { 61, 21, 86, 170.75 }, 1, "praying figure" },
        { "drawPray", { 0, 0, 80, 80 }, { 25, 9, 34, 67.75 }, 1, "praying figure, 80" },
        { "drawPray", { 0, 0, 30, 30 }, { 9, 3, 13, 25.75 }, 1, "praying figure, 30" },
        { "drawPray", { 10, 20, 300, 120 }, { 102, 33, 128, 101.75 }, 1, "praying figure stretched" },
        { "drawSave", { 0, 0, 200, 200 }, { 48, 48, 105, 105 }, 1, "save" },
        { "drawSave", { 0, 0, 30, 30 }, { 7, 7, 16, 16 }, 1, "save on the measurement screen's button" },
        { "drawSave", { 10, 20, 300, 120 }, { 81, 49, 158, 63 }, 1, "save stretched" },
        { "drawInfo", { 0, 0, 200, 200 }, { 74.99, 40, 48.04, 110 }, 1, "info" },
        { "drawInfo", { 0, 0, 30, 30 }, { 10.99, 6, 7.04, 17 }, 1, "info, 30" },
        { "drawInfo", { 10, 20, 300, 120 }, { 121.99, 44, 72.04, 66 }, 1, "info stretched" },
        { "drawInfo", { 0, 0, 0, 0 }, { -0.01, 0, 0.04, 0 }, 1, "info in an empty frame keeps its offsets" },
        { "drawBulge", { 0, 0, 200, 200 }, { 32, 56, 136, 88 }, 1, "bulge" },
        { "drawGlobe", { 0, 0, 200, 200 }, { 30, 30, 140, 140 }, 1, "globe" },
        { "drawGlobe", { 0, 0, 28.8234, 28.8234 }, { 4, 4, 21, 20 }, 1, "globe: the right fraction 0.85001 counts" },
        { "drawGlobe", { 10, 20, 40, 40 }, { 16, 26, 28, 28 }, 1, "globe moved" },
        { "drawDutchAngle", { 0, 0, 20, 20 }, { 3, 3, 14.26, 13.67 }, 2, "dutch angle, 20" },
        { "drawDutchAngle", { 0, 0, 30, 30 }, { 4, 5, 22.26, 19.67 }, 2, "dutch angle, 30" },
        { "drawDutchAngle", { 0, 0, 40, 40 }, { 5, 7, 29.26, 26.67 }, 2, "dutch angle, 40" },
        { "drawDutchAngle", { 0, 0, 80, 80 }, { 10, 13, 59.26, 53.67 }, 2, "dutch angle, 80" },
        { "drawDutchAngle", { 100, 50, 80, 80 }, { 110, 63, 59.26, 53.67 }, 2, "dutch angle moved" },
        { "drawDutchAngle", { 0, 0, 200, 200 }, { 25, 33, 148.26, 133.67 }, 2, "dutch angle, 200" },
        { "drawDutchAngle", { 0, 0, 300, 120 }, { 38, 20, 221.26, 79.67 }, 2, "dutch angle stretched" },
        { "drawBulge", { 0, 0, 300, 120 }, { 48, 34, 204, 52 }, 1, "bulge stretched" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto operations = record(c.name, c.frame);
        // An assertion, so that an icon with no fills ends the test here before paintedBox asks
        // for the first one.
        ASSERT_EQ(operations.size(), c.fills);
        for (const auto& op : operations)
            EXPECT_EQ(op.color, ink);
        // Measured over all the fills: the dutch angle's arch touches the top and the sides, but
        // only its stem reaches the bottom.
        Rect box = paintedBox(operations);
        // Grows with the group, about 0.0137 points for the 137-point tilt. The added 1e-6 matters
        // for the info icon in an empty frame, whose group is only 0.04 wide and has no height.
        double tolerance = 1e-4 * std::max(c.group.width(), c.group.height()) + 1e-6;
        EXPECT_NEAR(box.minX(), c.group.minX(), tolerance);
        EXPECT_NEAR(box.minY(), c.group.minY(), tolerance);
        EXPECT_NEAR(box.maxX(), c.group.maxX(), tolerance);
        EXPECT_NEAR(box.maxY(), c.group.maxY(), tolerance);
    }
}

TEST(MeasureAndSetIconArtTest, WorkedPointsLandWhereTheyShould)
{
    // The camera's hood corner and the floor bar's top.
    auto tilt = record("drawTilt", { 0, 0, 200, 200 });
    // The indices below count path elements in the order they were added, so building the same
    // shape in another order breaks these checks.
    const auto& t = tilt[0].path.elements();
    // In the group { 33, 60, 137, 78 } this is 33 + 0.66666 * 137, and the y below is 60 + 0.22598
    // * 78.
    EXPECT_NEAR(t[0].point.x, 124.33242, 1e-9);
    EXPECT_NEAR(t[0].point.y, 77.62644, 1e-9);
    EXPECT_NEAR(t[5].point.y, 120.528, 1e-9);
    auto floor = record("drawFloorHeight", { 0, 0, 200, 200 });
    const auto& f = floor[0].path.elements();
    EXPECT_NEAR(f[0].point.x, 98.25101, 1e-9);
    // Looser than its neighbours because the number is given to five decimals: 33 + 0.91637 *
    // 118.83 is 141.8922471.
    EXPECT_NEAR(f[14].point.y, 141.89225, 1e-5);
    auto bulge = record("drawBulge", { 0, 0, 200, 200 });
    // In the group { 32, 56, 136, 88 } the first point is 32 + 0.22942 * 136 across and 56 +
    // 0.15368 * 88 down.
    EXPECT_NEAR(bulge[0].path.elements()[0].point.x, 63.20112, 1e-9);
    EXPECT_NEAR(bulge[0].path.elements()[0].point.y, 69.52384, 1e-9);
    // Only the praying figure fills by the even-odd rule.
    EXPECT_TRUE(record("drawPray", { 0, 0, 80, 80 })[0].path.usesEvenOddFillRule());
    EXPECT_FALSE(record("drawCompass", { 0, 0, 80, 80 })[0].path.usesEvenOddFillRule());
}

// Checks what the bounds cannot show: that panels, faces and gaps are really open. Fractions are
// turned into points with the same snapped group the icon is expected to use.
TEST(MeasureAndSetIconArtTest, PixelsInsideAndOutsideTheShapes)
{
    struct Case {
        const char* name;
        double fx, fy; // Fractions of the group.
        bool painted;
        const char* why;
    };
    // Painted and open probes are paired so that a shape filled solid and a shape gone missing
    // both fail. Some gaps are narrow: the dutch angle's left leaf ends at 0.47109 of the width, x
    // 121.2, and the open probe at 0.476 falls on x 122.1.
    const Case cases[] = {
        { "drawDoorWay", 0.7, 0.3, false, "door way: the panel" },
        { "drawDoorWay", 0.43687, 0.5, true, "door way: the knob" },
        { "drawDoorWay", 0.03, 0.5, true, "door way: the post" },
        { "drawDoorWay", 0.15, 0.5, false, "door way: between post and leaf" },
        { "drawDoorWay", 0.96, 0.5, true, "door way: the leaf's right border" },
        { "drawDoorWidth", 0.6, 0.3, false, "door width: the panel" },
        { "drawDoorWidth", 0.2, 0.89814, true, "door width: the left arrow's shaft" },
        { "drawDoorWidth", 0.5, 0.89814, false, "door width: between the arrows" },
        { "drawDoorHeight", 0.4, 0.5, false, "door height: the panel" },
        { "drawDoorHeight", 0.87779, 0.25, true, "door height: the up arrow's shaft" },
        { "drawDoorHeight", 0.87779, 0.5, false, "door height: between the arrows" },
        { "drawLensBag", 0.5, 0.75, false, "lens bag: the inside" },
        { "drawLensBag", 0.5, 0.6, true, "lens bag: the bar" },
        { "drawLensBag", 0.5, 0.14, false, "lens bag: the opening under the handle" },
        { "drawLensBag", 0.5, 0.04, true, "lens bag: the handle" },
        { "drawLensBag", 0.04, 0.6, true, "lens bag: the wall" },
        { "drawCube", 0.5, 0.26, false, "cube: the top face" },
        { "drawCube", 0.25, 0.6, false, "cube: the left face" },
        { "drawCube", 0.75, 0.6, false, "cube: the right face" },
        { "drawCube", 0.5, 0.7, true, "cube: the upright edge of the Y" },
        { "drawCube", 0.02, 0.5, true, "cube: the outline" },
        { "drawWalls", 0.5, 0.45, true, "walls: brick 1" },
        { "drawWalls", 0.295, 0.45, false, "walls: a vertical joint" },
        { "drawWalls", 0.1, 0.426, false, "walls: a mortar gap" },
        { "drawCompass", 0.5, 0.025, true, "compass: the ring" },
        { "drawCompass", 0.2, 0.5, false, "compass: inside the ring" },
        { "drawCompass", 0.5, 0.3, true, "compass: the north half" },
        { "drawCompass", 0.5, 0.65, false, "compass: the south half's hollow" },
        { "drawCompass", 0.5, 0.5, true, "compass: the pivot dot" },
        { "drawCompass", 0.5, 0.45, false, "compass: the round hollow about the dot" },
        { "drawPray", 0.3216, 0.12, true, "praying figure: the head" },
        { "drawPray", 0.3, 0.5, true, "praying figure: the torso" },
        { "drawPray", 0.8, 0.6, false, "praying figure: in front of the lap" },
        { "drawSave", 0.4, 0.13, true, "save: the shutter" },
        { "drawSave", 0.16, 0.13, false, "save: the band beside the shutter" },
        { "drawSave", 0.5, 0.75, true, "save: the label" },
        { "drawSave", 0.83, 0.75, false, "save: the band beside the label" },
        { "drawSave", 0.5, 0.4, true, "save: the body" },
        { "drawSave", 0.99, 0.01, false, "save: the cut corner" },
        { "drawInfo", 0.67, 0.14, true, "info: the dot" },
        { "drawInfo", 0.4, 0.75, true, "info: the stem" },
        { "drawInfo", 0.5, 0.35, false, "info: between dot and stem" },
        { "drawBulge", 0.5, 0.5, false, "bulge: the middle gap" },
        { "drawBulge", 0.5, 0.1, false, "bulge: between two cells of the top row" },
        { "drawBulge", 0.365, 0.35, true, "bulge: a cell" },
        { "drawGlobe", 0.5, 0.5, false, "globe: the Caribbean" },
        { "drawGlobe", 0.2, 0.6, false, "globe: the west ocean" },
        { "drawGlobe", 0.7, 0.4, false, "globe: the east ocean" },
        { "drawGlobe", 0.9, 0.9, false, "globe: outside the disc" },
        { "drawGlobe", 0.4, 0.2, true, "globe: North America" },
        { "drawGlobe", 0.7, 0.75, true, "globe: South America" },
        { "drawGlobe", 0.52, 0.545, true, "globe: the isthmus" },
        { "drawGlobe", 0.93, 0.35, true, "globe: the old world's sliver" },
        { "drawGlobe", 0.993, 0.5, true, "globe: the ring at the right" },
        { "drawGlobe", 0.5, 0.005, true, "globe: the ring at the top" },
        { "drawDutchAngle", 0.5, 0.04, true, "dutch angle: the arch" },
        { "drawDutchAngle", 0.5, 0.2, false, "dutch angle: under the arch" },
        { "drawDutchAngle", 0.13502, 0.45, true, "dutch angle: the left arrowhead" },
        { "drawDutchAngle", 0.49643, 0.42, true, "dutch angle: the cup" },
        { "drawDutchAngle", 0.496, 0.8, true, "dutch angle: the stem" },
        { "drawDutchAngle", 0.42, 0.82, true, "dutch angle: the left leaf" },
        { "drawDutchAngle", 0.476, 0.82, false, "dutch angle: between the left leaf and the stem" },
        { "drawHeight", 0.5, 0.25, true, "height: the up arrow's shaft" },
        { "drawHeight", 0.5, 0.5, false, "height: between the shafts" },
        { "drawWidth", 0.25, 0.5, true, "width: the left arrow's shaft" },
        { "drawWidth", 0.5, 0.5, false, "width: between the shafts" },
        { "drawFloorHeight", 0.5, 0.95, true, "floor height: the floor bar" },
        { "drawFloorHeight", 0.5, 0.75, false, "floor height: above the bar" },
        { "drawTilt", 0.3, 0.5, true, "tilt: the body" },
        { "drawTilt", 0.8, 0.1, false, "tilt: above the hood's slope" },
    };
    const Rect frame { 0, 0, 256, 256 };
    // Gives each icon's edges in the order left, right, top, bottom. The door way at 256 comes out
    // as 74 to 180.3 across and 54 to 198 down, so its knob probe is at (120.4, 126) and reads
    // pixel (120, 126).
    auto group = [&](const std::string& name) {
        // With the defaults an edge goes to the nearest whole point, halves upwards. The other two
        // numbers are the amount added before rounding down and the amount added after it: the
        // walls' bottom is 0.91031 * 256 - 0.32 = 232.72, rounded down to 232 and then 232.82.
        auto e = [](double f, double c = 0.5, double d = 0) { return EdgeTriple { f, c, d }; };
        if (name == "drawDoorWay")
            return snapGroup(frame, e(0.2875, -0.5, 1), e(0.70376, 0.2, 0.3), e(0.2125), e(0.775, -0.5, 1));
        if (name == "drawDoorWidth")
            return snapGroup(frame, e(0.2375), e(0.71249, -0.5, 1), e(0.1875), e(0.8625));
        if (name == "drawDoorHeight")
            return snapGroup(frame, e(0.25), e(0.8125), e(0.225), e(0.725));
        if (name == "drawLensBag")
            return snapGroup(frame, e(0.1875), e(0.8125), e(0.2125), e(0.7875));
        if (name == "drawCube")
            return snapGroup(frame, e(0.2375), e(0.775), e(0.1875, -0.5, 1), e(0.8));
        if (name == "drawWalls")
            return snapGroup(frame, e(0.2375), e(0.725), e(0.0875), e(0.91031, -0.32, 0.82));
        if (name == "drawCompass")
            return snapGroup(frame, e(0.125), e(0.8375), e(0.12501), e(0.8375));
        if (name == "drawPray")
            return snapGroup(frame, e(0.30667), e(0.73333), e(0.10667), e(0.95668, -0.25, 0.75));
        if (name == "drawSave")
            return snapGroup(frame, e(0.2375), e(0.7625), e(0.2375), e(0.7625));
        if (name == "drawInfo")
            return snapGroup(frame, e(0.37485, -0.49, 0.99), e(0.61287, 0.47, 0.03), e(0.20003), e(0.75005));
        if (name == "drawBulge")
            return snapGroup(frame, e(0.16), e(0.84), e(0.28), e(0.72));
        if (name == "drawHeight")
            return snapGroup(frame, e(0.42667), e(0.6), e(0.17333), e(0.82667));
        if (name == "drawWidth")
            return snapGroup(frame, e(0.13333), e(0.87999, -0.5, 1), e(0.41333), e(0.61333));
        if (name == "drawFloorHeight")
            return snapGroup(frame, e(0.3625), e(0.61875, 0, 0.5), e(0.1625), e(0.76038, -0.33, 0.83));
        if (name == "drawDutchAngle")
            return snapGroup(
                frame, e(0.125, -0.5, 1), e(0.86577, 0.24, 0.26), e(0.1625, -0.5, 1), e(0.83334, -0.17, 0.67));
        if (name == "drawGlobe")
            return snapGroup(frame, e(0.15), e(0.85001), e(0.15, -0.5, 1), e(0.85));
        // The tilt's edges, also used for any name not listed above. A new icon needs its own
        // branch before it gets probes, or they will be placed by the tilt's group.
        return snapGroup(frame, e(0.1625), e(0.85), e(0.30001), e(0.6875));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A fresh transparent image for each probe, at one pixel a point, so no paint is carried
        // over from the case before.
        gfx::Image image = gfx::ImageRenderer({ 256, 256 }).image([&](gfx::GraphicsContext&) {
            DrawingArguments a;
            a.frame = frame;
            a.fillColor = ink;
            DrawingRegistry::shared().send("MenuButtons", selectorOf(c.name), a);
        });
        gfx::Point p = groupPoint(group(c.name), c.fx, c.fy);
        double alpha = image.pixelColor(int(p.x), int(p.y)).alpha();
        // The wide space between 0.1 and 0.9 makes a pixel that is only partly covered fail in
        // either case, which shows that a probe sits on an edge.
        if (c.painted)
            EXPECT_GT(alpha, 0.9) << p;
        else
            EXPECT_LT(alpha, 0.1) << p;
    }
}

TEST(MeasureAndSetIconArtTest, WritesAContactSheet)
{
    std::vector<orv::test::Tile> tiles;
    for (const char* name : names) {
        DrawingArguments a;
        // The sheet is for the eye, so black is used here instead of the test ink. No frame is set
        // for these tiles.
        a.fillColor = Color::black();
        tiles.push_back({ selectorOf(name), a, "" });
    }
    orv::test::writeContactSheet("art-contact-sheet-4.png", "art-4", tiles);
}

TEST(MeasureAndSetIconArtTest, DutchAngleArchAndTulip)
{
    auto operations = record("drawDutchAngle", { 0, 0, 80, 80 });
    ASSERT_EQ(operations.size(), 2u);
    // The group from the 80-point row above. Its right edge is 0.86577 * 80 + 0.24 = 69.5016,
    // rounded down to 69 and given 0.26, so 69.26.
    Rect g { 10, 13, 59.26, 53.67 };
    // The arch alone spans the full width and starts at the top, but ends at 0.60669 of the
    // height. Its last four numbers are left, right, top and bottom within the group.
    expectSubPaths(operations[0].path, g, { { 12, 6, ccw, 0, 1, 0, 0.60669 } }, 1e-4);
    // The left leaf, the stem with its cup, and the right leaf, in path order. Only the middle one
    // reaches 1.0, the bottom of the group. All run the same way, so a part overlapping another
    // could not cut a hole in it.
    expectSubPaths(operations[1].path, g,
        {
            { 3, 11, ccw, 0.36646, 0.47109, 0.74134, 0.88886 },
            { 2, 24, ccw, 0.39636, 0.59650, 0.28814, 1.00000 },
            { 2, 14, ccw, 0.52827, 0.63354, 0.67365, 0.82044 },
        },
        0.002);
    // The arrowheads' tips and the arch's top.
    const auto& arch = operations[0].path.elements();
    // The left tip lies 8 points inside the group's left side, 10 + 8 = 18, and is the arch's
    // lowest point: 13 + 0.60669 * 53.67 = 45.56.
    EXPECT_NEAR(arch[6].point.x, 18.00, 0.005);
    EXPECT_NEAR(arch[6].point.y, 45.56, 0.005);
    // The right tip mirrors the left one across: 69.26 - 8 = 61.26. Its height differs slightly,
    // 45.40 against 45.56, so the two cannot share one expected y.
    EXPECT_NEAR(arch[15].point.x, 61.26, 0.005);
    EXPECT_NEAR(arch[15].point.y, 45.40, 0.005);
}

// The land has no outlines of its own: it is the part of the disc that the two oceans leave
// standing.
TEST(MeasureAndSetIconArtTest, GlobeOceansAreHolesInTheDisc)
{
    auto operations = record("drawGlobe", { 0, 0, 200, 200 });
    ASSERT_EQ(operations.size(), 1u);
    Rect g { 30, 30, 140, 140 };
    // The oceans run ccw and the disc cw, so their windings cancel to 0 and the water stays open.
    // Turning one ocean round would fill it in. The disc fills the whole group, while the east
    // ocean stops at 0.98647; the strip left between them is the ring at the right.
    expectSubPaths(operations[0].path, g,
        {
            { 3, 47, ccw, 0.013505, 0.57857, 0.08725, 0.97306 },
            { 4, 116, ccw, 0.34047, 0.98647, 0.0273, 0.98447 },
            { 0, 4, cw, 0, 1, 0, 1 },
        },
        0.002);
    // The oceans start with their stated commands.
    const auto& e = operations[0].path.elements();
    // The first ocean begins at 84.0904 and its third element ends at 87.6576. These are held far
    // tighter than the bounds above, to pin the exact start of the path.
    EXPECT_NEAR(e[0].point.x, 30 + 140 * 0.38636, 1e-9);
    EXPECT_NEAR(e[2].point.x, 30 + 140 * 0.41184, 1e-9);
    // Fixes the kind as well as the place, since a curve could end at the same point.
    EXPECT_EQ(e[2].kind, gfx::PathElement::Kind::lineTo);
}
