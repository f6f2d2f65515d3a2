#pragma once
// DeviceCameraAngles: the horizontal angles of view of the device's own back cameras and the one in use.

#include "app/shell/CameraType.h"

#include <memory>
#include <optional>

namespace shell {

/// An angle the device table or a calibration has not given is empty, so it can never reach the lens scale. Main
/// thread only.
class DeviceCameraAngles {
public:
    /// The running device's back cameras, with no angle known: the stand-in until a table of angles is installed.
    /// The camera in use starts as the super wide angle when the device has one, else the wide angle.
    static std::shared_ptr<DeviceCameraAngles> createForCurrentDevice();
    virtual ~DeviceCameraAngles();
    DeviceCameraAngles(const DeviceCameraAngles&) = delete;
    DeviceCameraAngles& operator=(const DeviceCameraAngles&) = delete;

    virtual bool hasCamera(CameraType) const = 0;
    /// The stored horizontal angle in degrees of that camera.
    virtual std::optional<double> appropriateHAngle(CameraType) const = 0;
    /// The angle the device itself reports for that camera.
    virtual std::optional<double> reportedFieldOfView(CameraType) const = 0;

    CameraType iphoneCameraType() const { return m_iphoneCameraType; }
    void setIphoneCameraType(CameraType type) { m_iphoneCameraType = type; }

protected:
    explicit DeviceCameraAngles(CameraType inUse)
        : m_iphoneCameraType(inUse)
    {
    }

private:
    CameraType m_iphoneCameraType;
};

}
