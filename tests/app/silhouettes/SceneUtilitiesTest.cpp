// The scene utilities' worked values: vector arithmetic, node look-ups and clean-up, materials, the scene builders.

#include "app/silhouettes/SceneUtilities.h"

#include "platform/scene/Geometry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneArchive.h"
#include "platform/scene/Transaction.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using scene::Vector3;

TEST(SceneUtilitiesTest, VectorArithmeticGivesItsWorkedValues)
{
    // The order of the points sets the sign: anticlockwise as seen from +z gives +z, and swapping
    // two of them would flip it.
    EXPECT_EQ(orv::SCNUtils::getNormal({ 0, 0, 0 }, { 1, 0, 0 }, { 1, 1, 0 }), (Vector3 { 0, 0, 1 }));
    // The cross product of parallel edges is zero, and normalising it has to give zero and not
    // NaN.
    EXPECT_EQ(orv::SCNUtils::getNormal({ 0, 0, 0 }, { 1, 1, 1 }, { 2, 2, 2 }), (Vector3 {})) << "points on a line";
    EXPECT_EQ(orv::normalizedVector({}), (Vector3 {})) << "the zero vector is always present";
    // The divisor never goes below 1e-7, so 5e-8 / 1e-7 = 0.5. Vectors shorter than that come out
    // shorter than one unit.
    EXPECT_NEAR(orv::normalizedVector({ 0.00000005f, 0, 0 }).x, 0.5, 1e-6) << "divided by the floor, not its length";
    EXPECT_EQ(orv::toString({ 1, 2, 3 }), "SCNVector3(x:1.0, y:2.0, z:3.0)");
    // Whole numbers keep their ".0" and very small ones switch to an exponent of at least two
    // digits.
    EXPECT_EQ(orv::toString({ 0.25f, -1, 1e-7f }), "SCNVector3(x:0.25, y:-1.0, z:1e-07)");
    // Each component is clamped by itself: 5 drops to 1, -5 rises to 0 and 0 stays.
    EXPECT_EQ(orv::constrain({ 5, -5, 0 }, { 0, 0, 0 }, { 1, 1, 1 }), (Vector3 { 1, 0, 0 }));
    // The minimum is applied first and the maximum last: 0 rises to 2, then drops to 1.
    EXPECT_EQ(orv::constrain({ 0, 0, 0 }, { 2, 2, 2 }, { 1, 1, 1 }), (Vector3 { 1, 1, 1 }))
        << "a minimum above the maximum leaves the maximum";
    EXPECT_NEAR(orv::angle({ 1, 0, 0 }, { 0, 1, 0 }), std::numbers::pi / 2, 1e-6);
    EXPECT_EQ(orv::SCNVector3Lerp({ 0, 0, 0 }, { 2, 4, 6 }, 0.5f), (Vector3 { 1, 2, 3 }));
    // The second vector counts only as a direction: the dot product 6 over its squared length 4 is
    // 1.5, and 1.5 × 2 = 3.
    EXPECT_EQ(orv::SCNVector3Project({ 3, 4, 0 }, { 2, 0, 0 }), (Vector3 { 3, 0, 0 }));
    // The difference is (3, 4, 0), so the length is 5.
    EXPECT_FLOAT_EQ(orv::distance({ 1, 1, 1 }, { 4, 5, 1 }), 5);
    EXPECT_EQ(orv::multiply({ 1, 2, 3 }, { 2, 2, 2 }), (Vector3 { 2, 4, 6 }));
    EXPECT_EQ(orv::divide({ 2, 4, 6 }, { 2, 2, 2 }), (Vector3 { 1, 2, 3 }));
}

TEST(SceneUtilitiesTest, NodeHelpersWalkTheTree)
{
    auto root = scene::Node::create();
    auto child = scene::Node::create();
    auto grandchild = scene::Node::create();
    root->addChild(child);
    child->addChild(grandchild);
    // The walk goes from the first node up through its parents and begins with the node itself.
    EXPECT_TRUE(orv::isPartOf(*child, *child)) << "a node is part of itself";
    EXPECT_TRUE(orv::isPartOf(*grandchild, *root));
    EXPECT_FALSE(orv::isPartOf(*root, *child)) << "not of its own child";

    EXPECT_TRUE(orv::buildMaterialIndex(*root).empty()) << "no meshes, no materials";
    auto named = [](const char* name, gfx::Color color) {
        auto m = scene::Material::create(color);
        m->setName(name);
        return m;
    };
    auto box = scene::Geometry::box(1, 1, 1);
    // One named and one unnamed material; the index is keyed by name, so the second has nothing to
    // be filed under.
    box->setMaterials({ named("skin", gfx::Color::pureRed()), scene::Material::create() });
    child->setGeometry(box);
    auto other = scene::Geometry::box(1, 1, 1);
    auto later = named("skin", gfx::Color::pureBlue());
    other->setMaterials({ later });
    grandchild->setGeometry(other);
    auto index = orv::buildMaterialIndex(*root);
    // The size is checked before the look-up below, because operator[] on a map would insert a
    // missing key.
    ASSERT_EQ(index.size(), 1u) << "the unnamed material is left out";
    // Parents are visited before their children, so the grandchild's "skin" replaces the child's.
    // Two parts that share a name therefore leave just one of them reachable.
    EXPECT_EQ(index["skin"], later) << "the one met later wins";

    // Drops the geometry throughout the subtree but leaves the links between nodes, which is why
    // the tree can still be walked afterwards.
    orv::cleanup(*root);
    EXPECT_FALSE(child->geometry());
    EXPECT_FALSE(grandchild->geometry());
    EXPECT_EQ(grandchild->parent(), child) << "clean-up keeps every node";
    // Emptying removes a node's children and not the node itself, so the grandchild stays under
    // its parent.
    orv::empty(*grandchild);
    EXPECT_EQ(grandchild->parent(), child) << "emptying a node without children changes nothing";
    orv::empty(*root);
    EXPECT_TRUE(root->children().empty());
    // The child has just been taken out of the root, but this test still holds it, so it can be
    // scaled.
    orv::proportionalScale(*child, 2);
    EXPECT_EQ(child->scale(), (Vector3 { 2, 2, 2 }));
}

TEST(SceneUtilitiesTest, MaterialsBuildersAndDescriptions)
{
    // The lighting argument is left at its default, which gives a lit material; passing false, as
    // below, gives the unlit kind.
    auto lit = orv::materialWithDiffuse(gfx::Color::pureRed());
    EXPECT_TRUE(lit->isDoubleSided());
    EXPECT_FALSE(lit->isConstant());
    auto unlit = orv::materialWithDiffuse(gfx::Color::pureRed(), false);
    EXPECT_TRUE(unlit->isConstant());
    // The unlit material carries its colour in the emission as well as in the diffuse.
    EXPECT_EQ(unlit->emission(), gfx::Color::pureRed());
    EXPECT_TRUE(orv::physicallyBasedMaterial(std::nullopt)->isDoubleSided());

    auto axes = orv::createAxesNode(5, 1);
    EXPECT_EQ(axes->name(), "Axes");
    ASSERT_EQ(axes->children().size(), 3u);
    // A box is centred on its node, so an axis 5 long is moved by 2.5 and then runs from the
    // origin to 5.
    EXPECT_EQ(axes->children()[0]->position(), (Vector3 { 2.5f, 0, 0 }));
    Vector3 lo, hi;
    // The second child is the y axis, so its long side is along y and its x extent is the
    // thickness, 5 / 50 = 0.1.
    ASSERT_TRUE(axes->children()[1]->geometry()->boundingBox(lo, hi));
    EXPECT_FLOAT_EQ(hi.y - lo.y, 5);
    EXPECT_FLOAT_EQ(hi.x - lo.x, 0.1f) << "a fiftieth of the length thick";

    auto node = scene::Node::create();
    auto child = scene::Node::create();
    child->setGeometry(scene::Geometry::box(1, 1, 1));
    child->geometry()->setMaterials({ scene::Material::create() });
    node->addChild(child);
    // Called on the parent, which has no geometry of its own, to show that the whole subtree is
    // reached. Both settings matter: the later order draws the child after the others, and
    // ignoring depth stops nearer objects from hiding it.
    orv::renderOnTop(*node);
    EXPECT_EQ(child->renderingOrder(), 2);
    EXPECT_FALSE(child->geometry()->materials()[0]->readsFromDepthBuffer());

    // The status is looked at only when the classification is none. There it separates
    // undetermined, shown as "Unknown", from notAvailable, which gives an empty text.
    EXPECT_EQ(orv::description(orv::PlaneClassification::wall), "Wall");
    EXPECT_EQ(
        orv::description(orv::PlaneClassification::none, orv::PlaneClassificationStatus::undetermined), "Unknown");
    EXPECT_EQ(orv::description(orv::PlaneClassification::none, orv::PlaneClassificationStatus::notAvailable), "");
}

TEST(SceneUtilitiesTest, AMissingSceneFileIsReported)
{
    test::TempHome home;
    // In place before the call, so that the message printed for the missing file is caught.
    test::ConsoleCapture console;
    EXPECT_FALSE(orv::SCNUtils::getNodeFromDAE("art.scnassets/nothing.scn"));
    EXPECT_TRUE(console.contains("DAE File not found: art.scnassets/nothing.scn!!"));
    auto root = scene::Node::create();
    root->setName("root");
    // Left without a name, to show that such a node is printed as "nil".
    root->addChild(scene::Node::create());
    orv::SCNUtils::debugNode(*root);
    auto lines = console.lines();
    // The console still holds the earlier file message, so lines are counted from the end. The
    // size check guards that indexing.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "node: root");
    EXPECT_EQ(lines.back(), "node: nil");
}

TEST(SceneUtilitiesTest, FadingAnimatesTheOpacity)
{
    auto scene = scene::Scene::create();
    auto node = scene::Node::create();
    scene->rootNode()->addChild(node);
    // The stored opacity jumps to its target at once, while the presented one covers the way in
    // one second of scene time and is at 0.5 halfway.
    orv::fadeTo(*node, 0, 1);
    EXPECT_EQ(node->opacity(), 0);
    scene->advance(0.5);
    EXPECT_NEAR(node->presentationOpacity(scene->time()), 0.5, 1e-4);
    bool done = false;
    // The change made in the first callback is animated over one second; the second callback waits
    // for the animation's end. Scene time has to pass that second, hence the advance by 1.1.
    orv::animateTransaction(
        1, [&] { node->setOpacity(1); }, [&] { done = true; });
    scene->advance(1.1);
    EXPECT_TRUE(done) << "the completion runs once the change has animated";
}

}

TEST(SceneUtilitiesTest, AStaticNodeCarriesTheTrianglesOfItsSubtreeAsItsCollisionShape)
{
    test::TempHome home;
    test::ConsoleCapture console;
    EXPECT_FALSE(orv::SCNUtils::getStaticNodeFromDAE("art.scnassets/nothing.scn"));
    EXPECT_TRUE(console.contains("DAE File not found: art.scnassets/nothing.scn!!"));

    // A box at the root, and a moved and scaled box under a node of its own.
    auto saved = scene::Scene::create();
    auto box = scene::Node::create();
    box->setGeometry(scene::Geometry::box(2, 2, 2));
    saved->rootNode()->addChild(box);
    auto holder = scene::Node::create();
    holder->setPosition({ 10, 0, 0 });
    auto small = scene::Node::create();
    small->setGeometry(scene::Geometry::box(1, 1, 1));
    // Stretches the unit box to a half-width of 1 along x. With the holder at 10 it covers x from
    // 9 to 11, which only comes out right if scale and parent position are both applied.
    small->setScale({ 2, 1, 1 });
    holder->addChild(small);
    saved->rootNode()->addChild(holder);
    auto file = home.path() / "set.scn";
    ASSERT_TRUE(scene::SceneArchive::write(*saved, file));

    // A name the resources folder does not hold is read where it points.
    auto node = orv::SCNUtils::getStaticNodeFromDAE(file.string());
    ASSERT_TRUE(node);
    // The saved root's own children, the big box and the holder; the small box stays below the
    // holder.
    EXPECT_EQ(node->children().size(), 2u);
    ASSERT_TRUE(node->physicsBody());
    // Compares the raw number, so renumbering the enum would show up here.
    EXPECT_EQ(int(node->physicsBody()->type()), 0) << "static";
    auto shape = node->physicsBody()->physicsShape();
    ASSERT_TRUE(shape);
    // A concave shape keeps the actual triangles. A convex hull would fill the gap between the two
    // boxes, from x = 1 to x = 9.
    EXPECT_EQ(shape->type(), scene::PhysicsShape::Type::concavePolyhedron);
    EXPECT_EQ(shape->triangles().size(), 24u) << "twelve triangles a box";
    scene::Vector3 lo, hi;
    ASSERT_TRUE(shape->boundingBox(lo, hi));
    // The lower corner comes from the box at the origin, the upper x from the far edge of the
    // moved one.
    EXPECT_EQ(lo, (Vector3 { -1, -1, -1 }));
    EXPECT_EQ(hi, (Vector3 { 11, 1, 1 })) << "the inner box moved by its holder and stretched by its own scale";
    EXPECT_FALSE(node->children()[0]->physicsBody()) << "only the loaded node carries the body";

    auto emptyScene = scene::Scene::create();
    auto emptyFile = home.path() / "empty.scn";
    ASSERT_TRUE(scene::SceneArchive::write(*emptyScene, emptyFile));
    auto bare = orv::SCNUtils::getStaticNodeFromDAE(emptyFile.string());
    ASSERT_TRUE(bare) << "a scene without children gives an empty node";
    ASSERT_TRUE(bare->physicsBody());
    // With no geometry to collect, the body still has a shape, one without triangles, so callers
    // need no special case for null.
    EXPECT_TRUE(bare->physicsBody()->physicsShape()->triangles().empty());
}

TEST(SceneUtilitiesTest, AMaterialFromPicturesRepeatsItsDiffusePictureAsAsked)
{
    test::TempHome home;
    test::ConsoleCapture console;
    const std::uint8_t rgba[] = { 255, 0, 0, 255, 0, 0, 255, 255 };
    ASSERT_TRUE(gfx::Image::fromRGBA(rgba, 2, 1, 8).writePng(home.path() / "brick.png"));
    ASSERT_TRUE(gfx::Image::fromRGBA(rgba, 2, 1, 8).writePng(home.path() / "brick-normal.png"));

    // Three repeats across and two down. The last argument, the specular picture, is left unnamed.
    auto material = orv::SCNUtils::getMat("brick.png", 3, 2, home.path().string(), "brick-normal.png", std::nullopt);
    ASSERT_TRUE(material);
    const auto& diffuse = material->diffuseProperty();
    ASSERT_TRUE(diffuse.hasContents());
    EXPECT_EQ(diffuse.contents().pixelWidth(), 2);
    // The repeats are the scale on the diagonal: texture coordinates from 0 to 1 become 0 to 3
    // across and 0 to 2 down, with no shift.
    EXPECT_EQ(diffuse.contentsTransform().m[0][0], 3);
    EXPECT_EQ(diffuse.contentsTransform().m[1][1], 2);
    EXPECT_EQ(diffuse.contentsTransform().m[2][2], 1);
    EXPECT_EQ(diffuse.contentsTransform().m[3][3], 1);
    EXPECT_EQ(diffuse.contentsTransform().m[3][0], 0);
    EXPECT_TRUE(material->normalProperty().hasContents());
    EXPECT_FALSE(material->specularProperty().hasContents()) << "none named";
    EXPECT_EQ(material->normalProperty().contentsTransform().m[0][0], 1) << "only the diffuse picture is scaled";
    // Coordinates beyond 1 show further copies only if wrapping repeats. The mode is set on all
    // three properties, including the specular one that has no picture.
    for (auto* property :
        { &material->diffuseProperty(), &material->normalProperty(), &material->specularProperty() }) {
        EXPECT_EQ(property->wrapS(), scene::WrapMode::repeat);
        EXPECT_EQ(property->wrapT(), scene::WrapMode::repeat);
    }
    // Pins the enum's raw number, so a reordering of its values does not go unnoticed.
    EXPECT_EQ(int(scene::WrapMode::repeat), 2);

    // A missing picture leaves its property empty and says which.
    auto missing = orv::SCNUtils::getMat("nothing.png", 1, 1, home.path().string());
    // One missing picture does not cost the caller the material; only the property concerned stays
    // empty.
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->diffuseProperty().hasContents());
    EXPECT_TRUE(console.contains("nothing.png")) << "the console names the file";
}
