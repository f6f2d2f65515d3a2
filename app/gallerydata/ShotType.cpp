/*
 * Maps shot sizes to and from their raw numbers and labels; table, range check and list must
 * change together.
 */
#include "app/gallerydata/ShotType.h"

namespace orv {

std::optional<ShotType> shotTypeFromRawValue(long long rawValue)
{
    if (rawValue < 0 || rawValue > 8)
        return std::nullopt;
    return static_cast<ShotType>(rawValue);
}

std::string name(ShotType type)
{
    // Indexed by raw value without a check, so the entries must follow the enumerators' order.
    static const char* const names[] = { "-", "XCU", "BCU", "CU", "MCU", "MS", "MW", "W", "XW" };
    return names[static_cast<int>(type)];
}

const std::vector<ShotType>& allShotTypes()
{
    static const std::vector<ShotType> all = [] {
        std::vector<ShotType> types;
        for (int raw = 0; raw <= 8; ++raw)
            types.push_back(static_cast<ShotType>(raw));
        return types;
    }();
    return all;
}

}
