// The keys a desktop user presses: Escape closes what the close cross closes or goes back as a back arrow does, F11
// turns the viewfinder's full screen on and off, Ctrl+Q quits as closing the window does, saving what is under way as
// the program does when it resigns.

#include "tests/journeys/JourneyFixture.h"

#include "app/controls/GalleryProjectButton.h"
#include "app/controls/StandardButton.h"
#include "app/help/HelpOverlay.h"
#include "app/help/MainMenuButton.h"
#include "app/help/OptionsViewController.h"
#include "app/looks/FilterCollectionViewCell.h"
#include "app/looks/LUTSViewController.h"
#include "app/ui/CloseByKey.h"
#include "platform/ui/ScrollView.h"

#include "app/cameradata/CurrentCameraPackage.h"
#include "app/cameradata/PackageSetup.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/help/ProMenuView.h"
#include "app/shell/FileOperations.h"
#include "app/shell/GlobalFlags.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/ScreenMode.h"
#include "app/viewfinder/IProChoiceView.h"
#include "app/viewfinder/OrvaneProViewController.h"
#include "app/viewfinder/OverlayView.h"
#include "app/viewfinder/ProInterfaceOverlay.h"
#include "app/viewfinder/RighthHandMenu.h"
#include "app/viewfinder/SwipeableCameraButton.h"

namespace test {
namespace {

class KeysJourney : public JourneyFixture {
protected:
    void SetUp() override
    {
        grantAccess();
        launch();
        ASSERT_TRUE(waitForLivePicture());
    }
    orv::ProInterfaceOverlay& bars() const { return *viewfinder()->overlayView()->proInterfaceOverlay(); }
    static int shotCount()
    {
        auto gallery = orv::GalleryHandler::fromModel();
        return gallery ? int(gallery->allImages().size()) : 0;
    }
};

TEST_F(KeysJourney, EscapeClosesWhatTheCloseCrossCloses)
{
    key("Escape");
    EXPECT_EQ(topScreen(), viewfinder()) << "on the viewfinder there is nothing to close";

    // The main menu, an overlay with its growing close button.
    tap(*bars().menuButton());
    advance(1.5);
    ASSERT_TRUE(findView<orv::ProMenuView>());
    key("Escape");
    advance(1.5);
    EXPECT_FALSE(findView<orv::ProMenuView>()) << "the menu closed";

    // A screen presented over the viewfinder, with the pop-ups' cross: the camera picker the bar's camera name
    // opens.
    ASSERT_TRUE(tapText(program().setup()->package()->currentCamera()->sensorName));
    advance(2);
    ASSERT_NE(topScreen(), viewfinder());
    screenshot("keys-picker-before-escape");
    key("Escape");
    advance(1.5);
    EXPECT_EQ(topScreen(), viewfinder()) << "the presented screen closed";
}

TEST_F(KeysJourney, EscapeClosesAPageByItsCornerClose)
{
    // The gallery settings, under the settings page, close with the corner icon of the pages.
    ASSERT_TRUE(chooseMenuEntry(orv::TesselMenuChoice::cameraSettings));
    auto options = std::dynamic_pointer_cast<orv::OptionsViewController>(topScreen());
    ASSERT_TRUE(options) << "the settings page";
    options->scroller()->setContentOffset({ 0, 10000 });
    advance(0.5);
    tap(*options->gallerySettingsButton());
    advance(1.5);
    ASSERT_TRUE(findViewByText("GALLERY SETTINGS"));
    key("Escape");
    advance(1.5);
    EXPECT_FALSE(findViewByText("GALLERY SETTINGS")) << "Escape closed the gallery settings";
    EXPECT_EQ(topScreen(), options) << "back on the settings page";
}

TEST_F(KeysJourney, EscapeGoesBackFromAPageByItsTitleBarsBackArrow)
{
    // The settings page has no close, only the back arrow of its title bar.
    ASSERT_TRUE(chooseMenuEntry(orv::TesselMenuChoice::cameraSettings));
    auto options = std::dynamic_pointer_cast<orv::OptionsViewController>(topScreen());
    ASSERT_TRUE(options) << "the settings page";
    ASSERT_FALSE(orv::visibleCloseCross(options->view()));
    key("Escape");
    advance(1.5);
    EXPECT_EQ(topScreen(), viewfinder()) << "Escape went back from the settings page as its back arrow does";
    key("Escape");
    advance(1.5);
    EXPECT_EQ(topScreen(), viewfinder()) << "and on the viewfinder there is nothing to go back from";
}

TEST_F(KeysJourney, EscapeLeavesTheGalleryForTheViewfinderAsItsHomeIconDoes)
{
    tap(*bars().galleryButton());
    ASSERT_TRUE(waitFor([&] { return topScreen() != viewfinder(); }));
    advance(2);
    auto gallery = topScreen();
    ASSERT_FALSE(orv::visibleCloseCross(gallery->view())) << "the gallery's way out is its home icon";
    screenshot("keys-gallery-before-escape");
    key("Escape");
    ASSERT_TRUE(waitFor([&] { return topScreen() == viewfinder(); })) << "Escape went home";
}

TEST_F(KeysJourney, TheArrowsTurnTheGallerysShotsAndDeleteAsksAsItsBinDoes)
{
    // Two stills at two focal lengths, so the page shown says which it is.
    ASSERT_TRUE(takeStills(1));
    tap(*bars().plus());
    advance(1);
    ASSERT_TRUE(takeStills(1));
    ASSERT_EQ(shotCount(), 2);
    tap(*bars().galleryButton());
    ASSERT_TRUE(waitFor([&] { return topScreen() != viewfinder(); }));
    advance(2);
    ASSERT_FALSE(findViewContainingText("18mm")) << "the newest shot, at the longer lens, is shown";
    screenshot("keys-gallery-newest");
    struct Step {
        const char* key;
        bool first;
        const char* what;
    };
    const Step steps[] = {
        { "Left", true, "Left turned to the shot before" },
        { "Left", true, "and stays at the first" },
        { "Right", false, "Right turned back to the newest" },
    };
    for (const auto& step : steps) {
        key(step.key);
        advance(1);
        EXPECT_EQ(findViewContainingText("18mm") != nullptr, step.first) << step.what;
    }
    key("Delete");
    advance(1);
    ASSERT_TRUE(findViewByText("ARE YOU SURE?")) << "Delete asks as the bin does";
    screenshot("keys-gallery-delete-asks");
    key("Delete");
    key("Left");
    advance(1);
    key("Escape");
    advance(1);
    EXPECT_FALSE(findViewByText("ARE YOU SURE?")) << "Escape cancelled the question";
    EXPECT_EQ(shotCount(), 2) << "nothing was deleted";
    EXPECT_FALSE(findViewContainingText("18mm")) << "the keys under the question turned nothing";
}

TEST_F(KeysJourney, EscapeAndReturnLeaveAShotsTextPopUpAsItsSaveDoesKeepingWhatWasTyped)
{
    ASSERT_TRUE(takeStills(1));
    tap(*bars().galleryButton());
    ASSERT_TRUE(waitFor([&] { return topScreen() != viewfinder(); }));
    advance(2);
    tap(gfx::Point { 196, 797 }); // the bar's shot information icon, beside the picture's
    advance(1.5);
    ASSERT_TRUE(findViewByText("Shot Description")) << "the shot's information page";
    struct Step {
        const char* typed;
        std::vector<const char*> keys;
        const char* what;
    };
    // Each "ADD" opens its text's pop-up: the notes' is drawn below the description's, and goes once they are set.
    const Step steps[] = {
        { "Wide on the hill", { "Escape" }, "Escape, typing the notes" },
        { "Dusk", { "Return", "Return" }, "Return, once a first Return has ended the description's typing" },
    };
    for (const auto& step : steps) {
        ASSERT_TRUE(tapText("ADD")) << step.what;
        advance(1.5);
        ASSERT_TRUE(findViewByText("SAVE")) << step.what << ": the pop-up is up";
        ASSERT_TRUE(type(step.typed)) << step.what;
        for (const char* name : step.keys) {
            key(name);
            advance(0.5);
        }
        advance(1);
        EXPECT_FALSE(findViewByText("SAVE")) << step.what << " left the pop-up";
        EXPECT_TRUE(findViewByText(step.typed)) << step.what << " kept what was typed";
    }
}

TEST_F(KeysJourney, EscapeAndReturnTakeTheShotPlansCheckToTheShotsLocationAsItsWayOutDoes)
{
    ASSERT_TRUE(takeStills(1));
    tap(*bars().galleryButton());
    ASSERT_TRUE(waitFor([&] { return topScreen() != viewfinder(); }));
    advance(2);
    auto size = host().profile().screenSize;
    auto openCheck = [&] {
        // From the shot's picture (the bar's picture icon), the export icon at the bar's right, beside the bin, and
        // its shot plan: the shot's position and date are checked first.
        tap(gfx::Point { 148, 797 });
        advance(1.5);
        tap(gfx::Point { size.width - 82, size.height - 21 });
        advance(1.5);
        ASSERT_TRUE(tapText("SHOT PLAN"));
        advance(2);
        ASSERT_TRUE(findViewContainingText("Shot Plan requires verification"));
    };
    struct Step {
        const char* passedOver; // A key that leaves the check up, or none.
        const char* leaves;
        bool confirmable;
        const char* what;
    };
    const Step steps[] = {
        // A shot whose map was never shown: EDIT METADATA is the one button, which Return presses.
        { nullptr, "Return", false, "Return, the one button" },
        // Its map shown on the location page, the plan may be confirmed too: Return is left to the user's click.
        { "Return", "Escape", true, "Escape, beside the confirmation" },
    };
    for (const auto& step : steps) {
        openCheck();
        EXPECT_EQ(findViewByText("CONFIRM METATDATA") != nullptr, step.confirmable) << step.what;
        if (step.passedOver) {
            key(step.passedOver);
            advance(2);
            EXPECT_TRUE(findViewContainingText("Shot Plan requires verification"))
                << step.what << ": " << step.passedOver;
        }
        key(step.leaves);
        advance(2);
        EXPECT_FALSE(findViewContainingText("Shot Plan requires verification")) << step.what << " left the check";
        EXPECT_TRUE(findViewByText("SHOOT LOCATION")) << step.what << " went to the shot's location";
    }
}

TEST_F(KeysJourney, EscapeClosesThePanelsOverTheViewfinderAsATapBesideThemDoes)
{
    // The exposure wheel, from the right-hand menu.
    auto& overlay = *viewfinder()->overlayView();
    tap(*overlay.rightHandMenu()->exposureButton());
    advance(1.5);
    ASSERT_TRUE(findViewByText("EXP.")) << "the exposure panel is open";
    ASSERT_FALSE(orv::visibleCloseCross(viewfinder()->view())) << "with no close of its own";
    key("Escape");
    advance(1.5);
    EXPECT_FALSE(findViewByText("EXP.")) << "Escape closed it";
    EXPECT_FALSE(overlay.exposureView());
    EXPECT_EQ(shell::screenMode(), shell::ScreenMode::regular) << "and only it";

    // The lens adapters' chooser, from the main menu.
    auto adapter = shell::GlobalSettingsiCloud::currentSupplimentaryLens().get();
    ASSERT_TRUE(chooseMenuEntry(orv::TesselMenuChoice::iPro));
    advance(1.5);
    ASSERT_TRUE(findView<orv::IProChoiceView>()) << "the adapters' chooser is open";
    ASSERT_FALSE(orv::visibleCloseCross(viewfinder()->view()));
    key("Escape");
    advance(1.5);
    EXPECT_FALSE(findView<orv::IProChoiceView>()) << "Escape closed it";
    EXPECT_EQ(shell::GlobalSettingsiCloud::currentSupplimentaryLens().get(), adapter) << "choosing nothing";

    // The labels the question mark shows over the controls, a page a tap: Escape ends them at once.
    tap(*bars().helpButton());
    advance(1.5);
    ASSERT_TRUE(findView<orv::HelpOverlay>()) << "the help labels are shown";
    ASSERT_TRUE(findViewByText("Menu"));
    key("Escape");
    advance(1.5);
    EXPECT_FALSE(findView<orv::HelpOverlay>()) << "Escape ended the help";
    EXPECT_EQ(topScreen(), viewfinder());
}

TEST_F(KeysJourney, DeletePressesAScreensOneBinButNoneOfARowsDeletes)
{
    // The looks page: its bar's bin turns the deletes of the looks on.
    tap(*viewfinder()->overlayView()->rightHandMenu()->filterButton());
    ASSERT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<orv::LUTSViewController>(topScreen()) != nullptr; }));
    auto looks = std::dynamic_pointer_cast<orv::LUTSViewController>(topScreen());
    advance(1.5);
    ASSERT_FALSE(looks->deleteMode());
    key("Delete");
    advance(1);
    ASSERT_TRUE(looks->deleteMode()) << "Delete pressed the bin";
    // Now each look has a delete of its own beside the bin: the key cannot tell which is meant.
    auto rowDelete = findView<orv::SimpleMenuButton>([&](const orv::SimpleMenuButton& button) {
        return button.simpleButtonType() == orv::SimpleButtonType::deleteButton
            && &button != looks->deleteButton().get();
    });
    ASSERT_TRUE(rowDelete) << "a look's own delete shows";
    auto shownTexts = visibleTexts();
    screenshot("keys-looks-deletes");
    key("Delete");
    advance(1);
    EXPECT_TRUE(looks->deleteMode()) << "the key pressed neither the bin nor a look's delete";
    EXPECT_EQ(visibleTexts(), shownTexts) << "every look is still there";
}

TEST_F(KeysJourney, F11TurnsTheViewfindersFullScreenOnAndOff)
{
    ASSERT_EQ(shell::screenMode(), shell::ScreenMode::regular);
    key("F11");
    advance(1);
    EXPECT_EQ(shell::screenMode(), shell::ScreenMode::full);
    screenshot("keys-full-screen");
    key("F11");
    advance(1);
    EXPECT_EQ(shell::screenMode(), shell::ScreenMode::regular);
}

TEST_F(KeysJourney, CtrlQQuitsAndKeepsTheMovieBeingRecorded)
{
    // A movie under way.
    auto& shutter = *bars().swipableCameraButton();
    auto frame = shutter.convertRectTo(shutter.bounds(), nullptr);
    drag({ frame.minX() + 8, frame.midY() }, { frame.maxX() - 8, frame.midY() });
    advance(0.5);
    ASSERT_TRUE(shutter.recordVideo());
    tap(shutter);
    ASSERT_TRUE(recorded(3));

    key("Q", false, true);
    ASSERT_TRUE(quitAsked()) << "Ctrl+Q asks the program to end";
    quit();

    launch();
    ASSERT_TRUE(waitFor([&] { return shotCount() == 1; })) << "the movie is in the gallery";
    auto movie = orv::GalleryHandler::fromModel()->lastImageRecorded();
    ASSERT_TRUE(movie);
    EXPECT_TRUE(movie->recordMovies());
    auto file = shell::fullPathForItem(movie->movieName());
    std::error_code error;
    EXPECT_GT(std::filesystem::file_size(file, error), 0u) << "the movie was finished and written: " << file;
}

}
}
