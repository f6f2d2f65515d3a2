#pragma once
// DateFormatter: writes instants as text from a pattern or a pair of styles, in a locale and a time zone.

#include "platform/core/Date.h"
#include "platform/core/Result.h"
#include "platform/core/TimeZone.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

enum class DateFormatterStyle {
    none,
    shortStyle,
    mediumStyle,
    longStyle,
    fullStyle,
};

/// Whether a style formatter writes near days as words ("today", "yesterday").
enum class RelativeFormatting {
    off,
    on,
};

enum class SymbolWidth {
    wide, // "Sunday", "March"
    abbreviated, // "Sun", "Mar"
    narrow, // "S", "M"
};

/// One configured formatter; its settings never change after creation. The calendar comes from the locale
/// ("th_TH" writes Buddhist years, "ja_JP@calendar=japanese" era years). Confined to one thread at a time: share it
/// between threads only behind a lock, or keep one per thread.
class DateFormatter {
public:
    /// Patterns use the Unicode date field symbols ("d MMM yy", "yyyy-MM-dd'T'HH:mmZ"); fails with invalidArgument
    /// when ICU cannot set the pattern up.
    static Result<std::shared_ptr<DateFormatter>> create(
        std::string_view pattern, std::string_view localeId, const TimeZone&);
    static Result<std::shared_ptr<DateFormatter>> createWithStyles(DateFormatterStyle dateStyle,
        DateFormatterStyle timeStyle, RelativeFormatting, std::string_view localeId, const TimeZone&);
    /// The major version of the formatting library whose locale data writes every text (punctuation changes
    /// between versions).
    static int libraryMajorVersion();
    ~DateFormatter();
    DateFormatter(const DateFormatter&) = delete;
    DateFormatter& operator=(const DateFormatter&) = delete;

    const std::string& localeId() const { return m_localeId; }
    const TimeZone& timeZone() const { return m_zone; }
    std::string string(Date) const;

    /// The locale's seven weekday names in format context, Sunday first.
    std::vector<std::string> weekdaySymbols(SymbolWidth) const;
    /// The locale's month names in format context, January first (12 entries in the Gregorian calendar).
    std::vector<std::string> monthSymbols(SymbolWidth) const;

protected:
    struct Impl;
    DateFormatter(std::unique_ptr<Impl>, std::string localeId, TimeZone);

private:
    std::unique_ptr<Impl> m_impl;
    std::string m_localeId;
    TimeZone m_zone;
};

}
