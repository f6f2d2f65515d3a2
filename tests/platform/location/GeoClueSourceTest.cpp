// The GeoClue provider against a stand-in GeoClue on a private bus, and the order the sources are tried in.
#include "platform/location/LocationSource.h"
#include "tests/platform/location/Posted.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/geoclue/GeoClueStandIn.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace loc {
namespace {

/// The system bus, ORVANE_GPSD and ORVANE_FIXED_LOCATION as a case sets them, put back afterwards.
class SourceOrder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // No gpsd answers on port 1, so a gpsd of the machine cannot take part.
        ::setenv("ORVANE_GPSD", "127.0.0.1:1", 1);
        ::unsetenv("ORVANE_FIXED_LOCATION");
    }
    void TearDown() override
    {
        ::unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
        ::unsetenv("ORVANE_GPSD");
        ::unsetenv("ORVANE_FIXED_LOCATION");
    }
    void useBus(const std::string& address) { ::setenv("DBUS_SYSTEM_BUS_ADDRESS", address.c_str(), 1); }
};

TEST_F(SourceOrder, GeoClueComesFirstAndTellsItsFixes)
{
    test::GeoClueStandIn geoclue;
    ASSERT_TRUE(geoclue.running()) << "dbus-daemon runs a private bus";
    useBus(geoclue.address());
    ::setenv("ORVANE_FIXED_LOCATION", "48.8566,2.3522", 1);
    Posted posted;
    auto source = createSystemLocationSource(posted.poster());
    ASSERT_STREQ(source->sourceName(), "GeoClue") << "before gpsd and the fixed position";
    EXPECT_TRUE(geoclue.started());
    EXPECT_EQ(geoclue.desktopId(), "orvane") << "GeoClue starts no client that does not say who it is";

    std::vector<Location> fixes;
    source->onLocations = [&](const std::vector<Location>& delivered) { fixes = delivered; };
    source->requestLocation();
    geoclue.moveTo(40.4168, -3.7038, 25, 657);
    ASSERT_TRUE(posted.runNext());
    ASSERT_EQ(fixes.size(), 1u);
    EXPECT_EQ(fixes[0].coordinate, (Coordinate { 40.4168, -3.7038 }));
    EXPECT_EQ(fixes[0].horizontalAccuracy, 25);
    EXPECT_EQ(fixes[0].altitude, 657);
    EXPECT_EQ(fixes[0].timestamp.secondsSince1970, 1718971200);

    // Asked again without a move, the last position answers.
    fixes.clear();
    source->requestLocation();
    ASSERT_TRUE(posted.runNext());
    ASSERT_EQ(fixes.size(), 1u);
    EXPECT_EQ(fixes[0].coordinate, (Coordinate { 40.4168, -3.7038 }));

    // While monitoring, a move of kilometres is told without asking; an unknown altitude stays unknown.
    source->startMonitoringSignificantLocationChanges();
    geoclue.moveTo(41.3874, 2.1686, 40);
    ASSERT_TRUE(posted.runNext());
    EXPECT_EQ(fixes[0].coordinate, (Coordinate { 41.3874, 2.1686 }));
    EXPECT_LT(fixes[0].verticalAccuracy, 0);

    source.reset();
    EXPECT_TRUE(geoclue.waitUntilStarted(false)) << "the client is stopped with the source";
}

TEST_F(SourceOrder, EachMissingSourceIsSaidOnceAndTheNextOneTried)
{
    // "Once a run": the sources are made in a fresh run of this test, so earlier cases cannot have said it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto run = [this] {
        struct Case {
            bool bus;
            bool refuse;
            const char* fixed;
            const char* source;
        };
        const Case cases[] = {
            { true, true, "48.8566,2.3522", "fixed position" }, // GeoClue refuses the client
            { false, false, "48.8566,2.3522", "fixed position" }, // no bus at all
            { false, false, nullptr, "none" }, // nothing
        };
        test::ConsoleCapture console;
        int wrongSources = 0;
        for (const auto& c : cases) {
            test::GeoClueStandIn geoclue;
            if (!geoclue.running())
                std::exit(10);
            if (c.refuse)
                geoclue.refuseStart();
            useBus(c.bus ? geoclue.address() : "unix:path=/nonexistent/orvane-test-bus");
            if (c.fixed)
                ::setenv("ORVANE_FIXED_LOCATION", c.fixed, 1);
            else
                ::unsetenv("ORVANE_FIXED_LOCATION");
            Posted posted;
            auto source = createSystemLocationSource(posted.poster());
            wrongSources += std::string(source->sourceName()) != c.source;
        }
        auto count = [&](std::string_view fragment) {
            int found = 0;
            for (const auto& line : console.lines())
                found += line.find(fragment) != std::string::npos;
            return found;
        };
        if (wrongSources)
            std::exit(11); // a source other than the next one was taken
        if (count("GeoClue does not answer") != 1 || !console.contains("disallowed"))
            std::exit(12); // GeoClue's absence, with its own reason, said once
#if ORV_HAVE_LIBGPS
        if (count("no gpsd answers at 127.0.0.1:1") != 1)
            std::exit(13);
#endif
        if (count("no fixed position is set") != 1)
            std::exit(14);
        std::exit(0);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "")
        << "10: no private bus; 11: wrong source; 12-14: GeoClue, gpsd, the fixed position not said exactly once";
}

}
}
