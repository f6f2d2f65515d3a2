// MotionKit over the platform's motion source.
#include "app/location/MotionKit.h"

namespace orv {

std::shared_ptr<MotionKit> MotionKit::create(std::shared_ptr<loc::MotionSource> source)
{
    return std::shared_ptr<MotionKit>(new MotionKit(std::move(source)));
}

MotionKit::MotionKit(std::shared_ptr<loc::MotionSource> source)
    : m_source(std::move(source))
{
    isAccelerometerAvailable = m_source->isAvailable(loc::MotionSensor::accelerometer);
    isGyroAvailable = m_source->isAvailable(loc::MotionSensor::gyroscope);
    isMagnetometerAvailable = m_source->isAvailable(loc::MotionSensor::magnetometer);
}

void MotionKit::startStream(loc::MotionSensor sensor, double intervalSeconds, Values values)
{
    m_source->start(
        sensor, intervalSeconds, [weak = weak_from_this(), sensor, values = std::move(values)](loc::Vector3 v) {
            if (values)
                values(v.x, v.y, v.z);
            auto self = weak.lock();
            auto delegate = self ? self->delegate.lock() : nullptr;
            if (!delegate)
                return;
            double absolute = v.length();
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
