// The 3D scene view: rays from the screen, projections both ways, and the glide between two points of view.

#include "app/ui/SceneRenderView.h"

#include "platform/scene/Material.h"
#include "platform/scene/Transaction.h"
#include "platform/ui/Window.h"
#include "tests/support/graphics/PictureChecks.h"

#include <gtest/gtest.h>

#include <cmath>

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

/// One shape of one colour at the middle of a scene, seen from 5 along z and lit from the front.
struct LitShape {
    std::shared_ptr<scene::Scene> world = scene::Scene::create();
    std::shared_ptr<scene::Node> camera = scene::Node::create();
    std::shared_ptr<scene::Node> shape = scene::Node::create();

    LitShape(std::shared_ptr<scene::Geometry> geometry, gfx::Color colour)
    {
        camera->setCamera(scene::Camera { 60, 0.1, 100, false });
        camera->setPosition({ 0, 0, 5 });
        auto light = scene::Node::create();
        light->setLight(scene::Light { scene::Light::Type::directional, gfx::Color::white(), 1 });
        shape->setGeometry(std::move(geometry));
        shape->geometry()->setMaterials({ scene::Material::create(colour) });
        for (auto& node : { camera, light, shape })
            world->rootNode()->addChild(node);
    }
};

/// A scene's view filling a window of its own over an opaque backdrop colour, rendered once.
struct ShownOverBackdrop {
    ShownOverBackdrop(std::shared_ptr<scene::Scene> world, gfx::Color backdrop, double scale)
        : window(ui::Window::create({ 400, 300 }, scale))
    {
        auto root = ui::View::create(window->bounds());
        root->setBackgroundColor(backdrop);
        window->setRootView(root);
        view = orv::SceneRenderView::create(root->bounds());
        view->setScene(std::move(world));
        view->setBackdropColor(backdrop);
        root->addSubview(view);
        window->render();
    }
    /// Two points square at the top left corner and at the middle of the part of the picture anything is drawn in.
    std::pair<gfx::Rect, gfx::Rect> cornerAndMiddleOfTheDrawing() const
    {
        auto drawn = view->drawingExtent();
        return { { drawn.minX(), drawn.minY(), 2, 2 }, { drawn.midX() - 1, drawn.midY() - 1, 2, 2 } };
    }
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<orv::SceneRenderView> view;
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
    LitShape lit(scene::Geometry::box(0.4f, 0.4f, 0.4f), gfx::Color::rgba(0.2, 0.6, 0.3));
    auto& world = lit.world;
    auto& box = lit.shape;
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
    EXPECT_EQ(test::differentRows(repainted, whole), 0) << "rows that differ";
}

}

TEST(SceneRenderViewTest, AnAreaIsClearWhereThePictureHoldsTheBackdropAloneUntilTheSceneDrawsThere)
{
    // A lit ball over an opaque backdrop colour in a window of its own. The parts of two of the colours lie just
    // under half a level, where any rounding but the renderer's own finds the next level up.
    LitShape lit(scene::Geometry::sphere(0.3f), gfx::Color::rgba(0.9, 0.8, 0.1));
    auto& world = lit.world;
    auto& camera = lit.camera;
    auto& ball = lit.shape;
    auto justUnderHalfALevel = [](int level) { return std::nextafter((level + 0.5) / 255, 0.0); };
    const struct {
        const char* why;
        gfx::Color backdrop;
    } cases[] = {
        { "black", gfx::Color::black() },
        { "a grey", gfx::Color::rgba(justUnderHalfALevel(60), justUnderHalfALevel(60), justUnderHalfALevel(60)) },
        { "a blue", gfx::Color::rgba(justUnderHalfALevel(20), justUnderHalfALevel(40), justUnderHalfALevel(130)) },
    };
    for (double scale : { 1.0, 2.0 })
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.why << " at scale " << scale);
            ball->setPosition({ 0, 0, 0 });
            ShownOverBackdrop shown(world, c.backdrop, scale);
            auto& window = shown.window;
            auto& view = shown.view;
            // The corners of the part of the picture the ball is drawn in hold the backdrop; its middle the ball.
            ASSERT_FALSE(view->drawingExtent().isEmpty());
            auto [corner, middle] = shown.cornerAndMiddleOfTheDrawing();
            EXPECT_TRUE(view->drawsNothingWithin(corner));
            EXPECT_FALSE(view->drawsNothingWithin(middle));
            // Asked again once the ball has moved into the corner, the view answers from the new picture.
            auto toCorner = view->unprojectPoint({ float(corner.midX()), float(corner.midY()), 0 });
            auto towards = (toCorner - camera->position()).normalized();
            ball->setPosition(camera->position() + towards * 5);
            view->setNeedsDisplay();
            window->render();
            EXPECT_FALSE(view->drawsNothingWithin(corner));
        }
}

TEST(SceneRenderViewTest, AnAreaAskedAgainAfterTheBoundsOriginMovedIsReadWhereThePictureNowLies)
{
    LitShape lit(scene::Geometry::sphere(0.3f), gfx::Color::rgba(0.9, 0.8, 0.1));
    ShownOverBackdrop shown(lit.world, gfx::Color::black(), 2);
    auto& view = shown.view;
    ASSERT_FALSE(view->drawingExtent().isEmpty());
    auto [corner, middle] = shown.cornerAndMiddleOfTheDrawing();
    ASSERT_TRUE(view->drawsNothingWithin(corner));
    // The same picture, its bounds' origin moved so that the ball's middle lies under the corner asked about.
    auto bounds = view->bounds();
    view->setBounds({ bounds.minX() + corner.minX() - middle.minX(), bounds.minY() + corner.minY() - middle.minY(),
        bounds.width(), bounds.height() });
    EXPECT_FALSE(view->drawsNothingWithin(corner)) << "the ball is drawn there now";
    EXPECT_TRUE(view->drawsNothingWithin(middle)) << "and the picture's far corner, the backdrop alone, in the middle";
}
