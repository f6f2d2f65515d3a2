/*
 * Presents and dismisses screens over one another and compares the lifecycle lines they log with
 * the expected order. The fixture installs a root screen and then empties the log, so a test
 * starts with its own lines. Reading the log with takeLog empties it as well, so each comparison
 * covers what came since the last one. Animated tests step time with run and can stop halfway
 * through a slide to look at the state there.
 */
#include "platform/ui/ViewController.h"

#include "platform/ui/Application.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include "tests/platform/ui/ScreenFixture.h"

#include <gtest/gtest.h>

using test::LoggingScreen;
using Strings = std::vector<std::string>;

namespace {
struct ViewControllerTest : test::ScreenFixture {
    std::shared_ptr<LoggingScreen> root = LoggingScreen::create("root", log);

    void SetUp() override
    {
        ScreenFixture::SetUp();
        ui::Application::shared().setRootViewController(root);
        takeLog();
    }
};
}

TEST_F(ViewControllerTest, ViewLoadsOnceOnFirstUse)
{
    auto screen = LoggingScreen::create("a", log);
    EXPECT_FALSE(screen->isViewLoaded());
    auto& view = screen->view();
    // The addresses are compared, not the pointers' values: both calls must return a reference to
    // the same stored pointer.
    EXPECT_EQ(&view, &screen->view());
    EXPECT_EQ(takeLog(), Strings { "a didLoad" });
    EXPECT_EQ(view->bounds().size, (gfx::Size { 800, 600 })) << "the default view is the landscape screen";
}

TEST_F(ViewControllerTest, PresentedScreenAppearsAndDisappearsInOrder)
{
    auto sheet = LoggingScreen::create("sheet", log);
    int presented = 0;
    int dismissed = 0;
    ASSERT_TRUE(root->present(sheet, true, [&] { ++presented; }));
    // The "will" lines are written during the call itself; the "did" lines wait until the slide is
    // over.
    EXPECT_EQ(takeLog(), (Strings { "sheet didLoad", "sheet willAppear", "root willDisappear" }));
    EXPECT_EQ(root->presentedViewController(), sheet);
    EXPECT_EQ(sheet->presentingViewController(), root);
    EXPECT_TRUE(sheet->isBeingPresented());
    EXPECT_EQ(sheet->view()->window(), &window());
    // The slide is caught halfway: at 0.15 the sheet still lies below the window's top, and at
    // 0.35 in all it has settled on the window's bounds.
    run(0.15);
    EXPECT_EQ(presented, 0) << "the completion waits for the slide";
    EXPECT_GT(sheet->view()->presentedFrame().minY(), 0);
    run(0.2);
    EXPECT_EQ(takeLog(), (Strings { "sheet didAppear", "root didDisappear" }));
    EXPECT_EQ(presented, 1);
    EXPECT_EQ(sheet->view()->frame(), window().bounds());

    sheet->dismiss(true, [&] { ++dismissed; });
    sheet->dismiss(true, [&] { ++dismissed; }); // A second request while leaving is dropped.
    EXPECT_EQ(takeLog(), (Strings { "sheet willDisappear", "root willAppear" }));
    run(0.4);
    EXPECT_EQ(takeLog(), (Strings { "sheet didDisappear", "root didAppear" }));
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(sheet->presentingViewController(), nullptr);
    EXPECT_EQ(sheet->view()->window(), nullptr);
}

TEST_F(ViewControllerTest, CardStylesLeaveThePresenterOnScreen)
{
    struct Case {
        ui::ModalPresentationStyle style;
        gfx::Size preferred;
        gfx::Rect expected;
        const char* why;
    };
    // Both cards are centred in 800 by 600. The form sheet has no preferred size and gets 540 by
    // 560, so it starts at (800 - 540) / 2 = 130 and (600 - 560) / 2 = 20. The popover keeps its
    // 300 by 200 and starts at 250, 200.
    const Case cases[] = {
        { ui::ModalPresentationStyle::formSheet, {}, { 130, 20, 540, 560 },
            "default form sheet, shrunk to the window" },
        { ui::ModalPresentationStyle::popover, { 300, 200 }, { 250, 200, 300, 200 }, "a popover is a centred card" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto card = LoggingScreen::create("card", log);
        card->setModalPresentationStyle(c.style);
        card->setPreferredContentSize(c.preferred);
        card->popoverAnchor().sourceRect = { 400, 300, 0, 0 };
        ASSERT_TRUE(root->present(card, false));
        // There are no root lines, since the presenter stays visible behind a card. Without
        // animation the "did" line follows within the same call.
        EXPECT_EQ(takeLog(), (Strings { "card didLoad", "card willAppear", "card didAppear" }));
        EXPECT_EQ(card->view()->frame(), c.expected);
        EXPECT_EQ(card->popoverAnchor().sourceRect, (gfx::Rect { 400, 300, 0, 0 }));
        card->dismiss(false);
        EXPECT_EQ(takeLog(), (Strings { "card willDisappear", "card didDisappear" }));
    }
}

TEST_F(ViewControllerTest, ASecondPresentationComesOverTheFirst)
{
    auto first = LoggingScreen::create("first", log);
    auto second = LoggingScreen::create("second", log);
    ASSERT_TRUE(root->present(first, false));
    bool ran = false;
    EXPECT_TRUE(root->present(second, false, [&] { ran = true; })) << "over the top of the chain, not dropped";
    EXPECT_TRUE(ran);
    EXPECT_EQ(root->presentedViewController(), first);
    EXPECT_EQ(first->presentedViewController(), second);
    EXPECT_FALSE(root->present(second, false)) << "a screen shown already is refused";
    auto detached = LoggingScreen::create("detached", log);
    EXPECT_FALSE(detached->present(LoggingScreen::create("x", log), false)) << "not in a window";

    takeLog();
    // The root was never presented itself, so its dismissal applies to what stands above it: first
    // goes, and second with it.
    root->dismiss(false);
    EXPECT_EQ(root->presentedViewController(), nullptr) << "dismissing takes the whole chain away";
    EXPECT_EQ(first->presentedViewController(), nullptr);
    EXPECT_EQ(second->view()->window(), nullptr);
}

TEST_F(ViewControllerTest, DismissDuringThePresentSlideFinishesItFirst)
{
    auto sheet = LoggingScreen::create("sheet", log);
    int presented = 0;
    root->present(sheet, true, [&] { ++presented; });
    run(0.1);
    sheet->dismiss(false);
    // This runs past the time the interrupted slide would have taken, so a completion that came
    // late would still be counted.
    run(0.5);
    // The interrupted presentation gets both its "did" lines before the dismissal writes its first
    // "will" line, so a screen never sees its callbacks out of pairs.
    EXPECT_EQ(takeLog(),
        (Strings { "sheet didLoad", "sheet willAppear", "root willDisappear", "sheet didAppear", "root didDisappear",
            "sheet willDisappear", "root willAppear", "sheet didDisappear", "root didAppear" }));
    EXPECT_EQ(presented, 0) << "the present completion is dropped when the screen never settled";
}

TEST_F(ViewControllerTest, APresentedScreenLeavesTheWindowWithItsPresenter)
{
    auto presenter = LoggingScreen::create("presenter", log);
    presenter->view()->setFrame(window().bounds());
    window().addSubview(presenter->view());
    auto sheet = LoggingScreen::create("sheet", log);
    ASSERT_TRUE(presenter->present(sheet, false));
    std::weak_ptr<ui::View> sheetView = sheet->view();
    auto subviewsWithSheet = window().subviews().size();
    presenter->view()->removeFromSuperview();
    // The test gives up its own references, so the weak pointer expires only if nothing else holds
    // the sheet's view.
    sheet.reset();
    presenter.reset();
    // The two views gone are the presenter's, removed by hand, and the sheet's, which the window
    // held beside it.
    EXPECT_EQ(window().subviews().size(), subviewsWithSheet - 2) << "no stray modal stays behind";
    EXPECT_TRUE(sheetView.expired());
}

TEST_F(ViewControllerTest, APresentationAskedForWhileTheTopScreenLeavesWaitsForIt)
{
    auto sheet = LoggingScreen::create("sheet", log);
    auto share = LoggingScreen::create("share", log);
    ASSERT_TRUE(root->present(sheet, false));
    sheet->dismiss(true);
    ASSERT_TRUE(sheet->isBeingDismissed());
    bool shown = false;
    // Here true means that the request was accepted, not that the screen is up: it has no
    // presenter and its completion has not run until the sheet is gone.
    EXPECT_TRUE(root->present(share, false, [&] { shown = true; }));
    EXPECT_FALSE(shown) << "not over a screen on its way out";
    EXPECT_EQ(share->presentingViewController(), nullptr);
    run(1.0);
    EXPECT_TRUE(shown);
    EXPECT_EQ(root->presentedViewController(), share) << "in the leaving screen's place";
}
