// The measuring nodes: a line that runs from its start to a node and then keeps its direction, and a dot ahead.

#include "app/silhouettes/MeasuringNodes.h"

#include "platform/scene/Material.h"
#include "platform/scene/Renderer.h"
#include "platform/scene/Scene.h"
#include "tests/support/ManualRunLoop.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using scene::Vector3;

// Where the line's far end is drawn, in world space: its −z axis at its length.
Vector3 farEnd(const orv::CylinderLine& line)
{
    // Uses the drawn transform and not the stored one: while the line follows its node, its turn
    // shows only in the presentation, and the stored orientation takes it over at the freeze.
    auto m = line.presentationWorldTransform(0);
    return m.transformPoint({ 0, 0, -float(line.height()) });
}

// Compares component by component with room for float rounding, as the points come through
// rotations.
void expectNear(Vector3 a, Vector3 b)
{
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

}

TEST(MeasuringNodesTest, ALineRunsToItsNodeThenKeepsItsDirection)
{
    // Made before the line, whose delayed freeze then waits on this loop and comes only when the
    // loop is advanced.
    test::ManualRunLoop loop;
    auto parent = scene::Node::create();
    auto target = scene::Node::create();
    // A 3-4-5 triangle, so the line from the origin must be exactly 5 long.
    target->setPosition({ 3, 4, 0 });
    parent->addChild(target);
    auto line = orv::CylinderLine::create(parent, { 0, 0, 0 }, target, 0.01, 12, gfx::Color::pureRed());
    EXPECT_EQ(line->parent(), parent);
    EXPECT_NEAR(line->height(), 5, 1e-6);
    expectNear(farEnd(*line), { 3, 4, 0 });
    ASSERT_TRUE(line->cyl() && line->nodeCyl());
    // A cylinder is centred on its own node, so it is shifted by half its length, 5 / 2, to put
    // one end at the start point.
    EXPECT_NEAR(line->nodeCyl()->position().y, -2.5, 1e-6) << "the cylinder hangs from the start point";
    EXPECT_TRUE(line->cyl()->materials().front()->isConstant()) << "unlit";
    EXPECT_FALSE(line->castsShadow());
    EXPECT_FALSE(line->nodeCyl()->castsShadow());
    EXPECT_FALSE(line->nodeCyl()->parent()->castsShadow()) << "nor does the holder";
    EXPECT_TRUE(line->following());

    // Still following: the drawn line turns with its node until the freeze takes the drawn direction.
    target->setPosition({ 0, 0, -6 });
    // Past the 0.1 s freeze. The target was moved before this, so the direction that gets stored
    // is the new one, towards (0, 0, -6).
    loop.advance(0.2);
    EXPECT_FALSE(line->following()) << "frozen after a tenth of a second";
    // From here the stored orientation is enough. Turning the line's forward axis, -z, by it gives
    // the direction in which the line points.
    auto frozen = line->orientation().rotate({ 0, 0, -1 });
    expectNear(frozen, { 0, 0, -1 });
    // A move after the freeze must leave the direction as it was, however long the loop runs.
    target->setPosition({ 10, 0, 0 });
    loop.advance(1);
    expectNear(line->orientation().rotate({ 0, 0, -1 }), frozen);

    // Held to compare identity: a new height has to change this cylinder in place, so that other
    // holders of it see the change.
    auto cylinder = line->cyl();
    line->setHeight(2);
    EXPECT_EQ(line->cyl(), cylinder) << "the same cylinder is lengthened";
    // Half of the new length 2. The shift is updated with the height, which keeps the start fixed
    // and lets only the far end move.
    EXPECT_NEAR(line->nodeCyl()->position().y, -1, 1e-6);
    Vector3 lo, hi;
    ASSERT_TRUE(line->cyl()->boundingBox(lo, hi));
    EXPECT_NEAR(hi.y - lo.y, 2, 1e-5);
    expectNear(line->position(), { 0, 0, 0 });
}

TEST(MeasuringNodesTest, EdgeCasesOfTheLineAndTheDot)
{
    test::ManualRunLoop loop;
    auto parent = scene::Node::create();
    auto here = scene::Node::create();
    here->setPosition({ 1, 1, 1 });
    // Start and target coincide, so there is no direction to aim along. The length must be an
    // exact 0, with no division by it.
    auto zero = orv::CylinderLine::create(parent, { 1, 1, 1 }, here, 0.01, 8, gfx::Color::white());
    EXPECT_EQ(zero->height(), 0) << "a line to its own start has no length";
    // Created without a parent or target, the line has no cylinder to resize, and setHeight has to
    // cope with that.
    auto bare = orv::CylinderLine::create();
    bare->setHeight(3);
    EXPECT_EQ(bare->height(), 3) << "without a cylinder the height is only stored";
    EXPECT_FALSE(bare->cyl());

    // Removed from its parent before the freeze: the freeze still runs on the detached line.
    auto target = scene::Node::create();
    target->setPosition({ 0, 0, -2 });
    auto detached = orv::CylinderLine::create(parent, {}, target, 0.01, 8, gfx::Color::white());
    // Only the parent lets go here; this test still holds the line, so the freeze has an object to
    // act on.
    detached->removeFromParent();
    loop.advance(0.2);
    EXPECT_FALSE(detached->following());

    struct Case {
        float distance;
        float z;
        const char* why;
    };
    // The dot sits at z = -distance, since forward is -z: 2 gives -2 and -1 gives 1.
    for (const Case& c : { Case { 2, -2, "ahead along -z" }, Case { 0, 0, "at its own origin" },
             Case { -1, 1, "a negative distance puts it behind" } }) {
        SCOPED_TRACE(c.why);
        auto dot = orv::DistanceDot::create(0.1, c.distance, gfx::Color::pureGreen());
        EXPECT_NEAR(dot->dot()->position().z, c.z, 1e-6);
        EXPECT_FLOAT_EQ(dot->dot()->opacity(), 0.5f) << "half see-through, on the node";
        auto material = dot->dot()->geometry()->materials().front();
        EXPECT_EQ(material->transparency(), 1) << "not on the material";
        EXPECT_TRUE(material->emission()) << "self-lit";
        EXPECT_FALSE(material->isConstant()) << "lit as usual";
    }
    auto holder = scene::Node::create();
    holder->setPosition({ 5, 0, 0 });
    // The dot inside sits at z = -3 within this node, which tells the node's own place apart from
    // its dot's.
    auto dot = orv::DistanceDot::create(0.1, 3, gfx::Color::pureGreen());
    holder->addChild(dot);
    expectNear(dot->relativePosition(), { 5, 0, 0 }); // The node's own place, not its dot's.
}

TEST(MeasuringNodesTest, TheLineIsDrawnBetweenItsTwoPoints)
{
    test::ManualRunLoop loop;
    auto sceneGraph = scene::Scene::create();
    auto camera = scene::Node::create();
    camera->setCamera(scene::Camera { 40, 0.1, 100, false });
    // Placed on the z axis and looking along -z, the camera sees the line, which lies along x at z
    // = 0, side on.
    camera->setPosition({ 0, 0, 6 });
    sceneGraph->rootNode()->addChild(camera);
    auto target = scene::Node::create();
    target->setPosition({ 1, 0, 0 });
    sceneGraph->rootNode()->addChild(target);
    auto line
        = orv::CylinderLine::create(sceneGraph->rootNode(), { -1, 0, 0 }, target, 0.05, 12, gfx::Color::pureRed());
    EXPECT_NEAR(line->height(), 2, 1e-6);
    // Lets the freeze happen first, so the picture shows the line by its stored direction.
    loop.advance(0.2);

    auto image = scene::Renderer::render(*sceneGraph, { 200, 100 }, 1, camera);
    ASSERT_FALSE(image.isNull());
    // Thresholds rather than an exact red, which leaves room for blended edge pixels. The alpha
    // test keeps the empty background from counting.
    auto isRed = [&](gfx::Point p) {
        auto c = image.pixelColor(int(p.x), int(p.y));
        return c.red() > 0.8 && c.green() < 0.2 && c.alpha() > 0.8;
    };
    // The two ends, projected, with the line red between them and nothing past them.
    auto from = scene::Renderer::projectPoint(*sceneGraph, { 200, 100 }, { -1, 0, 0 }, camera);
    auto to = scene::Renderer::projectPoint(*sceneGraph, { 200, 100 }, { 1, 0, 0 }, camera);
    // Line and camera are both at height 0, so the line crosses the middle row of a picture 100
    // high. The samples below rely on this and use y = 50.
    EXPECT_NEAR(from.y, 50, 0.5);
    // Stays a tenth away from either end, where the cylinder's rim could blur the result.
    for (double t : { 0.1, 0.5, 0.9 })
        EXPECT_TRUE(isRed({ from.x + (to.x - from.x) * t, 50 })) << t;
    EXPECT_FALSE(isRed({ from.x - 6, 50 })) << "nothing before the start";
    EXPECT_FALSE(isRed({ to.x + 6, 50 })) << "nothing past the end";
    EXPECT_FALSE(isRed({ 100, 30 })) << "thin";
}
