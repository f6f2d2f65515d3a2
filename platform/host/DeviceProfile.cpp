/*
 * Fills the aggregates by position, so values must follow the struct's member order.
 */
#include "platform/host/DeviceProfile.h"

namespace host {

DeviceProfile DeviceProfile::tablet()
{
    return { "Tablet", { 1194, 834 }, 2, { 0, 0, 20, 0 } };
}

DeviceProfile DeviceProfile::phone()
{
    return { "Phone", { 844, 390 }, 3, { 0, 47, 21, 47 } };
}

}
