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
    virtual void retrieveMagnetometerValues(double /*x*/, double /*y*/, double /*z*/, double /*absoluteValue*/) { }
};

/// The availability flags are read once at creation. Samples arrive on the source's own thread, never the main
/// thread. Thread-safe to start and stop from the main thread.
class MotionKit : public std::enable_shared_from_this<MotionKit> {
public:
    using Values = std::function<void(double x, double y, double z)>;

    static std::shared_ptr<MotionKit> create(std::shared_ptr<loc::MotionSource>);

    bool isAccelerometerAvailable { false };
    bool isGyroAvailable { false };
    bool isMagnetometerAvailable { false };
    /// This machine has no fused device-motion stream.
    bool isDeviceMotionAvailable { false };
    std::weak_ptr<MotionKitDelegate> delegate;

    /// Accelerations in g. Nothing starts when the sensor is missing.
    void getAccelerometerValues(double intervalSeconds, Values values = {});
    /// Rotation rates in radians per second.
    void getGyroValues(double intervalSeconds, Values values = {});
    /// Magnetic field in microtesla.
    void getMagnetometerValues(double intervalSeconds, Values values = {});
    void stopAccelerometerUpdates();
    void stopGyroUpdates();
    void stopmagnetometerUpdates();

private:
    explicit MotionKit(std::shared_ptr<loc::MotionSource>);
    void startStream(loc::MotionSensor, double intervalSeconds, Values values);

    std::shared_ptr<loc::MotionSource> m_source;
};

}
