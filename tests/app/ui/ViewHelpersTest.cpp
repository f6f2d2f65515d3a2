/*
 * Exercises the view helpers without a device: proportional resizing, a button background made
 * from a colour, the search for view controllers, and the split of a pinch into horizontal and
 * vertical scale. The controller and pinch tests build a small window first, since their answers
 * depend on a view hierarchy or on touches.
 */
#include "app/ui/ViewHelpers.h"

#include "app/animation/MyView.h"

#include "platform/ui/AnimationEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

TEST(ViewHelpersTest, ImageViewsResizeInProportion)
{
    auto view = ui::ImageView::create({ 0, 0, 10, 10 });
    orv::resizeForWidth(*view, 100);
    EXPECT_EQ(view->frame().size, (gfx::Size { 10, 10 })) << "nothing without an image";
    view->setImage(gfx::Image::blank(200, 100));
    orv::resizeForWidth(*view, 100);
    // The height follows the image, not the old frame: 100 * 100 / 200 = 50. Below, a height of
    // 100 gives 100 * 200 / 100 = 200.
    EXPECT_EQ(view->frame().size, (gfx::Size { 100, 50 }));
    orv::resizeForHeight(*view, 100);
    EXPECT_EQ(view->frame().size, (gfx::Size { 200, 100 }));
    EXPECT_TRUE(orv::imageView("no-such-picture")->image().isNull());

    auto button = ui::Button::create({ 0, 0, 40, 20 });
    orv::setBackgroundColor(*button, gfx::Color::pureGreen(), ui::controlStateHighlighted);
    auto background = button->backgroundImage(ui::controlStateHighlighted);
    ASSERT_TRUE(background);
    EXPECT_EQ(background->pixelColor(0, 0), gfx::Color::pureGreen());
    EXPECT_TRUE(button->clipsToBounds());
}

TEST(ViewHelpersTest, ControllersAreFoundFromViewsAndFromTheTop)
{
    // The animation engine is shared by the whole process, so its clock goes back to 0 to match
    // the window's first tick.
    ui::AnimationEngine::shared().reset(0);
    auto window = ui::Window::create({ 400, 300 }, 1);
    window->tick(0);
    auto root = ui::ViewController::create();
    auto navigation = ui::NavigationController::create(root);
    window->setRootViewController(navigation);
    auto inner = ui::View::create({ 0, 0, 10, 10 });
    root->view()->addSubview(inner);
    EXPECT_EQ(orv::findViewController(*inner), root);
    EXPECT_EQ(orv::findViewController(*ui::View::create()), nullptr);

    EXPECT_EQ(orv::getTopMostViewController(*window), root);
    auto modal = ui::ViewController::create();
    // Presented without animation, so the modal can be the topmost controller on the next line
    // with no frames run.
    ASSERT_TRUE(root->present(modal, false));
    EXPECT_EQ(orv::getTopMostViewController(*window), modal);
    EXPECT_EQ(orv::getTopMostViewController(nullptr), nullptr);
}

TEST(MyViewTest, PinchScaleIsSharedBetweenTheAxes)
{
    auto window = ui::Window::create({ 400, 400 }, 1);
    auto view = ui::View::create({ 0, 0, 400, 400 });
    window->addSubview(view);
    auto pinch = ui::PinchGestureRecognizer::create();
    view->addGestureRecognizer(pinch);

    window->touchDown(1, { 100, 100 });
    EXPECT_FALSE(orv::scale(*pinch, view.get())) << "one touch";
    window->touchDown(2, { 115, 100 });
    window->tick(0.1);
    // The touches go from 15 to 30 points apart, hence a scale of 2. Both stay at y 100, so the
    // horizontal axis takes the whole change and the vertical one stays at 1.
    window->touchMove(2, { 130, 100 });
    ASSERT_DOUBLE_EQ(pinch->scale(), 2);
    auto sideBySide = orv::scale(*pinch, view.get());
    ASSERT_TRUE(sideBySide);
    EXPECT_EQ(*sideBySide, (orv::AxisScale { 2, 1 }));
    window->touchUp(2, { 130, 100 });
    window->touchUp(1, { 100, 100 });
}
