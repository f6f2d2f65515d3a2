#pragma once
// MotionSource: the raw motion sensors (accelerometer, gyroscope, magnetometer) behind one small interface.

#include "platform/location/Vector.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace loc {

enum class MotionSensor {
    accelerometer, ///< g
    gyroscope, ///< radians per second
    magnetometer, ///< microtesla
};

/// Streams samples of one sensor at a time interval. Handlers run on the source's own thread, never the main
/// thread; a start while the stream runs replaces its interval and handler. Thread-safe.
class MotionSource {
public:
    using Handler = std::function<void(Vector3)>;

    virtual ~MotionSource();
    MotionSource(const MotionSource&) = delete;
    MotionSource& operator=(const MotionSource&) = delete;

    virtual bool isAvailable(MotionSensor) const = 0;
    virtual void start(MotionSensor, double intervalSeconds, Handler) = 0;
    virtual void stop(MotionSensor) = 0;

protected:
    MotionSource() = default;
};

/// The machine's sensors: an accelerometer of the industrial-I/O subsystem (in_accel_{x,y,z}_raw and in_accel_scale
/// of a device folder under devicesFolder) when there is one, as laptops and tablets have, else a source without
/// sensors.
std::shared_ptr<MotionSource> createSystemMotionSource(const std::string& devicesFolder = "/sys/bus/iio/devices");

/// A source whose samples tests deliver by hand, on the test's thread. Thread-safe.
class FakeMotionSource final : public MotionSource {
public:
    static std::shared_ptr<FakeMotionSource> create();

    bool isAvailable(MotionSensor sensor) const override;
    void start(MotionSensor, double intervalSeconds, Handler) override;
    void stop(MotionSensor) override;

    void setAvailable(MotionSensor, bool);
    /// Calls the running stream's handler; nothing when the stream is stopped.
    void deliver(MotionSensor, Vector3);
    bool isRunning(MotionSensor) const;
    double interval(MotionSensor) const;

private:
    FakeMotionSource() = default;
    struct Stream {
        bool available { true };
        bool running { false };
        double interval { 0 };
        Handler handler;
    };
    mutable std::mutex m_mutex;
    // Guarded by m_mutex.
    Stream m_streams[3];
};

}
