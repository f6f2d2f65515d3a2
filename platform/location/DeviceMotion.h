#pragma once
// DeviceMotion and MotionFusion: the attitude, gravity and heading fused from the raw accelerometer, gyroscope and
// magnetometer samples, and the magnetic declination that turns a magnetic heading into a true one.

#include "platform/location/Coordinate.h"
#include "platform/location/Vector.h"

#include <optional>

namespace loc {

/// The device's orientation: roll about its long (y) axis, pitch about its short (x) axis, yaw about the vertical,
/// in radians; all 0 lying flat, screen up, top pointing to magnetic north. The matrix turns device axes into
/// east, north and up.
struct Attitude {
    double roll { 0 };
    double pitch { 0 };
    double yaw { 0 };
    /// Rows are the world's east, north and up expressed in device axes.
    double rotationMatrix[3][3] { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } };
};

enum class MagneticFieldAccuracy { uncalibrated = -1, low = 0, medium = 1, high = 2 };

/// One fused reading, in the units of the raw sensors: g, radians per second, microtesla.
struct DeviceMotion {
    Attitude attitude;
    Vector3 rotationRate;
    Vector3 gravity; ///< The part of the acceleration that is gravity, length 1 at rest.
    Vector3 userAcceleration; ///< What the user adds to gravity.
    Vector3 magneticField;
    MagneticFieldAccuracy magneticAccuracy { MagneticFieldAccuracy::uncalibrated };
    /// Degrees from magnetic north clockwise of where the back camera looks (the device's -z axis) projected on
    /// the horizontal, or of the top edge (+y) while the camera looks nearly straight up or down; none without a
    /// usable magnetometer sample.
    std::optional<double> magneticHeading;
};

/// Fuses samples into device motion: gravity follows the gyroscope between samples and is pulled towards the
/// accelerometer (a complementary filter), so shakes do not swing it; heading is the magnetometer's north made
/// horizontal with that gravity (tilt-compensated). Without a gyroscope gravity is the accelerometer smoothed.
/// Not thread-safe: one stream feeds it.
class MotionFusion {
public:
    /// The share of each accelerometer sample in the gravity estimate when a gyroscope turns it between samples.
    static constexpr double accelerometerWeight = 0.02;
    /// Without a gyroscope.
    static constexpr double smoothing = 0.2;

    void addAccelerometer(Vector3 g);
    void addGyroscope(Vector3 radiansPerSecond, double seconds);
    void addMagnetometer(Vector3 microtesla);
    DeviceMotion current() const;
    void reset();

private:
    bool m_hasGravity { false };
    bool m_hasGyro { false };
    Vector3 m_gravity { 0, 0, -1 };
    Vector3 m_acceleration;
    Vector3 m_rotation;
    std::optional<Vector3> m_field;
};

/// The heading, in degrees from north clockwise, of `axis` (device axes) for a device whose gravity and magnetic
/// field readings are given; none when the field is missing, the axis is vertical or the field has no horizontal part.
std::optional<double> tiltCompensatedHeading(Vector3 gravity, Vector3 field, Vector3 axis);

/// The magnetic declination at a place, degrees east of true north (west negative), from the main field of the
/// 13th International Geomagnetic Reference Field (degree and order 8, with the secular change of its first two
/// degrees) at the surface. Good to about a degree where people live; near the magnetic poles it means little.
double magneticDeclination(Coordinate, double decimalYear);

}
