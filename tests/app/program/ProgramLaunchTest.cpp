#include "app/program/ProgramLaunch.h"

#include "app/foundation/AppFacts.h"
#include "app/foundation/DeviceFacts.h"
#include "app/shell/SettingWrappers.h"
#include "app/ui/ViewHelpers.h"
#include "platform/core/DeviceProfile.h"
#include "platform/host/HeadlessHost.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PopupDialog.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/LoadedLibraries.h"
#include "tests/support/ManualRunLoop.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

namespace {

class ProgramLaunchTest : public ::testing::Test {
protected:
    ~ProgramLaunchTest() override
    {
        orv::resetDeviceFactsForTesting();
        shell::setSettingsStoresForTesting(nullptr, nullptr);
    }

    test::ManualRunLoop m_loop;
    test::TempHome m_home;
    pf::ScopedDeviceProfile m_device { "iPhone14,7" };
};

}

TEST_F(ProgramLaunchTest, TheApplicationsLaunchOwnsTheKeyWindowAndShowsAlertsInIt)
{
    host::HeadlessHost headless(host::HostScreen::fromDeviceProfile(pf::currentDeviceProfile()));
    {
        auto program = orv::ProgramLaunch::create({ headless.window(), orv::ProgramLaunch::Role::application,
            [] { return net::Reachability::create([] { return net::NetworkStatus::notReachable; }, 2.0); } });
        ASSERT_TRUE(program->launch());
        headless.advance(0.1);
        EXPECT_EQ(orv::keyWindow(), headless.window());
        EXPECT_EQ(orv::activeKeyWindow(), headless.window());
        EXPECT_TRUE(orv::isLandscape());
        EXPECT_EQ(ui::Application::shared().state(), ui::ApplicationState::active);

        auto second = ui::ViewController::create();
        program->navigation()->pushViewController(second, false);
        ASSERT_EQ(program->navigation()->viewControllers().size(), 2u);
        orv::backInNavigation();
        headless.advance(1.0);
        EXPECT_EQ(program->navigation()->viewControllers().size(), 1u) << "back pops one level";

        orv::globalAlert("The card is full");
        headless.advance(1.0);
        auto top = orv::getTopMostViewController(*headless.window());
        EXPECT_TRUE(std::dynamic_pointer_cast<ui::PopupDialog>(top)) << "the alert is shown over the top screen";
    }
    EXPECT_EQ(ui::Application::shared().state(), ui::ApplicationState::notRunning) << "the launch shut it down";
    EXPECT_EQ(orv::keyWindow(), nullptr);
    EXPECT_EQ(orv::getTopMostViewController(), nullptr);
}

#include "app/cameradata/CurrentCameraPackage.h"
#include "app/cameradata/PackageSetup.h"
#include "app/capture/CaptureEnvironment.h"
#include "app/capture/CaptureGallery.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/shell/SettingsEnumerations.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"

TEST_F(ProgramLaunchTest, TheCapturePipelineSavesIntoTheLaunchedGallery)
{
    host::HeadlessHost headless(host::HostScreen::fromDeviceProfile(pf::currentDeviceProfile()));
    auto program = orv::ProgramLaunch::create({ headless.window(), orv::ProgramLaunch::Role::application,
        [] { return net::Reachability::create([] { return net::NetworkStatus::notReachable; }, 2.0); } });
    ASSERT_TRUE(program->launch());
    headless.advance(0.1);
    EXPECT_EQ(orv::currentCameraPackage(), program->setup()->package()) << "every screen reaches the launched set-up";
    auto gallery = orv::CaptureEnvironment::standard().gallery();
    ASSERT_TRUE(gallery) << "the program hands the pipeline its gallery";
    auto before = orv::GalleryHandler::fromModel()->allImages().size();
    auto still = gfx::ImageRenderer({ 64, 48 }, 1, gfx::ImageOpacity::opaque).image([](gfx::GraphicsContext& g) {
        g.setFillColor(gfx::Color::rgba(0.2, 0.5, 0.8, 1));
        g.fillRect({ 0, 0, 64, 48 });
    });
    gallery->saveImage(still, still, shell::WhereToSaveMedia::save_Orvane_Gallery);
    for (int i = 0; i < 200 && orv::GalleryHandler::fromModel()->allImages().size() == before; ++i) {
        m_loop.runUntilIdle();
        headless.advance(0.05);
    }
    EXPECT_EQ(orv::GalleryHandler::fromModel()->allImages().size(), before + 1);
}

#include "app/capture/ThreadSafeImageView.h"
#include "app/shell/GlobalSettings.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/Permissions.h"
#include "app/silhouettes/SilhouettesSceneView.h"
#include "app/viewfinder/OrvaneProViewController.h"

#include <filesystem>

namespace {

/// The program's application launch into the headless window, offline, not yet launched; when the user went through
/// the walkthrough and gave the accesses it asks for, it launches into the viewfinder.
std::unique_ptr<orv::ProgramLaunch> applicationIn(host::HeadlessHost& headless, bool pastTheWalkthrough)
{
    if (pastTheWalkthrough) {
        for (auto permission :
            { shell::Permission::camera, shell::Permission::photoLibrary, shell::Permission::microphone })
            shell::setAuthorizationStatus(permission, shell::AuthorizationStatus::authorized);
        shell::GlobalSettings::firstLaunch().set(false);
    }
    return orv::ProgramLaunch::create({ headless.window(), orv::ProgramLaunch::Role::application,
        [] { return net::Reachability::create([] { return net::NetworkStatus::notReachable; }, 2.0); } });
}

}

// What would hold the first camera picture back (the window's shadows, the gallery's backup) waits for that picture
// on the screen, or for a second of frames without one (the walkthrough shows none). It runs once, and what is left
// for it after that runs at once. The camera's own thread decides when its picture comes, so the check is that the
// work never runs before the picture or the second, nor waits on with the picture shown.
TEST_F(ProgramLaunchTest, WorkLeftForTheFirstPictureRunsOnceItIsShownOrASecondOnWithoutIt)
{
    struct Case {
        const char* name;
        bool pastTheWalkthrough;
    };
    for (auto c : { Case { "the walkthrough first, without a camera picture", false },
             Case { "the viewfinder, whose camera picture may come", true } }) {
        SCOPED_TRACE(c.name);
        test::TempHome home;
        host::HeadlessHost headless(host::HostScreen::fromDeviceProfile(pf::currentDeviceProfile()));
        auto program = applicationIn(headless, c.pastTheWalkthrough);
        int ran = 0;
        program->whenFirstPictureIsShown([&ran] { ++ran; });
        ASSERT_TRUE(program->launch());
        ASSERT_EQ(bool(program->viewfinder()), c.pastTheWalkthrough);
        constexpr double frame = 1.0 / 60;
        int framesWithPicture = 0;
        for (int frames = 1; frames <= 90; ++frames) {
            m_loop.advance(frame);
            headless.advance(frame);
            auto preview = program->viewfinder() ? program->viewfinder()->previewView() : nullptr;
            framesWithPicture += preview && preview->shownPictureCount() > 0;
            if (ran > 0)
                ASSERT_TRUE(framesWithPicture > 0 || frames >= 60) << "ran before any picture, at frame " << frames;
            else
                ASSERT_LE(framesWithPicture, 2) << "still waiting with the picture shown";
        }
        EXPECT_EQ(ran, 1);
        program->whenFirstPictureIsShown([&ran] { ran += 10; });
        EXPECT_EQ(ran, 11) << "work left after that moment runs at once";
    }
}

// The stand-ins' flattened copy (a picture of the whole screen, which would hold the first camera picture back)
// waits with the launch's own work for that picture, or the second without it, and is made then: never before,
// and never left waiting.
TEST_F(ProgramLaunchTest, TheStandInsAreFlattenedOnceTheFirstPictureIsShown)
{
    host::HeadlessHost headless(host::HostScreen::fromDeviceProfile(pf::currentDeviceProfile()));
    auto program = applicationIn(headless, true);
    shell::GlobalSettingsiCloud::showSilhouette().set(true);
    const auto flattened = orv::SilhouettesSceneView::snapshotURL();
    ASSERT_FALSE(std::filesystem::exists(flattened));
    bool pictureMoment = false;
    program->whenFirstPictureIsShown([&pictureMoment] { pictureMoment = true; });
    ASSERT_TRUE(program->launch());
    ASSERT_TRUE(program->viewfinder());
    // The viewfinder asks for it 0.4 s after it appears; the launch waits a second at most.
    for (int frames = 1; frames <= 120 && !std::filesystem::exists(flattened); ++frames) {
        m_loop.advance(1.0 / 60);
        headless.advance(1.0 / 60);
        if (std::filesystem::exists(flattened)) {
            ASSERT_TRUE(pictureMoment) << "flattened before the first picture, at frame " << frames;
        }
    }
    EXPECT_TRUE(std::filesystem::exists(flattened)) << "the stand-ins were never flattened";
}

// The libraries a launch needs only later are loaded by their first use: OpenSSL by the first peer connection, peer
// key or web sign-in, libcurl by the first web request, libsecret by the keychain's first question to the desktop's
// Secret Service, FFmpeg's by the first picture it converts, the first movie or camera device, or the first stream.
// The viewfinder's launch and its first seconds load none of them, which a call into one at start-up would undo.
TEST_F(ProgramLaunchTest, TheViewfindersLaunchLoadsNoLibraryItNeedsOnlyLater)
{
    host::HeadlessHost headless(host::HostScreen::fromDeviceProfile(pf::currentDeviceProfile()));
    auto program = applicationIn(headless, true);
    ASSERT_TRUE(program->launch());
    ASSERT_TRUE(program->viewfinder());
    for (int frames = 0; frames < 120; ++frames) {
        m_loop.advance(1.0 / 60);
        headless.advance(1.0 / 60);
    }
    for (const char* library :
        { "libssl", "libcrypto", "libcurl", "libsecret-1", "libavutil", "libswscale", "libswresample", "libavcodec",
            "libavformat", "libavdevice", ORV_BINARY_DIR "/platform/media/libplatform_media_ffmpeg.so" })
        EXPECT_FALSE(test::libraryLoaded(library)) << library << " is loaded";
}

// A launch that ended leaves nothing calling into it. The shared model, its gallery and its set-up outlive it until
// the next launch; the services the launch handed them do nothing once it has ended, so the refresh of the live
// settings left queued (which asks the launch for its position) runs harmlessly, and a second launch in the same
// process, as a benchmark or a test makes, runs with that work behind it.
TEST_F(ProgramLaunchTest, AnEndedLaunchLeavesNoWorkCallingIntoItForTheNextLaunch)
{
    host::HeadlessHost headless(host::HostScreen::fromDeviceProfile(pf::currentDeviceProfile()));
    std::weak_ptr<orv::GalleryHandler> earlier;
    for (const char* which : { "the first launch", "a second launch, after the first's work ran" }) {
        SCOPED_TRACE(which);
        std::weak_ptr<orv::GalleryHandler> ended;
        {
            auto program = applicationIn(headless, true);
            ASSERT_TRUE(program->launch());
            m_loop.advance(0.1);
            headless.advance(0.1);
            auto gallery = orv::GalleryHandler::fromModel();
            ASSERT_TRUE(gallery);
            EXPECT_NE(gallery, earlier.lock()) << "the launch has a gallery of its own";
            gallery->updateCurrentMetadata(); // Queued, to run once the launch has ended.
            ended = gallery;
        }
        ASSERT_FALSE(ended.expired()) << "the ended launch's gallery lives on until the next launch";
        m_loop.runUntilIdle(); // The ended launch's queued work, as the next launch's loop takes it.
        auto package = orv::currentCameraPackage();
        ASSERT_TRUE(package);
        // The set-up's calls back into the ended launch.
        EXPECT_EQ(package->services().widestAngleWeCanShow(), 0.0) << "an ended launch's model answered";
        package->services().refreshScreen();
        earlier = ended;
    }
}
