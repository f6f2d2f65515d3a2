#include "app/cameradata/CameraPackage.h"
#include "app/pickers/FavoritesAndRecent.h"
#include "platform/decl/HostingView.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/AnimationEngine.h"
#include "platform/ui/Window.h"
#include "tests/app/pickers/PickerFixture.h"

#include <filesystem>

namespace {

using SavedSetupsScreenTest = test::PickerFixture;

TEST_F(SavedSetupsScreenTest, TheFavouritesShowThePinnedSetUpInUse)
{
    ui::AnimationEngine::shared().reset(0);
    host::HeadlessHost host(host::HostScreen::tablet());
    auto pinned = m_package->quickCameraPackage();
    pinned->setPinnedPackage(true);
    pinned->setTitle("Night exteriors");
    std::shared_ptr<orv::SavedSetups> setups;
    auto hosting = decl::HostingView::create(orv::FavoritesAndRecent { [&] {
        setups = orv::SavedSetups::create(services());
        return setups;
    } });
    auto size = host.profile().screenSize;
    hosting->setFrame(gfx::Rect({ 0, 0 }, size));
    auto root = ui::View::create(gfx::Rect({ 0, 0 }, size));
    root->addSubview(hosting);
    host.setRootView(root);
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
}

}
