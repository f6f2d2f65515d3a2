#pragma once
// Conversions between our strings, dates and zones and ICU's, for the core library's sources only.

#include "platform/core/Date.h"
#include "platform/core/TimeZone.h"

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

/// The ICU zone of a validated id.
inline std::unique_ptr<icu::TimeZone> makeZone(const TimeZone& zone)
{
    return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(toUnicode(zone.id())));
}

}
