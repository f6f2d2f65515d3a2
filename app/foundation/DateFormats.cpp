/*
 * Turns dates into text with formatters that are costly to build and so are kept in a cache for
 * each thread. The public functions pick a fixed pattern, a pair of locale styles or a list of
 * names, and ask a formatter() overload for a match. That overload builds a key from its full
 * configuration, and cached() returns the stored formatter or creates one. Zone and locale are
 * part of the key, so a change of either leads to another formatter, not a stale text.
 */
#include "app/foundation/DateFormats.h"

#include "app/foundation/DateComponents.h"
#include "app/foundation/DateFormat.h"

#include <map>
#include <memory>
#include <tuple>

namespace orv {

namespace {

// Keeps the two ways of building apart in the key: an empty pattern would otherwise equal the
// styles none and none.
enum class FormatterKind {
    pattern,
    styles,
};

// Every argument that configures a formatter, compared field by field so that no two configurations share an entry.
using FormatterKey = std::tuple<FormatterKind, std::string, pf::DateFormatterStyle, pf::DateFormatterStyle,
    pf::RelativeFormatting, std::string, std::string>;

// One cache per thread: a formatter is then never used by two threads at once, and needs no lock.
std::map<FormatterKey, std::shared_ptr<pf::DateFormatter>>& sharedDateFormatters()
{
    // Created on a thread's first use and destroyed with the thread; entries stay in place until
    // then.
    thread_local std::map<FormatterKey, std::shared_ptr<pf::DateFormatter>> s_formatters;
    return s_formatters;
}

// Looks the key up and otherwise stores what `make` builds. Should ICU refuse a configuration, a formatter that
// writes empty texts stands in, so a screen shows a blank date rather than failing.
template <class Make>
std::shared_ptr<pf::DateFormatter> cached(
    FormatterKey key, const pf::TimeZone& zone, const std::string& localeId, Make make)
{
    auto& cache = sharedDateFormatters();
    if (auto found = cache.find(key); found != cache.end())
        return found->second;
    // Runs only on a miss, and before this function returns, so the callers' lambdas may capture
    // their arguments by reference.
    pf::Result<std::shared_ptr<pf::DateFormatter>> made = make();
    auto result = made ? std::move(made).value()
                       : pf::DateFormatter::createWithStyles(pf::DateFormatterStyle::none, pf::DateFormatterStyle::none,
                           pf::RelativeFormatting::off, localeId, zone)
                             .value();
    cache.emplace(std::move(key), result);
    return result;
}

// The default zone and locale are evaluated at each call, which is how a changed setting reaches
// the key. The name look-ups below use the default pattern, as they need only the locale's lists.
std::shared_ptr<pf::DateFormatter> formatter(std::string_view pattern = DefaultFormat,
    const pf::TimeZone& zone = pf::TimeZone::current(), const std::string& localeId = pf::currentLocaleId())
{
    FormatterKey key { FormatterKind::pattern, std::string(pattern), pf::DateFormatterStyle::none,
        pf::DateFormatterStyle::none, pf::RelativeFormatting::off, zone.id(), localeId };
    return cached(std::move(key), zone, localeId, [&] { return pf::DateFormatter::create(pattern, localeId, zone); });
}

// The pattern slot of the key stays empty, and the locale decides the order and punctuation of the
// text.
std::shared_ptr<pf::DateFormatter> formatter(pf::DateFormatterStyle dateStyle, pf::DateFormatterStyle timeStyle,
    pf::RelativeFormatting relative, const pf::TimeZone& zone, const std::string& localeId)
{
    FormatterKey key { FormatterKind::styles, std::string(), dateStyle, timeStyle, relative, zone.id(), localeId };
    return cached(std::move(key), zone, localeId,
        [&] { return pf::DateFormatter::createWithStyles(dateStyle, timeStyle, relative, localeId, zone); });
}

std::string formatted(pf::Date date, std::string_view pattern)
{
    return formatter(pattern)->string(date);
}

// Weekdays and months count from 1 while the list counts from 0, so weekday 1 reads names[0]. An
// index outside the list gives an empty text, for instance a thirteenth month against twelve
// names.
std::string symbol(const std::vector<std::string>& names, int oneBasedIndex)
{
    if (oneBasedIndex < 1 || oneBasedIndex > static_cast<int>(names.size()))
        return {};
    return names[oneBasedIndex - 1];
}

}

std::string dayAndMonthString(pf::Date date)
{
    // The order of day and month is fixed by the pattern; only the month's name follows the
    // locale.
    return formatted(date, "d MMM");
}

std::string fullDateString(pf::Date date)
{
    // "yy", the calendar year: the week-numbering "YY" wrote late December as the next year.
    return formatted(date, "d MMM yy");
}

std::string monthString(pf::Date date)
{
    return formatted(date, "MMM");
}

std::optional<std::string> dayOfWeek(pf::Date date)
{
    return formatted(date, "EEEE");
}

std::string smartDateString(pf::Date date)
{
    // During 2024, 5 March 2024 reads "5 Mar" and 5 March 2023 reads "5 Mar 23".
    return isSameYearAsDate(date, pf::Date::now()) ? dayAndMonthString(date) : fullDateString(date);
}

std::string toString(pf::Date date, pf::DateFormatterStyle dateStyle, pf::DateFormatterStyle timeStyle,
    pf::RelativeFormatting relative, const pf::TimeZone& zone, const std::string& localeId)
{
    return formatter(dateStyle, timeStyle, relative, zone, localeId)->string(date);
}

std::string toString(pf::Date date)
{
    // Relative formatting is off, so the text always shows a date and never a word such as
    // "today".
    return toString(
        date, pf::DateFormatterStyle::shortStyle, pf::DateFormatterStyle::shortStyle, pf::RelativeFormatting::off);
}

std::string weekdayToString(pf::Date date)
{
    return symbol(formatter()->weekdaySymbols(pf::SymbolWidth::wide), weekday(date));
}

std::string shortWeekdayToString(pf::Date date)
{
    return symbol(formatter()->weekdaySymbols(pf::SymbolWidth::abbreviated), weekday(date));
}

// Narrow names are not unique, so they cannot identify a day: in English, Tuesday and Thursday are
// both "T".
std::string veryShortWeekdayToString(pf::Date date)
{
    return symbol(formatter()->weekdaySymbols(pf::SymbolWidth::narrow), weekday(date));
}

std::string monthToString(pf::Date date)
{
    return symbol(formatter()->monthSymbols(pf::SymbolWidth::wide), month(date));
}

std::string shortMonthToString(pf::Date date)
{
    return symbol(formatter()->monthSymbols(pf::SymbolWidth::abbreviated), month(date));
}

// As with weekdays, narrow names repeat: January, June and July are all "J" in English.
std::string veryShortMonthToString(pf::Date date)
{
    return symbol(formatter()->monthSymbols(pf::SymbolWidth::narrow), month(date));
}

}
