/*
 * Builds screen profiles from a device's description or from fixed tablet and phone figures, sizes
 * in points with the longer side first.
 */
#include "platform/host/HostScreen.h"

#include "platform/core/DeviceProfile.h"

#include <algorithm>

namespace host {

HostScreen HostScreen::fromDeviceProfile(const pf::DeviceProfile& device)
{
    // A 390 by 844 portrait screen comes out as 844 by 390.
    return { device.modelName,
        { std::max(device.screenWidth, device.screenHeight), std::min(device.screenWidth, device.screenHeight) },
        device.scale, { device.safeAreaTop, device.safeAreaLeft, device.safeAreaBottom, device.safeAreaRight } };
}

HostScreen HostScreen::tablet()
{
    return { "Tablet", { 1194, 834 }, 2, { 0, 0, 20, 0 } };
}

HostScreen HostScreen::phone()
{
    return { "Phone", { 844, 390 }, 3, { 0, 47, 21, 47 } };
}

}
