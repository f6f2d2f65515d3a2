#include "platform/scene/Renderer.h"
#include "platform/scene/SceneArchive.h"

#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using scene::Vector3;

/// A unit cube at the origin seen from (0, 0, 5) with a 60-degree field of view, lit from the front.
struct CubeScene {
    std::shared_ptr<scene::Scene> scene = scene::Scene::create();
    std::shared_ptr<scene::Node> camera = scene::Node::create();
    std::shared_ptr<scene::Node> cube = scene::Node::create();
    std::shared_ptr<scene::Node> light = scene::Node::create();
    std::shared_ptr<scene::Material> red = scene::Material::create(gfx::Color::rgba(1, 0, 0));
    gfx::Size size { 200, 200 };

    CubeScene()
    {
        camera->setCamera(scene::Camera { 60, 0.1, 100, false });
        camera->setPosition({ 0, 0, 5 });
        auto geometry = scene::Geometry::box(1, 1, 1);
        geometry->setMaterials({ red });
        cube->setGeometry(geometry);
        light->setLight(scene::Light { scene::Light::Type::directional, gfx::Color::white(), 1 });
        for (auto& n : { camera, cube, light })
            scene->rootNode()->addChild(n);
    }
};

TEST(SceneProjection, CubeCornersLandWhereThePerspectiveSaysAndBackAgain)
{
    CubeScene s;
    // The front face is at distance 4.5; half the view's height covers tan(30°) × 4.5 units.
    double f = 100 / (std::tan(M_PI / 6) * 4.5);
    struct Case {
        Vector3 corner;
        double x, y;
        const char* why;
    } cases[] = {
        { { 0.5f, 0.5f, 0.5f }, 100 + 0.5 * f, 100 - 0.5 * f, "up and right goes right and up (y down)" },
        { { -0.5f, -0.5f, 0.5f }, 100 - 0.5 * f, 100 + 0.5 * f, "down and left" },
        { { 0, 0, 0 }, 100, 100, "the centre is on the axis" },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto p = scene::Renderer::projectPoint(*s.scene, s.size, c.corner);
        EXPECT_NEAR(p.x, c.x, 1e-3);
        EXPECT_NEAR(p.y, c.y, 1e-3);
        auto back = scene::Renderer::unprojectPoint(*s.scene, s.size, p);
        EXPECT_NEAR((back - c.corner).length(), 0, 1e-3);
    }
    // A farther corner comes out deeper and nearer the centre.
    auto nearCorner = scene::Renderer::projectPoint(*s.scene, s.size, { 0.5f, 0.5f, 0.5f });
    auto farCorner = scene::Renderer::projectPoint(*s.scene, s.size, { 0.5f, 0.5f, -0.5f });
    EXPECT_GT(farCorner.z, nearCorner.z);
    EXPECT_LT(farCorner.x, nearCorner.x);
}

TEST(SceneRendering, FaceTowardTheLightIsLitAndTheOneAsideIsDark)
{
    CubeScene s;
    s.cube->setEulerAngles({ 0, float(M_PI / 4), 0 }); // two faces show, at 45° each
    auto image = scene::Renderer::render(*s.scene, s.size, 1);
    ASSERT_EQ(image.pixelWidth(), 200);
    auto centre = image.pixelColor(100, 100);
    EXPECT_NEAR(centre.alpha(), 1, 0.01);
    EXPECT_GT(centre.red(), 0.6); // cos 45° of full light
    EXPECT_LT(centre.red(), 0.8);
    EXPECT_NEAR(image.pixelColor(2, 2).alpha(), 0, 0.01) << "the background stays clear";

    // Turned to face the light square on, the front face takes all of it; turned away the light misses it.
    s.cube->setEulerAngles({});
    EXPECT_GT(scene::Renderer::render(*s.scene, s.size, 1).pixelColor(100, 100).red(), 0.97);
    s.light->setEulerAngles({ 0, float(M_PI / 2), 0 }); // shining along −x
    auto aside = scene::Renderer::render(*s.scene, s.size, 1).pixelColor(100, 100);
    EXPECT_LT(aside.red(), 0.05);
    EXPECT_NEAR(aside.alpha(), 1, 0.01) << "an unlit face still covers the picture";
}

TEST(SceneRendering, NearerSurfaceHidesFartherOneWhateverTheOrder)
{
    for (bool nearFirst : { true, false }) {
        SCOPED_TRACE(nearFirst ? "near cube added first" : "far cube added first");
        CubeScene s;
        auto blue = scene::Node::create();
        auto g = scene::Geometry::box(1, 1, 1);
        g->setMaterials({ scene::Material::create(gfx::Color::rgba(0, 0, 1)) });
        blue->setGeometry(g);
        blue->setPosition({ 0, 0, nearFirst ? -2.f : 2.f });
        s.scene->rootNode()->addChild(blue);
        auto c = scene::Renderer::render(*s.scene, s.size, 1).pixelColor(100, 100);
        if (nearFirst)
            EXPECT_GT(c.red(), 0.9) << "the red cube at 0 is in front of the blue one at −2";
        else
            EXPECT_GT(c.blue(), 0.9) << "the blue cube at +2 is in front";
    }
}

TEST(SceneRendering, EdgesAreSmoothedAndTransparencyBlends)
{
    CubeScene s;
    s.cube->setEulerAngles({ 0, 0, 0.3f });
    auto image = scene::Renderer::render(*s.scene, s.size, 1);
    int partial = 0;
    for (int y = 0; y < 200; y += 2)
        for (int x = 0; x < 200; x += 2) {
            double a = image.pixelColor(x, y).alpha();
            partial += a > 0.05 && a < 0.95;
        }
    EXPECT_GE(partial, 1) << "a slanted edge has partly covered pixels";

    s.red->setTransparency(0.5);
    EXPECT_NEAR(scene::Renderer::render(*s.scene, s.size, 1).pixelColor(100, 100).alpha(), 0.5, 0.02);
}

TEST(SceneHitTest, NearestMeshFirstHiddenAndMissedOnesLeftOut)
{
    CubeScene s;
    auto behind = scene::Node::create();
    behind->setGeometry(scene::Geometry::box(3, 3, 0.1f));
    behind->setPosition({ 0, 0, -3 });
    s.scene->rootNode()->addChild(behind);

    auto hits = scene::Renderer::hitTest(*s.scene, s.size, { 100, 100 });
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].node, s.cube);
    EXPECT_NEAR(hits[0].distance, 4.5, 1e-3);
    EXPECT_NEAR(hits[0].worldCoordinates.z, 0.5, 1e-3);
    EXPECT_EQ(hits[1].node, behind);

    auto aside = scene::Renderer::hitTest(*s.scene, s.size, { 100, 75 });
    ASSERT_EQ(aside.size(), 1u) << "above the cube only the wide board is hit";
    EXPECT_EQ(aside[0].node, behind);
    s.cube->setHidden(true);
    EXPECT_EQ(scene::Renderer::hitTest(*s.scene, s.size, { 100, 100 }).front().node, behind);
}

TEST(SceneNode, TransformsBoxesAndAnimations)
{
    auto parent = scene::Node::create();
    auto child = scene::Node::create();
    child->setGeometry(scene::Geometry::box(2, 4, 6));
    child->setPosition({ 0, 2, 0 });
    parent->addChild(child);
    parent->setScale({ 2, 2, 2 });
    Vector3 min, max;
    ASSERT_TRUE(parent->boundingBox(min, max));
    EXPECT_NEAR(max.y - min.y, 4, 1e-5) << "the box is in the parent's own space, unscaled";
    EXPECT_NEAR(min.y, 0, 1e-5);
    EXPECT_NEAR(child->worldTransform().transformPoint({}).y, 4, 1e-5);

    // Euler angles and the quaternion describe one rotation.
    Vector3 angles { 0.3f, -1.1f, 0.7f };
    child->setEulerAngles(angles);
    auto q = child->orientation();
    child->setEulerAngles({});
    child->setOrientation(q);
    EXPECT_NEAR((child->eulerAngles() - angles).length(), 0, 1e-4);

    auto s = scene::Scene::create();
    s->rootNode()->addChild(parent);
    parent->addAnimation({ "transform.scale.x", { 2, 1 }, 1.0, false }, "pop");
    s->advance(0.5);
    EXPECT_NEAR(parent->presentationLocalTransform(s->time()).m[0][0], 1.5, 1e-5);
    s->advance(0.6);
    EXPECT_FALSE(parent->hasAnimations());
    child->runRotationForever({ 0, 2, 0 });
    s->advance(0.5);
    EXPECT_NEAR(child->eulerAngles().y - (-1.1f), 1.0, 1e-4);
}

TEST(SceneArchiveTests, SceneReadsBackAndDamagedFilesAreRefused)
{
    test::TempHome home;
    CubeScene s;
    s.cube->setName("cube");
    s.cube->setPosition({ 1, 2, 3 });
    s.red->setName("paint");
    auto path = home.path() / "scene.json";
    ASSERT_TRUE(scene::SceneArchive::write(*s.scene, path));
    auto read = scene::SceneArchive::read(path);
    ASSERT_TRUE(read);
    auto cube = read.value()->rootNode()->childNode("cube");
    ASSERT_TRUE(cube);
    EXPECT_EQ(cube->position(), (Vector3 { 1, 2, 3 }));
    ASSERT_TRUE(cube->geometry());
    EXPECT_EQ(cube->geometry()->materials().at(0)->name(), "paint");
    EXPECT_EQ(cube->geometry()->vertices().size(), s.cube->geometry()->vertices().size());

    struct Case {
        std::string text;
        const char* why;
    } damaged[] = {
        { "", "empty" },
        { "{\"format\":\"orvane-scene\",\"version\":1,\"meshes\":[{\"vertices\":[0,0,0],\"normals\":[0,0,1],"
          "\"elements\":[[0,0,7]]}],\"root\":{}}",
            "an index past the vertices" },
        { "{\"format\":\"orvane-scene\",\"version\":1,\"root\":{\"geometry\":3}}", "a mesh that is not there" },
        { "{\"format\":\"orvane-scene\",\"version\":1,\"root\":{\"position\":[1,\"x\",2]}}", "a text for a number" },
        { "{\"format\":\"orvane-scene\",\"version\":1,\"root\":{\"children\":[7]}}", "a child that is no node" },
        { "[1,2,3]", "not an object" },
    };
    for (auto& c : damaged) {
        SCOPED_TRACE(c.why);
        std::vector<std::uint8_t> bytes(c.text.begin(), c.text.end());
        EXPECT_FALSE(scene::SceneArchive::decode(bytes));
    }
    std::string deep = "{\"format\":\"orvane-scene\",\"version\":1,\"root\":";
    for (int i = 0; i < 100; ++i)
        deep += "{\"children\":[";
    deep += "{}";
    for (int i = 0; i < 100; ++i)
        deep += "]}";
    deep += "}";
    EXPECT_FALSE(scene::SceneArchive::decode(std::vector<std::uint8_t>(deep.begin(), deep.end())))
        << "nesting past the limit";
}

TEST(SceneArchiveTests, WrongTypesAndDeepNestingGiveClearErrorsNeverAnAbort)
{
    test::ConsoleCapture console;
    struct Case {
        std::string text;
        const char* message;
    } refused[] = {
        { "{\"format\":[]}", "not a scene file: \"format\" is not a text" },
        { "{\"format\":\"orvane-scene\",\"version\":\"1\"}", "\"version\" is not a whole number" },
        { "{\"format\":\"orvane-scene\",\"version\":1,\"materials\":{}}", "the materials are not a list" },
        { "{\"format\":\"orvane-scene\",\"version\":1,\"meshes\":[{\"vertices\":[],\"normals\":[],\"elements\":[],"
          "\"materials\":7}],\"root\":{}}",
            "a mesh's materials are not a list" },
    };
    for (auto& c : refused) {
        SCOPED_TRACE(c.text);
        auto decoded = scene::SceneArchive::decode(std::vector<std::uint8_t>(c.text.begin(), c.text.end()));
        ASSERT_FALSE(decoded);
        EXPECT_NE(decoded.error().message.find(c.message), std::string::npos) << decoded.error().message;
    }

    // A flag or a light kind of the wrong type takes its default and is said once.
    std::string lenient = "{\"format\":\"orvane-scene\",\"version\":1,\"root\":{\"hidden\":\"yes\","
                          "\"light\":{\"type\":[2]},\"camera\":{\"automatic\":3}}}";
    auto read = scene::SceneArchive::decode(std::vector<std::uint8_t>(lenient.begin(), lenient.end()));
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_FALSE(read.value()->rootNode()->isHidden());
    ASSERT_TRUE(read.value()->rootNode()->light());
    EXPECT_EQ(int(read.value()->rootNode()->light()->type), 1);
    EXPECT_TRUE(console.contains("\"hidden\" is not true or false; taken as false"));
    EXPECT_TRUE(console.contains("\"type\" is not a whole number"));

    // 30,000 levels, well under the size cap: refused while parsing, before the stack is at risk.
    std::string deep = "{\"format\":\"orvane-scene\",\"version\":1,\"root\":";
    for (int i = 0; i < 30000; ++i)
        deep += "{\"children\":[";
    for (int i = 0; i < 30000; ++i)
        deep += "]}";
    deep += "}";
    auto refusedDeep = scene::SceneArchive::decode(std::vector<std::uint8_t>(deep.begin(), deep.end()));
    ASSERT_FALSE(refusedDeep);
    EXPECT_NE(refusedDeep.error().message.find("nests deeper than"), std::string::npos);
}

}
