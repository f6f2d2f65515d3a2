#include "app/shell/DeviceDefaults.h"

#include "platform/core/DeviceProfile.h"

namespace shell {

namespace {

bool isIpadAir4(std::string_view model)
{
    return model == "iPad13,1" || model == "iPad13,2";
}

bool isIpadPro97(std::string_view model)
{
    return model == "iPad6,3" || model == "iPad6,4";
}

}

std::string currentDeviceDescription()
{
    return pf::currentDeviceProfile().modelName;
}

float defaultFocus(std::string_view modelIdentifier)
{
    return isIpadAir4(modelIdentifier) ? 0.14f : 0.21f;
}

DeviceCoverage deviceCoverage(std::string_view modelIdentifier)
{
    if (isIpadAir4(modelIdentifier))
        return { 46.53, 46.53 };
    if (isIpadPro97(modelIdentifier))
        return { 47.5, 44.26 };
    return { 47.5, 47.5 };
}

float defaultFocus()
{
    return defaultFocus(pf::currentDeviceProfile().modelIdentifier);
}

DeviceCoverage currentDeviceCoverage()
{
    return deviceCoverage(pf::currentDeviceProfile().modelIdentifier);
}

}
