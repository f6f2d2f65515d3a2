/*
 * Drives the gallery's location page by taps and keys, and checks that a picked shoot date and a
 * typed position reach the shot's stored data only when they are confirmed. Both tests start from
 * one freshly taken still and walk through the shared helper to its location page. From there they
 * compare three things: what the screen shows, what the metadata object holds and, for the date,
 * the bytes of the shot's backup file. The helper must run first, because the later steps rely on
 * exactly one shot and on the page it leaves open.
 */
#include "tests/journeys/JourneyFixture.h"

#include "app/controls/GalleryProjectButton.h"
#include "app/controls/SwiftUIPlainIcon.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/shell/FileOperations.h"
#include "app/shell/GlobalFlags.h"
#include "app/viewfinder/OrvaneProViewController.h"
#include "app/viewfinder/OverlayView.h"
#include "app/viewfinder/ProInterfaceOverlay.h"
#include "app/viewfinder/SwipeableCameraButton.h"
#include "platform/core/Calendar.h"
#include "platform/core/FileSystem.h"
#include "platform/ui/TextField.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace test {
namespace {

class ShootDateJourney : public JourneyFixture {
protected:
    // The opener goes in before the launch, so the app runs with it from its first moment. A fatal
    // failure here skips the test body, but TearDown still runs.
    void SetUp() override
    {
        // The sun-position app answers, so the date can be edited.
        shell::setSchemeOpener([](std::string_view) { return true; });
        grantAccess();
        launch();
        ASSERT_TRUE(waitForLivePicture());
    }
    // The opener is set through a free function rather than held by the fixture, so without this
    // reset it would carry over into the next test.
    void TearDown() override { shell::setSchemeOpener({}); }

    // Null for an empty gallery and also for two or more shots, so it serves both as a wait
    // condition and as a check that no extra shot appeared.
    std::shared_ptr<orv::PhotoMetadata> onlyShot() const
    {
        auto gallery = orv::GalleryHandler::fromModel();
        auto all = gallery ? gallery->allImages() : std::vector<std::shared_ptr<orv::PhotoMetadata>> {};
        return all.size() == 1 ? all.front() : nullptr;
    }
    // Reads the file afresh on each call, in binary, so two results compare byte for byte. A file
    // that cannot be opened gives an empty string.
    std::string backup(orv::PhotoMetadata& shot) const
    {
        std::ifstream file(shell::fullPathForItem(shot.plistName()), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // The first match in the order of visibleViews(), or null when no such icon is visible.
    std::shared_ptr<orv::SwiftUIPlainIcon> icon(orv::SimpleButtonType type) const
    {
        for (const auto& view : visibleViews())
            if (auto found = std::dynamic_pointer_cast<orv::SwiftUIPlainIcon>(view);
                found && found->simpleButtonType() == type)
                return found;
        return nullptr;
    }
    /// Takes a still, opens the gallery and, through the layout switcher of the bottom bar, the shot's location page.
    void openLocationPageOfAStill()
    {
        tap(*viewfinder()->overlayView()->proInterfaceOverlay()->swipableCameraButton());
        // Waits for both: the shot must be listed and its saving finished before the gallery is
        // opened.
        ASSERT_TRUE(waitFor([&] { return onlyShot() && !viewfinder()->overlayView()->savingMedia(); }));
        advance(0.5);
        // The card may or may not be up at this point, so it is tapped only when found.
        if (findViewByText("Saving to Gallery"))
            tapText("Saving to Gallery");
        advance(1);
        tap(*viewfinder()->overlayView()->proInterfaceOverlay()->galleryButton());
        advance(1.5);
        auto location = icon(orv::SimpleButtonType::editLocationMetadata);
        // A fatal assertion leaves only this helper, which is why callers test HasFatalFailure()
        // before going on.
        ASSERT_TRUE(location) << "the location page's icon is offered";
        tap(*location);
        advance(1.5);
    }
    /// The visible views showing exactly the text, top to bottom.
    std::vector<std::shared_ptr<ui::View>> texts(const std::string& text) const
    {
        std::vector<std::shared_ptr<ui::View>> found;
        for (const auto& view : visibleViews())
            if (shownText(*view) == text)
                found.push_back(view);
        // Sorts by each view's top edge after conversion out of its own coordinates, since views
        // with different parents can't be compared by their local bounds. Callers depend on this
        // order: front() is the place's Edit and back() the date's.
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
            return a->convertRectTo(a->bounds(), nullptr).minY() < b->convertRectTo(b->bounds(), nullptr).minY();
        });
        return found;
    }
};

TEST_F(ShootDateJourney, APickedDayInAnotherMonthIsSavedOnceAsTheShootDate)
{
    openLocationPageOfAStill();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(findViewByText("Proposed Shoot Date"));
    auto shot = onlyShot();
    ASSERT_TRUE(shot);
    auto calendar = pf::Calendar::current();
    auto taken = calendar.components(shot->dateTaken());

    auto edits = texts("Edit");
    ASSERT_EQ(edits.size(), 2u) << "the place's and the date's";
    tap(*edits.back());
    advance(1);
    ASSERT_TRUE(findViewByText("November 2023")) << "the calendar opens on the proposed day's month";
    // Date and backup are both captured before the month is turned, so a write to either one alone
    // would be noticed.
    double before = shot->chosenDate();
    std::string saved = backup(*shot);

    tapText("›");
    advance(0.5);
    ASSERT_TRUE(findViewByText("December 2023"));
    EXPECT_DOUBLE_EQ(shot->chosenDate(), before) << "turning the month saves nothing";
    EXPECT_EQ(backup(*shot), saved) << "nor writes the backup";

    tapText("15");
    advance(1);
    // The day changes but the time of day stays: a still taken at 14:05:09 must end up at 15
    // December 2023, 14:05:09. The comparison tolerates only about a microsecond at this
    // magnitude, so midnight or noon would fail.
    auto picked = calendar.date(2023, 12, 15, taken.hour, taken.minute, taken.second);
    EXPECT_DOUBLE_EQ(shot->chosenDate(), picked.secondsSince1970) << "the chosen day is the shot's shoot date";
    EXPECT_NE(backup(*shot), saved) << "and its backup was written";
    EXPECT_FALSE(findViewByText("December 2023")) << "the calendar closed after one day";
    EXPECT_TRUE(findViewContainingText("15 Dec")) << "the page shows the new date";
    screenshot("shoot-date-picked");

    // Opening the calendar again shows the chosen day's month and saves nothing by itself.
    saved = backup(*shot);
    // The views are looked up again instead of reusing the earlier list, as the page has changed
    // since.
    tap(*texts("Edit").back());
    advance(1);
    EXPECT_TRUE(findViewByText("December 2023"));
    screenshot("shoot-date-calendar");
    EXPECT_EQ(backup(*shot), saved);
}

}
}

namespace test {
namespace {

TEST_F(ShootDateJourney, APositionTypedInTheLocationPickerIsSetAsTheShootLocation)
{
    openLocationPageOfAStill();
    if (HasFatalFailure())
        return;
    auto shot = onlyShot();
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->latLongString(), "NO LOCATION") << "the synthetic camera's machine has no position";
    ASSERT_TRUE(findViewContainingText("NO LOCATION"));

    // The place's Edit (above the date's) opens the picker; the coordinate kind, a typed position and Return.
    ASSERT_EQ(texts("Edit").size(), 2u);
    tap(*texts("Edit").front());
    advance(1.5);
    ASSERT_TRUE(findViewByText("Set Shoot Location")) << "the picker is up";
    ASSERT_TRUE(tapText("Lat. Long."));
    advance(0.5);
    auto field = findView<ui::TextField>();
    ASSERT_TRUE(field) << "the coordinate field";
    tap(*field);
    advance(0.3);
    ASSERT_TRUE(type("51.5074, -0.1278"));
    key("Return");
    advance(2);
    screenshot("location-picker-typed-position");
    EXPECT_FALSE(findViewContainingText("Invaid GPS")) << "the position reads";
    EXPECT_TRUE(findViewByText("Lat: 51.5074  Lon: -0.1278")) << "the panel shows the typed position";
    // Typing changes the picker's panel only; the shot is written by the confirming tap below.
    EXPECT_EQ(shot->latLongString(), "NO LOCATION") << "nothing reaches the shot before it is set";

    ASSERT_TRUE(tapText("Set Shoot Location"));
    advance(2);
    screenshot("location-set");
    // The tolerance is tight enough to catch lost precision: 51.5074 passed through a float could
    // be off by up to about 0.000002.
    EXPECT_NEAR(shot->latitude(), 51.5074, 1e-9);
    EXPECT_NEAR(shot->longitude(), -0.1278, 1e-9);
    EXPECT_FALSE(findViewByText("Set Shoot Location")) << "the picker closed";
    EXPECT_TRUE(findViewByText("Proposed Shoot Date")) << "back on the shot's location page";
    EXPECT_FALSE(findViewContainingText("NO LOCATION")) << "which shows the position";
    EXPECT_TRUE(findViewContainingText("51.5074")) << "which shows the position";

    // The picker's cross closes the picker alone and changes nothing.
    ASSERT_EQ(texts("Edit").size(), 2u);
    tap(*texts("Edit").front());
    advance(1.5);
    ASSERT_TRUE(findViewByText("Set Shoot Location"));
    std::shared_ptr<ui::View> cross; // the top-most one: the picker's own
    // There is no break, so the last match wins, unlike icon(), which returns the first and could
    // pick a cross belonging to the page underneath.
    for (const auto& view : visibleViews())
        if (auto drawn = std::dynamic_pointer_cast<orv::SwiftUIPlainIcon>(view);
            drawn && drawn->simpleButtonType() == orv::SimpleButtonType::cross)
            cross = view;
    ASSERT_TRUE(cross) << "the picker's cross";
    tap(*cross);
    advance(1.5);
    screenshot("location-picker-closed");
    EXPECT_FALSE(findViewByText("Set Shoot Location")) << "the picker closed";
    EXPECT_TRUE(findViewByText("Proposed Shoot Date")) << "and the location page stays";
    EXPECT_NE(topScreen(), viewfinder()) << "the gallery stays up";
    EXPECT_NEAR(shot->latitude(), 51.5074, 1e-9);
}

}
}
