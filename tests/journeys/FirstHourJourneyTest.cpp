#include "tests/journeys/JourneyFixture.h"

#include "app/cameradata/CurrentCameraPackage.h"
#include "app/cameradata/LensBag.h"
#include "app/cameradata/PackageSetup.h"
#include "app/capture/ThreadSafeImageView.h"
#include "app/controls/AnimatingCloseButtonFromNothing.h"
#include "app/controls/GalleryProjectButton.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/help/QuickHelp.h"
#include "app/help/ScrollingHelp.h"
#include "app/locationpages/MapWithSunPositions.h"
#include "app/locationpages/W3WMapUIView.h"
#include "app/program/ViewfinderRemote.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/Model.h"
#include "app/shell/SettingsEnumerations.h"
#include "app/silhouettes/ColorPickSwatches.h"
#include "app/viewfinder/FullScreenLensChange.h"
#include "app/viewfinder/OrvaneProViewController.h"
#include "app/viewfinder/OverlayView.h"
#include "app/viewfinder/ProExposureAndWhiteBalance.h"
#include "app/viewfinder/ProInterfaceOverlay.h"
#include "app/viewfinder/RighthHandMenu.h"
#include "app/viewfinder/SwipeableCameraButton.h"
#include "app/viewfinder/VideoOverlaysView.h"
#include "app/viewkit/ViewSnapshots.h"
#include "platform/core/KeyedArchive.h"
#include "platform/core/PropertyList.h"
#include "platform/map/MapView.h"
#include "platform/ui/Application.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace test {
namespace {

/// The first hour of a new user: the viewfinder's controls, the gallery and the exports as they are first met.
struct FirstHourJourney : JourneyFixture {
    explicit FirstHourJourney(const char* model = "desktop")
        : JourneyFixture(model)
    {
    }
    void start()
    {
        grantAccess();
        launch();
        ASSERT_TRUE(waitForLivePicture());
    }
    orv::OverlayView& overlay() const { return *viewfinder()->overlayView(); }
    /// Takes a still with the shutter's stills side, puts the first-still hint away and opens the gallery on it.
    void stillThenGallery();
    orv::ProInterfaceOverlay& bars() const { return *overlay().proInterfaceOverlay(); }
    gfx::Rect onScreen(const ui::View& view) const { return view.convertRectTo(view.bounds(), nullptr); }
};

/// The mean of one colour channel (0 red, 1 green, 2 blue) over a rectangle of window points.
double meanLevel(const gfx::Image& image, gfx::Rect points, double scale, int channel)
{
    double sum = 0;
    int count = 0;
    for (double y = points.minY(); y < points.maxY(); y += 4)
        for (double x = points.minX(); x < points.maxX(); x += 4) {
            auto colour = image.pixelColor(int(x * scale), int(y * scale));
            sum += channel == 0 ? colour.red() : channel == 1 ? colour.green() : colour.blue();
            ++count;
        }
    return count ? sum / count : 0;
}

int shotCount()
{
    auto gallery = orv::GalleryHandler::fromModel();
    return gallery ? int(gallery->allImages().size()) : 0;
}

void FirstHourJourney::stillThenGallery()
{
    auto& shutter = *bars().swipableCameraButton();
    auto frame = onScreen(shutter);
    int before = shotCount();
    tap(gfx::Point { frame.minX() + frame.width() / 4, frame.midY() });
    ASSERT_TRUE(waitFor([&] { return shotCount() == before + 1; })) << "the still is saved";
    // The viewfinder takes no other action while the still is being saved.
    ASSERT_TRUE(waitFor([&] { return !overlay().savingMedia(); }));
    // The first still brings a hint over the screen; a tap puts it away.
    if (auto hint = findView<orv::QuickHelp>()) {
        tap(*hint);
        advance(1);
    }
    EXPECT_FALSE(findView<orv::QuickHelp>());
    tap(*bars().galleryButton());
    bool opened = waitFor([&] { return topScreen() != viewfinder(); });
    screenshot("gallery-opened");
    ASSERT_TRUE(opened) << "the gallery is up";
}

TEST_F(FirstHourJourney, TheGalleryOpenedAfterAStillOutlivesItsSwipeClip)
{
    start();
    stillThenGallery();
    // The swipe hint clip plays to its end and clears its flag, which used to reach state that was gone.
    advance(4);
    EXPECT_NE(topScreen(), viewfinder()) << "the gallery stays up after the clip";
    auto picture = screenshot("gallery-after-swipe-clip");
    EXPECT_TRUE(drawsSomething(picture, { 0, 0, 400, 200 }, host().profile().scale));
}

TEST_F(FirstHourJourney, TheExposureWheelActsOnTheSyntheticCamerasPicture)
{
    start();
    tap(*overlay().rightHandMenu()->exposureButton());
    advance(1.5);
    ASSERT_TRUE(findViewByText("EXP.")) << "the exposure panel is open";
    // The wheel keeps clear of the strip of thumbnails along the bottom (100 points on a tablet).
    auto panel = overlay().exposureView();
    ASSERT_TRUE(panel);
    EXPECT_LE(onScreen(*panel->scroller()).maxY(), host().profile().screenSize.height - 100)
        << "the wheel runs into the strip";
    auto sky = onScreen(*viewfinder()->overlayView()->videoOverlaysView());
    sky = { sky.minX() + sky.width() * 0.2, sky.minY() + 20, sky.width() * 0.6, 60 };
    auto level = [&] { return meanLevel(host().window()->render(), sky, host().profile().scale, 1); };
    double before = level();
    screenshot("exposure-before");
    // The wheel stands at the right edge; a drag along it moves the exposure away from automatic, and the picture
    // follows within a few of the camera's frames.
    auto wheel = onScreen(*viewfinder()->overlayView()).maxX() - 110;
    drag({ wheel, 500 }, { wheel, 250 }, 0.6);
    EXPECT_TRUE(waitFor([&] { return std::abs(level() - before) > 0.08; })) << "the first drag shows";
    double first = level();
    screenshot("exposure-after-drag-up");
    EXPECT_EQ(shell::GlobalSettingsiCloud::currentExposureSettings().get(), shell::ExposureSettings::simple_Exposure);
    drag({ wheel, 200 }, { wheel, 700 }, 0.6);
    EXPECT_TRUE(waitFor([&] { return std::abs(level() - first) > 0.08; })) << "and so does the way back";
    screenshot("exposure-after-drag-down");
}

TEST_F(FirstHourJourney, TheFullScreenReadoutShowsTheLensInUseAtOnce)
{
    start();
    tap(*bars().fullscreenButton());
    advance(1.5);
    auto readout = overlay().fullscreenLensMM();
    ASSERT_TRUE(readout);
    auto package = orv::currentCameraPackage();
    ASSERT_TRUE(package && package->lensBag());
    auto bag = package->lensBag();
    EXPECT_EQ(readout->lensMM(), bag->lensMMString()) << "not the placeholder until the first lens step";
    EXPECT_NE(readout->lensMM(), "32mm");
    EXPECT_TRUE(findViewByText(bag->lensMMString()));
    screenshot("full-screen-readout");
}

TEST_F(FirstHourJourney, TheWheelOverThePictureStepsTheLensAsAPinchDoes)
{
    start();
    auto package = orv::currentCameraPackage();
    ASSERT_TRUE(package && package->lensBag());
    auto bag = package->lensBag();
    auto first = bag->lensMMString();
    auto picture = onScreen(*viewfinder()->overlayView()->videoOverlaysView());
    gfx::Point middle { picture.midX(), picture.midY() };
    // Away from the user spreads, to a longer lens, shown in the bar; towards the user comes back.
    wheel(middle, 3);
    advance(0.5);
    auto longer = bag->lensMMString();
    EXPECT_NE(longer, first) << "the wheel pinched the picture";
    EXPECT_TRUE(findViewByText(longer)) << "the bar shows the lens the wheel chose";
    screenshot("wheel-longer-lens");
    wheel(middle, -3);
    advance(0.5);
    EXPECT_EQ(bag->lensMMString(), first) << "as many steps back return to the first lens";
}

TEST_F(FirstHourJourney, TheVideoIconChoosesMoviesAndTheTabletsVolumeKeysTakeNoPicture)
{
    start();
    auto& shutter = *bars().swipableCameraButton();
    auto frame = onScreen(shutter);
    int before = shotCount();
    tap(gfx::Point { frame.maxX() - frame.width() / 4, frame.midY() });
    advance(0.5);
    EXPECT_TRUE(shell::GlobalSettingsiCloud::recordMovies().get()) << "the video icon chose movies";
    EXPECT_EQ(shotCount(), before) << "and took no still";
    tap(gfx::Point { frame.minX() + frame.width() / 4, frame.midY() });
    advance(0.5);
    EXPECT_FALSE(shell::GlobalSettingsiCloud::recordMovies().get());
    // On a tablet the volume buttons are no shutter, as the README says.
    key("Up");
    advance(2);
    EXPECT_EQ(shotCount(), before);
}

TEST_F(FirstHourJourney, TheShotsLocationMapShowsWhereADragOrTheWheelTakesIt)
{
    start();
    stillThenGallery();
    advance(2);
    tap(gfx::Point { 245, 797 }); // the bar's location icon
    advance(2);
    auto page = findView<orv::MapWithSunPositions>();
    ASSERT_TRUE(page) << "the shot's location page and its map";
    const auto& map = *page->map()->mapView();
    auto area = onScreen(map);
    gfx::Point middle { area.midX(), area.midY() };
    double scale = host().profile().scale;
    // How many of the map's points (every fourth) the frame shows otherwise than the last one did.
    auto shown = screenshot("location-map");
    auto changed = [&](const char* name) {
        auto now = screenshot(name);
        int differ = 0;
        for (double y = area.minY() + 2; y < area.maxY() - 20; y += 4)
            for (double x = area.minX() + 2; x < area.maxX() - 2; x += 4) {
                auto a = shown.pixelColor(int(x * scale), int(y * scale));
                auto b = now.pixelColor(int(x * scale), int(y * scale));
                differ += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue())
                    > 0.1;
            }
        shown = now;
        return differ;
    };
    auto centre = map.centerCoordinate();
    drag(middle, middle + gfx::Point { 45, 35 }, 0.5);
    advance(0.5);
    EXPECT_NE(map.centerCoordinate().longitude, centre.longitude) << "the drag moved the map";
    EXPECT_GT(changed("location-map-dragged"), 20) << "and the window shows it moved";
    double zoom = map.zoomScale();
    wheel(middle, -3);
    advance(0.5);
    EXPECT_LT(map.zoomScale(), zoom) << "the wheel towards the user zoomed the map out";
    EXPECT_GT(changed("location-map-wheeled"), 20) << "and the window shows it zoomed";
}

TEST_F(FirstHourJourney, TheSingleShotSheetsShotPlanGoesThroughTheCheckAndSaysWhereThePdfWent)
{
    // The share sheet's folder dialog answers with a folder of the home.
    auto shared = home() / "Chosen";
    std::filesystem::create_directories(shared);
    ui::FileChooser::setBackend(
        [shared](const ui::FileChooserRequest&, ui::FileChooser::Completion done) { done(shared); });
    start();
    stillThenGallery();
    advance(4);
    // The export icon at the bottom bar's right, beside the bin.
    auto size = host().profile().screenSize;
    tap(gfx::Point { size.width - 82, size.height - 21 });
    advance(1.5);
    screenshot("export-sheet");
    ASSERT_TRUE(tapText("SHOT PLAN"));
    advance(2);
    screenshot("shot-plan-check");
    // The check comes up once the sheet has gone; a shot without a position is sent to its location page first.
    ASSERT_TRUE(findViewContainingText("Shot Plan requires verification"));
    ASSERT_TRUE(tapText("EDIT METADATA"));
    advance(2);
    screenshot("shot-location-page");
    // The location page's export, clicked twice: one shot plan.
    tap(gfx::Point { size.width - 82, size.height - 21 });
    advance(0.2);
    tap(gfx::Point { size.width - 82, size.height - 21 });
    ASSERT_TRUE(waitFor([&] { return findViewByText("EXPORTED") != nullptr; }));
    advance(2);
    screenshot("shot-plan-exported");
    auto said = findViewContainingText("Saved in");
    ASSERT_TRUE(said);
    EXPECT_NE(shownText(*said).find(shared.string()), std::string::npos) << shownText(*said);
    int pdfs = 0;
    for (auto& entry : std::filesystem::directory_iterator(shared))
        pdfs += entry.path().extension() == ".pdf";
    EXPECT_EQ(pdfs, 1);
    ui::FileChooser::setBackend({});
}

bool reddish(const gfx::Image& image, gfx::Point at, double scale)
{
    auto colour = image.pixelColor(int(at.x * scale), int(at.y * scale));
    return colour.red() > 0.6 && colour.green() < 0.45 && colour.blue() < 0.45;
}

TEST_F(FirstHourJourney, AStandInIsPlacedByDraggingItAndItsColoursAndHelpAnswer)
{
    start();
    std::string lens = orv::currentCameraPackage()->lensBag()->lensMMString();
    tap(*overlay().rightHandMenu()->peopleButton());
    advance(1.5);
    ASSERT_TRUE(findViewByText("3D VIRTUAL STANDINS"));
    tap(gfx::Point { 84, 152 }); // the first man
    advance(2);
    ASSERT_TRUE(findViewByText("SAVE STAND-IN")) << "the figure is being edited";
    double scale = host().profile().scale;
    gfx::Point shirt { 590, 370 };
    ASSERT_TRUE(reddish(screenshot("stand-in-placed"), shirt, scale)) << "the red shirt in the middle";

    // A drag on the figure moves it under the pointer, and does not step the lens.
    auto shirtCentre = [&](const gfx::Image& picture) {
        double sum = 0;
        int count = 0;
        for (double x = 200; x < 1100; x += 2)
            if (reddish(picture, { x, 370 }, scale)) {
                sum += x;
                ++count;
            }
        return count ? sum / count : -1.0;
    };
    double before = shirtCentre(screenshot("stand-in-placed"));
    drag({ 590, 400 }, { 790, 400 }, 0.8);
    advance(1);
    auto moved = screenshot("stand-in-dragged");
    EXPECT_FALSE(reddish(moved, shirt, scale)) << "gone from the middle";
    double after = shirtCentre(moved);
    EXPECT_NEAR(after - before, 200, 12) << "the figure kept to the pointer: from " << before << " to " << after;
    EXPECT_EQ(orv::currentCameraPackage()->lensBag()->lensMMString(), lens) << "the lens stayed";

    // SKIN opens the swatch shelf; a swatch recolours, the cross closes it.
    ASSERT_TRUE(tapText("SKIN"));
    advance(1.5);
    auto shelf = findView<orv::ColorPickSwatches>();
    ASSERT_TRUE(shelf) << "the swatch shelf is up";
    screenshot("stand-in-swatches");
    tap(*shelf->close());
    advance(1.5);
    EXPECT_FALSE(findView<orv::ColorPickSwatches>()) << "the cross closed the shelf";

    // "?" opens the stand-ins' help.
    auto size = host().profile().screenSize;
    tap(gfx::Point { size.width * 1229 / 1316, 20 });
    advance(1.5);
    EXPECT_TRUE(findView<orv::ScrollingHelp>()) << "the help is up";
    screenshot("stand-in-help");
}

/// The share of a picture's pixels, sampled on a grid, that are the stand-in's red shirt.
double redShare(const gfx::Image& image)
{
    int red = 0, all = 0;
    for (int y = 0; y < image.pixelHeight(); y += 8)
        for (int x = 0; x < image.pixelWidth(); x += 8) {
            auto colour = image.pixelColor(x, y);
            red += colour.red() > 0.6 && colour.green() < 0.45 && colour.blue() < 0.45;
            ++all;
        }
    return all ? double(red) / all : 0;
}

TEST_F(FirstHourJourney, AStillTakenAfterARelaunchCarriesTheSavedStandIn)
{
    start();
    tap(*overlay().rightHandMenu()->peopleButton());
    advance(1.5);
    tap(gfx::Point { 84, 152 });
    advance(2);
    ASSERT_TRUE(tapText("SAVE STAND-IN"));
    advance(2);
    quit();

    launch();
    ASSERT_TRUE(waitForLivePicture());
    auto& shutter = *bars().swipableCameraButton();
    auto frame = onScreen(shutter);
    int before = shotCount();
    tap(gfx::Point { frame.minX() + frame.width() / 4, frame.midY() });
    ASSERT_TRUE(waitFor([&] { return shotCount() == before + 1; }));
    ASSERT_TRUE(waitFor([&] { return !overlay().savingMedia(); }));
    auto shot = orv::GalleryHandler::fromModel()->lastImageRecorded();
    ASSERT_TRUE(shot);
    std::optional<gfx::Image> picture;
    ASSERT_TRUE(waitFor([&] { return (picture = shot->largestImage()).has_value(); })) << "the picture is written";
    // The synthetic scene has no such red of its own (its colour bar's red is a small patch): the figure is there.
    EXPECT_GT(redShare(*picture), 0.02) << "the stand-in is in the still: " << redShare(*picture);
}

TEST_F(FirstHourJourney, TheOverlaySentToAWatchingDeviceHoldsTheSavedStandIn)
{
    start();
    auto remote = std::dynamic_pointer_cast<orv::ViewfinderRemote>(viewfinder()->streaming());
    ASSERT_TRUE(remote) << "the viewfinder shares its picture through the remote side";
    EXPECT_FALSE(remote->flattenedOverlay()) << "nothing over the picture yet: nothing to send";
    tap(*overlay().rightHandMenu()->peopleButton());
    advance(1.5);
    tap(gfx::Point { 84, 152 });
    advance(2);
    ASSERT_TRUE(tapText("SAVE STAND-IN"));
    advance(2);
    auto sent = remote->flattenedOverlay();
    ASSERT_TRUE(sent) << "grabbed fresh once the figure is saved";
    EXPECT_GT(redShare(*sent), 0.005) << "the figure is in the overlay, clear elsewhere: " << redShare(*sent);
}

/// The width over the height of the box around the stand-in's red shirt in the picture, in pixels; 0 without one.
double shirtShape(const gfx::Image& image)
{
    int left = image.pixelWidth(), right = -1, top = image.pixelHeight(), bottom = -1;
    for (int y = 0; y < image.pixelHeight(); y += 2)
        for (int x = 0; x < image.pixelWidth(); x += 2) {
            auto colour = image.pixelColor(x, y);
            if (colour.alpha() > 0.5 && colour.red() > 0.6 && colour.green() < 0.45 && colour.blue() < 0.45) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    return right < left ? 0 : double(right - left + 1) / double(bottom - top + 1);
}

/// A set-up file of the user's own format, `hSize` by `vSize` mm, with a 35 mm spherical lens.
std::filesystem::path ownFormatSetup(const std::filesystem::path& folder, double hSize, double vSize, int number)
{
    pf::PropertyList::Dictionary camera { { "uuid", "5ad0c0de-0000-4000-8000-00000000100" + std::to_string(number) },
        { "horozontalSize", hSize }, { "verticalSize", vSize }, { "sensorName", std::string("Own Format") },
        { "aspectRatio", std::to_string(hSize / vSize).substr(0, 4) + ":1" } };
    pf::PropertyList::Dictionary lenses { { "seriesName", std::string("Spherical Primes") },
        { "selected", std::string("35") }, { "custom", std::string() } };
    pf::PropertyList::Dictionary root { { "currentCamera", std::move(camera) }, { "lensBag", std::move(lenses) } };
    auto bytes = pf::archiveRootObject(pf::PropertyList(std::move(root)));
    EXPECT_FALSE(bytes.isError());
    auto path = folder / ("Format " + std::to_string(number) + ".OrvaneData");
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.value().data()), std::streamsize(bytes.value().size()));
    return path;
}

TEST_F(FirstHourJourney, AfterANewFormatTheStillsStandInIsAsWideAsOnScreen)
{
    start();
    auto open = [&](const std::filesystem::path& file) {
        ASSERT_TRUE(ui::Application::shared().handleOpenURL("file://" + file.string()));
        advance(1);
    };
    open(ownFormatSetup(home(), 27.99, 19.22, 1)); // 1.456
    tap(*overlay().rightHandMenu()->peopleButton());
    advance(1.5);
    tap(gfx::Point { 84, 152 }); // the first man
    advance(2);
    ASSERT_TRUE(tapText("SAVE STAND-IN"));
    advance(2);

    // The new format is chosen while another screen covers the viewfinder, which then comes back.
    viewfinder()->openHelp();
    advance(1);
    ASSERT_NE(topScreen(), viewfinder());
    open(ownFormatSetup(home(), 30, 15, 2)); // 2.00
    program().navigation()->popViewController(true);
    advance(1);
    ASSERT_EQ(topScreen(), viewfinder());
    ASSERT_NEAR(orv::currentCameraPackage()->sensorAspectRatio(), 2.0, 0.01);
    advance(1);
    // The figure as the screen draws it, alone, and as the overlay of the next still carries it.
    auto standIns = viewfinder()->overlayView()->silhouetteHolder();
    double shown = shirtShape(orv::imageFromView(*standIns));
    ASSERT_GT(shown, 0) << "the figure is on screen";
    auto& shutter = *bars().swipableCameraButton();
    auto frame = onScreen(shutter);
    int before = shotCount();
    tap(gfx::Point { frame.minX() + frame.width() / 4, frame.midY() });
    ASSERT_TRUE(waitFor([&] { return shotCount() == before + 1; }));
    ASSERT_TRUE(waitFor([&] { return !overlay().savingMedia(); }));
    auto shot = orv::GalleryHandler::fromModel()->lastImageRecorded();
    ASSERT_TRUE(shot);
    std::optional<gfx::Image> picture;
    ASSERT_TRUE(waitFor([&] { return (picture = shot->largestImage()).has_value(); })) << "the picture is written";
    EXPECT_NEAR(double(picture->pixelWidth()) / picture->pixelHeight(), 2.0, 0.02);
    auto carried = shell::Model::sharedInstance()->currentOverlay();
    EXPECT_NEAR(double(carried.pixelWidth()) / carried.pixelHeight(), 2.0, 0.02) << "the overlay has the still's shape";
    double still = shirtShape(carried);
    EXPECT_NEAR(still / shown, 1, 0.1) << "the figure's width over its height: on screen " << shown << ", in the still "
                                       << still;

    // A format opened while the viewfinder shows reshapes the overlay at once too.
    open(ownFormatSetup(home(), 27.99, 19.22, 3));
    carried = shell::Model::sharedInstance()->currentOverlay();
    EXPECT_NEAR(double(carried.pixelWidth()) / carried.pixelHeight(), 27.99 / 19.22, 0.02);
    EXPECT_NEAR(shirtShape(carried) / shirtShape(orv::imageFromView(*standIns)), 1, 0.1);
}

struct PhoneJourney : FirstHourJourney {
    PhoneJourney()
        : FirstHourJourney("iPhone14,7")
    {
    }
};

TEST_F(PhoneJourney, OnAPhoneTheVolumeKeysTakeAStillAndTheStandInsShelfAnswers)
{
    start();
    screenshot("phone-viewfinder");
    int before = shotCount();
    key("Up");
    EXPECT_TRUE(waitFor([&] { return shotCount() == before + 1; })) << "a phone's volume button is a shutter";
    ASSERT_TRUE(waitFor([&] { return !overlay().savingMedia(); }));
    if (auto hint = findView<orv::QuickHelp>()) {
        tap(*hint);
        advance(1);
    }
    // Without a position the viewfinder shows its red pin; the chooser covers it.
    auto pin = viewfinder()->locationButton();
    ASSERT_TRUE(pin);
    auto spot = pin->convertRectTo(pin->bounds(), nullptr).center();
    double scale = host().profile().scale;
    bool pinShown = false;
    for (double dx = -4; dx <= 4 && !pinShown; dx += 2)
        pinShown = reddish(screenshot("phone-viewfinder-pin"), { spot.x + dx, spot.y }, scale);
    ASSERT_TRUE(pinShown) << "the pin is there to be covered";
    tap(*overlay().rightHandMenu()->peopleButton());
    advance(1.5);
    auto chooser = screenshot("phone-stand-in-chooser");
    ASSERT_TRUE(findViewByText("3D VIRTUAL STANDINS"));
    for (double dx = -4; dx <= 4; dx += 2)
        EXPECT_FALSE(reddish(chooser, { spot.x + dx, spot.y }, scale)) << "the pin does not show through the chooser";
}

}
}
