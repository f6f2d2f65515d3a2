// Coordinates, the scripted sources and the machine's fallback position source.
#include "platform/location/Coordinate.h"
#include "platform/location/FakeLocationSource.h"
#include "platform/location/MotionSource.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>

#include <cstdlib>
#include <unistd.h>

namespace loc {
namespace {

TEST(CoordinateTest, ValidityAndDistance)
{
    EXPECT_TRUE((Coordinate { 90, -180 }).isValid());
    EXPECT_FALSE((Coordinate { 90.1, 0 }).isValid());
    // NAN compares false with both bounds, so a check that merely rejects values outside the range
    // would let it through.
    EXPECT_FALSE((Coordinate { NAN, 0 }).isValid());
    EXPECT_NEAR(distanceMeters({ 51.5072, -0.1275 }, { 48.8566, 2.3522 }), 343500, 1000) << "London to Paris";
    // The two points are 0.001 degrees apart, about 111 m at the equator. Taking the plain
    // difference of the longitudes, 359.999 degrees, as the way between them would give nearly the
    // whole circumference.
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
    // The fix arrives although the authorization was just set to denied: the fake does not hold
    // back scripted fixes.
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
    // The setting is in the environment before the source is created, as creation reads it; the
    // second half removes it right after creating its source.
    auto source = createSystemLocationSource(poster);
    // A running gpsd is chosen ahead of the setting, so the fixed position cannot be checked on
    // such a machine.
    if (std::string(source->sourceName()) == "gpsd")
        GTEST_SKIP() << "a gpsd is running on this machine";
    EXPECT_STREQ(source->sourceName(), "fixed position");
    std::vector<Location> fixes;
    source->onLocations = [&](const std::vector<Location>& delivered) { fixes = delivered; };
    source->requestLocation();
    // The fix travels in a posted closure, so the handler gets it when the test runs posted[0].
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
    // Monitoring and the request together post one closure, the failure that posted[0] hands to
    // onFailure.
    ASSERT_EQ(posted.size(), 1u);
    posted[0]();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code, pf::ErrorCode::unavailable);
}

TEST(SystemMotionSourceTest, ReadsAnIndustrialIoAccelerometer)
{
    auto folder = std::filesystem::temp_directory_path() / ("orvane-iio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "iio:device0");
    auto write
        = [&](const char* name, const char* value) { std::ofstream(folder / "iio:device0" / name) << value << "\n"; };
    // Raw readings times this scale are m/s², and dividing by 9.80665 gives units of gravity: 500
    // × 0.00980665 = 4.903325 m/s², or 0.5, and -1000 gives -1.
    write("in_accel_scale", "0.00980665");
    write("in_accel_x_raw", "0");
    write("in_accel_y_raw", "500");
    write("in_accel_z_raw", "-1000");

    // The files are written before the source is created, and they describe an accelerometer
    // alone, so the gyroscope is reported as unavailable.
    auto source = createSystemMotionSource(folder.string());
    EXPECT_TRUE(source->isAvailable(MotionSensor::accelerometer));
    EXPECT_FALSE(source->isAvailable(MotionSensor::gyroscope));
    std::mutex mutex;
    std::condition_variable arrived;
    std::optional<Vector3> sample;
    source->start(MotionSensor::accelerometer, 0.01, [&](Vector3 v) {
        std::lock_guard lock(mutex);
        sample = v;
        arrived.notify_all();
    });
    {
        std::unique_lock lock(mutex);
        // The predicate also covers a sample that arrived before the wait began, whose
        // notification would otherwise be missed.
        ASSERT_TRUE(arrived.wait_for(lock, std::chrono::seconds(10), [&] { return sample.has_value(); }));
    }
    // Stopped before the sample is read without the lock and before the folder goes away.
    source->stop(MotionSensor::accelerometer);
    EXPECT_NEAR(sample->y, 0.5, 1e-9);
    EXPECT_NEAR(sample->z, -1, 1e-9);
    std::filesystem::remove_all(folder);

    // A folder that does not exist gives a source without sensors rather than a null one, and
    // starting it must not call back.
    auto none = createSystemMotionSource((folder / "missing").string());
    EXPECT_FALSE(none->isAvailable(MotionSensor::accelerometer));
    none->start(MotionSensor::accelerometer, 0.1, [](Vector3) { FAIL() << "no sensor, no samples"; });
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
    // Of the three deliveries only the middle one falls between start and stop.
    EXPECT_EQ(samples, 1);
}

}
}
