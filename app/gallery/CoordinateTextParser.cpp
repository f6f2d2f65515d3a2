/*
 * Turns typed text into a coordinate by trying three forms in turn: two plain decimals, decimal
 * degrees with hemisphere letters, then degrees, minutes and seconds. Parentheses and outer white
 * space go first, so the forms see the same cleaned text. `number` converts the digits of each
 * form, and `checked` refuses a coordinate that isn't valid. Text that fits no form gives no value
 * rather than an error.
 */
#include "app/gallery/CoordinateTextParser.h"

#include <charconv>
#include <cmath>
#include <regex>

namespace orv {

namespace {

// A number as typed: an optional sign, digits with an optional point and fraction, an optional exponent; nothing
// else (no white space, hexadecimal, infinity or not-a-number), whatever the locale.
std::optional<double> number(const std::string& text)
{
    // The shape is tested first because `from_chars` alone would also take "inf" and "nan". It
    // also guarantees at least one character for the look at `*begin` below.
    static const std::regex shape(R"(^[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?$)");
    if (!std::regex_match(text, shape))
        return std::nullopt;
    const char* begin = text.data();
    const char* end = begin + text.size();
    // `from_chars` accepts a leading minus but no plus.
    if (*begin == '+')
        ++begin;
    double value = 0;
    auto [stop, error] = std::from_chars(begin, end, value);
    // An exponent out of range, as in "1e999", passes the shape and is refused here.
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

std::optional<loc::Coordinate> checked(double latitude, double longitude)
{
    loc::Coordinate coordinate { latitude, longitude };
    if (!coordinate.isValid())
        return std::nullopt;
    return coordinate;
}

// Parentheses go wherever they stand, and before the trimming, so that "( 1, 2 )" ends as "1, 2"
// without the inner blanks.
std::string cleaned(const std::string& text)
{
    std::string result;
    for (char c : text) {
        if (c != '(' && c != ')')
            result += c;
    }
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    size_t first = 0;
    while (first < result.size() && isSpace(result[first]))
        ++first;
    size_t last = result.size();
    while (last > first && isSpace(result[last - 1]))
        --last;
    return result.substr(first, last - first);
}

// Decimal degrees followed by the degree sign and a hemisphere letter.
std::optional<loc::Coordinate> DMSToCoordinate(const std::string& text)
{
    static const std::regex form(R"(^\s*(-?\d+(?:\.\d+)?)°\s*([NS]),\s*(-?\d+(?:\.\d+)?)°\s*([EW])\s*$)");
    std::smatch match;
    if (!std::regex_search(text, match, form))
        return std::nullopt;
    auto latitude = number(match[1].str());
    auto longitude = number(match[3].str());
    if (!latitude || !longitude)
        return std::nullopt;
    // South and west turn the sign: "33.5° S, 70.25° W" gives -33.5 and -70.25.
    return checked(*latitude * (match[2].str() == "S" ? -1 : 1), *longitude * (match[4].str() == "W" ? -1 : 1));
}

}

std::vector<std::vector<std::string>> matchingRegex(const std::string& text, const std::string& pattern)
{
    // A malformed pattern gives the same empty result as a text without a match, so callers need
    // not catch anything.
    std::regex expression;
    try {
        expression = std::regex(pattern);
    } catch (const std::regex_error&) {
        return {};
    }
    std::vector<std::vector<std::string>> matches;
    // Each inner list has the whole match at index 0 and the groups after it. A group that took no
    // part stays as an empty string, which keeps the later indices in place.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), expression); it != std::sregex_iterator(); ++it) {
        std::vector<std::string> groups;
        for (size_t i = 0; i < it->size(); ++i)
            groups.push_back((*it)[i].matched ? (*it)[i].str() : std::string());
        matches.push_back(std::move(groups));
    }
    return matches;
}

std::optional<loc::Coordinate> convertToCLLocationCoordinate2D(const std::string& text)
{
    auto clean = cleaned(text);

    // Plain decimal degrees: exactly two pieces between ", ".
    std::vector<std::string> pieces;
    size_t start = 0;
    // Three pieces, as from "1, 2, 3", are not taken for a pair. A comma without a blank doesn't
    // split.
    for (size_t at = clean.find(", "); at != std::string::npos; at = clean.find(", ", start)) {
        pieces.push_back(clean.substr(start, at - start));
        start = at + 2;
    }
    pieces.push_back(clean.substr(start));
    if (pieces.size() == 2) {
        auto latitude = number(pieces[0]);
        auto longitude = number(pieces[1]);
        if (latitude && longitude)
            return checked(*latitude, *longitude);
    }

    if (auto coordinate = DMSToCoordinate(clean))
        return coordinate;

    // The pattern is anchored at both ends, so there is at most one match. The `re` delimiter is
    // needed because the pattern itself contains `)"`, which would end a plain raw string early.
    auto matches = matchingRegex(
        clean, R"re(^(\d{1,3})°(\d{1,2})'(\d{1,2}(?:\.\d+)?)"([NS])[, ]+(\d{1,3})°(\d{1,2})'(\d{1,2}(?:\.\d+)?)"([EW])$)re");
    if (matches.empty())
        return std::nullopt;
    const auto& m = matches.front();
    // Groups 4 and 8 are the hemisphere letters and are left out here, so `parts` holds latitude
    // at 0 to 2 and longitude at 3 to 5.
    std::optional<double> parts[6] = { number(m[1]), number(m[2]), number(m[3]), number(m[5]), number(m[6]), number(m[7]) };
    for (const auto& part : parts) {
        if (!part)
            return std::nullopt;
    }
    // 40°26'46"N gives 40 + 26/60 + 46/3600, about 40.4461.
    double latitude = (*parts[0] + *parts[1] / 60.0 + *parts[2] / 3600.0) * (m[4] == "N" ? 1 : -1);
    double longitude = (*parts[3] + *parts[4] / 60.0 + *parts[5] / 3600.0) * (m[8] == "E" ? 1 : -1);
    return checked(latitude, longitude);
}

}
