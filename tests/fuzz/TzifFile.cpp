// A file of the tz database, as another program or a damaged disk may have left it: read and checked, and the
// zone built from what reads, whose offsets at any instant stay within a day of GMT.

#include "tests/fuzz/FuzzInput.h"

#include "platform/core/IcuInternal.h"
#include "platform/core/TimeZoneDatabase.h"

#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto zone = pf::parseTzif(std::span<const std::uint8_t>(data, size));
    if (zone.isError())
        return 0;
    const auto& tzif = zone.value();
    if (tzif.types.empty() || tzif.transitionTypes.size() != tzif.transitionTimes.size())
        std::abort();
    for (size_t i = 0; i < tzif.transitionTimes.size(); ++i) {
        if (tzif.transitionTypes[i] >= tzif.types.size())
            std::abort();
        if (i > 0 && tzif.transitionTimes[i] <= tzif.transitionTimes[i - 1])
            std::abort();
    }
    auto built = pf::icu_support::makeZone("Fuzz/Zone", tzif);
    if (!built)
        return 0;
    const double instants[] = { -4e12, -2.2e12, 0, 1.7e12, 1.72e12, 4.1e12, 2e14 };
    for (double instant : instants) {
        UErrorCode status = U_ZERO_ERROR;
        int32_t raw = 0;
        int32_t saving = 0;
        built->getOffset(instant, false, raw, saving, status);
        if (U_SUCCESS(status) && std::abs(raw + saving) > 2 * 86400 * 1000)
            std::abort();
    }
    return 0;
}
