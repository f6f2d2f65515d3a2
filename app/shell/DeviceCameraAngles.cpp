/*
 * Answers which back cameras the running device has from its device profile and gives no angle for
 * any of them, so callers must handle an empty angle. The camera in use is set once from the
 * profile at construction and afterwards changes through the base class's setter.
 */
#include "app/shell/DeviceCameraAngles.h"

#include "platform/core/DeviceProfile.h"

namespace shell {

namespace {

class ProfileCameras final : public DeviceCameraAngles {
public:
    // The base class is initialised before m_profile, so it reads the parameter before the move
    // empties it.
    explicit ProfileCameras(pf::DeviceProfile profile)
        : DeviceCameraAngles(
            profile.hasBackCamera(pf::BackCamera::ultraWide) ? CameraType::superWideAngle : CameraType::wideAngle)
        , m_profile(std::move(profile))
    {
    }

    bool hasCamera(CameraType type) const override
    {
        switch (type) {
        case CameraType::telephoto:
            return m_profile.hasBackCamera(pf::BackCamera::telephoto);
        case CameraType::superWideAngle:
            return m_profile.hasBackCamera(pf::BackCamera::ultraWide);
        case CameraType::wideAngle:
            break;
        }
        // The wide angle is taken as present on every device, without asking the profile.
        return true;
    }
    std::optional<double> appropriateHAngle(CameraType) const override { return std::nullopt; }
    std::optional<double> reportedFieldOfView(CameraType) const override { return std::nullopt; }

private:
    pf::DeviceProfile m_profile;
};

}

DeviceCameraAngles::~DeviceCameraAngles() = default;

std::shared_ptr<DeviceCameraAngles> DeviceCameraAngles::createForCurrentDevice()
{
    return std::make_shared<ProfileCameras>(pf::currentDeviceProfile());
}

}
