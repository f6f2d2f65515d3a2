/*
 * Walks the saved set-ups screen through a headless host: the pinned set-up in use has to be
 * listed and recognised as current, then it is renamed through the EDIT card with key input. The
 * test keeps the SavedSetups object that the screen's factory makes, so it can compare what is
 * shown with the state behind it. The stored row itself is read at the end to prove that the new
 * title went through.
 */
#include "app/cameradata/CameraPackage.h"
#include "app/pickers/FavoritesAndRecent.h"
#include "platform/decl/HostingView.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/AnimationEngine.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/app/pickers/PickerFixture.h"

#include <filesystem>

namespace {

using SavedSetupsScreenTest = test::PickerFixture;

TEST_F(SavedSetupsScreenTest, TheFavouritesShowThePinnedSetUpInUse)
{
    ui::AnimationEngine::shared().reset(0);
    host::HeadlessHost host(host::HostScreen::tablet());
    // Records the set-up in use. It has to be pinned before the screen opens, because the
    // favourites list pinned rows only.
    auto pinned = m_package->quickCameraPackage();
    pinned->setPinnedPackage(true);
    pinned->setTitle("Night exteriors");
    std::shared_ptr<orv::SavedSetups> setups;
    auto hosting = decl::HostingView::create(orv::FavoritesAndRecent { [&] {
        // The factory also stores its result outside, which gives the test the same object that
        // the screen works with.
        setups = orv::SavedSetups::create(services());
        return setups;
    } });
    auto size = host.profile().screenSize;
    hosting->setFrame(gfx::Rect({ 0, 0 }, size));
    auto root = ui::View::create(gfx::Rect({ 0, 0 }, size));
    root->addSubview(hosting);
    host.setRootView(root);
    // Run before the first check, because the factory must have been called by then; otherwise
    // setups is still null.
    for (int i = 0; i < 3; ++i) {
        m_runLoop.runUntilIdle();
        host.advance(0.5);
        host.window()->layoutPass();
    }
    ASSERT_TRUE(setups);
    ASSERT_EQ(setups->items().size(), 1u);
    EXPECT_TRUE(setups->isCurrent(*setups->items().front()));
    auto out = std::filesystem::path(ORV_BINARY_DIR) / "screenshots" / "saved-setups.png";
    std::filesystem::create_directories(out.parent_path());
    ASSERT_FALSE(host.writePng(out).isError());

    // EDIT slides the rename card in with the keyboard up on the current title; Done retitles the row.
    auto settle = [&] {
        for (int i = 0; i < 3; ++i) {
            m_runLoop.runUntilIdle();
            host.advance(0.5);
            host.window()->layoutPass();
        }
    };
    // Returns the first visible label with exactly this text, or null. Only the label itself is
    // tested for being hidden, so its parents are not considered.
    std::function<ui::View*(ui::View&, const std::string&)> labelled
        = [&](ui::View& view, const std::string& text) -> ui::View* {
        if (auto* label = dynamic_cast<ui::Label*>(&view); label && label->text() == text && !view.isHidden())
            return &view;
        for (const auto& child : view.subviews())
            if (auto* found = labelled(*child, text))
                return found;
        return nullptr;
    };
    std::function<ui::TextField*(ui::View&)> textField = [&](ui::View& view) -> ui::TextField* {
        if (auto* field = dynamic_cast<ui::TextField*>(&view))
            return field;
        for (const auto& child : view.subviews())
            if (auto* found = textField(*child))
                return found;
        return nullptr;
    };
    // Just one row is listed, so the first EDIT belongs to the pinned set-up.
    auto* edit = labelled(*host.window(), "EDIT");
    ASSERT_TRUE(edit);
    auto box = edit->convertRectTo(edit->bounds(), nullptr);
    host.tap({ box.midX(), box.midY() });
    settle();
    auto* field = textField(*host.window());
    ASSERT_TRUE(field);
    EXPECT_TRUE(field->isFirstResponder()) << "the rename field takes the focus as the card slides in";
    EXPECT_EQ(field->returnKeyType(), ui::ReturnKeyType::done);
    EXPECT_EQ(field->text(), "Night exteriors");
    // Moves the caret behind the current title, so the typed " 2" is added to it: "Night
    // exteriors" becomes "Night exteriors 2".
    host.window()->keyInput("End");
    host.window()->textInput(" 2");
    // The new title is taken over by this key; no other button is pressed.
    host.window()->keyInput("Return");
    settle();
    EXPECT_EQ(pinned->title(), "Night exteriors 2") << "Done retitles the row";
    // The card's field was the one text field the search could find, so null here means that the
    // card has left the tree.
    EXPECT_FALSE(textField(*host.window())) << "and the card goes";
}

}
