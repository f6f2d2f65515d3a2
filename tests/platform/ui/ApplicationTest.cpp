/*
 * Takes the shared application object through launch, activity changes, URLs and shutdown, with a
 * delegate that writes down its calls in order. There is one application for the process and it
 * refuses a second launch while running, so the fixture shuts it down after each test. The URL
 * opener and the haptic hook are replaced by lambdas that record what they are given.
 */
#include "platform/ui/Application.h"

#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include "platform/core/NotificationCenter.h"

#include "tests/platform/ui/ScreenFixture.h"
#include "tests/support/ManualRunLoop.h"

#include <gtest/gtest.h>

using Strings = std::vector<std::string>;

namespace {

// Accepts only URLs that end in ".cube", so a test can see both answers passed back through
// handleOpenURL().
class RecordingDelegate : public ui::ApplicationDelegate {
public:
    Strings calls;
    std::shared_ptr<ui::ViewController> root;

    bool didFinishLaunching(ui::Application& application) override
    {
        calls.push_back("launched");
        // Installed during launch, before the application turns active. Tests that need no screen
        // leave it null, and the launch must succeed then as well.
        if (root)
            application.setRootViewController(root);
        return true;
    }
    bool openURL(ui::Application&, const std::string& url) override
    {
        calls.push_back("open " + url);
        return url.ends_with(".cube");
    }
    void willResignActive(ui::Application&) override { calls.push_back("resign"); }
    void didBecomeActive(ui::Application&) override { calls.push_back("active"); }
    void didEnterBackground(ui::Application&) override { calls.push_back("background"); }
    void willEnterForeground(ui::Application&) override { calls.push_back("foreground"); }
    void willTerminate(ui::Application&) override { calls.push_back("terminate"); }
};

// The screen is given upright, 375 by 812, while the insets are those of the phone on its side,
// with 44 at left and right. Launch must swap the size but leave the insets as they are.
pf::DeviceProfile notchedPhone()
{
    auto profile = pf::DeviceProfile::builtInDesktop();
    profile.modelName = "Phone with a notch";
    profile.screenWidth = 375;
    profile.screenHeight = 812;
    profile.scale = 3;
    profile.safeAreaLeft = 44;
    profile.safeAreaRight = 44;
    profile.safeAreaBottom = 21;
    profile.idiom = pf::DeviceIdiom::phone;
    return profile;
}

struct ApplicationTest : ::testing::Test {
    test::ManualRunLoop loop;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    ui::Application& application = ui::Application::shared();
    Strings log; // Outlives the screens, which write to it until shutDown().
    // Runs before the fixture's members are destroyed, so the screens write their last lines while
    // the log still exists.
    void TearDown() override { application.shutDown(); }
};

}

TEST_F(ApplicationTest, LaunchMakesTheLandscapeWindowAndShowsTheRoot)
{
    delegate->root = test::LoggingScreen::create("root", log);
    ASSERT_TRUE(application.launch(notchedPhone(), delegate));
    EXPECT_EQ(delegate->calls, (Strings { "launched", "active" }));
    EXPECT_EQ(log, (Strings { "root didLoad", "root willAppear", "root didAppear" }));
    EXPECT_EQ(application.state(), ui::ApplicationState::active);
    auto& window = *application.window();
    // Width and height are swapped from the profile, in points; the scale of 3 is kept apart and
    // not multiplied in.
    EXPECT_EQ(window.bounds().size, (gfx::Size { 812, 375 }));
    EXPECT_EQ(window.scale(), 3);
    EXPECT_EQ(window.safeAreaInsets().left, 44);
    EXPECT_EQ(window.rootView(), delegate->root->view());
    EXPECT_FALSE(application.launch(notchedPhone(), delegate)) << "one launch at a time";
}

TEST_F(ApplicationTest, ActivityChangesFollowThePlatformsStates)
{
    ASSERT_TRUE(application.launch(notchedPhone(), delegate));
    Strings posted;
    // The default centre is shared by the process, so the name prefix keeps out notifications from
    // elsewhere.
    auto token = pf::NotificationCenter::defaultCenter().addObserver({}, [&](const pf::Notification& n) {
        if (n.name.starts_with("Application"))
            posted.push_back(n.name);
    });
    // Drops the calls made by the launch, so the list below begins with the first change of state.
    delegate->calls.clear();
    application.becomeActive(); // Already active: ignored.
    // Going to the background from the active state takes two steps, "resign" and then
    // "background"; the repeated call adds nothing. Coming back also takes two, as entering the
    // foreground does not make the application active by itself. The eight calls here therefore
    // give six entries.
    application.enterBackground();
    application.enterBackground();
    application.becomeActive(); // Still in the background: ignored.
    application.enterForeground();
    application.becomeActive();
    application.resignActive();
    application.becomeActive();
    EXPECT_EQ(delegate->calls, (Strings { "resign", "background", "foreground", "active", "resign", "active" }));
    EXPECT_EQ(posted.front(), ui::applicationWillResignActiveNotification);
    EXPECT_EQ(posted.size(), 6U);
    // TearDown() shuts down once more after this, so a second call has to be harmless.
    application.shutDown();
    EXPECT_EQ(delegate->calls.back(), "terminate");
    EXPECT_EQ(application.state(), ui::ApplicationState::notRunning);
    EXPECT_EQ(application.window(), nullptr);
}

TEST_F(ApplicationTest, OpenedURLsHapticsAndIdleTimer)
{
    ASSERT_TRUE(application.launch(notchedPhone(), delegate));
    EXPECT_TRUE(application.handleOpenURL("file:///tmp/look.cube"));
    EXPECT_FALSE(application.handleOpenURL("file:///tmp/notes.txt"));

    Strings opened;
    // Answers before it returns, so the result can be read on the line after openURL().
    application.setURLOpener([&](const std::string& url, std::function<void(bool)> done) {
        opened.push_back(url);
        done(true);
    });
    bool result = false;
    application.openURL("briselPro://sun?lat=1", [&](bool ok) { result = ok; });
    EXPECT_EQ(opened, Strings { "briselPro://sun?lat=1" });
    EXPECT_TRUE(result);
    application.setURLOpener({});
    EXPECT_FALSE(application.canOpenURL("briselPro://sun")) << "another program's scheme cannot be opened here";
    EXPECT_FALSE(application.canOpenURL("-x"));
    // Set only when the answer is false, so it tells a refusal apart from a callback that never
    // ran.
    bool answered = false;
    application.openURL("--help", [&](bool ok) { answered = !ok; });
    EXPECT_TRUE(answered) << "text without a scheme never reaches xdg-open";

    std::vector<ui::HapticStyle> haptics;
    application.playHaptic(ui::HapticStyle::light); // No hook: nothing happens.
    application.setHapticHook([&](ui::HapticStyle style) { haptics.push_back(style); });
    application.playHaptic(ui::HapticStyle::heavy);
    EXPECT_EQ(haptics, std::vector<ui::HapticStyle> { ui::HapticStyle::heavy });
    application.setIdleTimerDisabled(true);
    EXPECT_TRUE(application.isIdleTimerDisabled());
}
