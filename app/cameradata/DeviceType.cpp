/*
 * Works out, stores and serves the horizontal angle of view of the device's back cameras. create()
 * runs fill(), which starts from the stored angles if they belong to this device and completes
 * them from the model's values or the hardware's report. updateFOVs() later takes fresh reports
 * over, and the width and height methods calculate from the angles held in memory.
 */
#include "app/cameradata/DeviceType.h"

#include "app/foundation/AppFacts.h"
#include "app/foundation/DeviceFacts.h"
#include "app/foundation/DeviceModel.h"
#include "app/foundation/NumberRounding.h"
#include "app/foundation/NumberTexts.h"
#include "app/shell/DeviceDefaults.h"
#include "app/shell/GlobalSettings.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/UserDefaults.h"

#include <cmath>

namespace orv {

namespace {

using shell::CameraType;

const char* storedKey(CameraType type)
{
    switch (type) {
    case CameraType::telephoto:
        return "telephotoHAngle";
    case CameraType::wideAngle:
        return "iphoneHAngle";
    case CameraType::superWideAngle:
        return "superWideAngleHAngle";
    }
    return "iphoneHAngle";
}

pf::BackCamera backCamera(CameraType type)
{
    switch (type) {
    case CameraType::telephoto:
        return pf::BackCamera::telephoto;
    case CameraType::superWideAngle:
        return pf::BackCamera::ultraWide;
    case CameraType::wideAngle:
        break;
    }
    return pf::BackCamera::wide;
}

double storedAngle(CameraType type)
{
    // 0 stands for an angle not known yet; fill() looks for exactly that value.
    return pf::UserDefaults::standard()->real(storedKey(type)).value_or(0);
}

// fill() and save() both walk this list, so a camera missing from it would be neither loaded nor
// stored.
constexpr CameraType s_saveOrder[] = { CameraType::telephoto, CameraType::wideAngle, CameraType::superWideAngle };

}

std::optional<double> reportedFieldOfViews(CameraType type)
{
    auto reported = currentHardware().reportedFieldOfView(backCamera(type));
    if (!reported)
        return std::nullopt;
    // The 14 Pro models report the angle of a cropped format for their wide camera.
    auto device = Device::current();
    bool fourteenPro = device == Device::fromIdentifier("iPhone15,2") || device == Device::fromIdentifier("iPhone15,3");
    // Only a wide angle below 50 is replaced: a report of 48 becomes 70.47, one of 69 is kept.
    if (fourteenPro && type == CameraType::wideAngle && *reported < 50)
        return 70.47;
    return reported;
}

std::shared_ptr<DeviceType> DeviceType::create()
{
    auto device = std::shared_ptr<DeviceType>(new DeviceType());
    device->fill();
    return device;
}

DeviceType::DeviceType()
    : DeviceCameraAngles(superWideAngleAvailable() ? CameraType::superWideAngle : CameraType::wideAngle)
{
}

void DeviceType::fill()
{
    // Angles stored under another device description are not taken over, since they belong to
    // other cameras.
    if (shell::currentDeviceDescription() == shell::GlobalSettings::deviceDescription().get()) {
        for (auto type : s_saveOrder)
            setAngle(type, storedAngle(type));
    }
    if (!isSafe())
        return;

    auto device = Device::current();
    // Only an angle of 0 is filled, so a stored one survives. The model's own value is preferred,
    // and -1 or less means it has none.
    if (m_iphoneHAngle == 0) {
        if (device.fieldFoView() > -1)
            m_iphoneHAngle = device.fieldFoView();
        else if (auto reported = reportedFieldOfViews(CameraType::wideAngle))
            m_iphoneHAngle = *reported;
    }
    if (telephotoAvailable() && m_telephotoHAngle == 0) {
        if (device.telephotoFov() > -1)
            m_telephotoHAngle = device.telephotoFov();
        else if (auto reported = reportedFieldOfViews(CameraType::telephoto))
            m_telephotoHAngle = *reported;
    }
    if (superWideAngleAvailable() && m_superWideAngleHAngle == 0) {
        if (auto reported = reportedFieldOfViews(CameraType::superWideAngle))
            m_superWideAngleHAngle = *reported;
    }
    save();
    // Written after the angles, this lets the next fill() accept them for this device.
    shell::GlobalSettings::deviceDescription().set(shell::currentDeviceDescription());
}

bool DeviceType::isSafe() const
{
    return !isSimulator();
}

// Unlike fill(), this replaces angles that are already set. A camera without a report keeps its
// angle, and so does the wide camera while overrideAutomaticFOV is on.
void DeviceType::updateFOVs()
{
    if (superWideAngleAvailable()) {
        if (auto reported = reportedFieldOfViews(CameraType::superWideAngle))
            m_superWideAngleHAngle = *reported;
    }
    if (telephotoAvailable()) {
        if (auto reported = reportedFieldOfViews(CameraType::telephoto))
            m_telephotoHAngle = *reported;
    }
    if (auto reported = reportedFieldOfViews(CameraType::wideAngle);
        reported && !shell::GlobalSettings::overrideAutomaticFOV().get())
        m_iphoneHAngle = *reported;
    save();
}

bool DeviceType::isCustom(CameraType type) const
{
    if (type == CameraType::superWideAngle && !superWideAngleAvailable())
        return false;
    if (type == CameraType::telephoto && !telephotoAvailable())
        return false;
    auto reported = reportedFieldOfViews(type);
    if (!reported)
        return false;
    // Rounding to two decimals hides tiny differences: 70.471 against 70.47 is not custom, 70.48
    // is.
    return roundTo(angle(type), 2) != roundTo(*reported, 2);
}

double DeviceType::widestDeviceAngle() const
{
    return superWideAngleAvailable() ? m_superWideAngleHAngle : m_iphoneHAngle;
}

// Writes all three angles, also those of cameras the device lacks; a stored 0 reads back as not
// known.
void DeviceType::save()
{
    auto defaults = pf::UserDefaults::standard();
    for (auto type : s_saveOrder)
        defaults->set(storedKey(type), pf::PropertyList(angle(type)));
    // A failed write keeps the values pending in the store, which tries again at its next write.
    // discard: a setting not written stays pending; the store retries it and tells the user
    (void)defaults->synchronize();
}

double DeviceType::angle(CameraType type) const
{
    switch (type) {
    case CameraType::telephoto:
        return m_telephotoHAngle;
    case CameraType::superWideAngle:
        return m_superWideAngleHAngle;
    case CameraType::wideAngle:
        break;
    }
    return m_iphoneHAngle;
}

// Changes memory only and checks no range; save() writes the angle and appropriateHAngle filters
// it.
void DeviceType::setAngle(CameraType type, double degrees)
{
    switch (type) {
    case CameraType::telephoto:
        m_telephotoHAngle = degrees;
        return;
    case CameraType::superWideAngle:
        m_superWideAngleHAngle = degrees;
        return;
    case CameraType::wideAngle:
        m_iphoneHAngle = degrees;
        return;
    }
}

double DeviceType::horizontalWidthAtFixedDistance(CameraType type) const
{
    // Half the angle spans half the width at distance 1000, so 90 degrees give 2 * 1000 * tan 45°
    // = 2000.
    return 2 * 1000 * std::tan(degreesToRadians(angle(type)) / 2);
}

double DeviceType::horizontalWidthAtFixedDistance() const
{
    return horizontalWidthAtFixedDistance(iphoneCameraType());
}

double DeviceType::verticalHeightAtFixedDistance(CameraType type) const
{
    // Takes the picture as 4:3, so a width of 2000 gives a height of about 1500.
    return horizontalWidthAtFixedDistance(type) / 1.3333;
}

double DeviceType::verticalHeightAtFixedDistance() const
{
    return horizontalWidthAtFixedDistance() / 1.3333;
}

// The wide camera is taken to be there on each device, so that type needs no test.
bool DeviceType::hasCamera(CameraType type) const
{
    switch (type) {
    case CameraType::telephoto:
        return telephotoAvailable();
    case CameraType::superWideAngle:
        return superWideAngleAvailable();
    case CameraType::wideAngle:
        break;
    }
    return true;
}

std::optional<double> DeviceType::appropriateHAngle(CameraType type) const
{
    double degrees = angle(type);
    // Refuses 0, the mark for not known, and 180 or more, where the tangent of half the angle
    // gives no usable width. The negated form refuses NaN as well.
    if (!(degrees > 0 && degrees < 180))
        return std::nullopt;
    return degrees;
}

std::optional<double> DeviceType::reportedFieldOfView(CameraType type) const
{
    return reportedFieldOfViews(type);
}

}
