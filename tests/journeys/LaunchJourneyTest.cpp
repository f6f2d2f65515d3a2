/*
 * Follows the program from its launch to its first screen: the walkthrough while the access
 * questions are open, the viewfinder once they are answered. The tests act as a user does, by
 * tapping texts and switches, and compare the screen on top with what the delegate, the navigation
 * stack and the recorded permissions report. Where a test quits and launches again it stays on the
 * same home, so what one run recorded decides how the next one opens. Taps are followed by advance
 * or waitFor, because questions and screens take time to come up.
 */
#include "tests/journeys/JourneyFixture.h"

#include "app/controls/SevenSwitch.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/help/IntroViewController.h"
#include "app/help/MonkeyDo.h"
#include "app/help/OptionsViewController.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/GlobalFlags.h"
#include "app/shell/GlobalSettings.h"
#include "app/shell/MediaFolders.h"
#include "app/shell/Permissions.h"
#include "app/ui/TopMenuBar.h"
#include "app/viewfinder/OrvaneProViewController.h"
#include "platform/core/FileSystem.h"
#include "platform/ui/NavigationController.h"

namespace test {
namespace {

using LaunchJourney = JourneyFixture;

// Calls no grantAccess(), so the questions are still open and have to be answered by tapping.
TEST_F(LaunchJourney, TheFirstLaunchWalksThroughTheAccessQuestionsAndHandsOverToTheViewfinder)
{
    launch();
    EXPECT_EQ(program().delegate()->viewController(), shell::FirstScreen::walkthrough);
    auto intro = std::dynamic_pointer_cast<orv::IntroViewController>(topScreen());
    ASSERT_TRUE(intro) << "the walkthrough is the screen shown";
    EXPECT_FALSE(viewfinder());
    ASSERT_TRUE(intro->currentMonkey());
    auto page = screenshot("first-launch-walkthrough");
    // With no target view the bounds come out in the screen's own coordinates, in points; the
    // scale passed below relates them to the screenshot's pixels.
    auto monkey = intro->currentMonkey()->convertRectTo(intro->currentMonkey()->bounds(), nullptr);
    EXPECT_TRUE(drawsSomething(page, monkey, host().profile().scale)) << "the page's drawing reaches the screen";

    // Camera, photo library and microphone, each asked and allowed in turn.
    for (const char* question : { "Allow Orvane to use the camera?", "Allow Orvane to save to your photo library?",
             "Allow Orvane to use the microphone?" }) {
        // Each access has its own tap on this button. The short pause lets the question appear,
        // the longer one after "Allow" lets the walkthrough move on before the button is tapped
        // again.
        ASSERT_TRUE(tapText("Ask Permission"));
        advance(0.6);
        ASSERT_TRUE(findViewByText(question)) << question;
        ASSERT_TRUE(tapText("Allow"));
        advance(1.5);
    }
    ASSERT_TRUE(waitFor([&] { return viewfinder() != nullptr; })) << "the walkthrough hands over";
    EXPECT_EQ(topScreen(), viewfinder());
    // One controller on the stack means the walkthrough was replaced and does not lie underneath,
    // where going back would reach it.
    EXPECT_EQ(program().navigation()->viewControllers().size(), 1u) << "the viewfinder alone";
    EXPECT_EQ(program().delegate()->currentViewController(), shell::FirstScreen::viewfinder);
    ASSERT_TRUE(waitForLivePicture());
    for (auto permission :
        { shell::Permission::camera, shell::Permission::photoLibrary, shell::Permission::microphone })
        EXPECT_TRUE(shell::isAuthorized(permission)) << "the answers are recorded";

    quit();
    launch();
    EXPECT_EQ(program().delegate()->viewController(), shell::FirstScreen::viewfinder) << "and kept for the next run";
}

TEST_F(LaunchJourney, ARefusedCameraIsChangedOnTheOptionsPageTheWalkthroughSendsTo)
{
    launch();
    ASSERT_TRUE(tapText("Ask Permission"));
    advance(0.6);
    ASSERT_TRUE(tapText("Don't Allow"));
    advance(1);
    // The text is matched as the program shows it, so a change of its wording there has to be made
    // here too.
    ASSERT_TRUE(findViewContainingText("jump your to the settings")) << "the refusal says where it sends the user";
    ASSERT_TRUE(tapText("OK"));
    advance(1.5);
    auto options = std::dynamic_pointer_cast<orv::OptionsViewController>(topScreen());
    ASSERT_TRUE(options) << "OK opens the options page";
    screenshot("walkthrough-access-options");
    auto camera = options->accessSwitch(shell::Permission::camera);
    ASSERT_TRUE(camera);
    // The switch has to start off, reflecting the refusal, because the tap below flips it and must
    // end in a grant.
    EXPECT_FALSE(camera->isOn());
    EXPECT_TRUE(findViewByText("ALLOW CAMERA ACCESS")) << "the access switches are on screen";
    tap(*camera);
    advance(1);
    EXPECT_TRUE(shell::isAuthorized(shell::Permission::camera));
    tap(*options->topMenu()->button());
    advance(1.5);
    ASSERT_TRUE(std::dynamic_pointer_cast<orv::IntroViewController>(topScreen())) << "back on the walkthrough";

    // This tap brings up no question: the camera is already granted, so it just moves the
    // walkthrough on. The two questions left in the loop each take a further tap.
    ASSERT_TRUE(tapText("Ask Permission"));
    advance(1.5);
    EXPECT_FALSE(findViewByText("Allow Orvane to use the camera?")) << "the granted camera is not asked again";
    for (const char* question :
        { "Allow Orvane to save to your photo library?", "Allow Orvane to use the microphone?" }) {
        ASSERT_TRUE(tapText("Ask Permission"));
        advance(0.6);
        ASSERT_TRUE(findViewByText(question)) << question;
        ASSERT_TRUE(tapText("Allow"));
        advance(1.5);
    }
    ASSERT_TRUE(waitFor([&] { return viewfinder() != nullptr; })) << "the walkthrough hands over";
    ASSERT_TRUE(waitForLivePicture()) << "with the camera granted on the options page";
}

TEST_F(LaunchJourney, ASecondLaunchOpensTheViewfinderOnTheLivePicture)
{
    launch();
    grantAccess();
    quit();
    // The launch backs up the project tree once its first picture is shown.
    auto backup = shell::getCurrentFolderPath() / "folderStructure.json";
    // Removed between the runs, so the file waited for below can only have been written by the
    // second one.
    ASSERT_FALSE(pf::removeItem(backup).isError());

    launch();
    EXPECT_EQ(program().delegate()->viewController(), shell::FirstScreen::viewfinder);
    ASSERT_TRUE(viewfinder());
    EXPECT_EQ(topScreen(), viewfinder()) << "the viewfinder is the screen shown";
    ASSERT_TRUE(waitForLivePicture()) << "the synthetic camera's picture comes up";
    EXPECT_TRUE(waitFor([&] { return pf::fileExists(backup); })) << "the project tree is backed up";
    auto picture = screenshot("second-launch-viewfinder");
    // The screenshot is measured in pixels and the profile in points: a screen 400 points wide at
    // scale 2 gives a picture 800 wide.
    EXPECT_EQ(picture.pixelWidth(), int(host().profile().screenSize.width * host().profile().scale));
}

// Both launches run in one process, so a value kept in a global outlives quit() unless the program
// resets it.
TEST_F(LaunchJourney, ALaunchStartsFromNoneOfTheViewfinderStateAnEarlierLaunchInTheProcessLeft)
{
    launch();
    grantAccess();
    quit();
    launch();
    ASSERT_TRUE(viewfinder());
    ASSERT_TRUE(shell::useCamera()) << "the viewfinder uses the camera";
    ASSERT_TRUE(program().keyPressed("F11"));
    ASSERT_EQ(shell::screenMode(), shell::ScreenMode::full);
    // The next run of this home asks for access again and opens on the walkthrough, as a new process would.
    shell::GlobalSettings::firstLaunch().set(true);
    shell::setAuthorizationStatus(shell::Permission::camera, shell::AuthorizationStatus::notDetermined);
    quit();
    launch();
    // The checks below depend on this: a viewfinder in the new launch could set the same state
    // itself, and they would no longer tell old state from new.
    ASSERT_FALSE(viewfinder()) << "the walkthrough is up";
    EXPECT_FALSE(shell::useCamera()) << "no viewfinder of this launch uses the camera";
    EXPECT_EQ(shell::screenMode(), shell::ScreenMode::regular);
    EXPECT_FALSE(shell::thereAreFrameMarkings());
}

}
}
