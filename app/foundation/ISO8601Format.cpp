/*
 * Links the ISO8601Format cases with their patterns and with date texts. rawValue() is the one
 * place that holds the patterns, and the reverse lookup compares against its results; the choice
 * for a date text uses only the character count.
 */
#include "app/foundation/ISO8601Format.h"

#include "platform/core/Assert.h"
#include "platform/core/Utf8.h"

#include <array>

namespace orv {

namespace {

// A new case must be added here too, or iso8601FormatFromRawValue() will not find it.
constexpr std::array allFormats {
    ISO8601Format::Year,
    ISO8601Format::YearMonth,
    ISO8601Format::Date,
    ISO8601Format::DateTime,
    ISO8601Format::DateTimeSec,
    ISO8601Format::DateTimeMilliSec,
};

// Characters, not bytes: an ISO date text is ASCII, but a caller may hand over any text.
std::size_t characterCount(std::string_view text)
{
    return pf::utf8CodePointCount(text);
}

}

std::string_view rawValue(ISO8601Format format)
{
    switch (format) {
    case ISO8601Format::Year:
        return "yyyy";
    case ISO8601Format::YearMonth:
        return "yyyy-MM";
    case ISO8601Format::Date:
        return "yyyy-MM-dd";
    case ISO8601Format::DateTime:
        return "yyyy-MM-dd'T'HH:mmZ";
    case ISO8601Format::DateTimeSec:
        return "yyyy-MM-dd'T'HH:mm:ssZ";
    case ISO8601Format::DateTimeMilliSec:
        return "yyyy-MM-dd'T'HH:mm:ss.SSSZ";
    }
    // Each case returns above, so only a value outside the enumeration arrives here.
    ORV_UNREACHABLE("unknown ISO 8601 format");
}

std::optional<ISO8601Format> iso8601FormatFromRawValue(std::string_view pattern)
{
    for (auto format : allFormats) {
        if (rawValue(format) == pattern)
            return format;
    }
    return std::nullopt;
}

ISO8601Format iso8601FormatFromDateString(std::string_view dateString)
{
    switch (characterCount(dateString)) {
    case 4:
        return ISO8601Format::Year;
    case 7:
        return ISO8601Format::YearMonth;
    case 10:
        return ISO8601Format::Date;
    // Counts the date text, not the pattern: ten for the date, one for the T, five for hours and
    // minutes, six for an offset such as +01:00. Seconds add three, making 25.
    case 22:
        return ISO8601Format::DateTime;
    case 25:
        return ISO8601Format::DateTimeSec;
    default:
        return ISO8601Format::DateTimeMilliSec;
    }
}

}
