// Coordinates, the scripted sources and the machine's fallback position source.
#include "platform/location/Coordinate.h"
#include "platform/location/FakeLocationSource.h"
#include "platform/location/MotionSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace loc {
namespace {

TEST(CoordinateTest, ValidityAndDistance)
{
    EXPECT_TRUE((Coordinate { 90, -180 }).isValid());
    EXPECT_FALSE((Coordinate { 90.1, 0 }).isValid());
    EXPECT_FALSE((Coordinate { NAN, 0 }).isValid());
    EXPECT_NEAR(distanceMeters({ 51.5072, -0.1275 }, { 48.8566, 2.3522 }), 343500, 1000) << "London to Paris";
    EXPECT_NEAR(distanceMeters({ 0, 179.9995 }, { 0, -179.9995 }), 111, 1) << "across the date line";
    EXPECT_EQ(distanceMeters({ 10, 10 }, { 10, 10 }), 0);
}

TEST(FakeLocationSourceTest, ScriptsFixesHeadingsAndAnswers)
{
    auto source = FakeLocationSource::create();
    std::vector<Location> fixes;
    std::vector<LocationAuthorization> answers;
    int headings = 0;
    source->onLocations = [&](const std::vector<Location>& delivered) {
        fixes.insert(fixes.end(), delivered.begin(), delivered.end());
    };
    source->onAuthorizationChange = [&](LocationAuthorization a) { answers.push_back(a); };
    source->onHeading = [&](const Heading&) { headings++; };

    source->deliverHeading({});
    EXPECT_EQ(headings, 0) << "no headings before they are asked for";
    source->startUpdatingHeading(1);
    source->deliverHeading({});
    EXPECT_EQ(headings, 1);

    source->setAuthorization(LocationAuthorization::denied);
    source->deliver({ { 1, 2 }, 5 });
    ASSERT_EQ(fixes.size(), 1u);
    EXPECT_EQ(fixes[0].coordinate, (Coordinate { 1, 2 }));
    EXPECT_EQ(answers, std::vector { LocationAuthorization::denied });
}

TEST(SystemLocationSourceTest, FixedPositionFromTheSetting)
{
    std::vector<std::function<void()>> posted;
    auto poster = [&](std::function<void()> work) { posted.push_back(std::move(work)); };

    ::setenv("ORVANE_FIXED_LOCATION", "48.8566, 2.3522", 1);
    auto source = createSystemLocationSource(poster);
    if (std::string(source->sourceName()) == "gpsd")
        GTEST_SKIP() << "a gpsd is running on this machine";
    EXPECT_STREQ(source->sourceName(), "fixed position");
    std::vector<Location> fixes;
    source->onLocations = [&](const std::vector<Location>& delivered) { fixes = delivered; };
    source->requestLocation();
    ASSERT_EQ(posted.size(), 1u);
    posted[0]();
    ASSERT_EQ(fixes.size(), 1u);
    EXPECT_EQ(fixes[0].coordinate, (Coordinate { 48.8566, 2.3522 }));

    // A setting that is not a coordinate leaves no source: one failure per request, not a stream of them.
    posted.clear();
    ::setenv("ORVANE_FIXED_LOCATION", "somewhere", 1);
    auto none = createSystemLocationSource(poster);
    ::unsetenv("ORVANE_FIXED_LOCATION");
    EXPECT_STREQ(none->sourceName(), "none");
    std::optional<pf::Error> failure;
    none->onFailure = [&](const pf::Error& error) { failure = error; };
    none->startMonitoringSignificantLocationChanges();
    none->requestLocation();
    ASSERT_EQ(posted.size(), 1u);
    posted[0]();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code, pf::ErrorCode::unavailable);
}

TEST(FakeMotionSourceTest, DeliversOnlyWhileRunning)
{
    auto source = FakeMotionSource::create();
    int samples = 0;
    source->deliver(MotionSensor::accelerometer, { 0, 0, -1 });
    source->start(MotionSensor::accelerometer, 0.1, [&](Vector3 v) {
        samples++;
        EXPECT_EQ(v.length(), 1);
    });
    EXPECT_EQ(source->interval(MotionSensor::accelerometer), 0.1);
    source->deliver(MotionSensor::accelerometer, { 0, 0, -1 });
    source->stop(MotionSensor::accelerometer);
    source->deliver(MotionSensor::accelerometer, { 0, 0, -1 });
    EXPECT_EQ(samples, 1);
}

}
}
