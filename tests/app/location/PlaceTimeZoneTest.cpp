// The zone of a place from the tz database's zone table, and its offset on a shoot date.
#include "app/location/PlaceTimeZone.h"
#include "app/location/PlaceTime.h"
#include "app/location/ReverseGeocoder.h"

#include "platform/core/Calendar.h"
#include "platform/core/TimeZone.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

pf::Date utcDate(int year, int month, int day)
{
    return pf::Calendar::gregorian(pf::TimeZone::utc()).date(year, month, day, 12, 0, 0);
}

TEST(PlaceTimeZone, PlacesKeepTheirCountrysZoneWhereTheLongitudeWouldMislead)
{
    ASSERT_FALSE(systemZoneTable().empty()) << "the tz database's zone1970.tab is installed (tzdata)";
    struct Case {
        const char* place;
        loc::Coordinate where;
        const char* country;
        const char* zone;
        pf::Date date;
        double hours;
    };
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
        auto country = c.country ? std::optional<std::string_view>(c.country) : std::nullopt;
        auto zone = timeZoneOfPlace(c.where, country);
        EXPECT_EQ(zone, c.zone);
        EXPECT_EQ(zoneOffsetHours(c.date, zone), c.hours);
        EXPECT_NE(zoneOffsetHours(c.date, nauticalTimeZone(c.where.longitude)), c.hours)
            << "a place where the longitude's zone is wrong";
    }
    // Without the country, Mumbai lies nearer Karachi than Kolkata: the address's country decides.
    EXPECT_EQ(timeZoneOfPlace({ 19.0760, 72.8777 }), "Asia/Karachi");
}

TEST(PlaceTimeZone, ReadsTheTableAndLeavesOutWhatDoesNotRead)
{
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
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].zone, "Europe/Madrid");
    EXPECT_NEAR(table[0].place.latitude, 40.4, 1e-9);
    EXPECT_NEAR(table[0].place.longitude, -(3 + 41.0 / 60), 1e-9);
    EXPECT_EQ(table[1].countries, (std::vector<std::string> { "CI", "BF", "IS" }));
    EXPECT_NEAR(table[2].place.latitude, 39 + 46.0 / 60 + 6.0 / 3600, 1e-9);
    EXPECT_NEAR(table[2].place.longitude, -(86 + 9.0 / 60 + 29.0 / 3600), 1e-9);
    EXPECT_EQ(nearestZone(table, { 64.1, -21.9 }, "is"), "Africa/Abidjan") << "a zone kept by several countries";
    EXPECT_EQ(nearestZone(table, { 64.1, -21.9 }), "Europe/Madrid");
    EXPECT_EQ(nearestZone({}, { 64.1, -21.9 }), std::nullopt);
}

TEST(PlaceTimeZone, NauticalZonesOfLongitudes)
{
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
    EXPECT_EQ(places.value()[0].isoCountryCode, "es");
}

}
}
