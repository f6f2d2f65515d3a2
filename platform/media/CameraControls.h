#pragma once
// CameraControls: the exposure, white-balance, focus and zoom controls a camera's own hardware has, read and set
// in the hardware's units; and the V4L2 form of them, over a driver seam tests replace.

#include "platform/core/Result.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace media {

/// The controls a capture device can hand to its hardware.
enum class CameraControl {
    exposureAuto, ///< on (1) or off (0): the camera meters its exposure itself
    exposureTime, ///< in units of 100 µs
    whiteBalanceAuto, ///< on (1) or off (0)
    whiteBalanceTemperature, ///< kelvin
    focusAuto, ///< continuous automatic focus on (1) or off (0)
    focusStart, ///< a button: one automatic focus run
    focusPosition, ///< the camera's own unit; larger is nearer
    zoom, ///< the camera's own unit; larger is nearer
};

const char* cameraControlName(CameraControl);

struct ControlRange {
    int minimum { 0 };
    int maximum { 0 };
    int step { 1 };
    int defaultValue { 0 };
};

/// A region of the picture in its pixels, (0, 0) the top left.
struct ControlRegion {
    int left { 0 };
    int top { 0 };
    int width { 0 };
    int height { 0 };
    bool operator==(const ControlRegion&) const = default;
};

/// A camera's own controls. Thread-safe as far as its driver is; the capture device calls it under its own lock.
class CameraControls {
public:
    virtual ~CameraControls();
    /// None when the camera lacks the control (or has it disabled).
    virtual std::optional<ControlRange> range(CameraControl) const = 0;
    virtual pf::Result<int> value(CameraControl) const = 0;
    /// Clamps to the control's range and step.
    virtual pf::Result<void> setValue(CameraControl, int) = 0;
    bool has(CameraControl control) const { return range(control).has_value(); }
    /// Whether the camera's automatic focus can be told where to look.
    virtual bool hasFocusRegion() const { return false; }
    /// Has the automatic focus look at the region (in the pixels of the picture the camera delivers) from its
    /// next run on.
    virtual pf::Result<void> setFocusRegion(ControlRegion);
    /// Whether the camera's automatic exposure can be told which region to meter.
    virtual bool hasExposureRegion() const { return false; }
    /// Has the automatic exposure meter the region (in the pixels of the picture the camera delivers).
    virtual pf::Result<void> setExposureRegion(ControlRegion);

protected:
    CameraControls() = default;
};

/// What the V4L2 controls need of a device node: its ioctl. Tests answer with a fake node.
class V4l2Driver {
public:
    virtual ~V4l2Driver();
    /// As ioctl(2): 0, or -1 with errno set.
    virtual int ioctl(unsigned long request, void* argument) = 0;
};

/// The device node itself (opened read-write, not blocking); notFound when it cannot be opened.
pf::Result<std::shared_ptr<V4l2Driver>> openV4l2Driver(const std::string& devicePath);

/// The controls of a V4L2 camera, found once with VIDIOC_QUERYCTRL and read and set with VIDIOC_G_CTRL and
/// VIDIOC_S_CTRL. Exposure in automatic mode is the camera's full automatic mode where it has one, else its
/// aperture-priority mode (as most UVC cameras offer). The focus and exposure regions are the one region-of-interest
/// rectangle UVC 1.5 cameras have, with focus or exposure among its automatic uses; it is set with
/// VIDIOC_S_EXT_CTRLS, so the region last set is the one both uses look at.
class V4l2Controls final : public CameraControls {
public:
    static std::shared_ptr<V4l2Controls> create(std::shared_ptr<V4l2Driver>);

    std::optional<ControlRange> range(CameraControl) const override;
    pf::Result<int> value(CameraControl) const override;
    pf::Result<void> setValue(CameraControl, int) override;
    bool hasFocusRegion() const override { return m_focusRegion; }
    pf::Result<void> setFocusRegion(ControlRegion) override;
    bool hasExposureRegion() const override { return m_exposureRegion; }
    pf::Result<void> setExposureRegion(ControlRegion) override;

private:
    explicit V4l2Controls(std::shared_ptr<V4l2Driver>);
    /// Moves the region and adds the use (a bit of the uses control) to what the camera already puts it to.
    pf::Result<void> setRegion(ControlRegion, std::uint32_t use, const char* what);
    struct Found {
        bool present { false };
        ControlRange range;
    };
    std::shared_ptr<V4l2Driver> m_driver;
    Found m_found[8];
    int m_automaticExposure { 0 }; // The menu item that means automatic exposure on this camera.
    bool m_focusRegion { false };
    bool m_exposureRegion { false };
    std::uint32_t m_regionUses { 0 }; // The automatic uses of the region the camera offers, a bit each.
};

}
