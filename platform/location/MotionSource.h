#pragma once
// MotionSource: the raw motion sensors (accelerometer, gyroscope, magnetometer) behind one small interface.

#include "platform/core/Mutex.h"
#include "platform/location/DeviceMotion.h"
#include "platform/location/Vector.h"

#include <functional>
#include <memory>
#include <string>

namespace loc {

enum class MotionSensor {
    accelerometer, ///< g
    gyroscope, ///< radians per second
    magnetometer, ///< microtesla
};

/// Streams samples of one sensor at a time interval, and the fused device motion of all three. Handlers run on the
/// source's own threads, never the main thread; a start while the stream runs replaces its interval and handler.
/// The device-motion stream runs beside the raw ones, not in their place. Thread-safe.
class MotionSource {
public:
    using Handler = std::function<void(Vector3)>;
    using MotionHandler = std::function<void(const DeviceMotion&)>;

    virtual ~MotionSource();
    MotionSource(const MotionSource&) = delete;
    MotionSource& operator=(const MotionSource&) = delete;

    virtual bool isAvailable(MotionSensor) const = 0;
    virtual void start(MotionSensor, double intervalSeconds, Handler) = 0;
    virtual void stop(MotionSensor) = 0;

    /// An accelerometer with a gyroscope or a magnetometer beside it.
    bool isDeviceMotionAvailable() const;
    virtual void startDeviceMotion(double intervalSeconds, MotionHandler) = 0;
    virtual void stopDeviceMotion() = 0;

protected:
    MotionSource() = default;
};

/// The machine's sensors through the industrial-I/O subsystem, as laptops and tablets have them, each found in its
/// own device folder under devicesFolder: the accelerometer (in_accel_{x,y,z}_raw, m/s² after in_accel_scale),
/// the gyroscope (in_anglvel_*, rad/s) and the magnetometer (in_magn_*, gauss, given in µT); a scale may also come
/// per axis and an offset is added before scaling. Without any of them, a source without sensors.
std::shared_ptr<MotionSource> createSystemMotionSource(const std::string& devicesFolder = "/sys/bus/iio/devices");

/// A source whose samples tests deliver by hand, on the test's thread. Thread-safe.
class FakeMotionSource final : public MotionSource {
public:
    static std::shared_ptr<FakeMotionSource> create();

    bool isAvailable(MotionSensor sensor) const override;
    void start(MotionSensor, double intervalSeconds, Handler) override;
    void stop(MotionSensor) override;
    void startDeviceMotion(double intervalSeconds, MotionHandler) override;
    void stopDeviceMotion() override;

    void setAvailable(MotionSensor, bool);
    /// Calls the running stream's handler; nothing when the stream is stopped.
    void deliver(MotionSensor, Vector3);
    /// One recorded moment of all three sensors (`seconds` after the one before), fused as the machine's source
    /// fuses them, handed to the device-motion handler; nothing when that stream is stopped.
    void deliverMotion(Vector3 acceleration, Vector3 rotationRate, Vector3 magneticField, double seconds);
    bool isRunning(MotionSensor) const;
    double interval(MotionSensor) const;
    bool isDeviceMotionRunning() const;
    double deviceMotionInterval() const;

private:
    FakeMotionSource() = default;
    struct Stream {
        bool available { true };
        bool running { false };
        double interval { 0 };
        Handler handler;
    };
    mutable pf::Mutex m_mutex;
    Stream m_streams[3] ORV_GUARDED_BY(m_mutex);
    bool m_motionRunning ORV_GUARDED_BY(m_mutex) { false };
    double m_motionInterval ORV_GUARDED_BY(m_mutex) { 0 };
    MotionHandler m_motionHandler ORV_GUARDED_BY(m_mutex);
    MotionFusion m_fusion ORV_GUARDED_BY(m_mutex);
};

}
