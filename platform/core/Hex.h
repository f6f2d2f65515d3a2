#pragma once
// Hexadecimal digits and bytes written as them.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

/// 0 to 15 for '0'-'9', 'a'-'f' and 'A'-'F'; -1 for any other character.
constexpr int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

enum class HexCase { lower, upper };

/// The digit of a value from 0 to 15.
constexpr char hexDigit(unsigned value, HexCase letters = HexCase::lower)
{
    return (letters == HexCase::lower ? "0123456789abcdef" : "0123456789ABCDEF")[value & 15];
}

/// Two digits a byte, high digit first.
std::string hexText(std::span<const std::uint8_t>, HexCase = HexCase::lower);
/// Appends the byte's two digits.
void appendHex(std::string&, std::uint8_t, HexCase = HexCase::lower);
/// The bytes of a text of pairs of digits in either case; nothing for an odd length or any other character.
std::optional<std::vector<std::uint8_t>> bytesFromHex(std::string_view);

}
