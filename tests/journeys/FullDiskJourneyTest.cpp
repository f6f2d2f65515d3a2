// A full disk met as a user meets it: the home on a small file system that fills up while the program runs. What
// cannot be written is said once, where it happens, and leaves nothing behind that later shows as a shot.

#include "tests/journeys/JourneyFixture.h"
#include "tests/support/SmallDisk.h"

#include "app/controls/SevenSwitch.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/help/MenuChoices.h"
#include "app/help/OptionsViewController.h"
#include "app/viewfinder/OrvaneProViewController.h"
#include "app/viewfinder/OverlayView.h"
#include "app/viewfinder/ProInterfaceOverlay.h"
#include "app/viewfinder/SwipeableCameraButton.h"
#include "platform/core/PropertyListStore.h"
#include "platform/core/UserDefaults.h"

#include <filesystem>
#include <string>
#include <vector>

namespace test {
namespace {

class FullDiskJourney : public JourneyFixture {
protected:
    /// The home on a small disk of its own, with room for the program and a few shots.
    bool homeOnSmallDisk()
    {
        std::string why;
        if (auto mounted = SmallDisk::mount(home(), 96u << 20, &why))
            m_disk.emplace(std::move(*mounted));
        EXPECT_TRUE(m_disk) << why;
        return m_disk.has_value();
    }
    const SmallDisk& disk() const { return *m_disk; }

    std::vector<std::shared_ptr<orv::PhotoMetadata>> shots() const
    {
        auto gallery = orv::GalleryHandler::fromModel();
        return gallery ? gallery->allImages() : std::vector<std::shared_ptr<orv::PhotoMetadata>> {};
    }
    void tapShutter() { tap(*viewfinder()->overlayView()->proInterfaceOverlay()->swipableCameraButton()); }
    bool stillSaved(std::size_t count)
    {
        return waitFor([&] { return shots().size() >= count && !viewfinder()->overlayView()->savingMedia(); });
    }

    /// The notices the user is given one after the other, each put away with its button, by their titles.
    std::vector<std::string> noticesShown()
    {
        static const char* const titles[]
            = { "SHOT NOT SAVED", "Could not save file", "iCloud Problem", "DISK ALERT", "Incoming Message" };
        std::vector<std::string> shown;
        for (int round = 0; round < 8; ++round) {
            advance(1);
            std::string title;
            for (const char* each : titles)
                if (findViewByText(each))
                    title = each;
            if (title.empty())
                break;
            shown.push_back(title);
            screenshot("full-disk-notice-" + std::to_string(shown.size()));
            if (!tapText("OK"))
                break;
        }
        return shown;
    }

private:
    std::optional<SmallDisk> m_disk;
};

TEST_F(FullDiskJourney, AStillThatCannotBeSavedIsToldOnceAndNoBlankShotComesBackAfterARestart)
{
    ORV_RUN_WITH_OWN_MOUNTS();
    ASSERT_TRUE(homeOnSmallDisk());
    grantAccess();
    launch();
    ASSERT_TRUE(waitForLivePicture());
    advance(1);
    // A disk this small is warned about as the viewfinder comes up.
    ASSERT_TRUE(waitFor([&] { return findViewByText("DISK ALERT") != nullptr; }));
    ASSERT_TRUE(tapText("OK"));
    advance(1);
    tapShutter();
    bool first = stillSaved(1);
    screenshot("full-disk-first-still");
    ASSERT_TRUE(first) << "a still while there is room";
    advance(1);
    if (findViewByText("Saving to Gallery"))
        tapText("Saving to Gallery");
    auto kept = shots();
    ASSERT_EQ(kept.size(), 1u);
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(kept.front()->fullPath()); }));

    ASSERT_TRUE(waitFor(
        [&] { return std::filesystem::exists(kept.front()->fullPath().parent_path() / kept.front()->thumbName()); }));
    auto filler = disk().fill();
    advance(1);
    // What the program freed meanwhile (a store's log folded back, say) is taken too.
    auto more = disk().fill();
    tapShutter();
    ASSERT_TRUE(waitFor([&] { return !viewfinder()->overlayView()->savingMedia(); }));
    advance(3);
    screenshot("full-disk-still");
    auto notices = noticesShown();
    EXPECT_EQ(notices.size(), 1u) << "one still, one notice; the first was: "
                                  << (notices.empty() ? std::string("none") : notices.front());
    EXPECT_EQ(shots().size(), 1u) << "the still that could not be saved is no shot";

    // The user ends the program, frees some space and starts it again: the gallery holds the shot it kept.
    quit();
    std::filesystem::remove(filler);
    std::filesystem::remove(more);
    launch();
    ASSERT_TRUE(waitForLivePicture());
    auto after = shots();
    ASSERT_EQ(after.size(), 1u) << "no blank shot came back";
    EXPECT_EQ(after.front()->imageName(), kept.front()->imageName());
    EXPECT_TRUE(std::filesystem::exists(after.front()->fullPath()));
}

TEST_F(FullDiskJourney, ASettingChangedWhileTheSettingsFolderIsFullIsToldOnceAndWrittenOnceThereIsRoom)
{
    ORV_RUN_WITH_OWN_MOUNTS();
    // The settings folder alone on a small disk, which a large file fills before the program starts.
    auto folder = home() / "Library" / "Preferences";
    std::filesystem::create_directories(folder);
    std::string why;
    auto settingsDisk = SmallDisk::mount(folder, 1u << 20, &why);
    ASSERT_TRUE(settingsDisk) << why;
    grantAccess();
    auto file = pf::UserDefaults::standard()->file();
    ASSERT_EQ(file.parent_path(), folder);
    auto filler = settingsDisk->fill();
    launch();
    ASSERT_TRUE(waitForLivePicture());
    advance(1);
    while (findViewByText("DISK ALERT") && tapText("OK"))
        advance(1);

    // Told once, whenever the first setting of the run fails to be written (the launch itself may write one).
    int told = 0;
    auto putAwayNotice = [&] {
        if (!findViewByText("SETTINGS NOT SAVED"))
            return;
        ++told;
        screenshot("full-settings-folder-notice");
        EXPECT_TRUE(findViewContainingText("writes it as soon as the folder can take it"));
        EXPECT_TRUE(tapText("OK"));
        advance(1);
    };
    putAwayNotice();

    // On the options page the user turns the tips at start off.
    viewfinder()->overlayView()->menuItemTouched(orv::TesselMenuChoice::cameraSettings);
    advance(2);
    putAwayNotice();
    ASSERT_TRUE(std::dynamic_pointer_cast<orv::OptionsViewController>(topScreen())) << "the options page";
    auto tipsSwitch = [&]() -> std::shared_ptr<orv::SevenSwitch> {
        auto label = findViewByText("SHOW TIPS ON STARTUP");
        if (!label || !label->superview())
            return nullptr;
        for (const auto& view : label->superview()->subviews())
            if (auto toggle = std::dynamic_pointer_cast<orv::SevenSwitch>(view))
                return toggle;
        return nullptr;
    };
    ASSERT_TRUE(tipsSwitch()) << "the tips' switch";
    bool before = tipsSwitch()->isOn();
    tap(*tipsSwitch());
    advance(1);
    putAwayNotice();
    EXPECT_EQ(told, 1) << "the setting that could not be written is said, once";
    ASSERT_NE(tipsSwitch()->isOn(), before);
    EXPECT_EQ(pf::PropertyListStore::create(file)->boolean("showTips").value_or(before), before)
        << "nothing reached the file";
    // More changes while the folder is still full are kept too, and not said again.
    tap(*tipsSwitch());
    advance(1);
    tap(*tipsSwitch());
    advance(1);
    putAwayNotice();
    EXPECT_EQ(told, 1) << "said once a run";
    ASSERT_NE(tipsSwitch()->isOn(), before);

    // Room again: the setting is written without another change.
    std::filesystem::remove(filler);
    advance(pf::PropertyListStore::retrySeconds + 1);
    EXPECT_EQ(pf::PropertyListStore::create(file)->boolean("showTips"), std::optional<bool>(!before))
        << "the setting kept in memory was written once the folder could take it";
    putAwayNotice();
    EXPECT_EQ(told, 1);
}

}
}
