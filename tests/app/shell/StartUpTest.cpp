#include "app/cameradata/Camera.h"
#include "app/cameradata/CameraServiceAndUpdate.h"
#include "app/cameradata/CurrentCameraPackage.h"
#include "app/cameradata/EntityType.h"
#include "app/cameradata/SetupSettings.h"
#include "app/cameradata/StaticCameraServiceAndUpdate.h"
#include "app/cameradata/StaticCoreDataManager.h"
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

/// The camera package behind the model's interface, its settings kept in the synced store: the connection the
/// program makes between the camera data and the shell.
class PackageSetup final : public CameraSetup {
public:
    explicit PackageSetup(std::shared_ptr<orv::CurrentCameraPackage> package)
        : m_package(std::move(package))
    {
    }

    static std::shared_ptr<orv::SetupSettings> syncedSettings()
    {
        return orv::SetupSettings::create({
            [](const std::string& key) -> std::optional<std::string> {
                auto store = settingsStore(SettingsStoreKind::synced);
                if (key == GlobalSettingsiCloud::savedCurrentLens().key()) {
                    auto lens = GlobalSettingsiCloud::savedCurrentLens().get();
                    return lens ? std::optional(orv::shortestDecimalWithFraction(*lens)) : std::nullopt;
                }
                return store->string(key);
            },
            [](const std::string& key, const std::optional<std::string>& value) {
                if (key == GlobalSettingsiCloud::savedCurrentLens().key()) {
                    std::optional<double> lens;
                    if (value)
                        lens = std::stod(*value);
                    GlobalSettingsiCloud::savedCurrentLens().set(lens);
                    return;
                }
                writeSetting(
                    SettingsStoreKind::synced, key, value ? std::optional<pf::PropertyList>(*value) : std::nullopt);
            },
        });
    }

    const std::shared_ptr<orv::CurrentCameraPackage>& package() const { return m_package; }

    void initialLoad() override { m_package->initialLoad(); }
    double effectiveLensMM() const override { return m_package->effectiveLensMM(); }
    double cameraHSize() const override { return m_package->cameraHSize(); }
    double squeezeRatio() const override { return m_package->squeezeRatio(); }
    double sensorAspectRatio() const override { return m_package->sensorAspectRatio(); }
    void jumpToFirstMeaningfulLens(double) override { m_package->jumpToFirstMeaningfulLens(); }
    pf::Result<void> loadFromURL(const std::filesystem::path& path) override { return m_package->loadFromURL(path); }

private:
    std::shared_ptr<orv::CurrentCameraPackage> m_package;
};

host::DeviceProfile hostProfile(const pf::DeviceProfile& device)
{
    return { device.modelName,
        { std::max(device.screenWidth, device.screenHeight), std::min(device.screenWidth, device.screenHeight) },
        device.scale, { device.safeAreaTop, device.safeAreaLeft, device.safeAreaBottom, device.safeAreaRight } };
}

class StartUpTest : public ::testing::Test {
protected:
    ~StartUpTest() override
    {
        orv::resetDeviceFactsForTesting();
        setUseiCloudReader({});
        setSettingsStoresForTesting(nullptr, nullptr);
        setTesselVersionPersistence({});
        setTesselVersion(TesselVersion::tesselMkI);
    }

    struct Launched {
        std::shared_ptr<AppDelegate> delegate;
        std::shared_ptr<PackageSetup> setup;
        std::unique_ptr<host::HeadlessHost> host;
        std::shared_ptr<ui::NavigationController> navigation;
    };

    /// A launch as the program makes one, in a window of the headless host, over new store objects of the home.
    Launched launch()
    {
        setSettingsStoresForTesting(pf::PropertyListStore::create(pf::UserDefaults::standard()->file()),
            pf::PropertyListStore::create(pf::KeyValueStore::defaultStore()->file()));
        Launched launched;
        launched.host = std::make_unique<host::HeadlessHost>(hostProfile(pf::currentDeviceProfile()));
        LaunchEnvironment environment;
        environment.model = [&launched] {
            auto model = std::make_shared<std::weak_ptr<Model>>();
            ModelServices services;
            services.makeCameraPackage = [&launched, model] {
                orv::CurrentCameraPackageServices packageServices;
                packageServices.reference = orv::StaticCameraServiceAndUpdate::create();
                packageServices.user = orv::CameraServiceAndUpdate::create();
                packageServices.settings = PackageSetup::syncedSettings();
                packageServices.widestAngleWeCanShow = [model] {
                    auto shared = model->lock();
                    return shared ? shared->widestAngleWeCanShow() : 0.0;
                };
                launched.setup = std::make_shared<PackageSetup>(orv::CurrentCameraPackage::create(packageServices));
                return launched.setup;
            };
            services.makeReachability
                = [] { return net::Reachability::create([] { return net::NetworkStatus::notReachable; }, 2.0); };
            auto made = Model::create(services);
            *model = made;
            return made;
        };
        environment.showWindow = [&launched](FirstScreen) {
            // Until the viewfinder and the walkthrough exist, either first screen is an empty base screen.
            launched.navigation = ui::NavigationController::create(ui::ViewController::create());
            auto window = launched.host->window();
            window->setRootViewController(launched.navigation);
            return std::optional(window->safeAreaInsets());
        };
        launched.delegate = AppDelegate::create(environment);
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
    EXPECT_TRUE(pf::fileExists(m_home.path() / "Library" / (orv::staticStore() + ".sqlite")))
        << "the working copy of the reference database";

    ASSERT_TRUE(first.setup);
    const auto& package = *first.setup->package();
    ASSERT_TRUE(package.currentCamera()) << "the default camera comes from the reference database";
    EXPECT_EQ(package.currentCamera()->uuid, "c3736493-fdbc-4e98-81d6-82b4146b9eba");
    ASSERT_TRUE(package.lensBag()) << "with the default lens series";
    EXPECT_GT(package.effectiveLensMM(), 0);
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
    for (const auto& object :
        orv::StaticCameraServiceAndUpdate::create()->fetchEntitiesRequest(orv::EntityType::camera)) {
        auto camera = std::dynamic_pointer_cast<orv::Camera>(object);
        if (camera && camera->uuid() != package.currentCamera()->uuid) {
            otherCamera = camera->uuid();
            break;
        }
    }
    ASSERT_FALSE(otherCamera.empty());
    GlobalSettingsiCloud::savedCurrentCamera().set(otherCamera);
    for (auto permission : { Permission::camera, Permission::photoLibrary, Permission::microphone })
        setAuthorizationStatus(permission, AuthorizationStatus::authorized);
    GlobalSettings::firstLaunch().set(false);

    auto second = launch();
    EXPECT_EQ(second.delegate->viewController(), FirstScreen::viewfinder) << "the answers were kept";
    ASSERT_TRUE(second.setup && second.setup->package()->currentCamera());
    EXPECT_EQ(second.setup->package()->currentCamera()->uuid, otherCamera);
    EXPECT_FALSE(GlobalSettings::firstLaunch().get());
    EXPECT_EQ(GlobalSettings::mediaInCloud().get(), true);
}

}
}
