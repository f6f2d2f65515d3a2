/*
 * Runs the viewfinder inside a launched program and checks where taps, swipes, pinches and menu
 * choices lead, on a plain phone, a phone with a telephoto camera and a tablet. The routing
 * fixture replaces the screens that can be opened with named ones, so a test can read from a name
 * what opened and then go back. Tests call launch() before they touch the overlay, and whatever
 * the launch itself must notice is set up ahead of it. step() gives animations and delayed work
 * their time, so a check placed before a step sees a change still under way. Settings and the
 * screen mode are shared by the process.
 */
#include "tests/app/viewfinder/ViewfinderScreenFixture.h"

#include "app/alerts/AlertView.h"
#include "app/cameradata/BuiltInLooks.h"
#include "app/cameradata/CameraServiceAndUpdate.h"
#include "app/cameradata/FramelineMarkings.h"
#include "app/cameradata/LutObject.h"
#include "app/cameradata/OrvaneCamera.h"
#include "app/controls/CameraFormatButton.h"
#include "app/controls/FilterSlider.h"
#include "app/controls/GalleryProjectButton.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/controls/StandardButton.h"
#include "app/galleryviews/IpadGalleryScroller.h"
#include "app/help/HelpOverlay.h"
#include "app/help/HelpSection.h"
#include "app/help/MenuChoices.h"
#include "app/help/ProMenuView.h"
#include "app/looks/LUTSViewController.h"
#include "app/shell/CameraType.h"
#include "app/shell/DeviceCameraAngles.h"
#include "app/shell/GlobalFlags.h"
#include "app/shell/GlobalSettings.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/MediaFolders.h"
#include "app/viewfinder/CameraMatchView.h"
#include "app/viewfinder/FlippingLensButton.h"
#include "app/viewfinder/LensChangeAlert.h"
#include "app/viewfinder/ProExposureAndWhiteBalance.h"
#include "app/viewfinder/ProInterfaceOverlay.h"
#include "app/viewfinder/RighthHandMenu.h"
#include "app/viewfinder/SteadicamView.h"
#include "app/viewfinder/ThirdsView.h"
#include "app/viewfinder/VideoOverlaysView.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "platform/media/CaptureDevice.h"
#include "platform/store/Context.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PopupDialog.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ValueTrackingSlider.h"
#include "tests/app/viewfinder/OverlayFixture.h"
#include "tests/support/ConsoleCapture.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

// A screen that says which entry made it.
class NamedScreen final : public ui::ViewController {
public:
    static std::shared_ptr<NamedScreen> create(std::string name)
    {
        auto screen = std::shared_ptr<NamedScreen>(new NamedScreen());
        screen->name = std::move(name);
        return screen;
    }
    std::string name;
};

// Stages without a case of their own share one text, so a route to an unexpected stage fails the
// comparison with a readable name.
std::string stageName(orv::NewCameraStage stage)
{
    switch (stage) {
    case orv::NewCameraStage::cameraManufacturer:
        return "picker at camera makers";
    case orv::NewCameraStage::lensManufacturer:
        return "picker at lens makers";
    case orv::NewCameraStage::lensPicker:
        return "picker at lenses";
    default:
        return "picker elsewhere";
    }
}

class ViewfinderRoutingTest : public test::ViewfinderScreenFixture {
protected:
    // The factories are put in place in the constructor, which runs before the launch in the test
    // body. Each returns a new screen on every call.
    ViewfinderRoutingTest()
    {
        m_screens.cameraPicker = [](orv::NewCameraStage stage) { return NamedScreen::create(stageName(stage)); };
        m_screens.favoritesAndRecent = [] { return NamedScreen::create("favourites"); };
        m_screens.helpPage = [] { return NamedScreen::create("help"); };
        // A given time is cut to whole seconds for the name: 1700000123.0 becomes "gallery at
        // 1700000123", which still fits a 32-bit int. Without a time the name is just "gallery".
        m_screens.gallery = [](std::optional<double> which) {
            return NamedScreen::create(which ? "gallery at " + std::to_string(int(*which)) : "gallery");
        };
        m_screens.frameLineList = [] { return NamedScreen::create("frame lines"); };
    }

    /// What the move shows, and back to the viewfinder.
    std::string shownAfter(const std::function<void()>& move)
    {
        // An empty result means that no named screen came up. A controller of another class, such
        // as a dialog, also gives an empty string, and it stays open because only named screens
        // are closed here.
        move();
        step(1);
        std::string shown;
        // The presented controller is looked at first and the top of the navigation stack second,
        // so the prefix tells how the screen was opened as well as which one it was.
        if (auto presented = std::dynamic_pointer_cast<NamedScreen>(viewfinder()->presentedViewController())) {
            EXPECT_EQ(presented->modalPresentationStyle(), ui::ModalPresentationStyle::fullScreen);
            shown = "presented " + presented->name;
            viewfinder()->dismiss(false);
        } else if (auto pushed = std::dynamic_pointer_cast<NamedScreen>(m_program->navigation()->topViewController())) {
            shown = "pushed " + pushed->name;
            m_program->navigation()->popViewController(false);
        }
        // The viewfinder gets a second to return before the next move, since callers run several
        // moves in a row on the same screen.
        step(1);
        return shown;
    }
};

TEST_F(ViewfinderRoutingTest, EachDestinationOpensItsScreenOrNothing)
{
    launch();
    struct Case {
        orv::MoveAwayOptions where;
        const char* shown;
    };
    using M = orv::MoveAwayOptions;
    // Favourites and recent cameras share one screen. The entries with an empty text must leave
    // the viewfinder where it is.
    std::vector<Case> cases {
        { M::formats, "presented picker at camera makers" },
        { M::lensManufacturers, "presented picker at lens makers" },
        { M::lenses, "presented picker at lenses" },
        { M::favorites, "presented favourites" },
        { M::recentCameras, "presented favourites" },
        { M::feedBack, "pushed help" },
        { M::gallery, "pushed gallery" },
        { M::frameOverlays, "pushed frame lines" },
        { M::map, "" },
        { M::editImage, "" },
        { M::editMetaData, "" },
        { M::editPallette, "" },
        { M::connectToRemote, "" },
        { M::editVideo, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(shownAfter([&] { viewfinder()->moveAway(c.where); }), c.shown);
    }
    EXPECT_EQ(shownAfter([&] { viewfinder()->openGallery(1'700'000'123.0); }), "pushed gallery at 1700000123");
}

TEST_F(ViewfinderRoutingTest, RemoteViewingOpensTheStreamingChoice)
{
    launch();
    ASSERT_TRUE(viewfinder()->streaming()) << "the program shares the live picture";
    viewfinder()->moveAway(orv::MoveAwayOptions::orvaneRemote);
    step(1);
    // The dialog is not a named screen, so shownAfter() could not report it and the presented
    // controller is checked directly.
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::PopupDialog>(viewfinder()->presentedViewController()))
        << "explain, share, watch or cancel";
}

TEST_F(ViewfinderRoutingTest, AScreenThatIsNotThereIsReportedOnceAndOpensNothing)
{
    launch();
    viewfinder()->setStreaming(nullptr); // A program without the sharing of the live picture.
    // The capture starts after the launch, so only output from the two attempts below is looked
    // at.
    test::ConsoleCapture console;
    EXPECT_EQ(shownAfter([&] { viewfinder()->moveAway(orv::MoveAwayOptions::orvaneRemote); }), "");
    EXPECT_EQ(shownAfter([&] { overlay().remoteTouched(); }), "");
    auto lines = console.lines();
    // Two different entries ask for the same screen, and the message may appear only once between
    // them. Whole lines are compared, so a change of wording also fails.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "The remote viewing screen is not part of this program yet."), 1);
}

TEST_F(ViewfinderRoutingTest, TheBarsAndTheMenuRouteThroughTheScreen)
{
    launch();
    const auto& bars = *overlay().proInterfaceOverlay();
    // Each tap goes through the real button, so a broken connection between the bars, the overlay
    // and the screen shows up as an empty or wrong name.
    EXPECT_EQ(shownAfter([&] { tapOn(*bars.cameraButton()); }), "presented picker at camera makers");
    EXPECT_EQ(shownAfter([&] { tapOn(*bars.lensManfacturerButton()); }), "presented picker at lens makers");
    EXPECT_EQ(shownAfter([&] { tapOn(*bars.favoritesButton()); }), "presented favourites");
    EXPECT_EQ(shownAfter([&] { tapOn(*bars.galleryButton()); }), "pushed gallery");
    EXPECT_EQ(shownAfter([&] { tapOn(*overlay().rightHandMenu()->frameLinesButton()); }), "pushed frame lines");
    EXPECT_EQ(shownAfter([&] { overlay().menuItemTouched(orv::TesselMenuChoice::bugReport); }), "pushed help");
    tapOn(*bars.menuButton());
    // The menu is expected as the last subview, which is the one in front.
    auto menu = std::dynamic_pointer_cast<orv::ProMenuView>(viewfinder()->view()->subviews().back());
    ASSERT_TRUE(menu) << "the main menu opens over the screen";
    // The delegate is held weakly, hence the lock(). The overlay is cast to the protocol so that
    // both sides of the comparison have the same pointer type.
    EXPECT_EQ(menu->delegate.lock(), std::static_pointer_cast<orv::MainMenuProtocol>(viewfinder()->overlayView()));
    menu->removeFromSuperview();
    // Checked after the whole round of trips, so one return that failed to restore the camera or
    // the volume buttons would show here.
    EXPECT_TRUE(overlay().isSafe()) << "the camera runs again after each return";
    EXPECT_TRUE(viewfinder()->reactToVolume());
}

TEST_F(ViewfinderRoutingTest, FullScreenHidesTheBarsAndASecondToggleBringsThemBack)
{
    launch();
    auto& host = overlay();
    // The frame is kept from before the change, to prove at the end that leaving full screen
    // restores it exactly.
    gfx::Rect regular = viewfinder()->previewView()->frame();
    tapOn(*host.proInterfaceOverlay()->fullscreenButton());
    step(1);
    EXPECT_EQ(shell::screenMode(), shell::ScreenMode::full);
    EXPECT_EQ(host.proInterfaceOverlay()->alpha(), 0);
    EXPECT_EQ(host.rightHandMenu()->alpha(), 0);
    EXPECT_EQ(host.fullscreenOverlay()->alpha(), 1);
    EXPECT_TRUE(viewfinder()->locationButton()->isHidden());
    EXPECT_GT(viewfinder()->previewView()->frame().width(), regular.width()) << "the picture takes the whole holder";
    // The layout is brought up to date before the render, so the image shows the frames of full
    // screen.
    m_host->window()->layoutPass();
    std::filesystem::create_directories(std::filesystem::path(ORV_BINARY_DIR) / "screenshots");
    EXPECT_FALSE(m_host->window()
                     ->render()
                     .writePng(std::filesystem::path(ORV_BINARY_DIR) / "screenshots" / "viewfinder-fullscreen.png")
                     .isError());

    // A tap on the picture leaves full screen instead of focusing.
    tapOn(*host.videoOverlaysView());
    // After 0.2 s the mode has already changed but the menu is still invisible. The second after
    // that lets both the bars and the menu finish.
    step(0.2);
    EXPECT_EQ(shell::screenMode(), shell::ScreenMode::regular);
    EXPECT_EQ(host.rightHandMenu()->alpha(), 0) << "the menu comes back after the bars";
    step(1);
    EXPECT_EQ(host.proInterfaceOverlay()->alpha(), 1);
    EXPECT_EQ(host.rightHandMenu()->alpha(), 1);
    EXPECT_FALSE(viewfinder()->locationButton()->isHidden());
    test::expectRect(viewfinder()->previewView()->frame(), regular);
    // Touches must work again once the transition is over, or the screen would stay dead after
    // full screen.
    EXPECT_TRUE(viewfinder()->view()->isUserInteractionEnabled());
}

TEST_F(ViewfinderRoutingTest, AViewfinderAfterOneLeftInFullScreenStartsWithItsBarsAndGoesFullAtOneTap)
{
    // As an earlier viewfinder of the process left it.
    shell::setScreenMode(shell::ScreenMode::full);
    launch();
    // If the launch kept the old mode, the button would toggle from full to regular, and the
    // single tap below would have the opposite effect.
    EXPECT_EQ(shell::screenMode(), shell::ScreenMode::regular);
    tapOn(*overlay().proInterfaceOverlay()->fullscreenButton());
    step(1);
    EXPECT_EQ(shell::screenMode(), shell::ScreenMode::full);
    EXPECT_EQ(overlay().proInterfaceOverlay()->alpha(), 0);
    EXPECT_EQ(overlay().fullscreenOverlay()->alpha(), 1);
}

TEST_F(ViewfinderRoutingTest, TheSteadicamLevelComesAndGoesWithItsSetting)
{
    launch();
    shell::GlobalSettingsiCloud::steadicamLevel().set(true);
    overlay().updateOverlays();
    // The second update runs with the level already in place. It must find that level and not add
    // another, which the count below confirms.
    overlay().updateOverlays();
    ASSERT_TRUE(overlay().steadicamLevel());
    // The location service holds its delegate weakly. The level is therefore owned elsewhere, and
    // the link must be empty once the setting has removed it.
    EXPECT_EQ(m_program->location()->steadicamDelegate.lock(), overlay().steadicamLevel());
    auto inner = overlay().innerOverlayView()->subviews();
    EXPECT_EQ(std::count(inner.begin(), inner.end(), overlay().steadicamLevel()), 1) << "one level";
    shell::GlobalSettingsiCloud::steadicamLevel().set(false);
    overlay().updateOverlays();
    EXPECT_FALSE(overlay().steadicamLevel());
    EXPECT_FALSE(m_program->location()->steadicamDelegate.lock());
}

TEST_F(ViewfinderRoutingTest, WithNothingMissingTheLibraryQuestionIsNotAsked)
{
    launch();
    // An undisturbed launch leaves this flag false. In the test of the library question, near the
    // end, putting off the answer leaves it true.
    EXPECT_FALSE(shell::GlobalSettings::firstLaunch().get());
    for (const auto& view : viewfinder()->view()->subviews())
        EXPECT_FALSE(std::dynamic_pointer_cast<orv::AlertView>(view)) << "no question over the screen";

    // A warning raised by hand uses the same alert class as the search above and lands among the
    // same subviews, which shows that the search looks in the right place.
    viewfinder()->locationWarning();
    auto alert = std::dynamic_pointer_cast<orv::AlertView>(viewfinder()->view()->subviews().back());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->headerLabel()->text(), "NO LOCATION");
    EXPECT_EQ(alert->mainLabel()->text(), "It looks like we cannot get an accurate location at present.");
}

}

namespace {

// A phone with a telephoto camera.
class ViewfinderCameraChoiceTest : public test::ViewfinderScreenFixture {
protected:
    ViewfinderCameraChoiceTest()
        : ViewfinderScreenFixture("iPhone15,3")
    {
    }
};

TEST_F(ViewfinderCameraChoiceTest, ALongLensSwitchesToTheTelephotoCameraUnderANotice)
{
    launch();
    auto model = m_program->model();
    auto bag = package()->lensBag();
    auto& host = overlay();
    // Winds the bag back to its first lens, so the start does not depend on the default. The loop
    // ends only because nextLens(-1) lowers the index each time.
    while (bag->currentLens() > 0)
        host.nextLens(-1);
    // Notices from this rewinding last 1.4 s, so 1.5 s is enough for them to leave before the
    // search for a new one.
    step(1.5);
    ASSERT_NE(model->deviceType().iphoneCameraType(), shell::CameraType::telephoto);
    // The size is converted to a signed number before 1 is taken off, so an empty bag would give
    // -1 and not a huge value. The bound stops the loop at the last lens, and the assertion then
    // fails where the loop would otherwise run on.
    auto last = std::int64_t(bag->currentLenses().size()) - 1;
    while (model->bestDeviceCameraForCurrentLens() != shell::CameraType::telephoto && bag->currentLens() < last)
        host.nextLens(1);
    ASSERT_EQ(model->deviceType().iphoneCameraType(), shell::CameraType::telephoto) << "the bag reaches a long lens";
    // Read before any time passes, because touches come back as soon as the switch is done.
    EXPECT_FALSE(host.isUserInteractionEnabled()) << "no touches while the camera is switched";
    // This is a copy of the list, and it keeps the notice alive. The iterator can therefore still
    // be used further down, after the notice has left its superview.
    auto notices = host.videoOverlaysView()->subviews();
    // The search runs from the back, so it finds the notice added last, even if an older one were
    // still on its way out.
    auto notice = std::find_if(notices.rbegin(), notices.rend(),
        [](const auto& view) { return std::dynamic_pointer_cast<orv::LensChangeAlert>(view) != nullptr; });
    ASSERT_NE(notice, notices.rend());
    EXPECT_EQ(std::static_pointer_cast<orv::LensChangeAlert>(*notice)->label()->text(), "Switching to Telephoto");
    // The switch takes an unknown time, so the test waits for its two results, touches enabled and
    // the capture camera changed, instead of counting on a fixed step.
    ASSERT_TRUE(waitFor([&] { return host.isUserInteractionEnabled(); }));
    EXPECT_TRUE(
        waitFor([&] { return viewfinder()->captureManager()->currentCameraType() == shell::CameraType::telephoto; }));
    step(1.5);
    EXPECT_FALSE((*notice)->superview()) << "the notice has gone";

    // Going back to the first lens has to choose the camera again. Without this, a switch that
    // works in one direction only would pass.
    while (bag->currentLens() > 0)
        host.nextLens(-1);
    EXPECT_NE(model->deviceType().iphoneCameraType(), shell::CameraType::telephoto) << "back to a shorter camera";
}

}

namespace {

class ViewfinderMenuTest : public test::ViewfinderScreenFixture { };

TEST_F(ViewfinderMenuTest, ALensStepShowsTheMatchCamerasLensForAMoment)
{
    launch();
    auto& host = overlay();
    std::shared_ptr<orv::Camera> other;
    // Takes the first stored camera that differs from the current one, because a match with the
    // same camera would not show that the title comes from the B camera.
    for (const auto& object :
        orv::StaticCameraServiceAndUpdate::create()->fetchEntitiesRequest(orv::EntityType::camera)) {
        auto camera = std::dynamic_pointer_cast<orv::Camera>(object);
        if (camera && camera->uuid() != package()->currentCamera()->uuid) {
            other = camera;
            break;
        }
    }
    ASSERT_TRUE(other);
    package()->switchCameraMatch(orv::OrvaneCamera(other.get()));
    // The card appears in answer to a lens step, so the match alone is not expected to show it.
    host.nextLens(1);
    const auto& label = *host.cameraMatchView();
    EXPECT_FALSE(label.isHidden());
    // Whole millimetres of the match lens, the B camera's title beside them, under the fixed heading.
    const auto& lens = label.lensLabel()->text();
    // Asserted before the number is read, since std::stod throws on text that does not begin with
    // a number.
    ASSERT_TRUE(lens.ends_with("mm")) << lens;
    // std::stod stops at the unit, so "46mm" reads as 46. The tolerance of 0.5 is the most that
    // rounding to whole millimetres can change: a match lens of 46.3 differs by 0.3.
    EXPECT_NEAR(std::stod(lens), package()->cameraMatchLens(), 0.5) << lens;
    EXPECT_EQ(lens.find('.'), std::string::npos) << lens;
    EXPECT_EQ(label.titleLabel()->text(), package()->cameraMatch()->fullTitle());
    EXPECT_EQ(label.header()->text(), "LENS MATCH for B Camera:") << "the heading stays";
    // The card is looked at twice on its way: after 1.0 s it stands at the bottom of its holder,
    // fully visible, and after 2.2 s in all it has faded.
    step(1.0);
    EXPECT_NEAR(label.frame().maxY(), host.cameraMatchHolder()->bounds().height(), 0.5) << "slid up into sight";
    EXPECT_EQ(label.alpha(), 1);
    step(1.2);
    EXPECT_EQ(label.alpha(), 0) << "faded out after a moment";

    package()->removeCameraMatch();
    // With no match left, the next step hides the card outright. Fading changes alpha only, so
    // isHidden() tells the two apart.
    host.nextLens(-1);
    EXPECT_TRUE(label.isHidden());
}

TEST_F(ViewfinderMenuTest, ResetAsksAndThenClearsFrameLinesLooksAndTheWhiteBalance)
{
    launch();
    // Frame lines, filter strength and white balance are all moved away from their defaults first,
    // so that the reset has something to undo in each.
    auto user = orv::CameraServiceAndUpdate::create();
    auto markings = user->newFramelineMarkings();
    markings->setDefaultValues();
    markings->setCurrentMarkings(true);
    ASSERT_FALSE(markings->context()->save().isError());
    shell::GlobalSettingsiCloud::filterMix().set(0.4);
    shell::GlobalSettingsiCloud::manualWhiteBalance().set(true);
    // The overlay has to pick up the new markings before the flag is read, as the flag is set when
    // the holders are rebuilt.
    overlay().updateOverlays();
    ASSERT_TRUE(shell::thereAreFrameMarkings());

    // Climbs from the overlay through its ancestors and looks at the direct children of each, so
    // the alert is found whichever ancestor holds it. Returns null when there is none.
    auto find = [&]() -> std::shared_ptr<orv::AlertView> {
        for (auto view = overlay().superview(); view; view = view->superview())
            for (const auto& child : view->subviews())
                if (auto alert = std::dynamic_pointer_cast<orv::AlertView>(child))
                    return alert;
        return nullptr;
    };
    // The question is raised through the menu here and through resetEverything() below. The first
    // is cancelled and the second confirmed, so both ways in and both answers are covered.
    overlay().menuItemTouched(orv::TesselMenuChoice::resetAll);
    step(1);
    auto alert = find();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->headerLabel()->text(), "SURE?");
    tapOn(*alert->cancelButton());
    step(1);
    EXPECT_EQ(shell::GlobalSettingsiCloud::filterMix().get(), 0.4) << "cancel changes nothing";
    EXPECT_TRUE(shell::thereAreFrameMarkings());

    overlay().resetEverything();
    step(1);
    alert = find();
    ASSERT_TRUE(alert);
    // The first button is the one that confirms.
    tapOn(*alert->buttons().front());
    step(1);
    EXPECT_EQ(shell::GlobalSettingsiCloud::filterMix().get(), 1.0);
    EXPECT_FALSE(shell::GlobalSettingsiCloud::useFilter());
    EXPECT_FALSE(shell::GlobalSettingsiCloud::manualWhiteBalance().get());
    // The frame lines must go from three places: the stored set-ups, the shared flag and the
    // holders on the picture. If one were left, the others would disagree with it.
    EXPECT_TRUE(user->returnCurrentFrameMarkings().empty());
    EXPECT_FALSE(shell::thereAreFrameMarkings());
    EXPECT_TRUE(overlay().videoOverlaysView()->frameMarkings().empty());
}

}

namespace {

TEST_F(ViewfinderMenuTest, ATapOnThePictureFocusesTheCameraThere)
{
    launch();
    auto& host = overlay();
    auto device = host.videoDevice();
    ASSERT_TRUE(device);
    ASSERT_TRUE(device->isFocusPointOfInterestSupported());
    auto guide = host.videoOverlaysView()->thirdsView();
    // Turns fractions of the guide into a point in the window, so (0.5, 0.5) is the middle of the
    // frame whatever size the phone gives it.
    auto at = [&](double fx, double fy) {
        return guide->convertPointTo({ guide->bounds().width() * fx, guide->bounds().height() * fy }, nullptr);
    };
    m_host->tap(at(0.5, 0.5));
    step(0.3);
    EXPECT_NEAR(device->focusPointOfInterest()[0], 0.5, 0.02) << "the middle of the frame is the picture's middle";
    EXPECT_NEAR(device->focusPointOfInterest()[1], 0.5, 0.02);
    EXPECT_EQ(device->focusMode(), media::FocusMode::autoFocus) << "one focus run";

    step(1);
    m_host->tap(at(0.3, 0.7));
    step(0.3);
    auto low = device->focusPointOfInterest();
    // Only the direction is checked for the tap at (0.3, 0.7), because the guide can be smaller
    // than the camera's picture and its fractions then differ from the camera's.
    EXPECT_LT(low[0], 0.5);
    EXPECT_GT(low[1], 0.5) << "a tap low on the left focuses low on the left";
}

TEST_F(ViewfinderMenuTest, WhileStandInsAreEditedTapsOnThePictureNeitherFocusNorStepTheLens)
{
    launch();
    auto& host = overlay();
    auto bag = package()->lensBag();
    // Starting from the first lens means that one swipe must give index 1 exactly.
    while (bag->currentLens() > 0)
        host.nextLens(-1);
    step(1.5);
    auto guide = host.videoOverlaysView()->thirdsView();
    auto centre = guide->convertPointTo({ guide->bounds().midX(), guide->bounds().midY() }, nullptr);
    m_host->drag(centre, { centre.x + 150, centre.y }, 0.2);
    step(0.5);
    // This is asserted to prove that the gesture works at all. Otherwise the same swipe further
    // down could change nothing simply because it was never recognised.
    ASSERT_EQ(bag->currentLens(), 1) << "a swipe to the right takes the next lens";
    auto lens = bag->currentLens();
    // hideMainMenu() begins the editing state and sceneSaved() ends it. The bars, the menu and
    // touches on the guide have to come back together.
    host.hideMainMenu();
    EXPECT_TRUE(host.proInterfaceOverlay()->isHidden());
    EXPECT_TRUE(host.rightHandMenu()->isHidden());
    m_host->drag(centre, { centre.x + 150, centre.y }, 0.2);
    step(0.5);
    EXPECT_EQ(bag->currentLens(), lens) << "a swipe changes nothing";
    host.sceneSaved();
    EXPECT_FALSE(host.proInterfaceOverlay()->isHidden());
    EXPECT_TRUE(guide->isUserInteractionEnabled());
}

TEST_F(ViewfinderMenuTest, TheLocationButtonShowsUntilAFixAndAgainAfterAFailure)
{
    launch();
    const auto& button = *viewfinder()->locationButton();
    // The button's alpha is followed through the three states: no fix, a delivered fix, and a
    // failure after that fix.
    EXPECT_EQ(button.alpha(), 1) << "no fix yet";
    loc::Location fix;
    fix.coordinate = { 51.5, -0.12 };
    fix.horizontalAccuracy = 5;
    fix.timestamp = pf::Date(1'700'000'000);
    m_locationSource->deliver(fix);
    // The button gets 0.6 s to fade out after a fix, but after a failure it must be fully back
    // within 0.1 s.
    step(0.6);
    EXPECT_EQ(button.alpha(), 0);
    m_locationSource->fail(pf::Error { pf::ErrorCode::unavailable, "no satellites" });
    step(0.1);
    EXPECT_EQ(button.alpha(), 1);
}

TEST_F(ViewfinderMenuTest, APinchMovesBetweenTheFixedFocalLengths)
{
    launch();
    auto bag = package()->lensBag();
    while (bag->currentLens() > 0)
        overlay().nextLens(-1);
    step(1.5);
    float start = bag->currentLocalLens();
    double range = std::min<double>(bag->zoomScale(), 200);
    auto guide = overlay().videoOverlaysView()->thirdsView();
    auto centre = guide->convertPointTo({ guide->bounds().midX(), guide->bounds().midY() }, nullptr);
    // The fingers start 60 points apart and end 120 apart: a scale of 2.
    m_host->touchDown({ centre.x - 30, centre.y }, 1);
    // The two fingers carry different numbers, which later moves and releases use to say which
    // finger they mean.
    m_host->touchDown({ centre.x + 30, centre.y }, 2);
    // Each of the ten steps moves both fingers 3 points outwards, so the distance grows by 6
    // points a step, from 60 to 120, over a third of a second.
    for (int i = 1; i <= 10; ++i) {
        step(1.0 / 30);
        m_host->touchMove({ centre.x - 30 - 3 * i, centre.y }, 1);
        m_host->touchMove({ centre.x + 30 + 3 * i, centre.y }, 2);
    }
    m_host->touchUp({ centre.x - 60, centre.y }, 1);
    m_host->touchUp({ centre.x + 60, centre.y }, 2);
    step(0.5);
    (void)range;
    auto lenses = bag->currentLenses();
    EXPECT_GT(bag->currentLocalLens(), start) << "spreading the fingers moves to a longer lens";
    // Compared for exact equality: the result must be one of the listed lenses and not a value
    // between two of them.
    EXPECT_NE(std::find(lenses.begin(), lenses.end(), bag->currentLocalLens()), lenses.end())
        << "one of the bag's fixed focal lengths";
    // The readout in the bar has to follow the pinch as well, not just the bag.
    EXPECT_EQ(overlay().proInterfaceOverlay()->flippingLensButton()->lensMM(), bag->lensMMString());
}

// Each spread doubles the distance between the fingers, and a later one goes on from the focal
// length the earlier one reached.
TEST_F(ViewfinderMenuTest, APinchOnAZoomMovesByHalfItsRangePerDoubling)
{
    launch();
    auto guide = overlay().videoOverlaysView()->thirdsView();
    auto centre = guide->convertPointTo({ guide->bounds().midX(), guide->bounds().midY() }, nullptr);
    // The fingers start 60 points apart and end 120 apart: a scale of 2.
    auto spread = [&] {
        m_host->touchDown({ centre.x - 30, centre.y }, 1);
        m_host->touchDown({ centre.x + 30, centre.y }, 2);
        for (int i = 1; i <= 10; ++i) {
            step(1.0 / 30);
            m_host->touchMove({ centre.x - 30 - 3 * i, centre.y }, 1);
            m_host->touchMove({ centre.x + 30 + 3 * i, centre.y }, 2);
        }
        m_host->touchUp({ centre.x - 60, centre.y }, 1);
        m_host->touchUp({ centre.x + 60, centre.y }, 2);
        step(0.5);
    };
    struct Case {
        const char* series;
        std::vector<float> afterEachSpread;
        const char* why;
    };
    // The first range is 70 - 24 = 46, so a doubling adds 23: 24, 47, 70. The second is 250 - 45 =
    // 205 and is held to 200, so a doubling adds 100: 45, 145, 245, which stops short of the 250
    // end.
    const Case cases[] = {
        { "Spherical Zoom 24-70", { 47, 70 },
            "a 46 mm range from its wide end, half the range a doubling, up to its end" },
        { "Alura Zoom 45-250", { 145, 245 }, "a range over 200 mm counts as 200" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The series is chosen on the picker; the viewfinder comes back to it at the zoom's wide end.
        package()->switchLensBag(c.series);
        // The bag is fetched after the switch, because changing the series changes the current
        // bag.
        auto bag = package()->lensBag();
        ASSERT_TRUE(bag->isZoom()) << c.series;
        reappear();
        step(0.5);
        for (float expected : c.afterEachSpread) {
            spread();
            // The focal length is compared exactly, since the expected values are whole
            // millimetres that a float holds without rounding.
            EXPECT_EQ(package()->lensBag()->zoomMM(), expected) << c.series;
            // The pointers are compared: a pinch changes the zoom inside the bag and must not
            // replace the bag.
            EXPECT_EQ(package()->lensBag(), bag) << "the same bag";
        }
    }
}

}

namespace {

TEST_F(ViewfinderMenuTest, TheExposureWheelMakesRoomAndItsAutoChoiceClosesIt)
{
    launch();
    auto& host = overlay();
    tapOn(*host.rightHandMenu()->exposureButton());
    step(0.6);
    ASSERT_TRUE(host.exposureView());
    EXPECT_EQ(host.proInterfaceOverlay()->alpha(), 0) << "the bars make way";
    EXPECT_EQ(host.videoOverlaysView()->alpha(), 0);
    double strip = host.exposureView()->scroller()->frame().minX();
    // The picture must end at least 50 points to the left of the strip. The 0.01 only allows for
    // rounding.
    EXPECT_LE(viewfinder()->previewView()->frame().maxX(), strip - 50 + 0.01) << "the picture stands beside the strip";

    host.setEverythingToManual();
    // The mode is read from the camera device and the colour from the menu, so the two cannot
    // drift apart unnoticed.
    EXPECT_EQ(host.videoDevice()->exposureMode(), media::ExposureMode::locked);
    EXPECT_COLOR(*host.rightHandMenu()->exposureButton()->colorToUse(), orv::hilightBlue());

    // The auto choice is called directly. It also closes the wheel, so exposureView() is null
    // afterwards and must not be followed.
    host.exposureView()->autoBlock();
    step(1);
    EXPECT_FALSE(host.exposureView());
    EXPECT_EQ(host.videoDevice()->exposureMode(), media::ExposureMode::continuousAutoExposure);
    EXPECT_COLOR(*host.rightHandMenu()->exposureButton()->colorToUse(), orv::appColor());
    EXPECT_EQ(host.proInterfaceOverlay()->alpha(), 1);
    // The preview and its overlays have to share one frame again, or the guide and the frame lines
    // would no longer lie over the picture.
    test::expectRect(viewfinder()->previewView()->frame(), host.videoOverlaysView()->frame());
}

TEST_F(ViewfinderMenuTest, TheHelpExplainsTheBarsTheMenuAndTheTopBarInTurn)
{
    launch();
    tapOn(*overlay().proInterfaceOverlay()->helpButton());
    step(1);
    // The help is expected in front, as the last subview of the viewfinder's view.
    auto help = std::dynamic_pointer_cast<orv::HelpOverlay>(viewfinder()->view()->subviews().back());
    ASSERT_TRUE(help);
    ASSERT_TRUE(help->helpSections());
    // Asserted, because the checks below use at() on the sections.
    ASSERT_EQ(help->helpSections()->size(), 3u);
    EXPECT_EQ(help->helpSections()->at(0).helpItems.size(), 7u);
    EXPECT_EQ(help->helpSections()->at(1).helpOrientation, orv::HelpSection::HelpOrientation::right);
    m_host->window()->layoutPass();
    std::filesystem::create_directories(std::filesystem::path(ORV_BINARY_DIR) / "screenshots");
    EXPECT_FALSE(m_host->window()
                     ->render()
                     .writePng(std::filesystem::path(ORV_BINARY_DIR) / "screenshots" / "viewfinder-help.png")
                     .isError());
    // There is one tap for each of the three sections. The first two move on to the next section,
    // and the help must still be up before every tap.
    for (int tap = 0; tap < 3; ++tap) {
        EXPECT_TRUE(help->superview()) << "still up before tap " << tap + 1;
        tapOn(*help);
        step(1);
    }
    EXPECT_FALSE(help->superview()) << "the third tap closes the help";
}

}

namespace {

TEST_F(ViewfinderMenuTest, TheLookButtonOpensTheStrengthSliderOfAStoredLookOrElseTheLooks)
{
    launch();
    auto& host = overlay();
    // Looks only at direct children of the inner overlay and returns null when no slider is open,
    // so it serves for both opening and closing.
    auto findSlider = [&]() -> std::shared_ptr<orv::FilterSlider> {
        for (const auto& view : host.innerOverlayView()->subviews())
            if (auto slider = std::dynamic_pointer_cast<orv::FilterSlider>(view))
                return slider;
        return nullptr;
    };
    // The setting holds the id of a look. An id that no stored look has must count as no look, and
    // the button then leads to the looks screen.
    shell::GlobalSettingsiCloud::currentFilter().set(std::string("gone"));
    EXPECT_FALSE(host.checkValidFilter()) << "a look no longer stored";
    tapOn(*host.rightHandMenu()->filterButton());
    step(1);
    EXPECT_FALSE(findSlider());
    EXPECT_TRUE(std::dynamic_pointer_cast<orv::LUTSViewController>(m_program->navigation()->topViewController()))
        << "the looks screen instead";
    // The looks screen is closed first, so that the next tap reaches the viewfinder's menu again.
    m_program->navigation()->popViewController(false);
    step(1);

    // A look is stored first and its own id is put in the setting, so the same button now has
    // something to adjust.
    auto look = orv::CameraServiceAndUpdate::create()->newLUT(orv::builtInLookImage("sunset"), "Sunset");
    ASSERT_TRUE(look);
    shell::GlobalSettingsiCloud::currentFilter().set(look->id());
    // A strength other than the full 1.0 shows that the slider opens at the stored value and not
    // at a default.
    shell::GlobalSettingsiCloud::filterMix().set(0.6);
    tapOn(*host.rightHandMenu()->filterButton());
    step(1);
    auto slider = findSlider();
    ASSERT_TRUE(slider);
    EXPECT_NEAR(slider->slider()->value(), 0.6, 1e-6) << "at the stored strength";
    // The delete button is expected to clear the chosen look and to close the slider as well.
    tapOn(*slider->deleteButton());
    step(1.5);
    EXPECT_FALSE(shell::GlobalSettingsiCloud::useFilter()) << "the look is cleared";
    EXPECT_FALSE(findSlider());
}

}

namespace {

TEST_F(ViewfinderMenuTest, ShotFilesWithoutRowsRaiseTheLibraryQuestionUntilItIsAnswered)
{
    // With media kept on the device, the local folder is the one that counts, so the files go
    // there. They must exist before the launch, which is when the question is raised.
    shell::GlobalSettings::mediaInCloud().set(false);
    auto folder = shell::localFolderPath();
    std::filesystem::create_directories(folder);
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete on disk before the program starts.
    for (const char* name : { "1700000001.plist", "1700000002.plist", "1700000003.plist" })
        std::ofstream(folder / name) << "<plist/>";
    launch();
    std::shared_ptr<orv::AlertView> question;
    // The loop does not stop at the first match, so with several alerts it keeps the one in front.
    for (const auto& view : viewfinder()->view()->subviews())
        if (auto alert = std::dynamic_pointer_cast<orv::AlertView>(view))
            question = alert;
    ASSERT_TRUE(question);
    EXPECT_EQ(question->headerLabel()->text(), "Import Files?");
    ASSERT_EQ(question->buttons().size(), 3u);
    tapOn(*question->buttons().back()); // "MAYBE LATER"
    step(1);
    // Putting the question off must leave this flag set, because it is what brings the question
    // back.
    EXPECT_TRUE(shell::GlobalSettings::firstLaunch().get()) << "asked again at the next launch";
    EXPECT_FALSE(question->superview());
}

}

namespace {

class ViewfinderTabletTest : public test::ViewfinderScreenFixture {
protected:
    ViewfinderTabletTest()
        : ViewfinderScreenFixture("iPad13,8")
    {
    }
};

TEST_F(ViewfinderTabletTest, TheBarsSpanTheScreenAndTheStripLiesBelowThePicture)
{
    launch();
    auto& host = overlay();
    auto bars = host.rectForInterface();
    EXPECT_EQ(bars.width(), host.bounds().width()) << "as wide as the whole screen";
    // The interface reaches from the top of the screen to 50 points below the picture, which
    // leaves the space beneath it for the strip.
    EXPECT_NEAR(bars.height(), host.videoOverlaysView()->frame().maxY() + 50, 0.01)
        << "down to a 50-point bar below the picture";
    ASSERT_TRUE(host.scroller());
    // The overlay and the strip must refer to the same gallery scroller, or a change made through
    // one would not show in the other.
    EXPECT_EQ(host.galleryScroller(), host.scroller()->galleryScroller());
    EXPECT_EQ(host.scroller()->delegate(), std::static_pointer_cast<orv::GalleryScrollerProtocol>(viewfinder()));
    EXPECT_FALSE(viewfinder()->reactToVolume()) << "the volume buttons are no shutter on a tablet";
    m_host->window()->layoutPass();
    std::filesystem::create_directories(std::filesystem::path(ORV_BINARY_DIR) / "screenshots");
    EXPECT_FALSE(m_host->window()
                     ->render()
                     .writePng(std::filesystem::path(ORV_BINARY_DIR) / "screenshots" / "viewfinder-tablet.png")
                     .isError());
}

}
