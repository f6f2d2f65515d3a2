// A full disk met as a user meets it: the home on a small file system that fills up while the program runs. What
// cannot be written is said once, where it happens, and leaves nothing behind that later shows as a shot.

#include "tests/journeys/JourneyFixture.h"
#include "tests/support/SmallDisk.h"

#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/viewfinder/OrvaneProViewController.h"
#include "app/viewfinder/OverlayView.h"
#include "app/viewfinder/ProInterfaceOverlay.h"
#include "app/viewfinder/SwipeableCameraButton.h"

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

}
}
