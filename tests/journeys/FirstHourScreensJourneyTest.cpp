// What a new user meets after the first shots: the bearing of a shot taken without a compass, the looks' names,
// the gallery strip after a movie and the lens-adapter bar beside it.

#include "tests/journeys/JourneyFixture.h"

#include "app/capture/ThreadSafeImageView.h"
#include "app/gallery/GalleryCollectionCell.h"
#include "app/gallery/GalleryHandler.h"
#include "app/gallery/GalleryScroller.h"
#include "app/gallery/PhotoMetadata.h"
#include "app/help/QuickHelp.h"
#include "app/shell/FileOperations.h"
#include "app/ui/GalleryProjectButton.h"
#include "app/ui/SimpleMenuButton.h"
#include "app/viewfinder/OrvaneProViewController.h"
#include "app/viewfinder/OverlayView.h"
#include "app/viewfinder/ProInterfaceOverlay.h"
#include "app/viewfinder/RighthHandMenu.h"
#include "app/viewfinder/SwipeableCameraButton.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/ImageView.h"

#include <gtest/gtest.h>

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
        ASSERT_TRUE(waitFor([&] { return shotCount() == before + 1 && !overlay().savingMedia(); })) << "the still is saved";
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
    /// Lets the threads that write and read pictures finish what they were given while the clock stands.
    void settle(double realSeconds = 1.5) { waitFor([] { return false; }, realSeconds); }
};

TEST_F(ScreensJourney, AShotTakenWithoutACompassSaysItsBearingIsUnknownInItsShotPlan)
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
    ASSERT_TRUE(waitFor([&] { return topScreen() != viewfinder(); }, 10));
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
    tap(gfx::Point { size.width - 82, size.height - 21 });
    ASSERT_TRUE(waitFor([&] { return findViewByText("EXPORTED") != nullptr; }, 20));
    std::filesystem::path pdf;
    for (auto& entry : std::filesystem::directory_iterator(shared))
        if (entry.path().extension() == ".pdf")
            pdf = entry.path();
    ASSERT_FALSE(pdf.empty()) << "the shot plan is saved";
    auto text = pdfText(pdf);
    EXPECT_NE(text.find("Bearing: unknown"), std::string::npos) << text;
    EXPECT_EQ(text.find("0° (N)"), std::string::npos) << text;
    ui::FileChooser::setBackend({});
}

}
}
