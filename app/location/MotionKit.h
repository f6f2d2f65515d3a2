#pragma once
// MotionKit: start and stop operations over the machine's motion sensors, handing every sample to a callback and
// to an optional delegate.

#include "platform/location/MotionSource.h"

#include <functional>
#include <memory>

namespace orv {

/// Receives samples besides the callbacks; every operation is optional. Called on the sensor's thread.
class MotionKitDelegate {
public:
    virtual ~MotionKitDelegate() = default;
    virtual void retrieveAccelerometerValues(double /*x*/, double /*y*/, double /*z*/, double /*absoluteValue*/) { }
    virtual void retrieveGyroscopeValues(double /*x*/, double /*y*/, double /*z*/, double /*absoluteValue*/) { }
    virtual void retrieveDeviceMotionObject(const loc::DeviceMotion&) { }
    virtual void retrieveMagnetometerValues(double /*x*/, double /*y*/, double /*z*/, double /*absoluteValue*/) { }
    virtual void getAccelerationValFromDeviceMotion(double /*x*/, double /*y*/, double /*z*/) { }
    virtual void getGravityAccelerationValFromDeviceMotion(double /*x*/, double /*y*/, double /*z*/) { }
    virtual void getRotationRateFromDeviceMotion(double /*x*/, double /*y*/, double /*z*/) { }
    virtual void getMagneticFieldFromDeviceMotion(double /*x*/, double /*y*/, double /*z*/) { }
    virtual void getAttitudeFromDeviceMotion(const loc::Attitude&) { }
};

/// The availability flags are read once at creation. Samples arrive on the source's own thread, never the main
/// thread. Thread-safe to start and stop from the main thread.
class MotionKit : public std::enable_shared_from_this<MotionKit> {
public:
    using Values = std::function<void(double x, double y, double z)>;
    using MotionValues = std::function<void(const loc::DeviceMotion&)>;
    using AttitudeValues = std::function<void(const loc::Attitude&)>;
    /// The field in microtesla and the raw value of its accuracy (-1 uncalibrated to 2 high).
    using FieldValues = std::function<void(double x, double y, double z, int accuracy)>;

    static std::shared_ptr<MotionKit> create(std::shared_ptr<loc::MotionSource>);

    bool isAccelerometerAvailable { false };
    bool isGyroAvailable { false };
    bool isMagnetometerAvailable { false };
    /// An accelerometer with a gyroscope or magnetometer to fuse it with.
    bool isDeviceMotionAvailable { false };
    std::weak_ptr<MotionKitDelegate> delegate;

    /// Accelerations in g. Nothing starts when the sensor is missing.
    void getAccelerometerValues(double intervalSeconds, Values values = {});
    /// Rotation rates in radians per second.
    void getGyroValues(double intervalSeconds, Values values = {});
    /// Magnetic field in microtesla.
    void getMagnetometerValues(double intervalSeconds, Values values = {});
    /// The device-motion stream: every operation below shares it, so a later start sets its interval and handler
    /// for all and any stop ends it for all.
    void getDeviceMotionObject(double intervalSeconds, MotionValues values = {});
    void getAccelerationFromDeviceMotion(double intervalSeconds, Values values = {});
    void getGravityAccelerationFromDeviceMotion(double intervalSeconds, Values values = {});
    void getAttitudeFromDeviceMotion(double intervalSeconds, AttitudeValues values = {});
    void getRotationRateFromDeviceMotion(double intervalSeconds, Values values = {});
    void getMagneticFieldFromDeviceMotion(double intervalSeconds, FieldValues values = {});
    /// One reading each: device motion runs at 0.5 s until the first reading, which goes to the callback, then
    /// stops; the delegate's message for it follows the stop.
    void getAccelerationAtCurrentInstant(Values values);
    void getGravitationalAccelerationAtCurrentInstant(Values values);
    void getAttitudeAtCurrentInstant(AttitudeValues values);
    void getMageticFieldAtCurrentInstant(Values values);
    void getGyroValuesAtCurrentInstant(Values values);
    void stopAccelerometerUpdates();
    void stopGyroUpdates();
    void stopDeviceMotionUpdates();
    void stopmagnetometerUpdates();

private:
    explicit MotionKit(std::shared_ptr<loc::MotionSource>);
    void startStream(loc::MotionSensor, double intervalSeconds, Values values);
    /// `take` hands the reading to the stream's callback; `tell` sends the stream's delegate message.
    using Take = std::function<void(const loc::DeviceMotion&)>;
    using Tell = std::function<void(MotionKitDelegate&, const loc::DeviceMotion&)>;
    void startMotion(double intervalSeconds, Take take, Tell tell, bool once);

    std::shared_ptr<loc::MotionSource> m_source;
};

}
