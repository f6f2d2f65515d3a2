#pragma once
// Decimal rounding on the digits of a number's text, shared by the number and length texts of this library only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orv::detail {

// A decimal number as sign, digits and the power of ten of the last digit: -1.25 is {true, "125", -2}.
struct Decimal {
    bool negative { false };
    std::string digits;
    std::int64_t exponent { 0 };

    /// The power of ten of the first non-zero digit (2 for 125.0); nothing for zero.
    std::optional<std::int64_t> leadingPower() const;
};

/// Reads [+-]digits[.digits][e[+-]digits] with at least one digit before the exponent, and nothing else.
std::optional<Decimal> parseDecimal(std::string_view text);

enum class HalfRule {
    awayFromZero,
    toEven,
};

/// Rounds the decimal number in `digitsText` (as std::to_chars writes it, exponent allowed) to `places` places and
/// writes it with `separator`, without trailing zeros or "-0".
std::string roundDecimalText(std::string_view digitsText, int places, HalfRule, std::string_view separator);

/// The digits a double's rounding starts from: its shortest round-trip text.
std::string shortestDigits(double value);

/// The way a number is printed for people who read code: shortest round-trip digits, whole numbers with ".0"
/// (35.0), very small or large magnitudes with an exponent (1e-05). Not localised.
std::string plainNumberText(double value);
std::string plainNumberText(float value);

/// The locale's decimal separator, "." when ICU has none.
std::string decimalSeparator();

}
