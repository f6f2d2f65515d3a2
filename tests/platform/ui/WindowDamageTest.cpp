// Renders that repaint only what changed must match, pixel for pixel, a window drawn whole each time.

#include "platform/ui/AnimationEngine.h"
#include "platform/ui/BlurView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ReplicatorView.h"
#include "platform/ui/ShapeView.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

// One screen of the looks the render pass composes: corners, borders, shadows, clipping, masks, transforms,
// text, shapes and a blur.
struct Scene {
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::View> root, card, badge, shadowed, clipper, clipped, masked, turned, overlapA, overlapB, copied;
    std::shared_ptr<ui::Label> label;
    std::shared_ptr<ui::ShapeView> shape;
    std::shared_ptr<ui::BlurView> blur;

    explicit Scene(bool tracksDamage)
    {
        window = ui::Window::create({ 320, 240 }, 2);
        window->setTracksDamage(tracksDamage);
        window->setBackgroundColor(gfx::Color::fromHex(0x202020));
        root = ui::View::create();
        window->setRootView(root);

        card = ui::View::create({ 10, 10, 140, 90 });
        card->setBackgroundColor(gfx::Color::fromHex(0x3a3a3a));
        card->setCornerRadius(10);
        card->setBorderWidth(2);
        card->setBorderColor(gfx::Color::fromHex(0xffa800));
        root->addSubview(card);
        label = ui::Label::create({ 10, 10, 120, 24 });
        label->setText("Shot 1");
        label->setTextColor(gfx::Color::white());
        card->addSubview(label);
        badge = ui::View::create({ 100, 50, 30, 30 });
        badge->setBackgroundColor(gfx::Color::fromHex(0x2e7dff));
        badge->setCornerRadius(15);
        card->addSubview(badge);

        shadowed = ui::View::create({ 170, 20, 60, 40 });
        shadowed->setBackgroundColor(gfx::Color::white());
        shadowed->setShadow({ gfx::Color::black(), 0.8, 6, { 3, 4 }, std::nullopt });
        root->addSubview(shadowed);

        clipper = ui::View::create({ 240, 10, 70, 70 });
        clipper->setBackgroundColor(gfx::Color::fromHex(0x114411));
        clipper->setClipsToBounds(true);
        clipper->setCornerRadius(12);
        root->addSubview(clipper);
        clipped = ui::View::create({ 40, 40, 60, 60 });
        clipped->setBackgroundColor(gfx::Color::fromHex(0xee3333));
        clipper->addSubview(clipped);

        masked = ui::View::create({ 20, 120, 80, 80 });
        masked->setBackgroundColor(gfx::Color::fromHex(0x8844ff));
        auto mask = ui::View::create({ 10, 10, 60, 60 });
        mask->setBackgroundColor(gfx::Color::black());
        mask->setCornerRadius(30);
        masked->setMaskView(mask);
        root->addSubview(masked);

        turned = ui::View::create({ 120, 130, 50, 30 });
        turned->setBackgroundColor(gfx::Color::fromHex(0x44cccc));
        turned->setTransform(gfx::AffineTransform::rotation(std::numbers::pi / 7));
        root->addSubview(turned);

        shape = ui::ShapeView::create({ 190, 120, 40, 40 });
        gfx::BezierPath path;
        path.moveTo({ -10, 0 });
        path.lineTo({ 50, 20 });
        path.lineTo({ 0, 45 });
        shape->setPath(path);
        shape->setFillColor(std::nullopt);
        shape->setStrokeColor(gfx::Color::fromHex(0xffff00));
        shape->setLineWidth(4);
        root->addSubview(shape);

        overlapA = ui::View::create({ 240, 150, 50, 50 });
        overlapA->setBackgroundColor(gfx::Color::fromHex(0xff8800));
        root->addSubview(overlapA);
        overlapB = ui::View::create({ 260, 170, 50, 50 });
        overlapB->setBackgroundColor(gfx::Color::fromHex(0x0088ff).withAlpha(0.7));
        root->addSubview(overlapB);

        auto replicator = ui::ReplicatorView::create({ 10, 215, 20, 20 });
        replicator->setInstanceCount(4);
        replicator->setInstanceTransform(gfx::AffineTransform::translation(22, 0));
        copied = ui::View::create({ 2, 2, 14, 14 });
        copied->setBackgroundColor(gfx::Color::fromHex(0xcc66aa));
        replicator->addSubview(copied);
        root->addSubview(replicator);

        blur = ui::BlurView::create({ 100, 190, 110, 40 }, ui::BlurStyle::dark);
        blur->setRadius(8);
        root->addSubview(blur);
    }
};

std::string firstDifference(const gfx::Image& a, const gfx::Image& b)
{
    if (a.pixelWidth() != b.pixelWidth() || a.pixelHeight() != b.pixelHeight())
        return "sizes differ";
    auto pa = a.rgbaBytes(), pb = b.rgbaBytes();
    for (size_t i = 0; i < pa.size(); i += 4) {
        if (!std::equal(pa.begin() + long(i), pa.begin() + long(i) + 4, pb.begin() + long(i))) {
            int x = int(i / 4) % a.pixelWidth(), y = int(i / 4) / a.pixelWidth();
            return "pixel " + std::to_string(x) + "," + std::to_string(y) + " differs";
        }
    }
    return {};
}

}

TEST(WindowDamageTest, RepaintingWhatChangedMatchesAWholeRedrawAfterEveryChange)
{
    ui::AnimationEngine::shared().reset(0);
    Scene tracked(true), whole(false);
    double now = 0;
    tracked.window->tick(now);
    whole.window->tick(now);
    ASSERT_EQ(firstDifference(tracked.window->render(), whole.window->render()), "");

    struct Step {
        std::function<void(Scene&)> change;
        const char* why;
    };
    const Step steps[] = {
        { [](Scene& s) { s.badge->setCenter({ 60, 70 }); }, "a move inside a bordered, rounded card" },
        { [](Scene& s) { s.badge->setAlpha(0.4); }, "alpha" },
        { [](Scene& s) { s.label->setText("Shot 22, take 3"); }, "new text" },
        { [](Scene& s) { s.card->setHidden(true); }, "a subtree hidden" },
        { [](Scene& s) { s.card->setHidden(false); }, "and shown again" },
        { [](Scene& s) { s.root->bringSubviewToFront(s.overlapA); }, "re-ordering overlapping siblings" },
        { [](Scene& s) { s.shadowed->setCenter({ 200, 60 }); }, "a shadowed view moves" },
        { [](Scene& s) { s.clipped->setCenter({ 10, 20 }); }, "a move inside a clipping parent" },
        { [](Scene& s) { s.turned->setTransform(gfx::AffineTransform::rotation(-0.9)); }, "a turn" },
        { [](Scene& s) { s.shape->setLineWidth(9); }, "a stroke reaching past its view" },
        { [](Scene& s) { s.masked->maskView()->setCenter({ 50, 30 }); }, "the mask alone moves" },
        { [](Scene& s) { s.masked->setBackgroundColor(gfx::Color::fromHex(0x33ff88)); }, "a masked view" },
        { [](Scene& s) { s.overlapB->setCenter({ 150, 205 }); }, "a view moves behind the blur" },
        { [](Scene& s) {
              ui::View::animate(1, [&] {
                  s.badge->setCenter({ 20, 30 });
                  s.shadowed->setAlpha(0.3);
              });
          }, "an animation starts" },
        { [](Scene& s) { s.window->tick(0.4); }, "an animation step" },
        { [](Scene& s) { s.window->tick(0.8); }, "another step" },
        { [](Scene& s) { s.window->tick(2); }, "the animation ends" },
        { [](Scene& s) { s.copied->setCenter({ 10, 6 }); }, "a view drawn in several copies" },
        { [](Scene& s) { s.overlapA->removeFromSuperview(); }, "removal" },
        { [](Scene& s) { s.card->removeFromSuperview(); }, "a subtree removed" },
        { [](Scene& s) { s.root->addSubview(s.card); s.card->setCenter({ 200, 120 }); }, "added back elsewhere" },
        { [](Scene&) {}, "nothing changed" },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.why);
        step.change(tracked);
        step.change(whole);
        gfx::Image repainted = tracked.window->render();
        EXPECT_EQ(firstDifference(repainted, whole.window->render()), "")
            << "repainted " << tracked.window->lastRepaintedArea();
    }
}

TEST(WindowDamageTest, ASmallChangeRepaintsOnlyAroundIt)
{
    Scene scene(true);
    scene.window->render();
    EXPECT_EQ(scene.window->lastRepaintedArea(), (gfx::Rect { 0, 0, 320, 240 })) << "the first frame is whole";

    scene.window->render();
    EXPECT_TRUE(scene.window->lastRepaintedArea().isNull()) << "nothing changed";

    scene.clipped->setCenter({ 60, 45 });
    scene.window->render();
    gfx::Rect area = scene.window->lastRepaintedArea();
    EXPECT_TRUE(area.contains(gfx::Rect { 280, 50, 30, 30 })) << "the old place: " << area;
    EXPECT_TRUE(area.contains(gfx::Rect { 270, 25, 40, 55 })) << "the new place: " << area;
    EXPECT_TRUE(gfx::Rect(264, 19, 50, 65).contains(area)) << "no more, as the parent clips: " << area;

    scene.badge->setCenter({ 60, 70 });
    scene.window->render();
    EXPECT_TRUE(scene.window->lastRepaintedArea().contains(gfx::Rect { 10, 10, 140, 90 }))
        << "a change over a border repaints the whole border, which is never drawn cut";

    scene.window->setNeedsFrame();
    scene.window->render();
    EXPECT_EQ(scene.window->lastRepaintedArea(), (gfx::Rect { 0, 0, 320, 240 })) << "asked for a whole frame";
}

TEST(WindowDamageTest, AnImageHandedOutKeepsItsPixels)
{
    Scene scene(true);
    gfx::Image first = scene.window->render();
    gfx::Color before = first.pixelColor(2 * 115, 2 * 65);
    scene.badge->setBackgroundColor(gfx::Color::fromHex(0xff0000));
    gfx::Image second = scene.window->render();
    EXPECT_EQ(first.pixelColor(2 * 115, 2 * 65), before);
    EXPECT_NE(second.pixelColor(2 * 115, 2 * 65), before);
}
