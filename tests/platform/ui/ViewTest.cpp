#include "platform/ui/View.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

namespace {

class CountingView : public ui::View {
public:
    static std::shared_ptr<CountingView> create(gfx::Rect frame)
    {
        return std::shared_ptr<CountingView>(new CountingView(frame));
    }
    int layouts = 0;
    std::vector<ui::TouchPhase> phases;

    void touchesBegan(const std::vector<ui::Touch>&) override { phases.push_back(ui::TouchPhase::began); }
    void touchesEnded(const std::vector<ui::Touch>&) override { phases.push_back(ui::TouchPhase::ended); }
    void touchesCancelled(const std::vector<ui::Touch>&) override { phases.push_back(ui::TouchPhase::cancelled); }

protected:
    using View::View;
    void layoutSubviews() override { ++layouts; }
};

}

TEST(ViewTest, FrameFollowsCenterBoundsAndTransform)
{
    auto view = ui::View::create({ 10, 20, 100, 50 });
    EXPECT_EQ(view->center(), (gfx::Point { 60, 45 }));
    EXPECT_EQ(view->bounds(), (gfx::Rect { 0, 0, 100, 50 }));
    view->setTransform(gfx::AffineTransform::scaling(2, 2));
    EXPECT_EQ(view->frame(), (gfx::Rect { -40, -5, 200, 100 }));
    EXPECT_EQ(view->bounds().size, (gfx::Size { 100, 50 }));
}

TEST(ViewTest, ReAddingMovesToFrontAndRemovalDetaches)
{
    auto parent = ui::View::create({ 0, 0, 100, 100 });
    auto a = ui::View::create();
    auto b = ui::View::create();
    parent->addSubview(a);
    parent->addSubview(b);
    parent->addSubview(a);
    ASSERT_EQ(parent->subviews().size(), 2u);
    EXPECT_EQ(parent->subviews().back(), a);
    a->removeFromSuperview();
    EXPECT_EQ(a->superview(), nullptr);
    EXPECT_EQ(parent->subviews().size(), 1u);
}

TEST(ViewTest, HitTestSkipsHiddenTransparentAndNonInteractiveSubviews)
{
    auto window = ui::Window::create({ 200, 200 }, 2);
    auto root = ui::View::create({ 0, 0, 200, 200 });
    window->setRootView(root);
    auto back = ui::View::create({ 0, 0, 100, 100 });
    auto front = ui::View::create({ 0, 0, 100, 100 });
    root->addSubview(back);
    root->addSubview(front);
    auto child = ui::View::create({ 90, 90, 50, 50 }); // Sticks out of its parent.
    back->addSubview(child);

    EXPECT_EQ(window->hitTest({ 10, 10 }), front);
    front->setHidden(true);
    EXPECT_EQ(window->hitTest({ 10, 10 }), back);
    front->setHidden(false);
    front->setAlpha(0.005);
    EXPECT_EQ(window->hitTest({ 10, 10 }), back);
    front->setAlpha(1);
    front->setUserInteractionEnabled(false);
    EXPECT_EQ(window->hitTest({ 10, 10 }), back);
    EXPECT_EQ(window->hitTest({ 95, 95 }), child);
    EXPECT_EQ(window->hitTest({ 120, 120 }), root) << "a child outside its parent's bounds is not hittable";
}

TEST(ViewTest, LayoutRunsOnlyOnItsTriggers)
{
    auto window = ui::Window::create({ 300, 300 }, 1);
    auto view = CountingView::create({ 0, 0, 100, 100 });
    window->addSubview(view);
    window->layoutPass();
    EXPECT_EQ(view->layouts, 1) << "first attachment";
    window->layoutPass();
    EXPECT_EQ(view->layouts, 1) << "nothing changed";
    view->setCenter({ 80, 80 });
    window->layoutPass();
    EXPECT_EQ(view->layouts, 1) << "moving is no trigger";
    view->setFrame({ 0, 0, 120, 100 });
    window->layoutPass();
    EXPECT_EQ(view->layouts, 2) << "a new bounds size";
    view->setNeedsLayout();
    view->setNeedsLayout();
    window->layoutPass();
    EXPECT_EQ(view->layouts, 3) << "requests coalesce";
}

TEST(ViewTest, AutoresizingFollowsTheSuperview)
{
    auto parent = ui::View::create({ 0, 0, 100, 100 });
    auto fill = ui::View::create({ 10, 10, 80, 80 });
    fill->setAutoresizingMask(ui::flexibleWidth | ui::flexibleHeight);
    auto pinned = ui::View::create({ 80, 0, 20, 20 });
    pinned->setAutoresizingMask(ui::flexibleLeftMargin);
    parent->addSubview(fill);
    parent->addSubview(pinned);
    parent->setFrame({ 0, 0, 200, 150 });
    EXPECT_EQ(fill->frame(), (gfx::Rect { 10, 10, 180, 130 }));
    EXPECT_EQ(pinned->frame(), (gfx::Rect { 180, 0, 20, 20 }));
}

TEST(ViewTest, RenderDrawsBackgroundsCornersClippingAndBorders)
{
    auto window = ui::Window::create({ 100, 100 }, 2);
    window->setBackgroundColor(gfx::Color::white());
    auto card = ui::View::create({ 10, 10, 60, 60 });
    card->setBackgroundColor(gfx::Color::pureRed());
    card->setCornerRadius(20);
    card->setClipsToBounds(true);
    auto inner = ui::View::create({ 30, 30, 60, 60 });
    inner->setBackgroundColor(gfx::Color::pureBlue());
    card->addSubview(inner);
    auto framed = ui::View::create({ 75, 75, 20, 20 });
    framed->setBorderWidth(2);
    framed->setBorderColor(gfx::Color::black());
    window->addSubview(card);
    window->addSubview(framed);

    auto image = window->render();
    ASSERT_EQ(image.pixelWidth(), 200);
    struct Case {
        int x, y;
        gfx::Color expected;
        const char* why;
    };
    const Case cases[] = {
        { 5, 5, gfx::Color::white(), "window background" },
        { 2 * 40, 2 * 20, gfx::Color::pureRed(), "card background" },
        { 2 * 12, 2 * 12, gfx::Color::white(), "outside the rounded corner" },
        { 2 * 60, 2 * 60, gfx::Color::pureBlue(), "inner child inside the card" },
        { 2 * 72, 2 * 72, gfx::Color::white(), "inner child clipped by the card" },
        { 2 * 75 + 1, 2 * 85, gfx::Color::black(), "border on the left edge" },
        { 2 * 85, 2 * 85, gfx::Color::white(), "inside the border" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto pixel = image.pixelColor(c.x, c.y);
        EXPECT_NEAR(pixel.red(), c.expected.red(), 0.02);
        EXPECT_NEAR(pixel.green(), c.expected.green(), 0.02);
        EXPECT_NEAR(pixel.blue(), c.expected.blue(), 0.02);
    }
}

TEST(ViewTest, TouchGoesToTheViewHitAtTouchDown)
{
    auto window = ui::Window::create({ 200, 200 }, 1);
    auto view = CountingView::create({ 0, 0, 50, 50 });
    window->addSubview(view);
    window->touchDown(1, { 10, 10 });
    window->touchMove(1, { 150, 150 });
    window->touchUp(1, { 150, 150 });
    EXPECT_EQ(view->phases, (std::vector { ui::TouchPhase::began, ui::TouchPhase::ended }));
}

TEST(GestureRecognizerTest, TapFiresOnceAndCancelsTheViewsTouch)
{
    auto window = ui::Window::create({ 200, 200 }, 1);
    auto view = CountingView::create({ 0, 0, 100, 100 });
    window->addSubview(view);
    auto tap = ui::TapGestureRecognizer::create();
    int taps = 0;
    tap->addAction([&](ui::GestureRecognizer&) { ++taps; });
    view->addGestureRecognizer(tap);
    window->tap({ 20, 20 });
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(view->phases, (std::vector { ui::TouchPhase::began, ui::TouchPhase::cancelled }));
    window->touchDown(1, { 20, 20 });
    window->touchMove(1, { 60, 20 });
    window->touchUp(1, { 60, 20 });
    EXPECT_EQ(taps, 1) << "a finger that wandered is no tap";
}

TEST(GestureRecognizerTest, LongPressAndPanReportStatesInOrder)
{
    auto window = ui::Window::create({ 300, 300 }, 1);
    auto view = ui::View::create({ 0, 0, 300, 300 });
    window->addSubview(view);
    auto press = ui::LongPressGestureRecognizer::create();
    std::vector<ui::GestureState> pressStates;
    press->addAction([&](ui::GestureRecognizer& r) { pressStates.push_back(r.state()); });
    view->addGestureRecognizer(press);

    window->tick(1.0);
    window->touchDown(1, { 50, 50 });
    window->tick(1.3);
    EXPECT_TRUE(pressStates.empty());
    window->tick(1.5);
    window->touchMove(1, { 52, 50 });
    window->touchUp(1, { 52, 50 });
    EXPECT_EQ(
        pressStates, (std::vector { ui::GestureState::began, ui::GestureState::changed, ui::GestureState::ended }));

    view->removeGestureRecognizer(press);
    auto pan = ui::PanGestureRecognizer::create();
    std::vector<ui::GestureState> panStates;
    gfx::Point last;
    pan->addAction([&](ui::GestureRecognizer& r) {
        panStates.push_back(r.state());
        last = static_cast<ui::PanGestureRecognizer&>(r).translation(view.get());
    });
    view->addGestureRecognizer(pan);
    window->touchDown(2, { 100, 100 });
    window->touchMove(2, { 104, 100 });
    window->touchMove(2, { 120, 100 });
    window->touchMove(2, { 140, 110 });
    window->touchUp(2, { 140, 110 });
    EXPECT_EQ(panStates, (std::vector { ui::GestureState::began, ui::GestureState::changed, ui::GestureState::ended }));
    EXPECT_EQ(last, (gfx::Point { 40, 10 }));
}
