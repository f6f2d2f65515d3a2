#pragma once
// Conversions between our strings, dates and zones and ICU's, for the platform's sources that speak ICU.

#include "platform/core/Date.h"
#include "platform/core/TimeZone.h"
#include "platform/core/TimeZoneDatabase.h"

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>
#include <string>
#include <string_view>

namespace pf::icu_support {

inline icu::UnicodeString toUnicode(std::string_view text)
{
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

inline std::string toUtf8(const icu::UnicodeString& text)
{
    std::string result;
    text.toUTF8String(result);
    return result;
}

/// ICU counts milliseconds since 1970.
inline UDate toUDate(Date date)
{
    return date.secondsSince1970 * 1000.0;
}
inline Date fromUDate(UDate millis)
{
    return Date { millis / 1000.0 };
}

/// The ICU zone of a validated id, for the caller to adopt: the system's tz database's rules where it has the zone,
/// else ICU's own. Every ICU user (formatters, calendars, pickers) takes its zone here, so all agree on local time.
std::unique_ptr<icu::TimeZone> makeZone(const TimeZone&);

/// ICU's zone of a TZif's rules (its transitions, then its footer's rule); none where ICU refuses them.
std::unique_ptr<icu::TimeZone> makeZone(const std::string& id, const TzifZone&);

/// Forgets the zones built so far (the database they came from changed).
void forgetBuiltZones();

}
