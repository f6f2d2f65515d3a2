// What a new user meets after the first shots: the bearing of a shot taken without a compass, the looks' names,
// the gallery strip after a movie and the lens-adapter bar beside it.

#include "tests/journeys/JourneyFixture.h"

#include "app/controls/GalleryProjectButton.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/gallerydata/PrintCopies.h"
#include "app/galleryviews/GalleryCollectionCell.h"
#include "app/galleryviews/GalleryScroller.h"
#include "app/galleryviews/GreyWithBlackBorder.h"
#include "app/galleryviews/IpadGalleryScroller.h"
#include "app/help/QuickHelp.h"
#include "app/locationpages/MapSunPositionView.h"
#include "app/shell/FileOperations.h"
#include "app/viewfinder/IProChoiceView.h"
#include "app/viewfinder/OrvaneProViewController.h"
#include "app/viewfinder/OverlayView.h"
#include "app/viewfinder/ProInterfaceOverlay.h"
#include "app/viewfinder/RighthHandMenu.h"
#include "app/viewfinder/SwipeableCameraButton.h"
#include "platform/core/FileSystem.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

namespace test {
namespace {

struct ScreensJourney : JourneyFixture {
    explicit ScreensJourney(const char* model = "desktop")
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
    orv::ProInterfaceOverlay& bars() const { return *overlay().proInterfaceOverlay(); }
    orv::SwipeableCameraButton& shutter() const { return *bars().swipableCameraButton(); }
    gfx::Rect onScreen(const ui::View& view) const { return view.convertRectTo(view.bounds(), nullptr); }
    static int shotCount()
    {
        auto gallery = orv::GalleryHandler::fromModel();
        return gallery ? int(gallery->allImages().size()) : 0;
    }
    /// A still from the shutter's stills side, with the first still's notes put away.
    void takeStill()
    {
        auto frame = onScreen(shutter());
        int before = shotCount();
        tap(gfx::Point { frame.minX() + frame.width() / 4, frame.midY() });
        ASSERT_TRUE(waitFor([&] { return shotCount() == before + 1 && !overlay().savingMedia(); }))
            << "the still is saved";
        advance(1);
        if (auto hint = findView<orv::QuickHelp>()) {
            tap(*hint);
            advance(1);
        }
        if (findViewByText("Saving to Gallery")) {
            tapText("Saving to Gallery");
            advance(1);
        }
    }
};

TEST_F(ScreensJourney, AShotTakenWithoutACompassSaysItsBearingAndSunAreUnknownInItsShotPlan)
{
    auto shared = home() / "Chosen";
    std::filesystem::create_directories(shared);
    ui::FileChooser::setBackend(
        [shared](const ui::FileChooserRequest&, ui::FileChooser::Completion done) { done(shared); });
    start();
    // The gallery of an earlier version kept 0 as the live heading of a machine without a compass.
    auto live = orv::GalleryHandler::fromModel()->fetchCurrentSettings();
    live->setCompassDirection(0);
    auto saved = live->save();
    ASSERT_FALSE(saved.isError()) << saved.error().message;
    quit();
    launch();
    ASSERT_TRUE(waitForLivePicture());

    takeStill();
    auto shot = orv::GalleryHandler::fromModel()->lastImageRecorded();
    ASSERT_TRUE(shot);
    EXPECT_FALSE(shot->hasCompassDirection()) << "no compass here: the shot has no heading";

    tap(*bars().galleryButton());
    ASSERT_TRUE(waitFor([&] { return topScreen() != viewfinder(); }));
    advance(4);
    auto size = host().profile().screenSize;
    // The shot plan, through the check and the location page, as the user exports it: the export icon at the
    // bottom bar's right, the sheet's SHOT PLAN, the check's way to the shot's position, its export.
    tap(gfx::Point { size.width - 82, size.height - 21 });
    advance(1.5);
    ASSERT_TRUE(tapText("SHOT PLAN"));
    advance(2);
    ASSERT_TRUE(tapText("EDIT METADATA"));
    advance(2);
    // The location page's map: no sun is worked out for a shot that has no position.
    screenshot("location-page-without-position");
    auto suns = findView<orv::MapSunPositionView>();
    ASSERT_TRUE(suns) << "the location page shows its map";
    EXPECT_TRUE(suns->suns().empty()) << "no sun positions of latitude 0, longitude 0";
    EXPECT_TRUE(findViewByText("No sun data: the shot has no position")) << "nor sunrise and sunset times";
    EXPECT_FALSE(findViewContainingText("Rise "));
    tap(gfx::Point { size.width - 82, size.height - 21 });
    ASSERT_TRUE(waitFor([&] { return findViewByText("EXPORTED") != nullptr; }));
    std::filesystem::path pdf;
    for (auto& entry : std::filesystem::directory_iterator(shared))
        if (entry.path().extension() == ".pdf")
            pdf = entry.path();
    ASSERT_FALSE(pdf.empty()) << "the shot plan is saved";
    auto text = pdfText(pdf);
    EXPECT_NE(text.find("Bearing: unknown"), std::string::npos) << text;
    EXPECT_EQ(text.find("0° (N)"), std::string::npos) << text;
    // The plan prints the copy of the still this machine keeps for it, its bytes as they are.
    auto planCopy
        = orv::printCopiesFolder() / "Plan" / std::filesystem::path(shot->imageName()).replace_extension(".jpg");
    auto copyBytes = pf::readFile(planCopy);
    ASSERT_FALSE(copyBytes.isError()) << planCopy;
    auto pdfBytes = pf::readFile(pdf).value();
    EXPECT_NE(std::search(pdfBytes.begin(), pdfBytes.end(), copyBytes.value().begin(), copyBytes.value().end()),
        pdfBytes.end());
    ui::FileChooser::setBackend({});
}

}
}

namespace test {
namespace {

struct PhoneScreensJourney : ScreensJourney {
    PhoneScreensJourney()
        : ScreensJourney("iPhone14,7")
    {
    }
};

/// How far the picture is from grey: the largest gap between two colour channels of any sampled pixel.
double colourfulness(const gfx::Image& image)
{
    double most = 0;
    for (int y = 0; y < image.pixelHeight(); y += 5)
        for (int x = 0; x < image.pixelWidth(); x += 5) {
            auto c = image.pixelColor(x, y);
            most = std::max({ most, std::fabs(c.red() - c.green()), std::fabs(c.green() - c.blue()),
                std::fabs(c.red() - c.blue()) });
        }
    return most;
}

TEST_F(ScreensJourney, TheStripShowsANewMoviesLookedThumbnailOnceItIsWritten)
{
    start();
    // A still in colour, then a look that takes the colour out.
    takeStill();
    tap(*overlay().rightHandMenu()->filterButton());
    advance(1.5);
    auto look = findViewByText("Black and white");
    ASSERT_TRUE(look) << "the look library is open";
    auto at = onScreen(*look);
    tap(gfx::Point { at.midX(), at.minY() - 30 });
    advance(1.5);
    ASSERT_EQ(topScreen(), viewfinder()) << "a choice closes the library";

    // A short movie with the look.
    auto frame = onScreen(shutter());
    drag({ frame.minX() + 8, frame.midY() }, { frame.maxX() - 8, frame.midY() });
    advance(0.5);
    ASSERT_TRUE(shutter().recordVideo());
    tap(shutter());
    ASSERT_TRUE(recorded(3));
    tap(shutter());
    ASSERT_TRUE(waitFor([&] { return shotCount() == 2 && !overlay().savingMedia(); }));
    auto movie = orv::GalleryHandler::fromModel()->lastImageRecorded();
    ASSERT_TRUE(movie && movie->recordMovies());
    auto thumbFile = shell::fullPathForItem(movie->thumbName());
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(thumbFile); })) << "the movie's thumbnail is written";

    // Nothing else happens on the viewfinder meanwhile: the strip's newest cell comes to show the movie's own,
    // looked (grey) thumbnail, not the colour picture the cell showed before.
    auto& strip = *overlay().galleryScroller();
    auto newest = [&] {
        return std::dynamic_pointer_cast<orv::GalleryCollectionCell>(strip.collectionView()->cellForItem({ 0, 0 }));
    };
    bool grey = waitFor([&] {
        host().window()->layoutPass(); // As drawing the next frame does.
        auto cell = newest();
        return !strip.data().empty() && strip.data().front() == movie && cell && !cell->thumb()->image().isNull()
            && colourfulness(cell->thumb()->image()) < 0.08;
    });
    screenshot("strip-after-movie");
    ASSERT_TRUE(grey) << "the movie's looked thumbnail";
    auto still = std::dynamic_pointer_cast<orv::GalleryCollectionCell>(strip.collectionView()->cellForItem({ 0, 1 }));
    ASSERT_TRUE(still && !still->thumb()->image().isNull());
    EXPECT_GT(colourfulness(still->thumb()->image()), 0.3) << "the still before the look keeps its colours";
}

TEST_F(ScreensJourney, TheLensAdapterBarLeavesTheGalleryStripInSight)
{
    start();
    takeStill();
    ASSERT_TRUE(shotsWritten());
    tap(*bars().menuButton());
    advance(1.5);
    ASSERT_TRUE(tapText("PHYSICAL\nLENS ADAPTERS"));
    advance(1);
    screenshot("lens-adapters-tablet");
    auto chooser = findView<orv::IProChoiceView>();
    ASSERT_TRUE(chooser) << "the menu entry opens the adapter choice";
    auto bar = onScreen(*chooser->bar());
    auto strip = onScreen(*overlay().scroller()->galleryHolder());
    EXPECT_LE(bar.maxY(), strip.minY() + 0.5) << "the bar ends where the strip begins";
    EXPECT_TRUE(findViewByText("x2"));
    // The strip's thumbnail still answers: it opens the gallery on the still.
    tap(gfx::Point { strip.minX() + 60, strip.midY() });
    EXPECT_TRUE(waitFor([&] { return topScreen() != viewfinder(); })) << "the strip is not covered";
}

TEST_F(PhoneScreensJourney, OnAPhoneTheLensAdapterBarTakesTheBottomBarsPlace)
{
    start();
    tap(*bars().menuButton());
    advance(1.5);
    ASSERT_TRUE(tapText("PHYSICAL\nLENS ADAPTERS"));
    advance(1);
    screenshot("lens-adapters-phone");
    auto chooser = findView<orv::IProChoiceView>();
    ASSERT_TRUE(chooser);
    EXPECT_NEAR(onScreen(*chooser->bar()).maxY(), host().profile().screenSize.height, 0.5);
}

}
}
