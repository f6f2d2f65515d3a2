// The 3D scene view: rays from the screen, projections both ways, and the glide between two points of view.

#include "app/ui/SceneRenderView.h"

#include "platform/scene/Material.h"
#include "platform/scene/Transaction.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <cstring>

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

TEST(SceneRenderViewTest, ANewPictureRepaintsOnlyWhereThisAndTheLastOneDrawAndLooksAsAWholeRepaintDoes)
{
    // A small lit box in the middle of a view over a grey backdrop, drawn in a window of its own.
    auto world = scene::Scene::create();
    auto camera = scene::Node::create();
    camera->setCamera(scene::Camera { 60, 0.1, 100, false });
    camera->setPosition({ 0, 0, 5 });
    auto light = scene::Node::create();
    light->setLight(scene::Light { scene::Light::Type::directional, gfx::Color::white(), 1 });
    auto box = scene::Node::create();
    box->setGeometry(scene::Geometry::box(0.4f, 0.4f, 0.4f));
    box->geometry()->setMaterials({ scene::Material::create(gfx::Color::rgba(0.2, 0.6, 0.3)) });
    for (auto& node : { camera, light, box })
        world->rootNode()->addChild(node);
    auto showing = [&] {
        auto window = ui::Window::create({ 400, 300 }, 2);
        auto root = ui::View::create(window->bounds());
        root->setBackgroundColor(gfx::Color::rgba(0.3, 0.3, 0.3));
        window->setRootView(root);
        auto view = orv::SceneRenderView::create({ 20, 10, 360, 280 });
        view->setScene(world);
        root->addSubview(view);
        window->render();
        return std::pair { window, view };
    };
    auto [window, view] = showing();
    box->setPosition({ 0.3f, -0.2f, 0 });
    box->setEulerAngles({ 0.4f, 0.6f, 0 });
    view->setNeedsDisplay();
    auto repainted = window->render();
    auto area = window->lastRepaintedArea();
    EXPECT_FALSE(area.isNull());
    EXPECT_LT(area.width() * area.height(), 0.25 * 360 * 280) << "not the whole view: " << area;
    EXPECT_TRUE(view->frame().contains(area)) << area;
    // The same scene drawn whole in a new window gives the same pixels.
    auto whole = showing().first->render();
    ASSERT_EQ(repainted.pixelWidth(), whole.pixelWidth());
    ASSERT_EQ(repainted.pixelHeight(), whole.pixelHeight());
    int different = 0;
    for (int y = 0; y < whole.pixelHeight(); ++y)
        different += std::memcmp(repainted.pixelBytes() + std::size_t(y) * repainted.bytesPerRow(),
                         whole.pixelBytes() + std::size_t(y) * whole.bytesPerRow(), std::size_t(whole.pixelWidth()) * 4)
            != 0;
    EXPECT_EQ(different, 0) << "rows that differ";
}

}
