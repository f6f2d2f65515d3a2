/*
 * Launches the whole program twice over one temporary home and checks that the second launch reads
 * back what the first one and its user left there. The fixture's launch helper gives each run new
 * settings stores, a headless window and a network that reports itself unreachable, and hands back
 * the host and the program together. Between the two launches the test writes a camera choice, the
 * access answers and the first-launch flag, which move the opening screen from the walkthrough to
 * the viewfinder. The fixture resets the process-wide settings and device facts when it is
 * destroyed.
 */
#include "app/cameradata/Camera.h"
#include "app/cameradata/CameraServiceAndUpdate.h"
#include "app/cameradata/CurrentCameraPackage.h"
#include "app/cameradata/EntityType.h"
#include "app/cameradata/PackageSetup.h"
#include "app/cameradata/SetupSettings.h"
#include "app/cameradata/StaticCameraServiceAndUpdate.h"
#include "app/cameradata/StaticCoreDataManager.h"
#include "app/foundation/DeviceFacts.h"
#include "app/help/IntroViewController.h"
#include "app/program/ProgramLaunch.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/CameraSetup.h"
#include "app/shell/GlobalSettings.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/MediaFolders.h"
#include "app/shell/Model.h"
#include "app/shell/Permissions.h"
#include "app/shell/TesselVersion.h"
#include "app/viewfinder/OrvaneProViewController.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/FileSystem.h"
#include "platform/core/KeyValueStore.h"
#include "platform/core/UserDefaults.h"
#include "platform/host/HeadlessHost.h"
#include "platform/net/Reachability.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/ManualRunLoop.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace shell {
namespace {

class StartUpTest : public ::testing::Test {
protected:
    // The body runs before the members are destroyed, so the settings stores are replaced while
    // the temporary home holding their files still exists.
    ~StartUpTest() override
    {
        orv::resetDeviceFactsForTesting();
        setUseiCloudReader({});
        setSettingsStoresForTesting(nullptr, nullptr);
        setTesselVersionPersistence({});
        setTesselVersion(TesselVersion::tesselMkI);
    }

    // Members are destroyed in reverse order, so the program goes before the host whose window it
    // was given. Keep the host declared first.
    struct Launched {
        std::unique_ptr<host::HeadlessHost> host;
        std::unique_ptr<orv::ProgramLaunch> program;
    };

    /// A launch as the program makes one, in a window of the headless host, over new store objects of the home.
    Launched launch()
    {
        // The new stores share only their files with those of an earlier launch, so a value seen
        // after a second launch has to have reached the disk.
        setSettingsStoresForTesting(pf::PropertyListStore::create(pf::UserDefaults::standard()->file()),
            pf::PropertyListStore::create(pf::KeyValueStore::defaultStore()->file()));
        Launched launched;
        launched.host
            = std::make_unique<host::HeadlessHost>(host::HostScreen::fromDeviceProfile(pf::currentDeviceProfile()));
        orv::ProgramLaunch::Options options;
        options.window = launched.host->window();
        // The status is fixed, so the result doesn't depend on the network of the machine running
        // the test.
        options.makeReachability
            = [] { return net::Reachability::create([] { return net::NetworkStatus::notReachable; }, 2.0); };
        launched.program = orv::ProgramLaunch::create(options);
        // A fatal ASSERT can't be used here, because it returns without a value and this function
        // returns a Launched.
        EXPECT_TRUE(launched.program->launch());
        launched.host->advance(0.1);
        return launched;
    }

    // The loop is built before the home and the device profile and outlives both. All three are in
    // place before the test body calls launch().
    test::ManualRunLoop m_loop;
    test::TempHome m_home;
    pf::ScopedDeviceProfile m_device { "iPhone14,7" };
};

TEST_F(StartUpTest, AFreshHomeLaunchesIntoAWindowAndASecondLaunchReadsBackTheFirst)
{
    auto first = launch();
    EXPECT_TRUE(std::filesystem::is_directory(m_home.path() / "Documents" / "Current Images"));
    EXPECT_TRUE(pf::fileExists(pf::UserDefaults::standard()->file()));
    EXPECT_TRUE(pf::fileExists(m_home.path() / "Library" / (orv::staticStore() + ".sqlite")))
        << "the working copy of the reference database";

    ASSERT_TRUE(first.program->setup());
    const auto& package = *first.program->setup()->package();
    ASSERT_TRUE(package.currentCamera()) << "the default camera comes from the reference database";
    EXPECT_EQ(package.currentCamera()->uuid, "c3736493-fdbc-4e98-81d6-82b4146b9eba");
    ASSERT_TRUE(package.lensBag()) << "with the default lens series";
    EXPECT_GT(package.effectiveLensMM(), 0);
    EXPECT_TRUE(std::isfinite(first.program->delegate()->model()->scale()));

    EXPECT_EQ(first.host->window()->rootViewController(), first.program->navigation());
    ASSERT_EQ(first.program->navigation()->viewControllers().size(), 1u);
    EXPECT_EQ(orv::mySafeAreaInsets(), first.host->window()->safeAreaInsets());
    EXPECT_EQ(orv::mySafeAreaInsets(), (gfx::EdgeInsets { 0, 47, 21, 47 }));
    EXPECT_EQ(first.program->delegate()->viewController(), FirstScreen::walkthrough);
    EXPECT_TRUE(std::dynamic_pointer_cast<orv::IntroViewController>(first.program->navigation()->topViewController()))
        << "the walkthrough is the screen shown";
    EXPECT_FALSE(first.program->viewfinder());
    auto picture = first.host->frame();
    EXPECT_FALSE(picture.isNull());
    // The long side of the landscape screen is 844 points at 3 pixels each, so the frame is 2532
    // pixels wide.
    EXPECT_EQ(picture.pixelWidth(), 844 * 3) << "the window fills the device's landscape screen";

    // The user picks another reference camera and answers the access questions in the walkthrough.
    std::string otherCamera;
    // Takes the first reference camera that isn't the default one. With the default itself, the
    // second launch would pass even if it ignored the saved choice.
    for (const auto& object :
        orv::StaticCameraServiceAndUpdate::create()->fetchEntitiesRequest(orv::EntityType::camera)) {
        auto camera = std::dynamic_pointer_cast<orv::Camera>(object);
        if (camera && camera->uuid() != package.currentCamera()->uuid) {
            otherCamera = camera->uuid();
            break;
        }
    }
    // Without a second camera in the reference database the rest would prove nothing, so the test
    // stops here.
    ASSERT_FALSE(otherCamera.empty());
    GlobalSettingsiCloud::savedCurrentCamera().set(otherCamera);
    for (auto permission : { Permission::camera, Permission::photoLibrary, Permission::microphone })
        setAuthorizationStatus(permission, AuthorizationStatus::authorized);
    GlobalSettings::firstLaunch().set(false);

    // The first launch is still alive in this process. The second gets its own host, window and
    // stores.
    auto second = launch();
    EXPECT_EQ(second.program->delegate()->viewController(), FirstScreen::viewfinder) << "the answers were kept";
    ASSERT_TRUE(second.program->viewfinder());
    EXPECT_EQ(second.program->navigation()->topViewController(), second.program->viewfinder())
        << "the viewfinder is the screen shown";
    ASSERT_TRUE(second.program->setup() && second.program->setup()->package()->currentCamera());
    EXPECT_EQ(second.program->setup()->package()->currentCamera()->uuid, otherCamera);
    EXPECT_FALSE(GlobalSettings::firstLaunch().get());
    // Nothing in this test writes this setting, so the value comes from the program itself.
    EXPECT_EQ(GlobalSettings::mediaInCloud().get(), true);
}

}
}
