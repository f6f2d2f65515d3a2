/*
 * Wraps an ICU date format, set up from a pattern or from a pair of styles, with its locale kept
 * beside it. Both factories build the format, give it its time zone and store it in an Impl; setup
 * errors surface there, so string() has none to report. Weekday and month names come from a
 * separate symbol table. Loading that table changes the Impl even from const methods, which is one
 * reason an object belongs to one thread at a time.
 */
#include "platform/core/DateFormatter.h"

#include "platform/core/IcuInternal.h"

#include <unicode/datefmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/uvernum.h>

#include <fmt/core.h>

namespace pf {

using namespace icu_support;

struct DateFormatter::Impl {
    std::unique_ptr<icu::DateFormat> format; // Empty when both styles are none: every text is then empty.
    icu::Locale locale;
    std::unique_ptr<icu::DateFormatSymbols> symbols; // Loaded on first use.

    // The Impl keeps ownership of the returned table. A failed load stores nothing, so the next
    // call tries again, and callers turn the null into an empty list.
    const icu::DateFormatSymbols* ensureSymbols()
    {
        if (!symbols) {
            UErrorCode status = U_ZERO_ERROR;
            auto loaded = std::make_unique<icu::DateFormatSymbols>(locale, status);
            if (U_FAILURE(status))
                return nullptr;
            symbols = std::move(loaded);
        }
        return symbols.get();
    }
};

namespace {

icu::DateFormat::EStyle icuStyle(DateFormatterStyle style)
{
    switch (style) {
    case DateFormatterStyle::none:
        return icu::DateFormat::kNone;
    case DateFormatterStyle::shortStyle:
        return icu::DateFormat::kShort;
    case DateFormatterStyle::mediumStyle:
        return icu::DateFormat::kMedium;
    case DateFormatterStyle::longStyle:
        return icu::DateFormat::kLong;
    case DateFormatterStyle::fullStyle:
        return icu::DateFormat::kFull;
    }
    ORV_UNREACHABLE("unknown date formatter style");
}

// Copies names from index first until the list ends or wanted names are taken. With a count of 8,
// first 1 and wanted 7, it returns entries 1 to 7.
std::vector<std::string> symbols(const icu::UnicodeString* list, int32_t count, int32_t first, int32_t wanted)
{
    std::vector<std::string> result;
    for (int32_t index = first; index < count && static_cast<int32_t>(result.size()) < wanted; ++index)
        result.push_back(toUtf8(list[index]));
    return result;
}

icu::DateFormatSymbols::DtWidthType icuWidth(SymbolWidth width)
{
    switch (width) {
    case SymbolWidth::wide:
        return icu::DateFormatSymbols::WIDE;
    case SymbolWidth::abbreviated:
        return icu::DateFormatSymbols::ABBREVIATED;
    case SymbolWidth::narrow:
        return icu::DateFormatSymbols::NARROW;
    }
    ORV_UNREACHABLE("unknown symbol width");
}

}

DateFormatter::DateFormatter(std::unique_ptr<Impl> impl, std::string localeId, TimeZone zone)
    : m_impl(std::move(impl))
    , m_localeId(std::move(localeId))
    , m_zone(std::move(zone))
{
}

DateFormatter::~DateFormatter() = default;

int DateFormatter::libraryMajorVersion()
{
    // Fixed when the program is compiled, from the ICU headers it is built with.
    return U_ICU_VERSION_MAJOR_NUM;
}

Result<std::shared_ptr<DateFormatter>> DateFormatter::create(
    std::string_view pattern, std::string_view localeId, const TimeZone& zone)
{
    // ICU wants a null-terminated string, which a string_view does not promise, hence the copy.
    icu::Locale locale(std::string(localeId).c_str());
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(toUnicode(pattern), locale, status);
    if (U_FAILURE(status))
        return Error { ErrorCode::invalidArgument,
            fmt::format("date pattern \"{}\": {}", pattern, u_errorName(status)) };
    // The format takes ownership of the zone, so release() must give it up here or it would be
    // freed twice.
    format->adoptTimeZone(makeZone(zone).release());
    auto impl = std::make_unique<Impl>(Impl { std::move(format), locale });
    return std::shared_ptr<DateFormatter>(new DateFormatter(std::move(impl), std::string(localeId), zone));
}

Result<std::shared_ptr<DateFormatter>> DateFormatter::createWithStyles(DateFormatterStyle dateStyle,
    DateFormatterStyle timeStyle, RelativeFormatting relative, std::string_view localeId, const TimeZone& zone)
{
    icu::Locale locale(std::string(localeId).c_str());
    std::unique_ptr<icu::DateFormat> format;
    // With both styles none the format stays empty and string() returns empty text, but the symbol
    // lists still work because they need just the locale.
    if (dateStyle != DateFormatterStyle::none || timeStyle != DateFormatterStyle::none) {
        auto date = icuStyle(dateStyle);
        // ICU knows relative wording for dates only; with no date style there is nothing to make relative.
        if (relative == RelativeFormatting::on && dateStyle != DateFormatterStyle::none)
            date = static_cast<icu::DateFormat::EStyle>(date | icu::DateFormat::kRelative);
        // This factory has no status argument; it reports failure by returning null.
        format.reset(icu::DateFormat::createDateTimeInstance(date, icuStyle(timeStyle), locale));
        if (!format)
            return Error { ErrorCode::unavailable, fmt::format("no style formatter for locale \"{}\"", localeId) };
        format->adoptTimeZone(makeZone(zone).release());
    }
    auto impl = std::make_unique<Impl>(Impl { std::move(format), locale });
    return std::shared_ptr<DateFormatter>(new DateFormatter(std::move(impl), std::string(localeId), zone));
}

std::string DateFormatter::string(Date date) const
{
    if (!m_impl->format)
        return {};
    icu::UnicodeString text;
    m_impl->format->format(toUDate(date), text);
    return toUtf8(text);
}

std::vector<std::string> DateFormatter::weekdaySymbols(SymbolWidth width) const
{
    auto* names = m_impl->ensureSymbols();
    if (!names)
        return {};
    int32_t count = 0;
    // ICU's weekday list is indexed by UCAL_SUNDAY (1) … UCAL_SATURDAY (7); entry 0 is empty.
    auto* list = names->getWeekdays(count, icu::DateFormatSymbols::FORMAT, icuWidth(width));
    // Starting at UCAL_SUNDAY skips the empty entry, so Sunday lands at index 0 of the result.
    return symbols(list, count, UCAL_SUNDAY, 7);
}

std::vector<std::string> DateFormatter::monthSymbols(SymbolWidth width) const
{
    auto* names = m_impl->ensureSymbols();
    if (!names)
        return {};
    int32_t count = 0;
    auto* list = names->getMonths(count, icu::DateFormatSymbols::FORMAT, icuWidth(width));
    // Takes the whole list rather than twelve names, since the number of months depends on the
    // locale's calendar.
    return symbols(list, count, 0, count);
}

}
