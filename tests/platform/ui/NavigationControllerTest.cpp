/*
 * Checks what a navigation controller does to its screens as its stack changes: the order of their
 * life-cycle calls, the frames of their views and the contents of the bar. The screens write their
 * events to one shared log, and takeLog() returns what has gathered since the last call and
 * empties it. A test therefore changes the stack, takes the log, lets time pass if the change is
 * animated, and takes the log again. Events that a test does not care about have to be taken too,
 * or they show up in its next comparison.
 */
#include "platform/ui/NavigationController.h"

#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include "tests/platform/ui/ScreenFixture.h"

#include <gtest/gtest.h>

using test::LoggingScreen;
using Strings = std::vector<std::string>;

namespace {
// Only a is on the stack at first. b and c load their views when they are first shown, which is
// why "didLoad" appears for them inside the tests.
struct NavigationTest : test::ScreenFixture {
    std::shared_ptr<LoggingScreen> a = LoggingScreen::create("a", log);
    std::shared_ptr<LoggingScreen> b = LoggingScreen::create("b", log);
    std::shared_ptr<LoggingScreen> c = LoggingScreen::create("c", log);
    std::shared_ptr<ui::NavigationController> navigation = ui::NavigationController::create(a);

    void SetUp() override
    {
        ScreenFixture::SetUp();
        ui::Application::shared().setRootViewController(navigation);
        // Drops the events of a loading and appearing as the first root.
        takeLog();
    }
};
}

TEST_F(NavigationTest, RootAppearsWithItsContainer)
{
    auto& application = ui::Application::shared();
    auto other = LoggingScreen::create("other", log);
    application.setRootViewController(other);
    // The container passes its own appearance on to a. The calls interleave: both "will" events
    // come first, then both "did" events, with the leaving screen ahead each time.
    EXPECT_EQ(takeLog(),
        (Strings { "other didLoad", "a willDisappear", "other willAppear", "a didDisappear", "other didAppear" }));
    application.setRootViewController(navigation);
    // Neither screen logs "didLoad" here, since both views were loaded before.
    EXPECT_EQ(takeLog(), (Strings { "other willDisappear", "a willAppear", "other didDisappear", "a didAppear" }));
    EXPECT_EQ(a->navigationController(), navigation);
    window().layoutPass();
    // The bar takes its height from the top, and the screen gets what is left of the 800 by 600
    // window.
    EXPECT_EQ(a->view()->frame(), (gfx::Rect { 0, ui::NavigationBar::height, 800, 600 - ui::NavigationBar::height }));
    navigation->setNavigationBarHidden(true);
    window().layoutPass();
    EXPECT_EQ(a->view()->frame(), (gfx::Rect { 0, 0, 800, 600 }));
}

TEST_F(NavigationTest, PushAndPopSlideWithTheLifeCycleInOrder)
{
    navigation->pushViewController(b, true);
    // An animated push logs only the "will" half at once. The "did" half waits for the end of the
    // slide.
    EXPECT_EQ(takeLog(), (Strings { "b didLoad", "a willDisappear", "b willAppear" }));
    EXPECT_TRUE(navigation->isTransitioning());
    auto hit = window().hitTest({ 400, 300 });
    // No hit at all is fine, and so is a view outside the container, but not the container's view
    // or anything inside it.
    EXPECT_TRUE(!hit || (hit != navigation->view() && !hit->isDescendantOf(*navigation->view())))
        << "no touches while sliding";
    run(0.1);
    // The presented frame is the position shown in the middle of the slide. After 0.4 in all, the
    // slide is over.
    EXPECT_GT(b->view()->presentedFrame().minX(), 0) << "b slides in from the right";
    run(0.3);
    EXPECT_EQ(takeLog(), (Strings { "a didDisappear", "b didAppear" }));
    EXPECT_EQ(a->view()->superview(), nullptr) << "the covered screen's view leaves the container";
    EXPECT_EQ(navigation->topViewController(), b);
    EXPECT_EQ(b->navigationController(), navigation);

    auto popped = navigation->popViewController(true);
    EXPECT_EQ(popped, b);
    // The stack and the parent link change as soon as the pop is called, while the view is still
    // sliding out.
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(takeLog(), (Strings { "b willDisappear", "a willAppear" }));
    run(0.4);
    EXPECT_EQ(takeLog(), (Strings { "b didDisappear", "a didAppear" }));
    EXPECT_EQ(navigation->popViewController(true), nullptr) << "the root stays";
    EXPECT_TRUE(takeLog().empty());
}

TEST_F(NavigationTest, AChangeDuringASlideFinishesItFirst)
{
    navigation->pushViewController(b, true);
    run(0.1);
    // The push of c cannot start from a half-finished slide, so b's slide is completed on the
    // spot. Its "did" events therefore come before c even loads.
    navigation->pushViewController(c, false);
    EXPECT_EQ(takeLog(),
        (Strings { "b didLoad", "a willDisappear", "b willAppear", "a didDisappear", "b didAppear", "c didLoad",
            "b willDisappear", "c willAppear", "b didDisappear", "c didAppear" }));
    // Long enough to pass the point where the first slide would have ended by itself.
    run(0.5);
    EXPECT_TRUE(takeLog().empty()) << "the first slide's late completion changes nothing";
    EXPECT_EQ(navigation->viewControllers(), (std::vector<std::shared_ptr<ui::ViewController>> { a, b, c }));
    EXPECT_EQ(c->view()->frame(), (gfx::Rect { 0, ui::NavigationBar::height, 800, 600 - ui::NavigationBar::height }));
}

TEST_F(NavigationTest, StackEditsPopToAndReplace)
{
    // The stack goes from a straight to c. b is placed between them without being shown.
    navigation->setViewControllers({ a, b, c });
    EXPECT_EQ(takeLog(), (Strings { "c didLoad", "a willDisappear", "c willAppear", "a didDisappear", "c didAppear" }))
        << "b, not shown, does not load";
    EXPECT_FALSE(b->isViewLoaded());

    auto popped = navigation->popToViewController(a, false);
    // The removed screens come back in stack order, the lowest first.
    EXPECT_EQ(popped, (std::vector<std::shared_ptr<ui::ViewController>> { b, c }));
    EXPECT_EQ(navigation->popToViewController(c, false).size(), 0U) << "c is no longer on the stack";
    EXPECT_EQ(navigation->popToRootViewController(false).size(), 0U);
    takeLog();

    // Replacing the current screen: push the new one, then drop the one below it.
    navigation->pushViewController(b, false);
    auto stack = navigation->viewControllers();
    // The stack is a, b at this point, so end() - 2 is a. This needs at least two screens on the
    // stack.
    stack.erase(stack.end() - 2);
    navigation->setViewControllers(stack);
    EXPECT_EQ(navigation->viewControllers(), (std::vector<std::shared_ptr<ui::ViewController>> { b }));
    EXPECT_EQ(a->parent(), nullptr);
    // Just the events of the push: dropping a from below leaves b on top, so nothing appears or
    // disappears.
    EXPECT_EQ(takeLog(), (Strings { "b didLoad", "a willDisappear", "b willAppear", "a didDisappear", "b didAppear" }));

    navigation->pushViewController(b, false);
    EXPECT_EQ(navigation->viewControllers().size(), 1U) << "a screen already on the stack is not pushed again";
}

TEST_F(NavigationTest, BarShowsTheTopItemInTheGlobalTheme)
{
    // The appearance is shared by all bars, so it is copied here and put back on the last line.
    // The checks in between are EXPECTs, which do not return early and so cannot skip that step.
    auto saved = ui::NavigationBar::appearance();
    ui::NavigationBar::appearance().backgroundColor = gfx::Color::fromHex(0x212121);
    ui::NavigationBar::appearance().titleColor = gfx::Color::white();
    auto done = ui::View::create({ 0, 0, 100, 30 });
    b->setTitle("PICK");
    b->navigationItem().setRightBarButtonItem(ui::BarButtonItem::create(done));
    navigation->pushViewController(b, false);
    window().layoutPass();
    auto bar = navigation->navigationBar();
    EXPECT_EQ(bar->titleLabel()->text(), "PICK");
    EXPECT_EQ(bar->titleLabel()->textColor(), gfx::Color::white());
    EXPECT_EQ(bar->backgroundColor(), gfx::Color::fromHex(0x212121));
    EXPECT_EQ(done->superview(), bar);
    // The button keeps its own size and sits 8 from the right edge, at x = 692.
    EXPECT_EQ(done->frame(), (gfx::Rect { 800 - 8 - 100, 7, 100, 30 }));
    b->setTitle("DONE?");
    window().layoutPass();
    EXPECT_EQ(bar->titleLabel()->text(), "DONE?") << "edits of the shown item reach the bar";
    navigation->popViewController(false);
    window().layoutPass();
    // Popping the screen also takes its button out of the bar.
    EXPECT_EQ(done->superview(), nullptr);
    ui::NavigationBar::appearance() = saved;
}

TEST_F(NavigationTest, PresentingFromAChildPresentsFromTheContainer)
{
    auto sheet = LoggingScreen::create("sheet", log);
    // a asks for the presentation, but its container carries it out. Both report the sheet, so a
    // can also dismiss it below.
    ASSERT_TRUE(a->present(sheet, false));
    EXPECT_EQ(sheet->presentingViewController(), navigation);
    EXPECT_EQ(a->presentedViewController(), sheet);
    EXPECT_EQ(navigation->visibleViewController(), sheet);
    EXPECT_EQ(ui::Application::shared().topViewController(), sheet);
    takeLog();
    a->dismiss(false);
    // The "appear" events go to a, the screen that was covered, and not to the container.
    EXPECT_EQ(takeLog(), (Strings { "sheet willDisappear", "a willAppear", "sheet didDisappear", "a didAppear" }));
    EXPECT_EQ(ui::Application::shared().topViewController(), a);
}
