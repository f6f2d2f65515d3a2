/*
 * Presents dialogs over a root screen in a launched application and works them with taps and
 * drags, on a clock the tests move by hand. A dialog is shown through the fixture, which runs the
 * clock until it is up; after a touch the clock has to run again before a dismissal is complete.
 * Results are read from the titles that button actions append, from the root's presented
 * controller and from the card's geometry and colours. The last test changes the shared appearance
 * and puts it back.
 */
#include "platform/ui/PopupDialog.h"

#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupDialogAppearance.h"
#include "platform/ui/PopupDialogButton.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include "tests/platform/ui/ScreenFixture.h"

#include <gtest/gtest.h>

using test::LoggingScreen;
using Strings = std::vector<std::string>;

namespace {

// Content of a known height: it takes the width offered and answers 120, so the height of a card
// around it can be worked out exactly.
class FittingView : public ui::View {
public:
    static std::shared_ptr<FittingView> create() { return std::shared_ptr<FittingView>(new FittingView()); }
    gfx::Size sizeThatFits(gfx::Size size) const override { return { size.width, 120 }; }

protected:
    FittingView()
        : View({})
    {
    }
};

class FittingContent : public ui::ViewController {
public:
    static std::shared_ptr<FittingContent> create() { return std::shared_ptr<FittingContent>(new FittingContent()); }

protected:
    void loadView() override { setView(FittingView::create()); }
};

struct PopupDialogTest : test::ScreenFixture {
    // The screen keeps a reference to the base fixture's log, which already exists here because a
    // base is constructed before the members.
    std::shared_ptr<LoggingScreen> root = LoggingScreen::create("root", log);
    Strings actions;

    // The base launches the application, which has to be there before it can be given a root.
    // Taking the log then drops the root's own entries, so each test starts with an empty one.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        ui::Application::shared().setRootViewController(root);
        takeLog();
    }
    std::shared_ptr<ui::PopupDialogButton> button(std::string title, bool dismisses = true, double height = 45,
        ui::PopupButtonStyle style = ui::PopupButtonStyle::standard)
    {
        return ui::PopupDialogButton::create(
            title, style, height, dismisses, [this, title] { actions.push_back(title); });
    }
    // A failed ASSERT leaves only this helper, not the test that called it. The half second lets
    // the animated presentation finish before frames are read or touches sent.
    void show(const std::shared_ptr<ui::PopupDialog>& dialog)
    {
        ASSERT_TRUE(root->present(dialog, true));
        run(0.5);
    }
    gfx::Point centreOf(const std::shared_ptr<ui::View>& view)
    {
        auto frame = view->convertRectTo(view->bounds(), nullptr);
        return { frame.midX(), frame.midY() };
    }
};

}

TEST_F(PopupDialogTest, ButtonsRunOnceAndDismissBeforeTheirAction)
{
    auto dialog
        = ui::PopupDialog::create("DON'T PANIC!", "We promise we can usually resolve 99% of problems immediately.");
    dialog->addButtons({ button("GET HELP IMMEDIATELY"), button("REPORT BUG") });
    show(dialog);
    EXPECT_TRUE(takeLog().empty()) << "the presenter stays on screen under a dialog";
    auto card = dialog->cardView();
    EXPECT_EQ(card->frame().width(), 340);
    // The landscape window is 800 by 600, so the card is centred in all of it, not in what the 44
    // point safe area at the left leaves.
    EXPECT_DOUBLE_EQ(card->frame().midX(), 400);
    EXPECT_DOUBLE_EQ(card->frame().midY(), 300);
    EXPECT_EQ(dialog->buttons()[0]->frame().height(), 45);
    EXPECT_EQ(dialog->buttons()[0]->frame().width(), 340) << "stacked buttons take the card's width";
    EXPECT_LT(dialog->buttons()[0]->frame().maxY(), dialog->buttons()[1]->frame().minY());

    auto where = centreOf(dialog->buttons()[1]);
    window().tap(where);
    // No frame runs between the taps, so the second meets a dialog already told to close and must
    // not add a second action.
    window().tap(where);
    EXPECT_TRUE(actions.empty()) << "the action waits for the dialog to be gone";
    run(0.5);
    EXPECT_EQ(actions, Strings { "REPORT BUG" });
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(PopupDialogTest, AButtonActionMayPresentTheNextScreen)
{
    auto dialog = ui::PopupDialog::create("DON'T PANIC!", "");
    auto mail = LoggingScreen::create("mail", log);
    bool presented = false;
    // The action holds the locals by reference, which works because it runs inside run() below,
    // while they are still alive.
    dialog->addButton(ui::PopupDialogButton::create("GET HELP IMMEDIATELY", ui::PopupButtonStyle::standard, 45, true,
        [&] { presented = root->present(mail, true); }));
    show(dialog);
    window().tap(centreOf(dialog->buttons()[0]));
    run(0.5);
    EXPECT_TRUE(presented) << "the dialog is gone when the action runs";
    EXPECT_EQ(root->presentedViewController(), mail);
}

TEST_F(PopupDialogTest, ANonDismissingButtonActsAtOnceAndStays)
{
    auto dialog = ui::PopupDialog::create(
        FittingContent::create(), { .buttonAlignment = ui::PopupButtonAlignment::horizontal, .panDismisses = false });
    dialog->addButtons({ button("CANCEL", true, 60, ui::PopupButtonStyle::cancel), button("SAVE", false, 60) });
    show(dialog);
    auto card = dialog->cardView();
    // Buttons side by side add their height once, giving 181; a stack of the two would count 60
    // twice.
    EXPECT_EQ(card->frame().height(), 120 + 1 + 60) << "content sized by fitting, one row of buttons";
    auto cancel = dialog->buttons()[0]->frame();
    auto save = dialog->buttons()[1]->frame();
    EXPECT_EQ(cancel.minY(), save.minY());
    EXPECT_DOUBLE_EQ(cancel.width(), save.width());

    window().tap(centreOf(dialog->buttons()[1]));
    // Unlike a dismissing button, this one takes both taps, and its entries are there before any
    // frame runs.
    window().tap(centreOf(dialog->buttons()[1]));
    EXPECT_EQ(actions, (Strings { "SAVE", "SAVE" }));
    run(0.5);
    EXPECT_EQ(root->presentedViewController(), dialog);

    dialog->shake();
    EXPECT_NE(card->animation("shake"), nullptr);
    run(0.3);
    // The shake is still under way 0.3 s in; another 0.4 s on, at 0.7 s, it is over and the
    // presented transform must be the identity again.
    EXPECT_NE(card->presentedTransform(), gfx::AffineTransform()) << "mid-shake the card is moved sideways";
    run(0.4);
    EXPECT_EQ(card->presentedTransform(), gfx::AffineTransform());
}

TEST_F(PopupDialogTest, TapOutsideAndDragDownDismissWhenAllowed)
{
    struct Case {
        bool tapAllowed;
        bool panAllowed;
        bool drag;
        bool dismissed;
        const char* why;
    };
    // In the rows where a gesture is refused the other one stays allowed, so a dialog that mixed
    // up the two options would fail them.
    const Case cases[] = {
        { true, true, false, true, "a tap on the backdrop closes" },
        { false, true, false, false, "a tap on the backdrop is ignored when not allowed" },
        { true, true, true, true, "a long drag down closes" },
        { true, false, true, false, "dragging is ignored when not allowed" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto dialog = ui::PopupDialog::create(
            "CHARACTER", "Name your character", { .tapOutsideDismisses = c.tapAllowed, .panDismisses = c.panAllowed });
        dialog->addButton(button("OK"));
        show(dialog);
        if (c.drag) {
            // The drag starts on the title, within the card, and covers 10 * 15 = 150 points in 10
            // / 60 s, about 900 points a second. Running a frame before each move gives the moves
            // times of their own.
            auto start = centreOf(dialog->titleLabel());
            window().touchDown(1, start);
            for (int step = 1; step <= 10; ++step) {
                run(1.0 / 60);
                window().touchMove(1, { start.x, start.y + 15.0 * step });
            }
            window().touchUp(1, { start.x, start.y + 150 });
        } else {
            // At 340 points wide around x 400 the card spans 230 to 570, so this point is on the
            // backdrop.
            window().tap({ 20, 20 });
        }
        run(0.5);
        EXPECT_EQ(root->presentedViewController() == nullptr, c.dismissed);
        EXPECT_TRUE(actions.empty()) << "no button ran";
        // Clears the root for the next round, which would otherwise find a refused case's dialog
        // still up. The local pointer keeps the dialog alive, so its card can be measured
        // afterwards.
        root->dismiss(false);
        if (!c.dismissed) {
            EXPECT_DOUBLE_EQ(dialog->cardView()->frame().midY(), 300) << "the card is back in place";
        }
    }
}

TEST_F(PopupDialogTest, DialogsTakeTheAppearanceSetForThem)
{
    // This is a copy, while `look` refers to the shared defaults themselves. The assignments
    // therefore have to come before the dialog and its buttons are created, and the copy is what
    // brings the old look back.
    auto saved = ui::PopupDialogAppearance::defaults();
    auto& look = ui::PopupDialogAppearance::defaults();
    look.backgroundColor = gfx::Color::rgba(0.2, 0.2, 0.25, 1);
    look.contentColor = gfx::Color::rgba(0.23, 0.23, 0.27, 1);
    look.titleColor = gfx::Color::white();
    look.buttonColor = gfx::Color::rgba(0.25, 0.25, 0.29, 1);
    look.buttonTitleColor = gfx::Color::white();
    look.cancelButtonTitleColor = gfx::Color::pureRed();
    look.cornerRadius = 2;
    look.shadowOpacity = 0.6;
    look.backdropBlurRadius = 30;
    auto dialog = ui::PopupDialog::create("TITLE", "message");
    auto ok = button("OK");
    auto cancel = button("CANCEL", true, 45, ui::PopupButtonStyle::cancel);
    dialog->addButtons({ ok, cancel });
    show(dialog);
    EXPECT_EQ(dialog->cardView()->backgroundColor(), look.backgroundColor);
    EXPECT_EQ(dialog->cardView()->cornerRadius(), 2);
    EXPECT_EQ(dialog->titleLabel()->textColor(), gfx::Color::white());
    EXPECT_EQ(ok->backgroundColor(), look.buttonColor);
    EXPECT_EQ(ok->titleColor(ui::controlStateNormal), gfx::Color::white());
    EXPECT_EQ(cancel->titleColor(ui::controlStateNormal), gfx::Color::pureRed());
    auto frame = window().render();
    auto card = dialog->cardView()->frame();
    // Two pixels below the top edge at mid-width is inside the card and far from its rounded
    // corners.
    auto inside = frame.pixelColor(int(card.midX()), int(card.minY() + 2));
    EXPECT_LT(inside.red(), 0.5) << "a dark card, not the light default";
    // The defaults are shared by the whole process, so later dialogs would keep this look without
    // the line. The checks above are EXPECTs, which carry on after a failure, so it is still
    // reached.
    ui::PopupDialogAppearance::defaults() = saved;
}
