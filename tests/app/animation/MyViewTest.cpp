/*
 * Drives an animated number through a view, records what the view reports to its closure, and
 * checks the look of a separator line.
 */
#include "app/animation/MyView.h"

#include "platform/ui/AnimationEngine.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <vector>

TEST(MyViewTest, ReportsEveryPresentedValueOfAnAnimation)
{
    ui::AnimationEngine::shared().reset(0);
    auto window = ui::Window::create({ 100, 100 }, 1);
    window->tick(0);
    auto view = orv::MyView::create({ 0, 0, 50, 50 });
    window->addSubview(view);
    std::vector<double> seen;
    // The closure holds a reference to seen, so it must not be called after seen is gone.
    view->changeClosure = [&](double value) { seen.push_back(value); };

    view->setAnimatedValue(0.25);
    ASSERT_EQ(seen.size(), 1u) << "outside an animation, once";
    EXPECT_EQ(seen.back(), 0.25);

    seen.clear();
    ui::View::animate(1, 0, ui::TimingFunction::linear(), [&] { view->setAnimatedValue(1); });
    // Seventy frames at 60 a second reach about 1.17 s, past the end of the one-second animation,
    // so the last report must be exactly 1.
    for (int frame = 1; frame <= 70; ++frame)
        window->tick(frame / 60.0);
    ASSERT_GE(seen.size(), 30u);
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_GE(seen[i], seen[i - 1]);
    EXPECT_EQ(seen.back(), 1);

    view->changeClosure = nullptr;
    view->setAnimatedValue(0.5); // Nothing to call, and nothing fails.
}

TEST(MyViewTest, SeparatorLineIsAOnePointBlackLineThatTakesNoTouches)
{
    auto line = orv::HorizontalSeparatorLine::create(200);
    EXPECT_EQ(line->frame(), gfx::Rect(0, 0, 200, 1));
    EXPECT_EQ(line->backgroundColor(), gfx::Color::black());
    EXPECT_FALSE(line->isUserInteractionEnabled());
}
