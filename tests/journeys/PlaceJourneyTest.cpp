// Where the program is and what its pictures say of it: the position comes from the desktop's position service,
// the shot's place keeps the zone of its country, and the album's still and movie carry their place and date.
#include "tests/journeys/JourneyFixture.h"

#include "app/controls/GalleryProjectButton.h"
#include "app/controls/SwiftUIPlainIcon.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/gallerydata/PictureFacts.h"
#include "app/location/LocationAndDirection.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/SettingsEnumerations.h"
#include "app/viewfinder/OrvaneProViewController.h"
#include "app/viewfinder/OverlayView.h"
#include "app/viewfinder/ProInterfaceOverlay.h"
#include "app/viewfinder/SwipeableCameraButton.h"
#include "platform/core/FileSystem.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/support/geoclue/GeoClueStandIn.h"
#include "tests/support/http/LocalHttpServer.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>

namespace test {
namespace {

constexpr loc::Coordinate madrid { 40.4168, -3.7038 };

std::string output(const std::string& command)
{
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe))
            text += buffer;
        ::pclose(pipe);
    }
    return text;
}

/// What the place journeys share: the gallery's shots and the location page's controls.
class PlaceFixture : public JourneyFixture {
protected:
    std::vector<std::shared_ptr<orv::PhotoMetadata>> shots() const
    {
        auto gallery = orv::GalleryHandler::fromModel();
        return gallery ? gallery->allImages() : std::vector<std::shared_ptr<orv::PhotoMetadata>> {};
    }
    std::shared_ptr<orv::SwiftUIPlainIcon> icon(orv::SimpleButtonType type) const
    {
        return findView<orv::SwiftUIPlainIcon>([type](const auto& icon) { return icon.simpleButtonType() == type; });
    }
    /// The Edit of the place, above the date's.
    std::shared_ptr<ui::View> placeEdit() const
    {
        std::shared_ptr<ui::View> found;
        for (const auto& view : visibleViews())
            if (shownText(*view) == "Edit"
                && (!found
                    || view->convertRectTo(view->bounds(), nullptr).minY()
                        < found->convertRectTo(found->bounds(), nullptr).minY()))
                found = view;
        return found;
    }
};

class PlaceJourney : public PlaceFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_geoclue.running()) << "dbus-daemon runs a private bus";
        m_geoclue.moveTo(madrid.latitude, madrid.longitude, 20);
        // The reverse geocoder answers every place with a square in Madrid, in Spain.
        m_geocoder.server().Get("/reverse", [](const httplib::Request&, httplib::Response& reply) {
            reply.set_content(R"({"name":"Plaza Mayor","address":{"city":"Madrid","postcode":"28012",)"
                              R"("country_code":"es"}})",
                "application/json");
        });
        m_geocoder.start();
        ::setenv("DBUS_SYSTEM_BUS_ADDRESS", m_geoclue.address().c_str(), 1);
        ::setenv("ORVANE_GEOCODER_URL", m_geocoder.url().c_str(), 1);
        ::setenv("XDG_PICTURES_DIR", (home() / "Pictures").c_str(), 1);
        grantAccess();
        shell::GlobalSettingsiCloud::whereToSaveMediaOption().set(shell::WhereToSaveMedia::save_Both_Galleries);
        launch();
        ASSERT_TRUE(waitForLivePicture());
    }
    void TearDown() override
    {
        quit();
        ::unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
        ::unsetenv("ORVANE_GEOCODER_URL");
        ::unsetenv("XDG_PICTURES_DIR");
    }

    orv::SwipeableCameraButton& shutter() const
    {
        return *viewfinder()->overlayView()->proInterfaceOverlay()->swipableCameraButton();
    }
    /// The album's files with the extension.
    std::vector<std::filesystem::path> inAlbum(const std::string& extension) const
    {
        std::vector<std::filesystem::path> found;
        std::error_code error;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home() / "Pictures", error))
            if (entry.path().extension() == extension)
                found.push_back(entry.path());
        return found;
    }

    GeoClueStandIn m_geoclue;
    LocalHttpServer m_geocoder;
};

TEST_F(PlaceJourney, TheShotTakesItsPlaceFromTheDesktopAndTheAlbumsCopiesCarryIt)
{
    // The position service the viewfinder and the gallery share hears the desktop's position service.
    auto location = program().location();
    ASSERT_TRUE(location);
    ASSERT_TRUE(waitFor([&] { return location->locationCoordinate() == madrid; }))
        << "the position told by GeoClue reaches the program";
    EXPECT_TRUE(m_geoclue.started());

    // A short movie: the album's copy carries the date and place in its container.
    auto frame = shutter().convertRectTo(shutter().bounds(), nullptr);
    drag({ frame.minX() + 8, frame.midY() }, { frame.maxX() - 8, frame.midY() });
    advance(0.5);
    ASSERT_TRUE(shutter().recordVideo());
    tap(shutter());
    ASSERT_TRUE(viewfinder()->overlayView()->isRecordingVideo());
    ASSERT_TRUE(recorded(3));
    tap(shutter());
    ASSERT_TRUE(waitFor([&] { return shots().size() == 1 && !viewfinder()->overlayView()->savingMedia(); }));
    advance(0.5);
    if (findViewByText("Save")) {
        tapText("Save");
        advance(1);
    }
    ASSERT_TRUE(waitFor([&] {
        advance(0.2);
        return !inAlbum(".m4v").empty() || !inAlbum(".mov").empty() || !inAlbum(".mp4").empty();
    })) << "the album receives the movie";
    auto movies = inAlbum(".m4v");
    for (const char* other : { ".mov", ".mp4" })
        for (const auto& file : inAlbum(other))
            movies.push_back(file);
    auto probed = output(
        "ffprobe -v error -show_entries format_tags -of default=noprint_wrappers=1 '" + movies.front().string() + "'");
    EXPECT_NE(probed.find("location=+40.4168-003.7038/"), std::string::npos) << probed;
    EXPECT_NE(probed.find("creation_time=2023-11-14T"), std::string::npos) << probed;
    drag({ frame.maxX() - 8, frame.midY() }, { frame.minX() + 8, frame.midY() });
    advance(0.5);
    ASSERT_FALSE(shutter().recordVideo()) << "the shutter is back on stills";

    // A still: the gallery's shot is in Madrid, and the album's copy says so to any photo program.
    tap(shutter());
    ASSERT_TRUE(waitFor([&] { return shots().size() == 2 && !viewfinder()->overlayView()->savingMedia(); }));
    std::shared_ptr<orv::PhotoMetadata> shot;
    for (const auto& one : shots())
        if (!one->recordMovies())
            shot = one;
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->location(), madrid);
    EXPECT_EQ(shot->timezone(), "Europe/Madrid") << "the zone of its place, not the machine's (UTC)";
    ASSERT_TRUE(waitFor([&] { return inAlbum(".png").size() == 1; })) << "the album receives the still";
    auto tags
        = nlohmann::json::parse(output("exiftool -j -n -G '" + inAlbum(".png").front().string() + "'"), nullptr, false);
    ASSERT_TRUE(tags.is_array() && !tags.empty());
    auto& still = tags[0];
    ASSERT_TRUE(still.contains("EXIF:GPSLatitude")) << still.dump(1);
    EXPECT_NEAR(still["EXIF:GPSLatitude"].get<double>(), madrid.latitude, 1e-5);
    EXPECT_EQ(still["EXIF:GPSLongitudeRef"], "W");
    EXPECT_NEAR(still["EXIF:GPSLongitude"].get<double>(), -madrid.longitude, 1e-5);
    EXPECT_EQ(still["EXIF:DateTimeOriginal"].get<std::string>().substr(0, 10), "2023:11:14") << "the day of the shot";
    // The camera as a camera writes itself: the maker, and the model without the format.
    EXPECT_EQ(still["EXIF:Make"], "ARRI") << still.dump(1);
    EXPECT_EQ(still["EXIF:Model"], "ALEXA 35");
    EXPECT_EQ(shot->cameraTitle(), "ALEXA 35 1.46:1 (4.6K 3:2 Open Gate)") << "the new home's camera";
    // The lens as photo programs show it: its maker, a model that leads with the maker, and the focal length.
    auto maker = still.value("EXIF:LensMake", "");
    EXPECT_FALSE(maker.empty()) << still.dump(1);
    EXPECT_TRUE(still.value("EXIF:LensModel", "").starts_with(maker + " ")) << still.dump(1);
    auto length = orv::focalLengthOfLensText(shot->lensMM());
    ASSERT_TRUE(length) << shot->lensMM();
    ASSERT_TRUE(still.contains("EXIF:FocalLength")) << still.dump(1);
    EXPECT_NEAR(still["EXIF:FocalLength"].get<double>(), *length, 0.05);
    advance(0.5);
    if (findViewByText("Saving to Gallery"))
        tapText("Saving to Gallery");
    advance(1);

    // The shot's place page looks the address up: the place keeps Spain's zone, not the zone of its longitude.
    tap(*viewfinder()->overlayView()->proInterfaceOverlay()->galleryButton());
    advance(1.5);
    auto page = icon(orv::SimpleButtonType::editLocationMetadata);
    if (!page)
        screenshot("place-gallery");
    ASSERT_TRUE(page) << "the location page's icon is offered";
    tap(*page);
    advance(1.5);
    ASSERT_TRUE(findViewByText("Proposed Shoot Date"));
    // The place's Edit opens the picker; a place typed as coordinates is looked up and keeps Spain's zone.
    auto edit = placeEdit();
    ASSERT_TRUE(edit) << "the place's Edit, above the date's";
    tap(*edit);
    advance(1.5);
    ASSERT_TRUE(tapText("Lat. Long."));
    advance(0.5);
    auto field = findView<ui::TextField>();
    ASSERT_TRUE(field) << "the search field";
    tap(*field);
    advance(0.3);
    ASSERT_TRUE(type("(40.4168, -3.7038)"));
    key("Return");
    ASSERT_TRUE(waitFor([&] { return findViewByText("TimeZone: Europe/Madrid") != nullptr; }))
        << "the zone of the country, not the longitude's Etc/GMT";
    screenshot("place-picker");
    ASSERT_TRUE(tapText("Set Shoot Location"));
    advance(1);
    EXPECT_EQ(shot->timezone(), "Europe/Madrid");
    EXPECT_EQ(shot->timeZoneOffset(), 1) << "Madrid keeps Central European Time in November, not Greenwich's";
    screenshot("place-page");
}

/// A crew types a place on a scene's first shot with no address service answering (no network on a location).
class TypedPlaceJourney : public PlaceFixture {
protected:
    void SetUp() override
    {
        m_geocoder.server().Get(
            "/reverse", [](const httplib::Request&, httplib::Response& reply) { reply.status = 503; });
        m_geocoder.start();
        ::setenv("ORVANE_GEOCODER_URL", m_geocoder.url().c_str(), 1);
        grantAccess();
        launch();
        ASSERT_TRUE(waitForLivePicture());
    }
    void TearDown() override
    {
        quit();
        ::unsetenv("ORVANE_GEOCODER_URL");
    }

    LocalHttpServer m_geocoder;
};

TEST_F(TypedPlaceJourney, APlaceTypedOnTheFirstShotIsThatShotsAndKeepsTheZoneOfThePlace)
{
    ASSERT_TRUE(takeStills(2));
    tap(*viewfinder()->overlayView()->proInterfaceOverlay()->galleryButton());
    advance(1.5);
    auto page = icon(orv::SimpleButtonType::editLocationMetadata);
    ASSERT_TRUE(page) << "the location page's icon is offered";
    tap(*page);
    advance(1.5);
    auto window = host().window()->bounds();
    drag({ window.width() * 0.45, window.height() * 0.6 }, { window.width() * 0.85, window.height() * 0.6 });
    advance(1);
    screenshot("typed-place-first-page");
    auto edit = placeEdit();
    ASSERT_TRUE(edit);
    tap(*edit);
    advance(1.5);
    ASSERT_TRUE(tapText("Lat. Long."));
    advance(0.5);
    auto field = findView<ui::TextField>();
    ASSERT_TRUE(field) << "the search field";
    tap(*field);
    advance(0.3);
    ASSERT_TRUE(type("41.3851, 2.1734"));
    key("Return");
    advance(1);
    screenshot("typed-place-picker");
    ASSERT_TRUE(tapText("Set Shoot Location"));
    advance(1.5);
    screenshot("typed-place-page");

    constexpr loc::Coordinate barcelona { 41.3851, 2.1734 };
    std::vector<std::shared_ptr<orv::PhotoMetadata>> placed;
    for (const auto& shot : shots())
        if (std::abs(shot->latitude() - barcelona.latitude) < 1e-6
            && std::abs(shot->longitude() - barcelona.longitude) < 1e-6)
            placed.push_back(shot);
    ASSERT_EQ(placed.size(), 1u) << "the place is set on one shot";
    EXPECT_TRUE(findViewContainingText("41.3851")) << "on the shot whose page is shown";
    EXPECT_FALSE(placed.front()->timezone().value_or("").empty()) << "a typed place keeps a zone of its own";
    EXPECT_EQ(placed.front()->timeZoneOffset(), 1) << "Barcelona keeps Central European Time in November, not UTC";

    // The next page is the other shot's, still where it was taken.
    drag({ window.width() * 0.85, window.height() * 0.6 }, { window.width() * 0.45, window.height() * 0.6 });
    advance(1);
    screenshot("typed-place-next-page");
    EXPECT_FALSE(findViewContainingText("41.3851")) << "the next shot keeps its own place";
}

}
}
