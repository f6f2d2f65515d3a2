// The scene's shot order through a working session: a date listing in the gallery, then the options' gallery page,
// which lists the scene through the same handler.

#include "tests/journeys/JourneyFixture.h"

#include "app/controls/GalleryProjectButton.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/controls/SwiftUIPlainIcon.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/gallerydata/SceneFolder.h"
#include "app/help/MainMenuButton.h"
#include "app/help/MenuChoices.h"
#include "app/help/OptionsViewController.h"
#include "app/help/QuickHelp.h"
#include "app/viewfinder/OrvaneProViewController.h"
#include "app/viewfinder/OverlayView.h"
#include "app/viewfinder/ProInterfaceOverlay.h"
#include "app/viewfinder/SwipeableCameraButton.h"

namespace test {
namespace {

// Each test starts on the viewfinder with access granted and a live picture. The helpers look
// their views up again at each call, so no pointer is held while screens come and go.
struct ShotOrderJourney : JourneyFixture {
    void SetUp() override
    {
        grantAccess();
        launch();
        ASSERT_TRUE(waitForLivePicture());
    }
    orv::OverlayView& overlay() const { return *viewfinder()->overlayView(); }
    orv::ProInterfaceOverlay& bars() const { return *overlay().proInterfaceOverlay(); }
    static std::shared_ptr<orv::GalleryHandler> gallery() { return orv::GalleryHandler::fromModel(); }
    /// The current scene's shots by their stored order.
    static std::vector<std::string> storedOrder()
    {
        std::vector<std::string> ids;
        // With no current folder the list is simply empty, and the caller's size check reports it.
        if (auto folder = gallery()->currentFolder())
            for (const auto& shot : folder->imagesInReverseOrder())
                ids.push_back(shot->id());
        return ids;
    }
    void takeStill()
    {
        // The tap lands a quarter of the way across the button at mid height, not at its centre: a
        // frame starting at x 100 and 80 wide is tapped at x 120.
        auto& shutter = *bars().swipableCameraButton();
        auto frame = shutter.convertRectTo(shutter.bounds(), nullptr);
        auto before = gallery()->allImages().size();
        tap(gfx::Point { frame.minX() + frame.width() / 4, frame.midY() });
        // A failed ASSERT here leaves only this helper, not the test that called it; the count of
        // three checked after the loop then stops the test.
        ASSERT_TRUE(waitFor([&] { return gallery()->allImages().size() == before + 1; })) << "the still is saved";
        // The new entry in the gallery is not the end of the save, so the next tap also waits
        // until the overlay has finished.
        ASSERT_TRUE(waitFor([&] { return !overlay().savingMedia(); }));
        // The first still brings a hint, or the note on where stills are saved; a tap puts either away.
        if (auto hint = findView<orv::QuickHelp>()) {
            tap(*hint);
            advance(1);
        }
        if (findViewByText("Saving to Gallery")) {
            tapText("Saving to Gallery");
            advance(1);
        }
        advance(1.5); // Stills a second apart.
    }
    // The first icon of that type on show, or null when there is none, so callers assert before
    // tapping.
    std::shared_ptr<orv::SwiftUIPlainIcon> icon(orv::SimpleButtonType type) const
    {
        return findView<orv::SwiftUIPlainIcon>([type](const auto& icon) { return icon.simpleButtonType() == type; });
    }
};

TEST_F(ShotOrderJourney, TheOptionsGalleryPageKeepsTheShotOrderOfAScenesDateListing)
{
    for (int i = 0; i < 3; ++i)
        takeStill();
    // The ids as they stand before any listing; both later comparisons are made against this copy.
    auto order = storedOrder();
    ASSERT_EQ(order.size(), 3u);

    // The gallery, newest first.
    tap(*bars().galleryButton());
    ASSERT_TRUE(waitFor([&] { return topScreen() != viewfinder(); })) << "the gallery is up";
    advance(1.5);
    auto sort = icon(orv::SimpleButtonType::sort);
    ASSERT_TRUE(sort) << "the sort button";
    tap(*sort);
    // Kept in a variable so that the screenshot is taken even when the choices never appear.
    bool offered = waitFor([&] { return findViewByText("DATE ORDER (new to old)") != nullptr; });
    screenshot("shot-order-sort");
    ASSERT_TRUE(offered) << "the sort orders are offered";
    // Inside this loop the name means a label's text; after it, the stored ids again.
    for (const char* order : { "SHOT SEQUENCE", "DATE ORDER (new to old)", "DATE ORDER (old to new)" }) {
        auto label = findViewByText(order);
        ASSERT_TRUE(label) << order;
        EXPECT_LT(label->bounds().height(), 30) << order << " keeps its one line";
    }
    ASSERT_TRUE(tapText("DATE ORDER (new to old)"));
    advance(1.5);
    // The listing has changed while the folder's own order, read past the listing, must not have.
    EXPECT_EQ(gallery()->galleryDataType(), orv::GalleryDataType::date);
    EXPECT_EQ(storedOrder(), order) << "a date listing stores nothing";
    auto home = icon(orv::SimpleButtonType::home);
    ASSERT_TRUE(home);
    tap(*home);
    ASSERT_TRUE(waitFor([&] { return topScreen() == viewfinder(); })) << "back on the viewfinder";
    advance(1);

    // The options page must open with the date listing still in force, or the last check would
    // prove nothing about it.
    EXPECT_EQ(gallery()->galleryDataType(), orv::GalleryDataType::date) << "the handler lists as the gallery left it";
    // The options page's gallery settings.
    tap(*bars().menuButton());
    advance(1.5);
    auto entry = findView<orv::MainMenuButton>(
        [](const auto& button) { return button.simpleButtonType() == orv::TesselMenuChoice::cameraSettings; });
    ASSERT_TRUE(entry) << "the main menu's settings and preferences entry";
    tap(*entry);
    advance(2);
    // The cast is null for any other screen, so this checks which page opened as well as that one
    // did.
    ASSERT_TRUE(std::dynamic_pointer_cast<orv::OptionsViewController>(topScreen())) << "the options page";
    auto go = findViewByText("GO");
    ASSERT_TRUE(go) << "the gallery settings' entry";
    tap(*go);
    advance(2);
    screenshot("options-gallery-settings");
    EXPECT_EQ(storedOrder(), order) << "the scene's shots keep their order";
}

}
}
