#pragma once
// DeviceType: the horizontal angles of view of the device's back cameras, kept on the device and filled from the
// model table or what the cameras report.

#include "app/shell/DeviceCameraAngles.h"

#include <memory>
#include <optional>

namespace orv {

/// The angle of view in degrees that the device camera of that kind reports of itself, asked afresh at every call;
/// empty when the device has no such camera or it reports nothing.
std::optional<double> reportedFieldOfViews(shell::CameraType);

/// Angles are degrees; 0 means nothing is known yet. Changes reach the device's settings only through save().
/// Main thread only.
class DeviceType final : public shell::DeviceCameraAngles {
public:
    /// Reads the angles stored for this device model and fills the missing ones from the model table, else from
    /// the cameras' reports, then saves them and records the model (nothing is filled in the simulator).
    static std::shared_ptr<DeviceType> create();

    double iphoneHAngle() const { return m_iphoneHAngle; }
    void setIphoneHAngle(double degrees) { m_iphoneHAngle = degrees; }
    double telephotoHAngle() const { return m_telephotoHAngle; }
    void setTelephotoHAngle(double degrees) { m_telephotoHAngle = degrees; }
    double superWideAngleHAngle() const { return m_superWideAngleHAngle; }
    void setSuperWideAngleHAngle(double degrees) { m_superWideAngleHAngle = degrees; }

    /// False in the simulator.
    bool isSafe() const;
    /// Takes the cameras' fresh reports (the wide one only while the automatic angle is not overridden) and saves.
    void updateFOVs();
    /// Whether the stored angle of that camera, written with two decimals, differs from its report.
    bool isCustom(shell::CameraType) const;
    double widestDeviceAngle() const;
    void save();

    /// The stored angle of that camera, 0 when unknown.
    double angle(shell::CameraType) const;
    void setAngle(shell::CameraType, double degrees);
    /// The width of the scene that camera sees at 1000 mm: 2 × 1000 × tan(angle / 2).
    double horizontalWidthAtFixedDistance(shell::CameraType) const;
    double horizontalWidthAtFixedDistance() const;
    double verticalHeightAtFixedDistance(shell::CameraType) const;
    double verticalHeightAtFixedDistance() const;

    bool hasCamera(shell::CameraType) const override;
    /// Empty when the angle is 0 or not a usable angle.
    std::optional<double> appropriateHAngle(shell::CameraType) const override;
    std::optional<double> reportedFieldOfView(shell::CameraType) const override;

private:
    DeviceType();
    void fill();

    double m_iphoneHAngle { 0 };
    double m_telephotoHAngle { 0 };
    double m_superWideAngleHAngle { 0 };
};

}
