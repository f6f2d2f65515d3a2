/*
 * Runs the launch sequence, the access check, the URL dispatch and the activity notifications
 * against a temporary home. A launch builds a delegate from an environment of lambdas, which write
 * what they are asked to do into members of the fixture, so the tests read the effects there.
 * Settings travel through real files: each launch opens new store objects over them, and a second
 * launch therefore sees just what the first one saved. Permissions, stores, device facts and the
 * device version are shared by the whole process, so the fixture resets several of them after each
 * test.
 */
#include "app/shell/AppDelegate.h"

#include "app/foundation/DeviceFacts.h"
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
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/ManualRunLoop.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace shell {
namespace {

/// Restores what the saved settings name and saves its current camera, as the camera package does.
class RecordingSetup final : public CameraSetup {
public:
    std::string restoredCamera;
    std::vector<std::filesystem::path> imported;
    std::optional<pf::Error> importError;

    void initialLoad() override
    {
        // Writing the value straight back looks pointless, but it turns a default that was merely
        // read into a stored one. The fresh-home test relies on this when it expects the synced
        // settings file to exist after the launch.
        restoredCamera = GlobalSettingsiCloud::savedCurrentCamera().get();
        GlobalSettingsiCloud::savedCurrentCamera().set(restoredCamera);
    }
    double effectiveLensMM() const override { return 50; }
    double cameraHSize() const override { return 36; }
    double squeezeRatio() const override { return 1; }
    double sensorAspectRatio() const override { return 1.5; }
    void jumpToFirstMeaningfulLens(double) override { }
    pf::Result<void> loadFromURL(const std::filesystem::path& path) override
    {
        // The refusal comes before the path is recorded, so a failed import leaves the list of
        // imported files empty.
        if (importError)
            return *importError;
        imported.push_back(path);
        return {};
    }
};

class AppDelegateTest : public ::testing::Test {
protected:
    // The body runs before the members are destroyed, so the stores over the temporary home are
    // let go while that home still exists. The other calls put process-wide values back for the
    // next test.
    ~AppDelegateTest() override
    {
        orv::resetDeviceFactsForTesting();
        setUseiCloudReader({});
        setSettingsStoresForTesting(nullptr, nullptr);
        setTesselVersionPersistence({});
        setTesselVersion(TesselVersion::tesselMkI);
    }

    /// A launch as the program makes it, over fresh store objects of the current home.
    std::shared_ptr<AppDelegate> launch(std::optional<std::string> url = {})
    {
        // The new stores are built from the files of the current ones, so values held only in
        // memory do not carry over. This has to come before the delegate is created, since the
        // launch reads its settings through these stores.
        setSettingsStoresForTesting(pf::PropertyListStore::create(pf::UserDefaults::standard()->file()),
            pf::PropertyListStore::create(pf::KeyValueStore::defaultStore()->file()));
        // Each launch gets a new recorder. The factory below reads the member when it is called,
        // so after a second launch the member, the model and the recorded camera belong to that
        // second launch.
        m_setup = std::make_shared<RecordingSetup>();
        LaunchEnvironment environment;
        environment.model = [this] {
            ModelServices services;
            services.makeCameraPackage = [this] { return m_setup; };
            services.makeReachability
                = [] { return net::Reachability::create([] { return net::NetworkStatus::notReachable; }, 2.0); };
            return Model::create(services);
        };
        environment.setScreenBrightness = [this](double brightness) { m_brightness.push_back(brightness); };
        environment.showWindow = [this](FirstScreen screen) {
            m_shown.push_back(screen);
            // With no insets from the window, the launch has to take them from the device profile;
            // the fresh-home test checks those numbers.
            return std::optional<gfx::EdgeInsets>();
        };
        environment.checkImportedFile = [this] { ++m_importChecks; };
        // Just the db-key scheme is claimed as a sign-in, and it is always reported as cancelled.
        // An empty result means the URL is no redirect, and the delegate goes on to treat it as a
        // file.
        environment.handleSignInRedirect = [](const std::string& url) -> std::optional<SignInOutcome> {
            if (url.starts_with("db-key://"))
                return SignInOutcome { SignInOutcome::Kind::cancelled, {} };
            return std::nullopt;
        };
        environment.alert = [this](const std::string& message) { m_alerts.push_back(message); };
        auto delegate = AppDelegate::create(environment);
        EXPECT_TRUE(delegate->didFinishLaunching(std::move(url)));
        return delegate;
    }

    std::filesystem::path writeFile(const std::string& name, std::string_view text = "plan")
    {
        auto path = m_home.path() / name;
        EXPECT_FALSE(pf::writeFileAtomically(path, text).isError());
        return path;
    }

    // Members are built from top to bottom and destroyed in reverse, so the run loop and the home
    // exist before the device profile is set and outlive everything declared below them.
    test::ManualRunLoop m_loop;
    test::TempHome m_home;
    pf::ScopedDeviceProfile m_device { "iPhone14,7" };
    std::shared_ptr<RecordingSetup> m_setup;
    std::vector<double> m_brightness;
    std::vector<FirstScreen> m_shown;
    std::vector<std::string> m_alerts;
    int m_importChecks = 0;
};

TEST_F(AppDelegateTest, AFreshHomeLaunchesAndASecondLaunchReadsBackTheFirst)
{
    // The capture has to start before the launch, because the test looks at the very first line
    // printed.
    test::ConsoleCapture console;
    auto first = launch();
    EXPECT_TRUE(std::filesystem::is_directory(m_home.path() / "Library"));
    EXPECT_TRUE(std::filesystem::is_directory(m_home.path() / "Documents" / "Current Images")) << "the media folder";
    EXPECT_TRUE(pf::fileExists(pf::UserDefaults::standard()->file())) << "the device settings are written";
    EXPECT_TRUE(pf::fileExists(pf::KeyValueStore::defaultStore()->file())) << "the set-up is saved";
    EXPECT_EQ(m_setup->restoredCamera, "c3736493-fdbc-4e98-81d6-82b4146b9eba") << "the default camera";
    EXPECT_EQ(first->model()->currentCameraPackage(), m_setup);
    EXPECT_EQ(orv::mySafeAreaInsets(), (gfx::EdgeInsets { 0, 47, 21, 47 })) << "the device's landscape insets";
    EXPECT_EQ(m_shown, std::vector { FirstScreen::walkthrough }) << "no access has been granted yet";
    EXPECT_EQ(m_brightness, std::vector { 1.0 });
    auto lines = console.lines();
    // A fatal check, since the next one reads an element that would not exist in an empty list.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "failed to register for Notification");
    EXPECT_TRUE(console.contains("app dir:"));

    // The walkthrough records the answers and hands over.
    setAuthorizationStatus(Permission::camera, AuthorizationStatus::authorized);
    // All three grants are needed for the second launch to open on the viewfinder; with one
    // missing it would show the walkthrough again.
    setAuthorizationStatus(Permission::photoLibrary, AuthorizationStatus::authorized);
    setAuthorizationStatus(Permission::microphone, AuthorizationStatus::authorized);
    GlobalSettingsiCloud::savedCurrentCamera().set("camera-2");
    GlobalSettingsiCloud::automaticBrightness().set(false);
    first->jumpToOrvane();
    EXPECT_EQ(first->currentViewController(), FirstScreen::viewfinder);
    EXPECT_EQ(first->viewController(), FirstScreen::walkthrough) << "the first screen is kept";

    // The recordings belong to the fixture and add up over launches, so they are emptied to let
    // the checks below see the second launch alone.
    m_shown.clear();
    m_brightness.clear();
    auto second = launch();
    EXPECT_EQ(m_setup->restoredCamera, "camera-2");
    EXPECT_EQ(m_shown, std::vector { FirstScreen::viewfinder });
    EXPECT_TRUE(m_brightness.empty()) << "automatic brightness off leaves the screen as it was";
}

TEST_F(AppDelegateTest, AnyMissingAccessShowsTheWalkthrough)
{
    struct Case {
        AuthorizationStatus camera;
        AuthorizationStatus photos;
        AuthorizationStatus microphone;
        bool expected;
        const char* why;
    };
    using S = AuthorizationStatus;
    const Case cases[] = {
        { S::authorized, S::authorized, S::authorized, true, "all granted" },
        { S::authorized, S::limited, S::authorized, false, "limited photo access" },
        { S::denied, S::authorized, S::authorized, false, "camera denied" },
        { S::authorized, S::authorized, S::notDetermined, false, "microphone not asked" },
    };
    // A delegate with an empty environment that was never launched is enough here: the answer
    // depends on the permission states and the device profile.
    auto delegate = AppDelegate::create();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        setAuthorizationStatus(Permission::camera, c.camera);
        setAuthorizationStatus(Permission::photoLibrary, c.photos);
        setAuthorizationStatus(Permission::microphone, c.microphone);
        EXPECT_EQ(delegate->isAlreadyAuthorized(), c.expected);
    }
    // The last table row left the microphone unasked, so a true answer here can come from the
    // simulator profile alone.
    pf::ScopedDeviceProfile simulator("simulator-iPhone15,2");
    EXPECT_TRUE(delegate->isAlreadyAuthorized()) << "the simulator is always authorised";
}

TEST_F(AppDelegateTest, OpenedURLsGoToTheirImporters)
{
    auto delegate = launch();
    auto plan = writeFile("plan.OrvaneData");
    auto lowerPlan = writeFile("other.orvanedata");
    auto longerPlan = writeFile("third.OrvaneDataV2");
    auto cube = writeFile("warm.cube");
    test::ConsoleCapture console;

    EXPECT_TRUE(delegate->openURL("file://" + plan.string()));
    EXPECT_TRUE(delegate->openURL(lowerPlan.string()));
    // One file came as a file URL and the other as a bare path with a lower-case extension, so
    // both spellings have to reach the set-up importer, in the order they were opened.
    EXPECT_EQ(m_setup->imported, (std::vector { plan, lowerPlan }));
    EXPECT_EQ(delegate->curvesLoaded(), std::nullopt);
    EXPECT_EQ(m_importChecks, 0);

    // The extension is compared as a whole: OrvaneDataV2 is not OrvaneData, and the file is kept
    // as a look instead. Opening the cube next replaces it, so one pending look is held at a time
    // while the import check has run twice.
    EXPECT_TRUE(delegate->openURL("file://" + longerPlan.string()));
    EXPECT_EQ(m_setup->imported.size(), 2u) << "an extension that only contains the word is no set-up";
    EXPECT_EQ(delegate->curvesLoaded(), longerPlan);
    EXPECT_TRUE(delegate->openURL("file://" + cube.string()));
    EXPECT_EQ(delegate->curvesLoaded(), cube);
    EXPECT_EQ(m_importChecks, 2);
    // Taking returns the pending path and clears it in one step, unlike the plain getter, which
    // leaves it in place.
    EXPECT_EQ(delegate->takeCurvesLoaded(), cube);
    EXPECT_EQ(delegate->curvesLoaded(), std::nullopt) << "offered once, not at every later check";

    // The URL ends in the set-up extension on purpose. If the file handling came before the
    // sign-in check, it would be taken for a set-up and the import count would rise to 3.
    EXPECT_TRUE(delegate->openURL("db-key://1/connect?x.OrvaneData"));
    EXPECT_EQ(m_setup->imported.size(), 2u) << "a sign-in redirect never reaches the file handling";
    EXPECT_TRUE(console.contains("Authorization flow was manually canceled by user!"));
    EXPECT_EQ(delegate->curvesLoaded(), std::nullopt);
}

TEST_F(AppDelegateTest, ASetupFileThatCannotBeUsedIsSaidAndChangesNothing)
{
    auto delegate = launch();
    m_setup->importError = pf::Error { pf::ErrorCode::malformed, "the file is no set-up" };
    // The URL counts as handled even though the import fails; the failure reaches the user through
    // the alert, which appends the error's own message to a fixed opening.
    EXPECT_TRUE(delegate->openURL(writeFile("bad.OrvaneData").string()));
    EXPECT_EQ(m_alerts, std::vector<std::string> { "The set-up could not be imported: the file is no set-up" });
    EXPECT_TRUE(m_setup->imported.empty());
    EXPECT_EQ(delegate->curvesLoaded(), std::nullopt) << "never kept as a look";

    m_alerts.clear();
    // This model is created without services and so offers no set-up to import into. The delegate
    // has to report that through the alert instead of going through a missing object.
    auto withoutSetup = AppDelegate::create(LaunchEnvironment { .model = [] { return Model::create(); },
        .alert = [this](const std::string& message) { m_alerts.push_back(message); } });
    withoutSetup->didFinishLaunching();
    EXPECT_TRUE(withoutSetup->openURL(writeFile("plan.OrvaneData").string()));
    EXPECT_EQ(m_alerts.size(), 1u) << "no set-up to take it over";
}

TEST_F(AppDelegateTest, ALaunchURLGoesThroughTheSameDispatch)
{
    // The file is written before the launch, because the URL is dispatched while the launch is
    // still running.
    auto plan = writeFile("start.OrvaneData");
    test::ConsoleCapture console;
    auto delegate = launch("file://" + plan.string());
    auto lines = console.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "OrvaneData"), lines.end()) << "its extension is printed";
    EXPECT_EQ(m_setup->imported, std::vector { plan });
    EXPECT_EQ(delegate->curvesLoaded(), std::nullopt) << "a set-up file is never offered as a look";
}

// Going inactive posts ResignActive and becoming active posts RefreshApp. Both counters are
// checked after each call, so a notification posted on the wrong side would show as well. No
// launch is needed for either.
TEST_F(AppDelegateTest, ActivityChangesPostOneNotificationEach)
{
    auto delegate = AppDelegate::create();
    int resigned = 0;
    int refreshed = 0;
    auto resignToken
        = pf::NotificationCenter::defaultCenter().addObserver("ResignActive", [&](const auto&) { ++resigned; });
    auto refreshToken
        = pf::NotificationCenter::defaultCenter().addObserver("RefreshApp", [&](const auto&) { ++refreshed; });
    delegate->willResignActive();
    EXPECT_EQ(resigned, 1);
    EXPECT_EQ(refreshed, 0);
    delegate->didBecomeActive();
    EXPECT_EQ(resigned, 1);
    EXPECT_EQ(refreshed, 1);
}

// The launch copies the synced switch into a device setting, and the media location follows that
// copy. Latching copies it again and returns whether the choice changed: true after the switch
// went off, then false because nothing differs any more.
TEST_F(AppDelegateTest, TheMediaFolderChoiceHoldsForTheRun)
{
    auto delegate = launch();
    EXPECT_TRUE(iCloudOn());
    EXPECT_EQ(GlobalSettings::mediaInCloud().get(), true);
    GlobalSettingsiCloud::useiCloud().set(false);
    EXPECT_TRUE(iCloudOn()) << "another device's change does not move the media mid-session";
    EXPECT_TRUE(GlobalSettings::latchMediaFolderChoice()) << "the next launch sees the change";
    EXPECT_FALSE(iCloudOn());
    EXPECT_FALSE(GlobalSettings::latchMediaFolderChoice());
}

// The scheme and a localhost host are dropped and percent escapes are decoded, so %20 becomes a
// blank. A percent sign without two digits after it stays as it is, and text without a scheme
// passes through unchanged.
TEST(URLTest, FileURLsNameTheirPath)
{
    struct Case {
        const char* url;
        const char* path;
        const char* why;
    };
    const Case cases[] = {
        { "file:///tmp/a.cube", "/tmp/a.cube", "a file URL" },
        { "file://localhost/tmp/a.cube", "/tmp/a.cube", "with the local host" },
        { "file:///tmp/My%20Plan.OrvaneData", "/tmp/My Plan.OrvaneData", "escaped blanks" },
        { "file:///tmp/100%", "/tmp/100%", "a lone percent sign" },
        { "/tmp/b.cube", "/tmp/b.cube", "a bare path" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(pathOfURL(c.url), std::filesystem::path(c.path));
    }
}

}
}
