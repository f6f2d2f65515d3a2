/*
 * Describes a date by its distance from now or by its span to a second date. Each function runs
 * through its cases from the nearest to the farthest and returns at the first that fits, so a
 * later test relies on the earlier ones having failed. The date tests come from the calendar
 * comparisons, and the wording of dates from the shared formatters.
 */
#include "app/foundation/DateTexts.h"

#include "app/foundation/DateComponents.h"
#include "app/foundation/DateFormats.h"

#include <fmt/core.h>

#include <charconv>
#include <cmath>
#include <string_view>

namespace orv {

namespace {

// The relative-time texts are looked up by their English text, which stands when no translation is given.
std::string localizedRelativeTime(std::string_view key)
{
    // Returns the English key itself, with any "%.f" still in it.
    return std::string(key);
}

// "%.f" of C's printf, independent of LC_NUMERIC: no decimal places, ties to even.
std::string wholeNumber(double value)
{
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 0);
    std::string text(buffer, result.ptr);
    // A small negative value such as -0.3 is written as "-0", which would read oddly in a text.
    return text == "-0" ? "0" : text;
}

std::string withNumber(std::string_view key, double value)
{
    auto text = localizedRelativeTime(key);
    // Singular keys such as "1 minute ago" hold no placeholder and pass through with the number
    // unused.
    if (auto at = text.find("%.f"); at != std::string::npos)
        text.replace(at, 3, wholeNumber(value));
    return text;
}

std::string weekdayName(pf::Date date)
{
    return dayOfWeek(date).value_or(std::string());
}

}

std::optional<std::string> shortHandDate(pf::Date date)
{
    auto now = pf::Date::now();
    // Must come before the test for the past, or any earlier hour of today would read "(In Past)".
    if (isEqualToDateIgnoringTime(date, now))
        return "(Today)";
    if (isEarlierThanDate(date, now))
        return "(In Past)";
    if (isEqualToDateIgnoringTime(date, dateByAddingDays(now, 1)))
        return "(Tomorrow)";
    if (isSameWeekAsDate(date, now))
        return "(This " + weekdayName(date) + ")";
    if (isSameWeekAsDate(date, now.addingTimeInterval(604800))) {
        // A day of next week less than six days off still reads "This". On a Wednesday at 10:00,
        // with weeks from Monday, next Monday is "(This Monday)", while next Tuesday from 10:00 on
        // is "(Next Tuesday)".
        if (isLaterThanDate(date, dateByAddingDays(now, 6)))
            return "(Next " + weekdayName(date) + ")";
        return "(This " + weekdayName(date) + ")";
    }
    if (isSameMonthAsDate(now, date))
        return "(This Month)";
    return std::nullopt;
}

std::string prettyDateRange(pf::Date start, pf::Date end)
{
    if (isSameDayAsDate(start, end))
        return smartDateString(start);
    bool startIsThisYear = isSameYearAsDate(start, pf::Date::now());
    // The same month implies the same year, so the end's year serves for both: "3 - 5 Mar 2023"
    // when that year is not the current one.
    if (isSameMonthAsDate(start, end)) {
        auto text = fmt::format("{} - {} {}", day(start), day(end), monthString(start));
        return startIsThisYear ? text : fmt::format("{} {}", text, year(end));
    }
    if (isSameYearAsDate(start, end)) {
        if (startIsThisYear)
            return fmt::format("{} {}  - {} {}", day(start), monthString(start), day(end), monthString(end));
        return fmt::format("{} {}  - {}", day(start), monthString(start), fullDateString(end));
    }
    // Both years are written even if one is the current year: "30 Dec 23 - 2 Jan 24".
    return fmt::format("{} - {}", fullDateString(start), fullDateString(end));
}

std::string relativeTimeToString(pf::Date date)
{
    double difference = pf::Date::now().timeIntervalSince(date);
    bool past = difference > 0;
    double secondsAway = std::fabs(difference);
    // Each unit is rounded from the rounded unit below it, so 89.5 minutes become 90 and then 2
    // hours. The limits below test these rounded counts: 59.5 minutes round to 60 and read "1
    // hour", not "60 minutes".
    double minutesAway = std::round(secondsAway / 60);
    double hoursAway = std::round(minutesAway / 60);
    double daysAway = std::round(hoursAway / 24);

    if (secondsAway < 10)
        return localizedRelativeTime("just now");

    std::string_view base;
    double number = 0;
    if (secondsAway < 60) {
        base = "%.f seconds";
        number = secondsAway;
    } else if (minutesAway < 60) {
        base = minutesAway == 1 ? "1 minute" : "%.f minutes";
        number = minutesAway;
    } else if (hoursAway < 24) {
        base = hoursAway == 1 ? "1 hour" : "%.f hours";
        number = hoursAway;
    } else if (daysAway < 7) {
        base = daysAway == 1 ? "1 day" : "%.f days";
        number = daysAway;
    } else {
        return toString(date);
    }
    // The direction is part of the key and the number is filled in last, so the placeholder can
    // stand anywhere in the text.
    auto key = past ? fmt::format("{} ago", base) : fmt::format("in {}", base);
    return withNumber(key, number);
}

}
