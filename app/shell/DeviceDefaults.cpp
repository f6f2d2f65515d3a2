/*
 * Looks up per-model starting values by turning a model identifier into a device and asking it;
 * the versions without an argument pass in the running device's identifier.
 */
#include "app/shell/DeviceDefaults.h"

#include "app/foundation/DeviceModel.h"
#include "platform/core/DeviceProfile.h"

namespace shell {

std::string currentDeviceDescription()
{
    return pf::currentDeviceProfile().modelName;
}

float defaultFocus(std::string_view modelIdentifier)
{
    return orv::Device::fromIdentifier(modelIdentifier).defaultFocus();
}

DeviceCoverage deviceCoverage(std::string_view modelIdentifier)
{
    auto device = orv::Device::fromIdentifier(modelIdentifier);
    return { device.defaultCoverage(), device.defaultCoverageMKII() };
}

float defaultFocus()
{
    // The argument selects the string_view overload, so this is not a recursive call.
    return defaultFocus(pf::currentDeviceProfile().modelIdentifier);
}

DeviceCoverage currentDeviceCoverage()
{
    return deviceCoverage(pf::currentDeviceProfile().modelIdentifier);
}

}
