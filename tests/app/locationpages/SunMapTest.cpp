/*
 * Checks how a photo's place and the sun are shown on maps: the overlay of sun markers, the wedge
 * for the camera's angle of view, the three-word map with its grid and marked square, and the
 * binding of that map to the current shot. The overlay tests feed a date, place and offset into
 * the overlay, rebuild its markers and compare them with the positions and day data of the same
 * overlay. The map tests set a place, then run the fixture's loop, because the look-up's answer
 * arrives through it and no mark or words can be expected before. One test parses service replies
 * directly and needs no fixture.
 */
#include "app/locationpages/MapSunPositionView.h"

#include "app/gallerydata/PhotoMetadata.h"
#include "app/locationpages/DirectionView.h"
#include "app/locationpages/MapWithSunPositions.h"
#include "app/locationpages/SwiftUIW3WMapView.h"
#include "app/locationpages/W3WMapUIView.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/map/MapView.h"
#include "tests/app/locationpages/LocationFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orv {
namespace {

/// 21 June 2024 12:00 UTC.
constexpr double midsummer2024 = 1718971200;

// The tests take loop, threeWords, handler and shotAt() from the base fixture; this class adds the
// one overlay they share as a starting point.
class SunMapTest : public test::LocationFixture {
protected:
    // Sets the date, place and offset first and calls updateSuns() last, so the markers are built
    // from all three. The offset stays at one hour whatever the date, so winter hours read an hour
    // ahead of UTC as well: 08:00 UTC is 9 here.
    std::shared_ptr<MapSunPositionView> overlayAtLondon(double seconds = midsummer2024)
    {
        auto overlay = MapSunPositionView::create({ 0, 0, 280, 280 });
        overlay->date = pf::Date::fromSecondsSince1970(seconds);
        overlay->location = test::london;
        overlay->timeZoneOffset = 1;
        overlay->updateSuns();
        return overlay;
    }
};

// Follows one day from the list of positions to the markers made of it. The list is ordered:
// sunrise first, sunset last, whole hours between them, and the loops below rely on that order.
TEST_F(SunMapTest, TheOverlayMarksSunriseTheSpacedHoursAndSunset)
{
    auto overlay = overlayAtLondon();
    auto positions = overlay->positionsToShow();
    // Three entries mean a sunrise, a sunset and at least one hour between them; front() and
    // back() below would be undefined on an empty list.
    ASSERT_GE(positions.size(), 3u);
    const auto& days = *overlay->daysData();
    EXPECT_NEAR(positions.front().azimuth, 49.7, 1.5) << "midsummer sunrise over London is in the north-east";
    EXPECT_NEAR(positions.back().azimuth, 310.3, 1.5) << "and sunset in the north-west";
    EXPECT_NEAR(days.decimalSunrise(), 4.72, 0.1) << "04:43 summer time";
    EXPECT_NEAR(days.decimalSunset(), 21.36, 0.1) << "21:21 summer time";
    double sunrise = positions.front().azimuth;
    double sunset = positions.back().azimuth;
    double previous = sunrise;
    // Skips the first and last entries, which carry minutes of their own. Writing i + 1 < size()
    // avoids subtracting from an unsigned size.
    for (size_t i = 1; i + 1 < positions.size(); ++i) {
        SCOPED_TRACE(positions[i].hour);
        EXPECT_EQ(positions[i].minute, 0) << "hours are whole";
        // With sunrise at 4:43 the first whole hour is 5, and with sunset at 21:21 the last is 21,
        // so hour 4 must be absent while 21 is allowed.
        EXPECT_GT(positions[i].hour, 4);
        EXPECT_LE(positions[i].hour, 21);
        EXPECT_GT(std::abs(positions[i].azimuth - sunrise), 10);
        EXPECT_GT(std::abs(positions[i].azimuth - sunset), 10);
        // Plain comparison is enough because the day runs from about 50 to 310 degrees through
        // south and never crosses north, where the azimuth would jump from 360 to 0.
        EXPECT_GT(positions[i].azimuth, previous) << "the sun moves west through the day";
        previous = positions[i].azimuth;
    }
    // 13:00 at an offset of one hour is 12:00 UTC, close to noon by the sun at London's longitude.
    // The height follows from the latitude and the midsummer tilt: 90 − 51.5 + 23.4 = 61.9
    // degrees.
    auto noon = overlay->sunPositionFor(13, 0);
    ASSERT_TRUE(noon);
    EXPECT_NEAR(noon->azimuth, 180, 5) << "solar noon is near 13:00 summer time";
    EXPECT_NEAR(noon->elevation, 61.9, 1);

    // Markers pair with positions by index from here on, so the counts must match before suns()[i]
    // is read.
    ASSERT_EQ(overlay->suns().size(), positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        SCOPED_TRACE(i);
        auto& marker = *overlay->suns()[i];
        // The two ends differ from the hours in both text and colour: they take the day data's own
        // rounded time and the blue ground, while an hour shows its position's time on black.
        bool riseOrSet = i == 0 || i + 1 == positions.size();
        // Sunrise and sunset read as the sun panel reads them (21:21 rather than 21:20 on this day).
        EXPECT_EQ(marker.titleLabel()->text(),
            i == 0                          ? days.prettySunrise()
                : i + 1 == positions.size() ? days.prettySunset()
                                            : positions[i].truncatedTime());
        EXPECT_EQ(marker.titleLabel()->backgroundColor(), riseOrSet ? hilightBlue() : gfx::Color::black());
        EXPECT_DOUBLE_EQ(marker.azimuth(), positions[i].azimuth);
        EXPECT_EQ(marker.bounds().height(), 280) << "each marker spans the overlay";
        EXPECT_EQ(marker.center(), gfx::Point(140, 140));
    }
    // The last subview is drawn over the others, so the order of subviews differs from that of
    // suns(): the marker that comes first in the list is the last one in the view.
    EXPECT_EQ(overlay->subviews().back(), overlay->suns().front()) << "sunrise lies on top";
    EXPECT_FALSE(overlay->isUserInteractionEnabled());
}

// Compares the end markers' texts with the day data across the year, since one date may round the
// same way by either route and would prove little.
TEST_F(SunMapTest, TheMapsSunriseAndSunsetReadAsThePanelsOnEveryDay)
{
    // A day of each month of 2024 at noon: on several the rise or set falls past half a minute.
    int differed = 0;
    // Steps of 30.5 days from 1 January 2024 12:00 UTC land on the first or second of each month.
    // Odd steps fall on 00:00 UTC, which is 01:00 at the overlay's offset and so still the same
    // date.
    for (int month = 0; month < 12; ++month) {
        auto overlay = overlayAtLondon(1704110400 + month * 30.5 * 86400);
        const auto& days = *overlay->daysData();
        ASSERT_GE(overlay->suns().size(), 2u);
        SCOPED_TRACE(days.prettySunrise() + " " + days.prettySunset());
        EXPECT_EQ(overlay->suns().front()->titleLabel()->text(), days.prettySunrise());
        EXPECT_EQ(overlay->suns().back()->titleLabel()->text(), days.prettySunset());
        // A day adds one at most, even if both its ends differ. The count shows that the
        // equalities above tell the two ways of writing a time apart; at zero they would hold for
        // either.
        differed += overlay->positionsToShow().front().truncatedTime() != days.prettySunrise()
            || overlay->positionsToShow().back().truncatedTime() != days.prettySunset();
    }
    EXPECT_GT(differed, 0) << "the days include ones where the minute's position alone would read a minute early";
}

// Recomputes the spacing rule for each whole hour between sunrise and sunset and expects the
// overlay to have kept exactly the hours that pass it.
TEST_F(SunMapTest, HoursTooCloseToTheirNeighboursAreLeftOut)
{
    // Midwinter: a short, low day whose hours sweep few degrees each.
    auto overlay = overlayAtLondon(1734782400);
    auto positions = overlay->positionsToShow();
    ASSERT_GE(positions.size(), 2u);
    double previous = 0;
    // Adding one before cutting gives the first whole hour after sunrise: 4.72 becomes 5.72 and
    // then 5. A sunrise exactly on the hour would start at the next one. The sunset is cut down,
    // so 21.36 ends the loop at 21.
    for (int hour = static_cast<int>(overlay->daysData()->decimalSunrise() + 1);
         hour <= static_cast<int>(overlay->daysData()->decimalSunset()); ++hour) {
        auto position = *overlay->sunPositionFor(hour, 0);
        // The ends are left out of the search because their hour field could match by accident: a
        // sunset at 21:21 has hour 21 and would pass for a kept 21:00. With two positions the
        // range is empty and no hour counts as kept.
        bool kept = std::any_of(
            positions.begin() + 1, positions.end() - 1, [&](const SunPosition& shown) { return shown.hour == hour; });
        // An hour must lie more than 7 degrees from the hour before it and more than 10 from both
        // sunrise and sunset. Starting previous at 0 lets the first hour through the 7 degree
        // test, as its azimuth is far from north.
        bool spaced = std::abs(previous - position.azimuth) > 7
            && std::abs(positions.front().azimuth - position.azimuth) > 10
            && std::abs(positions.back().azimuth - position.azimuth) > 10;
        EXPECT_EQ(kept, spaced) << hour << ":00";
        // Moves on even when the hour was left out: the rule measures from the preceding whole
        // hour, not from the last one shown.
        previous = position.azimuth;
    }
}

// Covers the composite's layout, the wedge's turn and the sector's outline. The shot gets its
// angle and direction before the composite is created from it.
TEST_F(SunMapTest, TheWedgeSpansTheAngleOfViewAndTurnsToTheCompassDirection)
{
    struct Case {
        double compass;
        const char* why;
    };
    for (auto c : { Case { 90, "east is to the right" }, Case { 0, "north is up" }, Case { 180, "south is down" } }) {
        SCOPED_TRACE(c.why);
        auto shot = shotAt(test::london);
        shot->setAngleOfView(60);
        shot->setCompassDirection(c.compass);
        auto composite = MapWithSunPositions::create({ 0, 0, 300, 300 }, shot, threeWords);
        composite->layoutIfNeeded();
        auto& wedge = *composite->fovView();
        // The layers are nested about one centre: in a 300 point map the sun overlay is inset by
        // 10, giving 280, and the wedge by 20, giving 260.
        EXPECT_EQ(wedge.bounds().size, gfx::Size(260, 260));
        EXPECT_EQ(wedge.center(), gfx::Point(150, 150)) << "the apex is the middle of the map";
        EXPECT_EQ(composite->suns()->frame(), gfx::Rect(10, 10, 280, 280));
        EXPECT_FALSE(wedge.isUserInteractionEnabled());
        // The sector is drawn pointing up; where its middle points after the turn is the compass direction.
        auto turned = wedge.transform();
        double angle = c.compass * std::numbers::pi / 180;
        // Up is (0, −1) because y grows downwards. A clockwise turn by the compass angle takes it
        // to (sin, −cos): 90 degrees gives (1, 0), to the right, and 180 gives (0, 1), downwards.
        gfx::Point up = turned.apply({ 0, -1 });
        EXPECT_NEAR(up.x, std::sin(angle), 1e-9);
        EXPECT_NEAR(up.y, -std::cos(angle), 1e-9);
    }
    // In a 260 point square the apex is at 130 and the radius is 128, so the top is 130 − 128 = 2.
    // The chord is 2 · 128 · sin 30° = 128.
    auto sector = DirectionView::wedgePath(260, 60).tightBounds();
    EXPECT_NEAR(sector.maxY(), 130, 1e-6) << "the apex at the centre";
    EXPECT_NEAR(sector.minY(), 2, 1e-6) << "radius 128 straight up";
    EXPECT_NEAR(sector.width(), 128, 1e-6) << "60 degrees wide: the chord equals the radius";
}

// Walks through three look-ups: one with words, one refused and one with no service at all. Each
// must still report the place, first the location and then the words, which are empty when there
// are none.
TEST_F(SunMapTest, ThePickedSquareIsMarkedAndAPlaceWithoutWordsIsReportedWithNone)
{
    // Writes both callbacks into one list, so the comparison covers their order as well as their
    // content.
    struct Recorder : W3WMapProtocol {
        std::vector<std::string> calls;
        void locationUpdated(loc::Coordinate) override { calls.push_back("location"); }
        void w3wUpdated(const std::string& words) override { calls.push_back(words); }
    };
    auto recorder = std::make_shared<Recorder>();
    auto map = W3WMapUIView::create({ 0, 0, 300, 300 }, std::nullopt, threeWords);
    map->setDelegate(recorder);
    EXPECT_FALSE(map->markedSquare()) << "no start, no look-up, no mark";
    // Setting a target starts the jump at once. Running the loop then delivers the two reports,
    // sets the mark and clears the target, and the jumping flag is down after another second on
    // the loop's clock.
    map->setTargetLocation(test::edinburgh);
    EXPECT_TRUE(map->jumping());
    loop.runUntilIdle();
    EXPECT_EQ(recorder->calls, (std::vector<std::string> { "location", "castle.rock.view" }));
    ASSERT_TRUE(map->markedSquare());
    EXPECT_NEAR(map->markedSquare()->size.width, map->markedSquare()->size.height, 1e-6);
    EXPECT_TRUE(map->markedSquare()->contains(map::mapPointForCoordinate(test::edinburgh)));
    EXPECT_FALSE(map->targetLocation());
    loop.advance(1.0);
    EXPECT_FALSE(map->jumping());
    // Kept as a copy, so that the mark made for London can be compared with the one for Edinburgh
    // after the map has moved on.
    auto square = map->markedSquare();
    // A service that gives no words still leaves the place chosen: reported without words, its local cell marked.
    threeWords->refused = true;
    map->updateForNewLocation(test::london);
    loop.runUntilIdle();
    // The list is cumulative: the first two entries are from Edinburgh, the last two from the
    // refused look-up.
    EXPECT_EQ(recorder->calls, (std::vector<std::string> { "location", "castle.rock.view", "location", "" }));
    ASSERT_TRUE(map->markedSquare());
    EXPECT_NE(map->markedSquare(), square);
    EXPECT_TRUE(map->markedSquare()->contains(map::mapPointForCoordinate(test::london)));
    EXPECT_EQ(map->lastReported(), std::optional<loc::Coordinate>(test::london));
    auto offline = W3WMapUIView::create({ 0, 0, 300, 300 }, std::nullopt, nullptr);
    offline->setDelegate(recorder);
    offline->setTargetLocation(test::edinburgh);
    loop.runUntilIdle();
    // The offline map reports to the same recorder, which makes 4 + 2 = 6 calls.
    EXPECT_EQ(recorder->calls.size(), 6u) << "without a three-word service too";
    EXPECT_EQ(offline->lastReported(), std::optional<loc::Coordinate>(test::edinburgh));
    map->setSatellite(false);
    EXPECT_EQ(map->gridColor(), gfx::Color::white().withAlpha(0.5));
    map->setSatellite(true);
    EXPECT_EQ(map->gridColor(), gfx::Color::white());
}

// Gives the fixture's service a square of its own, then checks it twice: in the marked rectangle
// and in the pixels of the drawn grid.
TEST_F(SunMapTest, TheMarkAndTheGridAreTheSquareTheServiceNames)
{
    // The service's square lies off the local three-metre cells: a little south-west of the coordinate, and larger.
    W3WBounds named { { test::edinburgh.latitude - 0.00002, test::edinburgh.longitude - 0.00003 },
        { test::edinburgh.latitude + 0.00001, test::edinburgh.longitude + 0.00002 } };
    // Must be in place before the target is set, since the look-up that follows reads the corners
    // by these words.
    threeWords->corners["castle.rock.view"] = named;
    auto map = W3WMapUIView::create({ 0, 0, 300, 300 }, std::nullopt, threeWords);
    map->setTargetLocation(test::edinburgh);
    loop.runUntilIdle();
    ASSERT_TRUE(map->markedSquare());
    auto expected = map::mapRectHolding({ named.southwest, named.northeast });
    EXPECT_NEAR(map->markedSquare()->origin.x, expected.origin.x, 1e-6) << "the red square is the service's";
    EXPECT_NEAR(map->markedSquare()->origin.y, expected.origin.y, 1e-6);
    EXPECT_NEAR(map->markedSquare()->size.width, expected.size.width, 1e-6);

    // The grid's lines run one square's side of longitude apart from the named square's edges: a square to the
    // west, its left edge has a line and its middle has none.
    map->layoutIfNeeded();
    auto image = map->mapView()->renderImage();
    ASSERT_GT(image.pixelWidth(), 0);
    auto bytes = image.rgbaBytes();
    // Returns the largest sum of red, green and blue, 0 to 765, among three neighbouring pixels at
    // a coordinate. Pixels off the image are skipped, so a place wholly outside gives 0.
    auto brightness = [&](loc::Coordinate place) {
        auto p = map->mapView()->convert(place);
        int total = 0;
        // The line is a point wide wherever it falls; take the brightest pixel across it.
        for (int dx = -1; dx <= 1; ++dx) {
            int x = static_cast<int>(std::floor(p.x * image.scale())) + dx, y = static_cast<int>(p.y * image.scale());
            if (x < 0 || y < 0 || x >= image.pixelWidth() || y >= image.pixelHeight())
                continue;
            // Pixels lie row by row with four bytes each; the fourth, alpha, is left out of the
            // sum. Widening before the multiplication keeps the index from overflowing int.
            size_t i = (static_cast<size_t>(y) * static_cast<size_t>(image.pixelWidth()) + static_cast<size_t>(x)) * 4;
            total = std::max(total, bytes[i] + bytes[i + 1] + bytes[i + 2]);
        }
        return total;
    };
    // The square is 0.00005 degrees wide, so the line to the west is expected 0.00005 beyond its
    // left edge and the gap is probed at 0.000025. The middle latitude keeps both probes away from
    // the grid's horizontal lines.
    double dLng = named.northeast.longitude - named.southwest.longitude;
    double midLat = (named.southwest.latitude + named.northeast.latitude) / 2;
    int onLine = brightness({ midLat, named.southwest.longitude - dLng });
    int between = brightness({ midLat, named.southwest.longitude - dLng / 2 });
    EXPECT_GT(onLine, between + 30) << "a grid line where the service's squares meet: " << onLine << " vs " << between;
}

// A reply is graded three ways: whole, with words and square; usable, with words but an empty
// square; or an error. The words are required and the square is not.
TEST(ThreeWordsReplyTest, KeepsTheSquaresCornersWhenWhole)
{
    auto whole = threeWordsSquare(R"({"words":"index.home.raft","coordinates":{"lat":51.52,"lng":-0.19},
        "square":{"southwest":{"lat":51.519,"lng":-0.191},"northeast":{"lat":51.521,"lng":-0.189}}})");
    ASSERT_FALSE(whole.isError());
    EXPECT_EQ(whole.value().words, "index.home.raft");
    ASSERT_TRUE(whole.value().square);
    EXPECT_DOUBLE_EQ(whole.value().square->southwest.latitude, 51.519);
    EXPECT_DOUBLE_EQ(whole.value().square->northeast.longitude, -0.189);
    // In the last case the south-west corner has the larger latitude and longitude, 2 over 1 and 3
    // over 2. Such a square is dropped while the reply stays valid.
    struct Case {
        const char* reply;
        const char* why;
    } partial[] = {
        { R"({"words":"a.b.c","coordinates":{"lat":1,"lng":2}})", "no square" },
        { R"({"words":"a.b.c","coordinates":{"lat":1,"lng":2},"square":{"southwest":{"lat":1}}})", "a corner short" },
        { R"({"words":"a.b.c","coordinates":{"lat":1,"lng":2},
            "square":{"southwest":{"lat":2,"lng":3},"northeast":{"lat":1,"lng":2}}})",
            "corners the wrong way" },
    };
    for (const auto& c : partial) {
        auto square = threeWordsSquare(c.reply);
        ASSERT_FALSE(square.isError()) << c.why;
        EXPECT_FALSE(square.value().square) << c.why;
    }
    // The first reply ends in mid-object and cannot be parsed; the second is well formed but has
    // no words.
    EXPECT_TRUE(threeWordsSquare("{\"words\": ").isError());
    EXPECT_TRUE(threeWordsSquare(R"({"coordinates":{"lat":1,"lng":2}})").isError());
}

// The coordinator writes to two places, the bound strings and the gallery's current shot, and
// leaves the strings alone while there is no such shot.
TEST_F(SunMapTest, TheCurrentShotsMapWritesOnlyWhenThereIsACurrentShot)
{
    auto w3w = std::make_shared<std::string>("before");
    auto text = std::make_shared<std::string>("before");
    // The binding's two functions each hold the shared string, so it lives as long as the binding,
    // and the test sees writes through its own pointer.
    auto bind = [](std::shared_ptr<std::string> value) {
        return decl::Binding<std::string>([value] { return *value; }, [value](std::string next) { *value = next; });
    };
    auto gallery = GallerySettings::create(handler);
    W3WMapViewCoordinator coordinator(gallery, bind(w3w), bind(text));
    coordinator.locationUpdated(test::london);
    coordinator.w3wUpdated("index.home.raft");
    EXPECT_EQ(*w3w, "before") << "no current shot: nothing changes";
    EXPECT_EQ(*text, "before");

    auto shot = shotAt(std::nullopt);
    gallery->currentDetail = shot;
    // The longitude is a real one, which shows that the latitude alone decides.
    coordinator.locationUpdated({ 0, -0.1278 });
    EXPECT_EQ(*text, "NO LOCATION") << "a latitude of exactly 0 is no place";
    coordinator.locationUpdated(test::london);
    coordinator.w3wUpdated("index.home.raft");
    EXPECT_EQ(*text, "Lat: 51.5074  Lon: -0.1278");
    EXPECT_EQ(*w3w, "index.home.raft");
    EXPECT_EQ(shot->threeWords(), "index.home.raft");
    EXPECT_DOUBLE_EQ(shot->latitude(), test::london.latitude);
}

}
}
