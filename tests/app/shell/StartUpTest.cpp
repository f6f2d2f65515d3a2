/*
 * Launches the application twice over one temporary home and checks that the second launch picks
 * up what the first one, and a simulated user, stored. Each launch builds a headless host and
 * hands the application delegate two factories, one for the model and one for the window. The
 * delegate drives the camera set-up, which reads the synced settings, looks the camera and lens up
 * in the reference database and writes its choice back. Settings pass between launches through the
 * store files, while process-wide overrides are undone when the fixture is destroyed.
 */
#include "app/cameradata/Camera.h"
#include "app/cameradata/EntityType.h"
#include "app/cameradata/LensCollection.h"
#include "app/cameradata/StaticCameraServiceAndUpdate.h"
#include "app/foundation/DeviceFacts.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/CameraSetup.h"
#include "app/shell/GlobalSettings.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/MediaFolders.h"
#include "app/shell/Model.h"
#include "app/shell/Permissions.h"
#include "app/shell/TesselVersion.h"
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

/// The set-up in use over the reference database, restored from the synced settings and saved back, as the
/// camera package does it.
class ReferenceSetup final : public CameraSetup {
public:
    // Null until initialLoad() finds a camera for the saved identifier; the size and aspect ratio
    // getters then answer 0.
    std::shared_ptr<orv::Camera> camera;
    std::string series;
    float lens = 0;

    // Reads the saved camera and series first and writes only afterwards. The lens is not restored
    // from its saved value: it is the first checked lens of the series, so the same series gives
    // the same lens whichever camera is chosen.
    void initialLoad() override
    {
        auto service = orv::StaticCameraServiceAndUpdate::create();
        camera = service->fetchCameraWith(GlobalSettingsiCloud::savedCurrentCamera().get());
        series = GlobalSettingsiCloud::savedlensSeries().get();
        auto collection = service->fetchLensCollectionForSeries(series);
        // A series without a collection is treated like one with no checked lenses. Both leave the
        // list empty, and front() must not be called on an empty vector, so the lens becomes 0.
        auto lenses = collection ? collection->checkedLensesInOrder() : std::vector<float> {};
        lens = lenses.empty() ? 0 : lenses.front();
        // An identifier that matches no camera stays in the settings as it was, whereas the series
        // and lens are written back in either case.
        if (camera)
            GlobalSettingsiCloud::savedCurrentCamera().set(camera->uuid());
        GlobalSettingsiCloud::savedlensSeries().set(series);
        GlobalSettingsiCloud::savedCurrentLens().set(static_cast<double>(lens));
    }
    double effectiveLensMM() const override { return lens; }
    double cameraHSize() const override { return camera ? camera->horozontalSize() : 0; }
    double squeezeRatio() const override { return 1; }
    double sensorAspectRatio() const override { return camera ? camera->sensorAspectRatio() : 0; }
    void jumpToFirstMeaningfulLens(double) override { }
    pf::Result<void> loadFromURL(const std::filesystem::path&) override { return {}; }
};

// The longer side becomes the width, so the host is landscape whichever way round the profile
// holds its size. The insets are copied without being rotated and must therefore already describe
// landscape.
host::DeviceProfile hostProfile(const pf::DeviceProfile& device)
{
    return { device.modelName,
        { std::max(device.screenWidth, device.screenHeight), std::min(device.screenWidth, device.screenHeight) },
        device.scale, { device.safeAreaTop, device.safeAreaLeft, device.safeAreaBottom, device.safeAreaRight } };
}

class StartUpTest : public ::testing::Test {
protected:
    // The body of a destructor runs before the members are destroyed, so these resets happen while
    // the temporary home and the device profile are still in place.
    ~StartUpTest() override
    {
        orv::resetDeviceFactsForTesting();
        setUseiCloudReader({});
        setSettingsStoresForTesting(nullptr, nullptr);
        // Assigning the variant calls the persistence callback, so the callback is cleared first;
        // in the other order this reset would itself be persisted.
        setTesselVersionPersistence({});
        setTesselVersion(TesselVersion::tesselMkI);
    }

    struct Launched {
        std::shared_ptr<AppDelegate> delegate;
        std::shared_ptr<ReferenceSetup> setup;
        std::unique_ptr<host::HeadlessHost> host;
        std::shared_ptr<ui::NavigationController> navigation;
    };

    /// A launch as the program makes one, in a window of the headless host, over new store objects of the home.
    Launched launch()
    {
        // Only the file paths come from the shared platform objects. The stores are made anew for
        // each launch, so the second launch does not work through the store objects of the first.
        setSettingsStoresForTesting(pf::PropertyListStore::create(pf::UserDefaults::standard()->file()),
            pf::PropertyListStore::create(pf::KeyValueStore::defaultStore()->file()));
        Launched launched;
        launched.setup = std::make_shared<ReferenceSetup>();
        launched.host = std::make_unique<host::HeadlessHost>(hostProfile(pf::currentDeviceProfile()));
        LaunchEnvironment environment;
        // The shared pointer is captured by value and the same object is returned as the camera
        // package, which lets the test inspect afterwards what the launch loaded.
        environment.model = [setup = launched.setup] {
            ModelServices services;
            services.makeCameraPackage = [setup] { return setup; };
            services.makeReachability
                = [] { return net::Reachability::create([] { return net::NetworkStatus::notReachable; }, 2.0); };
            return Model::create(services);
        };
        environment.showWindow = [&launched](FirstScreen) {
            // Until the viewfinder and the walkthrough exist, either first screen is an empty base screen.
            launched.navigation = ui::NavigationController::create(ui::ViewController::create());
            auto window = launched.host->window();
            window->setRootViewController(launched.navigation);
            // These insets are the ones the test later expects from orv::mySafeAreaInsets().
            return std::optional(window->safeAreaInsets());
        };
        launched.delegate = AppDelegate::create(environment);
        // An ASSERT macro returns without a value and so compiles only in void functions; this one
        // returns a Launched, hence EXPECT.
        EXPECT_TRUE(launched.delegate->didFinishLaunching());
        launched.host->advance(0.1);
        return launched;
    }

    test::ManualRunLoop m_loop;
    test::TempHome m_home;
    pf::ScopedDeviceProfile m_device { "iPhone14,7" };
};

TEST_F(StartUpTest, AFreshHomeLaunchesIntoAWindowAndASecondLaunchReadsBackTheFirst)
{
    auto first = launch();
    EXPECT_TRUE(std::filesystem::is_directory(m_home.path() / "Documents" / "Current Images"));
    EXPECT_TRUE(pf::fileExists(pf::UserDefaults::standard()->file()));
    EXPECT_TRUE(pf::fileExists(pf::KeyValueStore::defaultStore()->file()));

    // Stops the test here on failure, because the next line dereferences the camera.
    ASSERT_TRUE(first.setup->camera) << "the default camera comes from the reference database";
    EXPECT_EQ(first.setup->camera->uuid(), "c3736493-fdbc-4e98-81d6-82b4146b9eba");
    EXPECT_GT(first.setup->lens, 0) << "a lens of the default series";
    // Rejects infinity and NaN, which a division by a sensor width or lens of 0 could produce.
    EXPECT_TRUE(std::isfinite(first.delegate->model()->scale()));

    EXPECT_EQ(first.host->window()->rootViewController(), first.navigation);
    ASSERT_EQ(first.navigation->viewControllers().size(), 1u);
    EXPECT_EQ(orv::mySafeAreaInsets(), first.host->window()->safeAreaInsets());
    EXPECT_EQ(orv::mySafeAreaInsets(), (gfx::EdgeInsets { 0, 47, 21, 47 }));
    EXPECT_EQ(first.delegate->viewController(), FirstScreen::walkthrough);
    auto picture = first.host->frame();
    EXPECT_FALSE(picture.isNull());
    EXPECT_EQ(picture.pixelWidth(), 844 * 3) << "the window fills the device's landscape screen";

    // The user picks another reference camera and answers the access questions in the walkthrough.
    std::string otherCamera;
    // Takes the first camera whose identifier differs from the default one. An object of another
    // type casts to null and is skipped.
    for (const auto& object :
        orv::StaticCameraServiceAndUpdate::create()->fetchEntitiesRequest(orv::EntityType::camera)) {
        auto camera = std::dynamic_pointer_cast<orv::Camera>(object);
        if (camera && camera->uuid() != first.setup->camera->uuid()) {
            otherCamera = camera->uuid();
            break;
        }
    }
    // Without a second camera, an empty identifier would be saved below and the next launch would
    // have nothing to restore.
    ASSERT_FALSE(otherCamera.empty());
    // Goes into the synced settings, where initialLoad() of the second launch looks for it.
    GlobalSettingsiCloud::savedCurrentCamera().set(otherCamera);
    for (auto permission : { Permission::camera, Permission::photoLibrary, Permission::microphone })
        setAuthorizationStatus(permission, AuthorizationStatus::authorized);
    GlobalSettings::firstLaunch().set(false);

    // The first launch is still alive here, and its lens is compared further down.
    auto second = launch();
    EXPECT_EQ(second.delegate->viewController(), FirstScreen::viewfinder) << "the answers were kept";
    ASSERT_TRUE(second.setup->camera);
    EXPECT_EQ(second.setup->camera->uuid(), otherCamera);
    // The series did not change, so the first checked lens is the same despite the new camera.
    // Widening a float to double is exact, which makes plain equality suitable.
    EXPECT_EQ(GlobalSettingsiCloud::savedCurrentLens().get(), static_cast<double>(first.setup->lens));
    EXPECT_FALSE(GlobalSettings::firstLaunch().get());
    EXPECT_EQ(GlobalSettings::mediaInCloud().get(), true);
}

}
}
