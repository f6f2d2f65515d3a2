// The first-run walkthrough: skipping what is granted, asking for each missing access in turn, the warnings on a
// refusal, the hand-over, the sizes on phones and tablets, and a picture of its first page.

#include "app/alerts/AlertView.h"
#include "app/controls/SevenSwitch.h"
#include "app/controls/StandardButton.h"
#include "app/help/IntroViewController.h"
#include "app/help/MonkeyDo.h"
#include "app/help/OptionsViewController.h"
#include "app/shell/Permissions.h"
#include "app/viewkit/StandardLabel.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PopupDialog.h"
#include "platform/ui/PopupDialogButton.h"
#include "platform/ui/ScrollView.h"
#include "tests/app/ui/ScreensFixture.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

using namespace orv;
using shell::AuthorizationStatus;
using shell::Permission;

namespace {

// Puts the walkthrough on screen and plays the system's part. Requests land in asked while their
// callbacks wait in pending, so a test decides when and how each one is answered. Counters record
// the hand-over and the opening of the settings. Pages, warnings and fades need time, so tests
// act, then call advance, then look. The options-page test instead wires requests that are refused
// on the spot, and another passes no requests at all.
struct WalkthroughTest : test::ScreensFixture {
    explicit WalkthroughTest(const char* model = "iPhone8,1")
        : test::ScreensFixture(model)
    {
    }

    test::TempHome home;
    int handOvers = 0;
    int settingsOpened = 0;
    std::vector<Permission> asked;
    // Callbacks not yet called. Keeping them here holds the walkthrough in the waiting state until
    // answer() or the test itself runs one.
    std::vector<AccessRequests::Answer> pending;
    std::shared_ptr<IntroViewController> intro;

    // Expects any permission status to be set beforehand, because the layout pass loads the screen
    // and the walkthrough reads the statuses during that load. Tests may check the first page
    // right after this returns, without advancing time.
    std::shared_ptr<IntroViewController> showWalkthrough()
    {
        AccessRequests requests;
        requests.request = [this](Permission permission, AccessRequests::Answer answer) {
            asked.push_back(permission);
            pending.push_back(std::move(answer));
        };
        requests.openSettings = [this] { ++settingsOpened; };
        intro = IntroViewController::create([this] { ++handOvers; }, requests);
        window->setRootViewController(ui::NavigationController::create(intro));
        window->layoutPass();
        return intro;
    }
    /// The user's answer to the request made last.
    void answer(AuthorizationStatus status)
    {
        // Guards back() on an empty list. The assertion leaves only this helper, so the calling
        // test records the failure and carries on.
        ASSERT_FALSE(pending.empty());
        auto last = pending.back();
        // Cleared before the callback runs, so that a new request made from inside it is kept
        // rather than wiped.
        pending.clear();
        last(status);
    }
    // Searches only the direct subviews of the walkthrough's view, afresh on each call, so a
    // warning drops out of the result once it has been removed from the view.
    std::vector<std::shared_ptr<AlertView>> alerts()
    {
        std::vector<std::shared_ptr<AlertView>> found;
        for (auto& child : intro->view()->subviews()) {
            if (auto alert = std::dynamic_pointer_cast<AlertView>(child))
                found.push_back(alert);
        }
        return found;
    }
};

// Runs the same helpers with a tablet's model identifier, which the base passes on to the screens
// fixture.
struct TabletWalkthroughTest : WalkthroughTest {
    TabletWalkthroughTest()
        : WalkthroughTest("iPad13,8")
    {
    }
};

TEST_F(WalkthroughTest, EverythingGrantedHandsOverWithoutShowingAPage)
{
    for (auto permission : { Permission::camera, Permission::photoLibrary, Permission::microphone })
        shell::setAuthorizationStatus(permission, AuthorizationStatus::authorized);
    // Must exist before the walkthrough is shown, since the expected lines are printed while the
    // screen loads.
    test::ConsoleCapture console;
    showWalkthrough();
    EXPECT_EQ(handOvers, 1) << "during the screen's load";
    EXPECT_TRUE(asked.empty());
    auto lines = console.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "video Authorized"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Audio Authorized"), lines.end());
}

TEST_F(WalkthroughTest, AGrantedCameraGoesStraightToThePhotoLibraryPage)
{
    shell::setAuthorizationStatus(Permission::camera, AuthorizationStatus::authorized);
    showWalkthrough();
    // The opening header is still there after the load because the change of page is queued; the
    // single frame below lets the queue run.
    EXPECT_EQ(intro->headerLabel()->text(), "FIRST WE NEED TO GET BASIC PERMISSIONS");
    advance(1.0 / 60);
    EXPECT_EQ(intro->headerLabel()->text(), "PHOTO LIBRARY") << "on the next turn of the main queue";
    EXPECT_EQ(intro->currentMonkey()->whichMonkey(), MonkeyDo::WhichMonkey::speakNoEvil);
    advance(1);
    EXPECT_NEAR(intro->headerLabel()->alpha(), 1, 1e-9);
    EXPECT_EQ(handOvers, 0);
}

TEST_F(WalkthroughTest, EachMissingAccessIsAskedInTurnAndTheLastEndsInTheViewfinder)
{
    // The recording request never stores a status itself, so each step below depends on the status
    // handed to the callback.
    showWalkthrough();
    EXPECT_EQ(intro->currentMonkey()->whichMonkey(), MonkeyDo::WhichMonkey::seeNoEvil);
    EXPECT_EQ(intro->addDetailButton()->titleLabel()->text(), "Ask Permission");

    tapView(*intro->addDetailButton());
    ASSERT_EQ(asked, std::vector<Permission> { Permission::camera });
    answer(AuthorizationStatus::denied);
    advance(0.1);
    auto shown = alerts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->mainLabel()->text(), IntroViewController::popUpWarning("accessing the camera"));
    // The camera warning's button both closes the alert and opens the settings, but does not move
    // on, so the same access can be asked for again.
    tapView(*shown[0]->cancelButton());
    advance(1);
    EXPECT_EQ(settingsOpened, 1);
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(intro->currentMonkey()->whichMonkey(), MonkeyDo::WhichMonkey::seeNoEvil) << "the camera page stays";

    tapView(*intro->addDetailButton());
    // The system's answer may come from any thread; the walkthrough moves it to the main queue.
    auto grant = pending.back();
    pending.clear();
    // Joined at once, so the callback has returned before the test thread goes on. Its visible
    // effect comes only with the advances below: at 0.2 seconds the old header is fading, and by
    // 0.6 seconds the next page's header is set.
    std::thread([grant] { grant(AuthorizationStatus::authorized); }).join();
    advance(0.2);
    EXPECT_LT(intro->headerLabel()->alpha(), 1) << "the camera page fades out";
    advance(0.4);
    EXPECT_EQ(intro->headerLabel()->text(), "PHOTO LIBRARY");

    advance(1);
    tapView(*intro->addDetailButton());
    ASSERT_EQ(asked.back(), Permission::photoLibrary);
    answer(AuthorizationStatus::limited);
    advance(0.1);
    ASSERT_EQ(alerts().size(), 1u) << "limited access is not enough";
    EXPECT_EQ(alerts()[0]->mainLabel()->text(), IntroViewController::popUpWarning("saving to the Photo Library"));
    tapView(*alerts()[0]->cancelButton());
    advance(1);
    EXPECT_EQ(settingsOpened, 2);

    tapView(*intro->addDetailButton());
    answer(AuthorizationStatus::authorized);
    advance(1);
    EXPECT_EQ(intro->headerLabel()->text(), "MICROPHONE");
    EXPECT_EQ(intro->currentMonkey()->whichMonkey(), MonkeyDo::WhichMonkey::hearNoEvil);
    EXPECT_EQ(intro->mainTextLabel()->text(), "We also need access to the microphone for recording voice notes.");

    tapView(*intro->addDetailButton());
    ASSERT_EQ(asked.back(), Permission::microphone);
    answer(AuthorizationStatus::denied);
    advance(0.1);
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(handOvers, 0);
    // The refusal alone hands nothing over; closing the warning does. Unlike the camera and the
    // photo library, the microphone is not asked for a second time.
    tapView(*alerts()[0]->cancelButton());
    advance(1);
    EXPECT_EQ(handOvers, 1) << "the viewfinder opens without the microphone";
    EXPECT_EQ(settingsOpened, 2) << "the microphone warning does not open the settings";
    // Two requests each for the camera and the photo library, one turned down and one granted,
    // plus a single one for the microphone make five.
    EXPECT_EQ(asked,
        (std::vector<Permission> { Permission::camera, Permission::camera, Permission::photoLibrary,
            Permission::photoLibrary, Permission::microphone }));
}

TEST_F(WalkthroughTest, ARefusalSendsTheUserToTheOptionsPageWhereTheAnswerIsChanged)
{
    // openSettings stays unset here, so the walkthrough has to show its own options page. The
    // request stores the refusal and answers before it returns, still inside the tap.
    AccessRequests requests;
    requests.request = [this](Permission permission, AccessRequests::Answer answer) {
        asked.push_back(permission);
        shell::setAuthorizationStatus(permission, AuthorizationStatus::denied);
        answer(AuthorizationStatus::denied);
    };
    intro = IntroViewController::create([this] { ++handOvers; }, requests);
    auto navigation = ui::NavigationController::create(intro);
    window->setRootViewController(navigation);
    layoutEachFrame = true;
    advance(0.1);
    tapView(*intro->addDetailButton());
    advance(0.1);
    ASSERT_EQ(alerts().size(), 1u);
    tapView(*alerts()[0]->cancelButton());
    advance(1);
    auto options = std::dynamic_pointer_cast<OptionsViewController>(navigation->topViewController());
    ASSERT_TRUE(options) << "OK opens the options page over the walkthrough";

    for (auto permission : { Permission::camera, Permission::photoLibrary, Permission::microphone }) {
        auto toggle = options->accessSwitch(permission);
        ASSERT_TRUE(toggle);
        // Compared with the stored status rather than a fixed value, as only the camera's was set
        // by this test.
        EXPECT_EQ(toggle->isOn(), shell::isAuthorized(permission));
    }
    auto camera = options->accessSwitch(Permission::camera);
    // A null target converts to window coordinates, which makes the rectangle comparable with the
    // window's height.
    auto onScreen = camera->convertRectTo(camera->bounds(), nullptr);
    EXPECT_LE(onScreen.maxY(), window->bounds().height()) << "the camera switch is on screen";
    tapView(*camera);
    advance(1);
    EXPECT_TRUE(shell::isAuthorized(Permission::camera));
    EXPECT_FALSE(shell::isAuthorized(Permission::microphone));

    navigation->popViewController(false);
    advance(0.5);
    // The button reads the stored status again before asking. The switch has changed it to
    // authorized, so this tap moves on and asked keeps its one entry.
    tapView(*intro->addDetailButton());
    advance(1);
    EXPECT_EQ(asked, std::vector<Permission> { Permission::camera }) << "a granted camera is not asked again";
    EXPECT_EQ(intro->headerLabel()->text(), "PHOTO LIBRARY");
}

TEST_F(WalkthroughTest, AGrantedMicrophoneHandsOverOnce)
{
    shell::setAuthorizationStatus(Permission::camera, AuthorizationStatus::authorized);
    shell::setAuthorizationStatus(Permission::photoLibrary, AuthorizationStatus::authorized);
    showWalkthrough();
    advance(0.1);
    EXPECT_EQ(intro->headerLabel()->text(), "MICROPHONE") << "an earlier refusal shows the microphone page again";
    tapView(*intro->addDetailButton());
    answer(AuthorizationStatus::authorized);
    advance(0.1);
    EXPECT_EQ(handOvers, 1);
    // Called directly after the hand-over has already happened, to show that a repeat does not run
    // the callback a second time.
    intro->jumpToOrvane();
    EXPECT_EQ(handOvers, 1);
}

TEST_F(WalkthroughTest, ThePhoneSizes)
{
    showWalkthrough();
    EXPECT_EQ(intro->currentMonkey()->frame().size, (gfx::Size { 100, 100 }));
    EXPECT_EQ(intro->addDetailButton()->frame().size, (gfx::Size { 200, 40 }));
    EXPECT_EQ(intro->fontSize(), 15);
    EXPECT_DOUBLE_EQ(intro->currentMonkey()->frame().origin.y, 20);
}

// Against the phone sizes the monkey doubles from 100 to 200, while the button grows by half, from
// 200 by 40 to 300 by 60.
TEST_F(TabletWalkthroughTest, TheTabletSizes)
{
    showWalkthrough();
    EXPECT_EQ(intro->currentMonkey()->frame().size, (gfx::Size { 200, 200 }));
    EXPECT_EQ(intro->addDetailButton()->frame().size, (gfx::Size { 300, 60 }));
    EXPECT_EQ(intro->fontSize(), 20);
}

TEST_F(WalkthroughTest, WithoutARequesterTheProgramAsksAndRecordsTheAnswer)
{
    // With no requests passed in, the walkthrough presents its own dialog, and asked and pending
    // stay empty.
    intro = IntroViewController::create([this] { ++handOvers; });
    window->setRootViewController(ui::NavigationController::create(intro));
    advance(0.1);
    tapView(*intro->addDetailButton());
    advance(1);
    auto dialog = std::dynamic_pointer_cast<ui::PopupDialog>(intro->presentedViewController());
    ASSERT_TRUE(dialog);
    // Must hold before the second button is indexed below.
    ASSERT_EQ(dialog->buttons().size(), 2u);
    saveScreenshot("walkthrough-ask");
    EXPECT_EQ(dialog->buttons()[1]->titleLabel()->text(), "Allow");
    tapView(*dialog->buttons()[1]);
    advance(1.5);
    // Nothing in this test sets the status, so the value can only come from the Allow button's
    // handling.
    EXPECT_EQ(shell::authorizationStatus(Permission::camera), AuthorizationStatus::authorized);
    EXPECT_EQ(intro->headerLabel()->text(), "PHOTO LIBRARY");
    saveScreenshot("walkthrough-photos");
}

TEST_F(WalkthroughTest, APictureOfTheFirstPage)
{
    showWalkthrough();
    // Gives the first page a second to finish fading in before the picture is taken.
    advance(1);
    saveScreenshot("walkthrough");
}

}
