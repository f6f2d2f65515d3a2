/*
 * Converts between the synced integer and a guide kind, checking the range on the way in, so a
 * stored number that names no kind reads as none.
 */
#include "app/viewfinder/ThirdsType.h"

#include "app/shell/GlobalSettingsiCloud.h"

namespace orv {

std::optional<ThirdsType> thirdsType(std::int64_t rawValue)
{
    if (rawValue < 0 || rawValue > static_cast<std::int64_t>(ThirdsType::thirdsDotted))
        return std::nullopt;
    return static_cast<ThirdsType>(rawValue);
}

bool snail(ThirdsType type)
{
    auto raw = rawValue(type);
    // 1 to 4 are golden to goldenMirrored; squares starts at 5.
    return raw >= 1 && raw <= 4;
}

ThirdsType thirdsOverlayType()
{
    return thirdsType(shell::GlobalSettingsiCloud::thirdsType().get()).value_or(ThirdsType::none);
}

void setThirdsOverlayType(ThirdsType type)
{
    shell::GlobalSettingsiCloud::thirdsType().set(rawValue(type));
}

}
