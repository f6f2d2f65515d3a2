/*
 * Turns typed text into a checked coordinate by trying three forms in turn, and separately lists
 * the matches of a caller's pattern. The text is capped in length, stripped of round brackets and
 * outer white space, then split at ", " for plain decimals. When that gives no pair of numbers,
 * two readers built on Cursor try hemisphere letters, then degrees, minutes and seconds. A reader
 * that meets something unexpected gives up its whole form, and the next starts again from the
 * front of the cleaned text. Every form ends in the same validity check.
 */
#include "app/gallerydata/CoordinateTextParser.h"

#include <charconv>
#include <cmath>
#include <regex>
#include <string_view>

namespace orv {

namespace {

// Typed text is read by hand, left to right, never by a backtracking pattern: a field of any length cannot exhaust
// the stack. No form of coordinate is longer than this.
constexpr size_t maximumCoordinateText = 100;
// matchingRegex's patterns recurse once per character matched, so its text is capped as well.
constexpr size_t maximumMatchedText = 256;

// Compares with ASCII directly: the locale plays no part, and the bytes of a UTF-8 character,
// negative where char is signed, need no cast as they would for std::isdigit.
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Reads text from the front; each reader takes what it recognises or nothing.
struct Cursor {
    std::string_view text;
    // A byte offset, not a count of characters. It stays within text.size(), which keeps the
    // substr calls from throwing.
    size_t at { 0 };

    bool atEnd() const { return at == text.size(); }
    bool take(std::string_view literal)
    {
        if (text.substr(at, literal.size()) != literal)
            return false;
        at += literal.size();
        return true;
    }
    void skipSpaces()
    {
        while (at < text.size() && isSpace(text[at]))
            ++at;
    }
    // Stops after `most` digits even when more follow, so a caller that must refuse a longer run
    // has to look at the next character itself.
    size_t digits(size_t most = std::string_view::npos)
    {
        size_t count = 0;
        while (at < text.size() && count < most && isDigit(text[at]))
            ++at, ++count;
        return count;
    }
    std::optional<char> oneOf(std::string_view letters)
    {
        if (at < text.size() && letters.find(text[at]) != std::string_view::npos)
            return text[at++];
        return std::nullopt;
    }
    // Whole digits, then an optional point with at least one digit after it; an optional minus before.
    std::optional<std::string> decimal(bool signedNumber, size_t mostWholeDigits = std::string_view::npos)
    {
        size_t start = at;
        if (signedNumber)
            take("-");
        if (digits(mostWholeDigits) == 0) {
            at = start;
            return std::nullopt;
        }
        size_t beforePoint = at;
        // A point with no digit after it is given back: "12." yields "12" and leaves the cursor on
        // the point, where the caller's next expected sign then fails.
        if (take(".") && digits() == 0)
            at = beforePoint;
        return std::string(text.substr(start, at - start));
    }
};

// A number as typed: an optional sign, digits with an optional point and fraction, an optional exponent; nothing
// else (no white space, hexadecimal, infinity or not-a-number), whatever the locale.
std::optional<double> number(const std::string& text)
{
    Cursor c { text };
    c.oneOf("+-");
    size_t whole = c.digits();
    size_t fraction = 0;
    if (c.take("."))
        fraction = c.digits();
    // One side of the point is enough: ".5" and "5." pass, "." does not.
    if (whole == 0 && fraction == 0)
        return std::nullopt;
    if (c.oneOf("eE")) {
        c.oneOf("+-");
        if (c.digits() == 0)
            return std::nullopt;
    }
    if (!c.atEnd() || text.empty())
        return std::nullopt;
    const char* begin = text.data();
    const char* end = begin + text.size();
    // std::from_chars reads a leading minus but refuses a plus, so the plus is stepped over.
    if (*begin == '+')
        ++begin;
    double value = 0;
    auto [stop, error] = std::from_chars(begin, end, value);
    // Well-formed text can still fail here, as "1e999" does by overflowing a double.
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

std::string cleaned(const std::string& text)
{
    std::string result;
    for (char c : text) {
        if (c != '(' && c != ')')
            result += c;
    }
    size_t first = 0;
    while (first < result.size() && isSpace(result[first]))
        ++first;
    size_t last = result.size();
    while (last > first && isSpace(result[last - 1]))
        --last;
    return result.substr(first, last - first);
}

constexpr std::string_view degree = "\u00b0";

// Decimal degrees followed by the degree sign and a hemisphere letter: "51.5074° N, 0.1278° W".
std::optional<loc::Coordinate> DMSToCoordinate(const std::string& text)
{
    Cursor c { text };
    c.skipSpaces();
    auto latitudeText = c.decimal(true);
    if (!latitudeText || !c.take(degree))
        return std::nullopt;
    c.skipSpaces();
    auto north = c.oneOf("NS");
    // The comma must follow the letter at once; spaces are skipped only after it.
    if (!north || !c.take(","))
        return std::nullopt;
    c.skipSpaces();
    auto longitudeText = c.decimal(true);
    if (!longitudeText || !c.take(degree))
        return std::nullopt;
    c.skipSpaces();
    auto east = c.oneOf("EW");
    c.skipSpaces();
    if (!east || !c.atEnd())
        return std::nullopt;
    auto latitude = number(*latitudeText);
    auto longitude = number(*longitudeText);
    if (!latitude || !longitude)
        return std::nullopt;
    // The letter supplies the sign: 0.1278 with W becomes -0.1278.
    return checked(*latitude * (*north == 'S' ? -1 : 1), *longitude * (*east == 'W' ? -1 : 1));
}

// Degrees, minutes and seconds: 51°30'26.5"N 0°7'39.9"W.
std::optional<loc::Coordinate> degreesMinutesSeconds(const std::string& text)
{
    Cursor c { text };
    // Reads one angle and leaves the cursor after its letter. The first letter of `hemispheres` is
    // the positive side, so the order in "NS" and "EW" matters.
    auto part = [&](const char* hemispheres) -> std::optional<double> {
        size_t start = c.at;
        // The digit limit alone would split "1234" after 123; the look at the next character
        // refuses it instead.
        if (c.digits(3) == 0 || (c.at < c.text.size() && isDigit(c.text[c.at])) || !c.take(degree))
            return std::nullopt;
        // The cursor already stands past the degree sign, so the sign's length in bytes is taken
        // off to leave the digits alone.
        auto degrees = number(std::string(c.text.substr(start, c.at - start - degree.size())));
        start = c.at;
        if (c.digits(2) == 0 || (c.at < c.text.size() && isDigit(c.text[c.at])) || !c.take("'"))
            return std::nullopt;
        auto minutes = number(std::string(c.text.substr(start, c.at - start - 1)));
        auto secondsText = c.decimal(false, 2);
        if (!secondsText || (c.at < c.text.size() && isDigit(c.text[c.at])) || !c.take("\""))
            return std::nullopt;
        auto seconds = number(*secondsText);
        auto hemisphere = c.oneOf(hemispheres);
        if (!degrees || !minutes || !seconds || !hemisphere)
            return std::nullopt;
        // 51°30'26.5"N gives 51 + 0.5 + 0.00736, about 51.50736; 0°7'39.9"W gives 0.11667 +
        // 0.01108, negated to -0.12775.
        double value = *degrees + *minutes / 60.0 + *seconds / 3600.0;
        return *hemisphere == hemispheres[0] ? value : -value;
    };
    auto latitude = part("NS");
    if (!latitude)
        return std::nullopt;
    size_t separators = 0;
    // Takes commas and spaces one at a time in any mix, so " ", "," and ", " all separate the two
    // angles, but at least one is required.
    while (c.oneOf(", "))
        ++separators;
    if (separators == 0)
        return std::nullopt;
    auto longitude = part("EW");
    if (!longitude || !c.atEnd())
        return std::nullopt;
    return checked(*latitude, *longitude);
}

}

std::vector<std::vector<std::string>> matchingRegex(const std::string& text, const std::string& pattern)
{
    if (text.size() > maximumMatchedText)
        return {};
    // Declared outside the try block because the match iterators point to it and need it alive
    // through the loop.
    std::regex expression;
    try {
        expression = std::regex(pattern);
    } catch (const std::regex_error&) {
        return {};
    }
    std::vector<std::vector<std::string>> matches;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), expression); it != std::sregex_iterator(); ++it) {
        std::vector<std::string> groups;
        // Group 0 is the whole match. Groups that took no part still get an entry, so an index
        // here equals the group's number in the pattern.
        for (size_t i = 0; i < it->size(); ++i)
            groups.push_back((*it)[i].matched ? (*it)[i].str() : std::string());
        matches.push_back(std::move(groups));
    }
    return matches;
}

std::optional<loc::Coordinate> convertToCLLocationCoordinate2D(const std::string& text)
{
    // Measured before cleaning, so brackets and outer spaces count towards the limit.
    if (text.size() > maximumCoordinateText)
        return std::nullopt;
    auto clean = cleaned(text);

    // Plain decimal degrees: exactly two pieces between ", ".
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t at = clean.find(", "); at != std::string::npos; at = clean.find(", ", start)) {
        pieces.push_back(clean.substr(start, at - start));
        start = at + 2;
    }
    pieces.push_back(clean.substr(start));
    // "51.5074° N, 0.1278° W" also splits in two, but number refuses the degree signs and the text
    // falls through to the next form. Two good numbers settle the matter: "95, 10" gives none
    // without trying the others.
    if (pieces.size() == 2) {
        auto latitude = number(pieces[0]);
        auto longitude = number(pieces[1]);
        if (latitude && longitude)
            return checked(*latitude, *longitude);
    }

    if (auto coordinate = DMSToCoordinate(clean))
        return coordinate;
    return degreesMinutesSeconds(clean);
}

}
