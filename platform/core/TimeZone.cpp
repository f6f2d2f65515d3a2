#include "platform/core/TimeZone.h"

#include "platform/core/Environment.h"
#include "platform/core/IcuInternal.h"

#include <unicode/locid.h>

#include <fmt/core.h>

namespace pf {

using namespace icu_support;

bool TimeZone::isKnownId(std::string_view id)
{
    if (id.empty())
        return false;
    UErrorCode status = U_ZERO_ERROR;
    UBool isSystemId = false;
    icu::UnicodeString canonical;
    icu::TimeZone::getCanonicalID(toUnicode(id), canonical, isSystemId, status);
    return U_SUCCESS(status) && isSystemId;
}

Result<TimeZone> TimeZone::named(std::string_view id)
{
    if (!isKnownId(id))
        return Error { ErrorCode::notFound, fmt::format("unknown time zone \"{}\"", id) };
    return TimeZone { std::string(id) };
}

TimeZone TimeZone::current()
{
    auto zone = named(currentTimeZoneId());
    return zone ? std::move(zone).value() : utc();
}

TimeZone TimeZone::utc()
{
    return TimeZone { "UTC" };
}

int TimeZone::secondsFromGmt(Date date) const
{
    auto zone = makeZone(*this);
    UErrorCode status = U_ZERO_ERROR;
    int32_t rawOffset = 0;
    int32_t dstOffset = 0;
    zone->getOffset(toUDate(date), false, rawOffset, dstOffset, status);
    if (U_FAILURE(status))
        return 0;
    return (rawOffset + dstOffset) / 1000;
}

bool TimeZone::isDaylightSavingTime(Date date) const
{
    auto zone = makeZone(*this);
    UErrorCode status = U_ZERO_ERROR;
    int32_t rawOffset = 0;
    int32_t dstOffset = 0;
    zone->getOffset(toUDate(date), false, rawOffset, dstOffset, status);
    return U_SUCCESS(status) && dstOffset != 0;
}

std::string TimeZone::abbreviation(Date date) const
{
    auto zone = makeZone(*this);
    icu::Locale locale(currentLocaleId().c_str());
    icu::UnicodeString name;
    zone->getDisplayName(isDaylightSavingTime(date), icu::TimeZone::SHORT, locale, name);
    return toUtf8(name);
}

std::ostream& operator<<(std::ostream& out, const TimeZone& zone)
{
    return out << "TimeZone(" << zone.id() << ")";
}

}
