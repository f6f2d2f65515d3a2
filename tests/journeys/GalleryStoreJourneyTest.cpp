/*
 * Plants a store file that is no database in the home's Documents folder, starts the program on it
 * and checks what the user is told and what stays on disk. The file has to be written before
 * launch(), as the warning is expected once the live picture is up. One journey dismisses the
 * warning, takes a still and compares the store's bytes both during the run and after quitting;
 * the other goes from the warning straight into the recovery.
 */
#include "tests/journeys/JourneyFixture.h"

#include "app/gallerydata/GalleryCoreDataManager.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/viewfinder/OrvaneProViewController.h"
#include "app/viewfinder/OverlayView.h"
#include "app/viewfinder/ProInterfaceOverlay.h"
#include "app/viewfinder/SwipeableCameraButton.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace test {
namespace {

using GalleryStoreJourney = JourneyFixture;

std::string contents(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // Stream buffer iterators take each byte as it is, whitespace included. A file that cannot be
    // opened gives an empty string, so a deleted store also fails the comparison with the damaged
    // text.
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

TEST_F(GalleryStoreJourney, AGalleryThatCannotBeOpenedIsToldAndKeepsEveryShotsFiles)
{
    // The gallery's store file is damaged before the program starts.
    auto store = home() / "Documents" / (std::string(orv::galleryDynamicStore) + ".sqlite");
    // An output stream creates no folders: without this the write below would fail silently.
    std::filesystem::create_directories(store.parent_path());
    const std::string damaged = "this is not a database, but it may be the user's only copy";
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // launch.
    std::ofstream(store, std::ios::binary) << damaged;

    grantAccess();
    launch();
    ASSERT_TRUE(waitForLivePicture());
    ASSERT_TRUE(orv::GalleryCoreDataManager::sharedCoreDataManager()->isUsingFallbackStore());
    ASSERT_TRUE(findViewByText("GALLERY NOT OPENED")) << "the user is told";
    EXPECT_TRUE(findViewContainingText("will not be listed in it after you quit"));
    screenshot("gallery-not-opened");
    ASSERT_TRUE(tapText("OK"));
    advance(1);
    EXPECT_FALSE(findViewByText("GALLERY NOT OPENED"));

    // A still of this run is written with its property list, so a later recovery finds it.
    auto& shutter = *viewfinder()->overlayView()->proInterfaceOverlay()->swipableCameraButton();
    tap(shutter);
    auto gallery = orv::GalleryHandler::fromModel();
    // The list must be non-empty before front() is called on it.
    ASSERT_TRUE(waitFor([&] { return !gallery->allImages().empty() && !viewfinder()->overlayView()->savingMedia(); }));
    auto shot = gallery->allImages().front();
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(shot->fullPath()); }));
    auto plist = shot->fullPath().replace_extension(".plist");
    EXPECT_TRUE(waitFor([&] { return std::filesystem::exists(plist); })) << plist;
    EXPECT_EQ(contents(store), damaged) << "the damaged file is left as it was";

    quit();
    EXPECT_TRUE(std::filesystem::exists(shot->fullPath())) << "the still outlives the run";
    EXPECT_TRUE(std::filesystem::exists(plist));
    // Compared again because quitting could itself write to the store.
    EXPECT_EQ(contents(store), damaged);
}

TEST_F(GalleryStoreJourney, TheRecoveryIsOfferedWithTheWarning)
{
    auto store = home() / "Documents" / (std::string(orv::galleryDynamicStore) + ".sqlite");
    std::filesystem::create_directories(store.parent_path());
    std::ofstream(store, std::ios::binary) << "damaged";
    grantAccess();
    launch();
    ASSERT_TRUE(waitForLivePicture());
    ASSERT_TRUE(tapText("RECOVER"));
    advance(1);
    EXPECT_TRUE(findViewByText("Missing Files")) << "the recovery runs and reports what it found";
}

}
}
