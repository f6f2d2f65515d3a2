// The 3D scene view: rays from the screen, projections both ways, and the glide between two points of view.

#include "app/ui/SceneRenderView.h"

#include "platform/scene/Material.h"
#include "platform/scene/Transaction.h"

#include <gtest/gtest.h>

namespace {

struct TwoCameras {
    std::shared_ptr<scene::Scene> world = scene::Scene::create();
    std::shared_ptr<scene::Node> front = scene::Node::create();
    std::shared_ptr<scene::Node> side = scene::Node::create();
    std::shared_ptr<orv::SceneRenderView> view = orv::SceneRenderView::create({ 0, 0, 200, 100 });

    TwoCameras()
    {
        front->setCamera(scene::Camera { 60, 0.1, 100, false });
        side->setCamera(scene::Camera { 30, 0.1, 100, false });
        side->setPosition({ 10, 0, 0 });
        world->rootNode()->addChild(front);
        world->rootNode()->addChild(side);
        view->setScene(world);
        view->setPointOfView(front);
    }
};

TEST(SceneRenderViewTest, ARayFromTheMiddleLooksStraightAhead)
{
    TwoCameras c;
    auto ray = c.view->hitTestRayFromScreenPos({ 100, 50 });
    ASSERT_TRUE(ray);
    EXPECT_NEAR(ray->direction.z, -1, 1e-5);
    EXPECT_NEAR(ray->direction.length(), 1, 1e-5) << "a unit direction";
    auto left = c.view->hitTestRayFromScreenPos({ 0, 50 });
    EXPECT_LT(left->direction.x, -0.5) << "the left edge looks left";
    auto p = c.view->projectPoint({ 0, 0, -5 });
    EXPECT_NEAR(p.x, 100, 1e-3);
    EXPECT_NEAR(p.y, 50, 1e-3);
    EXPECT_FALSE(orv::SceneRenderView::create({ 0, 0, 10, 10 })->hitTestRayFromScreenPos({ 5, 5 })) << "no scene";
}

TEST(SceneRenderViewTest, InsideATransactionThePointOfViewGlides)
{
    TwoCameras c;
    // A red box straight ahead of the point halfway between the cameras.
    auto box = scene::Node::create();
    box->setGeometry(scene::Geometry::box(0.5f, 0.5f, 0.5f));
    auto red = scene::Material::create(gfx::Color::pureRed());
    red->setConstant(true);
    box->geometry()->setMaterials({ red });
    box->setPosition({ 5, 0, -5 });
    c.world->rootNode()->addChild(box);
    auto isRedInTheMiddle = [&] { return c.view->snapshot(1).pixelColor(100, 50).red() > 0.9; };
    EXPECT_FALSE(isRedInTheMiddle()) << "off to the side from the front camera";
    scene::Transaction::begin();
    scene::Transaction::setAnimationDuration(2);
    c.view->setPointOfView(c.side);
    scene::Transaction::commit();
    EXPECT_EQ(c.view->pointOfView(), c.side);
    c.view->advance(1);
    // Halfway there, the picture's middle looks out from halfway between the cameras.
    EXPECT_TRUE(isRedInTheMiddle());
    c.view->advance(1.1);
    auto ray = c.view->hitTestRayFromScreenPos({ 100, 50 });
    EXPECT_NEAR(ray->origin.x, 10, 1e-5) << "arrived";
}

}
