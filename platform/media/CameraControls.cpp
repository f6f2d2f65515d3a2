// A camera's own controls, and the V4L2 ones through the device node's ioctls.

#include "platform/media/CameraControls.h"

#include <linux/videodev2.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace media {

// Offers a camera's settings as numbers in a range and reaches them through ioctls on a device
// node. openV4l2Driver wraps the opened node as a V4l2Driver, and V4l2Controls probes that driver
// once in its constructor, recording which controls exist, their ranges, the automatic exposure
// mode and the uses a region may have. Later calls rely on that record: range answers from it
// alone, value and setValue ask range first, and the region setters fall back to the base class's
// refusal when the probe found no support.
CameraControls::~CameraControls() = default;
V4l2Driver::~V4l2Driver() = default;

pf::Result<void> CameraControls::setFocusRegion(ControlRegion)
{
    return pf::Error { pf::ErrorCode::unsupported, "the camera takes no focus region" };
}

pf::Result<void> CameraControls::setExposureRegion(ControlRegion)
{
    return pf::Error { pf::ErrorCode::unsupported, "the camera takes no exposure region" };
}

const char* cameraControlName(CameraControl control)
{
    switch (control) {
    case CameraControl::exposureAuto:
        return "automatic exposure";
    case CameraControl::exposureTime:
        return "exposure time";
    case CameraControl::whiteBalanceAuto:
        return "automatic white balance";
    case CameraControl::whiteBalanceTemperature:
        return "white balance";
    case CameraControl::focusAuto:
        return "automatic focus";
    case CameraControl::focusStart:
        return "focus run";
    case CameraControl::focusPosition:
        return "focus";
    case CameraControl::zoom:
        return "zoom";
    }
    // Reached only by a value that matches no case above.
    return "control";
}

// The region-of-interest controls of UVC 1.5 cameras, which the kernel has and its installed headers may lack.
#ifndef V4L2_CID_REGION_OF_INTEREST_RECT
#define V4L2_CID_REGION_OF_INTEREST_RECT (V4L2_CID_CAMERA_CLASS_BASE + 36)
// The guard tests the rectangle's id alone; this id and the use bits are defined along with it.
#define V4L2_CID_REGION_OF_INTEREST_AUTO (V4L2_CID_CAMERA_CLASS_BASE + 37)
#define V4L2_CID_REGION_OF_INTEREST_AUTO_EXPOSURE (1 << 0)
#define V4L2_CID_REGION_OF_INTEREST_AUTO_IRIS (1 << 1)
#define V4L2_CID_REGION_OF_INTEREST_AUTO_WHITE_BALANCE (1 << 2)
#define V4L2_CID_REGION_OF_INTEREST_AUTO_FOCUS (1 << 3)
#define V4L2_CID_REGION_OF_INTEREST_AUTO_FACE_DETECT (1 << 4)
#define V4L2_CID_REGION_OF_INTEREST_AUTO_BRIGHTNESS (1 << 5)
#endif
#ifndef V4L2_CTRL_TYPE_RECT
#define V4L2_CTRL_TYPE_RECT 0x0107
#endif

namespace {

// Owns the descriptor and closes it when destroyed, so one descriptor must belong to one object
// only.
class DeviceNode final : public V4l2Driver {
public:
    explicit DeviceNode(int fd)
        : m_fd(fd)
    {
    }
    ~DeviceNode() override { ::close(m_fd); }
    int ioctl(unsigned long request, void* argument) override
    {
        int status;
        // A signal can interrupt the call before it finishes, so EINTR means try again. Any other
        // failure is returned with errno intact for errorText.
        do
            status = ::ioctl(m_fd, request, argument);
        while (status < 0 && errno == EINTR);
        return status;
    }

private:
    int m_fd;
};

// Indexed by the numeric value of CameraControl, so the order here must match the enumerators. The
// constructor's loop and m_found use the same index.
constexpr std::uint32_t controlIds[] = {
    V4L2_CID_EXPOSURE_AUTO,
    V4L2_CID_EXPOSURE_ABSOLUTE,
    V4L2_CID_AUTO_WHITE_BALANCE,
    V4L2_CID_WHITE_BALANCE_TEMPERATURE,
    V4L2_CID_FOCUS_AUTO,
    V4L2_CID_AUTO_FOCUS_START,
    V4L2_CID_FOCUS_ABSOLUTE,
    V4L2_CID_ZOOM_ABSOLUTE,
};

std::uint32_t idOf(CameraControl control)
{
    return controlIds[static_cast<int>(control)];
}

// Reads errno, so it has to run before another system call can overwrite the failure's code.
std::string errorText()
{
    return std::strerror(errno);
}

}

pf::Result<std::shared_ptr<V4l2Driver>> openV4l2Driver(const std::string& devicePath)
{
    // O_CLOEXEC keeps the descriptor out of programs this process may start.
    int fd = ::open(devicePath.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return pf::Error { pf::ErrorCode::notFound, "cannot open " + devicePath + ": " + errorText() };
    return std::shared_ptr<V4l2Driver>(std::make_shared<DeviceNode>(fd));
}

std::shared_ptr<V4l2Controls> V4l2Controls::create(std::shared_ptr<V4l2Driver> driver)
{
    return std::shared_ptr<V4l2Controls>(new V4l2Controls(std::move(driver)));
}

V4l2Controls::V4l2Controls(std::shared_ptr<V4l2Driver> driver)
    : m_driver(std::move(driver))
{
    for (int i = 0; i < 8; ++i) {
        v4l2_queryctrl query {};
        query.id = controlIds[i];
        // A control the driver does not know, or marks disabled, keeps present false, and range
        // then reports it as missing.
        if (m_driver->ioctl(VIDIOC_QUERYCTRL, &query) != 0 || (query.flags & V4L2_CTRL_FLAG_DISABLED))
            continue;
        m_found[i].present = true;
        // The step is raised to at least 1 because setValue divides by it.
        m_found[i].range = { query.minimum, query.maximum, std::max(1, query.step), query.default_value };
    }
    auto& exposure = m_found[static_cast<int>(CameraControl::exposureAuto)];
    if (exposure.present) {
        // Full automatic where the camera offers it, else aperture priority, which leaves the time to the camera.
        auto offers = [this](int item) {
            v4l2_querymenu menu {};
            menu.id = V4L2_CID_EXPOSURE_AUTO;
            menu.index = std::uint32_t(item);
            // The exposure control is a menu whose range may have gaps, so each item is asked for
            // by itself; the query fails for one the camera lacks.
            return m_driver->ioctl(VIDIOC_QUERYMENU, &menu) == 0;
        };
        if (offers(V4L2_EXPOSURE_AUTO))
            m_automaticExposure = V4L2_EXPOSURE_AUTO;
        else if (offers(V4L2_EXPOSURE_APERTURE_PRIORITY))
            m_automaticExposure = V4L2_EXPOSURE_APERTURE_PRIORITY;
        else if (offers(V4L2_EXPOSURE_SHUTTER_PRIORITY))
            m_automaticExposure = V4L2_EXPOSURE_SHUTTER_PRIORITY;
        else
            exposure.present = false; // Manual only: nothing to switch.
        // The control is presented as an on/off switch, so it needs manual mode for off as well as
        // an automatic mode for on.
        if (!offers(V4L2_EXPOSURE_MANUAL))
            exposure.present = false;
    }
    // A focus region needs the rectangle and focus among the uses the camera puts it to.
    v4l2_query_ext_ctrl rect {};
    rect.id = V4L2_CID_REGION_OF_INTEREST_RECT;
    v4l2_queryctrl uses {};
    uses.id = V4L2_CID_REGION_OF_INTEREST_AUTO;
    // The rectangle is a compound control, which the plain query does not describe, hence the
    // extended one. The type check makes sure the id really names a rectangle before one is
    // written to it.
    if (m_driver->ioctl(VIDIOC_QUERY_EXT_CTRL, &rect) == 0 && rect.type == V4L2_CTRL_TYPE_RECT
        && !(rect.flags & V4L2_CTRL_FLAG_DISABLED) && m_driver->ioctl(VIDIOC_QUERYCTRL, &uses) == 0
        && !(uses.flags & V4L2_CTRL_FLAG_DISABLED)) {
        // For a bit mask control the maximum holds the supported bits. A maximum of 9 is 1 + 8,
        // exposure and focus, so both regions are offered.
        m_regionUses = std::uint32_t(uses.maximum);
        m_focusRegion = (m_regionUses & V4L2_CID_REGION_OF_INTEREST_AUTO_FOCUS) != 0;
        m_exposureRegion = (m_regionUses & V4L2_CID_REGION_OF_INTEREST_AUTO_EXPOSURE) != 0;
    }
}

pf::Result<void> V4l2Controls::setFocusRegion(ControlRegion region)
{
    if (!m_focusRegion)
        return CameraControls::setFocusRegion(region);
    return setRegion(region, V4L2_CID_REGION_OF_INTEREST_AUTO_FOCUS, "focus");
}

pf::Result<void> V4l2Controls::setExposureRegion(ControlRegion region)
{
    if (!m_exposureRegion)
        return CameraControls::setExposureRegion(region);
    return setRegion(region, V4L2_CID_REGION_OF_INTEREST_AUTO_EXPOSURE, "exposure");
}

// Sends the rectangle and its uses in one call. Focus and exposure share this single rectangle, so
// setting a region for one also moves it for the other when both uses are on.
pf::Result<void> V4l2Controls::setRegion(ControlRegion region, std::uint32_t use, const char* what)
{
    v4l2_control current {};
    current.id = V4L2_CID_REGION_OF_INTEREST_AUTO;
    auto uses = std::int32_t(use);
    // If the read fails, uses holds just the newly requested bit.
    if (m_driver->ioctl(VIDIOC_G_CTRL, &current) == 0)
        uses |= current.value; // Keep what the camera already uses the region for.
    // The sizes are unsigned in v4l2_rect, where a negative width would wrap to a huge one; -5
    // becomes 1 instead.
    v4l2_rect rect { region.left, region.top, std::uint32_t(std::max(1, region.width)),
        std::uint32_t(std::max(1, region.height)) };
    v4l2_ext_control controls[2] {};
    controls[0].id = V4L2_CID_REGION_OF_INTEREST_RECT;
    controls[0].size = sizeof rect;
    controls[0].ptr = &rect;
    controls[1].id = V4L2_CID_REGION_OF_INTEREST_AUTO;
    // Bits the camera does not support are masked out. With a current value of 1 and focus (8)
    // requested, uses is 9, and a supported mask of 9 lets both through.
    controls[1].value = std::int32_t(std::uint32_t(uses) & m_regionUses);
    v4l2_ext_controls write {};
    write.which = V4L2_CTRL_WHICH_CUR_VAL;
    write.count = 2;
    write.controls = controls;
    if (m_driver->ioctl(VIDIOC_S_EXT_CTRLS, &write) != 0)
        return pf::Error { pf::ErrorCode::unavailable,
            std::string("cannot set the camera's ") + what + " region: " + errorText() };
    return {};
}

std::optional<ControlRange> V4l2Controls::range(CameraControl control) const
{
    const auto& found = m_found[static_cast<int>(control)];
    if (!found.present)
        return std::nullopt;
    // Callers see a switch from 0 to 1 with a default of 1, not the driver's menu numbers.
    if (control == CameraControl::exposureAuto)
        return ControlRange { 0, 1, 1, 1 };
    return found.range;
}

pf::Result<int> V4l2Controls::value(CameraControl control) const
{
    if (!range(control))
        return pf::Error { pf::ErrorCode::unsupported, std::string("the camera has no ") + cameraControlName(control) };
    v4l2_control read {};
    read.id = idOf(control);
    if (m_driver->ioctl(VIDIOC_G_CTRL, &read) != 0)
        return pf::Error { pf::ErrorCode::unavailable,
            std::string("cannot read the camera's ") + cameraControlName(control) + ": " + errorText() };
    // Any mode but manual counts as on, so aperture priority also reads as 1.
    if (control == CameraControl::exposureAuto)
        return read.value != V4L2_EXPOSURE_MANUAL ? 1 : 0;
    return read.value;
}

pf::Result<void> V4l2Controls::setValue(CameraControl control, int value)
{
    auto limits = range(control);
    if (!limits)
        return pf::Error { pf::ErrorCode::unsupported, std::string("the camera has no ") + cameraControlName(control) };
    v4l2_control write {};
    write.id = idOf(control);
    if (control == CameraControl::exposureAuto) {
        // Any nonzero value selects the automatic mode the constructor found; the menu number
        // itself never comes from the caller.
        write.value = value ? m_automaticExposure : V4L2_EXPOSURE_MANUAL;
    } else {
        int clamped = std::clamp(value, limits->minimum, limits->maximum);
        // Rounds down to a step counted from the minimum, which cannot pass the maximum. With a
        // range of 10 to 100 and step 20, 55 gives 10 + 45 / 20 * 20 = 50, and 200 is first
        // clamped to 100 and then becomes 90.
        clamped = limits->minimum + (clamped - limits->minimum) / limits->step * limits->step;
        write.value = clamped;
    }
    // A refusal here is reported as unavailable, while a control the probe did not find is
    // unsupported.
    if (m_driver->ioctl(VIDIOC_S_CTRL, &write) != 0)
        return pf::Error { pf::ErrorCode::unavailable,
            std::string("cannot set the camera's ") + cameraControlName(control) + ": " + errorText() };
    return {};
}

}
