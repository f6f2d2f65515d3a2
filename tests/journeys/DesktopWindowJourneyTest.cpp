// The window as a desktop window: another window taking the keyboard leaves the recording and the live picture's
// sharing running, minimising the window stops them as leaving the screen does, and the keys a desktop user presses
// in a dialog (Escape, Return) do what its buttons do.

#include "tests/journeys/JourneyFixture.h"

#include "app/alerts/AlertViewWithTextInput.h"
#include "app/capture/CaptureManager.h"
#include "app/capture/ThreadSafeImageView.h"
#include "app/controls/CameraFormatButton.h"
#include "app/controls/GalleryProjectButton.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/gallerydata/ProjectFolder.h"
#include "app/gallerydata/SceneFolder.h"
#include "app/help/MainMenuButton.h"
#include "app/help/OptionsViewController.h"
#include "app/help/ProMenuView.h"
#include "app/shell/GlobalFlags.h"
#include "app/shell/Permissions.h"
#include "app/shell/ScreenMode.h"
#include "app/silhouettes/ChooseModelView.h"
#include "app/silhouettes/SilhouettesSceneView.h"
#include "app/viewfinder/OrvaneProViewController.h"
#include "app/viewfinder/OverlayView.h"
#include "app/viewfinder/ProInterfaceOverlay.h"
#include "app/viewfinder/RighthHandMenu.h"
#include "app/viewfinder/SwipeableCameraButton.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

#include <fmt/core.h>

#include <cmath>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

namespace test {
namespace {

class DesktopWindowJourney : public JourneyFixture {
protected:
    DesktopWindowJourney()
    {
        // The sharing keeps to the loopback interface, under a service name of this run alone.
        auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        m_settings = {
            { "ORVANE_NEARBY_INTERFACE", "127.0.0.1" },
            { "ORVANE_NEARBY_SERVICE", fmt::format("desktop-{}-{:x}", ::getpid(), uint64_t(stamp) & 0xffffff) },
        };
        for (const auto& [name, value] : m_settings)
            ::setenv(name.c_str(), value.c_str(), 1);
    }
    ~DesktopWindowJourney() override
    {
        quit();
        for (const auto& [name, value] : m_settings)
            ::unsetenv(name.c_str());
    }
    void SetUp() override
    {
        grantAccess();
        launch();
        ASSERT_TRUE(waitForLivePicture());
    }

    orv::OverlayView& overlay() const { return *viewfinder()->overlayView(); }
    bool recording() const { return overlay().captureManager()->recordingVideo(); }
    bool streaming() const { return program().model()->isStreaming(); }
    /// Whether the preview shows new camera pictures over the next second.
    bool previewRuns()
    {
        auto preview = viewfinder()->previewView();
        int before = preview->imageCount();
        return waitFor([&] { return preview->imageCount() >= before + 5; });
    }

    /// Shares the live picture: the streaming menu's "SHARE STREAM", then "These Devices" (no device is near).
    void shareTheLivePicture()
    {
        tap(*overlay().rightHandMenu()->remoteButton());
        advance(1);
        ASSERT_TRUE(tapText("SHARE STREAM"));
        advance(1.5);
        ASSERT_TRUE(tapText("These Devices"));
        advance(1);
        ASSERT_TRUE(streaming());
    }

    /// Starts a movie with the shutter, as the user does: a swipe to the video side, then a tap.
    void startAMovie()
    {
        auto& shutter = *overlay().proInterfaceOverlay()->swipableCameraButton();
        auto frame = shutter.convertRectTo(shutter.bounds(), nullptr);
        drag({ frame.minX() + 8, frame.midY() }, { frame.maxX() - 8, frame.midY() });
        advance(0.5);
        ASSERT_TRUE(shutter.recordVideo());
        tap(shutter);
        ASSERT_TRUE(waitFor([&] { return recording(); }));
    }

    std::map<std::string, std::string> m_settings;
};

/// A first run: the walkthrough asks for access.
class DesktopWindowJourneyFirstRun : public JourneyFixture { };

TEST_F(DesktopWindowJourney, FocusOnAnotherWindowKeepsTheRecordingAndTheSharingMinimisingStopsThem)
{
    auto gallery = orv::GalleryHandler::fromModel();
    ASSERT_TRUE(gallery);
    auto shots = gallery->allImages().size();
    shareTheLivePicture();
    startAMovie();

    // The user clicks into a script beside the program: the window loses the keyboard, and stays on screen.
    host().reportActivity(host::WindowActivity::unfocused);
    advance(5);
    EXPECT_TRUE(recording()) << "the recording goes on";
    EXPECT_TRUE(streaming()) << "the sharing goes on";
    EXPECT_TRUE(previewRuns()) << "the preview goes on";
    EXPECT_EQ(ui::Application::shared().state(), ui::ApplicationState::active);
    host().reportActivity(host::WindowActivity::focused);
    advance(1);
    EXPECT_TRUE(recording());
    EXPECT_TRUE(streaming());

    // Minimised, the window leaves the screen: the recording is stopped and kept, the sharing and the preview stop.
    host().reportActivity(host::WindowActivity::unfocused);
    host().reportActivity(host::WindowActivity::hidden);
    EXPECT_EQ(ui::Application::shared().state(), ui::ApplicationState::background);
    ASSERT_TRUE(waitFor([&] { return !recording() && !overlay().savingMedia(); })) << "the recording stopped";
    EXPECT_TRUE(waitFor([&] { return !streaming(); })) << "the sharing stopped";
    ASSERT_TRUE(waitFor([&] { return gallery->allImages().size() == shots + 1; })) << "the movie is kept";
    EXPECT_TRUE(gallery->lastImageRecorded()->recordMovies());
    auto preview = viewfinder()->previewView();
    advance(1);
    int stopped = preview->imageCount();
    advance(2);
    EXPECT_LE(preview->imageCount(), stopped + 1) << "the preview stopped";

    // Shown again, the viewfinder starts up again.
    host().reportActivity(host::WindowActivity::shown);
    EXPECT_EQ(ui::Application::shared().state(), ui::ApplicationState::active);
    EXPECT_TRUE(previewRuns()) << "the preview is back";
}

TEST_F(DesktopWindowJourney, EscapeLeavesTheFullScreenAndCancelsAlerts)
{
    // F11's full screen.
    key("F11");
    advance(1);
    ASSERT_EQ(shell::screenMode(), shell::ScreenMode::full);
    key("Escape");
    advance(1);
    EXPECT_EQ(shell::screenMode(), shell::ScreenMode::regular) << "Escape leaves the full screen";

    // The custom alert: the camera picker asks whether the lenses stay once a camera is chosen.
    tap(*overlay().proInterfaceOverlay()->cameraButton());
    advance(2);
    ASSERT_TRUE(tapText("RED"));
    advance(2);
    ASSERT_TRUE(tapText("KOMODO 6K"));
    advance(2);
    ASSERT_TRUE(tapText("KOMODO 6K 1.78:1 (6K 16:9)"));
    advance(2);
    ASSERT_TRUE(findViewByText("Currrent Lens Series"));
    key("Escape");
    advance(1);
    EXPECT_FALSE(findViewByText("Currrent Lens Series")) << "Escape cancels the alert";
    EXPECT_NE(topScreen(), viewfinder()) << "and only the alert: the picker is still up";
    key("Escape");
    advance(2);
    EXPECT_EQ(topScreen(), viewfinder()) << "a second Escape closes the picker";

    // An input alert, its field taking the keys: a look file opened with the program asks for the look's name.
    auto file = home() / "Dusk.cube";
    {
        std::ofstream out(file);
        out << "TITLE \"Dusk\"\nLUT_3D_SIZE 2\n";
        for (int i = 0; i < 8; ++i)
            out << (i & 1) << " " << ((i >> 1) & 1) << " " << ((i >> 2) & 1) << "\n";
    }
    ASSERT_TRUE(ui::Application::shared().handleOpenURL("file://" + file.string()));
    advance(1);
    auto named = findView<orv::AlertViewWithTextInput>();
    ASSERT_TRUE(named) << "the dialog asks for the look's name";
    ASSERT_TRUE(type("Du"));
    key("Escape");
    advance(1);
    EXPECT_FALSE(findView<orv::AlertViewWithTextInput>()) << "one Escape ends the typing and cancels the dialog";
    EXPECT_FALSE(host().window()->isTextInputActive());
}

TEST_F(DesktopWindowJourneyFirstRun, TheWalkthroughGoesOnByReturnAlone)
{
    launch();
    // Each page's one button asks, and the question's Allow answers: Return for both.
    const std::pair<const char*, shell::Permission> questions[] = {
        { "Allow Orvane to use the camera?", shell::Permission::camera },
        { "Allow Orvane to save to your photo library?", shell::Permission::photoLibrary },
        { "Allow Orvane to use the microphone?", shell::Permission::microphone },
    };
    for (const auto& [question, permission] : questions) {
        ASSERT_TRUE(waitFor([&] { return findViewByText("Ask Permission") != nullptr; })) << question;
        advance(1);
        key("Return");
        advance(0.6);
        ASSERT_TRUE(findViewByText(question)) << "Return asked as the page's button does";
        key("Return");
        advance(1.5);
        EXPECT_TRUE(shell::isAuthorized(permission)) << question;
    }
    EXPECT_TRUE(waitFor([&] { return viewfinder() != nullptr; })) << "past the walkthrough, the viewfinder";
}

TEST_F(DesktopWindowJourneyFirstRun, ReturnPressesTheDefaultButtonOfADialogAndNothingWhereThereIsNone)
{
    launch();
    // The access question: "Allow" is the one choice that is not a cancel.
    ASSERT_TRUE(tapText("Ask Permission"));
    advance(0.6);
    ASSERT_TRUE(findViewByText("Allow Orvane to use the camera?"));
    key("Return");
    advance(1.5);
    EXPECT_FALSE(findViewByText("Allow Orvane to use the camera?")) << "Return answered the question";
    EXPECT_TRUE(shell::isAuthorized(shell::Permission::camera)) << "and answered it as Allow does";

    // A refusal's one-button notice: Return is its OK.
    ASSERT_TRUE(tapText("Ask Permission"));
    advance(0.6);
    ASSERT_TRUE(findViewByText("Allow Orvane to save to your photo library?"));
    ASSERT_TRUE(tapText("Don't Allow"));
    advance(1);
    ASSERT_TRUE(findViewContainingText("jump your to the settings"));
    key("Return");
    advance(1.5);
    EXPECT_TRUE(std::dynamic_pointer_cast<orv::OptionsViewController>(topScreen())) << "Return is the notice's OK";
}

TEST_F(DesktopWindowJourney, ReturnLeavesADialogOfTwoChoicesToTheUser)
{
    // The reset's "SURE?" box: RESET or CANCEL, neither the default.
    ASSERT_TRUE(chooseMenuEntry(orv::TesselMenuChoice::resetAll));
    ASSERT_TRUE(findViewByText("SURE?"));
    key("Return");
    advance(1);
    EXPECT_TRUE(findViewByText("SURE?")) << "nothing was reset by a key";
    key("Escape");
    advance(1);
    EXPECT_FALSE(findViewByText("SURE?"));
}

TEST_F(DesktopWindowJourney, ARightButtonDragTurnsAndTiltsTheStandInALeftDragMoves)
{
    tap(*overlay().rightHandMenu()->peopleButton());
    advance(2);
    ASSERT_TRUE(findView<orv::ChooseModelView>()) << "the figure chooser is up";
    screenshot("desktop-window-standins");
    tap(gfx::Point { 84, 152 }); // the first man
    advance(2);
    auto scene = findView<orv::SilhouettesSceneView>();
    ASSERT_TRUE(scene);
    auto figure = scene->currentlySelected();
    ASSERT_TRUE(figure && figure->person());
    auto area = scene->scnView()->convertRectTo(scene->scnView()->bounds(), nullptr);
    gfx::Point middle { area.midX(), area.midY() };
    auto position = figure->position();

    rightDrag(middle, middle + gfx::Point { 90, 60 });
    EXPECT_NEAR(figure->person()->eulerAngles().y, M_PI / 4, 1e-3) << "across turns the figure";
    EXPECT_NEAR(figure->eulerAngles().x, M_PI / 6, 1e-3) << "down tilts it";
    EXPECT_EQ(figure->position(), position) << "and it stays where it stood";
    screenshot("desktop-window-standin-turned");

    drag(middle, middle + gfx::Point { 60, 0 });
    EXPECT_NE(figure->position(), position) << "the left button's drag moves it";
}

TEST_F(DesktopWindowJourney, ReturnConfirmsTheNewProjectAndNewFolderSheets)
{
    tap(*overlay().proInterfaceOverlay()->galleryButton());
    ASSERT_TRUE(waitFor([&] { return topScreen() != viewfinder(); }));
    advance(2);
    ASSERT_TRUE(tapText("Projects"));
    advance(1.5);
    ASSERT_TRUE(tapText("PROJECTS"));
    advance(1.5);
    ASSERT_TRUE(findViewByText("ADD NEW PROJECT"));
    ASSERT_TRUE(type("Night Exterior"));
    key("Return");
    advance(1.5);
    EXPECT_FALSE(findViewByText("ADD NEW PROJECT")) << "Return saved the project and closed the sheet";
    auto gallery = orv::GalleryHandler::fromModel();
    ASSERT_TRUE(waitFor([&] { return findViewByText("Night Exterior") != nullptr; })) << "the project is listed";

    ASSERT_TRUE(tapText("FOLDERS"));
    advance(1.5);
    ASSERT_TRUE(findViewByText("ADD NEW FOLDER"));
    ASSERT_TRUE(type("2"));
    key("Return");
    advance(1.5);
    EXPECT_FALSE(findViewByText("ADD NEW FOLDER")) << "Return saved the folder and closed the sheet";
    screenshot("desktop-window-return-saved-folder");
    auto project = gallery->currentProject();
    ASSERT_TRUE(project);
    auto folders = project->sceneFolders();
    EXPECT_TRUE(std::any_of(folders.begin(), folders.end(), [](const auto& folder) {
        return folder->sceneNumber() == 2;
    })) << "scene 2 is made in the new project";
}

}
}
