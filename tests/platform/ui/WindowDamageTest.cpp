// Renders that repaint only what changed must match, pixel for pixel, a window drawn whole each time.

#include "platform/ui/AnimationEngine.h"
#include "platform/ui/BlurView.h"
#include "platform/ui/DisplayLink.h"
#include "platform/ui/Label.h"
#include "platform/ui/ReplicatorView.h"
#include "platform/ui/ShapeView.h"
#include "platform/ui/VideoLayerView.h"
#include "platform/ui/Window.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>
#include <numbers>
#include <vector>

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

// The first pixel whose channels differ by more than `tolerance` levels, described; empty when none does.
std::string firstDifference(const gfx::Image& a, const gfx::Image& b, int tolerance = 0)
{
    if (a.pixelWidth() != b.pixelWidth() || a.pixelHeight() != b.pixelHeight())
        return "sizes differ";
    auto pa = a.rgbaBytes(), pb = b.rgbaBytes();
    for (size_t i = 0; i < pa.size(); i += 4) {
        bool near = true;
        for (size_t c = i; c < i + 4; ++c)
            near = near && std::abs(int(pa[c]) - int(pb[c])) <= tolerance;
        if (!near) {
            int x = int(i / 4) % a.pixelWidth(), y = int(i / 4) / a.pixelWidth();
            return "pixel " + std::to_string(x) + "," + std::to_string(y) + " differs: " + std::to_string(pa[i]) + ","
                + std::to_string(pa[i + 1]) + "," + std::to_string(pa[i + 2]) + "," + std::to_string(pa[i + 3])
                + " against " + std::to_string(pb[i]) + "," + std::to_string(pb[i + 1]) + ","
                + std::to_string(pb[i + 2]) + "," + std::to_string(pb[i + 3]);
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
        { [](Scene& s) {
             s.badge->setCenter({ 60, 70 });
         },
            "a move inside a bordered, rounded card" },
        { [](Scene& s) { s.badge->setAlpha(0.4); }, "alpha" },
        { [](Scene& s) { s.label->setText("Shot 22, take 3"); }, "new text" },
        { [](Scene& s) { s.card->setHidden(true); }, "a subtree hidden" },
        { [](Scene& s) { s.card->setHidden(false); }, "and shown again" },
        { [](Scene& s) { s.root->bringSubviewToFront(s.overlapA); }, "re-ordering overlapping siblings" },
        { [](Scene& s) {
             s.shadowed->setCenter({ 200, 60 });
         },
            "a shadowed view moves" },
        { [](Scene& s) {
             s.clipped->setCenter({ 10, 20 });
         },
            "a move inside a clipping parent" },
        { [](Scene& s) { s.turned->setTransform(gfx::AffineTransform::rotation(-0.9)); }, "a turn" },
        { [](Scene& s) { s.shape->setLineWidth(9); }, "a stroke reaching past its view" },
        { [](Scene& s) {
             s.masked->maskView()->setCenter({ 50, 30 });
         },
            "the mask alone moves" },
        { [](Scene& s) { s.masked->setBackgroundColor(gfx::Color::fromHex(0x33ff88)); }, "a masked view" },
        { [](Scene& s) {
             s.overlapB->setCenter({ 150, 205 });
         },
            "a view moves behind the blur" },
        { [](Scene& s) {
             ui::View::animate(1, [&] {
                 s.badge->setCenter({ 20, 30 });
                 s.shadowed->setAlpha(0.3);
             });
         },
            "an animation starts" },
        { [](Scene& s) { s.window->tick(0.4); }, "an animation step" },
        { [](Scene& s) { s.window->tick(0.8); }, "another step" },
        { [](Scene& s) { s.window->tick(2); }, "the animation ends" },
        { [](Scene& s) {
             s.copied->setCenter({ 10, 6 });
         },
            "a view drawn in several copies" },
        { [](Scene& s) { s.overlapA->removeFromSuperview(); }, "removal" },
        { [](Scene& s) { s.card->removeFromSuperview(); }, "a subtree removed" },
        { [](Scene& s) {
             s.root->addSubview(s.card);
             s.card->setCenter({ 200, 120 });
         },
            "added back elsewhere" },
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

// A view that draws nothing and counts how often a render asks where it draws.
class ExtentCountingView : public ui::View {
public:
    static std::shared_ptr<ExtentCountingView> create(gfx::Rect frame)
    {
        return std::shared_ptr<ExtentCountingView>(new ExtentCountingView(frame));
    }
    mutable int asked { 0 };
    gfx::Rect drawingExtent() const override
    {
        ++asked;
        return View::drawingExtent();
    }

protected:
    explicit ExtentCountingView(gfx::Rect frame)
        : ui::View(frame)
    {
    }
};

TEST(WindowDamageTest, AFrameClockThatMovesNothingCostsNoScanAndWhatItChangesShows)
{
    // A frame clock that runs on while nothing moves (a scene's idle clock) has the host render every frame. A
    // render that nothing asked for keeps the last frame without walking the tree; the frame in which the clock's
    // callback changed something shows the change as a whole redraw does.
    struct Change {
        const char* name;
        std::function<void(Scene&)> apply;
    };
    const Change changes[] = {
        { "nothing", [](Scene&) {} },
        { "a colour", [](Scene& s) { s.badge->setBackgroundColor(gfx::Color::fromHex(0xff2266)); } },
        { "a move",
            [](Scene& s) {
                s.card->setCenter({ 90, 70 });
            } },
        { "a view added",
            [](Scene& s) {
                auto added = ui::View::create({ 30, 150, 40, 30 });
                added->setBackgroundColor(gfx::Color::fromHex(0x55aa11));
                s.root->addSubview(added);
            } },
        { "a view taken out", [](Scene& s) { s.overlapB->removeFromSuperview(); } },
        { "a view hidden", [](Scene& s) { s.shadowed->setHidden(true); } },
        { "a layout asked for", [](Scene& s) { s.card->setNeedsLayout(); } },
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        ui::AnimationEngine::shared().reset(0);
        Scene tracked(true), whole(false);
        auto counting = ExtentCountingView::create({ 5, 5, 20, 20 });
        tracked.root->addSubview(counting);
        int ticks = 0;
        auto clock = ui::DisplayLink::create([&](ui::DisplayLink&) {
            if (++ticks == 3) {
                change.apply(tracked);
                change.apply(whole);
            }
        });
        ASSERT_EQ(firstDifference(tracked.window->render(), whole.window->render()), "");
        for (int frame = 1; frame <= 5; ++frame) {
            tracked.window->tick(frame / 60.0);
            ASSERT_TRUE(tracked.window->needsFrame()) << "the clock runs";
            const int asked = counting->asked;
            const bool changed = ticks == 3;
            EXPECT_EQ(firstDifference(tracked.window->render(), whole.window->render()), "") << "frame " << frame;
            if (!changed) {
                EXPECT_EQ(counting->asked, asked) << "frame " << frame << ": nothing asked for it, nothing scanned";
                EXPECT_TRUE(tracked.window->lastRepaintedArea().isNull());
            }
        }
        EXPECT_GT(ticks, 3);
        clock->invalidate();
    }
    ui::AnimationEngine::shared().reset(0);
}

namespace {

// Where the group the next test watches lies among the root's subviews, and the counting view in it.
size_t groupAt = 0;
std::shared_ptr<ui::View> probeOf(Scene& scene)
{
    return scene.root->subviews()[groupAt]->subviews().back();
}

}

TEST(WindowDamageTest, ASubtreeWhereNothingChangedIsPassedByAndAChangeInItShows)
{
    // A plain group far from the changes, a view inside it that counts how often the scan asks where it draws; a
    // change inside the group reaches that view, the one scanned again.
    struct Change {
        const char* name;
        std::function<void(Scene&)> apply;
        bool inside; // Whether it changes the group.
    };
    const Change changes[] = {
        { "a colour elsewhere", [](Scene& s) { s.badge->setBackgroundColor(gfx::Color::fromHex(0xff2266)); }, false },
        { "a move elsewhere",
            [](Scene& s) {
                s.card->setCenter({ 90, 70 });
            },
            false },
        { "a view added elsewhere",
            [](Scene& s) {
                auto added = ui::View::create({ 30, 150, 40, 30 });
                added->setBackgroundColor(gfx::Color::fromHex(0x55aa11));
                s.root->addSubview(added);
            },
            false },
        { "a colour in the group", [](Scene& s) { probeOf(s)->setBackgroundColor(gfx::Color::fromHex(0x88ff00)); },
            true },
        { "a view added in the group",
            [](Scene& s) {
                auto added = ui::View::create({ 2, 2, 5, 5 });
                added->setBackgroundColor(gfx::Color::fromHex(0xffffff));
                probeOf(s)->addSubview(added);
            },
            true },
        { "the group moved",
            [](Scene& s) {
                probeOf(s)->superview()->setCenter({ 280, 200 });
            },
            true },
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        ui::AnimationEngine::shared().reset(0);
        Scene tracked(true), whole(false);
        groupAt = tracked.root->subviews().size();
        std::shared_ptr<ExtentCountingView> counting;
        for (auto* scene : { &tracked, &whole }) {
            auto group = ui::View::create({ 250, 180, 60, 50 });
            auto tile = ui::View::create({ 5, 5, 30, 20 });
            tile->setBackgroundColor(gfx::Color::fromHex(0x2266ff));
            group->addSubview(tile);
            auto probe = ExtentCountingView::create({ 40, 30, 10, 10 });
            group->addSubview(probe);
            scene->root->addSubview(group);
            if (scene == &tracked)
                counting = probe;
        }
        ASSERT_EQ(firstDifference(tracked.window->render(), whole.window->render()), "");
        const int asked = counting->asked;
        change.apply(tracked);
        change.apply(whole);
        EXPECT_EQ(firstDifference(tracked.window->render(), whole.window->render()), "");
        if (change.inside)
            EXPECT_GT(counting->asked, asked) << "a group that changed is scanned";
        else
            EXPECT_EQ(counting->asked, asked) << "a group where nothing changed is passed by";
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

namespace {

// A view that counts how often the render pass asks it to draw.
class CountingView : public ui::View {
public:
    static std::shared_ptr<CountingView> create(gfx::Rect frame)
    {
        return std::shared_ptr<CountingView>(new CountingView(frame));
    }
    int draws { 0 };

protected:
    explicit CountingView(gfx::Rect frame)
        : ui::View(frame)
    {
    }
    void drawPresentation(gfx::GraphicsContext& context) override
    {
        ++draws;
        context.setFillColor(gfx::Color::fromHex(0xdddd22));
        context.fillRect({ 2, 2, bounds().width() - 4, bounds().height() - 4 });
    }
};

gfx::Image pictureOf(int width, int height, unsigned colour)
{
    return gfx::ImageRenderer({ double(width), double(height) }, 1, gfx::ImageOpacity::opaque)
        .image([&](gfx::GraphicsContext& context) {
            context.setFillColor(gfx::Color::fromHex(colour));
            context.fillRect({ 0, 0, double(width) / 3, double(height) });
        });
}

// A picture with a clear rim, as a lens wider than the camera leaves one.
gfx::Image pictureWithRimOf(int width, int height, unsigned colour)
{
    return gfx::ImageRenderer({ double(width), double(height) }, 1, gfx::ImageOpacity::transparent)
        .image([&](gfx::GraphicsContext& context) {
            context.setFillColor(gfx::Color::fromHex(colour));
            context.fillRect({ 24, 9.5, double(width) - 48, double(height) - 19 });
        });
}

// A viewfinder in small: a live picture with a frame line over it and a view under it, a shadowed bar below with
// a pill and a label, and a fading badge beside.
struct Viewfinder {
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::VideoLayerView> video;
    std::shared_ptr<CountingView> underPicture, acrossEdge, overPicture, inBar, aside;
    std::shared_ptr<ui::View> bar, pill, badge, edgeButton;
    std::shared_ptr<ui::Label> label;

    explicit Viewfinder(bool tracksDamage, double scale = 2, gfx::Size size = { 320, 240 })
    {
        window = ui::Window::create(size, scale);
        window->setTracksDamage(tracksDamage);
        window->setBackgroundColor(gfx::Color::fromHex(0x181818));
        auto root = ui::View::create();
        window->setRootView(root);
        underPicture = CountingView::create({ 50, 30, 100, 80 });
        root->addSubview(underPicture);
        acrossEdge = CountingView::create({ 180, 150, 40, 40 });
        acrossEdge->setBackgroundColor(gfx::Color::fromHex(0x8040c0));
        root->addSubview(acrossEdge);
        video = ui::VideoLayerView::create({ 40, 20, 200, 150 });
        video->setBackgroundColor(gfx::Color::fromHex(0x303030));
        video->setBorderWidth(1);
        video->setBorderColor(gfx::Color::black().withAlpha(0.4));
        root->addSubview(video);
        overPicture = CountingView::create({ 60, 40, 80, 50 });
        root->addSubview(overPicture);
        // A rounded button with a border just over the picture's edge: its border is repainted whole, so the
        // repaint reaches past the picture.
        edgeButton = ui::View::create({ 150, 168, 60, 14 });
        edgeButton->setCornerRadius(7);
        edgeButton->setBorderWidth(1);
        edgeButton->setBorderColor(gfx::Color::white());
        root->addSubview(edgeButton);
        bar = ui::View::create({ 4, 184, 312, 50 });
        bar->setBackgroundColor(gfx::Color::fromHex(0x262626));
        bar->setShadow({ gfx::Color::black(), 0.6, 8, { 0, -3 }, std::nullopt });
        root->addSubview(bar);
        pill = ui::View::create({ 10, 10, 120, 30 });
        pill->setCornerRadius(15);
        pill->setBorderWidth(1);
        pill->setBorderColor(gfx::Color::white());
        bar->addSubview(pill);
        label = ui::Label::create({ 10, 4, 100, 22 });
        label->setText("35 mm");
        label->setTextColor(gfx::Color::white());
        pill->addSubview(label);
        inBar = CountingView::create({ 200, 10, 40, 30 });
        bar->addSubview(inBar);
        aside = CountingView::create({ 260, 30, 40, 40 });
        root->addSubview(aside);
        badge = ui::View::create({ 255, 100, 50, 50 });
        badge->setBackgroundColor(gfx::Color::fromHex(0x2e7dff));
        badge->setCornerRadius(12);
        badge->setShadow({ gfx::Color::black(), 0.8, 5, { 2, 3 }, std::nullopt });
        root->addSubview(badge);
    }
};

// Moves the scenes' clocks to `now`, where animations fall due, and gives each the next picture of a colour of its own.
void nextFrame(std::initializer_list<Viewfinder*> scenes, double now, unsigned& colour)
{
    colour = (colour * 7 + 0x1234) & 0xffffff;
    for (Viewfinder* s : scenes) {
        s->window->tick(now);
        s->video->setPicture(pictureOf(s->video->pixelWidth(), s->video->pixelHeight(), colour));
    }
}

}

namespace {

// A painted picture whose every pixel differs from its neighbours, noting each part it is asked to paint.
ui::VideoLayerView::Painter painter(unsigned colour, std::vector<gfx::PixelArea>* areas)
{
    return [colour, areas](const gfx::PixelArea& area) {
        if (areas)
            areas->push_back(area);
        for (int y = 0; y < area.height; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(area.pixels + std::ptrdiff_t(y) * area.bytesPerRow);
            for (int x = 0; x < area.width; ++x)
                row[x] = 0xff000000u | (colour + std::uint32_t((area.x + x) ^ (area.y + y)));
        }
        return true;
    };
}

}

TEST(WindowDamageTest, ACameraPictureRecompositesOnlyTheVideoLayerAndWhatLiesOverIt)
{
    // Opaque pictures are copied over what is under them; pictures with a clear rim are laid over the view's own
    // opaque colour, which hides what is under the view just as well.
    for (bool rim : { false, true }) {
        SCOPED_TRACE(rim ? "with a clear rim" : "opaque");
        ui::AnimationEngine::shared().reset(0);
        Viewfinder scene(true), whole(false);
        scene.window->render();
        whole.window->render();
        int bar = scene.inBar->draws, aside = scene.aside->draws, over = scene.overPicture->draws;
        int under = scene.underPicture->draws;

        for (unsigned colour : { 0x22aa44u, 0xaa2244u, 0x4422aau }) {
            auto picture = rim ? pictureWithRimOf : pictureOf;
            scene.video->setPicture(picture(scene.video->pixelWidth(), scene.video->pixelHeight(), colour));
            whole.video->setPicture(picture(whole.video->pixelWidth(), whole.video->pixelHeight(), colour));
            gfx::Image frame = scene.window->render();
            // What lies over the picture is kept composited in an image of its own and laid over each new picture:
            // where translucent drawings overlap there, that rounds a level apart from drawing them one by one.
            EXPECT_EQ(firstDifference(frame, whole.window->render(), 1), "");
            gfx::Rect repainted = scene.window->lastRepaintedArea();
            EXPECT_TRUE(gfx::Rect(36, 16, 208, 182).contains(repainted))
                << "only the picture's area and the button over its edge: " << repainted;
        }
        EXPECT_EQ(scene.inBar->draws, bar)
            << "the bar's layer is composited, not drawn, though its shadow meets the picture";
        EXPECT_EQ(scene.aside->draws, aside) << "a view beside the picture is left alone";
        EXPECT_EQ(scene.underPicture->draws, under) << "a view the picture hides is not drawn";
        EXPECT_EQ(scene.overPicture->draws, over + 1)
            << "what lies over the picture is drawn once and laid over each new picture";
        EXPECT_EQ(scene.video->shownPictureCount(), 3);
    }
}

TEST(WindowDamageTest, APictureIsPaintedOnlyWhereWhatLiesOverItLetsItShow)
{
    // An opaque view over the picture's left side, as the shade beside a frame line lies, whose edge lies inside
    // one of the overlay's tiles (32 pixels) and not on its edge: the picture is painted from that edge on, not
    // from the tile's, and the screen matches a whole redraw.
    for (double scale : { 2.0, 1.5 }) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        ui::AnimationEngine::shared().reset(0);
        Viewfinder scene(true, scale), whole(false, scale);
        for (auto* s : { &scene, &whole }) {
            auto cover = ui::View::create({ 20, 0, 70, 240 });
            cover->setBackgroundColor(gfx::Color::fromHex(0x102030));
            s->window->rootView()->addSubview(cover);
        }
        scene.window->render();
        whole.window->render();
        std::vector<gfx::PixelArea> painted;
        for (unsigned colour : { 0x22aa44u, 0xaa2244u, 0x4422aau }) {
            painted.clear();
            const int width = scene.video->pixelWidth(), height = scene.video->pixelHeight();
            scene.video->setPicture(painter(colour, &painted), width, height);
            whole.video->setPicture(painter(colour, nullptr), width, height);
            gfx::Image frame = scene.window->render();
            EXPECT_EQ(firstDifference(frame, whole.window->render(), 1), "");
        }
        // The cover's edge, 50 points into the picture, in the picture's pixels.
        const int edge = int(std::floor(50 * scale));
        ASSERT_FALSE(painted.empty());
        for (const auto& area : painted)
            EXPECT_GE(area.x, edge - 1) << "painted from " << area.x << " under the opaque view";
    }
}

TEST(WindowDamageTest, AThinColumnThePictureShowsInDownItsHeightIsPaintedAsOnePart)
{
    // Opaque shades over the picture leave it showing in a window in the middle and in its last column of pixels
    // all the way down, as shades that stop at a whole point leave it beside a picture half a point wider. The
    // column is one part of the picture's painting, however the rows beside it change, and the screen matches a
    // whole redraw.
    ui::AnimationEngine::shared().reset(0);
    struct Shaded {
        std::shared_ptr<ui::Window> window;
        std::shared_ptr<ui::VideoLayerView> video;
        explicit Shaded(bool tracksDamage)
        {
            window = ui::Window::create({ 320, 240 }, 2);
            window->setTracksDamage(tracksDamage);
            window->setBackgroundColor(gfx::Color::fromHex(0x181818));
            auto root = ui::View::create();
            window->setRootView(root);
            video = ui::VideoLayerView::create({ 40, 20, 200.5, 150 });
            video->setBackgroundColor(gfx::Color::fromHex(0x303030));
            root->addSubview(video);
            // Around a window at (80, 50)-(200, 130), up to x = 240.
            for (gfx::Rect shade : { gfx::Rect { 40, 20, 200, 30 }, gfx::Rect { 40, 130, 200, 40 },
                     gfx::Rect { 40, 50, 40, 80 }, gfx::Rect { 200, 50, 40, 80 } }) {
                auto view = ui::View::create(shade);
                view->setBackgroundColor(gfx::Color::fromHex(0x102030));
                root->addSubview(view);
            }
            auto line = ui::View::create({ 100, 70, 60, 1 });
            line->setBackgroundColor(gfx::Color::white().withAlpha(0.5));
            root->addSubview(line);
        }
    };
    Shaded scene(true), whole(false);
    scene.window->render();
    whole.window->render();
    const int width = scene.video->pixelWidth(), height = scene.video->pixelHeight();
    ASSERT_EQ(width, 401);
    std::vector<gfx::PixelArea> painted;
    for (unsigned colour : { 0x22aa44u, 0xaa2244u, 0x4422aau }) {
        painted.clear();
        scene.video->setPicture(painter(colour, &painted), width, height);
        whole.video->setPicture(painter(colour, nullptr), width, height);
        gfx::Image frame = scene.window->render();
        EXPECT_EQ(firstDifference(frame, whole.window->render(), 1), "");
        std::vector<gfx::PixelArea> column, middle;
        for (const auto& area : painted)
            (area.x + area.width == width && area.width == 1 ? column : middle).push_back(area);
        ASSERT_EQ(column.size(), 1u) << "the last column in " << column.size() << " parts";
        EXPECT_EQ(column[0].y, 0);
        EXPECT_EQ(column[0].height, height);
        ASSERT_EQ(middle.size(), 1u) << "the window in the shades in " << middle.size() << " parts";
        EXPECT_EQ(middle[0].x, 80);
        EXPECT_EQ(middle[0].y, 60);
        EXPECT_EQ(middle[0].width, 240);
        EXPECT_EQ(middle[0].height, 160);
    }
}

TEST(WindowDamageTest, TranslucentShadesOverThePictureAreLaidOverEachPictureExactly)
{
    // Shades of many levels side by side over a picture whose every pixel differs, each on no whole pixel: what lies
    // over the picture is kept in an image of its own and laid over each new picture as it would be drawn on it,
    // to the level.
    ui::AnimationEngine::shared().reset(0);
    Viewfinder scene(true), whole(false);
    for (auto* s : { &scene, &whole }) {
        double x = 150.5;
        for (double alpha : { 0.1, 0.35, 0.5, 0.65, 0.9, 1.0 }) {
            auto shade = ui::View::create({ x, 97.5, 13.5, 47 });
            shade->setBackgroundColor(gfx::Color::fromHex(0xc08040).withAlpha(alpha));
            s->window->rootView()->addSubview(shade);
            x += 14;
        }
    }
    scene.window->render();
    whole.window->render();
    auto painter = [](unsigned seed) {
        return [seed](const gfx::PixelArea& area) {
            for (int y = 0; y < area.height; ++y) {
                auto* row = reinterpret_cast<std::uint32_t*>(area.pixels + std::ptrdiff_t(y) * area.bytesPerRow);
                for (int x = 0; x < area.width; ++x)
                    row[x] = 0xff000000u
                        | ((std::uint32_t(area.x + x) * 2654435761u + std::uint32_t(area.y + y) * seed) >> 8);
            }
            return true;
        };
    };
    for (unsigned seed : { 40503u, 9973u, 65537u }) {
        const int width = scene.video->pixelWidth(), height = scene.video->pixelHeight();
        scene.video->setPicture(painter(seed), width, height);
        whole.video->setPicture(painter(seed), width, height);
        // The shades' pixels: elsewhere the scene's own translucent drawings overlap, a level apart (see above).
        const gfx::Rect shades { 301, 195, 168, 94 };
        gfx::Image frame = scene.window->render();
        EXPECT_EQ(firstDifference(frame.cropped(shades), whole.window->render().cropped(shades)), "");
    }
}

TEST(WindowDamageTest, AtAnyWindowScaleANewPictureRecompositesOnlyThePicture)
{
    // A desktop window fits the screen at whatever scale that takes (1.31695 for a 1920 by 1080 screen). The picture
    // lies on whole pixels there too, though its edges in points times the scale come out a hair off them.
    for (double scale : { 0.9, 1.2, 1.4, 1.6, 1.8, 2.2, 2.6 }) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        ui::AnimationEngine::shared().reset(0);
        Viewfinder scene(true, scale), whole(false, scale);
        scene.window->render();
        whole.window->render();
        int over = -1;
        for (unsigned colour : { 0x22aa44u, 0xaa2244u, 0x4422aau }) {
            scene.video->setPicture(pictureOf(scene.video->pixelWidth(), scene.video->pixelHeight(), colour));
            whole.video->setPicture(pictureOf(whole.video->pixelWidth(), whole.video->pixelHeight(), colour));
            gfx::Image frame = scene.window->render();
            EXPECT_EQ(firstDifference(frame, whole.window->render(), 1), "");
            if (over < 0)
                over = scene.overPicture->draws;
        }
        EXPECT_EQ(scene.overPicture->draws, over)
            << "what lies over the picture is laid over each new picture, not drawn again";
        EXPECT_EQ(scene.video->shownPictureCount(), 3);
    }
}

TEST(WindowDamageTest, WhatLiesOverThePictureFollowsEveryChangeBetweenPictures)
{
    ui::AnimationEngine::shared().reset(0);
    Viewfinder scene(true), whole(false);
    // Views each scene gets its own of.
    std::map<const Viewfinder*, std::shared_ptr<ui::View>> added, blurs, covers;
    for (const Viewfinder* s : { &scene, &whole }) {
        // Opaque, over the picture's left side, whose tiles of the overlay it then covers whole.
        covers[s] = ui::View::create({ 20, 0, 70, 240 });
        covers[s]->setBackgroundColor(gfx::Color::fromHex(0x102030));
        // A tab on the picture's edge, so the picture's view paints beyond the picture.
        auto tab = ui::View::create({ -8, 60, 16, 12 });
        tab->setBackgroundColor(gfx::Color::fromHex(0xe0e0e0));
        const_cast<Viewfinder*>(s)->video->addSubview(tab);
        added[s] = ui::View::create({ 70, 120, 30, 20 });
        added[s]->setBackgroundColor(gfx::Color::white().withAlpha(0.5));
        blurs[s] = ui::BlurView::create({ 150, 100, 60, 40 }, ui::BlurStyle::dark);
    }
    struct Step {
        const char* why;
        std::function<void(Viewfinder&)> change;
        // How often the view over the picture is drawn in the step: once into the overlay after a change that
        // reaches it, again for a whole redraw (a view added to the root) and for a blur's backdrop.
        int overDraws;
    };
    const Step steps[] = {
        { "a new picture alone", [](Viewfinder&) {}, 1 },
        { "a new picture alone again", [](Viewfinder&) {}, 0 },
        { "the view over the picture draws anew", [](Viewfinder& s) { s.overPicture->setNeedsDisplay(); }, 1 },
        { "it moves within the picture",
            [](Viewfinder& s) {
                s.overPicture->setCenter({ 120, 90 });
            },
            1 },
        { "it is hidden", [](Viewfinder& s) { s.overPicture->setHidden(true); }, 0 },
        { "it shows again", [](Viewfinder& s) { s.overPicture->setHidden(false); }, 1 },
        { "a view is laid over the picture", [&](Viewfinder& s) { s.window->rootView()->addSubview(added[&s]); }, 1 },
        { "and taken away", [&](Viewfinder& s) { added[&s]->removeFromSuperview(); }, 1 },
        { "a view beside the picture changes", [](Viewfinder& s) { s.aside->setNeedsDisplay(); }, 0 },
        { "an opaque view over the picture's left side",
            [&](Viewfinder& s) { s.window->rootView()->addSubview(covers[&s]); }, 1 },
        { "a new picture beside it", [](Viewfinder&) {}, 0 },
        { "another", [](Viewfinder&) {}, 0 },
        { "and a view beside the picture changes with it", [](Viewfinder& s) { s.aside->setNeedsDisplay(); }, 0 },
        { "it moves within the picture",
            [&](Viewfinder& s) {
                covers[&s]->setCenter({ 110, 70 });
            },
            1 },
        { "it goes", [&](Viewfinder& s) { covers[&s]->removeFromSuperview(); }, 1 },
        { "a new picture after it", [](Viewfinder&) {}, 0 },
        { "the picture moves",
            [](Viewfinder& s) {
                s.video->setCenter({ 142, 96 });
            },
            1 },
        { "a new picture where it now lies", [](Viewfinder&) {}, 0 },
        { "a new picture again", [](Viewfinder&) {}, 0 },
        { "a blur over the picture, which shows each picture through it",
            [&](Viewfinder& s) { s.window->rootView()->addSubview(blurs[&s]); }, 2 },
        { "a new picture under the blur", [](Viewfinder&) {}, 2 },
    };
    scene.window->render();
    whole.window->render();
    unsigned colour = 0x22aa44;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.why);
        int over = scene.overPicture->draws;
        step.change(scene);
        step.change(whole);
        colour = (colour * 7 + 0x1234) & 0xffffff;
        scene.video->setPicture(pictureOf(scene.video->pixelWidth(), scene.video->pixelHeight(), colour));
        whole.video->setPicture(pictureOf(whole.video->pixelWidth(), whole.video->pixelHeight(), colour));
        gfx::Image frame = scene.window->render();
        EXPECT_EQ(firstDifference(frame, whole.window->render(), 1), "");
        EXPECT_EQ(scene.overPicture->draws - over, step.overDraws);
    }
}

TEST(WindowDamageTest, EntriesBouncingInOnAMenuOverThePictureMatchWholeRedrawsEveryFrame)
{
    // A menu opaque over the whole window hides the live picture and a dark view under it; a row of entries on the
    // menu, reaching past the picture on both sides, bounces in one after another, each entry's scale overshooting
    // and settling, while new pictures come. Each frame repaints the entries' area around the picture and lays the
    // menu over the new picture; the dark view is drawn only outside the picture there, and nothing of it may show
    // beside the picture above or below the entries' area, which the frame does not repaint.
    for (double scale : { 1554.0 / 1180, 1.5, 2.0 }) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        ui::AnimationEngine::shared().reset(0);
        Viewfinder scene(true, scale), whole(false, scale);
        std::map<const Viewfinder*, std::vector<std::shared_ptr<ui::View>>> entries;
        for (Viewfinder* s : { &scene, &whole }) {
            auto root = s->window->rootView();
            auto dark = ui::View::create({ 0, 0, 320, 184 });
            dark->setBackgroundColor(gfx::Color::black());
            root->insertSubview(dark, 0);
            auto menu = ui::View::create({ 0, 0, 320, 240 });
            menu->setBackgroundColor(gfx::Color::fromHex(0x404040));
            root->addSubview(menu);
            for (double x : { 10.0, 130.0, 215.0 }) {
                auto entry = ui::View::create({ x, 61.3, 60, 50 });
                entry->setBackgroundColor(gfx::Color::fromHex(0xffa800));
                entry->setCornerRadius(25);
                menu->addSubview(entry);
                entries[s].push_back(entry);
            }
        }
        double now = 0;
        unsigned colour = 0x22aa44;
        auto frame = [&](const char* why) {
            SCOPED_TRACE(why);
            nextFrame({ &scene, &whole }, now, colour);
            // A scaled entry's antialiased edge comes out a few levels apart filled under a repaint's clip and
            // filled whole; the dark view showing through lies far from the menu's grey.
            gfx::Image shown = scene.window->render();
            EXPECT_EQ(firstDifference(shown, whole.window->render(), 8), "")
                << "at " << now << " s, repainted " << scene.window->lastRepaintedArea();
        };
        frame("the menu over the picture");
        for (Viewfinder* s : { &scene, &whole }) {
            double delay = 0;
            for (const auto& entry : entries[s]) {
                entry->setTransform(gfx::AffineTransform::scaling(0.2, 0.2));
                ui::View::animateWithSpring(
                    0.6, delay, 0.55, 0.3, [&] { entry->setTransform(gfx::AffineTransform()); });
                delay += 0.05;
            }
        }
        for (int step = 0; step <= 50; ++step, now += 1.0 / 60)
            frame("the entries bounce in");
        frame("a new picture after they settled");
    }
}

TEST(WindowDamageTest, APartlyCoveredLastColumnShowsWhatAFreshRedrawShowsWhileAMenuFadesIn)
{
    // At 1080 pixels for 820 points the window's last pixel column and row are covered by points only in part.
    // A menu fades in over the viewfinder, then its entry moves along the window's right edge: every frame, that
    // column and row must hold what a redraw into a fresh image holds, not a blend with the frames before.
    ui::AnimationEngine::shared().reset(0);
    const double scale = 1080.0 / 820;
    Viewfinder scene(true, scale), fresh(false, scale);
    std::map<const Viewfinder*, std::shared_ptr<ui::View>> menus, entries;
    for (Viewfinder* s : { &scene, &fresh }) {
        auto menu = ui::View::create({ 0, 0, 320, 240 });
        menu->setBackgroundColor(gfx::Color::fromHex(0x404040));
        menu->setAlpha(0);
        s->window->rootView()->addSubview(menu);
        auto entry = ui::View::create({ 290, 20, 30, 30 });
        entry->setBackgroundColor(gfx::Color::fromHex(0xffa800));
        menu->addSubview(entry);
        menus[s] = menu;
        entries[s] = entry;
    }
    double now = 0;
    unsigned colour = 0x22aa44;
    auto frame = [&](const char* why) {
        SCOPED_TRACE(why);
        nextFrame({ &scene, &fresh }, now, colour);
        fresh.window->setCanvas({});
        // Cairo covers a pixel an edge cuts a level or two apart filling under a repaint's clip and filling whole.
        EXPECT_EQ(firstDifference(scene.window->render(), fresh.window->render(), 2), "") << "at " << now << " s";
    };
    frame("the viewfinder");
    for (Viewfinder* s : { &scene, &fresh }) {
        auto menu = menus[s];
        ui::View::animate(0.3, [&] { menu->setAlpha(1); });
    }
    for (int step = 0; step <= 24; ++step, now += 1.0 / 60)
        frame("the menu fades in");
    for (double y : { 60.0, 100.0, 225.0 }) {
        for (Viewfinder* s : { &scene, &fresh })
            entries[s]->setCenter({ 305, y });
        frame("the entry moves along the right edge");
    }
}

TEST(WindowDamageTest, UnderAnAlertsBlurOnlyWhatChangedBehindIsDrawnAgain)
{
    // An alert over the live picture: a blur of the whole window, a dim over it and a card with text. Each new
    // picture, and each change behind or over the blur, must show just what a whole redraw shows, while a view
    // behind that did not change is not drawn again. A window a quarter of a point taller than whole pixels at its
    // scale covers its last pixel row only in part, as a desktop window of another shape than the screen's leaves it.
    struct Size {
        double scale;
        gfx::Size points;
    };
    for (const Size size : { Size { 2, { 320, 240 } }, Size { 1.5, { 320, 240 } }, Size { 2, { 320, 240.25 } } }) {
        const double scale = size.scale;
        SCOPED_TRACE("scale " + std::to_string(scale) + ", height " + std::to_string(size.points.height));
        ui::AnimationEngine::shared().reset(0);
        Viewfinder scene(true, scale, size.points), whole(false, scale, size.points),
            undimmed(false, scale, size.points);
        struct Alert {
            std::shared_ptr<ui::BlurView> blur;
            std::shared_ptr<ui::View> dim, card;
            std::shared_ptr<ui::Label> message;
        };
        std::map<const Viewfinder*, Alert> alerts;
        for (Viewfinder* s : { &scene, &whole, &undimmed }) {
            Alert& alert = alerts[s];
            const gfx::Rect all = s->window->bounds();
            alert.blur = ui::BlurView::create(all, ui::BlurStyle::dark);
            alert.blur->setRadius(8);
            alert.dim = ui::View::create(all);
            alert.dim->setBackgroundColor(gfx::Color::black().withAlpha(0.7));
            alert.card = ui::View::create({ 60, 70, 200, 100 });
            alert.card->setBackgroundColor(gfx::Color::fromHex(0x2a2a2a));
            alert.card->setCornerRadius(12);
            alert.message = ui::Label::create({ 12, 12, 176, 24 });
            alert.message->setText("No review page");
            alert.message->setTextColor(gfx::Color::white());
            alert.card->addSubview(alert.message);
            auto root = s->window->rootView();
            root->addSubview(alert.blur);
            // The dim right over the blur is written with it, the blur's stretched rows dimmed before the rows
            // down are blended from them: a level from the dim laid over the blur at most, a rounding. A view
            // between them, which draws nothing, has the dim drawn over the blur on its own.
            if (s == &undimmed)
                root->addSubview(ui::View::create());
            root->addSubview(alert.dim);
            root->addSubview(alert.card);
        }
        EXPECT_EQ(scene.window->dimOver(*alerts[&scene].blur), alerts[&scene].dim.get());
        const bool onWholePixels = size.points.height * scale == std::round(size.points.height * scale);
        EXPECT_EQ(undimmed.window->dimOver(*alerts[&undimmed].blur), nullptr);
        struct Step {
            const char* why;
            std::function<void(Viewfinder&, Alert&)> change;
            // Whether the unchanged view behind is drawn again: only when what lies behind changed in an unknown way.
            bool asideDrawn;
        };
        const Step steps[] = {
            { "a first picture under the alert", [](Viewfinder&, Alert&) {}, false },
            { "a new picture", [](Viewfinder&, Alert&) {}, false },
            { "another", [](Viewfinder&, Alert&) {}, false },
            { "a readout behind changes its text", [](Viewfinder& s, Alert&) { s.label->setText("50 mm"); }, false },
            { "the alert's text changes", [](Viewfinder&, Alert& a) { a.message->setText("Try again"); }, false },
            { "a view behind is hidden", [](Viewfinder& s, Alert&) { s.overPicture->setHidden(true); }, false },
            { "and shows again", [](Viewfinder& s, Alert&) { s.overPicture->setHidden(false); }, false },
            { "the dim lightens",
                [](Viewfinder&, Alert& a) { a.dim->setBackgroundColor(gfx::Color::black().withAlpha(0.4)); }, false },
            { "the card moves",
                [](Viewfinder&, Alert& a) {
                    a.card->setCenter({ 150, 130 });
                },
                false },
            { "the picture moves",
                [](Viewfinder& s, Alert&) {
                    s.video->setCenter({ 150, 100 });
                },
                false },
            { "a new picture where it now lies", [](Viewfinder&, Alert&) {}, false },
            // No longer over the whole window, the blur reads the window's own pixels: the scene it kept at its
            // reduced scale, over a window of whole pixels, gives way to one at the window's, drawn once.
            { "the blur narrows",
                [](Viewfinder&, Alert& a) {
                    a.blur->setFrame({ 0, 0, 300, 240 });
                },
                onWholePixels },
            { "the root's background changes",
                [](Viewfinder& s, Alert&) { s.window->rootView()->setBackgroundColor(gfx::Color::fromHex(0x101010)); },
                true },
            { "a new picture after it", [](Viewfinder&, Alert&) {}, false },
            { "the window's scale changes",
                [scale](Viewfinder& s, Alert&) { s.window->setScale(scale == 2 ? 1.5 : 2); }, true },
            { "a new picture at that scale", [](Viewfinder&, Alert&) {}, false },
            { "a mark on the blur",
                [](Viewfinder&, Alert& a) {
                    auto mark = ui::View::create({ 20, 20, 30, 10 });
                    mark->setBackgroundColor(gfx::Color::fromHex(0xffa800));
                    a.blur->addSubview(mark);
                },
                false },
            { "a new picture under the mark", [](Viewfinder&, Alert&) {}, false },
            { "the blur is taken away", [](Viewfinder&, Alert& a) { a.blur->removeFromSuperview(); }, true },
        };
        for (Viewfinder* s : { &scene, &whole, &undimmed })
            s->window->render();
        unsigned colour = 0x22aa44;
        for (const auto& step : steps) {
            SCOPED_TRACE(step.why);
            int aside = scene.aside->draws;
            colour = (colour * 7 + 0x1234) & 0xffffff;
            for (Viewfinder* s : { &scene, &whole, &undimmed }) {
                step.change(*s, alerts[s]);
                s->video->setPicture(pictureOf(s->video->pixelWidth(), s->video->pixelHeight(), colour));
            }
            gfx::Image frame = scene.window->render(), redrawn = whole.window->render();
            EXPECT_EQ(firstDifference(frame, redrawn), "");
            EXPECT_EQ(firstDifference(redrawn, undimmed.window->render(), 1), "");
            EXPECT_EQ(scene.aside->draws > aside, step.asideDrawn);
        }
    }
}

TEST(WindowDamageTest, UnderAnAlertOnlyWhatCanShowAChangeIsDrawnAgain)
{
    // Over the last frame of an alert, the window draws again only what changed behind the blur and as far around
    // it as the blur reaches, and what changed over the blur; every frame must still show what a whole redraw shows,
    // and a frame whose image holds anything else is drawn whole.
    ui::AnimationEngine::shared().reset(0);
    Viewfinder scene(true), whole(false);
    const gfx::Rect all = scene.window->bounds();
    std::map<const Viewfinder*, std::shared_ptr<ui::View>> dims, cards, corners;
    std::map<const Viewfinder*, std::shared_ptr<ui::Label>> messages;
    for (Viewfinder* s : { &scene, &whole }) {
        auto blur = ui::BlurView::create(all, ui::BlurStyle::dark);
        blur->setRadius(8);
        dims[s] = ui::View::create(all);
        dims[s]->setBackgroundColor(gfx::Color::black().withAlpha(0.7));
        cards[s] = ui::View::create({ 60, 70, 200, 100 });
        cards[s]->setBackgroundColor(gfx::Color::fromHex(0x2a2a2a));
        cards[s]->setCornerRadius(12);
        messages[s] = ui::Label::create({ 12, 12, 176, 24 });
        messages[s]->setText("No review page");
        messages[s]->setTextColor(gfx::Color::white());
        cards[s]->addSubview(messages[s]);
        // A mark over the dim in the window's corner, far from the card.
        corners[s] = ui::View::create({ 296, 4, 20, 10 });
        corners[s]->setBackgroundColor(gfx::Color::fromHex(0xffa800));
        auto root = s->window->rootView();
        for (const auto& view : { std::shared_ptr<ui::View>(blur), dims[s], cards[s] })
            root->addSubview(view);
    }
    // A canvas handed in with something else in it.
    std::vector<std::uint8_t> canvas(size_t(640) * 480 * 4, 0x55);
    struct Step {
        const char* why;
        std::function<void(Viewfinder&)> change;
        bool newPicture;
        // Where the frame draws: nothing, part of the window (within `within` where given) or all of it.
        enum { nothing, part, everything } drawn;
        gfx::Rect within;
    };
    const Step steps[] = {
        { "the first frame over the scene kept behind the alert", [](Viewfinder&) {}, true, Step::everything, {} },
        // The picture (40, 20, 200 by 150), the rounded button its change reaches, and the blur's reach around them.
        { "a new picture", [](Viewfinder&) {}, true, Step::part, { 0, 0, 290, 210 } },
        { "a readout behind changes below the picture", [](Viewfinder& s) { s.label->setText("50 mm"); }, false,
            Step::part, { 0, 150, 200, 90 } },
        { "a view behind changes beside it", [](Viewfinder& s) { s.aside->setNeedsDisplay(); }, false, Step::part,
            { 220, 0, 100, 110 } },
        { "the alert's text changes", [&](Viewfinder& s) { messages[&s]->setText("Try again"); }, false, Step::part,
            { 60, 70, 200, 100 } },
        { "a mark over the dim in the corner", [&](Viewfinder& s) { s.window->rootView()->addSubview(corners[&s]); },
            false, Step::part, { 290, 0, 30, 20 } },
        { "nothing changes", [](Viewfinder&) {}, false, Step::nothing, {} },
        { "a new picture under the mark", [](Viewfinder&) {}, true, Step::part, { 0, 0, 290, 210 } },
        // Taken away, it is counted with what lies behind.
        { "the mark goes", [&](Viewfinder& s) { corners[&s]->removeFromSuperview(); }, false, Step::part,
            { 270, 0, 50, 40 } },
        { "the dim lightens", [&](Viewfinder& s) { dims[&s]->setBackgroundColor(gfx::Color::black().withAlpha(0.4)); },
            false, Step::everything, {} },
        { "a new picture after it", [](Viewfinder&) {}, true, Step::part, { 0, 0, 290, 210 } },
        // Drawn whole, and the scene kept anew: the next frame too is drawn whole over it.
        { "a canvas with something else in it",
            [&](Viewfinder& s) {
                if (&s == &scene)
                    s.window->setCanvas(gfx::Image::overPixels(canvas.data(), 640, 480, 640 * 4, 2));
            },
            true, Step::everything, {} },
        { "a new picture into it", [](Viewfinder&) {}, true, Step::everything, {} },
        { "and another", [](Viewfinder&) {}, true, Step::part, { 0, 0, 290, 210 } },
    };
    scene.window->render();
    whole.window->render();
    unsigned colour = 0x22aa44;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.why);
        colour = (colour * 7 + 0x1234) & 0xffffff;
        for (Viewfinder* s : { &scene, &whole }) {
            step.change(*s);
            if (step.newPicture)
                s->video->setPicture(pictureOf(s->video->pixelWidth(), s->video->pixelHeight(), colour));
        }
        gfx::Image frame = scene.window->render();
        EXPECT_EQ(firstDifference(frame, whole.window->render()), "");
        const gfx::Rect drawn = scene.window->lastRepaintedArea();
        switch (step.drawn) {
        case Step::nothing:
            EXPECT_TRUE(drawn.isNull()) << drawn;
            break;
        case Step::part:
            EXPECT_TRUE(step.within.contains(drawn)) << drawn;
            EXPECT_FALSE(drawn.isNull());
            break;
        case Step::everything:
            EXPECT_EQ(drawn, all);
            break;
        }
    }
}

TEST(WindowDamageTest, AViewThatDidNotChangeIsNotAskedToDrawAgain)
{
    ui::AnimationEngine::shared().reset(0);
    Viewfinder scene(true), whole(false);
    scene.window->render();
    whole.window->render();
    int bar = scene.inBar->draws;

    struct Step {
        std::function<void(Viewfinder&)> change;
        const char* why;
        bool redrawsBar;
    };
    const Step steps[] = {
        { [](Viewfinder& s) { s.label->setText("50 mm"); }, "a label in the bar", false },
        { [](Viewfinder& s) {
             s.bar->setCenter({ 160, 199 });
         },
            "the bar moves by whole pixels", false },
        { [](Viewfinder& s) { s.bar->setAlpha(0.5); }, "the bar fades", false },
        { [](Viewfinder& s) {
             s.badge->setCenter({ 270, 110 });
         },
            "a shadowed view moves over the bar's shadow", false },
        { [](Viewfinder& s) {
             s.bar->setCenter({ 160.25, 199 });
         },
            "a move by part of a pixel", true },
        { [](Viewfinder& s) { s.inBar->setNeedsDisplay(); }, "the view itself changes", true },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.why);
        step.change(scene);
        step.change(whole);
        gfx::Image frame = scene.window->render();
        EXPECT_EQ(firstDifference(frame, whole.window->render()), "");
        EXPECT_EQ(scene.inBar->draws, bar + (step.redrawsBar ? 1 : 0));
        bar = scene.inBar->draws;
    }

    scene.label->setText("85 mm");
    scene.window->render();
    gfx::Rect repainted = scene.window->lastRepaintedArea();
    EXPECT_TRUE(gfx::Rect(0, 165, 320, 75).contains(repainted)) << "a label's change stays in the bar: " << repainted;
    EXPECT_LT(repainted.width() * repainted.height(), 0.1 * 320 * 240) << repainted;
}

TEST(WindowDamageTest, ACachedShadowLooksAsOneDrawnDirectly)
{
    ui::AnimationEngine::shared().reset(0);
    Viewfinder scene(true);
    gfx::Image frame = scene.window->render();
    // The badge and its shadow drawn straight through a graphics context, over the same background.
    gfx::Image direct
        = gfx::ImageRenderer({ 320, 240 }, 2, gfx::ImageOpacity::opaque).image([](gfx::GraphicsContext& context) {
              context.setFillColor(gfx::Color::fromHex(0x181818));
              context.fillRect({ 0, 0, 320, 240 });
              context.setShadow({ 2, 3 }, 5, gfx::Color::black().withAlpha(0.8));
              context.setFillColor(gfx::Color::fromHex(0x2e7dff));
              context.fillPath(gfx::BezierPath::roundedRect({ 255, 100, 50, 50 }, 12));
          });
    int worst = 0;
    for (int y = 2 * 92; y < 2 * 162; ++y) {
        for (int x = 2 * 248; x < 2 * 316; ++x) {
            gfx::Color a = frame.pixelColor(x, y), b = direct.pixelColor(x, y);
            for (double d : { a.red() - b.red(), a.green() - b.green(), a.blue() - b.blue() })
                worst = std::max(worst, int(std::lround(std::fabs(d) * 255)));
        }
    }
    EXPECT_LE(worst, 2) << "within rounding of a shadow drawn directly";
}

namespace {

// A view whose own drawing is a box of a size it is told, drawn again each time the size changes.
class BoxView : public ui::View {
public:
    static std::shared_ptr<BoxView> create(gfx::Rect frame) { return std::shared_ptr<BoxView>(new BoxView(frame)); }
    void setBox(gfx::Rect box)
    {
        m_box = box;
        setNeedsDisplay();
    }

protected:
    explicit BoxView(gfx::Rect frame)
        : ui::View(frame)
    {
    }
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext& context, gfx::Rect) override
    {
        context.setFillColor(gfx::Color::fromHex(0xff3080).withAlpha(0.75));
        context.fillPath(gfx::BezierPath::roundedRect(m_box, 6));
    }

private:
    gfx::Rect m_box;
};

}

TEST(WindowDamageTest, AViewDrawnAgainLeavesNothingOfItsLastDrawing)
{
    // Each frame the drawing shrinks, grows back or moves, as an animated view's does; what the window shows
    // equals the same view drawn once, fresh, in a new window.
    auto windowWith = [](gfx::Rect box, std::shared_ptr<BoxView>* view) {
        auto window = ui::Window::create({ 160, 120 }, 2);
        window->setBackgroundColor(gfx::Color::fromHex(0x204060));
        window->setRootView(ui::View::create());
        auto boxes = BoxView::create({ 20.5, 10, 120, 90 });
        boxes->setBox(box);
        window->rootView()->addSubview(boxes);
        if (view)
            *view = boxes;
        return window;
    };
    const gfx::Rect boxes[] = { { 0, 0, 120, 90 }, { 30, 20, 40, 30 }, { 2, 2, 10, 10 }, { 0, 0, 120, 90 },
        { 50, 40, 70, 50 }, { 0, 0, 0, 0 } };
    std::shared_ptr<BoxView> view;
    auto window = windowWith(boxes[0], &view);
    for (const auto& box : boxes) {
        SCOPED_TRACE(testing::Message() << "box " << box);
        view->setBox(box);
        gfx::Image frame = window->render();
        EXPECT_EQ(firstDifference(frame, windowWith(box, nullptr)->render()), "");
    }
}

TEST(WindowDamageTest, AnOpaqueViewOverTheWindowShowsTheWindowOnlyAroundIt)
{
    // The window's background is not filled under a view's opaque background, which fills those pixels anyway;
    // pixels the view's edge covers only in part still show the window's colour blended in.
    ui::AnimationEngine::shared().reset(0);
    auto window = ui::Window::create({ 160, 120 }, 2);
    window->setBackgroundColor(gfx::Color::white());
    window->setRootView(ui::View::create());
    auto holder = ui::View::create({ 5.25, 4.5, 150, 110 });
    window->rootView()->addSubview(holder);
    auto cover = ui::View::create({ 5.3, 3.7, 130.4, 95.1 });
    cover->setBackgroundColor(gfx::Color::fromHex(0x102030));
    holder->addSubview(cover);
    auto child = ui::View::create({ 20, 20, 30, 30 });
    child->setBackgroundColor(gfx::Color::fromHex(0xe0c020));
    cover->addSubview(child);

    auto expected = [&](gfx::Point at) {
        return gfx::ImageRenderer({ 160, 120 }, 2, gfx::ImageOpacity::opaque).image([&](gfx::GraphicsContext& context) {
            context.setFillColor(gfx::Color::white());
            context.fillRect({ 0, 0, 160, 120 });
            context.setFillColor(gfx::Color::fromHex(0x102030));
            context.fillPath(gfx::BezierPath::rect({ 10.55, 8.2, 130.4, 95.1 }));
            context.setFillColor(gfx::Color::fromHex(0xe0c020));
            context.fillPath(gfx::BezierPath::rect({ 10.55 + at.x, 8.2 + at.y, 30, 30 }));
        });
    };
    EXPECT_EQ(firstDifference(window->render(), expected({ 20, 20 })), "") << "the first frame";
    // The old frame's pixels under the cover are what a repaint draws over now.
    child->setFrame({ 60, 40, 30, 30 });
    EXPECT_EQ(firstDifference(window->render(), expected({ 60, 40 })), "") << "a repaint within the cover";
    window->setNeedsFrame();
    EXPECT_EQ(firstDifference(window->render(), expected({ 60, 40 })), "") << "a whole frame over the last";

    // Turned, the view no longer covers whole pixels: the window is filled under it again.
    cover->setAlpha(0.5);
    auto turned = window->render();
    EXPECT_EQ(turned.pixelColor(2, 2), gfx::Color::white());
    gfx::Color through = turned.pixelColor(2 * 100, 2 * 80);
    EXPECT_GT(through.red(), 0.5) << "the half-transparent view shows the window's white through it";
}

TEST(WindowDamageTest, ACanvasIsDrawnInPlaceAndMatchesAWholeRedraw)
{
    ui::AnimationEngine::shared().reset(0);
    Scene tracked(true), whole(false);
    // Rows longer than the picture, as a display's image has when the window lies inside it.
    const int width = 640, height = 480, stride = width * 4 + 64;
    std::vector<std::uint8_t> memory(size_t(stride) * height, 0);
    tracked.window->setCanvas(gfx::Image::overPixels(memory.data(), width, height, stride, 2));
    auto render = [&] {
        gfx::Image image = tracked.window->render();
        EXPECT_EQ(image.pixelBytes(), memory.data()) << "drawn into the canvas";
        return firstDifference(image, whole.window->render());
    };
    EXPECT_EQ(render(), "");
    tracked.badge->setCenter({ 60, 70 });
    whole.badge->setCenter({ 60, 70 });
    EXPECT_EQ(render(), "") << "a change repainted in place";

    // An image still held when the next render comes keeps its pixels: that render goes elsewhere.
    gfx::Image held = tracked.window->render();
    auto before = held.rgbaBytes();
    tracked.label->setText("Shot 22, take 3");
    gfx::Image next = tracked.window->render();
    EXPECT_NE(next.pixelBytes(), memory.data());
    EXPECT_EQ(held.rgbaBytes(), before);

    tracked.window->setCanvas({});
    held = {};
    next = {};
    std::vector<std::uint8_t> untouched = memory;
    tracked.label->setText("Shot 22, take 4");
    EXPECT_NE(tracked.window->render().pixelBytes(), memory.data());
    EXPECT_EQ(memory, untouched) << "a canvas handed back is no longer drawn into";
}

TEST(WindowDamageTest, ShadowsHeldBackAreCastLaterAsTheyWouldHaveBeen)
{
    ui::AnimationEngine::shared().reset(0);
    Viewfinder held(true), cast(true);
    held.window->holdBackShadows();
    gfx::Image before = held.window->render();
    gfx::Image withShadows = cast.window->render();
    // Just under the badge's lower right corner, where only its shadow falls.
    EXPECT_EQ(before.pixelColor(2 * 306, 2 * 152), before.pixelColor(2, 2)) << "no shadow while held back";
    EXPECT_NE(withShadows.pixelColor(2 * 306, 2 * 152), withShadows.pixelColor(2, 2));

    // A new picture while they are held back, then the shadows cast: the screen is the one that cast them at once.
    for (auto* scene : { &held, &cast })
        scene->video->setPicture(pictureOf(scene->video->pixelWidth(), scene->video->pixelHeight(), 0x22aa44u));
    EXPECT_NE(firstDifference(held.window->render(), cast.window->render(), 0), "");
    held.window->castHeldBackShadows();
    EXPECT_TRUE(held.window->needsFrame()) << "the shadows ask for the frame that casts them";
    EXPECT_EQ(firstDifference(held.window->render(), cast.window->render(), 0), "");

    // A shadow that appears once they are cast is cast at once.
    for (auto* scene : { &held, &cast })
        scene->aside->setShadow({ gfx::Color::black(), 0.7, 4, { 1, 2 }, std::nullopt });
    EXPECT_EQ(firstDifference(held.window->render(), cast.window->render(), 0), "");
}

TEST(WindowDamageTest, ABackgroundASubviewCoversWholeIsNotFilledUnderIt)
{
    // The window shows the same pixels whether the background is filled or not; it is left out only where a
    // subview's opaque square background lies over every pixel it touches.
    struct Case {
        gfx::Rect parent, child;
        double childAlpha, childCorner, childTurn;
        bool filled;
        const char* why;
    };
    const Case cases[] = {
        { { 10, 10, 100, 60 }, { 0, 0, 100, 60 }, 1, 0, 0, false, "the subview fills the same whole pixels" },
        { { 10.3, 10.2, 100, 60 }, { 0, 0, 100, 60 }, 1, 0, 0, true, "both cover the edge pixels only in part" },
        { { 10.3, 10.2, 100, 60 }, { -1, -1, 102, 62 }, 1, 0, 0, false, "the subview reaches past the edge pixels" },
        { { 10, 10, 100, 200 }, { 0, 0, 100, 110 }, 1, 0, 0, false, "the part within the window is covered" },
        { { 10, 10, 100, 60 }, { 0, 0, 100, 59 }, 1, 0, 0, true, "a row is left" },
        { { 10, 10, 100, 60 }, { 0, 0, 100, 60 }, 0.5, 0, 0, true, "a translucent subview" },
        { { 10, 10, 100, 60 }, { 0, 0, 100, 60 }, 1, 4, 0, true, "a subview with rounded corners" },
        { { 10, 10, 100, 60 }, { 0, 0, 100, 60 }, 1, 0, 0.1, true, "a turned subview" },
    };
    const gfx::Color under = gfx::Color::fromHex(0xc02020), over = gfx::Color::fromHex(0x2040c0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The background under test, and the same colour drawn by a view of its own that is always filled.
        auto windowWith = [&](bool ownBackground) {
            auto window = ui::Window::create({ 160, 120 }, 2);
            window->setBackgroundColor(gfx::Color::white());
            window->setRootView(ui::View::create());
            if (!ownBackground) {
                auto plain = ui::View::create(c.parent);
                plain->setBackgroundColor(under);
                window->rootView()->addSubview(plain);
            }
            auto parent = ui::View::create(c.parent);
            if (ownBackground)
                parent->setBackgroundColor(under);
            auto child = ui::View::create(c.child);
            child->setBackgroundColor(over.withAlpha(c.childAlpha));
            child->setCornerRadius(c.childCorner);
            child->setTransform(gfx::AffineTransform::rotation(c.childTurn));
            parent->addSubview(child);
            window->rootView()->addSubview(parent);
            return window;
        };
        auto window = windowWith(true);
        EXPECT_EQ(firstDifference(window->render(), windowWith(false)->render()), "");

        std::vector<gfx::RecordedOperation> drawn;
        gfx::ImageRenderer({ 160, 120 }, 2).image([&](gfx::GraphicsContext& context) {
            context.setRecorder(&drawn);
            window->rootView()->renderInContext(context, 2);
            context.setRecorder(nullptr);
        });
        bool filled = std::any_of(drawn.begin(), drawn.end(), [&](const gfx::RecordedOperation& operation) {
            return operation.kind == gfx::RecordedOperation::Kind::fill && operation.color == under;
        });
        EXPECT_EQ(filled, c.filled);
    }
}
