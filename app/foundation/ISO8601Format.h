#pragma once
// ISO8601Format: the ISO 8601 patterns a date text can follow, from the year alone to milliseconds.

#include <optional>
#include <string_view>

namespace orv {

enum class ISO8601Format {
    Year,
    YearMonth,
    Date,
    DateTime,
    DateTimeSec,
    DateTimeMilliSec,
};

/// The pattern, such as "yyyy-MM-dd'T'HH:mmZ".
std::string_view rawValue(ISO8601Format);
/// The format whose pattern is exactly the text (letter case counts).
std::optional<ISO8601Format> iso8601FormatFromRawValue(std::string_view pattern);
/// Chooses by the length of a date text alone: 4, 7, 10, 22 and 25 characters name the year, year-month, date,
/// minute and second forms; any other length is taken for milliseconds. The content is not examined.
ISO8601Format iso8601FormatFromDateString(std::string_view dateString);

}
