/*
 * Exercises the shoot location page of a shot: its first visit, date editing, moving the shot by a
 * tap, the map image used for export, and the way into the location picker and the explanation.
 * Unlike the picker, the page writes its changes straight into the shot, so tests compare the
 * shot's fields as well as the texts on screen. The fakes' counters show whether a look-up was
 * made. Several checks depend on running the loop for a second or more, because the map image is
 * saved only some time after the page appears.
 */
#include "app/locationpages/ShootLocation.h"

#include "app/controls/SwiftUIPlainIcon.h"
#include "app/export/ExportActions.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/galleryviews/GallerySettings.h"
#include "app/location/DaysData.h"
#include "app/locationpages/MapSunPositionView.h"
#include "app/locationpages/MapWithSunPositions.h"
#include "app/locationpages/W3WMapUIView.h"
#include "app/shell/GlobalFlags.h"
#include "app/shotmetadata/GalleryExportService.h"
#include "platform/core/Calendar.h"
#include "platform/map/MapView.h"
#include "tests/app/locationpages/LocationFixture.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

class ShootLocationTest : public test::LocationFixture {
protected:
    std::shared_ptr<PhotoMetadata> placedShot()
    {
        // Words, address and zone are not set here, so a first visit has something to look up.
        // Tests that need a stored address add it themselves.
        auto shot = shotAt(test::london);
        shot->setAngleOfView(60);
        shot->setCompassDirection(120);
        (void)shot->save();
        return shot;
    }
    void showPage(const std::shared_ptr<PhotoMetadata>& shot)
    {
        showScreen(ShootLocation { shot, map::TileCache::create(home.path() / "tiles") });
        run(0.6);
    }
    bool shows(const std::string& text) { return !labels(text).empty(); }
    // Built from the shot's own day data, so the expected text follows the shot's date when that
    // is changed.
    std::string sunriseText(const PhotoMetadata& shot) { return "Rise " + shot.daysData().prettySunrise(); }
};

TEST_F(ShootLocationTest, TheFirstVisitStoresTheTakenDateFindsTheAddressAndShowsThatDaysSun)
{
    // The sun-position app answers, so the date can be edited.
    shell::setSchemeOpener([](std::string_view) { return true; });
    auto shot = placedShot();
    // Guards the starting point: with sun information already stored, the first-visit step would
    // not be tested.
    ASSERT_FALSE(shot->hasSunInfo());
    showPage(shot);
    EXPECT_DOUBLE_EQ(shot->chosenDate(), shot->takenDate()) << "the capture time becomes the proposed date";
    EXPECT_EQ(geocoder->asked.size(), 1u);
    EXPECT_EQ(shot->address(), "10 Downing Street, Westminster, London, SW1A 2AA");
    EXPECT_EQ(shot->timezone(), "Europe/London");
    EXPECT_TRUE(shows("10 Downing Street, Westminster, London, SW1A 2AA"));
    EXPECT_TRUE(shows("Proposed Shoot Date"));
    EXPECT_TRUE(shows(shot->prettySunDate()));
    EXPECT_TRUE(shows(sunriseText(*shot)));
    EXPECT_TRUE(shows("Lat: 51.5074  Lon: -0.1278"));
    EXPECT_TRUE(shows("SHOOT LOCATION"));

    // Together with the 0.6 s spent showing the page this passes the one-second mark, and the
    // drain then lets the saving finish.
    run(1.0);
    drain();
    EXPECT_TRUE(shot->theMapImage()) << "a second after appearing the map is saved as the shot's map image";
    screenshot("shoot-location.png");

    auto edits = labels("Edit");
    // The page has two "Edit" labels: the first belongs to the location and the last to the date.
    ASSERT_EQ(edits.size(), 2u);
    tap(*edits.back());
    run(0.5);
    // The calendar opens on the proposed day's month; turning to another month saves nothing.
    auto calendar = pf::Calendar::current();
    double before = shot->chosenDate();
    // Split into parts because picking a day must keep the proposed hour, minute and second.
    auto proposed = calendar.components(pf::Date::fromSecondsSince1970(before));
    // The month is added to the first of the month, not to the proposed day. From 31 January a
    // month later has no matching day, whereas 1 January gives 1 February without doubt.
    auto next = calendar.components(
        calendar.adding(calendar.date(proposed.year, proposed.month, 1, 12, 0, 0), pf::CalendarUnit::month, 1));
    ASSERT_EQ(labels("›").size(), 1u);
    tap(*labels("›").front());
    run(0.3);
    EXPECT_DOUBLE_EQ(shot->chosenDate(), before) << "turning the month saves nothing";
    EXPECT_FALSE(labels("15").empty()) << "and leaves the calendar open";
    tap(*labels("15").front());
    run(0.8);
    // The expected date takes year and month from the calendar page turned to, the day from the
    // tap, and the time of day from the date before.
    auto picked = calendar.date(next.year, next.month, 15, proposed.hour, proposed.minute, proposed.second);
    EXPECT_DOUBLE_EQ(shot->chosenDate(), picked.secondsSince1970) << "the picked day is written into the shot";
    EXPECT_TRUE(labels("›").empty()) << "picking a day closes the calendar";
    EXPECT_TRUE(shows(sunriseText(*shot))) << "the sun path follows the new day";
    auto maps = all<MapSunPositionView>();
    ASSERT_EQ(maps.size(), 1u);
    // The text and the map overlay are checked separately, since the overlay holds day data of its
    // own.
    EXPECT_EQ(maps.front()->daysData()->sunDate.month, next.month) << "the overlay's sun is that of the new day";
}

TEST_F(ShootLocationTest, WithoutTheSunAppTheAlertOffersItsPageOnlyWhereTheMakersSiteIsSet)
{
    shell::setSchemeOpener([](std::string_view) { return false; });
    // The alert is raised once without and once with a site. Each pass builds a new page, so
    // nothing is left over from the alert before.
    for (bool site : { false, true }) {
        SCOPED_TRACE(site ? "the maker's site set" : "no site");
        GallerySettings::makerWebSite().set(site ? "https://maker.example" : "");
        showPage(placedShot());
        auto edits = labels("Edit");
        ASSERT_EQ(edits.size(), 2u);
        tap(*edits.back());
        run(0.5);
        EXPECT_TRUE(shows("YOU NEED BRISEL INSTALLED TO ACCESS SUN INFO"));
        EXPECT_EQ(shows("SHOW ME"), site) << "a page that is not set is not offered";
        EXPECT_TRUE(shows("CANCEL")) << "the way back always is";
        if (!site)
            screenshot("shoot-location-sun-app-missing.png");
        tap(*labels("CANCEL").front());
        run(0.5);
    }
    // The setting does not belong to one screen, so it is emptied again for the tests that follow.
    GallerySettings::makerWebSite().set("");
}

TEST_F(ShootLocationTest, AStoredAddressIsKeptAndATapOnTheMapMovesTheShotOnce)
{
    auto shot = placedShot();
    // This text matches no geocoder entry, so a look-up that overwrote it would show.
    shot->setAddress("Somewhere");
    (void)shot->save();
    showPage(shot);
    EXPECT_TRUE(geocoder->asked.empty()) << "an address the shot has is never looked up";
    auto maps = all<W3WMapUIView>();
    ASSERT_EQ(maps.size(), 1u);
    tap(*maps.front()->mapView());
    run(0.3);
    // Counted once the tap's own look-up has settled. If the reported square were taken for a new
    // pick, the three idle seconds that follow would raise the count.
    auto lookups = threeWords->lookups;
    run(3);
    EXPECT_EQ(threeWords->lookups, lookups) << "a reported square does not start another look-up";
    EXPECT_EQ(shot->threeWords(), "index.home.raft");
    EXPECT_NEAR(shot->latitude(), test::london.latitude, 0.01);
    EXPECT_TRUE(shows("index.home.raft"));
    // The tap changes the words and the position; the stored address stays as it was.
    EXPECT_EQ(shot->address(), "Somewhere");
    EXPECT_TRUE(currentMapView(*shot)) << "the page's map is the shot's map view";
}

TEST_F(ShootLocationTest, AShotPlanExportedAfterPickingASquareShowsThatSquare)
{
    auto shot = placedShot();
    showPage(shot);
    run(1.0);
    drain();
    // The image from the first appearance, kept as the one the export must not print.
    auto before = shot->theMapImage();
    ASSERT_TRUE(before) << "the page saved its map when it appeared";
    // The exporter is built from the environment alone, so the shot has to reach it through the
    // settings.
    settings->currentDetail = shot;

    auto maps = all<W3WMapUIView>();
    ASSERT_EQ(maps.size(), 1u);
    // A second square where the user taps, off the map's centre.
    auto& mapView = *maps.front()->mapView();
    // A quarter of the width right of the centre and a quarter of the height above it. In bounds
    // of 400 by 200 starting at zero, that is (300, 50).
    gfx::Point spot { mapView.bounds().midX() + mapView.bounds().width() / 4,
        mapView.bounds().midY() - mapView.bounds().height() / 4 };
    // The new square lies exactly under the coming tap, so its distance is about zero and it beats
    // London. The table can be changed now because the page asks the same fake.
    threeWords->squares["filled.count.soap"] = mapView.convert(spot);
    auto frame = frameOf(mapView);
    // Moves the point from the map's own coordinates to the window's. With the frame at (40, 100)
    // and bounds starting at zero, (300, 50) becomes (340, 150).
    tapAt({ frame.minX() + spot.x - mapView.bounds().minX(), frame.minY() + spot.y - mapView.bounds().minY() });
    run(0.3);
    ASSERT_EQ(shot->threeWords(), "filled.count.soap") << "the tap picked the other square";

    std::vector<std::uint8_t> printed;
    auto exports = ExportActions::create(settings);
    // Replaces the sharing step. The map image's bytes are copied at the moment the plan is handed
    // over, so the test sees what the shot held then. Calling the completion tells the exporter
    // that sharing has ended. The captured locals outlive the call, as the loop is run within this
    // test.
    exports->share = [&](const std::vector<std::filesystem::path>& urls, std::function<void()> done) {
        EXPECT_EQ(urls.size(), 1u);
        if (auto map = shot->theMapImage())
            printed = map->rgbaBytes();
        done();
        return true;
    };
    decl::EnvironmentValues environment;
    environment.setObject<GallerySettings>(settings);
    environment.setObject<ExportActions>(exports);
    auto exporter = shotPlanExporter(environment);
    ASSERT_TRUE(exporter);
    exporter();
    run(0.5);
    drain();
    ASSERT_FALSE(printed.empty()) << "the plan was written with a map image";
    EXPECT_NE(printed, before->rgbaBytes()) << "the map image was saved again, with the picked square";
    // Compared with a fresh rendering of the page's map, so an image that merely differs from the
    // old one is not enough.
    EXPECT_EQ(printed, currentMapView(*shot)->renderImage().rgbaBytes()) << "it is the map as it stands";
}

TEST_F(ShootLocationTest, EditOpensThePickerAndAFailedLookUpStoresNothing)
{
    // Set before the page is shown, since the first visit makes its look-up on its own.
    geocoder->refused = true;
    auto shot = placedShot();
    showPage(shot);
    EXPECT_EQ(shot->address(), "");
    // An absent zone and an empty one both count as nothing stored.
    EXPECT_FALSE(shot->timezone().has_value() && !shot->timezone()->empty());
    tap(*labels("Edit").front());
    run(0.6);
    EXPECT_TRUE(shows("Set Shoot Location")) << "the location picker covers the page";
    // The close cross is the top-right icon of the picker.
    SwiftUIPlainIcon* cross = nullptr;
    for (auto* icon : all<SwiftUIPlainIcon>())
        if (!cross || frameOf(*icon).maxX() > frameOf(*cross).maxX()
            || (frameOf(*icon).maxX() == frameOf(*cross).maxX() && frameOf(*icon).minY() < frameOf(*cross).minY()))
            cross = icon;
    ASSERT_TRUE(cross);
    tap(*cross);
    run(0.8);
    EXPECT_FALSE(shows("Set Shoot Location"));
    EXPECT_FALSE(*settings->editLocation) << "closing leaves the flag false";
    // A second round through the same button, which would do nothing if closing had left the edit
    // flag set.
    tap(*labels("Edit").front());
    run(0.8);
    EXPECT_TRUE(shows("Set Shoot Location")) << "so \"Edit\" opens the picker again";
    EXPECT_EQ(shot->address(), "") << "closing stores nothing";
}

TEST_F(ShootLocationTest, TheExplanationOfThreeWordAddressesOpensItsVideoAndGoesBack)
{
    showPage(placedShot());
    auto hint = all<ui::Label>();
    // Matched by its ending, because other text may come before the word in the same label.
    ui::Label* explain = nullptr;
    for (auto* label : hint)
        if (label->text().ends_with("Explain"))
            explain = label;
    ASSERT_TRUE(explain);
    tap(*explain);
    run(0.5);
    ASSERT_TRUE(shows("Watch the video about W3W"));
    EXPECT_FALSE(shows("Proposed Shoot Date"));
    tapText("Watch the video about W3W");
    // The fixture's opener only records the address, so nothing is really opened.
    EXPECT_EQ(opened, std::vector<std::string> { "https://example.org/three-words" });
    tapText("GOT IT");
    run(0.5);
    EXPECT_TRUE(shows("Proposed Shoot Date"));
}

TEST_F(ShootLocationTest, DirectionsAndCopiedCoordinatesUseTheShortestNumbers)
{
    struct Case {
        double latitude;
        double longitude;
        const char* apple;
        const char* copied;
        const char* why;
    };
    // Whole numbers keep one decimal, so 48 becomes 48.0, and very small ones use an exponent, so
    // 0.00001 becomes 1e-05. The link joins the pair with a bare comma, the copied text with a
    // comma and a space.
    const Case cases[] = {
        { 51.5007, -0.1246, "https://maps.apple.com/?saddr=&daddr=51.5007,-0.1246", "51.5007, -0.1246",
            "decimals as stored" },
        { 0, 0, "https://maps.apple.com/?saddr=&daddr=0.0,0.0", "0.0, 0.0", "no place still gives a link" },
        { 48, 0.00001, "https://maps.apple.com/?saddr=&daddr=48.0,1e-05", "48.0, 1e-05", "whole and tiny numbers" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto shot = shotAt(std::nullopt);
        shot->setLatitude(c.latitude);
        shot->setLongitude(c.longitude);
        // Both texts are made from the shot alone, so no page has to be shown.
        EXPECT_EQ(ShootLocation::appleMapsLink(*shot), c.apple);
        EXPECT_EQ(ShootLocation::copiedLatLong(*shot), c.copied);
    }
}

}
}
