// The second hour of a new user: the camera and lens pickers, the frame-line editor, calibration and trimming a
// movie, each used through its screens by taps and keys.

#include "tests/journeys/JourneyFixture.h"

#include "app/cameradata/CurrentCameraPackage.h"
#include "app/cameradata/LensBag.h"
#include "app/cameradata/PackageSetup.h"
#include "app/controls/CameraFormatButton.h"
#include "app/controls/GalleryProjectButton.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/controls/SwiftUIPlainIcon.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/help/MainMenuButton.h"
#include "app/help/MenuChoices.h"
#include "app/help/ProMenuView.h"
#include "app/shell/Model.h"
#include "app/videoedit/SASliderLeft.h"
#include "app/videoedit/SAVideoRangeSlider.h"
#include "app/viewfinder/OrvaneProViewController.h"
#include "app/viewfinder/OverlayView.h"
#include "app/viewfinder/ProInterfaceOverlay.h"
#include "app/viewfinder/RighthHandMenu.h"
#include "app/viewfinder/SwipeableCameraButton.h"
#include "app/viewfinder/VideoOverlaysView.h"
#include "platform/media/MovieReader.h"
#include "platform/ui/TextField.h"

#include <cmath>

namespace test {
namespace {

struct SecondHourJourney : JourneyFixture {
    void SetUp() override
    {
        grantAccess();
        launch();
        ASSERT_TRUE(waitForLivePicture());
    }
    orv::ProInterfaceOverlay& bars() const { return *viewfinder()->overlayView()->proInterfaceOverlay(); }
    /// Taps the cross at the right end of a full-screen picker's top bar.
    void closePicker()
    {
        tap(gfx::Point { host().profile().screenSize.width - 40, 20 });
        advance(2);
    }
};

TEST_F(SecondHourJourney, TheCameraAndLensPickersChangeWhatTheViewfinderFrames)
{
    EXPECT_TRUE(findViewByText("ALEXA 35"));
    auto package = orv::currentCameraPackage();
    ASSERT_TRUE(package);

    // The camera: maker, model, format.
    tap(*bars().cameraButton());
    advance(2);
    ASSERT_TRUE(findViewByText("DIGITAL")) << "the camera picker is up";
    ASSERT_TRUE(tapText("RED"));
    advance(2);
    ASSERT_TRUE(tapText("KOMODO 6K"));
    advance(2);
    ASSERT_TRUE(tapText("KOMODO 6K 1.78:1 (6K 16:9)"));
    advance(2);
    ASSERT_TRUE(findViewByText("Currrent Lens Series")) << "the picker asks whether the lenses stay";
    ASSERT_TRUE(tapText("Done"));
    advance(2);
    screenshot("second-hour-camera-chosen");
    EXPECT_EQ(topScreen(), viewfinder()) << "back on the viewfinder";
    EXPECT_TRUE(findViewByText("KOMODO 6K")) << "the bar names the camera chosen";
    EXPECT_TRUE(findViewByText("1.78:1 (6K 16:9)")) << "and its format";
    EXPECT_FALSE(findViewByText("ALEXA 35"));
    EXPECT_NEAR(orv::currentCameraPackage()->sensorAspectRatio(), 16.0 / 9, 0.01) << "the picture takes the format";

    // The lenses: maker, series, the focal lengths carried.
    tap(*bars().lensManfacturerButton());
    advance(2);
    ASSERT_TRUE(findViewByText("Pick your Lens Manufacturer"));
    ASSERT_TRUE(tapText("Cooke"));
    advance(2);
    ASSERT_TRUE(tapText("S4/i"));
    advance(2);
    ASSERT_TRUE(findViewByText("CUSTOM FOCAL LENGTH")) << "the series' focal lengths are offered";
    ASSERT_TRUE(findViewByText("135mm"));
    closePicker();
    screenshot("second-hour-lenses-chosen");
    EXPECT_EQ(topScreen(), viewfinder());
    EXPECT_TRUE(findViewByText("S4/i")) << "the bar names the series";
    EXPECT_TRUE(findViewByText("Cooke"));
    EXPECT_FALSE(findViewByText("Spherical Primes"));

    // The plus steps to the series' next length, the readout following.
    auto lens = orv::currentCameraPackage()->lensBag()->lensMMString();
    tap(*bars().plus());
    advance(1);
    auto next = orv::currentCameraPackage()->lensBag()->lensMMString();
    EXPECT_NE(next, lens) << "the next length of the series";
    EXPECT_TRUE(findViewByText(next));
}

}
}

namespace test {
namespace {

/// How many pixels of a column of window points are near pure white.
int whiteInColumn(const gfx::Image& picture, double x, double top, double bottom, double scale)
{
    int white = 0;
    for (double y = top; y < bottom; y += 0.5) {
        auto colour = picture.pixelColor(int(x * scale), int(y * scale));
        white += colour.red() > 0.95 && colour.green() > 0.95 && colour.blue() > 0.95;
    }
    return white;
}

TEST_F(SecondHourJourney, AFrameLineSetUpMadeInTheEditorFramesTheViewfinder)
{
    double scale = host().profile().scale;
    auto picture = viewfinder()->overlayView()->videoOverlaysView();
    auto area = picture->convertRectTo(picture->bounds(), nullptr);
    // A column near the picture's left edge, through sky and grass: no white of the scene's own.
    double x = area.minX() + area.width() * 0.1;
    int before = whiteInColumn(screenshot("second-hour-no-frame-lines"), x, area.minY() + 2, area.maxY() - 2, scale);

    tap(*viewfinder()->overlayView()->rightHandMenu()->frameLinesButton());
    advance(2);
    screenshot("second-hour-frame-line-list");
    ASSERT_TRUE(waitFor([&] { return findViewByText("ADD OR EDIT FRAMELINES") != nullptr; })) << "the list of set-ups";
    ASSERT_TRUE(tapText("ADD"));
    advance(2);
    ASSERT_TRUE(findViewByText("Aspect Ratio: 1.78:1 / Image Scaling: 100%")) << "the editor with a new set-up";
    ASSERT_TRUE(tapText("1.78"));
    advance(2);
    ASSERT_TRUE(findViewByText("ASPECT RATIO")) << "the ratios' panel";
    ASSERT_TRUE(tapText("2.39"));
    advance(2);
    EXPECT_TRUE(findViewByText("Aspect Ratio: 2.39:1 / Image Scaling: 100%")) << "the editor follows at once";
    screenshot("second-hour-frame-line-editor");
    tap(gfx::Point { host().profile().screenSize.width - 25, 22 }); // the panel's cross
    advance(2);
    EXPECT_FALSE(findViewByText("ASPECT RATIO"));
    tap(gfx::Point { 30, 20 }); // the editor's back arrow
    advance(2);
    ASSERT_TRUE(findViewByText("ADD OR EDIT FRAMELINES"));
    EXPECT_TRUE(findViewByText("Aspect Ratio: 2.39:1 / Image Scaling: 100%")) << "the list holds the new set-up";
    tap(gfx::Point { 30, 20 }); // the list's back arrow
    advance(2);
    ASSERT_EQ(topScreen(), viewfinder());
    auto framed = screenshot("second-hour-frame-lines");
    int after = whiteInColumn(framed, x, area.minY() + 2, area.maxY() - 2, scale);
    EXPECT_GE(after, before + 2) << "the 2.39 frame's top and bottom lines cross the picture";
}

}
}

namespace test {
namespace {

TEST_F(SecondHourJourney, ACalibratedFieldOfViewIsKeptAndChangesTheFraming)
{
    auto openCalibration = [&] {
        tap(*bars().menuButton());
        advance(1.5);
        auto menu = findView<orv::ProMenuView>();
        ASSERT_TRUE(menu) << "the main menu";
        std::shared_ptr<orv::MainMenuButton> entry;
        for (const auto& button : menu->buttons())
            if (button->simpleButtonType() == orv::TesselMenuChoice::calibration)
                entry = button;
        ASSERT_TRUE(entry) << "the calibration entry";
        tap(*entry);
        advance(2);
        ASSERT_TRUE(findViewContainingText("PLEASE CHECK FIRST")) << "the checks before calibrating";
        ASSERT_TRUE(tapText("CALIBRATE"));
        advance(2);
        ASSERT_TRUE(findViewByText("CURRENT FIELD OF VIEWS"));
    };
    // The share of the chosen lens's view the device camera's picture fills.
    auto lensScale = [] { return shell::Model::sharedInstance()->scale(); };
    double before = lensScale();
    openCalibration();
    if (HasFatalFailure())
        return;
    auto device = findViewContainingText(" - Wide Camera");
    ASSERT_TRUE(device) << "the device camera's angle is listed";
    auto was = shownText(*device);

    // A custom angle typed over the one the device reports.
    ASSERT_TRUE(tapText("CUSTOM"));
    advance(2);
    ASSERT_TRUE(findViewByText("Update"));
    auto field = findView<ui::TextField>();
    ASSERT_TRUE(field);
    tap(*field);
    advance(0.3);
    for (std::size_t i = 0; i < field->text().size() + 2; ++i)
        key("Backspace");
    ASSERT_TRUE(type("62.5"));
    ASSERT_TRUE(tapText("Update"));
    advance(2);
    screenshot("second-hour-calibrated");
    EXPECT_TRUE(findViewContainingText("62.5 - Wide Camera")) << "was " << was;

    // Back on the viewfinder a narrower device camera fills a smaller part of the same lens's view.
    tap(gfx::Point { host().profile().screenSize.width - 50, 45 });
    advance(2);
    ASSERT_EQ(topScreen(), viewfinder()) << "the cross closes calibration";
    EXPECT_NEAR(lensScale() / before, std::tan(62.5 / 2 * M_PI / 180) / std::tan(69.4 / 2 * M_PI / 180), 0.02)
        << "from " << before << " to " << lensScale();

    // Kept across a relaunch.
    quit();
    launch();
    ASSERT_TRUE(waitForLivePicture());
    openCalibration();
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(findViewContainingText("62.5 - Wide Camera")) << "the calibration outlives the run";
}

}
}

namespace test {
namespace {

TEST_F(SecondHourJourney, ATrimmedMovieIsSavedAsANewShorterMovie)
{
    // A movie of about three seconds, kept without a title card.
    auto& overlay = *viewfinder()->overlayView();
    auto& shutter = *bars().swipableCameraButton();
    auto frame = shutter.convertRectTo(shutter.bounds(), nullptr);
    tap(gfx::Point { frame.maxX() - frame.width() / 4, frame.midY() });
    advance(0.5);
    tap(shutter);
    ASSERT_TRUE(overlay.isRecordingVideo());
    ASSERT_TRUE(recorded(10, 3));
    tap(shutter);
    ASSERT_TRUE(waitFor([&] { return !overlay.isRecordingVideo() && !overlay.savingMedia(); }));
    advance(1);
    ASSERT_TRUE(tapText("Save")) << "the title card is offered";
    advance(1);
    auto gallery = orv::GalleryHandler::fromModel();
    auto movies = [&] {
        std::vector<std::shared_ptr<orv::PhotoMetadata>> found;
        for (const auto& shot : gallery->allImages())
            if (shot->recordMovies())
                found.push_back(shot);
        return found;
    };
    ASSERT_EQ(movies().size(), 1u);
    auto original = movies().front();
    auto length = [](const std::shared_ptr<orv::PhotoMetadata>& shot) {
        auto reader = media::MovieReader::open(shot->moviePath());
        return reader.isError() ? 0.0 : reader.value()->duration();
    };
    ASSERT_TRUE(waitFor([&] { return length(original) > 2; })) << "the movie is written";
    double before = length(original);

    // The gallery's grid, its movies, the movie's page and its editing page.
    auto icons = [&](orv::SimpleButtonType type) {
        std::vector<std::shared_ptr<ui::View>> found;
        for (const auto& view : visibleViews())
            if (auto icon = std::dynamic_pointer_cast<orv::SwiftUIPlainIcon>(view);
                icon && icon->simpleButtonType() == type)
                found.push_back(view);
        return found;
    };
    tap(*bars().galleryButton());
    advance(2);
    auto layouts = icons(orv::SimpleButtonType::galleryButton);
    ASSERT_GE(layouts.size(), 2u) << "the layout switcher";
    tap(*layouts[layouts.size() / 2]); // inside the grid's icon of small pictures
    advance(2);
    auto film = icons(orv::SimpleButtonType::filmStrip);
    ASSERT_FALSE(film.empty()) << "the stills and movies switch";
    tap(*film.front());
    advance(2);
    // The take is three seconds or more, as long as a busy machine took to keep its pictures: the cell shows the
    // length the movie has, once it is measured in the background.
    ASSERT_TRUE(waitFor([&] { return !original->duration().empty() && findViewByText(original->duration()); }))
        << "the movie's length is known and shown";
    auto badge = findViewByText(original->duration());
    auto lens = findViewByText("18mm");
    ASSERT_TRUE(badge && lens) << "the movie's cell with its length (" << original->duration()
                               << ") and lens; on screen: " << testing::PrintToString(visibleTexts());
    // The middle of the cell, between its length at the top right and its lens at the bottom right.
    auto top = badge->convertRectTo(badge->bounds(), nullptr);
    auto bottom = lens->convertRectTo(lens->bounds(), nullptr);
    tap(gfx::Point { top.midX() - 80, (top.midY() + bottom.midY()) / 2 });
    advance(2);
    auto edit = icons(orv::SimpleButtonType::editImageMetadata);
    ASSERT_FALSE(edit.empty()) << "the movie's editing page";
    tap(*edit.front());
    advance(2);
    ASSERT_TRUE(tapText("TRIM VIDEO"));

    // The range slider comes once the movie's pictures are read; its left end dragged a third of the way in.
    std::shared_ptr<orv::SAVideoRangeSlider> slider;
    ASSERT_TRUE(waitFor([&] { return (slider = findView<orv::SAVideoRangeSlider>()) && slider->leftThumb(); }))
        << "the trim screen's range";
    advance(1);
    screenshot("second-hour-trim");
    auto thumb = slider->leftThumb()->convertRectTo(slider->leftThumb()->bounds(), nullptr);
    auto track = slider->convertRectTo(slider->bounds(), nullptr);
    drag(thumb.center(), { thumb.midX() + track.width() / 3, thumb.midY() }, 0.6);
    advance(1);
    screenshot("second-hour-trimmed-range");
    ASSERT_TRUE(tapText("TRIM VIDEO")) << "the trim button shows once the range changed";
    advance(1);
    ASSERT_TRUE(tapText("NEW")) << "a new movie rather than over the old";
    ASSERT_TRUE(waitFor([&] { return movies().size() == 2; })) << "the trimmed movie is saved";
    std::shared_ptr<orv::PhotoMetadata> trimmed;
    for (const auto& shot : movies())
        if (shot != original)
            trimmed = shot;
    ASSERT_TRUE(trimmed);
    ASSERT_TRUE(waitFor([&] { return length(trimmed) > 0; }));
    EXPECT_NEAR(length(original), before, 0.05) << "the original stays as it was";
    EXPECT_LT(length(trimmed), before - 0.6) << "the new movie lacks its opening third: " << length(trimmed);
    EXPECT_GT(length(trimmed), 0.5);
}

}
}

namespace test {
namespace {

TEST_F(SecondHourJourney, ALongPressOnAPlacedStandInTakesItUpForEditing)
{
    tap(*viewfinder()->overlayView()->rightHandMenu()->peopleButton());
    advance(1.5);
    ASSERT_TRUE(findViewByText("3D VIRTUAL STANDINS"));
    tap(gfx::Point { 84, 152 }); // the first man
    advance(2);
    ASSERT_TRUE(tapText("SAVE STAND-IN"));
    advance(2);
    ASSERT_FALSE(findViewByText("SAVE STAND-IN")) << "the figure stands over the picture, not being edited";
    auto lens = orv::currentCameraPackage()->lensBag()->lensMMString();

    // A press held on the figure, where its shirt is; a press beside it takes up nothing.
    drag({ 200, 600 }, { 200, 600 }, 0.9);
    advance(1);
    EXPECT_FALSE(findViewByText("SAVE STAND-IN")) << "nothing under the finger";
    drag({ 590, 370 }, { 590, 370 }, 0.9);
    advance(1);
    screenshot("second-hour-stand-in-taken-up");
    EXPECT_TRUE(findViewByText("SAVE STAND-IN")) << "the figure is being edited again";
    EXPECT_EQ(orv::currentCameraPackage()->lensBag()->lensMMString(), lens) << "the press stepped no lens";
}

}
}
