/*
 * Drives the shared edit menu through a text view in a 400 by 300 window, checking which commands
 * it offers, where it places itself and what a command does to the text and the pasteboard. The
 * menu is one shared object, so its state runs from one showing to the next, and the tests go
 * through it in a fixed order of typing, showing and performing.
 */
#include "platform/ui/EditMenu.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

#include "platform/core/NotificationCenter.h"

#include <gtest/gtest.h>

namespace {

struct EditMenuTest : ::testing::Test {
    std::shared_ptr<ui::Window> window = ui::Window::create({ 400, 300 }, 1);
    std::shared_ptr<ui::TextView> view = ui::TextView::create({ 50, 100, 300, 80 });
    const std::shared_ptr<ui::EditMenu>& menu = ui::EditMenu::shared();

    void SetUp() override
    {
        window->addSubview(view);
        view->becomeFirstResponder();
    }
    // The shared menu outlives the fixture, so one left visible would still be up when the next
    // test starts.
    void TearDown() override { menu->hideMenu(); }
};

TEST_F(EditMenuTest, OffersWhatTheTextAllowsAboveTheTextAndActsOnIt)
{
    view->showEditMenu();
    ASSERT_TRUE(menu->isMenuVisible());
    EXPECT_EQ(menu->commands(), std::vector<ui::EditCommand> { ui::EditCommand::paste }) << "nothing to select yet";

    window->textInput("Night exterior");
    view->showEditMenu();
    EXPECT_EQ(menu->commands(), (std::vector<ui::EditCommand> { ui::EditCommand::paste, ui::EditCommand::selectAll }));
    // The view's top edge is at y 100, so a menu above it ends there at the latest.
    EXPECT_LE(menu->menuFrame().maxY(), 100) << "above the text";
    EXPECT_NEAR(menu->menuFrame().midX(), menu->targetRectInWindow().midX(), 1) << "centred on it";

    menu->perform(ui::EditCommand::selectAll);
    EXPECT_FALSE(menu->isMenuVisible()) << "a command hides the menu";
    view->showEditMenu();
    EXPECT_EQ(menu->commands(),
        (std::vector<ui::EditCommand> { ui::EditCommand::cut, ui::EditCommand::copy, ui::EditCommand::paste }));
    menu->perform(ui::EditCommand::cut);
    EXPECT_EQ(view->text(), "");
    EXPECT_EQ(ui::Pasteboard::general().string(), "Night exterior");
    view->showEditMenu();
    menu->perform(ui::EditCommand::paste);
    EXPECT_EQ(view->text(), "Night exterior");

    view->showEditMenu();
    view->resignFirstResponder();
    EXPECT_FALSE(menu->isMenuVisible()) << "ending the editing hides it";
}

TEST_F(EditMenuTest, GoesUnderTextAtTheTopAndAnnouncesItselfFirst)
{
    // The view now spans y 4 to 44. Four points above it cannot hold the menu, which therefore has
    // to start at 44 or lower.
    view->setFrame({ 50, 4, 300, 40 });
    window->textInput("Take 2");
    gfx::Rect announced;
    auto token = pf::NotificationCenter::defaultCenter().addObserver(
        ui::EditMenu::willShowMenuNotification, [&](const pf::Notification& note) {
            ASSERT_EQ(note.object.get(), menu.get());
            EXPECT_FALSE(menu->isMenuVisible()) << "announced before it shows";
            // The frame is read inside the observer, so it must be settled before the notification
            // goes out, not when the menu appears.
            announced = menu->menuFrame();
        });
    view->showEditMenu();
    EXPECT_EQ(announced, menu->menuFrame()) << "observers see where it goes";
    EXPECT_GE(menu->menuFrame().minY(), 44) << "no room above: under the text";
    EXPECT_GE(menu->menuFrame().minX(), 0);
    EXPECT_LE(menu->menuFrame().maxX(), 400);
}

}
