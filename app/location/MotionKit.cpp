// MotionKit over the platform's motion source.
#include "app/location/MotionKit.h"

#include <atomic>

namespace orv {

// Passes motion samples from a source to a callback and then to the delegate, if one is alive. The
// fused readings all go through startMotion, which can also end the stream after one reading,
// while the raw accelerometer, gyroscope and magnetometer go through startStream. Handlers hold
// the kit weakly, so a running stream does not keep it alive; the callback needs no kit, but the
// delegate message and the one-shot stop do.
std::shared_ptr<MotionKit> MotionKit::create(std::shared_ptr<loc::MotionSource> source)
{
    // The constructor is private, so make_shared cannot reach it. The shared_ptr must own the kit
    // from the start, because the handlers rely on weak_from_this.
    return std::shared_ptr<MotionKit>(new MotionKit(std::move(source)));
}

MotionKit::MotionKit(std::shared_ptr<loc::MotionSource> source)
    : m_source(std::move(source))
{
    // The source is used at once and must not be null. The flags are not refreshed later, and the
    // start methods trust them.
    isAccelerometerAvailable = m_source->isAvailable(loc::MotionSensor::accelerometer);
    isGyroAvailable = m_source->isAvailable(loc::MotionSensor::gyroscope);
    isMagnetometerAvailable = m_source->isAvailable(loc::MotionSensor::magnetometer);
    isDeviceMotionAvailable = m_source->isDeviceMotionAvailable();
}

// Wraps take and tell in one handler for the source's single device-motion stream. With once set,
// the handler lets one reading through and then stops that stream.
void MotionKit::startMotion(double intervalSeconds, Take take, Tell tell, bool once)
{
    // Without device motion neither the callback nor the delegate ever hears anything, and the
    // caller gets no error.
    if (!isDeviceMotionAvailable)
        return;
    // Held by shared_ptr because std::function needs a copyable handler and an atomic is not
    // copyable; copies of the handler then share one flag.
    auto done = std::make_shared<std::atomic<bool>>(false);
    m_source->startDeviceMotion(intervalSeconds,
        [weak = weak_from_this(), take = std::move(take), tell = std::move(tell), once, done](
            const loc::DeviceMotion& motion) {
            // exchange returns the old value: false for the first reading, which goes on, and true
            // for later ones that arrive before the stop takes effect. Continuous streams never
            // touch the flag.
            if (once && done->exchange(true))
                return;
            if (take)
                take(motion);
            auto self = weak.lock();
            // Stopping before the delegate is told means that a stream the delegate starts from
            // its message is not ended by this stop.
            if (once && self)
                self->stopDeviceMotionUpdates();
            // The delegate is looked up for each reading, and the locked pointer keeps it alive
            // during the call.
            auto delegate = self ? self->delegate.lock() : nullptr;
            if (delegate && tell)
                tell(*delegate, motion);
        });
}

void MotionKit::getDeviceMotionObject(double intervalSeconds, MotionValues values)
{
    // An empty callback can be passed on as it is, since startMotion tests take. The other getters
    // wrap theirs in a lambda, which is never empty, so they must handle an empty callback
    // themselves.
    startMotion(
        intervalSeconds, std::move(values),
        [](MotionKitDelegate& d, const loc::DeviceMotion& m) { d.retrieveDeviceMotionObject(m); }, false);
}

namespace {

// Swaps an empty callback for one that does nothing, because calling an empty std::function
// throws. This lets the getters be used for the delegate alone.
MotionKit::Values orNothing(MotionKit::Values values)
{
    return values ? values : [](double, double, double) {};
}

}

void MotionKit::getAccelerationFromDeviceMotion(double intervalSeconds, Values values)
{
    startMotion(
        intervalSeconds,
        [values = orNothing(std::move(values))](
            const loc::DeviceMotion& m) { values(m.userAcceleration.x, m.userAcceleration.y, m.userAcceleration.z); },
        [](MotionKitDelegate& d, const loc::DeviceMotion& m) {
            d.getAccelerationValFromDeviceMotion(m.userAcceleration.x, m.userAcceleration.y, m.userAcceleration.z);
        },
        false);
}

void MotionKit::getGravityAccelerationFromDeviceMotion(double intervalSeconds, Values values)
{
    startMotion(
        intervalSeconds,
        [values = orNothing(std::move(values))](
            const loc::DeviceMotion& m) { values(m.gravity.x, m.gravity.y, m.gravity.z); },
        [](MotionKitDelegate& d, const loc::DeviceMotion& m) {
            d.getGravityAccelerationValFromDeviceMotion(m.gravity.x, m.gravity.y, m.gravity.z);
        },
        false);
}

void MotionKit::getAttitudeFromDeviceMotion(double intervalSeconds, AttitudeValues values)
{
    startMotion(
        intervalSeconds,
        [values = std::move(values)](const loc::DeviceMotion& m) {
            // orNothing fits only the three-number callback type, so this one is tested at each
            // reading.
            if (values)
                values(m.attitude);
        },
        [](MotionKitDelegate& d, const loc::DeviceMotion& m) { d.getAttitudeFromDeviceMotion(m.attitude); }, false);
}

void MotionKit::getRotationRateFromDeviceMotion(double intervalSeconds, Values values)
{
    startMotion(
        intervalSeconds,
        [values = orNothing(std::move(values))](
            const loc::DeviceMotion& m) { values(m.rotationRate.x, m.rotationRate.y, m.rotationRate.z); },
        [](MotionKitDelegate& d, const loc::DeviceMotion& m) {
            d.getRotationRateFromDeviceMotion(m.rotationRate.x, m.rotationRate.y, m.rotationRate.z);
        },
        false);
}

void MotionKit::getMagneticFieldFromDeviceMotion(double intervalSeconds, FieldValues values)
{
    startMotion(
        intervalSeconds,
        [values = std::move(values)](const loc::DeviceMotion& m) {
            // The accuracy goes to the callback alone; the delegate's message carries just the
            // three components.
            if (values)
                values(m.magneticField.x, m.magneticField.y, m.magneticField.z, int(m.magneticAccuracy));
        },
        [](MotionKitDelegate& d, const loc::DeviceMotion& m) {
            d.getMagneticFieldFromDeviceMotion(m.magneticField.x, m.magneticField.y, m.magneticField.z);
        },
        false);
}

// Shares the device-motion stream with the continuous getters. If attitude is streaming at 0.01 s,
// this call replaces its handler, and after one reading nothing is running.
void MotionKit::getAccelerationAtCurrentInstant(Values values)
{
    startMotion(
        0.5,
        [values = orNothing(std::move(values))](
            const loc::DeviceMotion& m) { values(m.userAcceleration.x, m.userAcceleration.y, m.userAcceleration.z); },
        [](MotionKitDelegate& d, const loc::DeviceMotion& m) {
            d.getAccelerationValFromDeviceMotion(m.userAcceleration.x, m.userAcceleration.y, m.userAcceleration.z);
        },
        true);
}

// Sends the same delegate message as the continuous form, so a delegate cannot tell a single
// reading from a stream.
void MotionKit::getGravitationalAccelerationAtCurrentInstant(Values values)
{
    startMotion(
        0.5,
        [values = orNothing(std::move(values))](
            const loc::DeviceMotion& m) { values(m.gravity.x, m.gravity.y, m.gravity.z); },
        [](MotionKitDelegate& d, const loc::DeviceMotion& m) {
            d.getGravityAccelerationValFromDeviceMotion(m.gravity.x, m.gravity.y, m.gravity.z);
        },
        true);
}

void MotionKit::getAttitudeAtCurrentInstant(AttitudeValues values)
{
    startMotion(
        0.5,
        [values = std::move(values)](const loc::DeviceMotion& m) {
            if (values)
                values(m.attitude);
        },
        [](MotionKitDelegate& d, const loc::DeviceMotion& m) { d.getAttitudeFromDeviceMotion(m.attitude); }, true);
}

// Takes the plain three-number callback, so unlike getMagneticFieldFromDeviceMotion it reports no
// accuracy.
void MotionKit::getMageticFieldAtCurrentInstant(Values values)
{
    startMotion(
        0.5,
        [values = orNothing(std::move(values))](
            const loc::DeviceMotion& m) { values(m.magneticField.x, m.magneticField.y, m.magneticField.z); },
        [](MotionKitDelegate& d, const loc::DeviceMotion& m) {
            d.getMagneticFieldFromDeviceMotion(m.magneticField.x, m.magneticField.y, m.magneticField.z);
        },
        true);
}

// Reads the rotation rate from device motion, so it depends on isDeviceMotionAvailable, whereas
// getGyroValues depends on isGyroAvailable.
void MotionKit::getGyroValuesAtCurrentInstant(Values values)
{
    startMotion(
        0.5,
        [values = orNothing(std::move(values))](
            const loc::DeviceMotion& m) { values(m.rotationRate.x, m.rotationRate.y, m.rotationRate.z); },
        [](MotionKitDelegate& d, const loc::DeviceMotion& m) {
            d.getRotationRateFromDeviceMotion(m.rotationRate.x, m.rotationRate.y, m.rotationRate.z);
        },
        true);
}

void MotionKit::stopDeviceMotionUpdates()
{
    m_source->stopDeviceMotion();
}

// Does not check availability itself; callers test the flag of their sensor first.
void MotionKit::startStream(loc::MotionSensor sensor, double intervalSeconds, Values values)
{
    m_source->start(
        sensor, intervalSeconds, [weak = weak_from_this(), sensor, values = std::move(values)](loc::Vector3 v) {
            if (values)
                values(v.x, v.y, v.z);
            auto self = weak.lock();
            auto delegate = self ? self->delegate.lock() : nullptr;
            // The callback has already run by now. The length below is worked out only for the
            // delegate, as the callback does not receive it.
            if (!delegate)
                return;
            double absolute = v.length();
            // One handler serves the three sensors, so the captured sensor picks the delegate
            // message. A new sensor kind needs its own case here, or its samples would reach only
            // the callback.
            switch (sensor) {
            case loc::MotionSensor::accelerometer:
                delegate->retrieveAccelerometerValues(v.x, v.y, v.z, absolute);
                break;
            case loc::MotionSensor::gyroscope:
                delegate->retrieveGyroscopeValues(v.x, v.y, v.z, absolute);
                break;
            case loc::MotionSensor::magnetometer:
                delegate->retrieveMagnetometerValues(v.x, v.y, v.z, absolute);
                break;
            }
        });
}

// With the sensor missing, the request is dropped silently and the callback is never called.
void MotionKit::getAccelerometerValues(double intervalSeconds, Values values)
{
    if (isAccelerometerAvailable)
        startStream(loc::MotionSensor::accelerometer, intervalSeconds, std::move(values));
}

void MotionKit::getGyroValues(double intervalSeconds, Values values)
{
    if (isGyroAvailable)
        startStream(loc::MotionSensor::gyroscope, intervalSeconds, std::move(values));
}

void MotionKit::getMagnetometerValues(double intervalSeconds, Values values)
{
    if (isMagnetometerAvailable)
        startStream(loc::MotionSensor::magnetometer, intervalSeconds, std::move(values));
}

// Ends the raw stream only; accelerations taken from device motion end with
// stopDeviceMotionUpdates.
void MotionKit::stopAccelerometerUpdates()
{
    m_source->stop(loc::MotionSensor::accelerometer);
}
void MotionKit::stopGyroUpdates()
{
    m_source->stop(loc::MotionSensor::gyroscope);
}
void MotionKit::stopmagnetometerUpdates()
{
    m_source->stop(loc::MotionSensor::magnetometer);
}

}
