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

CameraControls::~CameraControls() = default;
V4l2Driver::~V4l2Driver() = default;

const char* cameraControlName(CameraControl control)
{
    switch (control) {
    case CameraControl::exposureAuto: return "automatic exposure";
    case CameraControl::exposureTime: return "exposure time";
    case CameraControl::whiteBalanceAuto: return "automatic white balance";
    case CameraControl::whiteBalanceTemperature: return "white balance";
    case CameraControl::focusAuto: return "automatic focus";
    case CameraControl::focusStart: return "focus run";
    case CameraControl::focusPosition: return "focus";
    case CameraControl::zoom: return "zoom";
    }
    return "control";
}

namespace {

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
        do
            status = ::ioctl(m_fd, request, argument);
        while (status < 0 && errno == EINTR);
        return status;
    }

private:
    int m_fd;
};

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

std::string errorText()
{
    return std::strerror(errno);
}

}

pf::Result<std::shared_ptr<V4l2Driver>> openV4l2Driver(const std::string& devicePath)
{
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
        if (m_driver->ioctl(VIDIOC_QUERYCTRL, &query) != 0 || (query.flags & V4L2_CTRL_FLAG_DISABLED))
            continue;
        m_found[i].present = true;
        m_found[i].range = { query.minimum, query.maximum, std::max(1, query.step), query.default_value };
    }
    auto& exposure = m_found[static_cast<int>(CameraControl::exposureAuto)];
    if (exposure.present) {
        // Full automatic where the camera offers it, else aperture priority, which leaves the time to the camera.
        auto offers = [this](int item) {
            v4l2_querymenu menu {};
            menu.id = V4L2_CID_EXPOSURE_AUTO;
            menu.index = std::uint32_t(item);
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
        if (!offers(V4L2_EXPOSURE_MANUAL))
            exposure.present = false;
    }
}

std::optional<ControlRange> V4l2Controls::range(CameraControl control) const
{
    const auto& found = m_found[static_cast<int>(control)];
    if (!found.present)
        return std::nullopt;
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
        write.value = value ? m_automaticExposure : V4L2_EXPOSURE_MANUAL;
    } else {
        int clamped = std::clamp(value, limits->minimum, limits->maximum);
        clamped = limits->minimum + (clamped - limits->minimum) / limits->step * limits->step;
        write.value = clamped;
    }
    if (m_driver->ioctl(VIDIOC_S_CTRL, &write) != 0)
        return pf::Error { pf::ErrorCode::unavailable,
            std::string("cannot set the camera's ") + cameraControlName(control) + ": " + errorText() };
    return {};
}

}
