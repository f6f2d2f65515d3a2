// Fusing the raw motion sensors into attitude and heading, and the main geomagnetic field for the declination.
#include "platform/location/DeviceMotion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace loc {

namespace {

constexpr double toDegrees = 180 / std::numbers::pi;
constexpr double toRadians = std::numbers::pi / 180;

Vector3 operator+(Vector3 a, Vector3 b)
{
    return { a.x + b.x, a.y + b.y, a.z + b.z };
}
Vector3 operator-(Vector3 a, Vector3 b)
{
    return { a.x - b.x, a.y - b.y, a.z - b.z };
}
Vector3 operator*(Vector3 a, double s)
{
    return { a.x * s, a.y * s, a.z * s };
}
double dot(Vector3 a, Vector3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vector3 cross(Vector3 a, Vector3 b)
{
    return { a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x };
}
bool finite(Vector3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::optional<Vector3> normalised(Vector3 v)
{
    double length = v.length();
    if (!(length > 1e-9) || !std::isfinite(length))
        return std::nullopt;
    return v * (1 / length);
}

}

std::optional<double> tiltCompensatedHeading(Vector3 gravity, Vector3 field, Vector3 axis)
{
    auto down = normalised(gravity);
    if (!down || !finite(field))
        return std::nullopt;
    // North is the field's horizontal part; east lies at right angles to it and to down.
    auto north = normalised(field - *down * dot(field, *down));
    if (!north)
        return std::nullopt;
    Vector3 east = cross(*down, *north);
    Vector3 level = axis - *down * dot(axis, *down);
    if (level.length() < 1e-6)
        return std::nullopt;
    double heading = std::atan2(dot(level, east), dot(level, *north)) * toDegrees;
    return heading < 0 ? heading + 360 : heading >= 360 ? heading - 360 : heading;
}

void MotionFusion::addAccelerometer(Vector3 g)
{
    if (!finite(g))
        return;
    m_acceleration = g;
    if (!m_hasGravity) {
        m_gravity = g;
        m_hasGravity = true;
        return;
    }
    double weight = m_hasGyro ? accelerometerWeight : smoothing;
    // Pull the direction towards the accelerometer's and keep gravity's length at that of the samples.
    m_gravity = m_gravity * (1 - weight) + g * weight;
}

void MotionFusion::addGyroscope(Vector3 rate, double seconds)
{
    if (!finite(rate) || !(seconds > 0) || seconds > 1)
        return;
    m_hasGyro = true;
    m_rotation = rate;
    if (!m_hasGravity)
        return;
    // A direction fixed in the world turns the other way in device axes: dg/dt = -ω × g.
    double length = m_gravity.length();
    m_gravity = m_gravity - cross(rate, m_gravity) * seconds;
    if (auto unit = normalised(m_gravity))
        m_gravity = *unit * length;
}

void MotionFusion::addMagnetometer(Vector3 field)
{
    if (finite(field))
        m_field = field;
}

void MotionFusion::reset()
{
    *this = MotionFusion {};
}

DeviceMotion MotionFusion::current() const
{
    DeviceMotion motion;
    motion.rotationRate = m_rotation;
    if (m_hasGravity) {
        double length = m_gravity.length();
        motion.gravity = length > 1e-9 ? m_gravity * (1 / length) : Vector3 { 0, 0, -1 };
        motion.userAcceleration = m_acceleration - motion.gravity;
    } else {
        motion.gravity = { 0, 0, -1 };
    }
    Vector3 down = motion.gravity;
    motion.attitude.pitch = std::asin(std::clamp(-down.y, -1.0, 1.0));
    motion.attitude.roll = std::atan2(down.x, -down.z);
    if (m_field) {
        motion.magneticField = *m_field;
        double strength = m_field->length();
        // The earth's field is 25 to 65 µT at the surface; far outside that something nearby disturbs it.
        motion.magneticAccuracy
            = strength >= 20 && strength <= 70 ? MagneticFieldAccuracy::medium : MagneticFieldAccuracy::low;
        Vector3 back { 0, 0, -1 }, top { 0, 1, 0 };
        bool cameraVertical = std::abs(dot(back, down)) > 0.9;
        motion.magneticHeading = tiltCompensatedHeading(down, *m_field, cameraVertical ? top : back);
        if (auto topHeading = tiltCompensatedHeading(down, *m_field, top))
            motion.attitude.yaw = std::remainder(-*topHeading * toRadians, 2 * std::numbers::pi);
        if (auto north = normalised(*m_field - down * dot(*m_field, down))) {
            Vector3 east = cross(down, *north);
            Vector3 up = down * -1;
            Vector3 rows[3] = { east, *north, up };
            for (int r = 0; r < 3; ++r) {
                motion.attitude.rotationMatrix[r][0] = rows[r].x;
                motion.attitude.rotationMatrix[r][1] = rows[r].y;
                motion.attitude.rotationMatrix[r][2] = rows[r].z;
            }
        }
    }
    return motion;
}

namespace {

// The main-field coefficients g and h (nT) for 2020.0, Schmidt semi-normalised, and the yearly change of the
// first two degrees; index [n][m].
constexpr int maxDegree = 8;
using Table = std::array<std::array<double, maxDegree + 1>, maxDegree + 1>;

constexpr Table g2020 = { {
    { 0 },
    { -29404.8, -1450.9 },
    { -2499.6, 2982.0, 1677.0 },
    { 1363.2, -2381.2, 1236.2, 525.7 },
    { 903.0, 809.5, 86.3, -309.4, 48.0 },
    { -234.3, 363.2, 187.8, -140.7, -151.2, 13.5 },
    { 66.0, 65.5, 72.9, -121.5, -36.2, 13.5, -64.7 },
    { 80.6, -76.7, -8.2, 56.5, 15.8, 6.4, -7.2, 9.8 },
    { 23.7, 9.7, -17.6, -0.5, -21.1, 15.3, 13.7, -16.5, -0.3 },
} };

constexpr Table h2020 = { {
    { 0 },
    { 0, 4652.5 },
    { 0, -2991.6, -734.6 },
    { 0, -82.1, 241.9, -543.4 },
    { 0, 281.9, -158.4, 199.7, -349.7 },
    { 0, 47.7, 208.3, -121.2, 32.3, 98.9 },
    { 0, -19.1, 25.1, 52.8, -64.5, 8.9, 68.1 },
    { 0, -51.5, -16.9, 2.2, 23.5, -2.2, -27.2, -1.8 },
    { 0, 8.4, -15.3, 12.8, -11.7, 14.9, 3.6, -6.9, 2.8 },
} };

constexpr Table gChange = { { { 0 }, { 5.7, 7.4 }, { -11.0, -7.0, -2.1 } } };
constexpr Table hChange = { { { 0 }, { 0, -25.9 }, { 0, -30.2, -22.4 } } };

/// The potential's surface sum at colatitude theta and longitude phi (radians).
double potential(double theta, double phi, double years)
{
    // Schmidt semi-normalised associated Legendre functions by the usual recursions.
    double c = std::cos(theta), s = std::sin(theta);
    double p[maxDegree + 1][maxDegree + 1] = {};
    p[0][0] = 1;
    for (int m = 1; m <= maxDegree; ++m)
        p[m][m] = (m == 1 ? 1.0 : std::sqrt((2.0 * m - 1) / (2.0 * m))) * s * p[m - 1][m - 1];
    for (int m = 0; m < maxDegree; ++m) {
        p[m + 1][m] = std::sqrt(2.0 * m + 1) * c * p[m][m];
        for (int n = m + 2; n <= maxDegree; ++n)
            p[n][m] = ((2.0 * n - 1) * c * p[n - 1][m] - std::sqrt(double((n - 1) * (n - 1) - m * m)) * p[n - 2][m])
                / std::sqrt(double(n * n - m * m));
    }
    double sum = 0;
    for (int n = 1; n <= maxDegree; ++n)
        for (int m = 0; m <= n; ++m) {
            double g = g2020[n][m] + gChange[n][m] * years, h = h2020[n][m] + hChange[n][m] * years;
            sum += (g * std::cos(m * phi) + h * std::sin(m * phi)) * p[n][m];
        }
    return sum;
}

}

double magneticDeclination(Coordinate place, double decimalYear)
{
    if (!std::isfinite(place.latitude) || !std::isfinite(place.longitude) || !std::isfinite(decimalYear))
        return 0;
    // The secular change is linear and meant for a few years either side of its epoch.
    double years = std::clamp(decimalYear, 2015.0, 2035.0) - 2020.0;
    double theta = (90 - std::clamp(place.latitude, -89.9, 89.9)) * toRadians;
    double phi = place.longitude * toRadians;
    constexpr double step = 1e-5;
    // North is minus theta: X = dV/dθ; east Y = -(1/sin θ) dV/dφ.
    double north = (potential(theta + step, phi, years) - potential(theta - step, phi, years)) / (2 * step);
    double east
        = -(potential(theta, phi + step, years) - potential(theta, phi - step, years)) / (2 * step) / std::sin(theta);
    return std::atan2(east, north) * toDegrees;
}

}
