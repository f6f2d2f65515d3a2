// The zone of a place from the zones' boundaries and the tz database's zone table, and its offset on a shoot date.
#include "app/location/PlaceTimeZone.h"
#include "app/location/PlaceTime.h"
#include "app/location/ReverseGeocoder.h"
#include "app/location/ZoneGrid.h"

#include "platform/core/Calendar.h"
#include "platform/core/FileSystem.h"
#include "platform/core/TimeZone.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

// Noon UTC keeps the calendar day the same at offsets from -12 to +11 hours, and the mid-month
// days used below stay clear of the daylight-saving switches.
pf::Date utcDate(int year, int month, int day)
{
    return pf::Calendar::gregorian(pf::TimeZone::utc()).date(year, month, day, 12, 0, 0);
}

TEST(PlaceTimeZone, PlacesKeepTheirCountrysZoneWhereTheLongitudeWouldMislead)
{
    ASSERT_FALSE(systemZoneTable().empty()) << "the tz database's zone1970.tab is installed (tzdata)";
    // A null country stands for a lookup without one. The hours are the offset from UTC on that
    // date, so the same zone can appear with two values, as Madrid does with 2 in July and 1 in
    // January.
    struct Case {
        const char* place;
        loc::Coordinate where;
        const char* country;
        const char* zone;
        pf::Date date;
        double hours;
    };
    // Each place's clock differs from the one its longitude suggests: Kashgar at 75.99 degrees is
    // 5.07 steps of 15 degrees, so the longitude says 5 while the clock says 6. The country codes
    // come in both cases, "es" and "IN", and both must work.
    const Case cases[] = {
        { "Madrid in July", { 40.4168, -3.7038 }, "es", "Europe/Madrid", utcDate(2024, 7, 15), 2 },
        { "Madrid in January", { 40.4168, -3.7038 }, "es", "Europe/Madrid", utcDate(2024, 1, 15), 1 },
        { "Kashgar", { 39.4704, 75.9898 }, "cn", "Asia/Urumqi", utcDate(2024, 7, 15), 6 },
        { "Chengdu", { 30.5728, 104.0668 }, "cn", "Asia/Shanghai", utcDate(2024, 7, 15), 8 },
        { "Mumbai, told India", { 19.0760, 72.8777 }, "IN", "Asia/Kolkata", utcDate(2024, 7, 15), 5.5 },
        { "Denver in July", { 39.7392, -104.9903 }, "us", "America/Denver", utcDate(2024, 7, 15), -6 },
        { "La Paz", { -16.4897, -68.1193 }, "bo", "America/La_Paz", utcDate(2024, 7, 15), -4 },
        { "Madrid, no country said", { 40.4168, -3.7038 }, nullptr, "Europe/Madrid", utcDate(2024, 7, 15), 2 },
        { "a country the table lacks: nearest overall", { 40.4168, -3.7038 }, "zz", "Europe/Madrid",
            utcDate(2024, 7, 15), 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        // The pointer is tested first because a string_view cannot be built from a null pointer.
        auto country = c.country ? std::optional<std::string_view>(c.country) : std::nullopt;
        auto zone = timeZoneOfPlace(c.where, country);
        EXPECT_EQ(zone, c.zone);
        EXPECT_EQ(zoneOffsetHours(c.date, zone), c.hours);
        // Guards the table itself: a place whose nautical offset happened to be right would prove
        // nothing, so a new row must differ from it. For La Paz, -68.12 / 15 is -4.54, which
        // rounds to -5 against the expected -4.
        EXPECT_NE(zoneOffsetHours(c.date, nauticalTimeZone(c.where.longitude)), c.hours)
            << "a place where the longitude's zone is wrong";
    }
    // Mumbai lies nearer Karachi's principal place than Kolkata's; the boundaries put it in India all the same.
    EXPECT_EQ(timeZoneOfPlace({ 19.0760, 72.8777 }), "Asia/Kolkata");
}

// Reads the grid from the source tree once, on first use, and shares it between the tests. The
// static lives until the program ends, so the returned reference can be kept.
const ZoneGrid& sourceZoneGrid()
{
    static const ZoneGrid grid = [] {
        auto text = pf::readTextFile(ORV_SOURCE_DIR "/data/zones/zone-grid.txt");
        // EXPECT is used because the ASSERT macros return without a value, which a function that
        // has to return a grid does not allow.
        EXPECT_FALSE(text.isError());
        auto read = ZoneGrid::read(text.value());
        EXPECT_FALSE(read.isError()) << read.error().message;
        return std::move(read).value();
    }();
    return grid;
}

TEST(PlaceTimeZone, PlacesNearBordersTakeTheZoneTheyLieIn)
{
    // No country is given in these cases, so the position alone must settle the zone.
    struct Case {
        const char* place;
        loc::Coordinate where;
        const char* zone;
        double julyHours; ///< the place's clock in July 2024, hours from UTC
    };
    // Pairs of places a few kilometres apart on either side of a zone's border, and places whose nearest principal
    // place is another zone's.
    const Case cases[] = {
        { "Badajoz, Spain", { 38.8794, -6.9707 }, "Europe/Madrid", 2 },
        { "Elvas, Portugal", { 38.8810, -7.1628 }, "Europe/Lisbon", 1 },
        { "Barcelona", { 41.3874, 2.1686 }, "Europe/Madrid", 2 },
        { "Andorra la Vella", { 42.5063, 1.5218 }, "Europe/Andorra", 2 },
        { "Lisbon", { 38.7223, -9.1393 }, "Europe/Lisbon", 1 },
        { "Tijuana", { 32.5149, -117.0382 }, "America/Tijuana", -7 },
        { "San Ysidro, San Diego", { 32.5556, -117.0470 }, "America/Los_Angeles", -7 },
        { "Strasbourg", { 48.5734, 7.7521 }, "Europe/Paris", 2 },
        { "Kehl", { 48.5723, 7.8150 }, "Europe/Berlin", 2 },
        { "Ciudad Juárez", { 31.6904, -106.4245 }, "America/Ciudad_Juarez", -6 },
        { "El Paso", { 31.7619, -106.4850 }, "America/Denver", -6 },
        { "Irun", { 43.3390, -1.7894 }, "Europe/Madrid", 2 },
        { "Hendaye", { 43.3586, -1.7744 }, "Europe/Paris", 2 },
        { "Detroit", { 42.3314, -83.0458 }, "America/Detroit", -4 },
        { "Windsor, Ontario", { 42.3149, -83.0364 }, "America/Toronto", -4 },
        { "Kolkata", { 22.5726, 88.3639 }, "Asia/Kolkata", 5.5 },
        { "Lhasa", { 29.6520, 91.1721 }, "Asia/Shanghai", 8 },
        { "Urumqi", { 43.8256, 87.6168 }, "Asia/Urumqi", 6 },
        { "Indianapolis", { 39.7684, -86.1581 }, "America/Indiana/Indianapolis", -4 },
        { "Gary, Lake County, Indiana", { 41.5934, -87.3464 }, "America/Chicago", -5 },
        { "Evansville, Vanderburgh County, Indiana", { 37.9716, -87.5711 }, "America/Chicago", -5 },
        { "Tell City, Perry County, Indiana", { 37.9514, -86.7677 }, "America/Indiana/Tell_City", -5 },
        { "Knox, Starke County, Indiana", { 41.2959, -86.6250 }, "America/Indiana/Knox", -5 },
        { "Vincennes, Knox County, Indiana", { 38.6773, -87.5286 }, "America/Indiana/Vincennes", -4 },
        { "Gibraltar", { 36.1408, -5.3536 }, "Europe/Gibraltar", 2 },
        { "La Línea, Spain", { 36.1681, -5.3478 }, "Europe/Madrid", 2 },
        { "Ceuta", { 35.8894, -5.3213 }, "Africa/Ceuta", 2 },
        { "Phoenix", { 33.4484, -112.0740 }, "America/Phoenix", -7 },
    };
    const ZoneGrid& grid = sourceZoneGrid();
    ASSERT_FALSE(systemZoneTable().empty()) << "the tz database's zone1970.tab is installed (tzdata)";
    const pf::Date july = utcDate(2024, 7, 15);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        // Three lookups have to agree: the grid alone, the grid together with the zone table, and
        // the call that takes just the place.
        EXPECT_EQ(grid.zoneAt(c.where), c.zone);
        auto zone = timeZoneOfPlace(&grid, systemZoneTable(), c.where);
        // Stops here when nothing was found, since the zone is dereferenced below.
        ASSERT_TRUE(zone);
        // Zones newer than the formatting library's own rules (America/Ciudad_Juarez, 2022) come from the
        // system's tz database.
        EXPECT_EQ(zone, c.zone);
        // A correct name is not enough; the zone's rules must load as well. Places on two sides of
        // a border can share an offset, as Detroit and Windsor do at -4, so the name and the hours
        // are checked separately.
        EXPECT_EQ(zoneOffsetHours(july, *zone), c.julyHours) << *zone;
        EXPECT_EQ(timeZoneOfPlace(c.where), zone) << "by the grid shipped among the resources";
    }
    // In winter Ciudad Juárez keeps El Paso's mountain time, an hour behind the rest of Chihuahua (which Ciudad
    // Juárez followed until 2022: a fallback to Chihuahua's rules would put it on -6).
    const pf::Date january = utcDate(2025, 1, 15);
    for (loc::Coordinate where : { loc::Coordinate { 31.6904, -106.4245 }, loc::Coordinate { 31.7619, -106.4850 } }) {
        auto zone = timeZoneOfPlace(&grid, systemZoneTable(), where);
        ASSERT_TRUE(zone);
        EXPECT_EQ(zoneOffsetHours(january, *zone), -7) << *zone;
    }
    EXPECT_EQ(zoneOffsetHours(january, "America/Chihuahua"), -6);
    // The places the nearest principal place had wrong.
    EXPECT_EQ(nearestZone(systemZoneTable(), { 38.8794, -6.9707 }), "Europe/Lisbon");
    // In longitude Barcelona is less than one degree from Andorra's principal place and almost six
    // from Madrid's, so distance alone picks the wrong country.
    EXPECT_EQ(nearestZone(systemZoneTable(), { 41.3874, 2.1686 }), "Europe/Andorra");
}

TEST(PlaceTimeZone, AtSeaTheNearestPrincipalPlaceDecides)
{
    const ZoneGrid& grid = sourceZoneGrid();
    // Mid-Atlantic the grid knows only the nautical zone; the table's nearest principal place stands in.
    EXPECT_EQ(grid.zoneAt({ 30, -40 }), "Etc/GMT+3");
    // Two rows are enough to make the choice plain: from longitude -40, Madeira at about -16.9 is
    // 23 degrees away and New York at about -74 is 34.
    const auto table = readZoneTable("PT\t+3238-01654\tAtlantic/Madeira\nUS\t+404251-0740023\tAmerica/New_York\n");
    EXPECT_EQ(timeZoneOfPlace(&grid, table, { 30, -40 }), "Atlantic/Madeira");
    // With no table to stand in, a place at sea has no zone at all; the grid's nautical name is
    // not handed out as the answer.
    EXPECT_EQ(timeZoneOfPlace(&grid, {}, { 30, -40 }), std::nullopt);
    // Without the grid every place takes the table's zone.
    EXPECT_EQ(timeZoneOfPlace(nullptr, table, { 40.4168, -3.7038 }), "Atlantic/Madeira");
    // A latitude past the pole has no cell and gives nothing, rather than being clamped to the
    // nearest row.
    EXPECT_EQ(grid.zoneAt({ 91, 0 }), std::nullopt);
    // Longitude 180 and latitude -90 are the far edges of the grid. Plain division would put them
    // one past the end, so they have to count as part of the last column and the last row.
    EXPECT_EQ(grid.zoneAt({ 0, 180 }).has_value(), true) << "the last column";
    EXPECT_EQ(grid.zoneAt({ -90, -180 }).has_value(), true) << "the last row";
}

TEST(PlaceTimeZone, AGridThatDoesNotReadIsRefusedAndOneThatLeadsOutOfItselfFindsNothing)
{
    EXPECT_TRUE(ZoneGrid::read("").isError());
    EXPECT_TRUE(ZoneGrid::read("# only a remark\nABC\nEurope/Madrid\n").isError()) << "too short";
    // The top level is 1152 cells of two characters each, 2304 in all. The line consists of '#',
    // the sign that also opens a remark, and the grid read further down shows that such a line is
    // still taken as cells.
    std::string cells(2304, '#');
    EXPECT_TRUE(ZoneGrid::read(cells + "\n").isError()) << "no zones";
    // One character is swapped and the length stays 2304, with a zone present, so the character is
    // the sole reason for the refusal.
    EXPECT_TRUE(ZoneGrid::read(std::string(2303, '#') + "~\nEurope/Madrid\n").isError()) << "a foreign character";
    // Every top cell names a block the code does not hold: every place finds nothing.
    auto grid = ZoneGrid::read(cells + "\nEurope/Madrid\n");
    ASSERT_FALSE(grid.isError());
    // A pair that leads outside the text must end the search with nothing instead of reading past
    // the end.
    EXPECT_EQ(grid.value().zoneAt({ 40.4, -3.7 }), std::nullopt);
    // Every top cell the one zone (the highest value a pair can have: "ZZ").
    std::string one;
    // 1152 pairs make the same 2304 characters as the cells above.
    for (int i = 0; i < 1152; i++)
        one += "ZZ";
    // The remark and the Windows line ends must both be passed over; a carriage return left on the
    // name would make the comparison below fail.
    auto single = ZoneGrid::read("# a remark\r\n" + one + "\r\nEurope/Madrid\r\n");
    ASSERT_FALSE(single.isError());
    EXPECT_EQ(single.value().zoneAt({ 40.4, -3.7 }), "Europe/Madrid");
}

TEST(PlaceTimeZone, ReadsTheTableAndLeavesOutWhatDoesNotRead)
{
    // The first three data rows are good, one with a carriage return, one with several countries
    // and one with seconds. The rest drop out in turn: no longitude, latitude 99, 60 minutes, a
    // zone that does not exist, an empty line and a row without a zone. One bad row does not spoil
    // the others.
    auto table = readZoneTable("# a comment\n"
                               "ES\t+4024-00341\tEurope/Madrid\tSpain (mainland)\r\n"
                               "CI,BF,IS\t+0519-00402\tAfrica/Abidjan\n"
                               "US\t+394606-0860929\tAmerica/Indiana/Indianapolis\tEastern - IN (most areas)\n"
                               "XX\t+4024\tEurope/Madrid\n"
                               "XX\t+9924-00341\tEurope/Madrid\n"
                               "XX\t+4060-00341\tEurope/Madrid\n"
                               "XX\t+4024-00341\tMars/Olympus\n"
                               "\n"
                               "XX\t+4024-00341\n");
    // The checks below index the rows, so a wrong count has to end the test here.
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].zone, "Europe/Madrid");
    // +4024 is degrees and minutes: 40 + 24 / 60 = 40.4. Longitudes have three digits for the
    // degrees, so -00341 is 3 degrees 41 minutes west.
    EXPECT_NEAR(table[0].place.latitude, 40.4, 1e-9);
    EXPECT_NEAR(table[0].place.longitude, -(3 + 41.0 / 60), 1e-9);
    EXPECT_EQ(table[1].countries, (std::vector<std::string> { "CI", "BF", "IS" }));
    EXPECT_NEAR(table[2].place.latitude, 39 + 46.0 / 60 + 6.0 / 3600, 1e-9);
    // The sign covers the whole value, so minutes and seconds lead further from zero: -0860929 is
    // about -86.158, not -85.842.
    EXPECT_NEAR(table[2].place.longitude, -(86 + 9.0 / 60 + 29.0 / 3600), 1e-9);
    // The country narrows the rows before distance counts, so Abidjan wins although Madrid is far
    // nearer. The code matches in lower case and from the end of the row's list.
    EXPECT_EQ(nearestZone(table, { 64.1, -21.9 }, "is"), "Africa/Abidjan") << "a zone kept by several countries";
    EXPECT_EQ(nearestZone(table, { 64.1, -21.9 }), "Europe/Madrid");
    EXPECT_EQ(nearestZone({}, { 64.1, -21.9 }), std::nullopt);
}

TEST(PlaceTimeZone, NauticalZonesOfLongitudes)
{
    // Longitudes are rounded to the nearest 15 degrees, and the Etc names carry the opposite sign
    // to the offset: 15.2 / 15 rounds to 1, an hour ahead of UTC, written GMT-1. For -74 the
    // result is -5, written GMT+5. Zero has no number.
    EXPECT_EQ(nauticalTimeZone(-0.1278), "Etc/GMT");
    EXPECT_EQ(nauticalTimeZone(15.2), "Etc/GMT-1");
    EXPECT_EQ(nauticalTimeZone(-74), "Etc/GMT+5");
}

TEST(PlaceTimeZone, TheGeocodersCountryIsRead)
{
    auto places = WebReverseGeocoder::placemarksFromReply(
        R"({"name":"Plaza Mayor","address":{"city":"Madrid","country_code":"es"}})");
    ASSERT_FALSE(places.isError());
    ASSERT_EQ(places.value().size(), 1u);
    // The code keeps the reply's lower case, a form that timeZoneOfPlace accepts as its country.
    EXPECT_EQ(places.value()[0].isoCountryCode, "es");
}

}
}
