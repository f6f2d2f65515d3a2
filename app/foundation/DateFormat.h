#pragma once
// DateFormat: the kinds of date format a caller can name, the two zone choices and the fixed pattern constants.

#include "app/foundation/ISO8601Format.h"

#include <optional>
#include <string>
#include <string_view>

namespace orv {

/// A named kind of date format; the pattern is used by `custom` only, the ISO format by `iso8601` only.
struct DateFormat {
    enum class Kind {
        iso8601,
        custom,
        dotNet,
        rss,
        altRSS,
    };

    Kind kind { Kind::iso8601 };
    std::optional<ISO8601Format> iso8601Format;
    std::string pattern;

    bool operator==(const DateFormat&) const = default;
};

enum class TimeZoneEnum {
    local,
    utc,
};

inline constexpr std::string_view DefaultFormat = "EEE MMM dd HH:mm:ss Z yyyy";
inline constexpr std::string_view RSSFormat = "EEE, d MMM yyyy HH:mm:ss ZZZ";
inline constexpr std::string_view AltRSSFormat = "d MMM yyyy HH:mm:ss ZZZ";

}
