/*
 * Rounds and prints numbers by working on their decimal digits as text, so no binary rounding
 * error enters. parseDecimal() turns a text into a digit string, a power of ten and a sign;
 * roundDecimal() shortens the digits and formatDecimal() writes them out, and roundDecimalText()
 * runs the three in that order. Beside this, floating-point values are written in shortest or
 * plain form, and the locale's decimal separator is looked up and remembered for each thread.
 */
#include "app/foundation/DecimalTextInternal.h"

#include "platform/core/Environment.h"

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace orv::detail {

namespace {

// Adds one to the last digit, carrying to the left; "99" becomes "100".
void incrementDigits(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    // Reached only when every digit was 9. The exponent stays as it is, since the last digit keeps
    // its place.
    digits.insert(digits.begin(), '1');
}

void roundDecimal(Decimal& number, std::int64_t places, HalfRule rule)
{
    // How many digits lie beyond the last wanted place. For 2.665 to two places the digits are
    // "2665" with exponent -3, so one is dropped. Negative places round to tens or hundreds: 1234
    // to -2 places drops two digits and becomes 1200.
    std::int64_t dropCount = -places - number.exponent;
    // A number that already has no more places than asked is left alone; zeros are not added to
    // fill up.
    if (dropCount <= 0)
        return;
    auto size = static_cast<std::int64_t>(number.digits.size());
    std::string kept;
    char firstDropped = '0';
    bool restNonZero = false;
    if (dropCount <= size) {
        kept = number.digits.substr(0, static_cast<std::size_t>(size - dropCount));
        std::string_view dropped = std::string_view(number.digits).substr(static_cast<std::size_t>(size - dropCount));
        firstDropped = dropped.front();
        restNonZero = dropped.substr(1).find_first_not_of('0') != std::string_view::npos;
    } else {
        // Every digit lies below the first dropped place, which is a leading zero: the number rounds to 0.
        restNonZero = true;
    }
    bool roundUp = false;
    if (rule == HalfRule::awayFromZero) {
        roundUp = firstDropped >= '5';
    } else {
        // In a tie the last kept digit decides, and no kept digit counts as an even 0. So 2.665
        // gives 2.66 here and 2.67 under awayFromZero, while 2.675 gives 2.68 under both.
        bool lastKeptOdd = !kept.empty() && (kept.back() - '0') % 2 == 1;
        roundUp = firstDropped > '5' || (firstDropped == '5' && (restNonZero || lastKeptOdd));
    }
    // Keeps the digit string from ending up empty: ".7" to no places keeps nothing, becomes "0"
    // here and then rounds up to "1".
    if (kept.empty())
        kept.push_back('0');
    if (roundUp)
        incrementDigits(kept);
    number.digits = std::move(kept);
    number.exponent = -places;
}

std::string formatDecimal(const Decimal& number, std::string_view separator)
{
    std::string digits = number.digits;
    std::int64_t exponent = number.exponent;
    // Trailing zeros below the point carry nothing.
    while (exponent < 0 && digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    auto firstNonZero = digits.find_first_not_of('0');
    // Zero returns before the sign is written, so -0.4 rounded to no places reads "0", not "-0".
    if (firstNonZero == std::string::npos)
        return "0";
    std::string text = number.negative ? "-" : "";
    if (exponent >= 0) {
        text += digits.substr(firstNonZero);
        text.append(static_cast<std::size_t>(exponent), '0');
        return text;
    }
    auto fractionLength = static_cast<std::size_t>(-exponent);
    // Pads on the left until at least one digit stands before the point: "5" with exponent -3
    // becomes "0005", which splits into "0" and "005" and reads 0.005.
    if (digits.size() <= fractionLength)
        digits.insert(0, fractionLength - digits.size() + 1, '0');
    std::string whole = digits.substr(0, digits.size() - fractionLength);
    std::string fraction = digits.substr(digits.size() - fractionLength);
    auto wholeStart = whole.find_first_not_of('0');
    text += wholeStart == std::string::npos ? "0" : whole.substr(wholeStart);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty()) {
        text += separator;
        text += fraction;
    }
    return text;
}

template <class T> std::string toChars(T value, std::chars_format format)
{
    char buffer[128];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format);
    return std::string(buffer, result.ptr);
}

// Zero and magnitudes from 0.0001 up to but not including largestPlain are written without an
// exponent, and whole values get ".0", so 3 reads "3.0". Zero needs its own check because it also
// lies below the lower limit.
template <class T> std::string plainText(T value, T largestPlain)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    T magnitude = std::fabs(value);
    if (magnitude != 0 && (magnitude < T(1e-4) || magnitude >= largestPlain))
        return toChars(value, std::chars_format::scientific);
    std::string text = toChars(value, std::chars_format::fixed);
    if (text.find('.') == std::string::npos)
        text += ".0";
    return text;
}

}

// Accepts an optional sign, digits with an optional point and an optional exponent, and nothing
// else: blanks, "nan" or a lone "." give no value, while "5." and ".5" are fine. The point is "."
// in every locale.
std::optional<Decimal> parseDecimal(std::string_view text)
{
    Decimal number;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        number.negative = text[i] == '-';
        ++i;
    }
    std::int64_t fractionDigits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        number.digits.push_back(text[i]);
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++fractionDigits)
            number.digits.push_back(text[i]);
    }
    if (number.digits.empty())
        return std::nullopt;
    std::int64_t exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        std::size_t exponentStart = i;
        // Far beyond any floating-point range, and far from overflowing.
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            exponent = std::min<std::int64_t>(exponent * 10 + (text[i] - '0'), 1'000'000'000);
        // An "e" with no digits after it, as in "1e" or "1e+", makes the whole text invalid.
        if (i == exponentStart)
            return std::nullopt;
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != text.size())
        return std::nullopt;
    // The digits are stored without their point, so the exponent makes up for it: "12.34e3"
    // becomes "1234" with 3 - 2 = 1, which is 12340.
    number.exponent = exponent - fractionDigits;
    return number;
}

// The power of ten of the first non-zero digit: 12.34, held as "1234" with exponent -2, gives -2 +
// 3 = 1. Zero has no such digit and gives no value.
std::optional<std::int64_t> Decimal::leadingPower() const
{
    auto first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return std::nullopt;
    return exponent + static_cast<std::int64_t>(digits.size() - 1 - first);
}

std::string roundDecimalText(std::string_view digitsText, int places, HalfRule rule, std::string_view separator)
{
    std::optional<Decimal> number = parseDecimal(digitsText);
    // Text that is not a number, such as "inf", comes back unchanged.
    if (!number)
        return std::string(digitsText);
    roundDecimal(*number, places, rule);
    return formatDecimal(*number, separator);
}

// The fewest digits that read back as the same double, so 0.1 gives "0.1". Large or small values
// may come out with an exponent, which parseDecimal() understands.
std::string shortestDigits(double value)
{
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string plainNumberText(double value)
{
    // Up to this limit a double holds every whole number exactly.
    return plainText(value, 9007199254740992.0); // 2^53
}

// Kept apart from the double version because widening would expose extra digits: 0.1f would read
// 0.10000000149011612 instead of 0.1.
std::string plainNumberText(float value)
{
    return plainText(value, 16777216.0f); // 2^24
}

std::string decimalSeparator()
{
    // One look-up per locale change rather than per readout.
    thread_local std::string s_localeId;
    thread_local std::string s_separator;
    std::string localeId = pf::currentLocaleId();
    // An empty separator marks the thread's first call. Afterwards it is never empty, because a
    // failed look-up stores "." for that locale too.
    if (s_separator.empty() || localeId != s_localeId) {
        UErrorCode status = U_ZERO_ERROR;
        icu::DecimalFormatSymbols symbols(icu::Locale(localeId.c_str()), status);
        std::string separator;
        if (U_SUCCESS(status))
            symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol).toUTF8String(separator);
        s_separator = separator.empty() ? "." : separator;
        s_localeId = std::move(localeId);
    }
    return s_separator;
}

}
