/*
 * Checks motion fusion, tilt-compensated headings, declination and the sources built on them, with
 * sensor readings computed from a known orientation. Pose turns a heading, pitch and roll into
 * device axes and projects gravity and the magnetic field onto them, so the angles put in are also
 * the answer expected. Some cases feed those readings straight into a MotionFusion, others pass
 * them through files in a temporary IIO folder or through a fake source. In the folder case work
 * is posted to the main run loop, which has to run before headings can be checked.
 */
#include "platform/location/DeviceMotion.h"
#include "platform/core/RunLoop.h"
#include "platform/location/LocationSource.h"
#include "platform/location/MotionSource.h"
#include "tests/support/ManualRunLoop.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Radians per degree: poses are written in degrees, while the trigonometric functions, the
// gyroscope rates and the attitude use radians.
constexpr double rad = std::numbers::pi / 180;

loc::Vector3 add(loc::Vector3 a, loc::Vector3 b)
{
    return { a.x + b.x, a.y + b.y, a.z + b.z };
}
loc::Vector3 scaled(loc::Vector3 a, double s)
{
    return { a.x * s, a.y * s, a.z * s };
}
double dot(loc::Vector3 a, loc::Vector3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
loc::Vector3 cross(loc::Vector3 a, loc::Vector3 b)
{
    return { a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x };
}

/// A device held with its back camera looking towards `heading` (degrees from magnetic north), raised by `pitch`
/// and turned about the camera's axis by `roll`, in portrait (x right, y up, z towards the user). What its
/// sensors read in a field of 19.5 µT horizontal and 45 µT down (southern England), with a small steady wobble
/// standing in for sensor noise.
struct Pose {
    double heading;
    double pitch;
    double roll;

    loc::Vector3 axes[3];

    Pose(double h, double p, double r)
        : heading(h)
        , pitch(p)
        , roll(r)
    {
        // World axes are x east, y north, z up. Heading 90 with pitch 0 gives (1, 0, 0), due east;
        // a positive pitch lifts the z part.
        loc::Vector3 forward { std::sin(h * rad) * std::cos(p * rad), std::cos(h * rad) * std::cos(p * rad),
            std::sin(p * rad) };
        loc::Vector3 right0 { std::cos(h * rad), -std::sin(h * rad), 0 };
        // The order of the operands matters: for heading 0 and pitch 0, east cross north gives (0,
        // 0, 1), up. Swapped, the device would hang upside down.
        loc::Vector3 up0 = cross(right0, forward);
        loc::Vector3 right = add(scaled(right0, std::cos(r * rad)), scaled(up0, std::sin(r * rad)));
        loc::Vector3 up = add(scaled(right0, -std::sin(r * rad)), scaled(up0, std::cos(r * rad)));
        axes[0] = right;
        axes[1] = up;
        // The camera looks along the device's negative z axis, hence the sign; it also keeps the
        // three axes right-handed.
        axes[2] = scaled(forward, -1);
    }
    // The axes are orthonormal, so three dot products are the whole change from world to device
    // coordinates and lengths are kept.
    loc::Vector3 inDevice(loc::Vector3 world) const
    {
        return { dot(world, axes[0]), dot(world, axes[1]), dot(world, axes[2]) };
    }
    loc::Vector3 accelerometer(int sample) const
    {
        // Depends on the sample number alone, so each run sees the same noise. Sample 0 has no
        // wobble here, as sin(0) is 0, which lets other cases use it as the exact gravity of a
        // pose.
        double wobble = 0.01 * std::sin(sample * 1.7);
        return add(inDevice({ 0, 0, -1 }), { wobble, -wobble, wobble / 2 });
    }
    loc::Vector3 magnetometer(int sample) const
    {
        double wobble = 0.3 * std::cos(sample * 2.3);
        return add(inDevice({ 0, 19.5, -45 }), { wobble, wobble / 2, -wobble });
    }
};

}

TEST(DeviceMotionTest, TheHeadingIsWhereTheCameraLooksHoweverTheDeviceIsTilted)
{
    for (double heading : { 0.0, 45.0, 135.0, 200.0, 315.0 })
        for (double pitch : { 0.0, 25.0, -30.0 })
            for (double roll : { 0.0, 15.0, -40.0 }) {
                SCOPED_TRACE(testing::Message() << "heading " << heading << " pitch " << pitch << " roll " << roll);
                Pose pose(heading, pitch, roll);
                loc::MotionFusion fusion;
                // One second of samples at rest, with the gyroscope reporting no turn.
                for (int i = 0; i < 100; ++i) {
                    fusion.addGyroscope({ 0, 0, 0 }, 0.01);
                    fusion.addMagnetometer(pose.magnetometer(i));
                    fusion.addAccelerometer(pose.accelerometer(i));
                }
                auto motion = fusion.current();
                ASSERT_TRUE(motion.magneticHeading);
                // The remainder folds the difference into -180 to 180, so a heading of 359.5
                // against an expected 0 counts as half a degree off and not as 359.5.
                EXPECT_NEAR(std::remainder(*motion.magneticHeading - heading, 360), 0, 1.5);
                EXPECT_EQ(motion.magneticAccuracy, loc::MagneticFieldAccuracy::medium);
                EXPECT_NEAR(motion.gravity.length(), 1, 1e-9);
            }
}

TEST(DeviceMotionTest, TheGyroscopeKeepsGravitySteadyThroughAShakeAndFollowsATurn)
{
    // Upright and level, gravity lies along the device's negative y axis, so any x part seen later
    // comes from the jolt.
    Pose level(90, 0, 0);
    loc::MotionFusion fusion;
    for (int i = 0; i < 50; ++i) {
        fusion.addGyroscope({ 0, 0, 0 }, 0.01);
        fusion.addMagnetometer(level.magnetometer(i));
        fusion.addAccelerometer(level.accelerometer(i));
    }
    // A sideways jolt of half a g for a twentieth of a second.
    for (int i = 0; i < 5; ++i) {
        fusion.addGyroscope({ 0, 0, 0 }, 0.01);
        fusion.addAccelerometer(add(level.accelerometer(i), { 0.5, 0, 0 }));
    }
    auto shaken = fusion.current();
    // 0.07 of a unit vector is a tilt of about 4°. Taking the jolted reading (0.5, -1, 0) at face
    // value would tilt gravity by about 27°.
    EXPECT_NEAR(shaken.gravity.x, 0, 0.07) << "gravity hardly moves";
    EXPECT_NEAR(shaken.userAcceleration.x, 0.5, 0.07) << "the jolt is the user's";
    EXPECT_NEAR(*shaken.magneticHeading, 90, 5);

    // Raise the camera by 30° in a third of a second, turning about the device's x axis at 90°/s; gravity turns
    // with the gyroscope at once, before the accelerometer could pull it there.
    loc::MotionFusion turning;
    Pose start(0, 0, 0);
    // The single accelerometer sample of this fusion: it sets gravity to start from, and from
    // there the gyroscope has to carry it.
    turning.addAccelerometer(start.accelerometer(0));
    for (int i = 1; i <= 100; ++i) {
        Pose now(0, 30.0 * i / 100, 0);
        // Each step turns 90°/s for 1/300 s, or 0.3°, and a hundred steps make the 30° of the end
        // pose. The magnetometer follows the same path, so the two sensors agree.
        turning.addGyroscope({ 90 * rad, 0, 0 }, 1.0 / 300);
        turning.addMagnetometer(now.magnetometer(i));
    }
    auto raised = turning.current();
    Pose end(0, 30, 0);
    // Gravity at the end pose is (0, -0.866, 0.5). Had it stayed at the starting (0, -1, 0), y
    // would be off by 0.13 and z by 0.5, well beyond the tolerance.
    auto expected = end.accelerometer(0);
    EXPECT_NEAR(raised.gravity.y, expected.y, 0.03);
    EXPECT_NEAR(raised.gravity.z, expected.z, 0.03);
    EXPECT_NEAR(raised.attitude.pitch, 60 * rad, 2 * rad) << "upright is 90°; raising the camera tips the top back";
}

TEST(DeviceMotionTest, HeadingsNeedAFieldWithAHorizontalPart)
{
    EXPECT_FALSE(loc::tiltCompensatedHeading({ 0, 0, -1 }, { 0, 0, -50 }, { 0, 1, 0 })) << "at the magnetic pole";
    EXPECT_FALSE(loc::tiltCompensatedHeading({ 0, 0, 0 }, { 0, 20, -40 }, { 0, 1, 0 })) << "no gravity";
    EXPECT_FALSE(loc::tiltCompensatedHeading({ 0, 0, -1 }, { 0, 20, -40 }, { 0, 0, -1 })) << "a vertical axis";
    // Lying flat, the horizontal field points along y, so y is north and x is east: 90°. The
    // field's downward part must not count.
    EXPECT_NEAR(*loc::tiltCompensatedHeading({ 0, 0, -1 }, { 0, 20, -40 }, { 1, 0, 0 }), 90, 1e-9);
    EXPECT_FALSE(loc::MotionFusion().current().magneticHeading) << "no magnetometer sample yet";
}

TEST(DeviceMotionTest, TheDeclinationOfThePlaceTurnsMagneticNorthTrue)
{
    // Declinations for 2025 by the reference field; the model here keeps to its main terms.
    struct Case {
        const char* place;
        loc::Coordinate coordinate;
        double declination;
    };
    const Case cases[] = {
        { "San Francisco", { 37.77, -122.42 }, 12.9 },
        { "New York", { 40.71, -74.0 }, -12.8 },
        { "Sydney", { -33.87, 151.2 }, 12.8 },
        { "Cape Town", { -33.92, 18.42 }, -25.5 },
        { "Anchorage", { 61.2, -149.9 }, 14.5 },
        { "Delhi", { 28.6, 77.2 }, 1.0 },
        { "London", { 51.5, -0.13 }, 0.8 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        // Positive values mean magnetic north lies east of true north, so they are added to a
        // magnetic heading: 250 in San Francisco becomes about 263.
        EXPECT_NEAR(loc::magneticDeclination(c.coordinate, 2025.0), c.declination, 1.5);
    }
    // A coordinate that is not a number gives no correction, so NaN does not spread into a true
    // heading.
    EXPECT_EQ(loc::magneticDeclination({ std::nan(""), 0 }, 2025), 0);
}

namespace {

void writeNumber(const fs::path& path, double value)
{
    // The stream is a temporary, so the file is flushed and closed at the end of the statement and
    // can be read as soon as this returns.
    std::ofstream(path) << value << "\n";
}

/// An IIO folder as the kernel lays it out: one device per sensor, raw counts with a scale, in IIO units.
fs::path iioFolder(const Pose& pose)
{
    // The process id keeps test processes running side by side out of each other's folders;
    // anything left under the same name is cleared before the files are written.
    auto root = fs::temp_directory_path() / ("orvane-iio-" + std::to_string(::getpid()));
    fs::remove_all(root);
    auto accel = root / "iio:device0", gyro = root / "iio:device1", magn = root / "iio:device2";
    for (const auto& dir : { accel, gyro, magn })
        fs::create_directories(dir);
    auto a = pose.accelerometer(0), m = pose.magnetometer(0);
    writeNumber(accel / "in_accel_scale", 0.001);
    // Raw count times scale must give m/s², so the reading in g is multiplied by 9.80665 and
    // divided by the scale: -1 g becomes -9806.65.
    writeNumber(accel / "in_accel_x_raw", a.x * 9.80665 / 0.001);
    writeNumber(accel / "in_accel_y_raw", a.y * 9.80665 / 0.001);
    writeNumber(accel / "in_accel_z_raw", a.z * 9.80665 / 0.001);
    writeNumber(gyro / "in_anglvel_scale", 0.0001);
    for (const char* axis : { "x", "y", "z" })
        writeNumber(gyro / (std::string("in_anglvel_") + axis + "_raw"), 0);
    // The magnetometer scales per axis and has an offset, in gauss.
    const double field[3] = { m.x, m.y, m.z };
    const char* axes[3] = { "x", "y", "z" };
    for (int i = 0; i < 3; ++i) {
        writeNumber(magn / (std::string("in_magn_") + axes[i] + "_scale"), 0.0005);
        writeNumber(magn / (std::string("in_magn_") + axes[i] + "_offset"), -100);
        // Inverts (raw + offset) * scale, with 100 µT to the gauss. A field of 19.5 µT is 0.195
        // gauss, or 390 counts, written as 490; reading back, (490 - 100) * 0.0005 is 0.195 again.
        writeNumber(magn / (std::string("in_magn_") + axes[i] + "_raw"), field[i] / 100 / 0.0005 + 100);
    }
    return root;
}

}

TEST(DeviceMotionTest, TheMachinesIioSensorsGiveTheHeadingToTheLocationSource)
{
    Pose pose(250, 10, 5);
    auto root = iioFolder(pose);
    auto motion = loc::createSystemMotionSource(root.string());
    ASSERT_TRUE(motion->isAvailable(loc::MotionSensor::magnetometer));
    ASSERT_TRUE(motion->isDeviceMotionAvailable());

    test::ManualRunLoop loop;
    // Each motion sample is handed to the main loop; the source filters the headings there.
    int samples = 0;
    ::setenv("ORVANE_FIXED_LOCATION", "37.77,-122.42", 1);
    ::setenv("ORVANE_GPSD", "127.0.0.1:1", 1);
    auto source = loc::createSystemLocationSource(
        [&](std::function<void()> work) {
            // Counted where the work runs, so a sample still waiting in the queue does not count
            // as handled.
            pf::RunLoop::main().post([&samples, work = std::move(work)] {
                ++samples;
                work();
            });
        },
        motion);
    ::unsetenv("ORVANE_FIXED_LOCATION");
    ::unsetenv("ORVANE_GPSD");
    ASSERT_TRUE(source->headingAvailable());
    std::vector<loc::Heading> headings;
    source->onHeading = [&](const loc::Heading& heading) { headings.push_back(heading); };
    source->onLocations = [](const std::vector<loc::Location>&) {};
    // The position is asked for and the loop drained before headings start, because the true
    // heading below is checked against the declination at that position.
    source->requestLocation();
    loop.runUntilIdle();
    // Everything the source posts goes through the same counter, the position included, so the ten
    // samples are counted from here.
    int before = samples;
    // The argument is the filter in degrees: a change smaller than this is not reported.
    source->startUpdatingHeading(1);
    // Ten samples of the unchanging pose: the first gives a heading, the others do not move it by the filter.
    EXPECT_TRUE(test::waitUntil([&] { return samples >= before + 10; }));
    source->stopUpdatingHeading();
    ASSERT_FALSE(headings.empty());
    EXPECT_NEAR(headings.front().magneticHeading, 250, 2);
    EXPECT_GT(headings.front().headingAccuracy, 0);
    EXPECT_NEAR(headings.front().trueHeading, 250 + loc::magneticDeclination({ 37.77, -122.42 }, 2026), 2.5)
        << "true north from the fixed position's declination";
    EXPECT_EQ(headings.size(), 1u) << "a heading that does not change by the filter's degree is not repeated";
    fs::remove_all(root);
}

TEST(DeviceMotionTest, TheFakeSourceFusesRecordedSamplesAndStopsFromItsOwnHandler)
{
    auto fake = loc::FakeMotionSource::create();
    int readings = 0;
    std::optional<double> heading;
    fake->startDeviceMotion(0.5, [&](const loc::DeviceMotion& motion) {
        ++readings;
        heading = motion.magneticHeading;
        // Stopping from inside the handler must take effect at once: the second delivery below
        // finds nothing running, and the count stays at 1.
        fake->stopDeviceMotion();
    });
    EXPECT_TRUE(fake->isDeviceMotionRunning());
    EXPECT_DOUBLE_EQ(fake->deviceMotionInterval(), 0.5);
    Pose pose(120, 0, 0);
    fake->deliverMotion(pose.accelerometer(0), { 0, 0, 0 }, pose.magnetometer(0), 0.01);
    fake->deliverMotion(pose.accelerometer(1), { 0, 0, 0 }, pose.magnetometer(1), 0.01);
    EXPECT_EQ(readings, 1);
    ASSERT_TRUE(heading);
    EXPECT_NEAR(*heading, 120, 2);

    fake->setAvailable(loc::MotionSensor::gyroscope, false);
    fake->setAvailable(loc::MotionSensor::magnetometer, false);
    EXPECT_FALSE(fake->isDeviceMotionAvailable()) << "an accelerometer alone makes no device motion";
}
