#include "platform/ui/ViewController.h"
#include "platform/ui/AnimationEngine.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

namespace {

class Screen : public ui::ViewController {
public:
    static std::shared_ptr<Screen> create(std::string name, std::vector<std::string>* log)
    {
        auto screen = std::shared_ptr<Screen>(new Screen());
        screen->m_name = std::move(name);
        screen->m_log = log;
        return screen;
    }
    ~Screen() override { note("gone"); }

    void viewWillAppear(bool) override { note("willAppear"); }
    void viewDidAppear(bool) override { note("didAppear"); }
    void viewWillDisappear(bool) override { note("willDisappear"); }
    void viewDidDisappear(bool) override { note("didDisappear"); }

protected:
    void viewDidLoad() override { note("didLoad"); }

private:
    void note(const char* what) { m_log->push_back(m_name + " " + what); }
    std::string m_name;
    std::vector<std::string>* m_log { nullptr };
};

struct ControllerFixture : ::testing::Test {
    std::vector<std::string> log; // Outlives the window, whose controllers write to it as they go.
    std::shared_ptr<ui::Window> window = ui::Window::create({ 1000, 700 }, 1);

    void SetUp() override
    {
        ui::AnimationEngine::shared().reset();
        window->tick(0);
    }
    void finishTransitions()
    {
        window->tick(window->currentTime() + 1);
        window->layoutPass();
    }
};

}

TEST_F(ControllerFixture, ViewLoadsOnFirstUseAndRootAppears)
{
    auto a = Screen::create("a", &log);
    EXPECT_FALSE(a->isViewLoaded());
    window->setRootViewController(a);
    EXPECT_EQ(log, (std::vector<std::string> { "a willAppear", "a didLoad", "a didAppear" }));
    EXPECT_EQ(a->window(), window.get());
}

TEST_F(ControllerFixture, PresentAndDismissFullScreen)
{
    auto a = Screen::create("a", &log);
    window->setRootViewController(a);
    auto b = Screen::create("b", &log);
    log.clear();
    bool presented = false;
    EXPECT_TRUE(a->present(b, true, [&] { presented = true; }));
    EXPECT_FALSE(a->present(Screen::create("c", &log), false)) << "one presentation at a time";
    EXPECT_EQ(log, (std::vector<std::string> { "b didLoad", "a willDisappear", "b willAppear", "c gone" }));
    window->tick(0.15);
    EXPECT_FALSE(presented);
    EXPECT_GT(b->view()->presentedFrame().minY(), 0) << "sliding up";
    finishTransitions();
    EXPECT_TRUE(presented);
    EXPECT_EQ(b->presentingViewController(), a);

    log.clear();
    bool dismissed = false;
    b->dismiss(false, [&] { dismissed = true; });
    window->layoutPass();
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(a->presentedViewController(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string> { "b willDisappear", "a willAppear", "b didDisappear", "a didAppear" }));
    log.clear();
    b.reset();
    EXPECT_EQ(log, (std::vector<std::string> { "b gone" })) << "the presenter let go of it";
}

TEST_F(ControllerFixture, FormSheetIsCentredOverTheVisiblePresenter)
{
    auto a = Screen::create("a", &log);
    window->setRootViewController(a);
    auto sheet = Screen::create("sheet", &log);
    sheet->setModalPresentationStyle(ui::ModalPresentationStyle::formSheet);
    sheet->setPreferredContentSize({ 340, 200 });
    log.clear();
    a->present(sheet, false);
    window->layoutPass();
    EXPECT_EQ(sheet->view()->frame(), (gfx::Rect { 330, 250, 340, 200 }));
    EXPECT_FALSE(a->view()->isHidden());
    EXPECT_EQ(log, (std::vector<std::string> { "sheet didLoad", "sheet willAppear", "sheet didAppear" }));
}

TEST_F(ControllerFixture, NavigationPushPopAndReplace)
{
    auto root = Screen::create("root", &log);
    auto navigation = ui::NavigationController::create(root);
    window->setRootViewController(navigation);
    window->layoutPass();
    EXPECT_EQ(root->navigationController(), navigation);
    EXPECT_EQ(root->view()->frame(), (gfx::Rect { 0, 44, 1000, 656 })) << "under the bar";

    auto detail = Screen::create("detail", &log);
    detail->setTitle("Lenses");
    log.clear();
    navigation->pushViewController(detail, true);
    EXPECT_EQ(navigation->topViewController(), detail);
    finishTransitions();
    EXPECT_EQ(log,
        (std::vector<std::string> {
            "root willDisappear", "detail didLoad", "detail willAppear", "root didDisappear", "detail didAppear" }));
    EXPECT_EQ(root->view()->superview(), nullptr);

    auto other = Screen::create("other", &log);
    navigation->setViewControllers({ root, other });
    finishTransitions();
    log.clear();
    detail.reset();
    EXPECT_EQ(log, (std::vector<std::string> { "detail gone" })) << "replaced controllers are let go";

    EXPECT_EQ(navigation->popViewController(false), other);
    EXPECT_EQ(navigation->popViewController(false), nullptr) << "the root stays";
    navigation->setNavigationBarHidden(true);
    window->layoutPass();
    EXPECT_EQ(root->view()->frame(), (gfx::Rect { 0, 0, 1000, 700 }));
}
